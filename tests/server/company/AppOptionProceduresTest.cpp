// The program settings' writes (OptionApp_*), the bulk goods changes and the invoice renumbering, on a
// year database with the company's option row in the master database.
#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/company/AppOptionProcedures.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using namespace server::company;

namespace
{

// The company whose option row SetUp creates. Calls use it unless a test passes another id.
constexpr int kOptionsCo = 7;

// Keeps two connections because a single page can write to both databases: company-wide columns go
// to Co_Options in the master, the others to Options in the year database. The procedures are
// called on the year connection.
class AppOptionProceduresTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        // The year database has to exist before the connection below can be opened on it.
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        master = inst->connect(engine::kMasterDb);
        // Only the key is given, so the columns that the refusal checks read start as NULL and a
        // value found there later was written by the procedure.
        master->exec(uR"sql(INSERT INTO Co_Options (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, kOptionsCo}});
        // The tax page accepts only a known memory. This one belongs to the same company and is
        // the id used by the accepted tax cases.
        master->exec(
            uR"sql(INSERT INTO TaxMemory (uMemID, Co_Id, Mem_Name) VALUES ('A1B2C3', :Co, 'شعبه'))sql"_s,
            {{u"Co"_s, kOptionsCo}});
    }

    // The parameters are taken by value, so adding Co_Id does not touch the caller's set. The
    // procedure name is given without its ;1 suffix, which is added here.
    engine::ProcResult call(const QString& procedure, engine::Params p, int co = kOptionsCo)
    {
        p.insert(u"Co_Id"_s, co);
        return db->call(procedure + u";1"_s, p);
    }
    // Reads one column of the company's row in the master database. The column name is spliced
    // into the text because an identifier cannot be bound, so it must come from the tests
    // themselves.
    QVariant co(const QString& column)
    {
        return master->scalar(uR"sql(SELECT %1 FROM Co_Options WHERE Co_Id = :Co)sql"_s.arg(column),
                              {{u"Co"_s, kOptionsCo}});
    }
    // The counterpart of co() for the year database, where the options sit in the single row with
    // rowID 1.
    QVariant opt(const QString& column)
    {
        return db->scalar(uR"sql(SELECT %1 FROM Options WHERE rowID = 1)sql"_s.arg(column));
    }

    // A full desktop page that is accepted as it stands. Tests change a few entries in their own
    // copy, so a different result can be traced to those entries.
    static engine::Params desktop()
    {
        return {{u"P_WithR2"_s, 0},
                {u"KindOfKalaTakhfif"_s, u"P"_s},
                {u"DefaultKalaTakhfif"_s, u"P"_s},
                {u"KindOfSearchKala"_s, u"N"_s},
                {u"SysActionOnRepeatKala"_s, u"N"_s},
                {u"SearchKalaForm"_s, u"O"_s},
                {u"KalaCodeInUse"_s, u"AC"_s},
                {u"Def_G_Code"_s, QString()},
                {u"Def_A_Code"_s, u"001"_s},
                {u"Profit_Label_Name"_s, u"سود"_s},
                {u"Fo_DefPriceList"_s, u"LA"_s},
                {u"Fo_DefKindKalaPrice"_s, u"LI"_s},
                {u"Fo_DefValueKalaPrice"_s, u"03"_s},
                {u"Kh_DefKindKalaPrice"_s, u"ZE"_s},
                {u"Sanad_DefSort"_s, u"K"_s},
                {u"CalcFormulaIsRound"_s, 1},
                {u"CalcFormulaRoundChar"_s, 3},
                {u"CalcFormulaRoundKind"_s, u"D"_s},
                {u"CalcProfitOnFO"_s, 1},
                {u"DefaultGridStyleName"_s, QString()},
                {u"MenuFontName"_s, u"Vazirmatn"_s},
                {u"MenuFontSize"_s, 11},
                {u"MenuFontStyle"_s, u"BI"_s},
                {u"BG_Index"_s, 4},
                {u"CalcMandeInSelectTaraf"_s, 0},
                {u"LogPriceHistory"_s, 1},
                {u"BuyerKind_DefShow"_s, u"M"_s},
                {u"Send_PGatewayLink"_s, 0},
                {u"PGetWayActiveID"_s, 3},
                {u"F_Fo_Color"_s, 0xFF0000}};
    }

    // Members are destroyed in reverse order, so both connections close before the installation
    // that made them goes away. Keep this one declared first.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
    std::unique_ptr<engine::Connection> master;
};

// One write and what it stores: each row a page's call and the columns read back afterwards.
struct OptionSaveCase {
    // Shown in the failure trace, as the cases share one loop.
    const char* name;
    const char* procedure;
    // Without Co_Id, which call() adds.
    engine::Params params;
    // The procedure's return value. A refusal is an expected result here and is followed by checks
    // like a save.
    int expected;
    // An invalid variant as the value asks for NULL, a double is compared as a number, and
    // anything else is compared as text.
    std::vector<std::tuple<bool, const char*, QVariant>> stored; // in Co_Options (true) or Options
};

// Refused cases read a column for which the call carried an acceptable value. For example, a
// missing backup interval is sent along with 90 lock minutes, and TimeToLock must still be NULL,
// so the write is all or nothing.
TEST_P(AppOptionProceduresTest, EachPageStoresItsRules)
{
    // A default QVariant: sent as a parameter it is a missing value, and in the expected columns
    // it stands for NULL.
    const QVariant null;
    // Many expected values differ from those sent, because one option governs another. A report
    // starting at BY stores 0 days although 30 was sent, while BT keeps its 45. Printer output S
    // comes back as s and turns the dialog option from 1 to 0, whereas p keeps the 1. Price level
    // 03 is stored as P3 next to LI, but P4 next to LA is stored empty. Clearing the tax memory
    // also clears both sending switches, and asking before sending is dropped when automatic
    // sending is off.
    const std::vector<OptionSaveCase> cases = {
        {"preview stores no print dialog",
         "OptionApp_Print",
         {{u"P_PrinterOutPut"_s, u"S"_s}, {u"P_ShowPrintOption"_s, 1}, {u"Co_HeaderV"_s, 0}},
         AppOptionsSaved,
         {{true, "P_PrinterOutPut", u"s"_s}, {true, "P_ShowPrintOption", 0}}},
        {"direct printing keeps the dialog choice",
         "OptionApp_Print",
         {{u"P_PrinterOutPut"_s, u"p"_s}, {u"P_ShowPrintOption"_s, 1}, {u"Co_HeaderV"_s, 1}},
         AppOptionsSaved,
         {{true, "P_PrinterOutPut", u"p"_s}, {true, "P_ShowPrintOption", 1}}},
        {"year start stores no days",
         "OptionApp_Report",
         {{u"ViewRep_Detail_Kind"_s, 1},
          {u"SortBillGuys"_s, u"N"_s},
          {u"PriceList_Def"_s, u"LA"_s},
          {u"RepAccount_BdateKind"_s, u"BY"_s},
          {u"RepAccount_DayAgo"_s, 30},
          {u"RepFinance_BdateKind"_s, u"BT"_s},
          {u"RepFinance_DayAgo"_s, 45},
          {u"RepInventory_BdateKind"_s, u"BY"_s},
          {u"RepBuySale_BdateKind"_s, u"BT"_s},
          {u"RepBuySale_DayAgo"_s, 365}},
         AppOptionsSaved,
         {{false, "RepAccount_BdateKind", u"BY"_s},
          {false, "RepAccount_DayAgo", 0},
          {false, "RepFinance_DayAgo", 45},
          {false, "RepBuySale_DayAgo", 365},
          {false, "PriceList_Def", u"LA"_s},
          {true, "ViewRep_Date_Kind", 0},
          {true, "SortBillGuys", u"N"_s}}},
        {"an unticked lock and a cleared cheque count store 0, an empty path NULL",
         "OptionApp_General",
         {{u"AutoBackUp"_s, 0},
          {u"AutoBackDay"_s, null},
          {u"AutoFixSanad"_s, u"FL"_s},
          {u"PassCheqeInEtebar"_s, 0},
          {u"PassCheqeInEtebarDay"_s, 20},
          {u"BackupDefaultPath"_s, u"  "_s},
          {u"TimeToLock"_s, 0}},
         AppOptionsSaved,
         {{true, "AutoBackDay", 0},
          {true, "PassCheqeInEtebarDay", 0},
          {true, "BackupDefaultPath", null},
          {true, "TimeToLock", 0},
          {true, "AutoFixSanad", u"FL"_s}}},
        {"automatic backup without its interval is refused",
         "OptionApp_General",
         {{u"AutoBackUp"_s, 1},
          {u"AutoBackDay"_s, u""_s},
          {u"AutoFixSanad"_s, u"NO"_s},
          {u"TimeToLock"_s, 90}},
         AppOptionBackupDaysMissing,
         {{true, "TimeToLock", null}}},
        {"lock minutes above 180 are refused",
         "OptionApp_General",
         {{u"AutoBackUp"_s, 1}, {u"AutoBackDay"_s, 3}, {u"AutoFixSanad"_s, u"NO"_s}, {u"TimeToLock"_s, 181}},
         AppOptionInvalid,
         {{true, "AutoBackUp", null}}},
        {"only the credit warning",
         "OptionApp_Alert",
         {{u"AlertOnEtebar"_s, 1}, {u"ActionOnIllegalCreadit"_s, u"S"_s}},
         AppOptionsSaved,
         {{true, "AlertOnEtebar", 1},
          {true, "AlertOnRepeririveCheqe", 0},
          {true, "AlertOnNegativeBank", 0},
          {false, "ActionOnIllegalCreadit", u"S"_s}}},
        {"rounding on keeps digits and direction",
         "OptionApp_Desktop",
         desktop(),
         AppOptionsSaved,
         {{true, "CalcFormulaRoundChar", 3},
          {true, "CalcFormulaRoundKind", u"D"_s},
          {true, "Fo_DefValueKalaPrice", u"03"_s},
          {true, "MenuFontStyle", u"BI"_s},
          {true, "PriceStatusOfP2toP1", u"EQ"_s},
          {true, "Def_G_Code", null},
          {true, "BG_Index", 4},
          {false, "PGetWayActiveID", null},
          {false, "PGetWayWithKala", 0},
          {false, "F_Fo_Color", 0xFF0000}}},
        {"the last sale price stores FO; PD with percent first; rounding off",
         "OptionApp_Desktop",
         [this] {
             // Each change below replaces an entry of the accepted page, and the expected columns
             // show what the procedure makes of it.
             engine::Params p = desktop();
             // With LA the price value sent, still 03 from desktop(), is ignored and FO is stored
             // in its place.
             p[u"Fo_DefKindKalaPrice"_s] = u"LA"_s;
             p[u"KindOfKalaTakhfif"_s] = u"PD"_s;
             // PD permits both kinds of discount, so D may stay the default; compare the next
             // case, where only one kind is allowed.
             p[u"DefaultKalaTakhfif"_s] = u"D"_s;
             // The page still sends 3 digits and direction D, but with rounding off the stored
             // pair is 2 and U.
             p[u"CalcFormulaIsRound"_s] = 0;
             p[u"MenuFontStyle"_s] = QString();
             // With the link on, the gateway id 3 is kept. The unchanged page sends the same id
             // with the link off and gets NULL.
             p[u"Send_PGatewayLink"_s] = 1;
             return p;
         }(),
         AppOptionsSaved,
         {{true, "Fo_DefValueKalaPrice", u"FO"_s},
          {true, "KindOfKalaTakhfif", u"PD"_s},
          {true, "DefaultKalaTakhfif", u"D"_s},
          {true, "CalcFormulaIsRound", 0},
          {true, "CalcFormulaRoundChar", 2},
          {true, "CalcFormulaRoundKind", u"U"_s},
          {true, "MenuFontStyle", u""_s},
          {false, "PGetWayActiveID", 3}}},
        {"one way of discount is also the first",
         "OptionApp_Desktop",
         [this] {
             engine::Params p = desktop();
             p[u"KindOfKalaTakhfif"_s] = u"D"_s;
             // P contradicts the only permitted kind, D. The call is not refused; the default is
             // stored as D.
             p[u"DefaultKalaTakhfif"_s] = u"P"_s;
             return p;
         }(),
         AppOptionsSaved,
         {{true, "KindOfKalaTakhfif", u"D"_s}, {true, "DefaultKalaTakhfif", u"D"_s}}},
        {"a style letter that is none of B, I, U is refused",
         "OptionApp_Desktop",
         [this] {
             engine::Params p = desktop();
             // B alone would be valid. The X makes the procedure refuse the whole page, so even
             // the font name, which is fine, must stay NULL.
             p[u"MenuFontStyle"_s] = u"BX"_s;
             return p;
         }(),
         AppOptionInvalid,
         {{true, "MenuFontName", null}}},
        {"duty and tax in halves",
         "OptionApp_Valuation",
         {{u"BaseOfCalcKalaArzesh"_s, u"LZ"_s},
          {u"TaxIsActive"_s, 1},
          {u"CalcCostOnZeroKala"_s, u"PL"_s},
          {u"VDefAvarez"_s, 1.5},
          {u"VDefTax"_s, 9}},
         AppOptionsSaved,
         {{true, "BaseOfCalcKalaArzesh", u"LZ"_s},
          {true, "TaxIsActive", 1},
          {true, "CalcCostOnZeroKala", u"PL"_s},
          {false, "VDefAvarez", 1.5},
          {false, "VDefTax", 9.0}}},
        {"a tax rate above 100 is refused",
         "OptionApp_Valuation",
         {{u"BaseOfCalcKalaArzesh"_s, u"FY"_s},
          {u"TaxIsActive"_s, 1},
          {u"CalcCostOnZeroKala"_s, u"ZE"_s},
          {u"VDefAvarez"_s, 1},
          {u"VDefTax"_s, 100.5}},
         AppOptionInvalid,
         {{true, "TaxIsActive", null}}},
        {"a cleared receipt switch stores no copies",
         "OptionApp_CardReceipt",
         {{u"DoRepGActionCharge"_s, 0},
          {u"GActionChargeNuPrint"_s, 3},
          {u"DoRepGActionFraction"_s, 1},
          {u"GActionFractionNuPrint"_s, 2}},
         AppOptionsSaved,
         {{false, "GActionChargeNuPrint", 0}, {false, "GActionFractionNuPrint", 2}}},
        {"the picker's level code is stored as the station reads it",
         "OptionApp_PriceChecker",
         {{u"PriceChecker_Pr1"_s, u"LI"_s}, {u"PriceChecker_Pr2"_s, u"03"_s}},
         AppOptionsSaved,
         {{false, "PriceChecker_Pr1", u"LI"_s}, {false, "PriceChecker_Pr2", u"P3"_s}}},
        {"no level without the defined price",
         "OptionApp_PriceChecker",
         {{u"PriceChecker_Pr1"_s, u"LA"_s}, {u"PriceChecker_Pr2"_s, u"P4"_s}},
         AppOptionsSaved,
         {{false, "PriceChecker_Pr2", u""_s}}},
        {"a cleared tax memory stores NULL, 0, 0",
         "OptionApp_TaxSystem",
         {{u"TaxSys_ActiveMemID"_s, u""_s},
          {u"TaxSys_AutoSendAfterInvoice"_s, 1},
          {u"TaxSys_AutoSendWithAlarm"_s, 1}},
         AppOptionsSaved,
         {{true, "TaxSys_ActiveMemID", null},
          {true, "TaxSys_AutoSendAfterInvoice", 0},
          {true, "TaxSys_AutoSendWithAlarm", 0}}},
        {"asking needs automatic sending",
         "OptionApp_TaxSystem",
         {{u"TaxSys_ActiveMemID"_s, u"A1B2C3"_s},
          {u"TaxSys_AutoSendAfterInvoice"_s, 0},
          {u"TaxSys_AutoSendWithAlarm"_s, 1}},
         AppOptionsSaved,
         {{true, "TaxSys_ActiveMemID", u"A1B2C3"_s}, {true, "TaxSys_AutoSendWithAlarm", 0}}},
        {"an unknown tax memory is refused",
         "OptionApp_TaxSystem",
         {{u"TaxSys_ActiveMemID"_s, u"ZZZ"_s}, {u"TaxSys_AutoSendAfterInvoice"_s, 1}},
         AppOptionTaxMemoryUnknown,
         {{true, "TaxSys_ActiveMemID", null}}},
    };
    for (const OptionSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the empty rows, so a refusal is seen to change nothing.
        master->exec(uR"sql(DELETE FROM Co_Options WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, kOptionsCo}});
        // The insert gives only the key, as in SetUp, so values from the case before cannot
        // satisfy this one.
        master->exec(uR"sql(INSERT INTO Co_Options (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, kOptionsCo}});
        db->exec(uR"sql(DELETE FROM Options)sql"_s);
        // The row must get rowID 1, since that is the one opt() reads.
        db->exec(uR"sql(INSERT INTO Options (rowID, Collaps, VisUserIsActive) VALUES (1, 0, 0))sql"_s);
        const engine::ProcResult r = call(QLatin1String(c.procedure), c.params);
        // On a mismatch the message prints the Column output, which names the parameter the
        // procedure objected to. The assertion ends the test, so later cases do not run.
        ASSERT_EQ(r.returnValue, c.expected) << r.output(u"Column"_s).toString().toStdString();
        for (const auto& [inCompany, column, value] : c.stored) {
            // The flag picks the database: true reads the company's row in the master, false the
            // year's options.
            const QVariant got = inCompany ? co(QLatin1String(column)) : opt(QLatin1String(column));
            if (value.isNull())
                EXPECT_TRUE(got.isNull()) << column << " = " << got.toString().toStdString();
            else if (value.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(got.toDouble(), value.toDouble()) << column;
            else
                EXPECT_EQ(got.toString(), value.toString()) << column;
        }
    }
}

// The dialog option sent along is valid, so the Column output has to single out the printer value,
// and nothing may be stored.
TEST_P(AppOptionProceduresTest, RefusalNamesTheColumn)
{
    const engine::ProcResult r =
        call(u"OptionApp_Print"_s, {{u"P_PrinterOutPut"_s, u"x"_s}, {u"P_ShowPrintOption"_s, 1}});
    EXPECT_EQ(r.returnValue, AppOptionInvalid);
    EXPECT_EQ(r.output(u"Column"_s).toString(), u"P_PrinterOutPut"_s);
    EXPECT_TRUE(co(u"P_PrinterOutPut"_s).isNull());
}

TEST_P(AppOptionProceduresTest, TheTaxPageKeepsTheMiddlewaresAddressAndAddsMemories)
{
    // This is the master's own Options table, not the one in the year database that opt() reads.
    // The known starting values make an unwanted write visible.
    master->exec(uR"sql(UPDATE Options SET VexaTaxServiceURL = 'old', VexaTaxServicePort = '1')sql"_s);
    // Host and port are joined into one string, so a single comparison catches a change in either.
    const auto address = [&] {
        const engine::ResultSet r =
            master->query(u"SELECT VexaTaxServiceURL, VexaTaxServicePort FROM Options"_s);
        return r.value(0, u"VexaTaxServiceURL"_s).toString() + u"|"_s +
               r.value(0, u"VexaTaxServicePort"_s).toString();
    };
    // The memory id is the known one from SetUp, so a refusal can only come from the host or the
    // port.
    const auto save = [&](const QString& host, const QString& port) {
        return call(u"OptionApp_TaxSystem"_s, {{u"TaxSys_ActiveMemID"_s, u"A1B2C3"_s},
                                               {u"VexaTaxServiceURL"_s, host},
                                               {u"VexaTaxServicePort"_s, port}});
    };
    struct Refused {
        const char* what;
        QString host, port, column;
    };
    // Each row spoils one part and leaves the other acceptable, which fixes the column that must
    // be named. 65536 is one past the highest TCP port, 65535. In the last row the host is fine
    // and the missing port is blamed.
    const Refused refused[] = {
        {"a scheme", u"http://tax"_s, u"8087"_s, u"VexaTaxServiceURL"_s},
        {"a path", u"tax/api"_s, u"8087"_s, u"VexaTaxServiceURL"_s},
        {"a user", u"me@tax"_s, u"8087"_s, u"VexaTaxServiceURL"_s},
        {"a port that is no number", u"tax"_s, u"80a"_s, u"VexaTaxServicePort"_s},
        {"port zero", u"tax"_s, u"0"_s, u"VexaTaxServicePort"_s},
        {"a port past the range", u"tax"_s, u"65536"_s, u"VexaTaxServicePort"_s},
        {"a host without a port", u"tax"_s, QString(), u"VexaTaxServicePort"_s},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        const engine::ProcResult r = save(c.host, c.port);
        EXPECT_EQ(r.returnValue, AppOptionInvalid);
        EXPECT_EQ(r.output(u"Column"_s).toString(), c.column);
        // Both parts must be untouched, even when only one of them was wrong.
        EXPECT_EQ(address(), u"old|1"_s);
    }
    // The port is normalised before it is stored: the blanks around it and the leading zero go, so
    // 08087 becomes 8087.
    ASSERT_EQ(save(u"tax-mw.local"_s, u" 08087 "_s).returnValue, AppOptionsSaved);
    EXPECT_EQ(address(), u"tax-mw.local|8087"_s);
    // A numeric address is accepted as well as a host name.
    ASSERT_EQ(save(u"192.168.1.20"_s, u"5000"_s).returnValue, AppOptionsSaved);
    EXPECT_EQ(address(), u"192.168.1.20|5000"_s);
    // Without the address the page leaves it as it is.
    ASSERT_EQ(call(u"OptionApp_TaxSystem"_s, {{u"TaxSys_ActiveMemID"_s, u"A1B2C3"_s}}).returnValue,
              AppOptionsSaved);
    EXPECT_EQ(address(), u"192.168.1.20|5000"_s);

    // The id is trimmed on its way in: it is sent with blanks around it and found below as M-9.
    EXPECT_EQ(call(u"OptionApp_AddTaxMemory"_s, {{u"uMemID"_s, u" M-9 "_s}, {u"Mem_Name"_s, u"فروشگاه"_s}})
                  .returnValue,
              AppOptionsSaved);
    // This id was inserted by SetUp, so it is taken.
    EXPECT_EQ(call(u"OptionApp_AddTaxMemory"_s, {{u"uMemID"_s, u"A1B2C3"_s}}).returnValue,
              AppOptionTaxMemoryTaken);
    // Blanks alone leave no id after trimming, which counts as invalid and not as taken.
    EXPECT_EQ(call(u"OptionApp_AddTaxMemory"_s, {{u"uMemID"_s, u"  "_s}}).returnValue, AppOptionInvalid);
    EXPECT_EQ(master->scalar(u"SELECT Mem_Name FROM TaxMemory WHERE uMemID = 'M-9'"_s).toString(),
              u"فروشگاه"_s);
    // The one from SetUp and M-9; neither refused call added a row.
    EXPECT_EQ(master->scalar(u"SELECT COUNT(*) FROM TaxMemory"_s).toInt(), 2);
    // The new memory may be chosen at once.
    EXPECT_EQ(call(u"OptionApp_TaxSystem"_s, {{u"TaxSys_ActiveMemID"_s, u"M-9"_s}}).returnValue,
              AppOptionsSaved);
    EXPECT_EQ(co(u"TaxSys_ActiveMemID"_s).toString(), u"M-9"_s);
}

TEST_P(AppOptionProceduresTest, CompanyWithoutItsRowChangesNothing)
{
    // Company 99 has no row in Co_Options.
    const engine::ProcResult r = call(u"OptionApp_Alert"_s, {{u"ActionOnIllegalCreadit"_s, u"S"_s}}, 99);
    EXPECT_EQ(r.returnValue, AppOptionsNoCompany);
    // This option lives in the year database, where the row does exist and could have been
    // written. NULL shows that the missing company row stops that write too.
    EXPECT_TRUE(opt(u"ActionOnIllegalCreadit"_s).isNull());
}

TEST_P(AppOptionProceduresTest, DesktopLeavesPostingModeAndAutomaticSmsAlone)
{
    // Both starting values are tried, because a save that forced the columns to a constant would
    // pass with one of them.
    for (const int before : {0, 1}) {
        db->exec(uR"sql(UPDATE Options SET Collaps = :V, RP_SendAutoSms = :V)sql"_s, {{u"V"_s, before}});
        ASSERT_EQ(call(u"OptionApp_Desktop"_s, desktop()).returnValue, AppOptionsSaved);
        EXPECT_EQ(opt(u"Collaps"_s).toInt(), before);
        EXPECT_EQ(opt(u"RP_SendAutoSms"_s).toInt(), before);
    }
}

TEST_P(AppOptionProceduresTest, LetterheadRowIsMadeOnFirstWrite)
{
    // SetUp inserts no Co_POptions row for the company, so this is the first write that needs one.
    // The dialog option is left out of the call, and the save must still succeed.
    ASSERT_EQ(call(u"OptionApp_Print"_s, {{u"P_PrinterOutPut"_s, u"d"_s}, {u"Co_HeaderV"_s, 0}}).returnValue,
              AppOptionsSaved);
    EXPECT_EQ(master
                  ->scalar(uR"sql(SELECT Co_HeaderV FROM Co_POptions WHERE Co_Id = :Co)sql"_s,
                           {{u"Co"_s, kOptionsCo}})
                  .toInt(),
              0);
}

// A unit 1 and the section 10023 the goods below belong to.
void addGoodsMasters(engine::Connection& db)
{
    // The rows go in from parent to child: the unit first, then group 10, then section 10023
    // inside it. The function returns void because the ASSERT macros require it.
    ASSERT_EQ(db.call(u"New_Unit;1"_s, {{u"Sn_UnitID"_s, 0},
                                        {u"U_Name"_s, u"عدد"_s},
                                        {u"U_PointFlag"_s, false},
                                        {u"Tax_UnitID"_s, QString()}})
                  .returnValue,
              1);
    ASSERT_EQ(db.call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"لبنيات"_s},
                                              {u"Readonly"_s, false},
                                              {u"NewCode"_s, u"10"_s},
                                              {u"GI_Pic"_s, QVariant()},
                                              {u"GI_PicType"_s, QVariant()}})
                  .returnValue,
              1);
    // The section code starts with its group's code, 10. The goods codes carry the same digits
    // with a dash, as in 10-023-00000001.
    ASSERT_EQ(db.call(u"New_Kala_Item;1"_s, {{u"KG_Code"_s, u"10"_s},
                                             {u"KI_Name"_s, u"شير"_s},
                                             {u"NewCode"_s, u"10023"_s},
                                             {u"KI_Pic"_s, QVariant()},
                                             {u"KI_PicType"_s, QVariant()}})
                  .returnValue,
              1);
}

// Adds three goods to the base fixture: two own ones (kind I), taxed and untaxed, and one from
// outside (kind E).
class BulkGoodsTest : public AppOptionProceduresTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since db is null until it has connected.
        AppOptionProceduresTest::SetUp();
        addGoodsMasters(*db);
        // The code doubles as the name, and one rate fills both tax and duty. Kind E gets type EG
        // and provider 5; the others get type GO and a NULL that is still typed as an int.
        const auto add = [this](const QString& code, const QString& kind, int hasTax, double tax) {
            db->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_ProviderKind, K_Type, K_ProviderCode, HasTax,
                TaxRate, DutyRate, CtrMojodi, Point_Flag)
                VALUES (:C, :C, '10023', 1, :K, :T, :P, :H, :R, :R, 0, 1))sql"_s,
                     {{u"C"_s, code},
                      {u"K"_s, kind},
                      {u"T"_s, kind == u"E" ? u"EG"_s : u"GO"_s},
                      {u"P"_s, kind == u"E" ? QVariant(5) : QVariant(QMetaType::fromType<int>())},
                      {u"H"_s, hasTax},
                      {u"R"_s, tax}});
        };
        add(u"10-023-00000001"_s, u"I"_s, 1, 4);
        add(u"10-023-00000002"_s, u"I"_s, 0, 0);
        // The outside item starts with rates of 6 where the taxed own one has 4, so mixed-up rows
        // would show.
        add(u"10-023-00000003"_s, u"E"_s, 1, 6);
    }
    // Packs the five columns that the bulk actions may change into one string in a fixed order.
    // The first item starts as 1 4 4 0 1: taxed, tax 4, duty 4, no stock control, point flag set.
    QString state(const QString& code)
    {
        const engine::ResultSet r = db->query(uR"sql(
            SELECT HasTax, TaxRate, DutyRate, CtrMojodi, Point_Flag FROM KalaId WHERE K_Code = :C)sql"_s,
                                              {{u"C"_s, code}});
        return u"%1 %2 %3 %4 %5"_s.arg(r.value(0, u"HasTax"_s).toInt())
            .arg(r.value(0, u"TaxRate"_s).toDouble())
            .arg(r.value(0, u"DutyRate"_s).toDouble())
            .arg(r.value(0, u"CtrMojodi"_s).toInt())
            .arg(r.value(0, u"Point_Flag"_s).toInt());
    }
};

TEST_P(BulkGoodsTest, EachButtonByProviderKind)
{
    // HasTax TaxRate DutyRate CtrMojodi Point_Flag of the taxable own item, the untaxed own item and the
    // outside item.
    struct Case {
        const char* action;
        // Sent with each action; the ones that only switch a flag send 0.
        double rate;
        // A negative value must be matched exactly. The 3 of a successful case is only held to be
        // at least 1 below.
        int result;
        const char* taxedOwn;
        const char* untaxedOwn;
        const char* outside;
    };
    // Duty at 9 turns the taxed own item from 1 4 4 into 1 4 9, skips the untaxed one, and sets
    // the outside item's duty to 0 while its tax stays 6. Tax at 10 does the same to the other
    // rate. Taxable turns the flag on for own goods without giving them a rate, but clears flag
    // and rates of the outside item. Stock control and decimals ignore the kind and change all
    // three.
    const Case cases[] = {
        {"Duty", 9, 3, "1 4 9 0 1", "0 0 0 0 1", "1 6 0 0 1"},
        {"Tax", 10, 3, "1 10 4 0 1", "0 0 0 0 1", "1 0 6 0 1"},
        {"Tax", 100.5, BulkRateInvalid, "1 4 4 0 1", "0 0 0 0 1", "1 6 6 0 1"},
        {"Taxable", 0, 3, "1 4 4 0 1", "1 0 0 0 1", "0 0 0 0 1"},
        {"NotTaxable", 0, 3, "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 1"},
        {"StockControlOn", 0, 3, "1 4 4 1 1", "0 0 0 1 1", "1 6 6 1 1"},
        {"DecimalOff", 0, 3, "1 4 4 0 0", "0 0 0 0 0", "1 6 6 0 0"},
        {"Sideways", 0, BulkActionUnknown, "1 4 4 0 1", "0 0 0 0 1", "1 6 6 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The rows are put back before each case, because the previous action may have changed
        // them; the expected strings count from this state.
        db->exec(uR"sql(UPDATE KalaId SET HasTax = 1, TaxRate = 4, DutyRate = 4, CtrMojodi = 0, Point_Flag = 1
                        WHERE K_Code = '10-023-00000001')sql"_s);
        db->exec(uR"sql(UPDATE KalaId SET TaxRate = 0, DutyRate = 0, HasTax = 0, CtrMojodi = 0, Point_Flag = 1
                        WHERE K_Code = '10-023-00000002')sql"_s);
        db->exec(uR"sql(UPDATE KalaId SET HasTax = 1, TaxRate = 6, DutyRate = 6, CtrMojodi = 0, Point_Flag = 1
                        WHERE K_Code = '10-023-00000003')sql"_s);
        // Called directly and not through call(), as this action is given no company id.
        const int r = db->call(u"OptionApp_BulkGoods;1"_s,
                               {{u"Action"_s, QString::fromLatin1(c.action)}, {u"Rate"_s, c.rate}})
                          .returnValue;
        if (c.result < 0)
            EXPECT_EQ(r, c.result);
        else
            EXPECT_GE(r, 1);
        // For the refused cases the strings equal the reset state, so a rate of 100.5 or an
        // unknown action must leave the goods alone.
        EXPECT_EQ(state(u"10-023-00000001"_s), QLatin1String(c.taxedOwn));
        EXPECT_EQ(state(u"10-023-00000002"_s), QLatin1String(c.untaxedOwn));
        EXPECT_EQ(state(u"10-023-00000003"_s), QLatin1String(c.outside));
    }
}

TEST_P(AppOptionProceduresTest, RenumberingSalesFollowsDatesAndCarriesTheLinks)
{
    // Numbers 5, 9, 2 dated so that the order is 9, 2, 5; 9 and 2 share a date and go by time.
    const struct {
        int id;
        int nu;
        const char* date;
        const char* time;
    } sales[] = {{1, 5, "1403/03/01", "2024-05-21 10:00:00"},
                 {2, 9, "1403/02/01", "2024-04-20 08:00:00"},
                 {3, 2, "1403/02/01", "2024-04-20 09:00:00"}};
    // Each sale gets rows in three linked tables that know it only by its number. The amounts are
    // the id times 10000, so after renumbering they tell which sale a row belongs to.
    for (const auto& s : sales) {
        db->exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time) VALUES (:I, :N, :D, :T))sql"_s,
                 {{u"I"_s, s.id},
                  {u"N"_s, s.nu},
                  {u"D"_s, QString::fromLatin1(s.date)},
                  {u"T"_s, QString::fromLatin1(s.time)}});
        db->exec(uR"sql(INSERT INTO LinkNumber (NuFO) VALUES (:N))sql"_s, {{u"N"_s, s.nu}});
        db->exec(uR"sql(INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure) VALUES (:N, :P))sql"_s,
                 {{u"N"_s, s.nu}, {u"P"_s, s.id * 10000}});
        db->exec(uR"sql(INSERT INTO D_Fo_Liqui (Nu_Vajh, Nu_Fo, HowMoney) VALUES (0, :N, :P))sql"_s,
                 {{u"N"_s, s.nu}, {u"P"_s, s.id * 10000}});
    }
    // Id 2 goes from 9 to 1, id 3 keeps 2 and id 1 goes from 5 to 3.
    const engine::ProcResult r = db->call(u"SortNuFo;1"_s, {});
    ASSERT_EQ(r.returnValue, 3);
    // Id 2 first, then 3, then 1.
    for (const auto& [id, nu] : {std::pair{2, 1}, std::pair{3, 2}, std::pair{1, 3}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(db->scalar(uR"sql(SELECT NuFO FROM H_FO WHERE Id_FO = :I)sql"_s, {{u"I"_s, id}}).toInt(),
                  nu);
        // Looked up by the new number and checked against the old id: number 1 must lead to 20000,
        // the amount of id 2. A link left on its old number would not be found.
        EXPECT_EQ(db->scalar(uR"sql(SELECT Fo_Pure FROM H_Fo_Liqui WHERE Nu_Fo = :N)sql"_s, {{u"N"_s, nu}})
                      .toLongLong(),
                  id * 10000);
        EXPECT_EQ(db->scalar(uR"sql(SELECT HowMoney FROM D_Fo_Liqui WHERE Nu_Fo = :N)sql"_s, {{u"N"_s, nu}})
                      .toLongLong(),
                  id * 10000);
    }
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM LinkNumber WHERE NuFO IN (1, 2, 3))sql"_s).toInt(), 3);
    // Together with the lookups above this shows that no header row was lost or doubled on the
    // way.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM H_Fo_Liqui)sql"_s).toInt(), 3);
    // The number is allocated inside a transaction that is rolled back, so the check does not use
    // it up.
    db->begin();
    // The counter has to follow the renumbering: the next sale gets 4, right after the new highest
    // number, and not 10, which would follow the old 9.
    EXPECT_EQ(engine::allocateNumber(*db, u"Invoice.Number:NuFO"_s), 4);
    db->rollback();
    // Already in order: nothing moves.
    EXPECT_EQ(db->call(u"SortNuFo;1"_s, {}).returnValue, 3);
    // The second run returns 3 again although no number changes, so the return value counts the
    // sales and not the moves.
    EXPECT_EQ(db->scalar(uR"sql(SELECT NuFO FROM H_FO WHERE Id_FO = 1)sql"_s).toInt(), 3);
}

// The three other invoice kinds have tables of their own, so each numbering starts from 1 even
// though they run one after another in the same database.
TEST_P(AppOptionProceduresTest, RenumberingEachKindStartsFromOne)
{
    for (const auto& [procedure, table, number, date] :
         {std::tuple{"SortNuKh", "H_KH", "NuKH", "KH_Date"},
          std::tuple{"SortNuBKh", "H_BKH", "NuBKH", "BKH_Date"},
          std::tuple{"SortNuBFo", "H_BFO", "NuBFO", "BFO_Date"}}) {
        SCOPED_TRACE(procedure);
        // Drops the H_ prefix to get the key column: H_BKH gives Id_BKH.
        const QString id = u"Id_"_s + QLatin1String(table).mid(2);
        // The old numbers run against the dates, 40 on the earlier day and 7 on the later one.
        // Sorting by number would give the opposite result to the one checked below.
        for (const auto& [i, nu, d] : {std::tuple{1, 40, "1403/05/01"}, std::tuple{2, 7, "1403/06/01"}})
            db->exec(uR"sql(INSERT INTO %1 (%2, %3, %4) VALUES (:I, :N, :D))sql"_s.arg(
                         QLatin1String(table), id, QLatin1String(number), QLatin1String(date)),
                     {{u"I"_s, i}, {u"N"_s, nu}, {u"D"_s, QString::fromLatin1(d)}});
        ASSERT_EQ(db->call(QLatin1String(procedure) + u";1"_s, {}).returnValue, 2);
        // Id 1 has the earlier date and therefore goes from 40 to 1; id 2 follows with 2.
        EXPECT_EQ(db->scalar(uR"sql(SELECT %1 FROM %2 WHERE %3 = 1)sql"_s.arg(QLatin1String(number),
                                                                              QLatin1String(table), id))
                      .toInt(),
                  1);
        EXPECT_EQ(db->scalar(uR"sql(SELECT %1 FROM %2 WHERE %3 = 2)sql"_s.arg(QLatin1String(number),
                                                                              QLatin1String(table), id))
                      .toInt(),
                  2);
    }
}

OUTLET_ON_ALL_ENGINES(AppOptionProceduresTest);
// The derived fixture is a test suite of its own and needs its own instantiation. The tests
// written for the base fixture are not repeated under it.
OUTLET_ON_ALL_ENGINES(BulkGoodsTest);

} // namespace
