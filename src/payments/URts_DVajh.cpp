/*
 * Runs the form that receives money for one sale invoice and issues the receipt. ResidVajhCall
 * names the sale, its amount and the payer; the constructor opens a temporary voucher in the
 * database, where cash and cheque lines are stored and then read back into lists and totals. A
 * settlement kind has to be chosen first, because it sets the discount and shows the list that
 * lines can be added to. Issuing requires the total to equal the invoice amount and then clears
 * TmpVajhID, so closing drops nothing. Closing an unissued receipt that holds money normally asks
 * first.
 */
#include "URts_DVajh.h"

#include "MoneyFormCommands.h"
#include "MoneyLineEditing.h"
#include "MoneyVoucherPrints.h"
#include "MoneyVoucherRules.h"
#include "TmpMoneyVoucherStore.h"
#include "UResidVajh.h"
#include "UVajhModati.h"
#include "UVajhNaghd.h"

#include "base/DueDateAverage.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"
#include "server/engine/EngineError.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& rtsYear()
{
    return ActiveYearConnection().engineConnection();
}

// Keeps the first 19 characters, so a fraction of a second does not spoil the parse: "2024-03-20
// 00:00:00.000" is read as "2024-03-20 00:00:00". Text that still does not parse is shown
// unchanged.
QString rtsSolarOf(const QVariant& v)
{
    const QDateTime d = QDateTime::fromString(v.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? DateToSolarStr(d) : v.toString();
}

// The view does not take ownership of the model, which is why the lists are created with the form
// as parent. One whole row at a time can be selected, so the current index names a single line for
// edit and delete.
QTableView* rtsGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

} // namespace

QString TFRts_DVajh::AmountMismatchText()
{
    return u"در این نوع دریافت وجه، مبلغ دریافتی و مبلغ فاکتور باید یکسان باشند."_s;
}

QString TFRts_DVajh::KindNotDefinedText()
{
    return u"این شیوه دریافت وجه، برای فاکتورها تعریف نشده است."_s;
}

// Builds the widgets, opens the temporary voucher, takes over the opener's data and connects the
// signals last. Filling the settlement box and setting it to -1 therefore runs no
// ApplyBalanceKind, which would need the voucher and the payer's account.
TFRts_DVajh::TFRts_DVajh(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(u"ثبت دريافت وجه"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing deletes the form, so its members must not be used once the close has been carried
    // through and control is back in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    // Points to the form created last; the destructor clears it only if it still points to this
    // one.
    FRts_DVajh = this;
    auto* main = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    EdDesc = new QLineEdit(this);
    head->addWidget(new QLabel(u"شرح رسيد(F6):"_s, this), 0, 0);
    head->addWidget(EdDesc, 0, 1, 1, 5);
    head->addWidget(new QLabel(u"مشخصات پرداخت کننده:"_s, this), 1, 0);
    head->addWidget(new QLabel(u"نــــام :"_s, this), 2, 0);
    LGuyName = new QLabel(this);
    head->addWidget(LGuyName, 2, 1);
    head->addWidget(new QLabel(u"کد حسابداري :"_s, this), 2, 2);
    LAccCode = new QLabel(this);
    head->addWidget(LAccCode, 2, 3);
    head->addWidget(new QLabel(u"کد شرکت :"_s, this), 2, 4);
    LGuyCode = new QLabel(this);
    head->addWidget(LGuyCode, 2, 5);
    LTel = new QLabel(this);
    LCredit = new QLabel(this);
    LMande = new QLabel(this);
    LTashkhis = new QLabel(this);
    head->addWidget(new QLabel(u"تلفـن :"_s, this), 3, 0);
    head->addWidget(LTel, 3, 1);
    head->addWidget(new QLabel(u"مقدار اعتبار :"_s, this), 3, 2);
    head->addWidget(LCredit, 3, 3);
    head->addWidget(new QLabel(u"مانده حساب:"_s, this), 3, 4);
    auto* balance = new QHBoxLayout;
    balance->addWidget(LMande);
    balance->addWidget(LTashkhis);
    balance->addStretch(1);
    head->addLayout(balance, 3, 5);
    EdDate = new QLineEdit(this);
    // With a mask the text keeps its separators, so an unfilled date reads "//" and not as empty.
    // Checks on it have to test validity instead of isEmpty.
    EdDate->setInputMask(u"9999/99/99;_"_s);
    EdDate->setLayoutDirection(Qt::LeftToRight);
    EdNumber = new QLineEdit(this);
    head->addWidget(new QLabel(u" تاريخ رسيد وجه:"_s, this), 4, 0);
    head->addWidget(EdDate, 4, 1);
    head->addWidget(new QLabel(u"شماره رسيد وجه:"_s, this), 4, 2);
    head->addWidget(EdNumber, 4, 3);
    LPrice = new QLabel(this);
    head->addWidget(new QLabel(u"مبلغ فاکتور :"_s, this), 5, 0);
    head->addWidget(LPrice, 5, 1);
    CbShape = new QComboBox(this);
    head->addWidget(new QLabel(u"روش تسویه :"_s, this), 5, 2);
    head->addWidget(CbShape, 5, 3);
    main->addLayout(head);

    // The field names must match the columns that Refresh_Detail selects. V_SysNo has no visible
    // column, yet edit and delete read it by name from the same rows.
    m_cash = new gridkit::ListRows({{u"تاريخ"_s, u"V_Date"_s, gridkit::ListRows::Kind::Text, rtsSolarOf},
                                    {u"مبلغ"_s, u"V_Price"_s, gridkit::ListRows::Kind::Money},
                                    {u"شرح"_s, u"V_Desc"_s},
                                    {u"دريافت به"_s, u"DtName"_s}},
                                   {}, this);
    m_cheques =
        new gridkit::ListRows({{u"تاريخ سررسيد"_s, u"V_Date"_s, gridkit::ListRows::Kind::Text, rtsSolarOf},
                               {u"جاري چک"_s, u"Ch_Jary"_s},
                               {u"شماره چک"_s, u"V_No"_s},
                               {u"مبلغ"_s, u"V_Price"_s, gridkit::ListRows::Kind::Money},
                               {u"شرح"_s, u"V_Desc"_s},
                               {u"دريافت به"_s, u"DtName"_s}},
                              {}, this);
    GridCash = rtsGrid(this, m_cash);
    GridCheque = rtsGrid(this, m_cheques);
    auto* cashTitle = new QLabel(u"  نقدي"_s, this);
    auto* chequeTitle = new QLabel(u"  مدتي"_s, this);
    main->addWidget(cashTitle);
    main->addWidget(GridCash, 1);
    main->addWidget(chequeTitle);
    main->addWidget(GridCheque, 1);
    // Both levels hidden until a settlement kind shows one.
    GridCash->setProperty("rtsTitle", QVariant::fromValue<QObject*>(cashTitle));
    // Each grid carries its title label as a property, so code that shows or hides a grid can
    // reach the label that belongs to it.
    GridCheque->setProperty("rtsTitle", QVariant::fromValue<QObject*>(chequeTitle));
    for (QTableView* g : {GridCash, GridCheque}) {
        g->setVisible(false);
        qobject_cast<QWidget*>(g->property("rtsTitle").value<QObject*>())->setVisible(false);
    }

    auto* bar = new QHBoxLayout;
    BtnAdd = new QPushButton(u"ثبت وجه جديد = F2"_s, this);
    BtnDelete = new QPushButton(u"حذف وجه =  F3 "_s, this);
    auto* edit = new QPushButton(u" اصلاح وجه = F4"_s, this);
    BtnAveraging = new QPushButton(u"راس گيري =F5"_s, this);
    bar->addWidget(BtnAveraging);
    bar->addWidget(edit);
    bar->addWidget(BtnDelete);
    bar->addWidget(BtnAdd);
    bar->addStretch(1);
    main->addLayout(bar);

    auto* foot = new QGridLayout;
    LSerry = new QLabel(this);
    LItems = new QLabel(this);
    LDiscount = new QLabel(this);
    LNet = new QLabel(this);
    LTotal = new QLabel(this);
    foot->addWidget(new QLabel(u"سري رسيد :"_s, this), 0, 0);
    foot->addWidget(LSerry, 0, 1);
    foot->addWidget(new QLabel(u"تعداد اقلام :"_s, this), 0, 2);
    foot->addWidget(LItems, 0, 3);
    foot->addWidget(new QLabel(u"تخفيف در هنگام دريافت وجه :"_s, this), 1, 0);
    foot->addWidget(LDiscount, 1, 1);
    foot->addWidget(new QLabel(u"مبلغ خالص وجه دريافتي :"_s, this), 1, 2);
    foot->addWidget(LNet, 1, 3);
    foot->addWidget(new QLabel(u"مبلغ نهایی که از حساب شخص کسر می گردد:"_s, this), 2, 0);
    foot->addWidget(LTotal, 2, 1);
    LLastMande = new QLabel(this);
    LLastTashkhis = new QLabel(this);
    foot->addWidget(new QLabel(u"مانده حساب نهايي شخص :"_s, this), 2, 2);
    auto* last = new QHBoxLayout;
    last->addWidget(LLastMande);
    last->addWidget(LLastTashkhis);
    last->addStretch(1);
    foot->addLayout(last, 2, 3);
    main->addLayout(foot);
    auto* buttons = new QHBoxLayout;
    BtnIssue = new QPushButton(u"صدور Ctrl+S"_s, this);
    BtnIssuePrint = new QPushButton(u"صدور و چاپ Ctrl+P"_s, this);
    BtnOther = new QPushButton(u"امکانات بیشترShift+F4"_s, this);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    buttons->addWidget(BtnIssue);
    buttons->addWidget(BtnIssuePrint);
    buttons->addWidget(BtnOther);
    buttons->addStretch(1);
    buttons->addWidget(BtnBack);
    main->addLayout(buttons);
    auto* issueMenu = new QMenu(BtnIssue);
    ActIssueIntoVoucher = issueMenu->addAction(u"صدور رسيد وجه در سند مورد نظر"_s);
    auto* printMenu = new QMenu(BtnIssuePrint);
    ActIssuePrintSettings = printMenu->addAction(u"صدور و چاپ با تنظيمات"_s);
    for (auto [button, menu] : {std::pair{BtnIssue, issueMenu}, std::pair{BtnIssuePrint, printMenu}}) {
        // The button's own command on a click, its variants under the arrow beside it.
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(Qt::DownArrow);
        arrow->setPopupMode(QToolButton::InstantPopup);
        arrow->setMenu(menu);
        // The position is looked up afresh in each round because the first insertion shifts the
        // rest: the issue button is at 0 and its arrow goes to 1, which moves the print button to
        // 2 and its arrow to 3.
        buttons->insertWidget(buttons->indexOf(button) + 1, arrow);
    }
    OtherMenu = new QMenu(this);
    QAction* summary = OtherMenu->addAction(u"مشاهده خلاصه صورتحساب طرف رسيد وجه"_s);
    QAction* averaging = OtherMenu->addAction(u"راس گيري موارد موجود در رسيد وجه"_s);
    QAction* reference = OtherMenu->addAction(u"مشخصات سند مرجع"_s);
    buildReferencePanel();

    // 1. The settlement kinds.
    for (const engine::Row& r :
         rtsYear()
             .query(uR"sql(SELECT CB_ID, CB_Name, DVajhKind_ID FROM Rts_BalanceKind ORDER BY CB_ID)sql"_s)
             .rows)
        CbShape->addItem(r[1].toString(), QVariantList{r[0], r[2]});
    // Adding the first entry to an empty box selects it; -1 undoes that, so the user has to
    // choose. Each entry's data holds CB_ID at 0 and DVajhKind_ID at 1, and ApplyBalanceKind reads
    // them by those positions.
    CbShape->setCurrentIndex(-1);
    // 2-4.
    EdDate->setText(DateToSolarStr(QDate::currentDate()));
    // Kept beside the field so that IssueRtsVajh can tell whether the user changed the number.
    m_proposed = payments::ProposeMoneyVoucherNumber();
    EdNumber->setText(QString::number(m_proposed));
    // Must precede takeOpener, which writes the payer's account into this voucher's header.
    TmpVajhID = payments::NewTmpMoneyVoucher(R_DV, QString::fromLatin1(kFormName));
    LSerry->setText(QString::number(TmpVajhID));
    takeOpener();
    Refresh_Detail();
    AssighHeadeTempToForm();

    connect(CbShape, &QComboBox::currentIndexChanged, this, [this] { ApplyBalanceKind(); });
    connect(BtnAdd, &QPushButton::clicked, this, &TFRts_DVajh::AddLine);
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(edit, &QPushButton::clicked, this, &TFRts_DVajh::EditLine);
    connect(BtnAveraging, &QPushButton::clicked, this, &TFRts_DVajh::OpenAveraging);
    connect(BtnOther, &QPushButton::clicked, this,
            [this] { OtherMenu->popup(BtnOther->mapToGlobal(QPoint(0, BtnOther->height()))); });
    connect(summary, &QAction::triggered, this, &TFRts_DVajh::showStatementSummary);
    connect(averaging, &QAction::triggered, this, &TFRts_DVajh::OpenAveraging);
    connect(reference, &QAction::triggered, this, &TFRts_DVajh::ShowReferencePanel);
    connect(BtnIssue, &QPushButton::clicked, this, [this] { IssueCommand(false); });
    connect(BtnIssuePrint, &QPushButton::clicked, this, [this] { IssueCommand(true); });
    connect(ActIssueIntoVoucher, &QAction::triggered, this, &TFRts_DVajh::IssueIntoVoucher);
    connect(ActIssuePrintSettings, &QAction::triggered, this, &TFRts_DVajh::IssuePrintSettings);
    new payments::DescriptionCompletion(EdDesc, R_DV);
    // Inside an MDI area the frame is what has to be closed; closing the inner widget alone would
    // leave the window to deal with. Elsewhere the form closes itself.
    connect(BtnBack, &QPushButton::clicked, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    // The filter sits on every child that exists at this point, so the shortcuts work wherever the
    // focus is. A widget created after this loop would need the filter installed separately.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
}

TFRts_DVajh::~TFRts_DVajh()
{
    if (FRts_DVajh == this)
        FRts_DVajh = nullptr;
    // After a successful issue closeEvent does not go through FormClose, so this is where the
    // opener is enabled again. After an ordinary close it merely repeats the call.
    if (m_opener)
        m_opener->setEnabled(true);
}

// The counter-party from the opener record: a party by its code, otherwise the account itself.
void TFRts_DVajh::takeOpener()
{
    AccCodeTarafResidVajh = ResidVajhCall.TRV_AccCode.trimmed();
    m_price = ResidVajhCall.TRV_Price;
    QString name;
    // Becomes true only once the person's row is found. It later decides between the two
    // statements and keeps an employee out of the party balance.
    m_employee = false;
    if (ResidVajhCall.RV_TK == CRT_PersonnelCode && !ResidVajhCall.TRV_PerCode.trimmed().isEmpty()) {
        const engine::ResultSet person =
            rtsYear().query(uR"sql(SELECT P_Name, P_Tel FROM Personnel WHERE P_Code = :P)sql"_s,
                            {{u"P"_s, ResidVajhCall.TRV_PerCode.trimmed()}});
        if (!person.isEmpty()) {
            m_employee = true;
            GuyCodeTarafResidVajh = ResidVajhCall.TRV_PerCode.trimmed();
            name = person.rows[0].value(0).toString();
            LTel->setText(person.rows[0].value(1).toString().trimmed());
        }
    } else if (ResidVajhCall.RV_TK == CRT_GuyCode && !ResidVajhCall.TRV_GuyCode.trimmed().isEmpty()) {
        // The code is kept even when no party row is found; the name then falls back to that of
        // the account.
        GuyCodeTarafResidVajh = ResidVajhCall.TRV_GuyCode.trimmed();
        const engine::ResultSet party =
            rtsYear().query(uR"sql(SELECT G_Name, Tel, G_Credit FROM Guys WHERE Guy_Code = :G)sql"_s,
                            {{u"G"_s, GuyCodeTarafResidVajh}});
        if (!party.isEmpty()) {
            name = party.rows[0].value(0).toString();
            LTel->setText(party.rows[0].value(1).toString().trimmed());
            const Currency credit = gridkit::moneyValueOf(party.rows[0].value(2));
            // A credit of zero is shown as blank, not as 0.
            LCredit->setText(credit.isZero() ? QString() : credit.formatGrouped());
        }
    }
    // Serves a bare account, and also a person or party that was not found or has an empty name.
    if (name.isEmpty())
        name = rtsYear()
                   .scalar(uR"sql(SELECT LTRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                           {{u"A"_s, AccCodeTarafResidVajh}})
                   .toString();
    LGuyName->setText(name.trimmed());
    LAccCode->setText(AccCodeTarafResidVajh);
    LGuyCode->setText(GuyCodeTarafResidVajh);
    // The statement commands need a party or an employee; a bare account has none. Only a party has a
    // balance in the parties' review.
    BtnOther->setEnabled(!GuyCodeTarafResidVajh.isEmpty());
    if (!GuyCodeTarafResidVajh.isEmpty() && !m_employee)
        ReadPartyBalance();
    LPrice->setText(m_price.formatGrouped());
    EdDesc->setText(u"وجه بابت فاکتور فروش شماره "_s + QString::number(ResidVajhCall.Nu_CalledForm) +
                    u" از "_s + LGuyName->text());
    // Only the counter-party is filled in here; the header's other fields are left unset.
    payments::TmpVajhHeader header;
    header.counterParty = AccCodeTarafResidVajh;
    if (TmpVajhID > 0)
        payments::SetTmpVajhHeader(TmpVajhID, header, QString::fromLatin1(kFormName));
}

QString TFRts_DVajh::date() const
{
    return EdDate->text();
}

void TFRts_DVajh::setDate(const QString& date)
{
    EdDate->setText(date);
}

// Answers the CB_ID of the chosen kind, or a null value while none is chosen.
QVariant TFRts_DVajh::balanceKind() const
{
    return CbShape->currentIndex() < 0 ? QVariant() : CbShape->currentData().toList().value(0);
}

void TFRts_DVajh::setBalanceKind(const QVariant& cbId)
{
    for (int i = 0; i < CbShape->count(); ++i)
        if (CbShape->itemData(i).toList().value(0).toLongLong() == cbId.toLongLong()) {
            // Setting the index a box already has emits no signal, so choosing the same kind again
            // has to apply it directly. An id that matches no entry leaves the choice as it was.
            if (CbShape->currentIndex() == i)
                ApplyBalanceKind();
            else
                CbShape->setCurrentIndex(i);
            return;
        }
}

QString TFRts_DVajh::lineCounterPartyName() const
{
    return LGuyName->text();
}

// Stores the discount and reads the header back, so that the total and net on the form are those
// of the database.
void TFRts_DVajh::setDiscount(Currency discount)
{
    payments::TmpVajhHeader header;
    header.discount = discount;
    payments::SetTmpVajhHeader(TmpVajhID, header, QString::fromLatin1(kFormName));
    AssighHeadeTempToForm();
}

// Sets the discount to zero before asking the server, so a kind that fails or is not defined does
// not keep the discount of the one before it. Those two exits also leave the lines and the shown
// list as they were; both are dealt with only once a new discount is known.
void TFRts_DVajh::ApplyBalanceKind()
{
    if (CbShape->currentIndex() < 0)
        return;
    const QVariantList kind = CbShape->currentData().toList();
    // 1.
    setDiscount(Currency());
    // 2-3. Every value is bound: the sale's number, the party's account and the kind.
    std::optional<Currency> discount;
    // The value stays unset when the function returns no row. That is different from a returned 0,
    // which is a valid discount and lets the change of kind go on.
    try {
        const auto r = rtsYear().selectFunction(
            u"CalcRoutesaleBalance"_s,
            {{u"Id_Fo"_s, rtsYear().scalar(uR"sql(SELECT Id_FO FROM H_FO WHERE NuFO = :Fo)sql"_s,
                                           {{u"Fo"_s, ResidVajhCall.Nu_CalledForm}})},
             {u"GAccCode"_s, AccCodeTarafResidVajh},
             {u"DVajhKind"_s, kind.value(0).toString()}});
        if (!r.isEmpty())
            discount = Currency::fromRaw(r.rows[0][0].toLongLong());
    } catch (const engine::EngineError& e) {
        // The error is logged before the message is shown, and the method ends with the discount
        // still at zero.
        LogFormError(QString::fromLatin1(kFormName), e);
        ShowInfoMessage(DbOperationErrorText() + u"\r"_s + e.nativeCode() + u"\r"_s + e.serverMessage());
        return;
    }
    if (!discount) {
        ShowInfoMessage(KindNotDefinedText());
        return;
    }
    // 4.
    setDiscount(*discount);
    Refresh_Detail();
    deleteCurrent(LNaghdi);
    deleteCurrent(LModati);
    Refresh_Detail();
    AssighHeadeTempToForm();
    // 5.
    const int lists = kind.value(1).toInt();
    if (lists == 1 || lists == 2) {
        GridCash->setVisible(true);
        GridCheque->setVisible(false);
        setActiveLevel(LNaghdi);
    } else if (lists == 3) {
        GridCash->setVisible(false);
        GridCheque->setVisible(true);
        setActiveLevel(LModati);
    }
    // The titles follow their grids. isHidden looks at the grid's own flag, so this works even
    // while the form is not on screen.
    for (QTableView* g : {GridCash, GridCheque})
        qobject_cast<QWidget*>(g->property("rtsTitle").value<QObject*>())->setVisible(!g->isHidden());
}

// Uses isHidden because isVisible would also be false whenever the form itself is not shown, and
// lines could then not be added.
bool TFRts_DVajh::levelShown(Level level) const
{
    return !(level == LNaghdi ? GridCash : GridCheque)->isHidden();
}

// Records the list that adding, editing and deleting act on, and moves the focus there so that the
// keyboard goes to the same one.
void TFRts_DVajh::setActiveLevel(Level level)
{
    m_active = level;
    (level == LNaghdi ? GridCash : GridCheque)->setFocus();
}

// Deletes one line without a question and without reading anything back, so callers refresh the
// lists and totals themselves. An empty list is left alone.
void TFRts_DVajh::deleteCurrent(Level level)
{
    gridkit::ListRows* rows = level == LNaghdi ? m_cash : m_cheques;
    if (rows->rowCount() == 0)
        return;
    QTableView* grid = level == LNaghdi ? GridCash : GridCheque;
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : rows->rowCount() - 1;
    payments::DeleteTmpVajhLine(rows->value(row, u"V_SysNo"_s).toLongLong(), QString::fromLatin1(kFormName));
}

// Runs one statement twice, with kind 0 for cash and 1 for dated cheques. The last row of each
// filled list becomes current, which is the row that edit and delete take up.
void TFRts_DVajh::Refresh_Detail()
{
    const QString sql = uR"sql(
        SELECT D.V_SysNo, D.V_Date, D.V_Price, D.V_Desc, D.V_No, D.Ch_Jary, LTRIM(A.Acc_Name) AS DtName
        FROM TmpDVajh D LEFT JOIN Accounting_Code A ON A.Acc_Code = D.Dt_Acc
        WHERE D.V_Id = :Id AND D.V_kind = :Kind ORDER BY D.V_SysNo)sql"_s;
    m_cash->setRows(rtsYear().query(sql, {{u"Id"_s, TmpVajhID}, {u"Kind"_s, u"0"_s}}));
    m_cheques->setRows(rtsYear().query(sql, {{u"Id"_s, TmpVajhID}, {u"Kind"_s, u"1"_s}}));
    if (m_cash->rowCount() > 0)
        GridCash->setCurrentIndex(m_cash->index(m_cash->rowCount() - 1, 0));
    if (m_cheques->rowCount() > 0)
        GridCheque->setCurrentIndex(m_cheques->index(m_cheques->rowCount() - 1, 0));
}

// Shows the stored totals and derives the rest from them. If the header row is not found, the
// figures already on the form stay.
void TFRts_DVajh::AssighHeadeTempToForm()
{
    const auto h =
        rtsYear().query(uR"sql(SELECT Items_Vajh, Takhfif, Tot_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                        {{u"Id"_s, TmpVajhID}});
    if (h.isEmpty())
        return;
    // The amounts arrive as raw integers and go through fromRaw without rounding. They are read by
    // position, so the SELECT's order matters.
    m_discount = Currency::fromRaw(h.rows[0][1].toLongLong());
    m_total = Currency::fromRaw(h.rows[0][2].toLongLong());
    LItems->setText(h.rows[0][0].toString());
    LDiscount->setText(m_discount.formatGrouped());
    LTotal->setText(m_total.formatGrouped());
    // The discount lowers the net but not the final balance: a total of 1,000 with a discount of
    // 50 shows 950 here, while the line below works from 1,000.
    LNet->setText((m_total - m_discount).formatGrouped());
    FinalBalance = payments::FinalBalance(R_DV, Balance, m_total);
    LLastTashkhis->setText(FinalBalance.side);
    // Blank only when there is neither a side nor an amount; a zero that has a side is still
    // written out.
    LLastMande->setText(FinalBalance.side.isEmpty() && FinalBalance.amount.isZero()
                            ? QString()
                            : FinalBalance.amount.formatGrouped());
}

// If no balance can be read, the former one is kept and false is returned. Otherwise the totals
// are shown again, because the final balance is computed from Balance.
bool TFRts_DVajh::ReadPartyBalance()
{
    const std::optional<payments::SideBalance> balance = payments::ReadPartyReviewBalance(
        QString::fromLatin1(kFormName), GuyCodeTarafResidVajh, TFResidVajh::UnknownPartyText());
    if (!balance)
        return false;
    Balance = *balance;
    LTashkhis->setText(Balance.side);
    LMande->setText(Balance.side.isEmpty() && Balance.amount.isZero() ? QString()
                                                                      : Balance.amount.formatGrouped());
    AssighHeadeTempToForm();
    return true;
}

// Takes only lists that are shown, so before a settlement kind is applied the result is empty even
// if lines exist.
QVector<DatedAmount> TFRts_DVajh::AveragingLines() const
{
    QVector<DatedAmount> out;
    for (Level level : {LNaghdi, LModati}) {
        if (!levelShown(level))
            continue;
        const gridkit::ListRows* rows = level == LNaghdi ? m_cash : m_cheques;
        for (int r = 0; r < rows->rowCount(); ++r)
            out.append({payments::LineDateSolar(rows->value(r, u"V_Date"_s)),
                        gridkit::moneyValueOf(rows->value(r, u"V_Price"_s))});
    }
    return out;
}

// One table is appended in any case; false means it was built from no lines.
bool TFRts_DVajh::TEST_RAS(QVariantList& table) const
{
    const QVector<DatedAmount> lines = AveragingLines();
    table.append(payments::AveragingTable(lines));
    return !lines.isEmpty();
}

void TFRts_DVajh::OpenAveraging()
{
    payments::OpenAveragingForm(this, AveragingLines(), EdDate->text().trimmed());
}

// The panel belongs to no layout and floats over the form, so centreReferencePanel has to place
// it. Its filled background keeps the widgets beneath from showing through.
void TFRts_DVajh::buildReferencePanel()
{
    PRef = new QFrame(this);
    PRef->setObjectName(u"PRef"_s);
    PRef->setFrameShape(QFrame::Box);
    PRef->setAutoFillBackground(true);
    auto* ref = new QFormLayout(PRef);
    ref->addRow(new QLabel(u"مشخصات سند مرجع"_s, PRef));
    EdRefNu = new QLineEdit(PRef);
    EdRefDate = new QLineEdit(PRef);
    // "14" fixed, then the year's last two digits, the month and the day.
    EdRefDate->setInputMask(u"1499/99/99;_"_s);
    // The form runs right to left; without this the parts of the date would be laid out in that
    // direction as well.
    EdRefDate->setLayoutDirection(Qt::LeftToRight);
    EdRefNote = new QLineEdit(PRef);
    auto* ok = new QPushButton(u"تائيد"_s, PRef);
    ref->addRow(u"شماره :"_s, EdRefNu);
    ref->addRow(u"تاريخ  :"_s, EdRefDate);
    ref->addRow(u"شرح  :"_s, EdRefNote);
    ref->addRow(ok);
    PRef->setVisible(false);
    // Only hides the panel. The texts stay in their fields until IssueRtsVajh reads them, and
    // closing with Escape keeps them too.
    connect(ok, &QPushButton::clicked, this, [this] { PRef->setVisible(false); });
}

void TFRts_DVajh::centreReferencePanel()
{
    // The size has to be settled before the position is worked out: a 300 by 200 panel in an 800
    // by 600 form goes to 250, 200.
    PRef->adjustSize();
    PRef->move((width() - PRef->width()) / 2, (height() - PRef->height()) / 2);
}

void TFRts_DVajh::ShowReferencePanel()
{
    centreReferencePanel();
    PRef->setVisible(true);
    // Puts the panel above its sibling widgets, which would otherwise be able to cover it.
    PRef->raise();
    EdRefNu->setFocus();
}

void TFRts_DVajh::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize may arrive before the constructor has built the panel.
    if (PRef)
        centreReferencePanel();
}

// Hands the panel what the form already shows, with the credit as displayed text, so it is blank
// for a zero credit.
void TFRts_DVajh::showStatementSummary()
{
    StatusPanelRequest request;
    request.page = StatusPanelPage::Party;
    request.party.code = GuyCodeTarafResidVajh;
    request.party.name = LGuyName->text();
    request.party.accountCode = AccCodeTarafResidVajh;
    request.party.credit = LCredit->text();
    request.owner = this;
    ShowStatusPanel(request);
}

void TFRts_DVajh::showStatement()
{
    // A party's or an employee's statement; a bare account has none.
    if (!GuyCodeTarafResidVajh.isEmpty())
        CallFormOperation(m_employee ? u"ViewPersonnelBill"_s : u"ViewGuysBill"_s,
                          {GuyCodeTarafResidVajh, LGuyName->text()});
}

// Lists and totals are both read back from the temporary voucher; neither is adjusted in memory
// after a change.
void TFRts_DVajh::RefreshLines()
{
    Refresh_Detail();
    AssighHeadeTempToForm();
}

// The direction is fixed to true here, as this form only receives money. A result above 0 means
// the line was stored; on failure nothing is read again.
bool TFRts_DVajh::SaveCashLine(const payments::CashLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(payments::CashLineOf(v, TmpVajhID, true, AccCodeTarafResidVajh),
                                 QString::fromLatin1(kFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

bool TFRts_DVajh::SaveChequeLine(const payments::ChequeLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(payments::ChequeLineOf(v, TmpVajhID, true, AccCodeTarafResidVajh),
                                 QString::fromLatin1(kFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

// Does nothing until a settlement kind has shown the active list. Afterwards the lists are read
// again whether the dialog was confirmed or cancelled.
void TFRts_DVajh::AddLine()
{
    if (!levelShown(m_active))
        return;
    if (m_active == LNaghdi) {
        TFVajhNaghd dialog(*this, this);
        // The cash dialog starts with the receipt's date; the cheque dialog below is given none.
        dialog.EdTarikh->setText(EdDate->text());
        ModalRunner::exec(dialog);
    } else {
        TFVajhModati dialog(*this, this);
        ModalRunner::exec(dialog);
    }
    RefreshLines();
}

// Edits the current row of the active list, or its last row when none is current. The line is
// passed on by V_SysNo, and the lists are read again whatever came of the edit.
void TFRts_DVajh::EditLine()
{
    gridkit::ListRows* rows = m_active == LNaghdi ? m_cash : m_cheques;
    if (!levelShown(m_active) || rows->rowCount() == 0)
        return;
    QTableView* grid = m_active == LNaghdi ? GridCash : GridCheque;
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : rows->rowCount() - 1;
    payments::EditTmpMoneyLine(this, EditVajh::EV_Resid, rows->value(row, u"V_SysNo"_s).toLongLong(),
                               LGuyName->text(), QString(), QString::fromLatin1(kFormName));
    RefreshLines();
}

// Returns false for a hidden list, an empty one or a declined question, and in those cases nothing
// is deleted.
bool TFRts_DVajh::DeleteLine()
{
    Refresh_Detail();
    gridkit::ListRows* rows = m_active == LNaghdi ? m_cash : m_cheques;
    if (!levelShown(m_active) || rows->rowCount() == 0)
        return false;
    if (AskMessage(u"آيا مطمئن به حذف اين وجه از برگه هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    deleteCurrent(m_active);
    RefreshLines();
    return true;
}

// Checks, stores the header, issues and closes the form, in that order. Each false return leaves
// the form open with its temporary voucher, so the user can correct the entry and try again. The
// callers here pass a voucherNumber of 0 when no accounting voucher was named.
bool TFRts_DVajh::IssueRtsVajh(qint64 voucherNumber, bool print)
{
    using namespace payments;
    const QString form = QString::fromLatin1(kFormName);
    // The total has to be fresh, since the link below takes the smaller of it and the invoice
    // amount: 1,200 received on an invoice of 1,000 links 1,000. The same value is compared with
    // the invoice further down.
    AssighHeadeTempToForm();
    // 1. The receipt is linked to its sale before anything else; without the link it is not issued.
    if (!SetTmpVajhInvoiceLink(TmpVajhID, ResidVajhCall.Nu_CalledForm, std::min(m_total, m_price), form))
        return false;
    // 2.
    const QDateTime now = QDateTime::currentDateTime();
    // Without FDM0 both limits are null dates.
    const QDateTime begin = FDM0 ? FDM0->BeginYearDate : QDateTime();
    const QDateTime end = FDM0 ? FDM0->EndYearDate : QDateTime();
    DateProblem date = CheckVoucherDate(EdDate->text(), now, begin, end);
    // Yes takes the user back to the date field. With another answer the date is checked again
    // with the last argument true, and a problem found then still stops the issue.
    if (date == DateProblem::Future) {
        if (AskMessage(DateProblemText(date), MsgConfirmation, MbYesNo) == MrYes) {
            EdDate->setFocus();
            return false;
        }
        date = CheckVoucherDate(EdDate->text(), now, begin, end, true);
    }
    if (date != DateProblem::None) {
        ShowInfoAndFocus(DateProblemText(date), EdDate);
        return false;
    }
    const auto sums = rtsYear().query(uR"sql(
        SELECT Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                      {{u"Id"_s, TmpVajhID}});
    // A header that is not found leaves this false, just as five zero sums do, and the receipt is
    // refused as empty.
    bool anySum = false;
    for (const QVariant& v : sums.isEmpty() ? engine::Row{} : sums.rows[0])
        anySum = anySum || v.toLongLong() != 0;
    if (!anySum) {
        ShowInfoAndFocus(u"هيچ مقداري براي صدور وجود ندارد"_s, BtnBack);
        return false;
    }
    // The full total must match the invoice exactly, not the net after discount: with an invoice
    // of 1,000, a total of 1,000 passes even when a discount of 50 brings the net to 950.
    if (m_price != m_total) {
        ShowInfoMessage(AmountMismatchText());
        return false;
    }
    if (AccCodeTarafResidVajh.isEmpty()) {
        ShowInfoMessage(u"لطفا\" طرف "_s + u"پرداخت کننده"_s + u" وجه را انتخاب نماييد"_s);
        return false;
    }
    const NumberCheck number = CheckVoucherNumberText(EdNumber->text());
    if (number.problem != NumberProblem::None) {
        ShowInfoAndFocus(NumberProblemText(number.problem), EdNumber);
        return false;
    }
    // 3.
    TmpVajhHeader header;
    if (IsValidSolarDate(EdDate->text().trimmed()))
        header.date = SolarStrToDate(EdDate->text().trimmed());
    if (!EdDesc->text().trimmed().isEmpty())
        header.note = EdDesc->text().trimmed();
    // The mask keeps its fixed "14" and the slashes in an unfilled field, so validity is tested
    // here where the number and the note can be tested for emptiness.
    if (IsValidSolarDate(EdRefDate->text().trimmed()))
        header.refShDate = EdRefDate->text().trimmed();
    if (!EdRefNu->text().trimmed().isEmpty())
        header.refNu = EdRefNu->text().trimmed();
    if (!EdRefNote->text().trimmed().isEmpty())
        header.refNote = EdRefNote->text().trimmed();
    if (!SetTmpVajhHeader(TmpVajhID, header, form))
        return false;
    // 4-5. The sale's Nu_Money is written by the issue, in its transaction.
    const qint64 sent = number.number == m_proposed ? 0 : number.number;
    const IssuedVajh out =
        IssueTmpMoneyVoucher(R_DV, TmpVajhID, sent, voucherNumber, form, {}, ResidVajhCall.Nu_CalledForm);
    if (!out.issued) {
        // A failure without text ends silently. Otherwise the message comes first and the focus
        // then goes to the field the result names.
        if (out.text.isEmpty())
            return false;
        ShowInfoMessage(out.text);
        if (out.focus == IssueFocus::Number)
            EdNumber->setFocus();
        else if (out.focus == IssueFocus::Back)
            BtnBack->setFocus();
        return false;
    }
    // 6.
    ShowInfoMessage(out.text);
    if (!CurrentUserCode.isEmpty() && FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, u"دريافت وجه"_s, QString::number(out.number));
    // The question is asked only when there is a party or employee code and automatic sending is
    // switched on; a bare account has no code to send to.
    if (!GuyCodeTarafResidVajh.isEmpty() && CoOptions.D_Vajh_AutoSend &&
        AskMessage(u"آيا مايل به ارسال پيامک مي باشيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
        CallFormOperation(kSendDocumentSmsOperation, {3, GuyCodeTarafResidVajh, out.number});
    }
    // Printed before the form closes, because the number of lines is taken from its lists. An
    // empty average is passed whatever the print options say.
    if (print)
        PrintMoneyVoucher(rtsYear(), R_DV, out.number, m_printOptions, DueDateAverage{},
                          m_cash->rowCount() + m_cheques->rowCount());
    // Leaves the issued number in the record shared with the opener.
    ResidVajhCall.Nu_SavedVajh = int(out.number);
    TmpVajhID = 0; // issued: nothing is left to drop
    // closeEvent then accepts without calling FormClose, so no question about unsaved money
    // appears after the issue.
    m_closing = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
    return true;
}

// The date and the wish to print decide whether an accounting voucher is asked for first.
// Otherwise 0 is passed as the voucher's number.
void TFRts_DVajh::IssueCommand(bool print)
{
    // Choosing the accounting voucher issues without printing.
    if (payments::WantsVoucherOfDate(EdDate->text(), print)) {
        IssueIntoVoucher();
        return;
    }
    IssueRtsVajh(0, print);
}

void TFRts_DVajh::IssueIntoVoucher()
{
    // Cancelling the number gives no value, and nothing is issued.
    if (const std::optional<qint64> number = payments::AskAccountingVoucherNumber(this))
        IssueRtsVajh(*number, false);
}

void TFRts_DVajh::IssuePrintSettings()
{
    const auto chosen = payments::AskMoneyVoucherPrintSettings(this);
    if (!chosen)
        return;
    // The choice stays with the form, so if this issue is refused a later plain issue and print
    // uses the same options.
    m_printOptions = *chosen;
    IssueRtsVajh(0, true);
}

// Answers whether the form may close. Zero sums drop the temporary voucher without a question;
// otherwise Yes drops it and No keeps the form open. Under AutoLock the form closes unasked and
// the voucher is not dropped here.
bool TFRts_DVajh::FormClose()
{
    // 3. However the user answers, the receivables form is enabled again.
    if (m_opener)
        m_opener->setEnabled(true);
    // Zero means the receipt was issued, so there is nothing to ask about or drop.
    if (TmpVajhID == 0)
        return true;
    AssighHeadeTempToForm();
    const auto sums = rtsYear().query(uR"sql(
        SELECT Sum_Naghd, Sum_Cheqe, Sum_Vosol, Sum_Odat FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                      {{u"Id"_s, TmpVajhID}});
    bool anySum = false;
    for (const QVariant& v : sums.isEmpty() ? engine::Row{} : sums.rows[0])
        anySum = anySum || v.toLongLong() != 0;
    const QString form = QString::fromLatin1(kFormName);
    if (!anySum) {
        payments::DropTmpMoneyVoucher(TmpVajhID, form);
        return true;
    }
    if (FDM2 && FDM2->AutoLock)
        return true;
    if (AskMessage(
            u"رسيد وجه شما ذخيره نشده. با خارج شدن از آن مقادير موجود در رسيد وجه حذف مي شوند\rمي خواهيد از رسيد وجه خارج شويد"_s,
            MsgConfirmation, MbYesNo) == MrYes) {
        payments::DropTmpMoneyVoucher(TmpVajhID, form);
        return true;
    }
    // The user stays in the form, so the lock flag is withdrawn along with the close.
    if (FDM2)
        FDM2->CanBeLock = false;
    return false;
}

void TFRts_DVajh::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus goes to the description on the first show only; showing the form again leaves it where
    // the user was.
    if (m_shown)
        return;
    m_shown = true;
    EdDesc->setFocus();
}

void TFRts_DVajh::closeEvent(QCloseEvent* event)
{
    // Once a close is accepted the flag stays set, so a second close event does not repeat the
    // question and the date check on leaving the field is switched off.
    if (m_closing || FormClose()) {
        m_closing = true;
        event->accept();
    } else {
        event->ignore();
    }
}

// Handles the date field's focus first and the keys after it. Returning true stops a key from
// reaching the widget; false, or the base class's answer, lets it through.
bool TFRts_DVajh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdDate && event->type() == QEvent::FocusIn) {
        // Selects month and day for overtyping: in "1403/05/12" position 5 starts "05/12", and the
        // longer length is cut off at the end of the text. It is delayed because the field's own
        // focus handling runs after this filter and would change the selection.
        QTimer::singleShot(0, EdDate, [this] { EdDate->setSelection(5, 8); });
        return false;
    }
    // Only a move inside the form checks the date: a message box or another window taking the focus does not.
    if (watched == EdDate && event->type() == QEvent::FocusOut && !m_closing &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (!IsValidSolarDate(EdDate->text().trimmed())) {
            ShowInfoMessage(payments::DateProblemText(payments::DateProblem::Invalid));
            // The focus is still on its way to another widget here, so it is fetched back only
            // after that move has finished.
            QTimer::singleShot(0, EdDate, [this] { EdDate->setFocus(); });
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Other modifiers, such as the keypad's, are masked out; otherwise the exact comparisons below
    // would fail for keypad keys.
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (watched == EdDate && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        EdNumber->setFocus();
        return true;
    }
    // A capital letter typed into a text box is text, not the Shift+letter command.
    if (qobject_cast<QLineEdit*>(watched) && mods == Qt::ShiftModifier && key->key() >= Qt::Key_A &&
        key->key() <= Qt::Key_Z)
        return QWidget::eventFilter(watched, event);
    if (mods == Qt::ShiftModifier && key->key() == Qt::Key_S) {
        IssueIntoVoucher();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_P) {
        IssuePrintSettings();
        return true;
    }
    // Must be tested before the switch, where F4 is taken without regard to modifiers and would
    // open the editor instead.
    if (mods == Qt::ShiftModifier && key->key() == Qt::Key_F4) {
        OtherMenu->popup(BtnOther->mapToGlobal(QPoint(0, BtnOther->height())));
        return true;
    }
    if (mods == Qt::ShiftModifier && key->key() == Qt::Key_M) {
        ShowReferencePanel();
        return true;
    }
    if (mods == Qt::ControlModifier && (key->key() == Qt::Key_F10 || key->key() == Qt::Key_F11)) {
        showStatementSummary();
        return true;
    }
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_F12) {
        showStatement();
        return true;
    }
    // The function keys here ignore modifiers, so combinations with a meaning of their own have to
    // be handled above. The letters and digits check for Ctrl and otherwise fall through to the
    // widget as ordinary input.
    switch (key->key()) {
    case Qt::Key_F5:
        OpenAveraging();
        return true;
    case Qt::Key_F2:
        AddLine();
        return true;
    case Qt::Key_F3:
        DeleteLine();
        return true;
    case Qt::Key_F4:
        EditLine();
        return true;
    case Qt::Key_F6:
        EdDesc->setFocus();
        return true;
    case Qt::Key_S:
        if (mods == Qt::ControlModifier) {
            IssueCommand(false);
            return true;
        }
        break;
    case Qt::Key_P:
        if (mods == Qt::ControlModifier) {
            IssueCommand(true);
            return true;
        }
        break;
    case Qt::Key_1:
        // Ctrl+1 is swallowed even when the cash list is hidden; the active list then stays the
        // same.
        if (mods & Qt::ControlModifier) {
            if (levelShown(LNaghdi))
                setActiveLevel(LNaghdi);
            return true;
        }
        break;
    case Qt::Key_2:
        if (mods & Qt::ControlModifier) {
            if (levelShown(LModati))
                setActiveLevel(LModati);
            return true;
        }
        break;
    case Qt::Key_Escape:
        // The first Escape closes an open reference panel; only without one does it leave the
        // form, through the same path as the back button.
        if (!PRef->isHidden())
            PRef->setVisible(false);
        else
            BtnBack->click();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
