/*
 * Edits the message templates for the SMS kinds and the account used for sending. The table in
 * smsKinds drives the template page: a kind's number is its place there and gives the captions,
 * the placeholders offered, the preview group and the columns of Options_SMS_AutoSend. SelectKind
 * sets m_kind, the load methods fill the page, the insert and remove buttons change the template
 * and refresh the preview through MessageDesc, and ApplyClick writes it. The sending options are a
 * separate page over the Options_SMS row with R_ID 1.
 */
#include "UOption_Sms.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "base/SmsPlaceholders.h"
#include "core/data/StoredSecrets.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareFormDevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

using sms::PlaceholderGroup;

// Serves both as the dialog's object name and as the form name under which errors are logged.
const QString kSmsOptionsForm = u"FOption_Sms"_s;
const QString kWrongMessage = u"پيام وارد شده صحيح نمي باشد . "_s;

// One entry of the parameter list: the caption is what the user reads, the placeholder is what
// goes into the template. The same placeholder may carry another caption in another kind, as
// {Price} does for an invoice, a cheque or an instalment.
struct Param {
    const char* placeholder;
    const char* caption;
};

// One row of the table that describes a message kind. The pointers refer to string literals, so
// they stay valid for the whole run. Where flagColumn is null, autoCaption is null too, and the
// check box for automatic sending is hidden.
struct SmsKind {
    const char* caption;
    const char* flagColumn; // nullptr: a warning, no automatic sending
    const char* textColumn;
    PlaceholderGroup group;
    const char* autoCaption;
    std::vector<Param> params;
};

const char* const kInvoiceAuto =
    "هميشه هنگام صدور فاکتور جديد براي يک همکار پيام کوتاهي مبتني بر اين عمل براي طرف حساب ارسال شود";
const char* const kStoreAuto =
    "هميشه هنگام صدور فاکتور جديد پيام کوتاهي مبتني بر اين عمل براي طرف حساب ارسال شود";

// The order of this table is a contract: a kind's number is its index, 0 to 7 for the automatic
// messages and 8 to 11 for the warnings. The constructor's two loops and its mapping from list
// rows to kinds count on these bounds, so a new kind means changing them as well.
const std::vector<SmsKind>& smsKinds()
{
    const Param name{"{GName}", "نام مشتري"}, coName{"{CoName}", "نام شرکت دارنده برنامه"},
        coTel{"{CoTel}", "تلفن شرکت دارنده برنامه"}, balance{"{Mandeh}", "مبلغ مانده نهايي شخص"},
        side{"{Tash}", "ماهيت مانده نهايي شخص"};
    const std::vector<Param> sale{name,
                                  {"{NuAction}", "شماره فاکتور"},
                                  {"{Tarikh}", "تاريخ فاکتور"},
                                  {"{Price}", "مبلغ فاکتور"},
                                  {"{Takhfif}", "تخفيف فاکتور"},
                                  {"{TDate}", "ناريخ تسويه فاکتور"},
                                  {"{Note}", "شرح فاکتور"},
                                  balance,
                                  side,
                                  coName,
                                  coTel};
    std::vector<Param> invoice = sale;
    // Counts from 0 in the sale list, where {TDate} is entry 5 after name, number, date, price and
    // discount. Adding an entry before it shifts the index, and another parameter would then be
    // dropped. The 11 entries become 10.
    invoice.erase(invoice.begin() + 5); // no settlement date
    std::vector<Param> points = invoice;
    // Inserted before the last two entries, the company's name and telephone, so the points follow
    // the balance entries. The list grows from 10 to 12, and it relies on those two staying at the
    // end.
    points.insert(points.end() - 2, {{"{PointFactor}", "امتياز فاکتور"}, {"{SumPoint}", "جمع امتيازها"}});
    // Receipts and payments share their nine parameters and differ only in the caption of the
    // number, which is passed in.
    const auto money = [&](const char* number) {
        return std::vector<Param>{name,
                                  {"{NuAction}", number},
                                  {"{Tarikh}", "تاريخ وجه"},
                                  {"{Price}", "مبلغ وجه"},
                                  {"{Takhfif}", "تخفيف وجه"},
                                  balance,
                                  side,
                                  coName,
                                  coTel};
    };
    // The card messages offer six items; each inserts the money group's placeholder of its meaning.
    const std::vector<Param> card{name,
                                  {"{Tarikh}", "تاريخ شارژ"},
                                  {"{Price}", "مبلغ شارژ"},
                                  {"{Mandeh}", "مبلغ مانده نهايي کارت"},
                                  coName,
                                  coTel};
    // Static, so the table is filled on the first call and the reference returned stays valid
    // afterwards; callers keep references to single kinds on that ground.
    static const std::vector<SmsKind> kinds{
        {"تنظيمات ارسال پيام زمان صدور فاکتور فروش", "F_Fo_AutoSend", "F_Fo_SmsText",
         PlaceholderGroup::Invoice, kInvoiceAuto, sale},
        {"تنظيمات ارسال پيام زمان صدور فاکتور برگشت از خريد", "F_BKH_AutoSend", "F_BKH_SmsText",
         PlaceholderGroup::Invoice, kInvoiceAuto, invoice},
        {"تنظيمات ارسال پيام زمان صدور دريافت وجه", "D_Vajh_AutoSend", "D_Vajh_SmsTexy",
         PlaceholderGroup::Money,
         "هميشه هنگام صدور دريافت وجه، پيام کوتاهي مبتني بر اين عمل براي طرف حساب ارسال شود",
         money("شماره دريافت وجه")},
        {"تنظيمات ارسال پيام زمان صدور پرداخت", "P_Vajh_AutoSend", "P_Vajh_SmsText", PlaceholderGroup::Money,
         "هميشه هنگام صدور پرداخت وجه، پيام کوتاهي مبتني بر اين عمل براي طرف حساب ارسال شود",
         money("شماره پرداخت وجه")},
        {"تنظيمات ارسال پيام زمان صدور فاکتور فروش خرده", "F_Store_AutoSend", "F_Store_SmsText",
         PlaceholderGroup::Invoice, kStoreAuto, invoice},
        {"تنظيمات ارسال پيام زمان صدور فاکتور فروش خرده همراه با امتيازدهي", "F_StorePoint_AutoSend",
         "F_StorePoint_SmsText", PlaceholderGroup::Invoice, kStoreAuto, points},
        {"تنظيمات ارسال پيام زمان شارژ کارت اعتباري", "GCard_ChargeAutoSend", "GCard_ChargeSmsText",
         PlaceholderGroup::Money,
         "هميشه هنگام شارژ يک کارت اعتباري پيام کوتاهي مبتني بر اين عمل براي طرف حساب ارسال شود", card},
        {"تنظيمات ارسال پيام زمان کسر از کارت اعتباري", "GCard_FractionAutoSend", "GCard_FractionSmsText",
         PlaceholderGroup::Money,
         "هميشه هنگام کسر از يک کارت اعتباري پيام کوتاهي مبتني بر اين عمل براي طرف حساب ارسال شود", card},
        {"ارسال مانده حساب اشخاص",
         nullptr,
         "Rpt_BedehList_SmsText",
         PlaceholderGroup::Statement,
         nullptr,
         {name, {"{Tarikh}", "تاريخ روز"}, balance, coName, coTel}},
        {"ارسال 3 عملکرد آخر اشخاص",
         nullptr,
         "Rpt_BillGuys_SmsText",
         PlaceholderGroup::Statement,
         nullptr,
         {name, {"{Tarikh}", "تاريخ روز"}, {"{Note}", "3 گردش آخر"}, balance, side, coName, coTel}},
        {"ارسال تاريخ سررسيد چک",
         nullptr,
         "Rpt_DCheqe_SmsText",
         PlaceholderGroup::Cheque,
         nullptr,
         {name,
          {"{NuCheqe}", "شماره چک"},
          {"{Tarikh}", "تاريخ چک"},
          {"{Price}", "مبلغ چک"},
          {"{Bank}", "نام بانک"},
          coName,
          coTel}},
        {"ارسال تاريخ سررسيد اقساط",
         nullptr,
         "Rpt_Aghsat_SmsText",
         PlaceholderGroup::Instalment,
         nullptr,
         {name,
          {"{NuAction}", "شماره قسط"},
          {"{Tarikh}", "تاريخ قسط"},
          {"{Price}", "مبلغ قسط"},
          coName,
          coTel}},
    };
    return kinds;
}

// The free-text box takes no braces or brackets: placeholders come only from the list.
class FreeTextEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Tests the text the key would type rather than the key code, so the test holds on keyboard
    // layouts that place braces and brackets elsewhere. Other keys, including those for editing,
    // go on to QLineEdit.
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString t = e->text();
        if (t == u"{" || t == u"}" || t == u"[" || t == u"]")
            return;
        QLineEdit::keyPressEvent(e);
    }
};

} // namespace

// The number of template kinds, 12 with the present table. The methods that need a template kind
// compare m_kind with it, which keeps them idle before a kind is chosen.
int TFOption_Sms::kindCount()
{
    return int(smsKinds().size());
}

// The sending options have no row in the table, so their caption is given here. For other numbers
// at() throws std::out_of_range instead of reading past the end.
QString TFOption_Sms::kindCaption(int kind)
{
    return kind == kSendOptions ? u"تنظيمات مربوط به ارسال پيامک"_s
                                : QString::fromUtf8(smsKinds().at(std::size_t(kind)).caption);
}

// Placeholders are plain ASCII, so fromLatin1 is enough; the Persian captions elsewhere need
// fromUtf8.
QStringList TFOption_Sms::kindParameters(int kind)
{
    QStringList out;
    for (const Param& p : smsKinds().at(std::size_t(kind)).params)
        out << QString::fromLatin1(p.placeholder);
    return out;
}

// Builds the list of kinds and three pages. Two orders matter: SelectKind picks pages by index (0
// picture, 1 template, 2 sending options), and the row handler below computes the kind from the
// row, so list items and pages must be added in this sequence.
TFOption_Sms::TFOption_Sms(QWidget* parent) : QDialog(parent)
{
    setObjectName(kSmsOptionsForm);
    setWindowTitle(u"تنظيمات ارسال پيامک"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QHBoxLayout(this);
    Kinds = new QListWidget(this);
    Kinds->setObjectName(u"Kinds"_s);
    Kinds->addItem(u"پيامک هاي خودکار"_s);
    // Kind k lands in row k + 1 because one heading stands before it; in the next loop a second
    // heading makes it k + 2. Kind 7 is thus in row 8 and kind 8 in row 10.
    for (int k = 0; k < 8; ++k)
        Kinds->addItem(u"   "_s + kindCaption(k));
    Kinds->addItem(u"اخطار ها"_s);
    for (int k = 8; k < 12; ++k)
        Kinds->addItem(u"   "_s + kindCaption(k));
    Kinds->addItem(u"تنظيمات عمومي "_s);
    Kinds->addItem(u"   "_s + kindCaption(kSendOptions));
    // As wide as its longest kind: narrower, the kinds' captions were cut under a scroll bar.
    Kinds->setMinimumWidth(Kinds->sizeHintForColumn(0) + 2 * Kinds->frameWidth() +
                           Kinds->verticalScrollBar()->sizeHint().width());
    outer->addWidget(Kinds);
    Pages = new QStackedWidget(this);
    outer->addWidget(Pages, 1);
    Pages->addWidget(new QLabel(Pages)); // the picture page

    auto* page = new QWidget(Pages);
    auto* v = new QVBoxLayout(page);
    LbKind = new QLabel(page);
    v->addWidget(LbKind);
    ChkAuto = new QCheckBox(page);
    v->addWidget(ChkAuto);
    auto* params = new QHBoxLayout;
    params->addWidget(new QLabel(u"پارامترهاي قابل استفاده"_s, page));
    ListParams = new QListWidget(page);
    params->addWidget(ListParams, 1);
    auto* insertParam = new QPushButton(u"+"_s, page);
    insertParam->setToolTip(u"درج در فرمول"_s);
    params->addWidget(insertParam);
    v->addLayout(params);
    auto* free = new QHBoxLayout;
    free->addWidget(new QLabel(u"متن قابل استفاده "_s, page));
    EdFree = new FreeTextEdit(page);
    free->addWidget(EdFree, 1);
    auto* insertFree = new QPushButton(u"+"_s, page);
    free->addWidget(insertFree);
    v->addLayout(free);
    v->addWidget(new QLabel(u"تعيين قالب پيام ارسالي "_s, page));
    // The template beside its preview: one under the other made the dialog taller than the screen.
    auto* texts = new QHBoxLayout;
    MemoTemplate = new QPlainTextEdit(page);
    // The user can still select text here, which RemoveSelectedClick needs, but not type. The
    // template therefore changes through the buttons, each of which also brings the preview up to
    // date.
    MemoTemplate->setReadOnly(true);
    texts->addWidget(MemoTemplate, 1);
    MemoPreview = new QPlainTextEdit(page);
    MemoPreview->setReadOnly(true);
    texts->addWidget(MemoPreview, 1);
    v->addLayout(texts, 1);
    auto* bar = new QHBoxLayout;
    auto* removeSel = new QPushButton(u"حذف  بخش انتخاب شده"_s, page);
    auto* clearAll = new QPushButton(u"حذف کل پيام"_s, page);
    auto* check = new QPushButton(u"چک کردن صحت پيام"_s, page);
    auto* apply = new QPushButton(u"اعمال تغييرات"_s, page);
    auto* cancel = new QPushButton(u"لغو تغييرات"_s, page);
    for (QPushButton* b : {removeSel, clearAll, check, apply, cancel})
        bar->addWidget(b);
    v->addLayout(bar);
    Pages->addWidget(page);

    auto* send = new QWidget(Pages);
    auto* sv = new QVBoxLayout(send);
    auto* gateway = new QGroupBox(u"  GETWAY تنظيمات : ارسال پيامک از طريق پهناي باند مخابراتي "_s, send);
    auto* gf = new QFormLayout(gateway);
    RbGateway =
        new QRadioButton(u"جهت ارسال پيامک از پهناي باند مخابراتي با مشخصات زير استفاده شود"_s, gateway);
    gf->addRow(RbGateway);
    CoGateway = new QComboBox(gateway);
    // Editable, so that LoadSendOptions can show a stored name that is not among the items;
    // setEditText has no effect on a combo box that is not editable.
    CoGateway->setEditable(true);
    CoGateway->addItems({u"VexaloomSms"_s, u"SmsPanel"_s});
    EdPhone = new QLineEdit(gateway);
    EdUser = new QLineEdit(gateway);
    EdPass = new SharePasswordEdit(gateway);
    // The dialog runs from right to left and its children inherit that; these four hold Latin
    // names and numbers and are turned back.
    for (QWidget* w : {static_cast<QWidget*>(CoGateway), static_cast<QWidget*>(EdPhone),
                       static_cast<QWidget*>(EdUser), static_cast<QWidget*>(EdPass)})
        w->setLayoutDirection(Qt::LeftToRight);
    gf->addRow(u"Domain Name : "_s, CoGateway);
    gf->addRow(u"Phone Number : "_s, EdPhone);
    gf->addRow(u"User Named : "_s, EdUser);
    gf->addRow(u"Password : "_s, EdPass);
    auto* test = new QPushButton(u"تست درستي اطلاعات"_s, gateway);
    gf->addRow(test);
    auto* credit = new QGroupBox(u"  بررسي ميزان اعتبار  "_s, gateway);
    auto* cl = new QHBoxLayout(credit);
    cl->addWidget(new QLabel(u"مانده اعتبار شما جهت ارسال پيامک مبلغ "_s, credit));
    LbCredit = new QLabel(u"0"_s, credit);
    cl->addWidget(LbCredit);
    cl->addWidget(new QLabel(u"مي باشد."_s, credit));
    auto* again = new QPushButton(u"بررسي مجدد"_s, credit);
    cl->addWidget(again);
    gf->addRow(credit);
    sv->addWidget(gateway);
    auto* modem = new QGroupBox(u" GSM MODEM تنظيمات : ارسال پيامک از طريق مودم هاي شخصي "_s, send);
    auto* mf = new QFormLayout(modem);
    RbModem = new QRadioButton(u"جهت ارسال پيامک از مودم شخصي با تنظيمات زير استفاده شود"_s, modem);
    mf->addRow(RbModem);
    EdPort = new QLineEdit(modem);
    EdParity = new QLineEdit(modem);
    EdStopBit = new QLineEdit(modem);
    EdBaud = new QLineEdit(modem);
    EdSpeed = new QLineEdit(modem);
    EdDataBit = new QLineEdit(modem);
    mf->addRow(u"Port Name :"_s, EdPort);
    mf->addRow(u"Parity :"_s, EdParity);
    mf->addRow(u"Stop Bit :"_s, EdStopBit);
    mf->addRow(u"Baud Rate :"_s, EdBaud);
    mf->addRow(u"Port Speed :"_s, EdSpeed);
    mf->addRow(u"Data Bit :"_s, EdDataBit);
    // Nothing sends through a modem: its settings are shown, never edited.
    for (QWidget* w : modem->findChildren<QWidget*>())
        w->setEnabled(false);
    RbModem->setEnabled(false);
    sv->addWidget(modem);
    auto* sendBar = new QHBoxLayout;
    auto* save = new QPushButton(u"ذخيره تنظيمات"_s, send);
    auto* reload = new QPushButton(u"انصراف"_s, send);
    sendBar->addWidget(save);
    sendBar->addWidget(reload);
    sv->addLayout(sendBar);
    Pages->addWidget(send);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    outer->addWidget(back, 0, Qt::AlignBottom);

    // Subtracts the headings above the row: row 8 gives kind 7, row 10 gives kind 8. Choosing a
    // heading leaves the page and the kind as they are.
    connect(Kinds, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows 0, 9 and 14 are the group headings.
        if (row >= 1 && row <= 8)
            SelectKind(row - 1);
        else if (row >= 10 && row <= 13)
            SelectKind(row - 2);
        else if (row == 15)
            SelectKind(kSendOptions);
    });
    connect(insertParam, &QPushButton::clicked, this, &TFOption_Sms::InsertParamClick);
    connect(insertFree, &QPushButton::clicked, this, &TFOption_Sms::InsertFreeClick);
    connect(removeSel, &QPushButton::clicked, this, &TFOption_Sms::RemoveSelectedClick);
    connect(clearAll, &QPushButton::clicked, this, &TFOption_Sms::ClearClick);
    connect(check, &QPushButton::clicked, this, &TFOption_Sms::CheckClick);
    connect(apply, &QPushButton::clicked, this, &TFOption_Sms::ApplyClick);
    // Cancelling means reading the stored template again, which replaces all that was changed
    // since the last apply, the check box included.
    connect(cancel, &QPushButton::clicked, this, &TFOption_Sms::LoadTemplateKind);
    // Both buttons ask for the credit in the same way; the argument decides only whether success
    // is also confirmed in a message.
    connect(test, &QPushButton::clicked, this, [this] { CheckGatewayCredit(true); });
    connect(again, &QPushButton::clicked, this, [this] { CheckGatewayCredit(false); });
    connect(save, &QPushButton::clicked, this, &TFOption_Sms::SaveSendOptionsClick);
    connect(reload, &QPushButton::clicked, this, &TFOption_Sms::LoadSendOptions);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Enter walks through the account fields in the order they are filled in and ends on the test
    // button.
    connect(EdPhone, &QLineEdit::returnPressed, EdUser, qOverload<>(&QWidget::setFocus));
    connect(EdUser, &QLineEdit::returnPressed, EdPass, qOverload<>(&QWidget::setFocus));
    connect(EdPass, &QLineEdit::returnPressed, test, qOverload<>(&QWidget::setFocus));
}

// m_kind is set before anything is loaded, since LoadTemplateKind and the buttons' handlers read
// it. The list of parameters is filled in table order, so a row number there is also the index
// into the kind's params, which InsertParamClick relies on.
void TFOption_Sms::SelectKind(int kind)
{
    m_kind = kind;
    if (kind == kSendOptions) {
        Pages->setCurrentIndex(2);
        LoadSendOptions();
        return;
    }
    const SmsKind& k = smsKinds().at(std::size_t(kind));
    Pages->setCurrentIndex(1);
    LbKind->setText(QString::fromUtf8(k.caption));
    ChkAuto->setVisible(k.flagColumn != nullptr);
    ChkAuto->setText(k.autoCaption ? QString::fromUtf8(k.autoCaption) : QString());
    ListParams->clear();
    for (const Param& p : k.params)
        ListParams->addItem(u"     "_s + QString::fromUtf8(p.caption));
    LoadTemplateKind();
}

// Adds a first row only if the table is empty: the SELECT gives no row once one exists, so
// repeated calls add nothing. ApplyClick needs this because its UPDATE would otherwise find no row
// and the template would be lost silently.
void TFOption_Sms::ensureTemplateRow()
{
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(
        INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend)
        SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM Options_SMS_AutoSend))sql"_s);
    q.execSql();
}

// Reads the current kind's two columns from the first row by R_ID. All four texts are emptied
// beforehand, so nothing from the previous kind stays behind. Without a stored row the template
// remains empty and the check box is cleared.
void TFOption_Sms::LoadTemplateKind()
{
    if (m_kind < 0 || m_kind >= kindCount())
        return;
    const SmsKind& k = smsKinds().at(std::size_t(m_kind));
    EdFree->clear();
    MemoTemplate->clear();
    MemoPreview->clear();
    // Must be emptied before DescribeSmsTemplate, which leaves MessageDesc untouched when it
    // fails. A stored template that cannot be described then shows an empty preview and not that
    // of the kind shown before.
    MessageDesc.clear();
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT * FROM Options_SMS_AutoSend ORDER BY R_ID LIMIT 1)sql"_s);
    q.open();
    if (!q.isEmpty()) {
        // Warnings have no flag column; asking for a field with a null name must be avoided, and
        // their check box is hidden anyway.
        if (k.flagColumn)
            ChkAuto->setChecked(q.fieldByName(QLatin1String(k.flagColumn)).asBoolean());
        MemoTemplate->setPlainText(q.fieldByName(QLatin1String(k.textColumn)).asString());
    } else {
        ChkAuto->setChecked(false);
    }
    DescribeSmsTemplate();
    MemoPreview->setPlainText(MessageDesc);
}

// Judges the text alone, without regard to the chosen kind; DescribeSmsTemplate is the one that
// goes by the kind's placeholder group.
bool TFOption_Sms::CheckSmsTemplate() const
{
    return sms::CheckSmsTemplate(MemoTemplate->toPlainText());
}

// Turns the template into its readable preview and keeps it in MessageDesc. On false, MessageDesc
// still holds the last good preview. Callers copy it into MemoPreview themselves, so that a caller
// may first undo its change.
bool TFOption_Sms::DescribeSmsTemplate()
{
    if (m_kind < 0 || m_kind >= kindCount())
        return false;
    const auto preview =
        sms::DescribeSmsTemplate(MemoTemplate->toPlainText(), smsKinds().at(std::size_t(m_kind)).group);
    if (!preview)
        return false;
    MessageDesc = *preview;
    return true;
}

// Appends the chosen placeholder at the end of the template, not at the cursor. The bounds are
// tested first because at() throws, and the row is -1 as long as no parameter is chosen.
void TFOption_Sms::InsertParamClick()
{
    const int row = ListParams->currentRow();
    if (m_kind < 0 || m_kind >= kindCount() || row < 0)
        return;
    const QString placeholder =
        QString::fromLatin1(smsKinds().at(std::size_t(m_kind)).params.at(std::size_t(row)).placeholder);
    MemoTemplate->setPlainText(MemoTemplate->toPlainText() + sms::PlaceholderInsertion(placeholder));
    DescribeSmsTemplate();
    MemoPreview->setPlainText(MessageDesc);
}

// Appends the text exactly as typed, spaces included, so words can be kept apart from
// placeholders. The box is emptied afterwards, so a second click does not add the same text again.
void TFOption_Sms::InsertFreeClick()
{
    if (EdFree->text().isEmpty())
        return;
    MemoTemplate->setPlainText(MemoTemplate->toPlainText() + EdFree->text());
    DescribeSmsTemplate();
    MemoPreview->setPlainText(MessageDesc);
    EdFree->clear();
}

// Removes the selection first and then tests the outcome, because only the remaining text shows
// whether the cut was allowed. If it cannot be described, the old text returns; the preview was
// not touched and still fits it.
void TFOption_Sms::RemoveSelectedClick()
{
    QTextCursor cursor = MemoTemplate->textCursor();
    if (!cursor.hasSelection())
        return;
    // Taken before the cut; restoring from the widget afterwards would give back the shortened
    // text.
    const QString before = MemoTemplate->toPlainText();
    cursor.removeSelectedText();
    if (!DescribeSmsTemplate()) {
        MemoTemplate->setPlainText(before);
        ShowInfoMessage(u"بخش انتخابي براي حذف صحيح نمي باشد"_s);
        return;
    }
    MemoPreview->setPlainText(MessageDesc);
}

// Changes the screen only; the stored template stays until something is applied, and cancelling
// brings it back.
void TFOption_Sms::ClearClick()
{
    MemoTemplate->clear();
    MemoPreview->clear();
    MessageDesc.clear();
}

void TFOption_Sms::CheckClick()
{
    ShowInfoMessage(CheckSmsTemplate() ? u"پيام وارد شده صحيح مي باشد . "_s : kWrongMessage);
}

// Writes the current kind's template and, for automatic kinds, its flag. An empty template writes
// neither, so the stored values stay. The text must pass the check before the row is created or
// changed.
void TFOption_Sms::ApplyClick()
{
    if (m_kind < 0 || m_kind >= kindCount())
        return;
    const QString text = MemoTemplate->toPlainText();
    if (text.isEmpty())
        return;
    if (!CheckSmsTemplate()) {
        ShowInfoMessage(kWrongMessage);
        return;
    }
    const SmsKind& k = smsKinds().at(std::size_t(m_kind));
    ensureTemplateRow();
    TMSQuery q(*FDM1->MSConnection1);
    // The column names come from the fixed table of kinds; the values are bound.
    if (k.flagColumn) {
        // Macros put the column names into the statement, parameters carry the values. For kind 0
        // this becomes SET F_Fo_SmsText = :Text, F_Fo_AutoSend = :Flag. The other kinds' columns
        // in the row are not touched.
        q.setSqlText(uR"sql(UPDATE Options_SMS_AutoSend SET &Text = :Text, &Flag = :Flag)sql"_s);
        q.setMacro(u"Flag"_s, QString::fromLatin1(k.flagColumn));
        q.setParam(u"Flag"_s, ChkAuto->isChecked() ? 1 : 0);
    } else {
        q.setSqlText(uR"sql(UPDATE Options_SMS_AutoSend SET &Text = :Text)sql"_s);
    }
    q.setMacro(u"Text"_s, QString::fromLatin1(k.textColumn));
    q.setParam(u"Text"_s, text);
    q.execSql();
    ShowInfoMessage(u"اعمال تغييرات با موفقيت انجام شد.\r\nلطفا از برنامه خارج شده و مجددا وارد شوید."_s);
}

// Tells two cases apart: no value means that the settings row does not exist, an empty text means
// that the row has no kind yet. SaveSendOptionsClick accepts both as free to be set.
std::optional<QString> TFOption_Sms::storedSendKind() const
{
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT SendKind FROM Options_SMS WHERE R_ID = 1)sql"_s);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.fieldByName(u"SendKind"_s).asString().trimmed();
}

// Also serves as cancel for this page. Each field falls back to an empty text when there is no
// row, so a reload clears what was typed.
void TFOption_Sms::LoadSendOptions()
{
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT * FROM Options_SMS WHERE R_ID = 1)sql"_s);
    q.open();
    const QString kind = q.isEmpty() ? QString() : q.fieldByName(u"SendKind"_s).asString().trimmed();
    // No settings yet: the gateway is the one way offered.
    const bool gateway = kind.isEmpty() || kind.compare(u"GetWay"_s, Qt::CaseInsensitive) == 0;
    // The two radio buttons sit in different group boxes, so Qt does not make them exclude each
    // other; both have to be set.
    RbGateway->setChecked(gateway);
    RbModem->setChecked(!gateway);
    CoGateway->setEditText(q.isEmpty() ? QString() : q.fieldByName(u"GetWayName"_s).asString());
    EdUser->setText(q.isEmpty() ? QString() : q.fieldByName(u"G_UserName"_s).asString());
    EdPhone->setText(q.isEmpty() ? QString() : q.fieldByName(u"G_PhoneNum"_s).asString());
    // The password is never loaded into the box: it only says that one is stored.
    EdPass->setPasswordStored(!q.isEmpty() && !q.fieldByName(u"G_Pass"_s).asString().isEmpty());
    // Column names here are plain ASCII literals; the guard against a missing row is kept in this
    // one place for the modem fields.
    const auto text = [&q](const char* f) {
        return q.isEmpty() ? QString() : q.fieldByName(QLatin1String(f)).asString();
    };
    EdPort->setText(text("ComPortName"));
    EdBaud->setText(text("Com_BaudRate"));
    EdSpeed->setText(text("Com_PortSpeed"));
    EdDataBit->setText(text("Com_DataBit"));
    EdParity->setText(text("Com_Parity"));
    EdStopBit->setText(text("Com_StopBit"));
}

// Saves the gateway account in three steps: refuse if another way of sending is stored or the
// gateway is not chosen, prepare the password, then write. The stored kind is read afresh, as it
// may have changed since the page was loaded.
void TFOption_Sms::SaveSendOptionsClick()
{
    const std::optional<QString> stored = storedSendKind();
    // Nothing sends through a modem yet: settings stored for it are left as they are.
    if (!RbGateway->isChecked() ||
        (stored && !stored->isEmpty() && stored->compare(u"GetWay"_s, Qt::CaseInsensitive) != 0)) {
        SayFunctionNotAvailable();
        return;
    }
    // Stays null when no new password was typed, and the lines below take that as the order to
    // keep the stored one. The password is protected before the first write, so a failure there
    // leaves the table as it was.
    QVariant pass;
    try {
        const std::optional<QString> typed = EdPass->newPassword();
        if (typed)
            pass = ProtectedDatabaseSecret(typed->trimmed());
    } catch (const platform::DataProtectionError& e) {
        LogFormError(kSmsOptionsForm, e);
        ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
        return;
    }
    TMSQuery q(*FDM1->MSConnection1);
    // Creates row 1 if it is missing, because the UPDATE that follows only changes an existing
    // row.
    q.setSqlText(
        uR"sql(INSERT INTO Options_SMS (R_ID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Options_SMS WHERE R_ID = 1))sql"_s);
    q.execSql();
    // An empty password box keeps the stored password.
    q.setSqlText(uR"sql(
        UPDATE Options_SMS SET SendKind = 'GetWay', GetWayName = :Name, G_UserName = :User,
            G_Pass = CASE WHEN :KeepPass = 1 THEN G_Pass ELSE :Pass END, G_PhoneNum = :Phone
        WHERE R_ID = 1)sql"_s);
    q.setParam(u"Name"_s, CoGateway->currentText().trimmed());
    q.setParam(u"User"_s, EdUser->text().trimmed());
    q.setParam(u"KeepPass"_s, pass.isNull() ? 1 : 0);
    // The statement names :Pass even when the stored password is kept, so a value must be bound; a
    // null with the string type fills the place and the CASE does not use it.
    q.setParam(u"Pass"_s, pass.isNull() ? QVariant(QMetaType::fromType<QString>()) : pass);
    q.setParam(u"Phone"_s, EdPhone->text().trimmed());
    q.execSql();
    // The operation may not be registered in the running program, and then the step is skipped.
    // Otherwise it receives the name just saved, trimmed in the same way.
    if (IsFormOperationRegistered(kSetSmsGatewayNameOperation))
        CallFormOperation(kSetSmsGatewayNameOperation, {CoGateway->currentText().trimmed()});
    // The mark stays if a password was stored before and is set if one was written now; it does
    // not go away through saving an empty box.
    EdPass->setPasswordStored(EdPass->passwordStored() || !pass.isNull());
    ShowInfoMessage(u"اعمال تغييرات بدرستي انجام شد"_s);
}

// Tests the account on the screen without saving it. The result goes to LbCredit; a message
// appears on any credit that is not positive, and on success only if asked for.
void TFOption_Sms::CheckGatewayCredit(bool withMessage)
{
    // The account as typed; an empty password box means the stored password.
    QString pass = EdPass->newPassword().value_or(QString()).trimmed();
    // Asks whether a new password exists at all, not whether it is empty: value_or above has
    // already turned both cases into an empty text.
    if (!EdPass->newPassword()) {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(SELECT G_Pass FROM Options_SMS WHERE R_ID = 1)sql"_s);
        q.open();
        try {
            pass = q.isEmpty() ? QString() : OpenedDatabaseSecret(q.fieldByName(u"G_Pass"_s).asString());
        } catch (const platform::DataProtectionError& e) {
            // A stored password that cannot be opened is logged and treated as empty; the enquiry
            // still goes out, so the user gets its answer and not a second kind of message.
            LogFormError(kSmsOptionsForm, e);
            pass.clear();
        }
    }
    bool ok = false;
    const QVariant credit = CallFormOperation(
        kGetSmsCreditOperation, {EdUser->text().trimmed(), pass, CoGateway->currentText().trimmed()}, &ok);
    // When the operation gives no result, LbCredit keeps its last amount and nothing is said here.
    if (!ok)
        return;
    const Currency amount = credit.value<Currency>();
    // A credit of zero takes the lower branch: the label shows 0 and the message covers both wrong
    // account data and too little credit, as the amount alone does not tell them apart.
    if (amount > Currency()) {
        LbCredit->setText(amount.formatGrouped());
        if (withMessage)
            ShowInfoMessage(u"اطلاعات مربوط به سامانه ارسال پيامک صحيح مي باشد"_s);
        return;
    }
    LbCredit->setText(u"0"_s);
    ShowInfoMessage(
        u"اطلاعات مربوط به سامانه ارسال پيامک صحيح نمي باشد و يا اعتبار شما به ميران کافي نيست\r\n"
        "براي بررسي و رفع مشکل با شماره هاي پشتيباني شرکت تماس حاصل نماييد"_s);
}

// Has to run before the form is opened by its class name. The owner becomes the dialog's Qt
// parent, which deletes the dialog with itself when it is not null.
void registerSmsOptionForms()
{
    RegisterFormClass(u"TFOption_Sms"_s, [](QWidget* owner) { return new TFOption_Sms(owner); });
}

} // namespace parties
