/*
 * Builds the tabbed options dialog, loads its stored values and saves it one page at a time.
 * LoadAll reads the company row of Co_Options and Co_POptions and row 1 of the active year's
 * Options into hashes with lower-case keys, and the opt helpers turn those into checks, texts and
 * numbers. An apply button goes through ApplyPage to the page's own Apply method, which collects
 * the boxes and hands them to save; only after save returns true are the options held in memory
 * read again. The pages must all be built and the lists filled before LoadAll, because it selects
 * among existing items and UpdateEnabling touches widgets of several pages.
 */
#include "UOption_App.h"

#include "UOption_AppPages.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "server/company/AppOptionProcedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The columns the loading sequence reads from the company's row.
const char* const kOptAppCompanyColumns =
    "Co_Id, Arzesh_Kind, AutoBackUp, AutoBackDay, ViewRep_Detail_Kind, ViewRep_Date_Kind, CheqeInEtebar, "
    "PassCheqeInEtebar, PassCheqeInEtebarDay, BackupDefaultPath, AlertOnEtebar, AlertOnRepeririveCheqe, "
    "AlertOnNegativeChash, AlertOnNegativeBank, DefaultPrinter, P_ShowPrintOption, P_PrinterOutPut, "
    "P_WithR2, "
    "AutoFixSanad, KindOfKalaTakhfif, DefaultKalaTakhfif, KindOfSearchKala, "
    "COALESCE(SaveEachActionAtSelfSanad, 0) AS SaveEachActionAtSelfSanad, TaskReminderIsActive, "
    "SysActionOnRepeatKala, SearchKalaForm, KalaCodeInUse, Def_G_Code, Def_A_Code, Profit_Label_Name, "
    "BaseOfCalcKalaArzesh, PriceStatusOfP2toP1, COALESCE(TaxIsActive, 0) AS TaxIsActive, "
    "COALESCE(TimeToLock, 0) AS TimeToLock, Fo_DefPriceList, Fo_DefKindKalaPrice, Fo_DefValueKalaPrice, "
    "Sanad_DefSort, CalcFormulaIsRound, CalcFormulaRoundChar, CalcFormulaRoundKind, CalcProfitOnFO, "
    "CanRepeatBNCheqe, SortBillGuys, DefaultGridStyleName, MenuFontName, MenuFontSize, MenuFontStyle, "
    "BG_Index, "
    "CalcCostOnZeroKala, Kh_DefKindKalaPrice, CalcMandeInSelectTaraf, ShowAutoUpdateOnStart, "
    "DoCheckMifareDevice, COALESCE(LogPriceHistory, 0) AS LogPriceHistory, TaxSys_ActiveMemID, "
    "TaxSys_AutoSendAfterInvoice, TaxSys_AutoSendWithAlarm";

// The columns read from row 1 of the active year's Options table. A column that a page looks up
// with optValue, optText, optInt or optFlag has to be in this list or in the company list above: a
// name left out raises no error there, it just reads as empty, 0 or false.
const char* const kOptAppYearColumns =
    "RPBarcode_AlertOnMojodi, Collaps, RPBarcode_AlertOnPrice, RP_SendAutoSms, GActionFractionNuPrint, "
    "DoRepGActionCharge, DoRepGActionFraction, GActionChargeNuPrint, F_Fo_Color, F_Fo_GridColor, "
    "F_BFo_Color, "
    "F_BFo_GridColor, F_KH_Color, F_KH_GridColor, F_BKH_Color, F_BKH_GridColor, PriceList_Def, "
    "RepAccount_BdateKind, RepAccount_DayAgo, RepFinance_BdateKind, RepFinance_DayAgo, "
    "RepInventory_BdateKind, "
    "RepInventory_DayAgo, RepBuySale_BdateKind, RepBuySale_DayAgo, ActionOnIllegalCreadit, VDefAvarez, "
    "VDefTax, "
    "BuyerKind_DefShow, PriceChecker_Pr1, PriceChecker_Pr2, Send_PGatewayLink, PGetWayActiveID, "
    "PGetWayWithKala";

// Copies the current record into a hash keyed by lower-case column name, so the values can be
// passed between the page loaders without the query. No record gives an empty hash, and every
// later lookup then yields an invalid QVariant.
QVariantHash optAppRowOf(const TMSQuery& q)
{
    QVariantHash row;
    if (q.isEmpty())
        return row;
    for (const QString& f : q.fields())
        row.insert(f.toLower(), q.fieldByName(f).value());
    return row;
}

// The button group, not the parent box, decides which radios exclude each other, so one box can
// hold several independent choices. buildReportPage does this with its detail and date kinds.
QRadioButton* optAppRadio(const QString& caption, QWidget* parent, QButtonGroup* group, QBoxLayout* layout)
{
    auto* b = new QRadioButton(caption, parent);
    group->addButton(b);
    layout->addWidget(b);
    return b;
}

// The box gets a vertical layout at once, and optAppLayout relies on it: its cast is valid only
// for boxes made here or given another QBoxLayout.
QGroupBox* optAppBox(const QString& caption, QWidget* parent, QBoxLayout* outer)
{
    auto* g = new QGroupBox(caption, parent);
    g->setLayout(new QVBoxLayout);
    outer->addWidget(g);
    return g;
}

QBoxLayout* optAppLayout(QGroupBox* g)
{
    return static_cast<QBoxLayout*>(g->layout());
}

} // namespace

// The shared success message. It asks the manager to have the networked stations leave the program
// and enter again, since the refresh calls made after a save reach only the running process.
QString OptionAppSavedText()
{
    return u"تغييرات مورد نظر اعمال شد."_s + u"\r\n\r\n"_s +
           u"مديريت محترم : براي اعمال تغييرات لحاظ شده ، از سيستم هاي تحت شبکه بخواهيد\r\nاز برنامه خارج شده و مجدداً وارد برنامه شوند."_s;
}

// Looks the column up in lower case, matching the keys optAppRowOf stores, so callers may keep the
// table's own spelling. An absent column and a NULL one both come out as a null QVariant.
QVariant optValue(const QVariantHash& row, const char* column)
{
    return row.value(QString::fromLatin1(column).toLower());
}

// Trimming lets a stored code with padding match its literal: "LA " is compared as "LA". NULL
// becomes an empty string.
QString optText(const QVariantHash& row, const char* column)
{
    return optValue(row, column).toString().trimmed();
}

int optInt(const QVariantHash& row, const char* column)
{
    return optValue(row, column).toInt();
}

// Any number other than 0 counts as set; NULL and text that is not a number count as not set.
bool optFlag(const QVariantHash& row, const char* column)
{
    return optValue(row, column).toInt() != 0;
}

// findData gives -1 for a value that is not in the list, and qMax turns that into 0. An unknown or
// missing code therefore selects the first item, so the order of a list's items decides its
// fallback.
void optSelect(QComboBox* box, const QVariant& data)
{
    box->setCurrentIndex(qMax(0, box->findData(data)));
}

// Stores the code as the item's data and shows only the caption, so optSelect and optCode work
// with codes. Captions are decoded as UTF-8 for Persian text; codes have to stay within Latin-1.
QComboBox* optCombo(QWidget* parent, std::initializer_list<std::pair<const char*, const char*>> items)
{
    auto* c = new QComboBox(parent);
    for (const auto& [code, caption] : items)
        c->addItem(QString::fromUtf8(caption), QString::fromLatin1(code));
    return c;
}

// Counterpart of optSelect. With nothing selected, currentData is invalid and the result is an
// empty string.
QString optCode(const QComboBox* box)
{
    return box->currentData().toString();
}

// The order matters: pages first, then fillLists, then LoadAll. LoadAll writes into widgets of all
// the pages and can select a stored value only when its item is already in the list.
TFOption_App::TFOption_App(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FOption_App"_s);
    setWindowTitle(u"تنظيمات برنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    FOption_App = this;

    auto* root = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    root->addWidget(m_pages);
    addPage(u"PgPrint"_s, u"تنظيمات چاپ و چاپگر"_s, buildPrintPage());
    addPage(u"PgReport"_s, u"تنظيمات گزارشات"_s, buildReportPage());
    addPage(u"PgGeneral"_s, u"تنظيمات عمومي"_s, buildGeneralPage());
    addPage(u"PgAlert"_s, u" تنظيمات اخطارها"_s, buildAlertPage());
    addPage(u"PgDesktop"_s, u"تنظيمات محيط کار برنامه"_s, buildDesktopPage());
    addPage(u"PgAccounting"_s, u"تنظيمات حسابداري عمومي"_s, buildAccountingPage());
    addPage(u"PgCardReceipt"_s, u"تنظيمات چاپ فيش کارت اعتباري"_s, buildCardReceiptPage());
    addPage(u"PgPriceChecker"_s, u"PriceChecker تنظیمات "_s, buildPriceCheckerPage());
    addPage(u"PgTaxSystem"_s, u"تنظیمات سامانه مالیات"_s, buildTaxSystemPage());

    B_Return = new QPushButton(u"بازگشت  Esc"_s, this);
    root->addWidget(B_Return, 0, Qt::AlignLeft);
    connect(B_Return, &QPushButton::clicked, this, &QDialog::close);

    // Keeps folder paths readable from left to right inside a dialog laid out from right to left.
    EdBackupPath->setLayoutDirection(Qt::LeftToRight);
    // The entry-date choice stays visible but cannot be picked. LoadAll checks the voucher date
    // each time, and ApplyReport sends no value for this pair.
    RbRepDateEntry->setEnabled(false);
    fillLists();
    LoadAll();
}

TFOption_App::~TFOption_App()
{
    // Clears the global pointer only while it still points to this dialog, so destroying an older
    // one does not detach a newer one that has taken its place.
    if (FOption_App == this)
        FOption_App = nullptr;
}

// The name is the page's key everywhere: object name, prefix of its buttons (PgPrint gives
// PgPrintApply and PgPrintCancel), key for page() and the value ApplyPage compares. Renaming a
// page here means renaming it in ApplyPage too.
void TFOption_App::addPage(const QString& name, const QString& caption, QWidget* page, bool withButtons)
{
    page->setObjectName(name);
    if (withButtons) {
        auto* buttons = new QHBoxLayout;
        auto* apply = new QPushButton(u"اعمال تغييرات"_s, page);
        auto* cancel = new QPushButton(u"لغو تغييرات"_s, page);
        apply->setObjectName(name + u"Apply"_s);
        cancel->setObjectName(name + u"Cancel"_s);
        buttons->addWidget(apply);
        buttons->addWidget(cancel);
        buttons->addStretch();
        // Requires the page's top layout to be a QBoxLayout, as the cast is not checked at run
        // time. The buttons go in after the page's stretch and so end up at the bottom.
        static_cast<QBoxLayout*>(page->layout())->addLayout(buttons);
        connect(apply, &QPushButton::clicked, this, [this, name] { ApplyPage(name); });
        // Cancel is not limited to its own page: LoadAll puts stored values back across the
        // dialog, so edits not yet applied on the other pages are replaced as well.
        connect(cancel, &QPushButton::clicked, this, &TFOption_App::LoadAll);
    }
    m_pages->addTab(page, caption);
    m_pageByName.insert(name, page);
    // The hash has no order of its own, so the names are also kept in a list in the order the tabs
    // were added.
    m_pageOrder << name;
}

// An unknown name gives a null pointer.
QWidget* TFOption_App::page(const QString& name) const
{
    return m_pageByName.value(name);
}

QStringList TFOption_App::pageNames() const
{
    return m_pageOrder;
}

// Builds three independent radio groups. None of the radios is checked here; LoadAll sets the
// first state, once the widgets that UpdateEnabling reaches exist.
QWidget* TFOption_App::buildPrintPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    QGroupBox* header = optAppBox(u"سربرگ"_s, p, l);
    auto* hg = new QButtonGroup(p);
    RbHeaderOn = optAppRadio(u"در گزارشات سربرگ چاپ شود ."_s, header, hg, optAppLayout(header));
    RbHeaderOff = optAppRadio(u"در گزارشات سربرگ چاپ نشود."_s, header, hg, optAppLayout(header));
    QGroupBox* output = optAppBox(u"خروجي چاپ"_s, p, l);
    auto* og = new QButtonGroup(p);
    RbOutPrint =
        optAppRadio(u"ارسال مستقيم چاپ به پرينتر بدون پيش نمايش"_s, output, og, optAppLayout(output));
    RbOutScreen =
        optAppRadio(u"پيش نمايش چاپ جهت تغيير خصوصيآت مربوط به چاپ"_s, output, og, optAppLayout(output));
    RbOutFile = optAppRadio(u"تبديل خروجي چاپ به انواع ديگر فايلها "_s, output, og, optAppLayout(output));
    GbPrintOption = optAppBox(QString(), p, l);
    auto* pg = new QButtonGroup(p);
    RbShowPrintOption = optAppRadio(u"مشاهده فرم تغيير تنظيمات چاپ قبل از پرينت"_s, GbPrintOption, pg,
                                    optAppLayout(GbPrintOption));
    RbNoPrintOption = optAppRadio(u"پرينت گزارش بدون مشاهده فرم تغيير تنظيمات چاپ"_s, GbPrintOption, pg,
                                  optAppLayout(GbPrintOption));
    // Switching from one output to another emits this twice, once for the radio that goes off and
    // once for the one that comes on. That is harmless because UpdateEnabling only derives its
    // result from the current checks.
    connect(og, &QButtonGroup::buttonToggled, this, [this] { UpdateEnabling(); });
    l->addStretch();
    return p;
}

QWidget* TFOption_App::buildReportPage()
{
    auto* p = new QWidget(this);
    // Two columns, the reports' kinds and the four start dates: in one the dialog was taller than the screen.
    auto* sides = new QHBoxLayout(p);
    auto* l = new QVBoxLayout;
    auto* dates = new QVBoxLayout;
    sides->addLayout(l);
    sides->addLayout(dates);
    QGroupBox* detail = optAppBox(u"گزارشات حسابداري"_s, p, l);
    auto* dg = new QButtonGroup(p);
    RbRepDetail = optAppRadio(u"اطلاعات بصورت مشروح"_s, detail, dg, optAppLayout(detail));
    RbRepSummary = optAppRadio(u"اطلاعات بصورت سرجمع"_s, detail, dg, optAppLayout(detail));
    // A second group inside the same box. In one group, choosing a date kind would clear the
    // choice between detailed and summary.
    auto* dateGroup = new QButtonGroup(p);
    RbRepDateVoucher = optAppRadio(u"بر حسب تاريخ سند"_s, detail, dateGroup, optAppLayout(detail));
    RbRepDateEntry =
        optAppRadio(u"بر حسب تاريخ ثبت اطلاعات در سند"_s, detail, dateGroup, optAppLayout(detail));
    QGroupBox* sort = optAppBox(u"صورتحساب اشخاص"_s, p, l);
    auto* sg = new QButtonGroup(p);
    RbSortByNumber = optAppRadio(u"بر اساس شماره سند"_s, sort, sg, optAppLayout(sort));
    RbSortByDate = optAppRadio(u"بر اساس تاريخ"_s, sort, sg, optAppLayout(sort));
    QGroupBox* price = optAppBox(u"ليست قيمت کالاها"_s, p, l);
    auto* prg = new QButtonGroup(p);
    RbPriceLatest = optAppRadio(u"آخرين قيمت ها"_s, price, prg, optAppLayout(price));
    RbPriceListed = optAppRadio(u"طبق ليست"_s, price, prg, optAppLayout(price));

    // The two arrays and ReportGroups run in parallel by index. The column text is only a prefix:
    // "RepAccount" later becomes RepAccount_BdateKind and RepAccount_DayAgo, both when loading and
    // when saving, so it must match the column names.
    const char* const columns[] = {"RepAccount", "RepFinance", "RepInventory", "RepBuySale"};
    const char* const captions[] = {"گزارشات حسابداري", "گزارشات مالي", "گزارشات انبار",
                                    "گزارشات خريد و فروش"};
    for (int i = 0; i < 4; ++i) {
        ReportGroup& g = ReportGroups[i];
        g.column = QString::fromLatin1(columns[i]);
        QGroupBox* gb = optAppBox(QString::fromUtf8(captions[i]), p, dates);
        auto* rg = new QButtonGroup(gb);
        g.yearStart = optAppRadio(u"تاريخ شروع سال مالي"_s, gb, rg, optAppLayout(gb));
        auto* row = new QHBoxLayout;
        g.daysBack = new QRadioButton(u"تاريخ"_s, gb);
        // This radio sits in a row beside its spin box instead of coming from optAppRadio, so it
        // has to join the group by hand to exclude the year-start radio.
        rg->addButton(g.daysBack);
        g.days = new QSpinBox(gb);
        // Wider than allowed, so a typed value above 365 is told about rather than silently cut.
        g.days->setRange(0, 9999);
        row->addWidget(g.daysBack);
        row->addWidget(g.days);
        row->addWidget(new QLabel(u"روز قبل "_s, gb));
        row->addStretch();
        optAppLayout(gb)->addLayout(row);
        QSpinBox* days = g.days;
        // Setting 365 emits the signal again, but that value passes the test, so the chain ends
        // after one message. Typing 400 shows the message and leaves 365. A stored value above 365
        // takes the same path when LoadAll sets it.
        connect(days, &QSpinBox::valueChanged, this, [days](int v) {
            if (v > 365) {
                ShowInfoMessage(u"مقدار مورد نظر نمي توان بيشتر از 365 روز باشد"_s);
                days->setValue(365);
            }
        });
        QRadioButton* byButton = g.yearStart;
        // One handler covers both directions, as the two radios exclude each other. Choosing the
        // year start sets the days to 0 and locks the box; choosing the days unlocks it and keeps
        // the number that is there.
        connect(byButton, &QRadioButton::toggled, this, [days](bool on) {
            if (on)
                days->setValue(0);
            days->setEnabled(!on);
        });
    }
    l->addStretch();
    dates->addStretch();
    return p;
}

QWidget* TFOption_App::buildGeneralPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    QGroupBox* fix = optAppBox(u"صدور اتوماتيک سند"_s, p, l);
    auto* fg = new QButtonGroup(p);
    RbFixNone =
        optAppRadio(u"هيچگونه تنظيمي براي صدور اتوماتيک سند وجود نداشته باشد"_s, fix, fg, optAppLayout(fix));
    RbFixNew = optAppRadio(
        u"در آغاز هر روز جديد ، بدون اينکه آخرين سند قطعي شود ، سند جديدي براي ثبت عمليات روزانه ايجاد شود؟"_s,
        fix, fg, optAppLayout(fix));
    RbFixLast = optAppRadio(
        u"در آغاز هر روز جديد ، آخرين سند شما قطعي شده و سند جديدي براي ثبت عمليات روزانه ايجاد شود؟"_s, fix,
        fg, optAppLayout(fix));
    CbSaveEachAction = new QCheckBox(u"ثبت اسناد حسابداري هر عمليات در سند جداگانه"_s, fix);
    optAppLayout(fix)->addWidget(CbSaveEachAction);

    QGroupBox* backup = optAppBox(u"پشتيبان گيري"_s, p, l);
    CbAutoBackUp = new QCheckBox(u"پشتيبان گيري خودکار بصورت روزانه"_s, backup);
    optAppLayout(backup)->addWidget(CbAutoBackUp);
    auto* dayRow = new QHBoxLayout;
    EdAutoBackDay = new QLineEdit(backup);
    // The validator limits typing to 0 to 10 but still lets the box be left empty, which
    // ApplyGeneral passes on as NULL. Text set by LoadAll is not checked by it.
    EdAutoBackDay->setValidator(new QIntValidator(0, 10, EdAutoBackDay));
    dayRow->addWidget(new QLabel(u"انجام عمل پشتيبان گيري خودکار پس از هر"_s, backup));
    dayRow->addWidget(EdAutoBackDay);
    dayRow->addWidget(new QLabel(u"روز"_s, backup));
    dayRow->addStretch();
    optAppLayout(backup)->addLayout(dayRow);
    auto* pathRow = new QHBoxLayout;
    EdBackupPath = new QLineEdit(backup);
    BtnBackupPath = new QPushButton(u"تغيير انتخاب"_s, backup);
    pathRow->addWidget(new QLabel(u"تعيين محل پيش فرض نگهداري پشتيباني ها :"_s, backup));
    pathRow->addWidget(EdBackupPath, 1);
    pathRow->addWidget(BtnBackupPath);
    optAppLayout(backup)->addLayout(pathRow);
    connect(CbAutoBackUp, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(BtnBackupPath, &QPushButton::clicked, this, [this] {
        // The starting folder is taken before the box is cleared, because afterwards there would
        // be no path left to start from. With an empty box the dialog starts in AppFolder.
        const QString start = EdBackupPath->text().isEmpty() ? AppFolder : EdBackupPath->text();
        EdBackupPath->clear();
        QFileDialog dialog(this, u"انتخاب مسير پيش فرض تهيه پشتيباني"_s, start);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            BackupFolderChosen(dialog.selectedFiles().constFirst());
    });

    QGroupBox* credit = optAppBox(u"اعتبار اشخاص"_s, p, l);
    CbCheqeInEtebar = new QCheckBox(
        u"در هنگام محاسبه اعتبار اشخاص، چکهاي پاس نشده شخص نيز جزو بدهي در نظر گرفته شود"_s, credit);
    optAppLayout(credit)->addWidget(CbCheqeInEtebar);
    auto* passRow = new QHBoxLayout;
    // Both radios are added to a group of their own because they share the box with other controls
    // and are made without optAppRadio.
    auto* passGroup = new QButtonGroup(p);
    passRow->addWidget(
        new QLabel(u"چک خرج شده يا به وصول داده شده تا چند روز وصول نشده محسوب شود؟"_s, credit));
    RbPassYes = new QRadioButton(u"بله"_s, credit);
    RbPassNo = new QRadioButton(u"خير"_s, credit);
    passGroup->addButton(RbPassYes);
    passGroup->addButton(RbPassNo);
    SpPassDays = new QSpinBox(credit);
    SpPassDays->setRange(0, 100);
    passRow->addWidget(RbPassYes);
    passRow->addWidget(RbPassNo);
    passRow->addWidget(SpPassDays);
    passRow->addStretch();
    optAppLayout(credit)->addLayout(passRow);
    // Listening to one radio of the pair is enough: checking RbPassNo unchecks RbPassYes, which
    // emits its toggled signal.
    connect(RbPassYes, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });

    QGroupBox* other = optAppBox(u"ساير"_s, p, l);
    auto* lockRow = new QHBoxLayout;
    CbLock = new QCheckBox(u"قفل شدن برنامه پس از"_s, other);
    SpLockMinutes = new QSpinBox(other);
    SpLockMinutes->setRange(0, 180);
    lockRow->addWidget(CbLock);
    lockRow->addWidget(SpLockMinutes);
    lockRow->addWidget(new QLabel(u"دقيقه عدم استفاده"_s, other));
    lockRow->addStretch();
    optAppLayout(other)->addLayout(lockRow);
    // Unticking must put 0 into the minutes, because ApplyGeneral sends only the minutes and no
    // separate switch. Without this, 15 minutes left in the disabled box would be saved as an
    // active lock.
    connect(CbLock, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            SpLockMinutes->setValue(0);
        UpdateEnabling();
    });
    CbAutoUpdate = new QCheckBox(u"در هر بار گشودن نرم افزار وجود بروز رسانی جدید چک شود؟"_s, other);
    CbCheckMifare = new QCheckBox(u"در هر بار گشودن نرم افزار وجود دستگاه کارتخوان چک شود؟"_s, other);
    optAppLayout(other)->addWidget(CbAutoUpdate);
    optAppLayout(other)->addWidget(CbCheckMifare);
    l->addStretch();
    return p;
}

QWidget* TFOption_App::buildAlertPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    QGroupBox* alerts = optAppBox(u"اخطارها"_s, p, l);
    // Captures the box pointer by value and returns each check box, so that its member can be
    // assigned in the same statement.
    const auto check = [alerts](const QString& caption) {
        auto* c = new QCheckBox(caption, alerts);
        optAppLayout(alerts)->addWidget(c);
        return c;
    };
    CbAlertOnEtebar = check(u"اخطار در زمان فروش به اشخاص بيش از اعتبار تعيين شده"_s);
    CbAlertOnRepeatCheqe =
        check(u"اخطار در زمان صدور چک جديد در صورت وجود چک پرداختي وصول نشده از همان بانک با همان تاريخ"_s);
    CbAlertOnNegativeCash = check(u"اخطار در زمان منفي شدن موجودي صندوق"_s);
    CbAlertOnNegativeBank = check(u"اخطار در زمان منفي شدن موجودي بانک"_s);
    CbRepeatBackNumber = check(u"اخطار در زمان ورود شماره پشت تکراري براي چک دريافتي جديد"_s);
    QGroupBox* reminder = optAppBox(u"دستيار يادآور"_s, p, l);
    auto* rg = new QButtonGroup(p);
    RbReminderOff =
        optAppRadio(u"دستيار يادآور برنامه به طور كلي غير فعال باشد"_s, reminder, rg, optAppLayout(reminder));
    RbReminderOn =
        optAppRadio(u"دستيار يادآور برنامه فعال باشد و در زمان لازم رويدادها را به من يادآوري كند"_s,
                    reminder, rg, optAppLayout(reminder));
    QGroupBox* credit = optAppBox(u"اعتبار اشخاص در زمان صدور فاکتور"_s, p, l);
    auto* cg = new QButtonGroup(p);
    RbCreditWarn = optAppRadio(u"زمان کم بودن اعتبار اشخاص زمان صدور فاکتور فقط اخطار دهد"_s, credit, cg,
                               optAppLayout(credit));
    RbCreditRefuse = optAppRadio(u"زمان کم بودن اعتبار اشخاص زمان صدور فاکتور، اجازه ثبت فاکتور ندهد"_s,
                                 credit, cg, optAppLayout(credit));
    l->addStretch();
    return p;
}

// Has to run before LoadAll. It only fills the choices and selects no stored value.
void TFOption_App::fillLists()
{
    fillDesktopLists();
    // The tax memories of the installation.
    CmbTaxMemory->clear();
    // The first item has an empty caption and an empty id, so the list also offers a choice that
    // names no memory.
    CmbTaxMemory->addItem(QString(), QString());
    TMSQuery q(*FDM0->MDB_Connection);
    q.setSqlText(uR"sql(SELECT uMemID, Mem_Name FROM TaxMemory ORDER BY uMemID)sql"_s);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString id = q.fieldByName(u"uMemID"_s).asString().trimmed();
        const QString name = q.fieldByName(u"Mem_Name"_s).asString().trimmed();
        // The id is the item's data whatever the caption shows. A memory named Main with id A1
        // appears as "Main (A1)"; one without a name appears as "A1".
        CmbTaxMemory->addItem(name.isEmpty() ? id : u"%1 (%2)"_s.arg(name, id), id);
    }
}

// Fills the pages from three queries. It runs from the constructor, from the cancel buttons and
// after ApplyAlert, so it must cope with boxes that already hold values, not just with a fresh
// dialog.
void TFOption_App::LoadAll()
{
    TMSQuery co(*FDM0->MDB_Connection);
    co.setSqlText(
        uR"sql(SELECT %1 FROM Co_Options WHERE Co_Id = :Co)sql"_s.arg(QLatin1String(kOptAppCompanyColumns)));
    co.setParam(u"Co"_s, FDM0->Active_Co_Id);
    co.open();
    // A missing company row stops the load with an exception. Carrying on would show every company
    // option as empty, 0 or off, and applying a page would then send those values as if they had
    // been chosen.
    if (co.isEmpty())
        throw std::runtime_error(
            u"Co_Options has no row for company %1"_s.arg(FDM0->Active_Co_Id).toStdString());
    const QVariantHash c = optAppRowOf(co);

    TMSQuery header(*FDM0->MDB_Connection);
    header.setSqlText(uR"sql(SELECT Co_HeaderV FROM Co_POptions WHERE Co_Id = :Co)sql"_s);
    header.setParam(u"Co"_s, FDM0->Active_Co_Id);
    header.open();

    // The year's options are read through the active year's connection, while the company tables
    // above use MDB_Connection. A missing row is not refused here: the hash is empty and the
    // fallbacks below apply.
    TMSQuery year(ActiveYearConnection());
    year.setSqlText(
        uR"sql(SELECT %1 FROM Options WHERE rowID = 1)sql"_s.arg(QLatin1String(kOptAppYearColumns)));
    year.open();
    const QVariantHash o = optAppRowOf(year);

    // Printing. An empty output is direct printing; the form shows a NULL letterhead switch as 0.
    (header.fieldByName(u"Co_HeaderV"_s).asInteger() == 1 ? RbHeaderOn : RbHeaderOff)->setChecked(true);
    // Lower-casing accepts "S" as well as "s". "s" selects the preview and "d" the file output;
    // anything else, "p" included, ends at direct printing.
    const QString output = optText(c, "P_PrinterOutPut").toLower();
    (output == u"s" ? RbOutScreen : output == u"d" ? RbOutFile : RbOutPrint)->setChecked(true);
    (optFlag(c, "P_ShowPrintOption") ? RbShowPrintOption : RbNoPrintOption)->setChecked(true);

    // Reports.
    (optInt(c, "ViewRep_Detail_Kind") == 1 ? RbRepSummary : RbRepDetail)->setChecked(true);
    RbRepDateVoucher->setChecked(true);
    (optText(c, "SortBillGuys") == u"N" ? RbSortByNumber : RbSortByDate)->setChecked(true);
    (optText(o, "PriceList_Def") == u"LA" ? RbPriceLatest : RbPriceListed)->setChecked(true);
    // With the prefix RepAccount and the kind "BY", the year start is checked and the days become
    // 0. Any other kind, NULL included, selects the days choice: "BT" with 30 stored shows 30 days
    // back.
    for (ReportGroup& g : ReportGroups) {
        // The names are kept in local byte arrays because constData only points into them; they
        // have to live until the lookups below are done.
        const QByteArray kind = (g.column + u"_BdateKind"_s).toLatin1();
        const QByteArray days = (g.column + u"_DayAgo"_s).toLatin1();
        if (optText(o, kind.constData()) == u"BY") {
            g.yearStart->setChecked(true);
            g.days->setValue(0);
        } else {
            g.daysBack->setChecked(true);
            g.days->setValue(optInt(o, days.constData()));
        }
    }

    // General.
    const QString fix = optText(c, "AutoFixSanad");
    // An unknown or NULL code leaves the current choice alone. Only when none of the three radios
    // is checked, as on the first load, does it fall back to no automatic voucher.
    if (fix == u"NO")
        RbFixNone->setChecked(true);
    else if (fix == u"NS")
        RbFixNew->setChecked(true);
    else if (fix == u"FL")
        RbFixLast->setChecked(true);
    else if (!RbFixNone->isChecked() && !RbFixNew->isChecked() && !RbFixLast->isChecked())
        RbFixNone->setChecked(true);
    CbSaveEachAction->setChecked(optFlag(c, "SaveEachActionAtSelfSanad"));
    CbAutoBackUp->setChecked(optFlag(c, "AutoBackUp"));
    // NULL is not shown as 0, since the two differ for ApplyGeneral. The box is left as it was,
    // which on the first load means empty.
    if (!optValue(c, "AutoBackDay").isNull())
        EdAutoBackDay->setText(QString::number(optInt(c, "AutoBackDay")));
    EdBackupPath->setText(optText(c, "BackupDefaultPath"));
    CbCheqeInEtebar->setChecked(optFlag(c, "CheqeInEtebar"));
    (optFlag(c, "PassCheqeInEtebar") ? RbPassYes : RbPassNo)->setChecked(true);
    SpPassDays->setValue(optInt(c, "PassCheqeInEtebarDay"));
    const int lock = optInt(c, "TimeToLock");
    SpLockMinutes->setValue(lock);
    // No column holds the tick itself; it follows from the minutes. A stored 15 ticks the box and
    // shows 15, while 0 or NULL leaves it unticked.
    CbLock->setChecked(lock >= 1);
    SpLockMinutes->setValue(lock);
    CbAutoUpdate->setChecked(optFlag(c, "ShowAutoUpdateOnStart"));
    CbCheckMifare->setChecked(optFlag(c, "DoCheckMifareDevice"));

    // Warnings.
    CbAlertOnEtebar->setChecked(optFlag(c, "AlertOnEtebar"));
    CbAlertOnRepeatCheqe->setChecked(optFlag(c, "AlertOnRepeririveCheqe"));
    CbAlertOnNegativeCash->setChecked(optFlag(c, "AlertOnNegativeChash"));
    CbAlertOnNegativeBank->setChecked(optFlag(c, "AlertOnNegativeBank"));
    // The column is shown without inversion, although it is named for allowing a repeat and the
    // caption speaks of a warning. ApplyAlert writes it with the same sense, so both places have
    // to change together.
    CbRepeatBackNumber->setChecked(optFlag(c, "CanRepeatBNCheqe"));
    (optFlag(c, "TaskReminderIsActive") ? RbReminderOn : RbReminderOff)->setChecked(true);
    (optText(o, "ActionOnIllegalCreadit") == u"S" ? RbCreditRefuse : RbCreditWarn)->setChecked(true);

    // The two rows are handed on to the loaders of the remaining pages, so these need no further
    // read of the same options.
    loadDesktop(c, o);
    loadOtherPages(c, o);
    // Needed even though the toggles are connected to it: setting a radio or check box to the
    // state it already has emits no signal.
    UpdateEnabling();
}

// Derives what is visible and enabled from the current checks alone, so it may be called at any
// time once the pages are built, and any number of times.
void TFOption_App::UpdateEnabling()
{
    // The question about showing the print settings form applies only to direct printing, so the
    // whole box is hidden for preview and file output.
    GbPrintOption->setVisible(RbOutPrint->isChecked());
    for (ReportGroup& g : ReportGroups)
        g.days->setEnabled(g.daysBack->isChecked());
    const bool backup = CbAutoBackUp->isChecked();
    // The casts give the list a single element type; a braced list of different widget pointer
    // types could not be iterated.
    for (QWidget* w : {static_cast<QWidget*>(EdAutoBackDay), static_cast<QWidget*>(EdBackupPath),
                       static_cast<QWidget*>(BtnBackupPath)})
        w->setEnabled(backup);
    SpPassDays->setEnabled(RbPassYes->isChecked());
    SpLockMinutes->setEnabled(CbLock->isChecked());
    updateDesktopEnabling();
}

// Only puts the path into the box. Nothing is stored until ApplyGeneral sends the box's text.
void TFOption_App::BackupFolderChosen(const QString& folder)
{
    EdBackupPath->setText(folder);
}

namespace
{

// The caption a form row shows beside the box, without its colon; empty when the box has none.
QString boxCaption(QWidget* box)
{
    // Climbs from the box through its parents and asks every form layout below each of them.
    // labelForField returns null in a layout that does not contain the box, and the search goes
    // on. A box placed in a plain row or column has no such label and ends with an empty caption.
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        for (auto* form : w->findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(box)))
                return label->text().remove(u':').trimmed();
    return {};
}

} // namespace

// Runs one server procedure and turns its return code into a message. True means the server
// reported the options as saved; on false the calling Apply method must stop before its refresh
// calls and its success message.
bool TFOption_App::save(const QString& procedure, const QVariantHash& params,
                        const QHash<QString, QWidget*>& boxes)
{
    engine::Params p;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        p.insert(it.key(), it.value());
    // The company is added here for every page, so the Apply methods pass only their own values.
    p.insert(u"Co_Id"_s, FDM0->Active_Co_Id);
    // A server error goes to the application's handler, which logs and shows it; the form stays as typed.
    const CallOutcome outcome = RunServerCallOrThrow({kOptionAppForm, procedure + u";1"_s, p});
    // An abandoned call ends without a message and before the return code is looked at.
    if (outcome.abandoned)
        return false;
    switch (outcome.returnValue()) {
    case server::company::AppOptionsSaved:
        return true;
    case server::company::AppOptionBackupDaysMissing:
        ShowInfoAndFocus(u"لطفاً تعداد روزهاي بين دو پشتيبان گيري خودکار را وارد کنيد"_s, EdAutoBackDay);
        return false;
    case server::company::AppOptionTaxMemoryUnknown:
        ShowInfoAndFocus(u"حافظه مالياتي انتخاب شده وجود ندارد"_s, CmbTaxMemory);
        return false;
    case server::company::AppOptionTaxMemoryTaken:
        ShowInfoAndFocus(u"حافظه مالياتي با اين شناسه قبلاً تعريف شده است"_s, EdNewMemId);
        return false;
    case server::company::AppOptionsNoCompany:
        ShowInfoMessage(u"تنظيمات شرکت جاري يافت نشد"_s);
        return false;
    // Any other code is handled as a refused value. The server's Column output is looked up in the
    // caller's map from column to widget. If the column is not in the map, or its box has no
    // caption, the general message is shown; otherwise the message names the caption and the focus
    // moves to that box.
    default: {
        // The refused column is the table's name for it: the user is told the box's caption instead.
        QWidget* box = boxes.value(outcome.output(u"Column"_s).toString());
        const QString caption = box ? boxCaption(box) : QString();
        if (caption.isEmpty())
            ShowInfoMessage(u"يکي از مقادير وارد شده در اين صفحه معتبر نيست"_s);
        else
            ShowInfoAndFocus(u"مقدار وارد شده براي «%1» معتبر نيست"_s.arg(caption), box);
        return false;
    }
    }
}

// The apply buttons made by addPage come here with their page's name. The literals have to equal
// the names given in the constructor, since a name without a match does nothing.
void TFOption_App::ApplyPage(const QString& name)
{
    if (name == u"PgPrint")
        ApplyPrint();
    else if (name == u"PgReport")
        ApplyReport();
    else if (name == u"PgGeneral")
        ApplyGeneral();
    else if (name == u"PgAlert")
        ApplyAlert();
    else if (name == u"PgDesktop")
        ApplyDesktop();
    else if (name == u"PgAccounting")
        ApplyAccounting();
    else if (name == u"PgCardReceipt")
        ApplyCardReceipt();
    else if (name == u"PgPriceChecker")
        ApplyPriceChecker();
    else if (name == u"PgTaxSystem")
        ApplyTaxSystem();
}

void TFOption_App::ApplyPrint()
{
    // Writes the same codes LoadAll reads. Direct printing is the last case, so it is also what is
    // sent if no output radio is checked.
    const QString output = RbOutScreen->isChecked() ? u"s"_s : RbOutFile->isChecked() ? u"d"_s : u"p"_s;
    if (!save(u"OptionApp_Print"_s, {{u"P_PrinterOutPut"_s, output},
                                     {u"P_ShowPrintOption"_s, RbShowPrintOption->isChecked() ? 1 : 0},
                                     {u"Co_HeaderV"_s, RbHeaderOn->isChecked() ? 1 : 0}}))
        return;
    // Comes after the save check, so a refused save does not trigger a re-read of the printer
    // options.
    FDM1->GetPrinterOption();
    ShowInfoMessage(OptionAppSavedText());
}

// Sends eleven values: three single choices plus a kind and a day count for each of the four
// report groups.
void TFOption_App::ApplyReport()
{
    QVariantHash p{{u"ViewRep_Detail_Kind"_s, RbRepSummary->isChecked() ? 1 : 0},
                   {u"SortBillGuys"_s, RbSortByNumber->isChecked() ? u"N"_s : u"D"_s},
                   {u"PriceList_Def"_s, RbPriceLatest->isChecked() ? u"LA"_s : u"LI"_s}};
    for (const ReportGroup& g : ReportGroups) {
        // Mirrors the loading loop. A group named RepAccount set to 30 days back sends
        // RepAccount_BdateKind "BT" and RepAccount_DayAgo 30; the year start sends "BY", with the
        // 0 its handler put into the days box.
        p.insert(g.column + u"_BdateKind"_s, g.yearStart->isChecked() ? u"BY"_s : u"BT"_s);
        p.insert(g.column + u"_DayAgo"_s, g.days->value());
    }
    if (!save(u"OptionApp_Report"_s, p))
        return;
    // Two refreshes, because the page mixes both sources: the detail kind and the bill sorting are
    // company columns, while the price list and the start dates belong to the year's Options.
    FDM1->GetReportOption();
    FDM1->ReadYearOptions();
    ShowInfoMessage(OptionAppSavedText());
}

void TFOption_App::ApplyGeneral()
{
    const QString fix = RbFixNew->isChecked() ? u"NS"_s : RbFixLast->isChecked() ? u"FL"_s : u"NO"_s;
    // An empty box is sent as NULL and not as 0, so the server can tell a missing number from a
    // typed zero. When it answers that the backup days are missing, save moves the focus back to
    // this box.
    const QString days = EdAutoBackDay->text().trimmed();
    if (!save(u"OptionApp_General"_s,
              {{u"AutoBackUp"_s, CbAutoBackUp->isChecked() ? 1 : 0},
               {u"AutoBackDay"_s, days.isEmpty() ? QVariant() : QVariant(days.toInt())},
               {u"AutoFixSanad"_s, fix},
               {u"CheqeInEtebar"_s, CbCheqeInEtebar->isChecked() ? 1 : 0},
               {u"PassCheqeInEtebar"_s, RbPassYes->isChecked() ? 1 : 0},
               {u"PassCheqeInEtebarDay"_s, SpPassDays->value()},
               {u"BackupDefaultPath"_s, EdBackupPath->text()},
               {u"SaveEachActionAtSelfSanad"_s, CbSaveEachAction->isChecked() ? 1 : 0},
               // The minutes box: an unticked lock has 0 in it.
               {u"TimeToLock"_s, SpLockMinutes->value()},
               {u"ShowAutoUpdateOnStart"_s, CbAutoUpdate->isChecked() ? 1 : 0},
               {u"DoCheckMifareDevice"_s, CbCheckMifare->isChecked() ? 1 : 0}}))
        return;
    FDM1->GetV_RegulationOption();
    FDM1->GetBackupOption();
    // The lock minutes and the start-up switches are read with the desktop and general options.
    FDM1->GetDesktopOption();
    FDM1->GetGeneralOption();
    FDM0->MSQuery1->close();
    ShowInfoMessage(OptionAppSavedText());
}

// Saves the warnings together with the credit rule, where "S" refuses the invoice and "A" only
// warns. LoadAll treats everything except "S" as warning only.
void TFOption_App::ApplyAlert()
{
    if (!save(u"OptionApp_Alert"_s,
              {{u"AlertOnEtebar"_s, CbAlertOnEtebar->isChecked() ? 1 : 0},
               {u"AlertOnRepeririveCheqe"_s, CbAlertOnRepeatCheqe->isChecked() ? 1 : 0},
               {u"AlertOnNegativeChash"_s, CbAlertOnNegativeCash->isChecked() ? 1 : 0},
               {u"AlertOnNegativeBank"_s, CbAlertOnNegativeBank->isChecked() ? 1 : 0},
               {u"TaskReminderIsActive"_s, RbReminderOn->isChecked() ? 1 : 0},
               {u"CanRepeatBNCheqe"_s, CbRepeatBackNumber->isChecked() ? 1 : 0},
               {u"ActionOnIllegalCreadit"_s, RbCreditRefuse->isChecked() ? u"S"_s : u"A"_s}}))
        return;
    // Shows what is now stored. It reloads the other pages too, so edits not applied there are
    // replaced by the stored values.
    LoadAll();
    // FDM2 may not exist while this dialog is in use, so it is tested before the call.
    if (FDM2)
        FDM2->GetAlertOption();
    // The credit rule, ActionOnIllegalCreadit, is a column of the year's Options, so the year's
    // options have to be read again as well.
    FDM1->ReadYearOptions();
    ShowInfoMessage(OptionAppSavedText());
}

void TFOption_App::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through close(), the same path as the B_Return button, and is not passed on to
    // QDialog's own Escape handling. Other keys keep the dialog's default behaviour.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFOption_App::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

// Does not call LoadAll, so showing the dialog again does not bring in values stored in the
// meantime.
void TFOption_App::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tax switch and the payment-link switch are applied again whenever the form comes up.
    UpdateEnabling();
}
