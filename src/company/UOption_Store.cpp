/*
 * Shows and stores the store's sale settings in a tabbed dialog, whose rows live in Options_Store,
 * Options and AutoCode. Turning to a tab runs LoadPage, which reads the stored values again into
 * that tab's boxes, so an edit not yet applied is dropped. Apply checks the input where a page
 * needs it, writes through writeInTransaction and, once committed, refreshes open datasets and
 * tells the user that cashiers must sign in again. The load methods share the m_store snapshot, so
 * readStore has to run before store is asked for a column. The pages for cash desks and sale
 * additions have no apply button and work through their own click handlers.
 */
#include "UOption_Store.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "server/core/Visibility.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Serves as the dialog's object name, which writeInTransaction also passes to the error log to
// tell where a failure arose.
const QString kStoreOptionsForm = u"FOption_Store"_s;

// Blank text is stored as a NULL of string type, not as an empty string: "   " gives NULL and "
// Shop " gives "Shop".
QVariant storeTextOrNull(const QLineEdit* box)
{
    const QString t = box->text().trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Takes the code held as the entry's data, not the caption shown. The blank first entry that
// fillAccounts adds has an empty code, so choosing it stores NULL.
QVariant storeCodeOrNull(const QComboBox* box)
{
    const QString code = box->currentData().toString();
    return code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code);
}

// Accepts check boxes and radio buttons alike through their common base. For a pair of radio
// buttons one flag is enough, as the two exclude each other.
int storeFlag(const QAbstractButton* box)
{
    return box->isChecked() ? 1 : 0;
}

// The headings and account lists the user's Vi_Acc allows.
engine::ResultSet visibleAccounts(const QString& sql, engine::Params params = {})
{
    // The caller's SQL must hold a %1 where the visibility condition goes and must name the
    // account table A, because the condition is built on A.Acc_Code.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql.arg(server::core::visibleListCondition(u"Vi_Acc"_s, u"A.Acc_Code"_s)));
    // The visibility parameters are added to the caller's own, such as Parent, and the merged set
    // is bound below; binding the caller's alone would leave the condition's placeholders without
    // values.
    const engine::Params bound = server::core::visibilityParams(CurrentUserCode, std::move(params));
    for (auto it = bound.begin(); it != bound.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

// Reads one column of the first AutoCode row by R_ID, giving an empty string when the table has no
// row.
QString autoCodeHeading(const char* column)
{
    TMSQuery q(ActiveYearConnection());
    // A column name cannot be a bound parameter, so it is put into the text itself. Pass a literal
    // from the code here, not anything a user typed.
    q.setSqlText(uR"sql(SELECT %1 FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s.arg(QLatin1String(column)));
    q.open();
    return q.eof() ? QString() : q.fieldByName(QLatin1String(column)).asString().trimmed();
}

// Lists the visible accounts whose parent is the given heading. The code comes first and the name
// second, the order in which fillAccounts reads the columns.
engine::ResultSet accountsUnder(const QString& heading)
{
    return visibleAccounts(uR"sql(
        SELECT A.Acc_Code, LTRIM(RTRIM(A.Acc_Name)) AS Acc_Name FROM Accounting_Code A
        WHERE A.P_Code = :Parent AND %1 ORDER BY A.Acc_Code)sql"_s,
                           {{u"Parent"_s, heading}});
}

// The code becomes the entry's data and is what gets stored; the caption is only shown. The
// captions are UTF-8, hence fromUtf8 for them and fromLatin1 for the codes.
struct PriceLevel {
    const char* code;
    const char* caption;
};
// The first entry is also the fallback of loadDefaults for an unknown stored code, so moving RE
// from the top would change that fallback.
const PriceLevel kPriceLevels[] = {{"RE", "قيمت خرده فروشي"}, {"FO", "قيمت فروش"},
                                   {"F2", "قيمت فروش دوم"},   {"F3", "قيمت فروش سوم"},
                                   {"F4", "قيمت فروش چهارم"}, {"F5", "قيمت فروش پنجم"}};

// The position in this list is the number stored in AutoTakhfifRndValue: position 2, amounts under
// 100, is stored as 2. Reordering would change the meaning of rows already stored, and a sixth
// entry would also need the upper limit of 4 in loadDefaults raised.
const char* const kRoundings[] = {"ارقام اصلاً رند نشوند", "ارقام کمتر از 10 رند شوند",
                                  "ارقام کمتر از 100 رند شوند", "ارقام کمتر از 1000 رند شوند",
                                  "ارقام کمتر از 10000 رند شوند"};

} // namespace

QString TFOption_Store::AppliedText()
{
    return u"تغييرات مورد نظر شما اعمال شد"_s;
}

// Shown by showCashiersMessage as the second of two messages, after the one that says the changes
// were applied.
QString TFOption_Store::CashiersMustReenterText()
{
    return u"در صورت اعمال تغییرات ، صندوقداران باید از سیستم فروش خارج و دوباره وارد شوند."_s;
}

// Holds both notices in one text, parted by a line break, where storeApplied shows them as two
// messages in turn.
QString TFOption_Store::ScaleAppliedText()
{
    return u"اعمال تغييرات به درستي انجام شد\r\nدر صورت اعمال تغییرات ، صندوقداران باید از سیستم فروش خارج و دوباره وارد شوند."_s;
}

// applyInvoice shows this when the daily start number is not a whole number or lies outside 0 to
// 1000000.
QString TFOption_Store::BadDailyNumberText()
{
    return u"عدد وارد شده به عنوان شماره فاكتور قابل قبول نيست"_s;
}

// Builds every page first, then the shortcuts and the key filter, and connects the page loading
// last. The later steps use widgets that the page builders create, so they cannot move ahead of
// them.
TFOption_Store::TFOption_Store(QWidget* owner) : QDialog(owner)
{
    setObjectName(kStoreOptionsForm);
    setWindowTitle(u"تنظيمات مربوط به سيستم فروشگاهي"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(1010, 620);
    auto* root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    // Eight pages: every tab stays in sight on a 1024-pixel screen (the captions without their padding).
    PageControl->setUsesScrollButtons(false);
    // Tabs are added in the order of the Page values, since a tab index is cast straight to Page
    // and back. A tab inserted here without the same change in the enum would make LoadPage and
    // Apply act on the wrong page.
    PageControl->addTab(withApplyButtons(buildAccountingPage(), PgAccounting, true), u"تنظيمات حسابداري"_s);
    PageControl->addTab(withApplyButtons(buildInvoicePage(), PgInvoice, false), u"تنظيمات فاکتور"_s);
    PageControl->addTab(withApplyButtons(buildPrintPage(), PgPrint, false), u"تنظيمات چاپ"_s);
    PageControl->addTab(withApplyButtons(buildScalePage(), PgScale, false), u"تنظيمات بارکد  تفکیکی ترازو"_s);
    PageControl->addTab(withApplyButtons(buildReceiptPage(), PgReceipt, false),
                        u"تنظیمات بارکد تجمیعی ترازو"_s);
    PageControl->addTab(withApplyButtons(buildDefaultsPage(), PgDefaults, false), u"آيتم هاي پيش فرض"_s);
    PageControl->addTab(buildCashPage(), u"صندوق ها"_s);
    PageControl->addTab(buildOuPage(), u"اضافات و کسورات"_s);
    root->addWidget(PageControl, 1);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    // Push buttons in a QDialog are auto-default, so Enter in a box could press this one and close
    // the form; switching that off leaves Enter free to move between boxes.
    back->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(back);
    root->addLayout(bottom);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // The counter-sale price level and the sale additions are the head office's at an outlet.
    if (EditionIs(u"OUTLET"_s)) {
        // The list is only disabled, not emptied: loadDefaults still fills it and applyDefaults
        // still writes the level it shows.
        Cb_PosFactorPrice->setEnabled(false);
        PageControl->widget(PgOu)->setEnabled(false);
    }

    // Ctrl+S follows the page in view: on the cash page it registers the open panel and does
    // nothing when the panel is closed, and elsewhere it applies if the page has an entry in
    // m_apply. The sale additions page has none, so the key does nothing there.
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S), [this] {
        if (currentPage() == PgCash) {
            if (cashPanelOpen())
                CashRegisterClick();
        } else if (m_apply.contains(currentPage())) {
            Apply(currentPage());
        }
    });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_Z), [this] {
        if (m_apply.contains(currentPage()) && currentPage() != PgDefaults)
            Cancel(currentPage());
    });
    // Escape works in two steps on the cash page: the first press closes an open panel, and the
    // next one closes the dialog. On the other pages it closes the dialog at once.
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (currentPage() == PgCash && cashPanelOpen())
            CashPanelClose();
        else
            reject();
    });
    // F2, F3 and F4 add, delete and edit on the two list pages. On the cash page they rest while
    // the panel is open, so the list cannot be changed underneath an edit in progress.
    addFormShortcut(this, Qt::Key_F2, [this] {
        if (currentPage() == PgCash && !cashPanelOpen())
            CashAddClick();
        else if (currentPage() == PgOu)
            OuAddClick();
    });
    addFormShortcut(this, Qt::Key_F3, [this] {
        if (currentPage() == PgCash && !cashPanelOpen())
            CashDeleteClick();
        else if (currentPage() == PgOu)
            OuDeleteClick();
    });
    addFormShortcut(this, Qt::Key_F4, [this] {
        if (currentPage() == PgCash && !cashPanelOpen())
            CashEditClick();
        else if (currentPage() == PgOu)
            OuEditClick();
    });
    // Qt marks digits from the number pad with a modifier of their own, so each digit is
    // registered twice, once for the main row and once for the pad.
    for (const QKeySequence& keys : {QKeySequence(Qt::ControlModifier | Qt::Key_1),
                                     QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_1)})
        addFormShortcut(this, keys, [this] {
            if (cashPanelOpen())
                ShowCashSelection(true);
        });
    for (const QKeySequence& keys : {QKeySequence(Qt::ControlModifier | Qt::Key_2),
                                     QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_2)})
        addFormShortcut(this, keys, [this] {
            if (cashPanelOpen())
                ShowCashSelection(false);
        });

    // Enter moves from box to box.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w))
            if (!qobject_cast<QPushButton*>(w))
                w->installEventFilter(this);

    // Connected after the tabs are added, because adding the first tab to an empty QTabWidget
    // already emits currentChanged and would start a load in the middle of building. For the same
    // reason the first page is loaded by hand below.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) { LoadPage(Page(index)); });
    // Without a connection the form still opens, with its boxes unfilled and no query run.
    if (FDM1 && FDM1->MSConnection1->connected()) {
        LoadPage(PgAccounting);
        Cb_Cashier->setFocus();
    }
}

// Clears the global pointer only when it refers to this form, so destroying one instance does not
// cut off another that has taken its place.
TFOption_Store::~TFOption_Store()
{
    if (FOption_Store == this)
        FOption_Store = nullptr;
}

// Wraps a page in a holder with its apply and cancel buttons. The holder, not the page, is what
// becomes the tab. The flag only selects the caption of the cancel button.
QWidget* TFOption_Store::withApplyButtons(QWidget* page, Page which, bool cancelOnEsc)
{
    auto* holder = new QWidget(this);
    auto* v = new QVBoxLayout(holder);
    v->addWidget(page, 1);
    auto* bar = new QHBoxLayout;
    auto* apply = new QPushButton(u"اعمال تغييرات  Ctrl+S"_s, holder);
    auto* cancel = new QPushButton(cancelOnEsc ? u"لغو تغييرات   Esc"_s : u"لغو تغييرات   Ctrl+Z"_s, holder);
    apply->setObjectName(u"Apply%1"_s.arg(int(which)));
    for (QPushButton* b : {apply, cancel}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    v->addLayout(bar);
    connect(apply, &QPushButton::clicked, this, [this, which] { Apply(which); });
    connect(cancel, &QPushButton::clicked, this, [this, which] { Cancel(which); });
    // This entry does more than keep the button: the shortcuts test m_apply to learn whether a
    // page can be applied at all.
    m_apply.insert(which, apply);
    return holder;
}

// Turning to another tab loads it through currentChanged. Setting the index already in use emits
// nothing, so for the tab in view the load is called directly; either way the page is read once.
void TFOption_Store::showPage(Page page)
{
    if (PageControl->currentIndex() == int(page))
        LoadPage(page);
    else
        PageControl->setCurrentIndex(int(page));
}

TFOption_Store::Page TFOption_Store::currentPage() const
{
    return Page(PageControl->currentIndex());
}

// Fills one page from the database, overwriting what its boxes hold. With no data module or no
// connection it returns and leaves the boxes as they are.
void TFOption_Store::LoadPage(Page page)
{
    if (!FDM1 || !FDM1->MSConnection1->connected())
        return;
    switch (page) {
    case PgAccounting:
        loadAccounting();
        break;
    case PgInvoice:
        loadInvoice();
        break;
    case PgPrint:
        loadPrint();
        break;
    case PgScale:
        loadScale();
        break;
    case PgReceipt:
        loadReceipt();
        break;
    case PgDefaults:
        loadDefaults();
        break;
    case PgCash:
        loadCash();
        break;
    case PgOu:
        loadOu();
        break;
    }
}

// Returns true only when the page was written. Pages without an apply method fall to the default
// and return false.
bool TFOption_Store::Apply(Page page)
{
    switch (page) {
    case PgAccounting:
        return applyAccounting();
    case PgInvoice:
        return applyInvoice();
    case PgPrint:
        return applyPrint();
    case PgScale:
        return applyScale();
    case PgReceipt:
        return applyReceipt();
    case PgDefaults:
        return applyDefaults();
    default:
        return false;
    }
}

// Nothing is kept for undoing: the stored values are simply read again over the edit.
void TFOption_Store::Cancel(Page page)
{
    LoadPage(page);
}

// Runs all writes of one apply as a unit and tells by its result whether they were committed. An
// engine error undoes them, is logged and shown to the user, and gives false, so callers just
// return without a message of their own.
bool TFOption_Store::writeInTransaction(const std::function<void(TMSConnection&)>& writes)
{
    TMSConnection& c = ActiveYearConnection();
    try {
        c.startTransaction();
        // The queries must be built on the connection handed in, as only work on that connection
        // belongs to the transaction.
        writes(c);
        c.commit();
        return true;
    } catch (const engine::EngineError& e) {
        // The error may come from startTransaction itself, when there is nothing to roll back.
        if (c.inTransaction())
            c.rollback();
        LogFormError(objectName(), e);
        ShowInfoMessage(DbOperationErrorText());
        return false;
    }
}

// Takes a fresh snapshot of the single settings row into m_store. It is not kept up to date by the
// apply methods, so each load that uses store calls this first.
void TFOption_Store::readStore()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT * FROM Options_Store WHERE R_ID = 1)sql"_s);
    q.open();
    m_store = q.rows();
}

// Gives an invalid QVariant when the row is missing. That turns into 0 or an empty string, so
// flags compared with 1 show as off.
QVariant TFOption_Store::store(const char* column) const
{
    return m_store.isEmpty() ? QVariant() : m_store.value(0, QLatin1String(column));
}

// Fills a list from rows of code and name and selects the stored code. Both sides are trimmed, so
// a padded "1201  " in the database still matches "1201".
void TFOption_Store::fillAccounts(QComboBox* box, const engine::ResultSet& rows, const QString& current)
{
    // Clearing and filling would otherwise emit currentIndexChanged several times. The price is
    // that connected widgets are not told of the final choice either, and the caller must update
    // them, as loadInvoice does.
    const QSignalBlocker block(box);
    box->clear();
    // The blank entry stands for no account and gives the user a way to clear a choice.
    box->addItem(QString(), QString());
    for (const engine::Row& r : rows.rows)
        box->addItem(r.value(1).toString(), r.value(0).toString().trimmed());
    int i = box->findData(current.trimmed());
    // A stored account outside the user's list stays shown, so an apply keeps it.
    if (i < 0 && !current.trimmed().isEmpty()) {
        box->addItem(current.trimmed(), current.trimmed());
        i = box->count() - 1;
    }
    // An empty stored code ends on the blank entry at index 0, whether findData matched it or
    // returned -1.
    box->setCurrentIndex(qMax(i, 0));
}

void TFOption_Store::showCashiersMessage(const QString& first)
{
    ShowInfoMessage(first);
    ShowInfoMessage(CashiersMustReenterText());
}

// The common end of a successful apply, to be called only after the commit. It returns true so
// that callers can pass the result straight on.
bool TFOption_Store::storeApplied()
{
    // Rereads the shared dataset if it is open, as the update went past it in a separate query and
    // it would go on holding the old values.
    if (FDM1->TOptionStore && FDM1->TOptionStore->active())
        FDM1->TOptionStore->refresh();
    showCashiersMessage(AppliedText());
    return true;
}

// ---- Accounting ----------------------------------------------------------------------------------------

QWidget* TFOption_Store::buildAccountingPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    Cb_CashierSubAdd = new QComboBox(page);
    Cb_CashierSubAdd->setObjectName(u"Cb_CashierSubAdd"_s);
    Cb_Cashier = new QComboBox(page);
    Cb_Cashier->setObjectName(u"Cb_Cashier"_s);
    form->addRow(u"سرفصل حساب صندوق داران :"_s, Cb_Cashier);
    form->addRow(u"سرفصل حساب اضافات و کسورات صندوقدار:"_s, Cb_CashierSubAdd);
    Chk_SodoreWithSanad = new QCheckBox(u"همزمان با صدور فاکتور،سند نيز صادر گردد"_s, page);
    Chk_CalcTaxIsEnable = new QCheckBox(u"ماليات بر ارزش افزوده بر فاكتورهاي خرده فروشي اعمال شود"_s, page);
    form->addRow(Chk_SodoreWithSanad);
    form->addRow(Chk_CalcTaxIsEnable);
    auto* settle = new QGroupBox(u"تسویه با صندوقدار پس از بستن صندوق"_s, page);
    auto* sv = new QVBoxLayout(settle);
    Rb_AutoGetYes = new QRadioButton(u"بله"_s, settle);
    Rb_AutoGetNo =
        new QRadioButton(u"خیر ، انجام این عملیات به عهده حسابدار و یا مدیر فروشگاه می باشد"_s, settle);
    sv->addWidget(Rb_AutoGetYes);
    sv->addWidget(Rb_AutoGetNo);
    form->addRow(settle);
    return page;
}

void TFOption_Store::loadAccounting()
{
    // One query serves both lists below, as the two headings are chosen from the same accounts.
    const engine::ResultSet headings = visibleAccounts(uR"sql(
        SELECT A.Acc_Code, LTRIM(RTRIM(A.Acc_Name)) AS Acc_Name FROM Jary J
        JOIN Accounting_Code A ON A.Acc_Code = J.J_Code
        WHERE J.E_Code = 108 AND %1 ORDER BY A.Acc_Code)sql"_s);
    fillAccounts(Cb_CashierSubAdd, headings, autoCodeHeading("Acc_CashierSubAdd"));
    fillAccounts(Cb_Cashier, headings, autoCodeHeading("Acc_Cashier"));
    readStore();
    // Only a stored 1 counts as on; NULL, 0 and other numbers leave the box clear.
    Chk_SodoreWithSanad->setChecked(store("SodoreWithSanad").toInt() == 1);
    Chk_CalcTaxIsEnable->setChecked(store("CalcTaxIsEnable").toInt() == 1);
    (store("AutoGetCashierMoneyAfterCloseCash").toInt() == 1 ? Rb_AutoGetYes : Rb_AutoGetNo)
        ->setChecked(true);
}

// Writes the two headings to AutoCode and the flags to Options_Store in one transaction, so a
// failure in the second update also takes back the first.
bool TFOption_Store::applyAccounting()
{
    const bool written = writeInTransaction([this](TMSConnection& c) {
        TMSQuery headings(c);
        // There is no WHERE, so each row of AutoCode gets the two codes, including the first by
        // R_ID that autoCodeHeading reads.
        headings.setSqlText(
            uR"sql(UPDATE AutoCode SET Acc_CashierSubAdd = :SubAdd, Acc_Cashier = :Cashier)sql"_s);
        headings.setParam(u"SubAdd"_s, storeCodeOrNull(Cb_CashierSubAdd));
        headings.setParam(u"Cashier"_s, storeCodeOrNull(Cb_Cashier));
        headings.execSql();
        TMSQuery options(c);
        options.setSqlText(uR"sql(
            UPDATE Options_Store SET SodoreWithSanad = :Sanad, CalcTaxIsEnable = :Tax,
                   AutoGetCashierMoneyAfterCloseCash = :AutoGet
            WHERE R_ID = 1)sql"_s);
        options.setParam(u"Sanad"_s, storeFlag(Chk_SodoreWithSanad));
        options.setParam(u"Tax"_s, storeFlag(Chk_CalcTaxIsEnable));
        options.setParam(u"AutoGet"_s, storeFlag(Rb_AutoGetYes));
        options.execSql();
    });
    if (!written)
        return false;
    // Reached only once the new headings are committed; a failed write has already returned above.
    if (FDM2)
        FDM2->RefReshSarfaslCode();
    return storeApplied();
}

// ---- Invoice -------------------------------------------------------------------------------------------

QWidget* TFOption_Store::buildInvoicePage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // Builds a list with a read-only box beside it showing the chosen code. The list and the box
    // are taken as references to the member pointers, so the widgets made here are the ones the
    // load and apply methods use.
    const auto accountRow = [&](const QString& caption, QComboBox*& box, QLineEdit*& code,
                                const QString& name) {
        box = new QComboBox(page);
        box->setObjectName(name);
        code = new QLineEdit(page);
        code->setReadOnly(true);
        code->setMaximumWidth(140);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(code);
        form->addRow(caption, row);
        // The two pointers are copied into the handler, which runs long after this call has ended.
        // Naming the code box as context ends the connection when that box is destroyed.
        connect(box, &QComboBox::currentIndexChanged, code,
                [box, code] { code->setText(box->currentData().toString()); });
    };
    accountRow(u"حساب پيش فرض صندوق :"_s, Cb_DSandogh, Ed_DSandogh, u"Cb_DSandogh"_s);
    accountRow(u"حساب پيش فرض چک :"_s, Cb_DCheqe, Ed_DCheqe, u"Cb_DCheqe"_s);
    Ed_NuDaily = new QLineEdit(page);
    Ed_NuDaily->setObjectName(u"Ed_NuDaily"_s);
    Ed_NuDaily->setMaxLength(8);
    Ed_NuDaily->setText(u"1"_s);
    form->addRow(u"شماره شروع فاكتور خرده فروشي در ابتداي روز :"_s, Ed_NuDaily);
    Chk_MarketMan = new QCheckBox(u"انتخاب بازاریاب و پرداخت پورسانت در هنگام صدور فاکتور فعال باشد"_s, page);
    form->addRow(Chk_MarketMan);
    Ed_CoEnName = new QLineEdit(page);
    Ed_CoEnName->setObjectName(u"Ed_CoEnName"_s);
    Ed_CoEnName->setLayoutDirection(Qt::LeftToRight);
    Ed_CoEnName->setMaxLength(100);
    // Only these Latin letters, digits and signs can be typed, and a space is not among them:
    // "SHOP_1" is accepted, while "MY SHOP" stops at the space.
    Ed_CoEnName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[#%*.0-9@A-Za-z_]*"_s), Ed_CoEnName));
    auto* display = new QHBoxLayout;
    display->addWidget(Ed_CoEnName, 1);
    display->addWidget(new QLabel(u"* انگليسي"_s, page));
    form->addRow(new QLabel(u"در صورت استفاده از نمايشگر مشتري متن نمايش را وارد نمائيد."_s, page));
    form->addRow(display);
    auto* tmp = new QGroupBox(u"محل نگهداري جداول موقت فروش"_s, page);
    auto* tv = new QHBoxLayout(tmp);
    Rb_TmpServer = new QRadioButton(u"در سیستم سرور"_s, tmp);
    Rb_TmpClient = new QRadioButton(u"در سیستم کلاینت"_s, tmp);
    tv->addWidget(Rb_TmpServer);
    tv->addWidget(Rb_TmpClient);
    form->addRow(tmp);
    Chk_Touch = new QCheckBox(u"صفحه Touch فعال"_s, page);
    form->addRow(Chk_Touch);
    return page;
}

void TFOption_Store::loadInvoice()
{
    readStore();
    // The choices are the accounts under a heading held in AutoCode, read anew on each load, so a
    // changed heading is followed the next time the page opens.
    fillAccounts(Cb_DSandogh, accountsUnder(autoCodeHeading("Acc_Sandogh")), store("D_Sandogh").toString());
    fillAccounts(Cb_DCheqe, accountsUnder(autoCodeHeading("Acc_AsnadDaryafty")), store("D_cheqe").toString());
    // fillAccounts blocks the signal that normally updates these code boxes, so they are set by
    // hand; without this they would keep the code from before the load.
    Ed_DSandogh->setText(Cb_DSandogh->currentData().toString());
    Ed_DCheqe->setText(Cb_DCheqe->currentData().toString());
    // Going through a number turns a NULL or a missing row into "0" rather than an empty box,
    // which applyInvoice would refuse.
    Ed_NuDaily->setText(QString::number(store("NuTilleryDailyRefrence").toLongLong()));
    Chk_MarketMan->setChecked(store("IsMarketManActiveInStore").toInt() == 1);
    Ed_CoEnName->setText(store("CoEnNameDispaly").toString());
    (store("TmpDBKind").toString() == u"S"_s ? Rb_TmpServer : Rb_TmpClient)->setChecked(true);
    Chk_Touch->setChecked(store("IsVisibleTouchOnPOS").toInt() == 1);
    Chk_CalcTaxIsEnable->setChecked(store("CalcTaxIsEnable").toInt() == 1);
}

// Checks the daily start number before opening a transaction, so a refused value leaves the
// database untouched and the cursor in the box at fault.
bool TFOption_Store::applyInvoice()
{
    bool numeric = false;
    const qlonglong daily = Ed_NuDaily->text().trimmed().toLongLong(&numeric);
    // Both ends are allowed: 0 and 1000000 pass, 1000001 is refused even though it fits in the
    // box's eight characters. Empty text fails the conversion and is refused too.
    if (!numeric || daily < 0 || daily > 1000000) {
        ShowInfoAndFocus(BadDailyNumberText(), Ed_NuDaily);
        return false;
    }
    const bool written = writeInTransaction([&](TMSConnection& c) {
        TMSQuery q(c);
        // D_Bon and D_Credit have no box on this page and are set to NULL by each apply, whatever
        // they held.
        q.setSqlText(uR"sql(
            UPDATE Options_Store SET D_Sandogh = :Sandogh, D_cheqe = :Cheqe, NuTilleryDailyRefrence = :Daily,
                   IsMarketManActiveInStore = :MarketMan, CoEnNameDispaly = :Display, TmpDBKind = :TmpKind,
                   IsVisibleTouchOnPOS = :Touch, D_Bon = NULL, D_Credit = NULL
            WHERE R_ID = 1)sql"_s);
        q.setParam(u"Sandogh"_s, storeCodeOrNull(Cb_DSandogh));
        q.setParam(u"Cheqe"_s, storeCodeOrNull(Cb_DCheqe));
        q.setParam(u"Daily"_s, daily);
        q.setParam(u"MarketMan"_s, storeFlag(Chk_MarketMan));
        q.setParam(u"Display"_s, storeTextOrNull(Ed_CoEnName));
        // The code is S for the server and L for the client. On loading, S alone selects the
        // server, so NULL or another code shows as the client.
        q.setParam(u"TmpKind"_s, Rb_TmpServer->isChecked() ? u"S"_s : u"L"_s);
        q.setParam(u"Touch"_s, storeFlag(Chk_Touch));
        q.execSql();
    });
    if (!written)
        return false;
    return storeApplied();
}

// ---- Print ---------------------------------------------------------------------------------------------

QWidget* TFOption_Store::buildPrintPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // Makes one line of text with its own "show" box. As the pointers are references, each call
    // sets two members of the form.
    const auto motto = [&](const QString& caption, QLineEdit*& box, QCheckBox*& shown, const QString& name) {
        box = new QLineEdit(page);
        box->setObjectName(name);
        box->setMaxLength(199);
        shown = new QCheckBox(u"نمايش"_s, page);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(shown);
        form->addRow(caption, row);
    };
    motto(u"شعار بالاي صفحه :"_s, Ed_TMotto, Chk_TMotto, u"Ed_TMotto"_s);
    motto(u"توضيح پائين شعار بالاي صفحه :"_s, Ed_Motto1, Chk_Motto1, u"Ed_Motto1"_s);
    motto(u"توضيح بالاي شعار پائين صفحه :"_s, Ed_Motto2, Chk_Motto2, u"Ed_Motto2"_s);
    motto(u"شعار پائين صفحه :"_s, Ed_BMotto, Chk_BMotto, u"Ed_BMotto"_s);
    Chk_PrintTitle = new QCheckBox(u"چاپ عنوان شرکت در بالاي فاکتور ها"_s, page);
    form->addRow(Chk_PrintTitle);
    return page;
}

void TFOption_Store::loadPrint()
{
    readStore();
    // Pairs each box with its column, so a new text or flag needs a line here as well as its place
    // in the update of applyPrint.
    const std::pair<QLineEdit*, const char*> texts[] = {
        {Ed_TMotto, "S_T_Motto"}, {Ed_Motto1, "S_Motto1"}, {Ed_Motto2, "S_Motto2"}, {Ed_BMotto, "S_B_Motto"}};
    for (const auto& [box, column] : texts)
        box->setText(store(column).toString());
    const std::pair<QCheckBox*, const char*> flags[] = {{Chk_TMotto, "T_Motto_IV"},
                                                        {Chk_Motto1, "Motto1_IV"},
                                                        {Chk_Motto2, "Motto2_IV"},
                                                        {Chk_BMotto, "B_Motto_IV"},
                                                        {Chk_PrintTitle, "PrintTitleVisible"}};
    for (const auto& [box, column] : flags)
        box->setChecked(store(column).toInt() == 1);
}

bool TFOption_Store::applyPrint()
{
    // A text that is shown must be there: checked before anything is written, in the receipt's order of
    // importance.
    const struct {
        QCheckBox* shown;
        QLineEdit* text;
        const char* message;
    } required[] = {
        {Chk_TMotto, Ed_TMotto, "لطفا شعار بالاي صفحه را وارد كنيد."},
        {Chk_BMotto, Ed_BMotto, "لطفا شعار پائين صفحه را وارد كنيد."},
        {Chk_Motto2, Ed_Motto2, "لطفا توضيح بالاي شعار پائين صفحه را وارد كنيد"},
        {Chk_Motto1, Ed_Motto1, "لطفا توضيح پائين شعار بالاي صفحه را وارد كنيد"},
    };
    // Stops at the first gap, so the order of the table decides which message appears: with both
    // top lines ticked and empty, the user is asked for the top motto first. Text of spaces counts
    // as empty, matching storeTextOrNull, which would store it as NULL.
    for (const auto& r : required)
        if (r.shown->isChecked() && r.text->text().trimmed().isEmpty()) {
            ShowInfoAndFocus(QString::fromUtf8(r.message), r.text);
            return false;
        }
    // A single statement needs no grouping, but going through here gives it the same logging,
    // message and result as the other pages.
    const bool written = writeInTransaction([this](TMSConnection& c) {
        TMSQuery q(c);
        q.setSqlText(uR"sql(
            UPDATE Options_Store SET S_T_Motto = :TMotto, T_Motto_IV = :TShown, S_Motto1 = :Motto1,
                   Motto1_IV = :Shown1, S_Motto2 = :Motto2, Motto2_IV = :Shown2, S_B_Motto = :BMotto,
                   B_Motto_IV = :BShown, PrintTitleVisible = :Title
            WHERE R_ID = 1)sql"_s);
        q.setParam(u"TMotto"_s, storeTextOrNull(Ed_TMotto));
        q.setParam(u"Motto1"_s, storeTextOrNull(Ed_Motto1));
        q.setParam(u"Motto2"_s, storeTextOrNull(Ed_Motto2));
        q.setParam(u"BMotto"_s, storeTextOrNull(Ed_BMotto));
        q.setParam(u"TShown"_s, storeFlag(Chk_TMotto));
        q.setParam(u"Shown1"_s, storeFlag(Chk_Motto1));
        q.setParam(u"Shown2"_s, storeFlag(Chk_Motto2));
        q.setParam(u"BShown"_s, storeFlag(Chk_BMotto));
        q.setParam(u"Title"_s, storeFlag(Chk_PrintTitle));
        q.execSql();
    });
    if (!written)
        return false;
    return storeApplied();
}

// ---- Defaults ------------------------------------------------------------------------------------------

QWidget* TFOption_Store::buildDefaultsPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    Cb_PosFactorPrice = new QComboBox(page);
    Cb_PosFactorPrice->setObjectName(u"Cb_PosFactorPrice"_s);
    for (const PriceLevel& l : kPriceLevels)
        Cb_PosFactorPrice->addItem(QString::fromUtf8(l.caption), QString::fromLatin1(l.code));
    form->addRow(u"قيمت پيش فرض فاکتور خرده فروشي :"_s, Cb_PosFactorPrice);
    Chk_EnableF5 = new QCheckBox(u"کليد F5 در هنگام صدور فاکتور خرده فروشي فعال باشد"_s, page);
    form->addRow(Chk_EnableF5);
    // Each pair gets a group box of its own, because Qt makes radio buttons with the same parent
    // exclude one another. Placed directly on the page, the four pairs would act as one group with
    // a single choice.
    const auto pair = [&](const QString& caption, QRadioButton*& a, const QString& aText, QRadioButton*& b,
                          const QString& bText) {
        auto* box = new QGroupBox(caption, page);
        auto* h = new QHBoxLayout(box);
        a = new QRadioButton(aText, box);
        b = new QRadioButton(bText, box);
        h->addWidget(a);
        h->addWidget(b);
        form->addRow(box);
    };
    pair(u"کالاي تکراري با بارکد"_s, Rb_RepeatRow, u"در رديف جداگانه وارد شود"_s, Rb_RepeatSame,
         u"به تعداد رديف قبلي اضافه شود"_s);
    pair(u"کمبود اعتبار خريدار"_s, Rb_CreditWarn, u"فقط هشدار داده شود"_s, Rb_CreditRefuse,
         u"از صدور فاکتور جلوگيري شود"_s);
    Cb_Round = new QComboBox(page);
    Cb_Round->setObjectName(u"Cb_Round"_s);
    for (const char* r : kRoundings)
        Cb_Round->addItem(QString::fromUtf8(r));
    form->addRow(u"رند کردن مبالغ پس از اعمال تخفيف خودکار :"_s, Cb_Round);
    pair(u"جهت رند کردن"_s, Rb_RoundUp, u"به بالا رند شوند"_s, Rb_RoundDown, u"به پایین رند شوند"_s);
    Chk_SaveAnonymous = new QCheckBox(u"مشخصات خريداران متفرقه بطور خودکار در دفترچه تلفن ذخيره شود"_s, page);
    form->addRow(Chk_SaveAnonymous);
    Cb_BuyerKind = new QComboBox(page);
    Cb_BuyerKind->setObjectName(u"Cb_BuyerKind"_s);
    Cb_BuyerKind->addItem(u"همه خريداران"_s, u"A"_s);
    Cb_BuyerKind->addItem(u"خريداران عمده"_s, u"M"_s);
    Cb_BuyerKind->addItem(u"خريداران جزئي"_s, u"S"_s);
    form->addRow(u"ليست پيش فرض خريداران :"_s, Cb_BuyerKind);
    Chk_AlertOnMojodi = new QCheckBox(u"هشدار کمبود موجودي در انتخاب کالا با بارکد"_s, page);
    Chk_AlertOnPrice = new QCheckBox(u"هشدار فروش کمتر از قيمت خريد در انتخاب کالا با بارکد"_s, page);
    form->addRow(Chk_AlertOnMojodi);
    form->addRow(Chk_AlertOnPrice);
    pair(u"بارکد ناموجود"_s, Rb_BarcodeStop, u"پيغام داده شود و کار متوقف شود"_s, Rb_BarcodeList,
         u"در ليست نگهداري و در پايان اعلام شود"_s);
    // A direction has meaning only when something is rounded, so entry 0 disables both buttons.
    // They keep their choice while disabled, and applyDefaults still stores it.
    connect(Cb_Round, &QComboBox::currentIndexChanged, this, [this](int i) {
        Rb_RoundUp->setEnabled(i > 0);
        Rb_RoundDown->setEnabled(i > 0);
    });
    return page;
}

void TFOption_Store::loadDefaults()
{
    readStore();
    int level = Cb_PosFactorPrice->findData(store("PosFactorPrice").toString().trimmed());
    Cb_PosFactorPrice->setCurrentIndex(level < 0 ? 0 : level); // any other value shows as RE
    Chk_EnableF5->setChecked(store("EnableF5").toInt() == 1);
    (store("OnRepeatBarcode").toString() == u"R"_s ? Rb_RepeatRow : Rb_RepeatSame)->setChecked(true);
    (store("P_ActionOnIllegalCreadit").toString() == u"A"_s ? Rb_CreditWarn : Rb_CreditRefuse)
        ->setChecked(true);
    // A number outside the five entries falls back to no rounding: 3 selects the fourth entry,
    // while 7 or -1 selects the first.
    const int round = store("AutoTakhfifRndValue").toInt();
    Cb_Round->setCurrentIndex(round >= 0 && round <= 4 ? round : 0);
    (store("AutoTakhfifRndKind").toString() == u"D"_s ? Rb_RoundDown : Rb_RoundUp)->setChecked(true);
    Chk_SaveAnonymous->setChecked(store("SaveAnynomusGuysFactor").toInt() == 1);
    const int buyer = Cb_BuyerKind->findData(store("BuyerKind_DefShow").toString().trimmed());
    Cb_BuyerKind->setCurrentIndex(buyer < 0 ? 0 : buyer);
    // The three barcode settings live in Options, not Options_Store, and so need a query of their
    // own. If its row is missing, both warnings show as off and an unknown barcode as stopping the
    // work.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT RPBarcode_AlertOnMojodi, RPBarcode_AlertOnPrice, RP_SingleErrorOnNotFindBarcode
        FROM Options WHERE rowID = 1)sql"_s);
    q.open();
    Chk_AlertOnMojodi->setChecked(!q.eof() && q.fieldByName(u"RPBarcode_AlertOnMojodi"_s).asInteger() == 1);
    Chk_AlertOnPrice->setChecked(!q.eof() && q.fieldByName(u"RPBarcode_AlertOnPrice"_s).asInteger() == 1);
    (!q.eof() && q.fieldByName(u"RP_SingleErrorOnNotFindBarcode"_s).asInteger() == 1 ? Rb_BarcodeList
                                                                                     : Rb_BarcodeStop)
        ->setChecked(true);
}

// Stores the page in two tables under one transaction, so the sale defaults and the barcode
// settings change together or not at all.
bool TFOption_Store::applyDefaults()
{
    const bool written = writeInTransaction([this](TMSConnection& c) {
        TMSQuery q(c);
        q.setSqlText(uR"sql(
            UPDATE Options_Store SET PosFactorPrice = :Price, EnableF5 = :F5, OnRepeatBarcode = :Repeat,
                   P_ActionOnIllegalCreadit = :Credit, RndAfterCalcAutoTakhfif = :Round,
                   AutoTakhfifRndValue = :RoundValue, AutoTakhfifRndKind = :RoundKind,
                   SaveAnynomusGuysFactor = :Anonymous, BuyerKind_DefShow = :Buyer
            WHERE R_ID = 1)sql"_s);
        q.setParam(u"Price"_s, Cb_PosFactorPrice->currentData().toString());
        q.setParam(u"F5"_s, storeFlag(Chk_EnableF5));
        q.setParam(u"Repeat"_s, Rb_RepeatRow->isChecked() ? u"R"_s : u"S"_s);
        q.setParam(u"Credit"_s, Rb_CreditWarn->isChecked() ? u"A"_s : u"S"_s);
        // The flag is derived from the list so that it agrees with the value beside it: entry 3
        // stores flag 1 and value 3, entry 0 stores 0 and 0. Loading reads the value alone.
        q.setParam(u"Round"_s, Cb_Round->currentIndex() > 0 ? 1 : 0);
        q.setParam(u"RoundValue"_s, Cb_Round->currentIndex());
        q.setParam(u"RoundKind"_s, Rb_RoundDown->isChecked() ? u"D"_s : u"U"_s);
        q.setParam(u"Anonymous"_s, storeFlag(Chk_SaveAnonymous));
        q.setParam(u"Buyer"_s, Cb_BuyerKind->currentData().toString());
        q.execSql();
        TMSQuery options(c);
        options.setSqlText(uR"sql(
            UPDATE Options SET RPBarcode_AlertOnMojodi = :Mojodi, RPBarcode_AlertOnPrice = :Price,
                   RP_SingleErrorOnNotFindBarcode = :List
            WHERE rowID = 1)sql"_s);
        options.setParam(u"Mojodi"_s, storeFlag(Chk_AlertOnMojodi));
        // This Price is the low price warning of Options. It shares only its name with the price
        // level bound above, which belongs to the other query.
        options.setParam(u"Price"_s, storeFlag(Chk_AlertOnPrice));
        options.setParam(u"List"_s, storeFlag(Rb_BarcodeList));
        options.execSql();
    });
    if (!written)
        return false;
    // Options was written too, so its dataset is reread here if open; storeApplied takes care of
    // the one for Options_Store.
    if (FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    return storeApplied();
}

// ---- Keys ----------------------------------------------------------------------------------------------

bool TFOption_Store::eventFilter(QObject* watched, QEvent* event)
{
    // The customer display shows Latin text: the box types English and gives Persian back on leaving.
    if (event->type() == QEvent::FocusIn && watched == Ed_CoEnName)
        SetEnglishInput();
    // Returning false further down lets the focus events go on to the box, which needs them to
    // show its cursor and selection.
    if (event->type() == QEvent::FocusOut && watched == Ed_CoEnName)
        SetPersianInput();
    if (event->type() != QEvent::KeyPress)
        return false;
    // The main Enter key arrives as Key_Return and the one on the number pad as Key_Enter, so both
    // are accepted.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter in the last box of the item barcode page applies it.
    if (watched == BabNumbers.value(u"BAB_TaxPriceSP"_s)) {
        Apply(PgScale);
        return true;
    }
    // Enter is used up by returning true, so neither the box nor the dialog acts on it after the
    // focus has moved.
    focusNextChild();
    return true;
}
