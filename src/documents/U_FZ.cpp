// The expense invoice form: its layout, the header, the issue, the print and closing. The line entry is in
// U_FZLines.cpp.
#include "U_FZ.h"

#include "ExpenseInvoiceLines.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/LostIssue.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ShortageList.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "core/ui/WarehouseBox.h"
#include "server/documents/ExpenseInvoices.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

namespace
{

namespace docs = server::documents;

// Also the form's identity for the server calls and for the question about a lost answer, not just
// the object name.
const QString kFzFormName = u"F_FZ"_s;

// What differs between the three kinds, in the order of Type_FzFactor.
struct FzKindTexts {
    // The server's own kind. Its numeric value is what the Fz_Kind column is compared with when
    // printing, so it must not be replaced by the index into kFzKinds.
    docs::ExpenseKind kind;
    const char* caption;
    const char* title;
    const char* accountLabel;
    const char* registrarLabel;
    const char* descriptionLabel;
    int descriptionType; // Defined_Value kind 11, Typ
    // Passed to the picker of defined values, while descriptionType serves the search while
    // typing. Both must name the same list: the rows hold 1 and 19, 3 and 21, 2 and 20.
    int pickerKind;      // TDefined_Value_Type
    const char* activity;
    const char* accountMissing;
    const char* failed;
    const char* issued;
};

// The position in the array is the value of Type_FzFactor, so rows may not be reordered. The
// numbers inside do not follow that order: the waste row is second but has description type 3, and
// the missing goods row is third with type 2.
const FzKindTexts kFzKinds[] = {
    {docs::ExpenseKind::InternalUse, "فاکتور مصرف داخلي کالا", "ثبت سند مربوط به مصرف داخلي کالا",
     "حساب هزينه مصرف کالا :", "نام ثبت کننده هزينه مصرف کالا :", "شــرح فاکتور مصرف داخـلي کالا :", 1, 19,
     "فاکتور مصرف", "حساب هزينه مصرف کالا به سيستم معرفي نشده است", "خطا در هنگام صدور فاکتور مصرف کالا",
     "فاکتور مصرف مورد نظر به درستي صادر شد"},
    {docs::ExpenseKind::Waste, "فاکتور ضايعات کالا", "ثبت سند مربوط به ضايعات کالا",
     "حساب هزينه ضايعات کالا :", "ثبت کننده هزينه ضايعات کالا :", "شــــــرح فاکتور ضايعات کالا :", 3, 21,
     "فاکتور ضایعات", "حساب هزينه ضايعات کالا به سيستم معرفي نشده است",
     "خطا در هنگام صدور فاکتور ضايعات کالا", "فاکتور ضايعات مورد نظر به درستي صادر شد"},
    {docs::ExpenseKind::Missing, "فاکتور کالاهاي مفقود شده", "ثبت سند مربوط به کالاهاي مفقود شده",
     "حساب هزينه کسري کالا :", "ثبت کننده هزينه کسري کالا :", "شــــــرح فاکتور کسري کالا :", 2, 20,
     "فاکتور کسری", "حساب هزينه مفقود شدن کالا به سيستم معرفي نشده است",
     "خطا در هنگام صدور فاکتور مفقود شدن کالا - کسري پايان دوره",
     "فاکتور کسري کالاي مورد نظر به درستي صادر شد"},
};

// An index outside the table is pulled to its nearest end, so 5 gives the third row and -1 the
// first, and the caller always gets a valid reference.
const FzKindTexts& fzTexts(Type_FzFactor k)
{
    return kFzKinds[qBound(0, int(k), 2)];
}

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Appended to the messages about a missing account; it starts with its own line break, so the
// first sentence must not end with one.
QString accountSetupText()
{
    return u"\r\nلطفاً در ابتدا حساب مورد نظر را ايجاد نموده \r\nو در قسمت تنظيمات برنامه ، حساب مورد نظر را "
           u"به "
           u"سيستم معرفي نماييد."_s;
}

// What an answer of the issue does beside its message.
enum class FzFollowUp { None, NextNumber, CloseForm, Shortage };
// Where the keyboard goes after a refusal. It is applied after the follow-up has run, and None
// leaves the focus alone.
enum class FzFocus { None, Lines, Number, Back };

// One refusal as the form handles it: what to say, what to do and where to go. shortage is read
// only when followUp is Shortage; in other answers its default has no meaning.
struct FzAnswer {
    QString text;
    FzFollowUp followUp = FzFollowUp::None;
    FzFocus focus = FzFocus::None;
    LessType shortage = LessType::LK_OnForosh;
};

// The message of every refusal the issue may answer; nullopt for a success (a positive voucher number).
// Every other value is the kind's failure, so no refusal reads as an issued invoice.
std::optional<FzAnswer> fzAnswerOf(Type_FzFactor k, int code)
{
    // Zero is not a success. Like any value without a case below, it ends in the default branch
    // with the kind's general failure text.
    if (code > 0)
        return std::nullopt;
    const FzKindTexts& t = fzTexts(k);
    // Every shortage has the same consequence: the list is offered and the focus goes to the
    // lines. Just the text and the kind of list differ.
    const auto shortage = [](const char* text, LessType type) {
        return FzAnswer{u8(text), FzFollowUp::Shortage, FzFocus::Lines, type};
    };
    switch (code) {
    // The text ends with the words for the suggested number and a colon on purpose;
    // IssueExpenseInvoice appends the freshly read number to it.
    case docs::ExpenseNumberTaken:
        return FzAnswer{u"شماره فاکتور هزينه نمودن کالا تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره "
                        u"پيشنهادي سيستم :  "_s,
                        FzFollowUp::NextNumber, FzFocus::Lines};
    case docs::ExpenseNoHeader:
        return FzAnswer{u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s, FzFollowUp::None,
                        FzFocus::Number};
    // There is nothing left to issue from this temporary header, so this is the one refusal that
    // closes the form.
    case docs::ExpenseNoLines:
        return FzAnswer{u"هيچ موردي براي صدور وجود ندارد"_s, FzFollowUp::CloseForm};
    case docs::ExpenseGoodsShort:
        return shortage("برخي از کالاهاي به مقدار کافي موجودي ندارند", LessType::LK_OnForosh);
    case docs::ExpenseAccountMissing:
        return FzAnswer{u8(t.accountMissing) + accountSetupText(), FzFollowUp::None, FzFocus::Back};
    case docs::ExpenseModelShort:
        return shortage("برخي از طرح هايي که جهت فاکتور هزينه انتخاب شده اند موجودي ندارند",
                        LessType::LM_OnForosh);
    case docs::ExpenseModelMismatch:
        return FzAnswer{u"تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "_s, FzFollowUp::None,
                        FzFocus::Lines};
    case docs::ExpenseColorShort:
        return shortage("برخي از رنگ کالاهايي که جهت حواله انتخاب شده اند موجودي ندارند",
                        LessType::LC_OnForosh);
    case docs::ExpenseSummaryMissing:
        return FzAnswer{u"حساب خلاصه سود و زيان به سيستم معرفي نشده است"_s + accountSetupText(),
                        FzFollowUp::None, FzFocus::Back};
    case docs::ExpenseBadLine:
        return FzAnswer{
            u"کالايي در فاکتور هزينه وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي "
            u"کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
            FzFollowUp::None, FzFocus::Lines};
    case docs::ExpenseExpiryMismatch:
        return FzAnswer{u"تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "_s,
                        FzFollowUp::None, FzFocus::Lines};
    case docs::ExpenseExpiryShort:
        return shortage("برخي از تاريخ انقضا هايي که جهت فاکتور هزينه انتخاب شده اند موجودي ندارند",
                        LessType::LE_OnForosh);
    case docs::ExpenseNoteNumberTaken:
        return FzAnswer{u"شماره حواله پيشنهادي تکراري است"_s, FzFollowUp::None, FzFocus::Lines};
    case docs::ExpenseVoucherInvalid:
        return FzAnswer{u"شماره سند پيشنهاد شده نامعتبر است و سندي با اين شماره وجود ندارد"_s,
                        FzFollowUp::None, FzFocus::Lines};
    case docs::ExpenseSerialMismatch:
        return FzAnswer{u"تعداد کالاي انتخاب شده با تعداد سريال انتخاب  شده همخواني ندارد"_s,
                        FzFollowUp::None, FzFocus::Lines};
    case docs::ExpenseSerialShort:
        return shortage("برخي از سريال هايي که جهت فاکتور هزينه انتخاب شده اند موجودي ندارند",
                        LessType::LS_OnForosh);
    case docs::ExpenseDateOutsideYear:
        return FzAnswer{u"تاريخ فاکتور در محدوده سال مالي جاري نمي باشد"_s, FzFollowUp::None, FzFocus::Back};
    case docs::ExpenseHeldElsewhere:
        return FzAnswer{u"اين فاکتور در ايستگاه ديگري باز است و در حال ويرايش مي باشد"_s, FzFollowUp::None,
                        FzFocus::Back};
    default:
        return FzAnswer{u8(t.failed), FzFollowUp::None, FzFocus::Back};
    }
}

engine::Connection& fzYear()
{
    return ActiveYearConnection().engineConnection();
}

QString fzMoney(const QVariant& raw)
{
    return gridkit::moneyValueOf(raw).formatGrouped();
}

} // namespace

// The kind is taken from FDM1 once and kept in m_kind, so a later change there does not affect an
// open form. The widgets must exist before StartNewExpenseInvoice, which fills them, and the kind
// must be known before it too, because the labels and the default account depend on it.
TF_FZ::TF_FZ(QWidget* parent) : QWidget(parent)
{
    setObjectName(kFzFormName);
    setLayoutDirection(Qt::RightToLeft);
    m_kind = FDM1 ? FDM1->S_Fz_Kind : SFz_Masraf;
    buildLayout();
    StartNewExpenseInvoice();
}

TF_FZ::~TF_FZ() = default;

// Creates the widgets and connects them once for the life of the form. Texts that depend on the
// kind are left empty here or are replaced later by setKindTexts, including the window title.
void TF_FZ::buildLayout()
{
    setWindowTitle(u"فاکتور مصرف داخلي"_s);
    auto* layout = new QVBoxLayout(this);
    Label6 = new QLabel(this);
    layout->addWidget(Label6);
    auto* header = new QFormLayout;
    Ed_NuFactor = new QLineEdit(this);
    EdTarikh = new QLineEdit(this);
    // The mask fixes the positions that the date selection in eventFilter counts on: year at 0 to
    // 3, month at 5 and 6, day at 8 and 9, with slashes between.
    EdTarikh->setInputMask(u"9999/99/00; "_s);
    Label4 = new QLabel(this);
    cxLookupAnbar = new QComboBox(this);
    cxTextEdit3 = new QLineEdit(this);
    // The account is shown but not typed: its code lives in AccCode, and free text here would no
    // longer match it.
    cxTextEdit3->setReadOnly(true);
    cxTextEdit3->setMaxLength(50);
    SpeedButton2 = new QPushButton(u"..."_s, this);
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit2 = new QLineEdit(this);
    BtnDescription = new QPushButton(u"..."_s, this);
    LookupMH = new QComboBox(this);
    Ed_LockUpKala = new QLineEdit(this);
    Label16 = new QLabel(this);
    cxToArzesh = new QLineEdit(this);
    cxToArzesh->setReadOnly(true);
    Label8 = new QLabel(this);
    Label11 = new QLabel(this);
    Label17 = new QLabel(this);
    // Numbers and dates read from left to right, although the form as a whole runs from right to
    // left.
    for (QLineEdit* e : {Ed_NuFactor, EdTarikh})
        e->setLayoutDirection(Qt::LeftToRight);
    header->addRow(u"شماره ثبت فاکتور هزينه :"_s, Ed_NuFactor);
    header->addRow(u"تاريخ ثبت فاکتور هزينه :"_s, EdTarikh);
    header->addRow(u"سري فاکتور :"_s, Label4);
    header->addRow(u"انتخاب انبار :"_s, cxLookupAnbar);
    auto* account = new QHBoxLayout;
    account->addWidget(cxTextEdit3);
    account->addWidget(SpeedButton2);
    header->addRow(Label8, account);
    header->addRow(Label11, cxTextEdit1);
    auto* description = new QHBoxLayout;
    description->addWidget(cxTextEdit2);
    description->addWidget(BtnDescription);
    header->addRow(Label17, description);
    header->addRow(u"انتخاب مرکز هزینه : "_s, LookupMH);
    header->addRow(u"جستجوي کالا :"_s, Ed_LockUpKala);
    header->addRow(u"تعداد اقلام:"_s, Label16);
    header->addRow(u"جمع ارزش کالاهاي انتخابي :"_s, cxToArzesh);
    layout->addLayout(header);

    layout->addLayout(newExpenseSections(this, Sections, true));

    m_lines = new gridkit::ListRows(expenseLineColumns(u"جمع مبلغ"_s, u"ارزش ريالي واحد"_s, false), {}, this);
    // The key columns stay hidden.
    TvKala = newExpenseLinesGrid(this, m_lines, {10, 12, 13});
    layout->addWidget(TvKala);

    makeLineEntry();

    auto* buttons = new QHBoxLayout;
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnIssue = new QPushButton(u"صدور  Ctrl+S"_s, this);
    BtnIssuePrint = new QPushButton(u" صدور و چاپ  Ctrl+P"_s, this);
    BtnIssueIntoVoucher = new QPushButton(u"صدور فاکتور در سند مورد نظر"_s, this);
    for (QPushButton* b : {BtnBack, BtnIssue, BtnIssuePrint, BtnIssueIntoVoucher})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // A company whose every action takes a voucher of its own never posts into a chosen one.
    BtnIssueIntoVoucher->setVisible(!CoOptions.SaveEachActionAtSelfSanad);
    // The account picker only for a group that may change the invoice's counter-party.
    SpeedButton2->setVisible(HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor));

    connectExpenseSections(
        Sections, this, [this](int kind) { showVariants(kind); }, [this] { changeCurrentLine(); },
        [this] { deleteCurrentLine(); }, [this] { openGoodsPicker(); });
    connect(BtnBack, &QPushButton::clicked, this, &QWidget::close);
    // The second argument is the voucher to post into. 0 means that none was chosen;
    // issueIntoChosenVoucher is the one place that passes another number.
    connect(BtnIssue, &QPushButton::clicked, this, [this] { IssueExpenseInvoice(false, 0); });
    connect(BtnIssuePrint, &QPushButton::clicked, this, [this] { IssueExpenseInvoice(true, 0); });
    connect(BtnIssueIntoVoucher, &QPushButton::clicked, this, &TF_FZ::issueIntoChosenVoucher);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_FZ::pickAccount);
    connect(BtnDescription, &QPushButton::clicked, this, &TF_FZ::pickDescription);
    connect(cxTextEdit2, &QLineEdit::textEdited, this, &TF_FZ::descriptionEdited);
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] { warehouseChanged(); });
    // Only these widgets get the key and focus handling of eventFilter. A field added to the Enter
    // order must be added here as well.
    for (QWidget* w : {static_cast<QWidget*>(Ed_NuFactor), static_cast<QWidget*>(EdTarikh),
                       static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(cxTextEdit1),
                       static_cast<QWidget*>(cxTextEdit2), static_cast<QWidget*>(Ed_LockUpKala)})
        w->installEventFilter(this);

    LoadWarehouseBox(cxLookupAnbar);
    // The empty first entry stands for no expense centre and is sent to the server as null.
    LookupMH->addItem(QString(), QString());
}

// Rebuilds the list at each show, so centres added in the meantime appear.
void TF_FZ::showEvent(QShowEvent* e)
{
    // The expense centres, read whole when the form is shown; the chosen one stays.
    const QString chosen = LookupMH->currentData().toString();
    LookupMH->clear();
    LookupMH->addItem(QString(), QString());
    for (const engine::Row& r :
         fzYear().query(uR"sql(SELECT ExC_Code, ExC_Name FROM ExpenseCenter ORDER BY ExC_Code)sql"_s).rows)
        LookupMH->addItem(r[1].toString(), r[0].toString().trimmed());
    // findData gives -1 when the earlier choice no longer exists, and qMax turns that into 0, the
    // empty entry. The codes are trimmed when added and when sent, so the comparison is not upset
    // by padding.
    LookupMH->setCurrentIndex(qMax(0, LookupMH->findData(chosen)));
    QWidget::showEvent(e);
}

void TF_FZ::setKindTexts()
{
    const FzKindTexts& t = fzTexts(m_kind);
    Label8->setText(u8(t.accountLabel));
    Label11->setText(u8(t.registrarLabel));
    Label17->setText(u8(t.descriptionLabel));
    setWindowTitle(u8(t.caption));
    Label6->setText(u8(t.title));
}

// Brings the form to the state of an empty invoice. It runs from the constructor and again after
// each successful issue, so several invoices can be entered in a row. The fields are cleared
// first, then the new temporary header is made, and the lines are read last because they belong to
// that header.
void TF_FZ::StartNewExpenseInvoice()
{
    setKindTexts();
    EdTarikh->setText(DateToSolarStr(QDate::currentDate()));
    m_lines->clear();
    for (QLineEdit* e : {Ed_NuFactor, cxTextEdit1, cxTextEdit2, cxTextEdit3})
        e->clear();
    Label4->clear();
    Label16->clear();
    cxToArzesh->clear();
    {
        // Without the blocker, resetting the box would run warehouseChanged while Tmp_FzID still
        // holds the previous invoice's header.
        const QSignalBlocker quiet(cxLookupAnbar);
        cxLookupAnbar->setCurrentIndex(0);
    }
    // An empty code makes the issue send null for the account. The name shown further down is the
    // kind's configured account, for display only.
    AccCode.clear();
    const CallOutcome made = RunServerCall({kFzFormName, u"New_TmpHFactor;1"_s, {}});
    // 0 stands for no temporary header. deleteTemporaryInvoice then has nothing to remove.
    Tmp_FzID = made.succeeded() ? made.returnValue() : 0;
    Label4->setText(QString::number(Tmp_FzID));
    Ed_NuFactor->setText(NextExpenseInvoiceNumber());
    cxTextEdit3->setText(ExpenseAccountName());
    readLines();
    chooseOnlyWarehouse();
}

// A suggestion, not a reservation: another workstation may use the number first. The issue then
// answers ExpenseNumberTaken and a new one is read.
QString TF_FZ::NextExpenseInvoiceNumber()
{
    return QString::number(docs::nextExpenseInvoiceNumber(fzYear()));
}

// Looks up the name of the account configured for this kind in the settings row with R_ID 1. The
// result is empty when that column names no existing account.
QString TF_FZ::ExpenseAccountName()
{
    // The column name is the kind's own constant, never input.
    const QString column = QLatin1String(docs::expenseKindInfo(fzTexts(m_kind).kind).defaultAccount);
    // A column name cannot be a bound parameter, so it is put into the statement with arg().
    return fzYear()
        .scalar(uR"sql(SELECT A.Acc_Name FROM Accounting_Code A JOIN AutoHesab H ON A.Acc_Code = H.%1
            WHERE H.R_ID = 1)sql"_s.arg(column))
        .toString()
        .trimmed();
}

// Reads the totals from the temporary header, so they are the server's figures and not a sum made
// in the grid. If the header is gone, both fields are emptied instead of keeping old values.
void TF_FZ::ShowExpenseTotals()
{
    const engine::ResultSet h = fzYear().query(
        uR"sql(SELECT Items, Sum_Price FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, Tmp_FzID}});
    Label16->setText(h.isEmpty() ? QString() : h.rows[0][0].toString());
    cxToArzesh->setText(h.isEmpty() ? QString() : fzMoney(h.rows[0][1]));
}

// Runs the checks that need no server call and stops at the first problem, with the focus on the
// field concerned. The first and last day of the financial year are themselves allowed. An invalid
// date passes these comparisons, and IssueExpenseInvoice deals with it when it writes the header.
bool TF_FZ::CheckExpenseInvoice()
{
    const QDateTime date = SolarStrToDate(EdTarikh->text());
    if (FDM0 && date.isValid() && FDM0->BeginYearDate.isValid() && date.date() < FDM0->BeginYearDate.date()) {
        ShowInfoAndFocus(u"تاريخ عمليات انبار نميتوان قبل از تاريخ شروع سال مالي باشد"_s, EdTarikh);
        return false;
    }
    if (FDM0 && date.isValid() && FDM0->EndYearDate.isValid() && date.date() > FDM0->EndYearDate.date()) {
        ShowInfoAndFocus(u"تاريخ عمليات انبار نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s, EdTarikh);
        return false;
    }
    if (lineCount() == 0) {
        ShowInfoAndFocus(u"هيچ مقداري براي صدور وجود ندارد"_s, Ed_LockUpKala);
        return false;
    }
    const QString number = Ed_NuFactor->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoAndFocus(u"لطفا\" شماره فاکتور هزينه کالا را وارد نماييد"_s, Ed_NuFactor);
        return false;
    }
    bool whole = false;
    const qint64 n = number.toLongLong(&whole);
    // The number must fit a signed 32-bit integer: 2147483647 passes, 2147483648 is refused here.
    // "12a" is refused here as well, because whole is then false. 0 and -5 get past this test and
    // are caught by the next one.
    if (!whole || n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min()) {
        ShowInfoAndFocus(
            u"لطفا از یک عدد منطقی استفاده نمایید\r\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s,
            Ed_NuFactor);
        return false;
    }
    if (n <= 0) {
        ShowInfoAndFocus(u"همينطوريش هم دو ميليارد و خرده اي شماره مثبت براي انتخاب وجود دارد\rميشه بي خيال "
                         u"شماره کوچکتر از صفر بشين"_s,
                         Ed_NuFactor);
        return false;
    }
    return true;
}

// Issues the temporary invoice and returns true only when it exists on the server. The steps
// depend on each other: check the input, write the header, call the kind's procedure, clear up a
// lost answer, then handle a refusal or finish through issuedExpenseInvoice. A refusal leaves
// Tmp_FzID in place, so the user can correct the lines and issue again.
bool TF_FZ::IssueExpenseInvoice(bool print, qint64 voucher)
{
    if (!CheckExpenseInvoice())
        return false;
    const QString date = EdTarikh->text();
    const QString note = cxTextEdit2->text();
    const QString registrar = cxTextEdit1->text().trimmed();
    // The date, note and registrar are no parameters of the procedure, so they have to be in the
    // temporary header before it runs. For an invalid date null is sent, and COALESCE keeps the
    // date the header already has.
    fzYear().exec(
        uR"sql(UPDATE TmpHFactor SET Tarikh_faktor = COALESCE(:Date, Tarikh_faktor), Note = :Note,
            Trans_Name = :Registrar WHERE Id = :Id)sql"_s,
        {{u"Date"_s, IsValidSolarDate(date) ? QVariant(date) : QVariant(QMetaType::fromType<QString>())},
         {u"Note"_s, note.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note)},
         {u"Registrar"_s,
          registrar.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cxTextEdit1->text())},
         {u"Id"_s, Tmp_FzID}});
    const docs::ExpenseKindInfo& k = docs::expenseKindInfo(fzTexts(m_kind).kind);
    const QString number = Ed_NuFactor->text().trimmed();
    const QString centre = LookupMH->currentData().toString().trimmed();
    // Read before the call, because the question about a lost answer names the session in which
    // the issue was started.
    const int session = LostIssueSession(ActiveYearConnection());
    // The procedure and the name of its account parameter both come from the kind's record; the
    // other parameters are alike for the three kinds. NuGhabz goes in as 0 and comes back as an
    // output with the number of the warehouse note.
    const CallOutcome out = RunServerCall(
        {kFzFormName,
         QLatin1String(k.procedure) + u";1"_s,
         {{u"TmpId"_s, Tmp_FzID},
          {u"NuFz"_s, number.toLongLong()},
          {QLatin1String(k.accountParameter), AccCode.isEmpty() ? QVariant() : QVariant(AccCode)},
          {u"ExpenseCenter"_s, centre.isEmpty() ? QVariant() : QVariant(centre)},
          {u"NuSanad"_s, voucher},
          {u"NuGhabz"_s, 0}}});
    // A lost answer is no failure to tell: the server says what became of the invoice.
    if (const auto lost = TellLostIssue(
            out, docs::ExpenseIssuedAlready,
            {u"TmpExpenseOutcome"_s, Tmp_FzID, session, kFzFormName, u8(fzTexts(m_kind).activity)})) {
        // The invoice may have been issued although its answer never arrived. In that case the
        // form finishes as after a normal issue, with the numbers the server reports, so the user
        // does not issue it twice.
        if (!lost->issued())
            return false;
        issuedExpenseInvoice(print, lost->numbers, lost->note.toString());
        return true;
    }
    // Ends without a message, unlike a failed call, whose text is shown below.
    if (out.abandoned)
        return false;
    if (out.failed()) {
        ShowInfoMessage(out.text);
        return false;
    }
    if (const std::optional<FzAnswer> refusal = fzAnswerOf(m_kind, out.returnValue())) {
        switch (refusal->followUp) {
        case FzFollowUp::NextNumber:
            // The new number is put into the field before the message is built, so the text and
            // the field show the same one. The invoice is not sent again by itself; the user must
            // start the issue once more.
            Ed_NuFactor->setText(NextExpenseInvoiceNumber());
            ShowInfoMessage(refusal->text + Ed_NuFactor->text());
            break;
        case FzFollowUp::CloseForm:
            ShowInfoMessage(refusal->text);
            // m_closing is not set here, so this close goes through mayClose like one started by
            // the user.
            close();
            return false;
        case FzFollowUp::Shortage:
            ShowInfoMessage(refusal->text);
            if (AskMessage(u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
                ShortageListRequest r;
                r.Less_Type = refusal->shortage;
                // The list reads the temporary invoice, which is still there because the issue was
                // refused.
                r.TempId = Tmp_FzID;
                r.owner = this;
                ShowShortageList(r);
            }
            break;
        case FzFollowUp::None:
            ShowInfoMessage(refusal->text);
            break;
        }
        if (refusal->focus == FzFocus::Lines)
            focusLines();
        else if (refusal->focus == FzFocus::Number)
            Ed_NuFactor->setFocus();
        else if (refusal->focus == FzFocus::Back)
            BtnBack->setFocus();
        return false;
    }
    issuedExpenseInvoice(print, number, out.output(u"NuGhabz"_s).toString());
    return true;
}

// The common end of a normal issue and of one confirmed after a lost answer. Printing uses the
// given number and reads the stored invoice, and the form is emptied for the next one only after
// that.
void TF_FZ::issuedExpenseInvoice(bool print, const QString& number, const QString& note)
{
    const FzKindTexts& t = fzTexts(m_kind);
    ShowInfoMessage(u8(t.issued) + u"\r\nشماره فاکتور = "_s + number + u"\rشماره حواله از انبار  =  "_s +
                    note);
    // The activity is recorded from here, under the kind's own activity text, and is left out when
    // no user code is known.
    if (FDM1 && !CurrentUserCode.isEmpty())
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, u8(t.activity), number);
    if (print)
        PrintExpenseInvoice(number);
    StartNewExpenseInvoice();
}

// Lets the user choose an existing voucher and posts the invoice into it. The page belongs to the
// dialog, so its number is read while the dialog object still exists. A number without a voucher
// is answered by the server with ExpenseVoucherInvalid.
void TF_FZ::issueIntoChosenVoucher()
{
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return;
    IssueExpenseInvoice(false, page.CxNuSanad->number());
}

bool TF_FZ::PrintExpenseInvoice(const QString& number)
{
    return PrintExpenseInvoiceOf(m_kind, number);
}

// Stands outside the class, so an issued invoice can be printed without an open form. Kind and
// number are both needed to find it, since the queries select on the two together. Everything is
// read from the issued tables, not from the temporary ones.
bool PrintExpenseInvoiceOf(Type_FzFactor kind, const QString& number)
{
    const engine::Params p{{u"K"_s, int(fzTexts(kind).kind)}, {u"Nu"_s, number.toLongLong()}};
    report::TemplatePrintJob job;
    job.baseReport = u"F_Fz_S"_s;
    // The outer joins keep the header when the account, the expense centre or the warehouse note
    // has no matching row; those fields then print empty.
    engine::ResultSet header = fzYear().query(
        uR"sql(
        SELECT H.NuFZ, H.FZ_ShDate, H.SumPrice, H.Note, H.Nu_Havaleh, A.Acc_Name, E.ExC_Name, G.SenderName,
            :Title AS Fz_Title
        FROM H_FZ H LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Acc_Hazineh
        LEFT JOIN ExpenseCenter E ON E.ExC_Code = H.ExC_Code LEFT JOIN H_Ghabz G ON G.NuGhabz = H.Nu_Havaleh
        WHERE H.Fz_Kind = :K AND H.NuFZ = :Nu)sql"_s,
        {{u"K"_s, p.value(u"K"_s)}, {u"Nu"_s, p.value(u"Nu"_s)}, {u"Title"_s, u8(fzTexts(kind).caption)}});
    job.dataSets.push_back({u"Header"_s, std::move(header), {}});
    job.dataSets.push_back({u"Lines"_s,
                            fzYear().query(uR"sql(
        SELECT K.K_Code, K.K_Name1, U.Name AS U_Name, W.A_Name, D.K_Qty1, D.K_Qty2, D.Price_Vahed, D.Sum_Price
        FROM H_FZ H JOIN D_FZ D ON D.Id_FZ = H.Id_FZ JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1 LEFT JOIN AnbarId W ON W.A_Code = D.A_Code
        WHERE H.Fz_Kind = :K AND H.NuFZ = :Nu ORDER BY D.RowID)sql"_s,
                                           p),
                            {}});
    job.variables.insert(u"NuFz"_s, number);
    job.variables.insert(u"Fz_Kind"_s, int(fzTexts(kind).kind));
    return report::PrintWithTemplate(job);
}

// The group's right is tested again although the button is hidden without it, because Ctrl+F3
// leads here too.
void TF_FZ::pickAccount()
{
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor))
        return;
    AccountPickRequest r;
    r.view = AccountPickView::Tree;
    r.owner = this;
    const AccountPickAnswer a = PickAccount(r);
    if (!a.chosen)
        return;
    // Cut to the 50 characters the field accepts. The code in AccCode is what the issue sends, so
    // the shortened name has no effect on the posting.
    cxTextEdit3->setText(a.accName.left(50));
    AccCode = a.accCode;
}

// Completes the description from the stored texts of this kind while the user types. Runs on
// textEdited, which Qt emits for the user's edits and not for setText.
void TF_FZ::descriptionEdited(const QString& text)
{
    // descriptionKey sets this flag for a period or Backspace. The one edit that follows is left
    // as it is; otherwise deleting the completed tail would bring it straight back.
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    if (text.isEmpty() || !FDM2)
        return;
    const QString found = FDM2->Search(text, 11, fzTexts(m_kind).descriptionType, u"Name"_s);
    // A result no longer than what was typed adds nothing, and this also covers an empty result.
    if (found.size() <= text.size())
        return;
    edFromCode = true;
    cxTextEdit2->setText(found);
    edFromCode = false;
    // Selects the added part backwards, so that the next key replaces it. After typing 2
    // characters with a match of 5, the call is setSelection(5, -3): characters 2 to 4 are
    // selected and the cursor stands at 2.
    cxTextEdit2->setSelection(found.size(), text.size() - found.size());
}

// Returns true when the key has been used up and must not reach the field. Period and Backspace
// return false, as they still have to edit the text.
bool TF_FZ::descriptionKey(int key)
{
    const QString text = cxTextEdit2->text();
    if ((key == Qt::Key_Period || key == Qt::Key_Backspace) && !text.isEmpty()) {
        edFromCode = true;
        return false;
    }
    // Minus is a command here and is never typed into the description. After "12" it looks up the
    // text stored under number 12 and leaves the field unchanged if there is none. After other
    // text, or in an empty field, it opens the picker.
    if (key == Qt::Key_Minus) {
        bool numeric = false;
        text.trimmed().toLongLong(&numeric);
        if (numeric && FDM2) {
            const QString found = FDM2->Search(text.trimmed(), 11, fzTexts(m_kind).descriptionType, u"Num"_s);
            if (!found.isEmpty())
                cxTextEdit2->setText(found);
            cxTextEdit2->end(false);
        } else {
            pickDescription();
        }
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Ed_LockUpKala->setFocus();
        return true;
    }
    return false;
}

// Opens the list of descriptions for this kind with the current text as a starting point. A null
// answer means nothing was chosen, and the field stays as it was.
void TF_FZ::pickDescription()
{
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {fzTexts(m_kind).pickerKind, cxTextEdit2->text(),
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    if (chosen.isNull())
        return;
    cxTextEdit2->setText(chosen.toString());
    cxTextEdit2->end(false);
}

void TF_FZ::focusLines()
{
    TvKala->setFocus();
}

// Setting the id to 0 afterwards makes a repeated call do nothing.
void TF_FZ::deleteTemporaryInvoice()
{
    if (Tmp_FzID > 0)
        fzYear().exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, Tmp_FzID}});
    Tmp_FzID = 0;
}

// Decides whether the form may close. Yes to this question means leaving without saving, the
// reverse of the question in the correction form. With no lines entered there is nothing to lose,
// so the temporary header is removed without asking.
bool TF_FZ::mayClose()
{
    // The idle lock closes the form without a question; the temporary rows stay for the next start's
    // clean-up.
    if (FDM2 && FDM2->AutoLock) {
        m_lines->clear();
        return true;
    }
    if (lineCount() > 0 &&
        AskMessage(u"سند شما ذخيره نشده. مايل هستيد بدون ذخيره اطلاعات از اين قسمت خارج شويد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes) {
        if (FDM2)
            FDM2->CanBeLock = false;
        return false;
    }
    m_lines->clear();
    deleteTemporaryInvoice();
    return true;
}

// m_closing remembers an accepted close, so a further close event neither asks again nor repeats
// the clean-up.
void TF_FZ::closeEvent(QCloseEvent* e)
{
    if (m_closing || mayClose()) {
        m_closing = true;
        e->accept();
        return;
    }
    e->ignore();
}

// Handles the Enter order, the date field and the search box before the widgets see the event.
// Returning true uses the event up; the focus events are always passed on, because the field needs
// them for its own state.
bool TF_FZ::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched == EdTarikh) {
        if (!IsValidSolarDate(EdTarikh->text())) {
            ShowInfoMessage(u"تاريخ را بصورت صحيح وارد نمائيد"_s);
            // The focus is moved back from the event loop, since the change of focus that caused
            // this event is still in progress here.
            QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setFocus(); });
        }
        return false;
    }
    if (e->type() == QEvent::FocusIn && watched == EdTarikh) {
        // Entering the date selects the month and day.
        QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setSelection(5, 5); });
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The description has its own key rules, including Enter, so it is settled before the general
    // Enter order below.
    if (watched == cxTextEdit2)
        return descriptionKey(k->key()) || QWidget::eventFilter(watched, e);
    if (watched == Ed_LockUpKala) {
        if (enter) {
            searchEnter();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            focusLines();
            return true;
        }
        // searchTyped gets the typed text first and tells whether it used the key; otherwise the
        // box handles it as ordinary input.
        if (searchTyped(k->text()))
            return true;
        return QWidget::eventFilter(watched, e);
    }
    // Enter walks from date to number to warehouse to the goods search, and from registrar to
    // description. With no warehouse chosen it does not move on to the search.
    if (enter) {
        if (watched == EdTarikh)
            Ed_NuFactor->setFocus();
        else if (watched == Ed_NuFactor)
            cxLookupAnbar->setFocus();
        else if (watched == cxLookupAnbar && !chosenWarehouse().isEmpty())
            Ed_LockUpKala->setFocus();
        else if (watched == cxTextEdit1)
            cxTextEdit2->setFocus();
        else
            return QWidget::eventFilter(watched, e);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// Receives the keys that the focused widget has not used, so the shortcuts work across the form.
// Handled keys return at once, while a plain S or P goes on to the base class.
void TF_FZ::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_S:
        if (ctrl) {
            IssueExpenseInvoice(false, 0);
            return;
        }
        break;
    case Qt::Key_P:
        if (ctrl) {
            IssueExpenseInvoice(true, 0);
            return;
        }
        break;
    case Qt::Key_F2:
        if (ctrl) {
            cxLookupAnbar->setFocus();
            cxLookupAnbar->showPopup();
        } else {
            openGoodsPicker();
        }
        return;
    case Qt::Key_F3:
        if (ctrl)
            pickAccount();
        else
            deleteCurrentLine();
        return;
    case Qt::Key_F4:
        changeCurrentLine();
        return;
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        // With Shift, F6, F7 and F8 open the variant sections 0, 1 and 2. Without it F6 goes to
        // the registrar, and F7 and F8 do nothing.
        if (shift)
            showVariants(e->key() == Qt::Key_F6 ? 0 : e->key() == Qt::Key_F7 ? 1 : 2);
        else if (e->key() == Qt::Key_F6)
            cxTextEdit1->setFocus();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

} // namespace documents
