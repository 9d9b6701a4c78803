/*
 * Builds a settings dialog that links chart accounts to fixed roles, from one static table of
 * tabs, columns and pickers. Showing a tab fills its heading pickers and then selects the stored
 * codes; applying it writes the selected codes back to AutoCode and AutoHesab in one transaction,
 * and cancelling reloads them. The posting-mode page has no entry in the table, so loading and
 * applying treat it as a special case on Options. A separate page edits the Jary rows of one
 * entity, and the same rows supply the heading lists of several tabs.
 */
#include "UOption_Accounting.h"

#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Which accounts a picker offers: the heading list of its tab, or the postable accounts.
enum class List { Heading, Postable };

// One picker of a column tab. Table and list are independent: the table says where the code is
// stored, the list says which accounts are offered. AccCodeLAP, for example, is stored in AutoCode
// yet offers postable accounts.
struct PickerDef {
    // Serves as SQL column name, parameter name, widget object name and key in m_pickers, so it
    // must be a real column of its table and must not occur twice in the whole table, not even on
    // different tabs.
    const char* column;
    const char* table;
    List list;
};

// The heading list a tab sets when shown: all headings, one entity's, or (postable-only tabs) unchanged.
constexpr int kAllHeadings = 0;
constexpr int kUnchanged = -1;

// One page of pickers. buildColumnTab makes the widgets from it, while fillHeadings, loadStored
// and ApplyTab look it up again by name.
struct TabDef {
    // The page's object name and its key in m_tabs; ShowTab, ApplyTab and CancelTab take this
    // string.
    const char* name;
    const char* caption;
    // Either one of the two constants above or an entity code, 101 to 106 in this table, which
    // fillHeadings binds to Jary.E_Code. It concerns Heading pickers only; the Postable ones on
    // the same tab ignore it.
    int headings;
    std::vector<PickerDef> pickers;
};

constexpr List H = List::Heading;
constexpr List P = List::Postable;

// The table is built on the first call and lives until the program ends, so references and the
// pointers from findTab stay valid. The order of its entries is the order of the tabs on screen.
const std::vector<TabDef>& columnTabs()
{
    static const std::vector<TabDef> tabs{
        {"TbVijeh",
         "سرفصل هاي حسابداري ويژه",
         kAllHeadings,
         {{"Acc_Bedeh", "AutoCode", H},
          {"Acc_Bestan", "AutoCode", H},
          {"Acc_Sandogh", "AutoCode", H},
          {"Acc_AsnadDaryafty", "AutoCode", H},
          {"Acc_AsnadPardakhty", "AutoCode", H},
          {"Acc_Hazine", "AutoCode", H},
          {"Acc_Daramad", "AutoCode", H}}},
        {"TbPersonnel",
         "حسابهاي مرتبط با امور پرسنلي",
         102,
         {{"Acc_HoghooghPardakti", "AutoCode", H},
          {"Acc_HoghoghPersonnel", "AutoCode", H},
          {"Acc_SalaryInsurance", "AutoCode", H},
          {"Acc_SalaryTax", "AutoCode", H},
          {"Acc_SalaryMoreAgent", "AutoCode", H},
          {"Acc_KarmozdPersonnel", "AutoCode", H},
          {"Acc_BimePardakhti", "AutoHesab", P},
          {"Acc_TaxPardakhti", "AutoHesab", P},
          {"Acc_PayMosaede", "AutoHesab", P}}},
        {"TbFinal",
         "حسابهاي مرتبط با عمليات پايان دوره",
         kUnchanged,
         {{"AccCodeLAP", "AutoCode", P},
          {"TarazeEftetahi", "AutoCode", P},
          {"TarazeEkhtetami", "AutoCode", P}}},
        {"TbSarmayeh",
         "حسابهاي مرتبط با سرمايه",
         104,
         {{"Acc_Sarmayeh_Avaliyeh", "AutoCode", H},
          {"AccCode_Sarmayeh", "AutoHesab", P},
          {"Acc_NotDivideSood", "AutoHesab", P}}},
        {"TbFactor_Hazineh",
         "حساب مقابل طرف هزينه حمل در فاکتورها",
         kUnchanged,
         {{"Acc_Tarafe_H_KH", "AutoHesab", P}, {"Acc_Tarafe_H_FO", "AutoHesab", P}}},
        {"TbFactor",
         "سرفصل حسابداري فاکتورها",
         101,
         {{"Acc_KH", "AutoCode", H},
          {"Acc_BKH", "AutoCode", H},
          {"Acc_KH_Tkhafif", "AutoCode", H},
          {"Acc_KH_Hazine", "AutoCode", H},
          {"Acc_FO", "AutoCode", H},
          {"Acc_BFO", "AutoCode", H},
          {"Acc_FO_Takhfif", "AutoCode", H},
          {"Acc_FO_Hazine", "AutoCode", H},
          {"Acc_Mojodi_begin_year", "AutoCode", H},
          {"Acc_BahayTamamShodeh", "AutoHesab", P}}},
        {"TbFactor_S",
         "حسابهاي مرتبط با فاکتور خدمات",
         106,
         {{"Acc_FO_S_Kala", "AutoCode", H},
          {"Acc_KH_S_Kala", "AutoCode", H},
          {"Acc_Takh_Kh_S", "AutoHesab", P},
          {"Acc_Takh_FO_S", "AutoHesab", P}}},
        {"TbBank",
         "حسابهاي مرتبط با بانک  و اسناد برات",
         105,
         {{"Acc_Bank_Jary", "AutoCode", H},
          {"Acc_Bank_InFlow", "AutoCode", H},
          {"Acc_Bank_Hazineh", "AutoCode", H}}},
        {"TbAssets",
         "حسابهاي مرتبط با دارايي هاي ثابت",
         103,
         {{"Acc_Assets_Arzesh", "AutoCode", H},
          {"Acc_Assets_Zakhireh", "AutoCode", H},
          {"Acc_Assets_Hazineh", "AutoCode", H},
          {"Acc_AssetsActionDaramad", "AutoHesab", P},
          {"Acc_AssetsActionHazine", "AutoHesab", P}}},
        {"TbTakhfif",
         "حسابهاي مرتبط با تخفيفات",
         kUnchanged,
         {{"Acc_Bfo_T_Kolly", "AutoHesab", P},
          {"Acc_Bkh_T_Kolly", "AutoHesab", P},
          {"Acc_Takh_DVajh", "AutoHesab", P},
          {"Acc_Takh_PVajh", "AutoHesab", P}}},
        {"TbZayeat",
         "حسابهاي مرتبط با كسورات کالا",
         kUnchanged,
         {{"Acc_Zayeat_Hazineh", "AutoHesab", P},
          {"Acc_Hesabe_Zayeat", "AutoHesab", P},
          {"Acc_KMasraf_Hazineh", "AutoHesab", P},
          {"Acc_Hesabe_Masraf", "AutoHesab", P},
          {"Acc_KMafghod_Hazineh", "AutoHesab", P},
          {"Acc_Hesabe_Mafghod", "AutoHesab", P},
          {"Acc_Award_Hazineh", "AutoHesab", P},
          {"Acc_Hesabe_Award", "AutoHesab", P}}},
        {"TbTovlid",
         "حسابهاي مرتبط با توليد كالا",
         kAllHeadings,
         {{"Acc_InManuf_Mojodi", "AutoCode", H},
          {"Acc_ManuF_H", "AutoCode", H},
          {"Acc_ManuF_R", "AutoCode", H},
          {"Acc_HazainehTovlid", "AutoCode", H}}},
        {"TbTax",
         "حسابهاي مرتبط با ماليات بر ارزش افزوده",
         kUnchanged,
         {{"Acc_MaliatBarArzeshKH", "AutoHesab", P}, {"Acc_MaliatBarArzeshFO", "AutoHesab", P}}},
        {"TbVisitorAcc", "حسابهاي مرتبط با بازاريابها", kAllHeadings, {{"Acc_WagePardakhti", "AutoCode", H}}},
        {"Tb_Aghsat_Acc",
         "حسابهاي مرتبط با فروش اقساط",
         kAllHeadings,
         {{"Acc_AghsatBedeh", "AutoCode", H},
          {"Acc_Daramad_Aghsat", "AutoHesab", P},
          {"Acc_Hazineh_Aghsat", "AutoHesab", P}}},
        {"Tb_Tolid_Acc",
         "حساب مرتبط با هزينه هاي توليد",
         kUnchanged,
         {{"Acc_Tovlid_Hazineh", "AutoHesab", P}}},
        {"Tb_Cheqe",
         "حساب مرتبط با اسناد دريافتني و اسناد پرداختني",
         kUnchanged,
         {{"Acc_Cheqe_Daryafty", "AutoHesab", P},
          {"Acc_Cheqe_Pardakhty", "AutoHesab", P},
          {"Acc_Cheqe_Bargashty", "AutoHesab", P}}},
        {"Tb_Loyality",
         "حسابهاي مرتبط با وفاداري مشتري",
         kAllHeadings,
         {{"Acc_LoyaltiHazineh", "AutoHesab", P},
          {"Acc_GiftCardHazineh", "AutoHesab", P},
          {"Acc_ControlLoyalCard", "AutoCode", H},
          {"Acc_TControlLoyalCard", "AutoCode", H}}},
        {"Tb_Credit",
         "حسابهاي مرتبط با کارت های اعتباری",
         kAllHeadings,
         {{"Acc_GCreditCard", "AutoCode", H},
          {"Acc_GDebitCard", "AutoCode", H},
          {"Acc_ControlCreditCard", "AutoCode", H},
          {"Acc_TControlCreditCard", "AutoCode", H}}},
        {"Tb_Loan",
         "حسابهاي مرتبط با وام هاي پرداختني",
         kAllHeadings,
         {{"Acc_VamPardakhtani", "AutoCode", H},
          {"Acc_MakharejeVam", "AutoCode", H},
          {"Acc_HazinehVan", "AutoCode", H}}},
        {"Tb_Booth",
         "حساب مرتبط با تامین کنندگان کالا",
         kAllHeadings,
         {{"Acc_BoExhBes", "AutoCode", H}, {"Acc_BoExhDaramad", "AutoCode", H}}},
        // Shown on the posting-mode page, not among the column tabs.
        {"TbCollapsHesab",
         "حسابهاي لازم براي ثبت فاکتورها به صورت خلاصه",
         kUnchanged,
         {{"Acc_Kh_Kolly", "AutoHesab", P},
          {"Acc_Bkh_Kolly", "AutoHesab", P},
          {"Acc_Kh_T_Kolly", "AutoHesab", P},
          {"Acc_Kh_H_Kolly", "AutoHesab", P},
          {"Acc_Fo_Kolly", "AutoHesab", P},
          {"Acc_Bfo_Kolly", "AutoHesab", P},
          {"Acc_Fo_T_Kolly", "AutoHesab", P},
          {"Acc_Fo_H_Kolly", "AutoHesab", P}}},
    };
    return tabs;
}

// The picker labels, by column.
QString labelOf(const char* column)
{
    // A column without an entry here is labelled with its own column name, through the default
    // passed to value() below.
    static const QHash<QString, const char*> labels{
        {"Acc_Bedeh", "سرفصل بدهکاران"},
        {"Acc_Bestan", "سرفصل بستانکاران"},
        {"Acc_Sandogh", "سرفصل صندوق ها"},
        {"Acc_AsnadDaryafty", "سرفصل اسناد دريافتني"},
        {"Acc_AsnadPardakhty", "سرفصل اسناد پرداختني"},
        {"Acc_Hazine", "سرفصل هزينه ها"},
        {"Acc_Daramad", "سرفصل درآمدها"},
        {"Acc_HoghooghPardakti", "حقوق پرداختني"},
        {"Acc_HoghoghPersonnel", "هزينه حقوق پرسنل"},
        {"Acc_SalaryInsurance", "هزينه بيمه سهم کارفرما"},
        {"Acc_SalaryTax", "هزينه ماليات حقوق"},
        {"Acc_SalaryMoreAgent", "ساير کسورات قانوني"},
        {"Acc_KarmozdPersonnel", "هزينه کارمزد پرسنل"},
        {"Acc_BimePardakhti", "بيمه پرداختني"},
        {"Acc_TaxPardakhti", "ماليات حقوق پرداختني"},
        {"Acc_PayMosaede", "پرداخت کننده مساعده پرسنل"},
        {"AccCodeLAP", "خلاصه سود و زيان"},
        {"TarazeEftetahi", "تراز افتتاحيه"},
        {"TarazeEkhtetami", "تراز اختتاميه"},
        {"Acc_Sarmayeh_Avaliyeh", "سرمايه اوليه سهامداران"},
        {"AccCode_Sarmayeh", "سرمايه افتتاحيه شرکت"},
        {"Acc_NotDivideSood", "سود و زيان انباشته"},
        {"Acc_Tarafe_H_KH", "طرف هزينه حمل خريد"},
        {"Acc_Tarafe_H_FO", "طرف هزينه حمل فروش"},
        {"Acc_KH", "خريد"},
        {"Acc_BKH", "برگشت از خريد و تخفيفات"},
        {"Acc_KH_Tkhafif", "تخفيفات نقدي خريد"},
        {"Acc_KH_Hazine", "هزينه حمل کالاي خريداري شده"},
        {"Acc_FO", "فروش"},
        {"Acc_BFO", "برگشت از فروش و تخفيفات"},
        {"Acc_FO_Takhfif", "تخفيفات نقدي فروش"},
        {"Acc_FO_Hazine", "هزينه حمل کالاي فروش رفته"},
        {"Acc_Mojodi_begin_year", "موجودي کالاي ابتداي دوره"},
        {"Acc_BahayTamamShodeh", "بهاي تمام شده کالاي فروش رفته"},
        {"Acc_FO_S_Kala", "فروش خدمات"},
        {"Acc_KH_S_Kala", "خريد خدمات"},
        {"Acc_Takh_Kh_S", "تخفيف فاکتور خريد خدمات"},
        {"Acc_Takh_FO_S", "تخفيف فاکتور فروش خدمات"},
        {"Acc_Bank_Jary", "حساب جاري بانک ها"},
        {"Acc_Bank_InFlow", "اسناد در جريان وصول"},
        {"Acc_Bank_Hazineh", "هزينه کارمزد بانک"},
        {"Acc_Assets_Arzesh", "ارزش دارايي هاي ثابت"},
        {"Acc_Assets_Zakhireh", "استهلاک انباشته"},
        {"Acc_Assets_Hazineh", "هزينه استهلاک"},
        {"Acc_AssetsActionDaramad", "درآمد عمليات دارايي"},
        {"Acc_AssetsActionHazine", "هزينه عمليات دارايي"},
        {"Acc_Bfo_T_Kolly", "تخفيف برگشت از فروش"},
        {"Acc_Bkh_T_Kolly", "تخفيف برگشت از خريد"},
        {"Acc_Takh_DVajh", "تخفيف دريافت وجه"},
        {"Acc_Takh_PVajh", "تخفيف پرداخت وجه"},
        {"Acc_Zayeat_Hazineh", "هزينه ضايعات"},
        {"Acc_Hesabe_Zayeat", "ضايعات کالا"},
        {"Acc_KMasraf_Hazineh", "هزينه مصرف داخلي"},
        {"Acc_Hesabe_Masraf", "مصرف کالا"},
        {"Acc_KMafghod_Hazineh", "هزينه کسري کالا"},
        {"Acc_Hesabe_Mafghod", "کسري کالا"},
        {"Acc_Award_Hazineh", "هزينه جوايز"},
        {"Acc_Hesabe_Award", "کالاي جايزه"},
        {"Acc_InManuf_Mojodi", "کالاي در جريان ساخت"},
        {"Acc_ManuF_H", "مواد ارسالي به توليد"},
        {"Acc_ManuF_R", "محصولات دريافتي از توليد"},
        {"Acc_HazainehTovlid", "هزينه هاي هر توليد"},
        {"Acc_MaliatBarArzeshKH", "ماليات و عوارض خريد"},
        {"Acc_MaliatBarArzeshFO", "ماليات و عوارض فروش"},
        {"Acc_WagePardakhti", "پورسانت پرداختني بازاريابها"},
        {"Acc_AghsatBedeh", "بدهکاران اقساطي"},
        {"Acc_Daramad_Aghsat", "درآمد فروش اقساطي"},
        {"Acc_Hazineh_Aghsat", "هزينه فروش اقساطي"},
        {"Acc_Tovlid_Hazineh", "هزينه هاي توليد"},
        {"Acc_Cheqe_Daryafty", "چک هاي دريافتني"},
        {"Acc_Cheqe_Pardakhty", "چک هاي پرداختني"},
        {"Acc_Cheqe_Bargashty", "چک هاي برگشتي"},
        {"Acc_LoyaltiHazineh", "هزينه امتياز مشتريان"},
        {"Acc_GiftCardHazineh", "هزينه کارت هديه"},
        {"Acc_ControlLoyalCard", "انتظامي کارت هاي امتياز"},
        {"Acc_TControlLoyalCard", "طرف انتظامي کارت هاي امتياز"},
        {"Acc_GCreditCard", "کارت هاي خريد (بستانکاران)"},
        {"Acc_GDebitCard", "کارت هاي خريد (بدهکاران)"},
        {"Acc_ControlCreditCard", "انتظامي کارت هاي اعتباري"},
        {"Acc_TControlCreditCard", "طرف انتظامي کارت هاي اعتباري"},
        {"Acc_VamPardakhtani", "وام هاي پرداختني"},
        {"Acc_MakharejeVam", "مخارج انتقالي وام"},
        {"Acc_HazinehVan", "هزينه وام"},
        {"Acc_BoExhBes", "بستانکاران تامين کنندگان"},
        {"Acc_BoExhDaramad", "درآمد تامين کنندگان"},
        {"Acc_Kh_Kolly", "خريد"},
        {"Acc_Bkh_Kolly", "برگشت از خريد و تخفيفات"},
        {"Acc_Kh_T_Kolly", "تخفيفات نقدي خريد"},
        {"Acc_Kh_H_Kolly", "هزينه حمل خريد"},
        {"Acc_Fo_Kolly", "فروش"},
        {"Acc_Bfo_Kolly", "برگشت از فروش و تخفيفات"},
        {"Acc_Fo_T_Kolly", "تخفيفات نقدي فروش"},
        {"Acc_Fo_H_Kolly", "هزينه حمل فروش"},
    };
    return QString::fromUtf8(labels.value(QLatin1String(column), column));
}

// Answers nullptr for a name outside the table. That includes kCollapsOption, which is why
// loadStored and ApplyTab test for that name before they come here.
const TabDef* findTab(const QString& name)
{
    for (const TabDef& t : columnTabs())
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

const QString kCollapsOption = u"TbCollapsOption"_s;
const QString kApplied = u"تغييرات مورد نظر شما اعمال شد"_s;

// The invoice headings of AutoCode: no account filed directly under one of them is offered as postable.
const char* const kInvoiceHeadings =
    "Acc_KH, Acc_FO, Acc_BKH, Acc_BFO, Acc_Mojodi_begin_year, Acc_FO_Takhfif, Acc_KH_Tkhafif, Acc_KH_Hazine, "
    "Acc_FO_Hazine";

// Runs a query that must return Acc_Code and Acc_Name and gives the rows as (code, name) pairs in
// the order of the query. The text may contain :E only when an entity is passed.
QList<QPair<QString, QString>> readAccounts(const QString& sql, const QVariant& entity = {})
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    // A default QVariant is invalid and means that there is no parameter to bind; an entity code,
    // even 0, would be valid and is bound.
    if (entity.isValid())
        q.setParam(u"E"_s, entity);
    q.open();
    QList<QPair<QString, QString>> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.fieldByName(u"Acc_Code"_s).asString(), q.fieldByName(u"Acc_Name"_s).asString()});
    return out;
}

// Names are shown left-trimmed; the picker's data is the account code, an empty first entry "none".
void fillPicker(QComboBox* box, const QList<QPair<QString, QString>>& accounts)
{
    // Clearing also drops the selection and any entry that loadStored appended, so a refilled
    // picker has to be loaded again afterwards.
    box->clear();
    // This entry carries no data, so its currentData() reads as an empty string and ApplyTab
    // stores NULL for it. loadStored relies on it being at index 0.
    box->addItem(QString());
    for (const auto& [code, name] : accounts) {
        QString shown = name;
        while (!shown.isEmpty() && shown.front().isSpace())
            shown.remove(0, 1);
        // The code is shown after the name, which keeps accounts of the same name apart: name
        // "Bank" with code "1101" appears as "Bank (1101)", while the data is just "1101".
        box->addItem(u"%1 (%2)"_s.arg(shown, code), code);
    }
}

} // namespace

// The order matters: all pages are built first, then disabled for users without the right, then
// filled, and the tab signals are connected last, before the first tab is loaded by hand.
TFOption_Accounting::TFOption_Accounting(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FOption_Accounting"_s);
    FOption_Accounting = this; // the opening action brings this instance to the front
    setWindowTitle(u"تنظيمات حسابداري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PG0 = new QTabWidget(this);
    root->addWidget(PG0);

    auto* accPage = new QWidget;
    accPage->setObjectName(u"PG0TbAccCode"_s);
    PGAccCode = new QTabWidget(accPage);
    (new QVBoxLayout(accPage))->addWidget(PGAccCode);
    auto* entityPage = new QWidget;
    entityPage->setObjectName(u"PG0TbEntity"_s);
    auto* modePage = new QWidget;
    modePage->setObjectName(u"PG0TbEmkanat"_s);
    PGEmkanat = new QTabWidget(modePage);
    (new QVBoxLayout(modePage))->addWidget(PGEmkanat);
    PG0->addTab(accPage, u"تنظيمات کدهاي حسابداري"_s);
    PG0->addTab(entityPage, u"ايجاد خودکار کد حسابداري"_s);
    PG0->addTab(modePage, u"نحوه ثبت فاکتورها"_s);
    // The outer pages are registered too, because the PG0 handler below recognises them by these
    // names. They have no apply step, so applyTabs does not list them.
    for (QWidget* w : {accPage, entityPage, modePage})
        m_tabs.insert(w->objectName(), w);

    // The posting mode, first page of its outer tab.
    auto* modeTab = new QWidget;
    modeTab->setObjectName(kCollapsOption);
    auto* modeLayout = new QVBoxLayout(modeTab);
    // The two buttons share the parent modeTab, which makes them mutually exclusive: checking one
    // in loadStored unchecks the other, and ApplyTab needs to look at RbSummary only.
    RbDetailed = new QRadioButton(u"ذخيره فاکتورها در سند بصورت مشروح"_s, modeTab);
    RbSummary = new QRadioButton(u"ذخيره فاکتورها در سند بصورت خلاصه"_s, modeTab);
    modeLayout->addWidget(RbDetailed);
    modeLayout->addWidget(RbSummary);
    auto* modeButtons = new QHBoxLayout;
    auto* modeApply = new QPushButton(u"اعمال تغييرات"_s, modeTab);
    auto* modeCancel = new QPushButton(u"لغو تغييرات"_s, modeTab);
    modeButtons->addWidget(modeApply);
    modeButtons->addWidget(modeCancel);
    modeLayout->addLayout(modeButtons);
    modeLayout->addStretch();
    connect(modeApply, &QPushButton::clicked, this, [this] { ApplyTab(kCollapsOption); });
    connect(modeCancel, &QPushButton::clicked, this, [this] { CancelTab(kCollapsOption); });
    PGEmkanat->addTab(modeTab, u"نحوه ثبت فاکتورها"_s);
    m_tabs.insert(kCollapsOption, modeTab);

    // TbCollapsHesab goes beside the posting-mode page in PGEmkanat and the other tabs into
    // PGAccCode. The posting-mode page was added before this loop and so stays the first page of
    // PGEmkanat.
    const std::vector<TabDef>& tabs = columnTabs();
    for (int i = 0; i < int(tabs.size()); ++i)
        buildColumnTab(QLatin1String(tabs[i].name) == QLatin1String("TbCollapsHesab") ? PGEmkanat : PGAccCode,
                       i);

    // Entity headings.
    auto* entityLayout = new QVBoxLayout(entityPage);
    CbEntity = new QComboBox(entityPage);
    entityLayout->addWidget(CbEntity);
    auto* lists = new QHBoxLayout;
    // Makes a search field above a list and assigns both to the members passed by reference, so
    // the members are valid only after the call. The caller must put the returned layout into a
    // parent layout.
    const auto makeList = [entityPage](QLineEdit*& search, QTreeWidget*& list, const QStringList& headers) {
        auto* column = new QVBoxLayout;
        search = new QLineEdit(entityPage);
        list = new QTreeWidget(entityPage);
        list->setRootIsDecorated(false);
        list->setHeaderLabels(headers);
        column->addWidget(search);
        column->addWidget(list);
        return column;
    };
    lists->addLayout(makeList(EdSearchExist, MsExistCode, {u"کد"_s, u"نام"_s, u"سطح"_s}));
    auto* middle = new QVBoxLayout;
    B_Add = new QPushButton(u"افزودن"_s, entityPage);
    B_Remove = new QPushButton(u"حذف"_s, entityPage);
    middle->addStretch();
    middle->addWidget(B_Add);
    middle->addWidget(B_Remove);
    middle->addStretch();
    lists->addLayout(middle);
    lists->addLayout(makeList(EdSearchSelected, MsSelectedCode, {u"کد"_s, u"نام"_s}));
    entityLayout->addLayout(lists);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so filling the box
    // below does not read any lists. Choosing the same entity again reads them afresh.
    connect(CbEntity, &QComboBox::activated, this, &TFOption_Accounting::SelectEntity);
    connect(B_Add, &QPushButton::clicked, this, &TFOption_Accounting::AddHeading);
    connect(B_Remove, &QPushButton::clicked, this, &TFOption_Accounting::RemoveHeading);
    for (auto [search, list] :
         {std::pair{EdSearchExist, MsExistCode}, std::pair{EdSearchSelected, MsSelectedCode}}) {
        // Jumps to the first row whose name (column 1) begins with the text, respecting case;
        // without a match the current row stays. An empty text matches every name, so emptying the
        // field selects the first row.
        connect(search, &QLineEdit::textChanged, this, [list](const QString& text) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(1).startsWith(text)) {
                    list->setCurrentItem(list->topLevelItem(i));
                    return;
                }
        });
        // Enter moves the focus to the list, where the row found can be changed with the arrow
        // keys.
        connect(search, &QLineEdit::returnPressed, list, [list] { list->setFocus(); });
    }

    B_Return = new QPushButton(u"بازگشت  Esc"_s, this);
    root->addWidget(B_Return);
    connect(B_Return, &QPushButton::clicked, this, &TFOption_Accounting::B_ReturnClick);

    // Only administrators change the settings; the others see them.
    if (IsAdminGroup != 1) {
        // The pages are disabled one by one, not the tab widgets, so the tabs can still be
        // switched. This has to follow the building of the pages, since the loop reaches only
        // those already added.
        for (int i = 0; i < PGAccCode->count(); ++i)
            PGAccCode->widget(i)->setEnabled(false);
        for (int i = 0; i < PGEmkanat->count(); ++i)
            PGEmkanat->widget(i)->setEnabled(false);
        entityPage->setEnabled(false);
    }

    // Brings the open shared datasets up to date before this dialog reads its own lists;
    // closeEvent does the same again after the changes.
    refreshShared();
    // Postable means level 2 or deeper, with no child and none allowed. The column names in the
    // subquery belong to AutoCode, so P_Code is compared with the headings stored there; a heading
    // that is NULL matches nothing and excludes nothing. The list is read once per dialog, so a
    // heading changed on TbFactor affects it when the dialog is next created.
    m_postable = readAccounts(uR"sql(
        SELECT a.Acc_Code, a.Acc_Name FROM Accounting_Code a WHERE
        a.Acc_Level >= 2 AND a.Has_Child = 0 AND a.Can_Child = 0 AND
        NOT EXISTS (SELECT 1 FROM AutoCode c WHERE a.P_Code IN (%1))
        ORDER BY a.Acc_Code)sql"_s.arg(QLatin1String(kInvoiceHeadings)));
    // All Postable pickers share this one list and are filled here only; fillHeadings leaves them
    // alone. Their selection is set later, when ShowTab loads the tab.
    for (const TabDef& t : columnTabs())
        for (const PickerDef& p : t.pickers)
            if (p.list == List::Postable)
                fillPicker(m_pickers.value(QLatin1String(p.column)), m_postable);

    TMSQuery entities(ActiveYearConnection());
    entities.setSqlText(uR"sql(SELECT E_Code, E_Name FROM Entity ORDER BY E_Code)sql"_s);
    entities.open();
    for (entities.first(); !entities.eof(); entities.next())
        CbEntity->addItem(entities.fieldByName(u"E_Name"_s).asString(),
                          entities.fieldByName(u"E_Code"_s).asInteger());
    // A combo box selects the first item added to it. Resetting to -1 shows that no entity is
    // chosen until the user picks one.
    CbEntity->setCurrentIndex(-1);

    // Connected only now because adding the first page to a tab widget already emits
    // currentChanged, and ShowTab needs the pages and pickers to be complete.
    connect(PGAccCode, &QTabWidget::currentChanged, this,
            [this](int i) { ShowTab(PGAccCode->widget(i)->objectName()); });
    connect(PGEmkanat, &QTabWidget::currentChanged, this,
            [this](int i) { ShowTab(PGEmkanat->widget(i)->objectName()); });
    // Returning to an outer page always leads to a fixed inner tab, TbFactor or the posting mode.
    // If that tab is not current, setCurrentWidget emits currentChanged and the handler above
    // loads it; if it is already current no signal comes, so ShowTab is called directly. Either
    // way it is loaded once. The entity page is left as it was.
    connect(PG0, &QTabWidget::currentChanged, this, [this](int i) {
        if (PG0->widget(i) == m_tabs.value(u"PG0TbAccCode"_s))
            PGAccCode->currentWidget() == tab(u"TbFactor"_s)
                ? ShowTab(u"TbFactor"_s)
                : PGAccCode->setCurrentWidget(tab(u"TbFactor"_s));
        else if (PG0->widget(i) == m_tabs.value(u"PG0TbEmkanat"_s))
            PGEmkanat->currentWidget() == tab(kCollapsOption)
                ? ShowTab(kCollapsOption)
                : PGEmkanat->setCurrentWidget(tab(kCollapsOption));
    });
    // TbVijeh is the first page added and therefore already current, so this call emits no signal
    // and the explicit ShowTab below is what loads it.
    PGAccCode->setCurrentWidget(tab(u"TbVijeh"_s));
    ShowTab(u"TbVijeh"_s);
    // The posting-mode page is current in its tab widget from the start as well, so it gets its
    // stored state here.
    ShowTab(kCollapsOption);
}

// The global pointer is cleared only if it still refers to this dialog; if a later instance has
// taken it over, that one stays registered.
TFOption_Accounting::~TFOption_Accounting()
{
    if (FOption_Accounting == this)
        FOption_Accounting = nullptr;
}

// Creates the page of one table entry with an empty picker per column and its two buttons, and
// registers page and pickers by name. The pickers get entries later: Postable ones at the end of
// the constructor, Heading ones in fillHeadings.
void TFOption_Accounting::buildColumnTab(QTabWidget* parent, int tabIndex)
{
    const TabDef& def = columnTabs()[std::size_t(tabIndex)];
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(def.name));
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    for (const PickerDef& p : def.pickers) {
        auto* box = new QComboBox(page);
        box->setObjectName(QLatin1String(p.column));
        form->addRow(new QLabel(labelOf(p.column), page), box);
        m_pickers.insert(QLatin1String(p.column), box);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* apply = new QPushButton(u"اعمال تغييرات"_s, page);
    auto* cancel = new QPushButton(u"لغو تغييرات"_s, page);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addStretch();
    // Copied into the two lambdas, which run long after this method has returned.
    const QString name = page->objectName();
    connect(apply, &QPushButton::clicked, this, [this, name] { ApplyTab(name); });
    connect(cancel, &QPushButton::clicked, this, [this, name] { CancelTab(name); });
    parent->addTab(page, QString::fromUtf8(def.caption));
    m_tabs.insert(name, page);
}

QWidget* TFOption_Accounting::tab(const QString& name) const
{
    return m_tabs.value(name);
}

QComboBox* TFOption_Accounting::picker(const QString& column) const
{
    return m_pickers.value(column);
}

// The names ApplyTab accepts: each tab of the table, then the posting-mode page, which the table
// does not contain.
QStringList TFOption_Accounting::applyTabs() const
{
    QStringList out;
    for (const TabDef& t : columnTabs())
        out << QLatin1String(t.name);
    out << kCollapsOption;
    return out;
}

// Refills the Heading pickers of a tab from the database. For TbSarmayeh (104) only
// Acc_Sarmayeh_Avaliyeh is refilled, with the Jary accounts of entity 104, and its two Postable
// pickers are skipped. Headings added or removed on the entity page therefore appear the next time
// the tab is shown.
void TFOption_Accounting::fillHeadings(const QString& tabName)
{
    const TabDef* def = findTab(tabName);
    if (!def || def->headings == kUnchanged)
        return;
    const auto accounts = def->headings == kAllHeadings ? readAccounts(uR"sql(
                SELECT Acc_Code, Acc_Name FROM Accounting_Code WHERE Acc_Level >= 2
                AND Can_Child = 1 ORDER BY Acc_Code)sql"_s)
                                                        : readAccounts(uR"sql(
                SELECT a.Acc_Code, a.Acc_Name FROM Jary j JOIN Accounting_Code a ON
                a.Acc_Code = j.J_Code WHERE j.E_Code = :E ORDER BY a.Acc_Code)sql"_s,
                                                                       def->headings);
    for (const PickerDef& p : def->pickers)
        if (p.list == List::Heading)
            fillPicker(m_pickers.value(QLatin1String(p.column)), accounts);
}

// Sets the widgets of a tab to what the database holds, dropping choices not yet applied. The
// pickers must already have their entries, because codes are looked up among them.
void TFOption_Accounting::loadStored(const QString& tabName)
{
    if (tabName == kCollapsOption) {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(SELECT Collaps FROM Options WHERE rowID = 1)sql"_s);
        q.open();
        // Without an Options row the detailed mode is shown.
        const bool summary = !q.isEmpty() && q.fieldByName(u"Collaps"_s).asBoolean();
        (summary ? RbSummary : RbDetailed)->setChecked(true);
        return;
    }
    const TabDef* def = findTab(tabName);
    if (!def)
        return;
    // The columns of a tab may be spread over both tables, so each table gets its own SELECT:
    // TbPersonnel reads six columns from AutoCode and three from AutoHesab. ApplyTab splits the
    // tab in the same way.
    for (const char* table : {"AutoCode", "AutoHesab"}) {
        QStringList columns;
        // Compared by content, since equal string literals need not share one address.
        for (const PickerDef& p : def->pickers)
            if (qstrcmp(p.table, table) == 0)
                columns << QLatin1String(p.column);
        // TbTax, for example, has no AutoCode column; without this check the SELECT would have an
        // empty column list.
        if (columns.isEmpty())
            continue;
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(SELECT %1 FROM %2)sql"_s.arg(columns.join(u", "_s), QLatin1String(table)));
        q.open();
        for (const QString& c : columns) {
            QComboBox* box = m_pickers.value(c);
            // If the table has no row, every picker of this pass falls back to the empty entry.
            const QString code = q.isEmpty() ? QString() : q.fieldByName(c).asString();
            // No code means the empty entry at 0; findData gives -1 for a code that is not in the
            // list.
            int index = code.isEmpty() ? 0 : box->findData(code);
            // A stored account outside the list stays visible, so an apply of the tab keeps it.
            if (index < 0) {
                // With four entries (0 to 3) the missing code becomes entry 4 and count() - 1
                // selects it. It shows the bare code, as no name was read for it.
                box->addItem(code, code);
                index = box->count() - 1;
            }
            box->setCurrentIndex(index);
        }
    }
}

// Entries first, selection second: filling clears the pickers, so the reverse order would leave
// the heading pickers on the empty entry.
void TFOption_Accounting::ShowTab(const QString& name)
{
    fillHeadings(name);
    loadStored(name);
}

// Writes all columns of a tab, changed or not, from the current selection of its pickers. ShowTab
// must have run for the tab before: a picker that was never loaded has an empty code and would be
// stored as NULL.
void TFOption_Accounting::ApplyTab(const QString& name)
{
    TMSConnection& c = ActiveYearConnection();
    // One transaction covers the updates of both tables, so a failure in the second also takes
    // back the first.
    c.startTransaction();
    try {
        if (name == kCollapsOption) {
            TMSQuery q(c);
            q.setSqlText(uR"sql(UPDATE Options SET Collaps = :C WHERE rowID = 1)sql"_s);
            q.setParam(u"C"_s, RbSummary->isChecked() ? 1 : 0);
            q.execSql();
        } else if (const TabDef* def = findTab(name)) {
            for (const char* table : {"AutoCode", "AutoHesab"}) {
                QStringList sets;
                TMSQuery q(c);
                for (const PickerDef& p : def->pickers) {
                    if (qstrcmp(p.table, table) != 0)
                        continue;
                    const QString column = QLatin1String(p.column);
                    const QString code = m_pickers.value(column)->currentData().toString();
                    // arg() replaces both %1, so Acc_KH gives "Acc_KH = :Acc_KH" and each column
                    // has a parameter of its own name, matching the setParam below.
                    sets << u"%1 = :%1"_s.arg(column);
                    // "None" is stored as NULL, not as an empty string. The QVariant is a null of
                    // string type, so the parameter keeps its type.
                    q.setParam(column,
                               code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code));
                }
                if (sets.isEmpty())
                    continue;
                // For TbSarmayeh the first pass updates AutoCode with one column and the second
                // AutoHesab with two. There is no WHERE clause: each table is treated as a single
                // row of settings, as in loadStored.
                q.setSqlText(uR"sql(UPDATE %1 SET %2)sql"_s.arg(QLatin1String(table), sets.join(u", "_s)));
                q.execSql();
            }
        }
        c.commit();
    } catch (...) {
        // Rolls back only while a transaction is still open, since the failure may already have
        // ended it.
        if (c.inTransaction())
            c.rollback();
        // Passing the error on also skips the refreshes and the success message below.
        throw;
    }
    // Done after the commit, so the shared datasets reread the stored values. Datasets that are
    // not open are left closed.
    if (FDM1->TAutoHesab && FDM1->TAutoHesab->active())
        FDM1->TAutoHesab->refresh();
    if (FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    // FDM2 may be null here, whereas FDM1 has to exist for the whole life of the dialog.
    if (FDM2)
        FDM2->RefReshSarfaslCode();
    ShowInfoMessage(kApplied);
}

void TFOption_Accounting::CancelTab(const QString& name)
{
    // Only the selection is reset; the entries of the pickers are not read again as ShowTab would
    // do.
    loadStored(name);
}

// Makes the entity chosen in the box the one that both lists and the add and remove steps work on.
void TFOption_Accounting::SelectEntity(int index)
{
    const QVariant code = CbEntity->itemData(index);
    // The item's data is the E_Code. An index without data falls back to its position plus 100, so
    // position 2 would give 102.
    m_entity = code.isValid() ? code.toInt() : index + 100;
    // Clearing a search field may select the first row of its list; as this comes before the
    // reread, it touches only rows that are about to be replaced.
    EdSearchExist->clear();
    EdSearchSelected->clear();
    readEntityLists();
}

// Fills both lists for m_entity: on the left the headings that can still be assigned, on the right
// those assigned. AddHeading and RemoveHeading call it after each change, which moves the row from
// one list to the other. It deletes all items, so item pointers taken before the call are no
// longer valid.
void TFOption_Accounting::readEntityLists()
{
    MsExistCode->clear();
    MsSelectedCode->clear();
    // 0 means no entity is chosen; both lists then stay empty.
    if (m_entity == 0)
        return;
    TMSQuery exist(ActiveYearConnection());
    // Offers headings of level 2 or 3 that may have children, are not yet assigned to this entity
    // and have no Sanad row filed on the heading itself.
    exist.setSqlText(uR"sql(
            SELECT a.Acc_Code, a.Acc_Name, a.Acc_Level FROM Accounting_Code a WHERE a.Acc_Level IN (2, 3) AND
            a.Can_Child = 1 AND NOT EXISTS (SELECT 1 FROM Jary j WHERE j.E_Code = :E AND j.J_Code = a.Acc_Code)
            AND NOT EXISTS (SELECT 1 FROM Sanad s WHERE s.Acc_Code = a.Acc_Code) ORDER BY a.Acc_Code)sql"_s);
    exist.setParam(u"E"_s, m_entity);
    exist.open();
    for (exist.first(); !exist.eof(); exist.next())
        new QTreeWidgetItem(MsExistCode, {exist.fieldByName(u"Acc_Code"_s).asString(),
                                          exist.fieldByName(u"Acc_Name"_s).asString().trimmed(),
                                          exist.fieldByName(u"Acc_Level"_s).asString()});
    TMSQuery chosen(ActiveYearConnection());
    // The LEFT JOIN keeps an assigned code that is absent from Accounting_Code: it is listed with
    // its code, so it can still be chosen and removed.
    chosen.setSqlText(uR"sql(
        SELECT j.J_Code, a.Acc_Name FROM Jary j LEFT JOIN Accounting_Code a ON
        a.Acc_Code = j.J_Code WHERE j.E_Code = :E ORDER BY j.J_Code)sql"_s);
    chosen.setParam(u"E"_s, m_entity);
    chosen.open();
    // Names are trimmed in both lists because the search compares from the first character; a
    // leading blank would prevent a match.
    for (chosen.first(); !chosen.eof(); chosen.next())
        new QTreeWidgetItem(MsSelectedCode, {chosen.fieldByName(u"J_Code"_s).asString(),
                                             chosen.fieldByName(u"Acc_Name"_s).asString().trimmed()});
}

// Assigns the current row of the left list to the entity; without an entity or a current row it
// does nothing.
void TFOption_Accounting::AddHeading()
{
    QTreeWidgetItem* item = MsExistCode->currentItem();
    if (m_entity == 0 || !item)
        return;
    TMSQuery q(ActiveYearConnection());
    // J_ReadOnly 0 marks the row as removable, so RemoveHeading will accept it later.
    q.setSqlText(uR"sql(INSERT INTO Jary (E_Code, J_Code, J_ReadOnly) VALUES (:E, :J, 0))sql"_s);
    q.setParam(u"E"_s, m_entity);
    q.setParam(u"J"_s, item->text(0));
    q.execSql();
    readEntityLists();
}

// Takes the current heading away from the entity in three steps: the user confirms, the row's
// J_ReadOnly is checked, and only then is it deleted.
void TFOption_Accounting::RemoveHeading()
{
    QTreeWidgetItem* item = MsSelectedCode->currentItem();
    if (m_entity == 0 || !item)
        return;
    if (AskMessage(u"با انجام اين عمل ديگر کد حسابداري بصورت خودکار براي اين موجوديت ايجاد نمي "
                   "گردد\nآيا مطمئن هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The list does not hold J_ReadOnly, so it is read now for this very row. If the row has gone
    // in the meantime the result is empty, and the DELETE below simply finds nothing.
    TMSQuery ro(ActiveYearConnection());
    ro.setSqlText(uR"sql(SELECT J_ReadOnly FROM Jary WHERE E_Code = :E AND J_Code = :J)sql"_s);
    ro.setParam(u"E"_s, m_entity);
    ro.setParam(u"J"_s, item->text(0));
    ro.open();
    if (!ro.isEmpty() && ro.fieldByName(u"J_ReadOnly"_s).asBoolean()) {
        ShowInfoMessage(u"ايجاد کد حسابداري براي اين موجوديت به سبب صحت درستي اطلاعات الزامي است"_s);
        return;
    }
    TMSQuery del(ActiveYearConnection());
    del.setSqlText(uR"sql(DELETE FROM Jary WHERE E_Code = :E AND J_Code = :J)sql"_s);
    del.setParam(u"E"_s, m_entity);
    del.setParam(u"J"_s, item->text(0));
    del.execSql();
    readEntityLists();
}

// Rereads the shared datasets of FDM1 that exist and are open; the others are skipped, so none is
// opened by this.
void TFOption_Accounting::refreshShared()
{
    for (TMSQuery* q : {FDM1->TAutoCode, FDM1->TAutoHesab, FDM1->TOptions, FDM1->TDaramad, FDM1->THazineh,
                        FDM1->Tbank, FDM1->TSandogh})
        if (q && q->active())
            q->refresh();
}

// Refreshes the shared modules first and then closes; close() leads to closeEvent, which calls
// refreshShared as well.
void TFOption_Accounting::B_ReturnClick()
{
    FDM1->ModuleRefresh();
    if (FDM2)
        FDM2->RefReshSarfaslCode();
    close();
}

void TFOption_Accounting::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same way out as the return button. QDialog's own handling would reject the
    // dialog without the refreshes of B_ReturnClick.
    if (event->key() == Qt::Key_Escape) {
        B_ReturnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reached by the window's close button too, so the shared datasets are reread even when
// B_ReturnClick was not used.
void TFOption_Accounting::closeEvent(QCloseEvent* event)
{
    refreshShared();
    QDialog::closeEvent(event);
}
