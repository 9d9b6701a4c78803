/*
 * Collects a year's opening cheques, received or issued, and has them issued as one voucher
 * against the opening capital account. NewTmpVoucher creates a temporary voucher whose id,
 * TmpVajhID, ties together its lines, its totals and the issue; FormShow then writes the capital
 * account into it, so the two run in that order for each batch. Lines live in the temporary
 * tables, and the grid and totals are read back from there after a change. IssueClick checks the
 * form, calls the issuing procedure and starts a new batch, while done drops the one left
 * unissued.
 */
#include "OpeningChequesForm.h"

#include "MoneyLineEditing.h"
#include "MoneyVoucherRules.h"
#include "TmpMoneyVoucherStore.h"
#include "UVajhModati.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/parties/PartyAccounts.h"
#include "server/payments/OpeningCheques.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& openingYear()
{
    return ActiveYearConnection().engineConnection();
}

// The column may arrive as a date or as text. For text that QVariant cannot convert, the first 19
// characters are parsed, which cuts off fractions of a second. Null or unreadable values show as
// an empty cell.
QString solarOfStored(const QVariant& v)
{
    QDateTime d = v.toDateTime();
    if (!d.isValid())
        d = QDateTime::fromString(v.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? DateToSolarStr(d) : QString();
}

QLabel* openingValueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

QString TFBYearCheqe::NoCapitalText()
{
    return u"ابتدا بايد حساب سرمايه افتتاحيه شرکت را به برنامه معرفي نماييد\r براي اينکار ميتوانيد در فرم اصلي برنامه و از قسمت تنظيمات برنامه استفاده کنيد"_s;
}

// The two variants differ in one verb: IssueClick asks with true, NewCheque with false.
QString TFBYearCheqe::FinalText(bool issuing)
{
    return u"سند افتتاحيه شما صادر شده است . "_s + u"\r"_s +
           (issuing ? u"براي ايجاد چکهاي افتتاحيه بايد سند افتتاحيه در حالت غير قطعي قرار گيرد"_s
                    : u"براي ثبت چکهاي افتتاحيه بايد سند افتتاحيه در حالت غير قطعي قرار گيرد"_s);
}

QString TFBYearCheqe::BadDateText()
{
    return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
}

TFBYearCheqe::TFBYearCheqe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"صدور برگه رسيد چکهاي افتتاحيه"_s);
    // Anything but BYCheqe_PV, a missing FDM1 included, opens the form for received cheques. The
    // choice is made before buildLayout, whose columns and captions depend on the direction.
    m_kind = FDM1 && FDM1->Selected_BYearCheqe == BYCheqe_PV ? BYCheqe_PV : BYCheqe_DV;
    buildLayout();
    // The filter goes only on widgets that exist by now, so this has to follow buildLayout; a
    // control added later would miss the shortcuts.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    NewTmpVoucher();
}

TFBYearCheqe::~TFBYearCheqe() = default;

void TFBYearCheqe::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    LTitle = new QLabel(this);
    LTitle->setObjectName(u"LTitle"_s);
    root->addWidget(LTitle);

    auto* head = new QGridLayout;
    EdTarikh = new QLineEdit(this);
    EdTarikh->setObjectName(u"EdTarikh"_s);
    // With this mask an untouched field reads as "//", not as empty text, so the date is tested
    // with IsValidSolarDate rather than isEmpty.
    EdTarikh->setInputMask(u"9999/99/99;_"_s);
    EdNumber = new QLineEdit(this);
    EdNumber->setObjectName(u"EdNumber"_s);
    // The number is the program's: below every number in use, allocated again at the issue.
    EdNumber->setEnabled(false);
    EdNote = new QLineEdit(this);
    EdNote->setObjectName(u"EdNote"_s);
    head->addWidget(new QLabel(u"تاريخ :"_s, this), 0, 0);
    head->addWidget(EdTarikh, 0, 1);
    head->addWidget(new QLabel(u"شماره :"_s, this), 0, 2);
    head->addWidget(EdNumber, 0, 3);
    head->addWidget(new QLabel(u"شرح :"_s, this), 1, 0);
    head->addWidget(EdNote, 1, 1, 1, 3);
    root->addLayout(head);

    auto* bar = new QHBoxLayout;
    BtnNew = new QPushButton(u"ثبت وجه جديد = F2"_s, this);
    BtnDelete = new QPushButton(u"حذف وجه =  F3 "_s, this);
    BtnEdit = new QPushButton(u" اصلاح وجه = F4"_s, this);
    auto* average = new QPushButton(u"راس گيري چکها = F5"_s, this);
    // Averaging has no part in an opening batch.
    average->setEnabled(false);
    for (QPushButton* b : {BtnNew, BtnDelete, BtnEdit, average}) {
        // Buttons in a QDialog are auto-default, and Enter in a text field would press one of
        // them.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);

    const QString accountCaption = received() ? u"دريافت به"_s : u"پرداخت از"_s;
    std::vector<gridkit::ListRows::Column> columns{
        {u"تاريخ سررسيد"_s, u"V_Date"_s, gridkit::ListRows::Kind::Text, solarOfStored},
        {u"شماره چک"_s, u"V_No"_s},
        {u"مبلغ"_s, u"V_Price"_s, gridkit::ListRows::Kind::Money},
        {u"شرح"_s, u"V_Desc"_s},
        {u"کد کاربر"_s, u"Ch_UserCode"_s},
        {accountCaption, u"TarafName"_s}};
    // Received cheques get one more column, placed second, between the due date and the cheque
    // number.
    if (received())
        columns.insert(columns.begin() + 1, {u"جاري چک"_s, u"Ch_Jary"_s});
    m_lines = new gridkit::ListRows(std::move(columns), {}, this);
    Grid = new QTableView(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setModel(m_lines);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(Grid, 1);

    auto* foot = new QHBoxLayout;
    LItems = openingValueLabel(this, u"LItems"_s);
    LTotal = openingValueLabel(this, u"LTotal"_s);
    LTmpId = openingValueLabel(this, u"LTmpId"_s);
    LTmpId->hide();
    foot->addWidget(new QLabel(u"تعداد اقلام :"_s, this));
    foot->addWidget(LItems);
    foot->addWidget(new QLabel(u"جمع کل :"_s, this));
    foot->addWidget(LTotal);
    foot->addWidget(LTmpId);
    foot->addStretch();
    BtnIssue = new QPushButton(u"صدور  Ctrl+S"_s, this);
    BtnIssue->setObjectName(u"BtnIssue"_s);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnBack->setObjectName(u"BtnBack"_s);
    for (QPushButton* b : {BtnIssue, BtnBack}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    root->addLayout(foot);
    resize(760, 460);

    connect(BtnNew, &QPushButton::clicked, this, [this] { NewCheque(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { EditLine(); });
    connect(BtnIssue, &QPushButton::clicked, this, [this] { IssueClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { reject(); });
}

// m_proposed and the field are set together, because IssueClick compares them to tell whether the
// number is still the program's own.
void TFBYearCheqe::proposeNumber()
{
    m_proposed = server::payments::proposeOpeningChequeNumber(openingYear());
    EdNumber->setText(QString::number(m_proposed));
}

// Starts an empty batch, both from the constructor and after a successful issue. The new voucher
// has no counter-party yet; FormShow has to run afterwards to supply it and to set the final
// window title.
void TFBYearCheqe::NewTmpVoucher()
{
    // 1.
    m_lines->clear();
    LItems->clear();
    LTmpId->clear();
    LTotal->clear();
    m_sum = Currency();
    // 2.
    setWindowTitle(received() ? u"ثبت دريافت وجه"_s : u"ثبت پرداخت وجه"_s);
    proposeNumber();
    // 3.
    TmpVajhID = payments::NewTmpMoneyVoucher(received() ? R_DV : R_PV, QString::fromLatin1(kFormName));
    LTmpId->setText(QString::number(TmpVajhID));
    Refresh_Detail();
    AssighHeadeTempToForm();
}

// Runs after the first show and again after each issue, since every new temporary voucher needs
// the capital account in its header. Without such an account the issue button is disabled and the
// header is left as it is.
void TFBYearCheqe::FormShow()
{
    EdTarikh->setText(DateToSolarStr(QDateTime::currentDateTime()));
    setWindowTitle(received() ? u"ثبت چکهاي دريافتي افتتاحيه"_s : u"ثبت چکهاي پرداختي افتتاحيه"_s);
    LTitle->setText(received() ? u"ايجاد چکهاي دريافتي افتتاحيه"_s : u"ايجاد چکهاي پرداختي افتتاحيه"_s);
    engine::Connection& db = openingYear();
    // Read again on each run, so an account defined in the meantime is picked up with the next
    // batch.
    SarmayehCodeTarafeBYearCheqe = server::parties::openingCapitalAccount(db);
    m_capitalName.clear();
    if (SarmayehCodeTarafeBYearCheqe.isEmpty()) {
        BtnIssue->setEnabled(false);
        ShowInfoMessage(NoCapitalText());
        return;
    }
    BtnIssue->setEnabled(true);
    m_capitalName = db.scalar(uR"sql(SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                              {{u"A"_s, SarmayehCodeTarafeBYearCheqe}})
                        .toString();
    payments::SetTmpVajhHeader(TmpVajhID, {.counterParty = SarmayehCodeTarafeBYearCheqe},
                               QString::fromLatin1(kFormName));
}

// Show events also arrive when a minimized window is restored; m_shown keeps those from resetting
// the date. The zero timer lets the dialog appear first, so that a message from FormShow opens
// over a visible form.
void TFBYearCheqe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

// Type_Vajh 0 takes the debit account as the name to show, any other type the credit account. The
// LEFT JOIN keeps a line whose account is not found, with an empty name. The rows are replaced as
// a whole, so the user's selection is lost and the last line is selected instead.
void TFBYearCheqe::Refresh_Detail()
{
    // The line's account other than the capital: where a received cheque went, what an issued one left.
    const engine::ResultSet rows = openingYear().query(uR"sql(
        SELECT L.V_SysNo, L.V_No, L.V_Desc, L.Ch_Jary, L.V_Date, L.V_Price, L.Ch_UserCode, L.Ch_Place,
               L.Ch_P_AccBank, L.Se_Acc, L.Dt_Acc, TRIM(A.Acc_Name) AS TarafName
        FROM TmpDVajh L
        JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
        LEFT JOIN Accounting_Code A ON A.Acc_Code = CASE WHEN H.Type_Vajh = 0 THEN L.Dt_Acc ELSE L.Se_Acc END
        WHERE L.V_Id = :Id AND L.V_kind = '1'
        ORDER BY L.V_SysNo)sql"_s,
                                                       {{u"Id"_s, TmpVajhID}});
    m_lines->setRows(rows);
    if (m_lines->rowCount() > 0)
        Grid->selectRow(m_lines->rowCount() - 1);
}

// Sum and count come from the temporary header, not from adding up the grid. With no header row
// the sum becomes zero, which makes IssueClick refuse.
void TFBYearCheqe::AssighHeadeTempToForm()
{
    const engine::ResultSet h = openingYear().query(
        uR"sql(SELECT Sum_Cheqe, Items_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, TmpVajhID}});
    m_sum = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0][0]);
    LItems->setText(h.isEmpty() ? QString() : QString::number(h.rows[0][1].toLongLong()));
    LTotal->setText(m_sum.formatGrouped());
}

int TFBYearCheqe::lineCount() const
{
    return m_lines->rowCount();
}

// Voucher -1 of HeadS decides. A null Fiexd counts as final just as 1 does; when there is no such
// voucher at all, cheques may still be entered.
bool TFBYearCheqe::OpeningVoucherIsFinal()
{
    const engine::ResultSet head =
        openingYear().query(uR"sql(SELECT Fiexd FROM HeadS WHERE A_Num = -1)sql"_s);
    return !head.isEmpty() && (head.rows[0][0].isNull() || head.rows[0][0].toInt() == 1);
}

void TFBYearCheqe::RefreshLines()
{
    Refresh_Detail();
    AssighHeadeTempToForm();
}

// A result above 0 from AddTmpVajhLine counts as saved. The grid and totals are reloaded only
// then, and the caller learns from the return value whether the line was stored.
bool TFBYearCheqe::SaveChequeLine(const payments::ChequeLineValues& line)
{
    // The capital is the line's other side: a received cheque's giver, an issued cheque's taker.
    payments::TmpVajhLine l =
        payments::ChequeLineOf(line, TmpVajhID, received(), SarmayehCodeTarafeBYearCheqe);
    const bool saved = payments::AddTmpVajhLine(l, QString::fromLatin1(kFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

// The conditions are tested before the dialog opens, so the user does not fill in a cheque that
// cannot be kept: a capital account, the accounts CheckVajhAccounts asks for, and an opening
// voucher that is not final.
void TFBYearCheqe::NewCheque()
{
    if (SarmayehCodeTarafeBYearCheqe.isEmpty()) {
        ShowInfoMessage(NoCapitalText());
        return;
    }
    if (!CheckVajhAccounts(1)) {
        BtnBack->setFocus();
        return;
    }
    if (OpeningVoucherIsFinal()) {
        ShowInfoMessage(FinalText(false));
        return;
    }
    TFVajhModati dialog(*this, this);
    ModalRunner::exec(dialog);
    // Reloads however the dialog was closed, because its result is not looked at.
    RefreshLines();
}

void TFBYearCheqe::DeleteLine()
{
    if (m_lines->rowCount() == 0)
        return;
    // With no current row the last line is meant, the one Refresh_Detail selects. The early return
    // above guarantees that it exists.
    const int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : m_lines->rowCount() - 1;
    const qint64 sysNo = m_lines->value(row, u"V_SysNo"_s).toLongLong();
    if (AskMessage(u"آيا مطمئن به حذف اين وجه از برگه هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    payments::DeleteTmpVajhLine(sysNo, QString::fromLatin1(kFormName));
    RefreshLines();
}

void TFBYearCheqe::EditLine()
{
    if (m_lines->rowCount() == 0)
        return;
    const int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : m_lines->rowCount() - 1;
    // The line is identified by its V_SysNo, not by its row, since rows are renumbered at each
    // reload.
    payments::EditTmpMoneyLine(this, EditVajh::EV_BYCheqe, m_lines->value(row, u"V_SysNo"_s).toLongLong(),
                               QString(), QString(), QString::fromLatin1(kFormName));
    RefreshLines();
}

// Returns true only after the server has issued the voucher. The cheap checks come first, and each
// refusal leaves the temporary batch in place so the user can correct it and try again. Ctrl+S
// gets here even while the button is disabled, so the conditions FormShow tested are tested again.
bool TFBYearCheqe::IssueClick()
{
    using namespace payments;
    const QString form = QString::fromLatin1(kFormName);
    if (FDM0 && !FDM0->ThisYearIsFirst) {
        ShowInfoMessage(u"فقط در سال مالی اول می توانید چکهای افتتاحیه را ثبت نمایید"_s);
        return false;
    }
    // 1.
    if (OpeningVoucherIsFinal()) {
        ShowInfoMessage(FinalText(true));
        return false;
    }
    // 2.
    const QString dateText = EdTarikh->text().trimmed();
    if (!IsValidSolarDate(dateText)) {
        ShowInfoAndFocus(BadDateText(), EdTarikh);
        return false;
    }
    const QString prefix = received() ? u"ثبت چک افتتاحيه دريافتي "_s : u"ثبت چک افتتاحيه پرداختي "_s;
    // A refused issue tried again keeps one prefix.
    const QString typed =
        EdNote->text().startsWith(prefix) ? EdNote->text().mid(prefix.size()) : EdNote->text();
    EdNote->setText(prefix + typed);
    // Date and note are stored before the year's bounds are checked, so they stay in the temporary
    // header even if a later step refuses the issue.
    if (!SetTmpVajhHeader(TmpVajhID, {.date = SolarStrToDate(dateText), .note = EdNote->text()}, form))
        return false;
    // 3. The year's bounds first, then the question about a date well ahead.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime begin = FDM0 ? FDM0->BeginYearDate : QDateTime();
    const QDateTime end = FDM0 ? FDM0->EndYearDate : QDateTime();
    // Passing true skips the Future test, which would otherwise be reported ahead of the bounds.
    // The second call below leaves it on, and by then Future is the only problem it can still
    // find.
    const DateProblem bounds = CheckVoucherDate(dateText, now, begin, end, true);
    if (bounds != DateProblem::None) {
        ShowInfoAndFocus(DateProblemText(bounds), EdTarikh);
        return false;
    }
    // The question offers to correct the date: Yes goes back to the field, No carries on with the
    // future date.
    if (CheckVoucherDate(dateText, now, begin, end) == DateProblem::Future &&
        AskMessage(DateProblemText(DateProblem::Future), MsgConfirmation, MbYesNo) == MrYes) {
        EdTarikh->setFocus();
        return false;
    }
    // Reads the sum from the database again, so the zero test does not rest on an older m_sum.
    AssighHeadeTempToForm();
    if (m_sum.isZero()) {
        ShowInfoAndFocus(u"هيچ مقداري براي صدور وجود ندارد"_s, BtnBack);
        return false;
    }
    if (SarmayehCodeTarafeBYearCheqe.isEmpty()) {
        ShowInfoMessage(u"لطفا\" طرف "_s + (received() ? u"پرداخت کننده"_s : u"دريافت کننده"_s) +
                        u" وجه را انتخاب نماييد"_s);
        return false;
    }
    bool numeric = false;
    const qint64 number = EdNumber->text().trimmed().toLongLong(&numeric);
    if (EdNumber->text().trimmed().isEmpty() || !numeric) {
        ShowInfoMessage(u"لطفا\" شماره رسيد وجه را وارد نماييد"_s);
        return false;
    }
    // Opening vouchers are numbered below zero, so 0 is refused along with the positive numbers.
    if (number >= 0) {
        ShowInfoMessage(u"شماره رسيد چکهاي افتتاحيه نمي توان بزرگتر از صفر باشد"_s);
        return false;
    }
    // 4. The shown proposal is sent as 0: the number is allocated in the issue's transaction.
    using namespace server::payments;
    const Refusals<IssueFocus> refusals{
        {
            {OpeningIssueFailed, u"خطا در صدور رسيد وجه"_s, IssueFocus::Back},
            {OpeningVoucherFinal,
             u"سند افتتاحيه صادر شده است. براي ثبت چکهاب افتتاحيه بايد سند افتتاحيه يه حالت غير قطعي باز گردد"_s,
             IssueFocus::None},
            {OpeningBadCounterParty, u"کد طرف حساب در تمپ صحيح نيست"_s, IssueFocus::Back},
            {OpeningNothingToIssue, u"هيچ موردي براي صدور وجود ندارد"_s, IssueFocus::Back},
            {OpeningBadLine, u"رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"_s,
             IssueFocus::Back},
            {OpeningNoTmpHeader, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s,
             IssueFocus::Back},
            {OpeningNumberTaken,
             u"شماره پيشنهادي براي رسيد وجه تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  "_s,
             IssueFocus::Number},
            {OpeningNoCapital, u"برخي از سرفصلهاي لازم براي صدور چک افتتاحيه تعريف نشده است"_s,
             IssueFocus::Back},
            {OpeningYearClosed, ClosedYearText(), IssueFocus::Back},
        },
        u"خطا در صدور رسيد وجه"_s,
        // Only the procedure's success is an issue: an unlisted answer is never taken for one.
        [](int code) { return code == OpeningChequesIssued; }};
    // With m_proposed at -12 and "-12" in the field, Nu_Vajh goes out as 0; a number that differs
    // from the proposal is sent as it stands.
    const auto outcome = CallServer<IssueFocus>(
        {form,
         received() ? u"Sabte_BYCheqe_Daryaftee;1"_s : u"Sabte_BYCheqe_Pardakhti;1"_s,
         {{u"TmpId"_s, TmpVajhID}, {u"Nu_Vajh"_s, number == m_proposed ? 0 : number}, {u"SBYCheqe"_s, true}}},
        refusals);
    // An abandoned call ends without a message from here, and the batch remains.
    if (outcome.abandoned)
        return false;
    if (!outcome.succeeded()) {
        QString text = outcome.text;
        // The text for a taken number ends with a colon, so a newly proposed number is put in the
        // field and appended to the message. The next attempt then starts from that proposal.
        if (outcome.refused && outcome.returnValue() == OpeningNumberTaken) {
            proposeNumber();
            text += EdNumber->text();
        }
        ShowInfoMessage(text);
        if (outcome.focus == IssueFocus::Back)
            BtnBack->setFocus();
        return false;
    }
    // 5.
    ShowInfoMessage(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = "_s +
                    QString::number(outcome.output(u"Nu_Vajh"_s).toLongLong()));
    // This order is required: FormShow writes the capital account into the voucher TmpVajhID
    // points to, which must already be the new one. The date goes back to today while the note
    // keeps its text, another case the prefix test above covers.
    NewTmpVoucher();
    FormShow();
    return true;
}

// QDialog sends accept, reject and the window's close button through here, so one place covers
// every way out. After an issue TmpVajhID already names the next, empty batch, and the issued one
// is not touched. Clearing the id keeps a second call from dropping it twice.
void TFBYearCheqe::done(int result)
{
    // The unissued batch goes with the dialog.
    if (TmpVajhID > 0 && !EdNumber->text().isEmpty())
        payments::DropTmpMoneyVoucher(TmpVajhID, QString::fromLatin1(kFormName));
    TmpVajhID = 0;
    QDialog::done(result);
}

// Sees the events of the child widgets before they do, so the shortcuts work whichever control has
// the focus. Returning true consumes the key.
bool TFBYearCheqe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && key->key() == Qt::Key_S) {
            IssueClick();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_F2:
            NewCheque();
            return true;
        case Qt::Key_F3:
            DeleteLine();
            return true;
        case Qt::Key_F4:
            EditLine();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in the date field moves on to the note; elsewhere the key keeps its usual
            // effect.
            if (watched == EdTarikh) {
                EdNote->setFocus();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Leaving for another control of the form, not for a message or another window.
    if (event->type() == QEvent::FocusOut && watched == EdTarikh && isVisible() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        !IsValidSolarDate(EdTarikh->text().trimmed())) {
        ShowInfoMessage(BadDateText());
        // The focus change is still under way at this point, so the return to the field waits for
        // the event loop. With EdTarikh as the timer's context, the call is cancelled if the field
        // is destroyed first.
        QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}
