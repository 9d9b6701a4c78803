#include "SeedChart.h"

#include "AccountsServer.h"
#include "YearVouchers.h"

#include "server/engine/SchemaRegistry.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

// Codes follow the standard lengths 1, 4, 8: a group digit, a 3-digit general segment, a 4-digit
// subsidiary segment. Every role account is a subsidiary, so it is postable until details are filed
// under it.
const SeedAccount kChart[] = {
    {"1", "دارايي ها", true, 1, '0'},
    {"1001", "موجودي نقد و بانک", true},
    {"10010001", "صندوق ها", true},
    {"10010002", "بانک ها - حساب جاري", true},
    {"1002", "حساب ها و اسناد دريافتني", true},
    {"10020001", "حساب هاي دريافتني (بدهکاران)", true},
    {"10020002", "اسناد دريافتني", true},
    // The received cheques' own account, so that a new company can take a cheque at once.
    {"1002000200001", "اسناد دريافتني نزد صندوق", false},
    // A bank's cheques handed in for collection, one detail per bank.
    {"10020003", "اسناد در جريان وصول", true},
    {"10020004", "ماليات بر ارزش افزوده خريد", false},
    // The customers' cheques that bounced, held until they are handed back or settled.
    {"10020005", "چک هاي برگشتي", false},
    {"1003", "موجودي کالا", true},
    {"10030001", "موجودي کالاي ابتداي دوره", false},
    // Production passes its materials and costs through work in process, one account per product.
    {"10030002", "کالاي در جريان ساخت", true},

    {"2", "بدهي ها", true, 1, '1'},
    {"2001", "حساب ها و اسناد پرداختني", true},
    {"20010001", "حساب هاي پرداختني (بستانکاران)", true},
    {"20010002", "اسناد پرداختني", true},
    // The issued cheques' own account, as above.
    {"2001000200001", "اسناد پرداختني جاري", false},
    {"20010008", "ماليات بر ارزش افزوده فروش", false},
    {"20010009", "هزينه حمل پرداختني", false},
    {"2002", "حقوق و مزاياي پرسنل", true},
    {"20020001", "حقوق پرداختني", true},
    {"20020002", "کارمزد پرسنل", true},
    // Both insurance shares of the posted salaries until they are paid.
    {"20020003", "بيمه پرداختني", false},

    {"3", "حقوق صاحبان سرمايه", true, 1, '1'},
    {"3001", "سرمايه", true},
    {"30010001", "سرمايه", false},
    // The temporary accounts' result of each year, closed into it through the summary below.
    {"3004", "سود و زيان انباشته", true},
    {"30040001", "سود و زيان تقسيم نشده", false},

    {"4", "درآمدها", true, 2, '1'},
    {"4001", "فروش", true},
    // The invoice headings take the items' own accounts of line-by-line posting.
    {"40010001", "فروش کالا", true},
    {"40010002", "برگشت از فروش", true},
    {"40010003", "تخفيفات فروش", true},
    {"40010004", "فروش خدمات", true},
    {"4002", "ساير درآمدها", true},
    {"40020001", "درآمدها", true},
    // Summary posting of invoices.
    {"4003", "فروش کالا - ثبت خلاصه", true},
    {"40030001", "فروش کالا - خلاصه", false},
    {"40030002", "برگشت از فروش - خلاصه", false},
    {"40030003", "تخفيفات فروش - خلاصه", false},
    {"40030004", "تخفيفات برگشت از فروش", false},

    {"5", "خريد و بهاي تمام شده", true, 2, '0'},
    {"5001", "خريد", true},
    {"50010001", "خريد کالا", true},
    {"50010002", "برگشت از خريد", true},
    {"50010003", "تخفيفات خريد", true},
    {"50010004", "هزينه هاي خريد", false},
    {"50010005", "خريد خدمات", true},
    {"50010006", "بهاي تمام شده کالاي فروش رفته", false},
    {"50010007", "خريد کالا - خلاصه", false},
    {"50010008", "تخفيفات خريد - خلاصه", false},
    {"50010009", "برگشت از خريد - خلاصه", false},
    {"50010010", "تخفيفات برگشت از خريد", false},
    {"50010011", "هزينه حمل کالاي خريداري شده", false},
    // Under periodic inventory the goods an expense invoice takes out leave the purchases through these.
    {"50010020", "مصرف کالا", false},
    {"50010021", "ضايعات کالا", false},
    {"50010022", "کسري کالا", false},
    {"50010023", "کالاي جايزه", false},
    // Under periodic inventory production moves goods through these, one account per item.
    {"50010024", "مواد ارسالي به توليد", true},
    {"50010025", "محصولات دريافتي از توليد", true},

    {"6", "هزينه ها", true, 2, '0'},
    {"6001", "هزينه هاي عمومي و اداري", true},
    {"60010001", "هزينه ها", true},
    {"60010002", "هزينه مصرف داخلي کالا", false},
    {"60010003", "هزينه ضايعات کالا", false},
    {"60010004", "هزينه کسري کالا", false},
    // Charges the banks take, one detail per bank.
    {"60010005", "هزينه هاي بانکي", true},
    {"60010006", "هزينه حمل کالاي فروش رفته", false},
    // The salary's expense and the employer's insurance share, one detail per employee.
    {"60010007", "هزينه حقوق پرسنل", true},
    {"60010008", "هزينه بيمه سهم کارفرما", true},
    {"60010009", "هزينه هاي توليد", true},

    // Used only by the opening and closing vouchers; no report reads them.
    {"9", "حساب هاي واسط", true, 4, '0'},
    {"9001", "حساب هاي واسط افتتاحيه و اختتاميه", true},
    {"90010001", "تراز افتتاحيه", false},
    {"90010002", "تراز اختتاميه", false},
    // The year closing passes the temporary accounts through it on to undivided profit.
    {"90010003", "خلاصه سود و زيان", false},
};

const SeedRole kRoles[] = {
    {"AutoCode", "Acc_Sandogh", "10010001"},
    {"AutoCode", "Acc_Bank_Jary", "10010002"},
    {"AutoCode", "Acc_Bank_InFlow", "10020003"},
    {"AutoCode", "Acc_Bank_Hazineh", "60010005"},
    {"AutoCode", "Acc_AsnadDaryafty", "10020002"},
    {"AutoCode", "Acc_AsnadPardakhty", "20010002"},
    {"AutoCode", "Acc_Bedeh", "10020001"},
    {"AutoCode", "Acc_Bestan", "20010001"},
    {"AutoCode", "Acc_KH", "50010001"},
    {"AutoCode", "Acc_FO", "40010001"},
    {"AutoCode", "Acc_BKH", "50010002"},
    {"AutoCode", "Acc_BFO", "40010002"},
    {"AutoCode", "Acc_Mojodi_begin_year", "10030001"},
    {"AutoCode", "Acc_FO_Takhfif", "40010003"},
    {"AutoCode", "Acc_KH_Tkhafif", "50010003"},
    {"AutoCode", "Acc_KH_Hazine", "50010004"},
    {"AutoCode", "Acc_HoghooghPardakti", "20020001"},
    {"AutoCode", "Acc_KarmozdPersonnel", "20020002"},
    {"AutoCode", "Acc_HoghoghPersonnel", "60010007"},
    {"AutoCode", "Acc_SalaryInsurance", "60010008"},
    {"AutoHesab", "Acc_BimePardakhti", "20020003"},
    {"AutoCode", "Acc_FO_S_Kala", "40010004"},
    {"AutoCode", "Acc_KH_S_Kala", "50010005"},
    {"AutoCode", "Acc_Hazine", "60010001"},
    {"AutoCode", "Acc_Daramad", "40020001"},
    {"AutoCode", "TarazeEftetahi", "90010001"},
    {"AutoCode", "TarazeEkhtetami", "90010002"},
    {"AutoCode", "AccCodeLAP", "90010003"},
    {"AutoHesab", "Acc_NotDivideSood", "30040001"},
    {"AutoHesab", "Acc_Hesabe_Masraf", "50010020"},
    {"AutoHesab", "Acc_Hesabe_Zayeat", "50010021"},
    {"AutoHesab", "Acc_Hesabe_Mafghod", "50010022"},
    {"AutoHesab", "Acc_Hesabe_Award", "50010023"},
    // So a new company produces and converts goods without editing its settings.
    {"AutoCode", "Acc_InManuf_Mojodi", "10030002"},
    {"AutoCode", "Acc_ManuF_H", "50010024"},
    {"AutoCode", "Acc_ManuF_R", "50010025"},
    {"AutoCode", "Acc_HazainehTovlid", "60010009"},
    {"AutoHesab", "Acc_KMasraf_Hazineh", "60010002"},
    {"AutoHesab", "Acc_Zayeat_Hazineh", "60010003"},
    {"AutoHesab", "Acc_KMafghod_Hazineh", "60010004"},
    {"AutoHesab", "AccCode_Sarmayeh", "30010001"},
    {"AutoHesab", "Acc_Cheqe_Daryafty", "1002000200001"},
    {"AutoHesab", "Acc_Cheqe_Pardakhty", "2001000200001"},
    {"AutoHesab", "Acc_Cheqe_Bargashty", "10020005"},
    // Invoices, so a new company issues all four kinds in both posting modes.
    {"AutoHesab", "Acc_Fo_Kolly", "40030001"},
    {"AutoHesab", "Acc_Bfo_Kolly", "40030002"},
    {"AutoHesab", "Acc_Fo_T_Kolly", "40030003"},
    {"AutoHesab", "Acc_Bfo_T_Kolly", "40030004"},
    {"AutoHesab", "Acc_Kh_Kolly", "50010007"},
    {"AutoHesab", "Acc_Kh_T_Kolly", "50010008"},
    {"AutoHesab", "Acc_Bkh_Kolly", "50010009"},
    {"AutoHesab", "Acc_Bkh_T_Kolly", "50010010"},
    {"AutoHesab", "Acc_Kh_H_Kolly", "50010011"},
    {"AutoHesab", "Acc_Fo_H_Kolly", "60010006"},
    {"AutoHesab", "Acc_BahayTamamShodeh", "50010006"},
    {"AutoHesab", "Acc_MaliatBarArzeshFO", "20010008"},
    {"AutoHesab", "Acc_MaliatBarArzeshKH", "10020004"},
    {"AutoHesab", "Acc_Tarafe_H_FO", "20010009"},
    {"AutoHesab", "Acc_Tarafe_H_KH", "20010009"},
};

int levelOf(const QString& code)
{
    for (int level = 1; level <= 4; ++level)
        if (code.size() == kStandardLevelLengths[level - 1])
            return level;
    return 0;
}

// The settings tables belong to the company module; a year database built without it has none to fill.
bool yearSchemaHasTable(const char* table)
{
    const QRegularExpression create(u"CREATE\\s+TABLE\\s+%1\\s*\\("_s.arg(QLatin1String(table)),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const engine::SchemaModule& m : engine::schemas().modules(engine::DatabaseKind::Year))
        if (create.match(m.sql).hasMatch())
            return true;
    return false;
}

} // namespace

std::span<const SeedAccount> seedChart()
{
    return kChart;
}
std::span<const SeedRole> seedRoles()
{
    return kRoles;
}

void writeSeedChart(engine::Connection& db)
{
    QString groupStatus;
    int groupType = 0;
    for (const SeedAccount& a : kChart) {
        const QString code = QString::fromLatin1(a.code);
        const int level = levelOf(code);
        if (level == 1) {
            groupStatus = QString(QLatin1Char(a.status));
            groupType = a.accType;
        }
        bool hasChild = false;
        for (const SeedAccount& b : kChart) {
            const QString other = QString::fromLatin1(b.code);
            hasChild = hasChild || (levelOf(other) == level + 1 && other.startsWith(code));
        }
        db.exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child,
            Acc_Type, Status, ReadOnly) VALUES (:Code, :Name, :Level, :Parent, :HasChild, :CanChild,
            :Type, :Status, :ReadOnly))sql"_s,
                {{u"Code"_s, code},
                 {u"Name"_s, QString::fromUtf8(a.name)},
                 {u"Level"_s, level},
                 {u"Parent"_s, level == 1 ? QVariant(QMetaType::fromType<QString>())
                                          : QVariant(code.left(kStandardLevelLengths[level - 2]))},
                 {u"HasChild"_s, hasChild ? 1 : 0},
                 {u"CanChild"_s, level <= 2 || (level == 3 && a.canChild) ? 1 : 0},
                 {u"Type"_s, groupType},
                 {u"Status"_s, groupStatus},
                 {u"ReadOnly"_s, level == 1 ? 1 : 0}});
    }

    // The seeded headings become the company's defaults; a role already chosen is kept.
    for (const SeedRole& r : kRoles)
        if (yearSchemaHasTable(r.table))
            db.exec(uR"sql(UPDATE %1 SET %2 = COALESCE(%2, :Code))sql"_s.arg(QLatin1String(r.table),
                                                                             QLatin1String(r.column)),
                    {{u"Code"_s, QString::fromLatin1(r.code)}});
    if (yearSchemaHasTable("Options"))
        db.exec(uR"sql(UPDATE Options SET FirstSanadNum = COALESCE(FirstSanadNum, :First))sql"_s,
                {{u"First"_s, kOpeningVoucherNumber}});
}

} // namespace server::accounts
