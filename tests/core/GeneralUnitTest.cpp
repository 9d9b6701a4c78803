// The shared business helpers: default-account checks against the seed chart, lookups, the filter
// pattern, and line prices, taxes, duties, profits and unit values.

#include "TestWorkstation.h"

#include "core/access/LoginState.h"
#include "core/data/GeneralUnit.h"
#include "server/Modules.h"
#include "server/accounts/SeedChart.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/PriceProcedures.h"

#include <QTemporaryDir>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace general_unit_test
{

const QString kYearDb = u"Shop_1403"_s;
// SetUp inserts these three items: kItem has list prices and stock rows in both warehouses, kTaxed
// has 9% tax and 3% duty, and kDutyOnly has a duty rate with a tax rate of 0.
const QString kItem = u"10-023-00000001"_s;
const QString kTaxed = u"10-023-00000002"_s;
const QString kDutyOnly = u"10-023-00000003"_s;

// The text must be a valid number, since the parse result is dereferenced without a check. Money
// in the SQL texts is written raw instead, in ten-thousandths: 14000000 there is units("1400")
// here.
Currency units(const char* text)
{
    return *Currency::parse(QLatin1String(text));
}

// Gives each test its own year database on the engine named by the parameter, with two warehouses,
// three items and stock rows. The price options, edition name and user code are process-wide, so
// TearDown has to reset them or a later test would run with the values of an earlier one.
class GeneralUnitTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so when several run in one process both registrations are
        // repeated and must bear it.
        server::registerServerModules();
        server::goods::registerPriceProcedures();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, kYearDb);
        // Borrowed from y, so it is valid only until TearDown releases y.
        db = y->year.get();
        exec(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10', 'لبنيات', '0', 1))sql");
        exec(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10023', 'شير', '10', 2))sql");
        exec(R"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql");
        exec(R"sql(
            INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi)
            VALUES ('100', 'اصلي', 0))sql");
        exec(R"sql(
            INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi)
            VALUES ('101', 'فرعي', 0))sql");
        // List prices 1400 sale, 1500 consumer, levels 1300..1000, purchase 900.
        exec(R"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3,
            P_Fo4, P_Fo5,
            Serial_flag, CtrMojodi) VALUES ('10-023-00000001', 'شير', '10023', 1, 9000000, 14000000,
            15000000,
            13000000, 12000000, 11000000, 10000000, 1, 1))sql");
        exec(R"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, HasTax, TaxRate, DutyRate)
            VALUES ('10-023-00000002', 'ماست', '10023', 1, 1, 9, 3))sql");
        exec(R"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, HasTax, TaxRate, DutyRate)
            VALUES ('10-023-00000003', 'کره', '10023', 1, 1, 0, 3))sql");
        // The stock row's last prices, 800 purchase and 1250 sale, differ from the list prices 900
        // and 1400, so a test can tell which source a price came from. The opening stock is 1 unit
        // worth 1000.
        exec(R"sql(
            INSERT INTO Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh, BYearMojodi,
            BYearArzesh)
            VALUES ('100', '10-023-00000001', 4, 8000000, 12500000, 1, 10000000))sql");
        // Opening stock of 2 units worth nothing: together with warehouse 100 that makes 3 units
        // for 1000, which the unit value test divides.
        exec(R"sql(
            INSERT INTO Inventory (A_Code, K_Code, Mojodi, BYearMojodi, BYearArzesh)
            VALUES ('101', '10-023-00000001', 0, 2, 0))sql");
        // Saved after the year is connected, so TearDown returns to the values in force at this
        // point and a test may change both freely.
        savedOptions = CoOptions;
        savedEdition = EditionName;
        EditionName = u"outlet"_s;
    }
    void TearDown() override
    {
        CoOptions = savedOptions;
        EditionName = savedEdition;
        CurrentUserCode.clear();
        // The year came from ws->connectYear, so it is released before the workstation. The db
        // pointer must not be used after this.
        y.reset();
        ws.reset();
    }

    // Decoded as UTF-8 because the statements hold Persian names, which a Latin-1 reading would
    // garble.
    void exec(const char* sql) { db->exec(QString::fromUtf8(sql)); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    engine::Connection* db = nullptr;
    CompanyOptions savedOptions;
    QString savedEdition;
};

TEST_P(GeneralUnitTest, SeedChartSatisfiesEveryDefaultAccountCheck)
{
    // A new year database starts with the seed chart's roles in its default-account tables.
    for (const server::accounts::SeedRole& role : server::accounts::seedRoles())
        EXPECT_EQ(db->scalar(uR"sql(SELECT %1 FROM %2)sql"_s.arg(QLatin1String(role.column),
                                                                 QLatin1String(role.table)))
                      .toString(),
                  QLatin1String(role.code))
            << role.column;
    ScriptedDialogs dialogs; // no message may be shown
    EXPECT_TRUE(CheckFactorAccounts());
    EXPECT_TRUE(CheckMoneyAccounts());
    EXPECT_TRUE(CheckPersonnelAccounts());
    EXPECT_TRUE(CheckServiceFactorAccounts());
    EXPECT_TRUE(CheckInternalUseAccount());
    EXPECT_TRUE(CheckWasteAccount());
    EXPECT_TRUE(CheckShortageAccount());
    // Kinds 0 to 4 must all pass on the seed chart, including those that need no account, such as
    // kind 3.
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_TRUE(CheckVajhAccounts(kind)) << kind;
}

TEST_P(GeneralUnitTest, AMissingRoleRefusesItsCheckWithItsMessage)
{
    // One round per role: the column is set to NULL, and the check named beside it must refuse
    // with a message that begins with the given text.
    struct Case {
        const char* table;
        const char* column;
        std::function<bool()> check;
        const char* messageStart;
    } const cases[] = {
        {"AutoCode", "Acc_KH_Hazine", CheckFactorAccounts, "براي استفاده از فاکتورها"},
        {"AutoCode", "Acc_Bestan", CheckMoneyAccounts, "براي دريافت يا پرداخت وجه"},
        {"AutoCode", "Acc_KarmozdPersonnel", CheckPersonnelAccounts, "براي استفاده از پرسنل"},
        {"AutoCode", "Acc_KH_S_Kala", CheckServiceFactorAccounts, "براي استفاده از فاکتور خدمات"},
        {"AutoHesab", "Acc_KMasraf_Hazineh", CheckInternalUseAccount, "حساب هزينه مصرف داخلي کالا به سيستم"},
        {"AutoHesab", "Acc_Zayeat_Hazineh", CheckWasteAccount, "حساب هزينه ضايعات کالا به سيستم"},
        {"AutoHesab", "Acc_KMafghod_Hazineh", CheckShortageAccount, "حساب هزينه کسري کالا به سيستم"},
        {"AutoCode", "Acc_Bank_Jary", [] { return CheckVajhAccounts(0); }, "براي اينکه بتوان وجه نقد"},
        {"AutoCode", "Acc_AsnadPardakhty", [] { return CheckVajhAccounts(1); },
         "براي اينکه بتوان اسناد مدتي"},
    };
    for (const Case& c : cases) {
        const QString col = QLatin1String(c.column), table = QLatin1String(c.table);
        // The code is kept and written back at the end of the round, so that the next check meets
        // one missing role and not several.
        const QString saved = db->scalar(uR"sql(SELECT %1 FROM %2)sql"_s.arg(col, table)).toString();
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // the code written back below is a value and is bound as :V.
        db->exec(uR"sql(UPDATE %1 SET %2 = NULL)sql"_s.arg(table, col));
        ScriptedDialogs dialogs;
        // Scripted before the check is called, since the check shows its message before it
        // returns.
        dialogs.answer(MrClose);
        EXPECT_FALSE(c.check()) << c.column;
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.column;
        EXPECT_TRUE(TestWorkstation::texts(dialogs).first().startsWith(QString::fromUtf8(c.messageStart)))
            << c.column;
        db->exec(uR"sql(UPDATE %1 SET %2 = :V)sql"_s.arg(table, col), {{u"V"_s, saved}});
    }
}

TEST_P(GeneralUnitTest, InternalUseMessageNamesTheRoleTwice)
{
    // The role name fills two places of the message, and a percent sign left over would mean a
    // placeholder that was not filled.
    const QString m = MissingRoleAccountMessage(u"هزينه مصرف داخلي کالا"_s);
    EXPECT_EQ(m.count(u"هزينه مصرف داخلي کالا"_s), 2);
    EXPECT_FALSE(m.contains(u'%'));
}

TEST_P(GeneralUnitTest, VajhKindsWithoutAccountsNeedNoTable)
{
    // With the table gone, kind 3 can pass only if it does not read AutoCode. Kind 0 does read it,
    // so the engine's error must reach the caller and not turn into a plain refusal.
    exec(R"sql(DROP TABLE AutoCode)sql");
    EXPECT_TRUE(CheckVajhAccounts(3));
    EXPECT_FALSE(CheckVajhAccounts(-1)); // nothing chosen: nothing to receive or pay
    EXPECT_THROW(CheckVajhAccounts(0), engine::EngineError);
}

TEST_P(GeneralUnitTest, AccountNameVoucherStateAndItemFlags)
{
    // The name is stored with blanks on both sides to show that the lookup trims it. A code that
    // is not in the chart gives an empty name, not an error.
    db->exec(uR"sql(
        UPDATE Accounting_Code SET Acc_Name = '  صندوق  '
        WHERE Acc_Code = '10010001')sql"_s);
    EXPECT_EQ(GetAccName(u"10010001"_s), u"صندوق"_s);
    EXPECT_EQ(GetAccName(u"99999999"_s), QString());

    // Voucher 5 is fixed and 6 is not; 7 has no row at all and must count as not fixed.
    exec(R"sql(INSERT INTO HeadS (A_Num, M_Num, Fiexd) VALUES (5, 5, 1))sql");
    exec(R"sql(INSERT INTO HeadS (A_Num, M_Num, Fiexd) VALUES (6, 6, 0))sql");
    EXPECT_TRUE(IsSanadFixed(5));
    EXPECT_FALSE(IsSanadFixed(6));
    EXPECT_FALSE(IsSanadFixed(7));

    // The second argument says whether a missing flag is reported. KalaHasModel gets false and
    // refuses silently, KalaHasExpDate gets true, so exactly one dialog is expected for the three
    // calls.
    ScriptedDialogs dialogs;
    EXPECT_TRUE(KalaHasSerial(kItem, true)); // no message when the flag is on
    EXPECT_FALSE(KalaHasModel(kItem, false));
    dialogs.answer(MrClose);
    EXPECT_FALSE(KalaHasExpDate(kItem, true));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(TestWorkstation::texts(dialogs).first(), u"براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است"_s);
}

TEST_P(GeneralUnitTest, LinkNumberGivesItsReferencesAndTheTaxReferenceAfterItsPrefix)
{
    // RETURNING hands back the key the database chose, which the reads below need.
    const qint64 withPrefix = db->query(u"INSERT INTO LinkNumber (RefNu, RefShDate, RefNote, TaxRef) VALUES "
                                        u"('R-7', '1403/05/02', 'note', 'BFO;A1;B2') "
                                        "RETURNING LinkId"_s)
                                  .value(0, u"LinkId"_s)
                                  .toLongLong();
    const qint64 without = db->query(uR"sql(
            INSERT INTO LinkNumber (RefNu, TaxRef) VALUES ('R-8', 'Z9')
            RETURNING LinkId)sql"_s)
                               .value(0, u"LinkId"_s)
                               .toLongLong();
    // The stored 'BFO;A1;B2' loses its first part and reads as A1;B2, while 'Z9' has no semicolon
    // and stays whole. A key without a row gives empty fields.
    const LinkNumberRef a = ReadLinkNumber(withPrefix);
    EXPECT_EQ(a.refNu, u"R-7"_s);
    EXPECT_EQ(a.refShDate, u"1403/05/02"_s);
    EXPECT_EQ(a.refNote, u"note"_s);
    EXPECT_EQ(a.taxRef, u"A1;B2"_s);
    EXPECT_EQ(ReadLinkNumber(without).taxRef, u"Z9"_s);
    EXPECT_EQ(ReadLinkNumber(without + 100).refNu, QString());
}

TEST_P(GeneralUnitTest, LookUpKalaCodeFindsTheItemOfTheWarehouseByAnyOfItsCodes)
{
    // Item 2 answers to a user code that is item 1's barcode: the user code comes first.
    exec(R"sql(
        UPDATE KalaId SET K_CodeUser = 'U-1', Barcode = '6260000000017', K_CodeFani = 'T-1'
        WHERE K_Code = '10-023-00000001')sql");
    exec(R"sql(
        UPDATE KalaId SET K_CodeUser = '6260000000017'
        WHERE K_Code = '10-023-00000002')sql");
    // The quantity is 0 on purpose: a row in Inventory is enough for the item to be found in the
    // warehouse, and stock is not needed.
    exec(R"sql(
        INSERT INTO Inventory (A_Code, K_Code, Mojodi)
        VALUES ('100', '10-023-00000002', 0))sql");
    const struct {
        const char* warehouse;
        const char* text;
        const char* code; // empty: not found
    } cases[] = {
        {"100", "10-023-00000001", "10-023-00000001"},
        {"100", " U-1 ", "10-023-00000001"},
        {"100", "T-1", "10-023-00000001"},
        {"100", "6260000000017", "10-023-00000002"},
        {"101", "6260000000017", "10-023-00000001"}, // item 2 is not held in 101
        {"101", "10-023-00000003", ""},              // an item without a row in the warehouse
        {"", "10-023-00000003", "10-023-00000003"},  // no warehouse: any
        {"100", "u-1", ""},                          // exact, not by letter case
        {"100", "", ""},
    };
    for (const auto& c : cases) {
        // Starts with a leftover value because a failed lookup must also clear the output; the
        // rows with an empty expected code would fail if it were left alone.
        QString code = u"stale"_s;
        // The expected result is derived from the table: an empty code means not found, so the
        // lookup must return false.
        EXPECT_EQ(LookUpKalaCode(QLatin1String(c.warehouse), QLatin1String(c.text), code), *c.code != 0)
            << c.warehouse << " " << c.text;
        EXPECT_EQ(code, QLatin1String(c.code)) << c.warehouse << " " << c.text;
    }
    exec(R"sql(UPDATE KalaId SET Active = 0 WHERE K_Code = '10-023-00000001')sql");
    QString code;
    EXPECT_FALSE(LookUpKalaCode(u"100"_s, u"U-1"_s, code)); // inactive
}

TEST(GeneralUnitText, FilterPatternPaddingAndTaggedFields)
{
    // A text without a separator is wrapped in stars. Once '-', '+' or an inner blank parts it,
    // each part is followed by a star and none stands in front, so "ab+cd ef" gives ab*cd*ef*.
    // Leading blanks do not part the text, and blanks inside quotes are kept.
    struct Case {
        const char* text;
        const char* pattern;
    } const patterns[] = {
        {"milk", "*milk*"}, {"  milk", "*  milk*"},  {"a-b", "a*b*"}, {"ab+cd ef", "ab*cd*ef*"},
        {"+ab", "ab*"},     {"\"a b\"+c", "a b*c*"}, {"", "**"},
    };
    for (const Case& c : patterns)
        EXPECT_EQ(MakeFilterPattern(QString::fromUtf8(c.text)), QString::fromUtf8(c.pattern)) << c.text;

    EXPECT_EQ(PadLeftChar(u"7"_s, u'0', 3), u"007"_s);
    // Padding only fills up: a text already longer than the width is not cut.
    EXPECT_EQ(PadLeftChar(u"12345"_s, u'0', 3), u"12345"_s);
    // A field is the tag, the length of the value in three digits, then the value: AM, 005, 15000.
    // The function changes its argument and also returns the result, so both are compared.
    QString request = u"X"_s;
    EXPECT_EQ(AppendTaggedField(request, u"AM"_s, u"15000"_s), u"XAM00515000"_s);
    EXPECT_EQ(request, u"XAM00515000"_s);
    EXPECT_EQ(NullToDefault(QVariant(), 4).toInt(), 4);
    // Zero is a value, not a null, and must not be replaced by the default.
    EXPECT_EQ(NullToDefault(0, 4).toInt(), 0);
    // Only the part before the first semicolon is dropped, so later semicolons survive; a text
    // without one comes back whole.
    EXPECT_EQ(TaxRefPart(u"A1;B2;C3"_s), u"B2;C3"_s);
    EXPECT_EQ(TaxRefPart(u"A1"_s), u"A1"_s);
}

TEST(GeneralUnitFiles, DeleteTempFilesEmptiesOnlyTheTemporaryFolder)
{
    QTemporaryDir dir;
    // TempFolder is process-wide and decides what gets deleted, so it is pointed into this test's
    // own folder and put back at the end.
    const QString saved = TempFolder;
    TempFolder = dir.filePath(u"Tmp"_s);
    QDir().mkpath(TempFolder + u"/Tif"_s);
    for (const char* name : {"a.fr3", "b.tmp", ".hidden"}) {
        // The file is closed at the end of each round; on Windows an open handle would keep it
        // from being deleted.
        QFile f(TempFolder + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile outside(dir.filePath(u"keep.txt"_s));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    EXPECT_TRUE(DeleteTempFiles());
    EXPECT_EQ(QDir(TempFolder).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(QDir(TempFolder + u"/Tif"_s).exists()); // folders stay
    EXPECT_TRUE(QFile::exists(dir.filePath(u"keep.txt"_s)));

    // No folder set: nothing is touched (an empty name would be the current folder).
    TempFolder.clear();
    const QString cwd = QDir::currentPath();
    // The working folder is moved next to keep.txt, so a deletion that took the empty name for the
    // current folder would hit that file and show up here.
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(DeleteTempFiles());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"keep.txt"_s)));
    // Left before dir is destroyed, since some platforms refuse to remove the current folder.
    QDir::setCurrent(cwd);
    TempFolder = saved;
}

TEST(GeneralUnitArithmetic, TaxAndDutyTable)
{
    // The base is price times quantity less the discount, the rates are percentages of it, and tax
    // and duty each lose their fraction separately. Two at 1000 with rates 9 and 3 give a base of
    // 2000, tax 180 and duty 60.
    struct Case {
        double taxRate, dutyRate;
        const char *discount, *price;
        double qty;
        bool wholeBase;
        const char *tax, *duty;
    } const cases[] = {
        {9, 0, "1", "1000.50", 3, false, "270", "0"}, // base 3000.50: 270.045 truncated
        {9, 0, "1", "1000.50", 3, true, "270", "0"},  // base truncated to 3000 first
        {0, 3, "0", "1000", 2, false, "0", "0"},      // no tax rate: no duty either
        {9, 3, "0", "1000", 2, false, "180", "60"},
        {6, 3, "0", "333.33", 3, false, "59", "29"},   // 999.99: 59.9994 and 29.9997
        {9, 3, "0", "1111.1111", 1, true, "99", "33"}, // base 1111: 99.99 and 33.33
        {10, 0, "50.5", "100", 1, false, "4", "0"},    // 49.5: 4.95 truncated
        {9, 0, "2000", "1000", 1, false, "-90", "0"},  // a discount past the price goes negative
    };
    for (const Case& c : cases) {
        const TaxDuty td =
            ComputeTaxDuty(c.taxRate, c.dutyRate, units(c.discount), units(c.price), c.qty, c.wholeBase);
        EXPECT_EQ(td.tax, units(c.tax)) << c.price << " " << c.taxRate;
        EXPECT_EQ(td.duty, units(c.duty)) << c.price << " " << c.dutyRate;
    }
}

TEST(GeneralUnitArithmetic, ProfitAndUnitValueTables)
{
    // Profit is the line's sale amount less both discounts and less the last purchase price times
    // the quantity. For 900, 10, 20, 1500 and quantity 2 that is 3000 - 10 - 20 - 1800 = 1170. A
    // last price of zero or below gives 0 whatever the sale price.
    struct Profit {
        const char *last, *disc2, *disc, *price;
        double qty;
        const char* profit;
    } const profits[] = {
        {"0", "0", "0", "1500", 2, "0"}, // never bought: no profit
        {"-5", "0", "0", "1500", 2, "0"},
        {"900", "0", "0", "1500", 2, "1200"},
        {"900", "10", "20", "1500", 2, "1170"},
        {"900.25", "0", "0", "1000.25", 2, "199.5"}, // 2000.5 rounds to 2000 (halves to even); cost 1800.50
    };
    for (const Profit& p : profits)
        EXPECT_EQ(ComputeLineProfit(units(p.last), units(p.disc2), units(p.disc), units(p.price), p.qty),
                  units(p.profit))
            << p.last << " " << p.price;

    // The quotient is rounded to a whole unit with halves going to even: 5 / 2 = 2.5 gives 2, and
    // 7 / 2 = 3.5 gives 4. A negative value is expected back undivided, so -10 over 2 stays -10.
    struct Unit {
        const char* value;
        double qty;
        const char* unit;
    } const unitValues[] = {
        {"1000", 3, "333"}, {"2500", 2, "1250"}, {"5", 2, "2"},
        {"7", 2, "4"},      {"0", 3, "0"},       {"-10", 2, "-10"},
    };
    for (const Unit& u : unitValues)
        EXPECT_EQ(ComputeUnitValue(units(u.value), u.qty), units(u.unit)) << u.value << "/" << u.qty;
}

TEST_P(GeneralUnitTest, ItemAndServiceGroupTaxesFromTheirRows)
{
    // The rates come from the item's row: 3 x 1000.50 - 1 = 3000.50, 9% of it is 270.045 and 3% is
    // 90.015, both cut to whole units. kDutyOnly has the tax flag, but with a tax rate of 0 its
    // duty is dropped too.
    EXPECT_EQ(CalcKalaTaxDuty(kTaxed, units("1"), units("1000.50"), 3), (TaxDuty{units("270"), units("90")}));
    EXPECT_EQ(CalcKalaTaxDuty(kDutyOnly, {}, units("1000"), 2), TaxDuty{});
    EXPECT_EQ(CalcKalaTaxDuty(kItem, {}, units("1000"), 2), TaxDuty{}); // no own taxes
    // Clears the flag and the rates together; the service item S2 below is the case where the
    // rates remain and only the flag is off.
    db->exec(uR"sql(
        UPDATE KalaId SET HasTax = 0, TaxRate = 0, DutyRate = 0
        WHERE K_Code = :K)sql"_s,
             {{u"K"_s, kTaxed}});
    EXPECT_EQ(CalcKalaTaxDuty(kTaxed, {}, units("1000"), 2), TaxDuty{});

    // Service items with their own rates, and one whose rates do not count without the flag.
    exec(R"sql(INSERT INTO Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب'))sql");
    exec(R"sql(
        INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_HasTax, Ks_TaxRate, Ks_DutyRate)
        VALUES ('S1', 'نصب', 1, 1, 1, 9, 3))sql");
    exec(R"sql(
        INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_HasTax, Ks_TaxRate, Ks_DutyRate)
        VALUES ('S2', 'حمل', 1, 1, 0, 9, 3))sql");
    EXPECT_EQ(CalcGroupTaxDuty(u"S1"_s, units("1"), units("1000.50"), 3),
              (TaxDuty{units("270"), units("90")}));
    EXPECT_EQ(CalcGroupTaxDuty(u"S2"_s, {}, units("1000"), 2), TaxDuty{});
}

TEST_P(GeneralUnitTest, ProfitIsZeroWithoutAPurchaseAndUnitValueDividesTheCost)
{
    // SetUp puts a last purchase price of 800 into the stock row but records no purchase, so the 0
    // expected here shows that this field is not what the profit is taken from.
    EXPECT_EQ(CalcLineProfit(kItem, {}, {}, u"1404/01/01"_s, units("1500"), 2), Currency());
    // Opening stock 1 at 1000 and 2 at 0: three units cost 1000, one 333.
    EXPECT_EQ(GetKalaUnitValue(kItem, 3), units("333"));
    EXPECT_EQ(GetKalaUnitValue(kTaxed, 3), Currency()); // no opening stock: no value
    EXPECT_EQ(GetKalaUnitValue(QString(), 3), Currency());
    // No discount, party price or rate is recorded for the item, and each of these lookups must
    // answer with zero and not fail.
    EXPECT_EQ(CalcTilleryDiscount(kItem, units("1500"), 2), Currency());
    EXPECT_EQ(GetPriceForGuy(u"1001"_s, kItem), Currency());
    EXPECT_EQ(GetKalaRate(kItem, u"10020001"_s, F_Fo), Currency());
    EXPECT_EQ(GetKalaRateByKind(kItem, {}, SDK_NONE), Currency()); // no kind: the procedure refuses, 0
}

TEST_P(GeneralUnitTest, SetLinePricesByPriceSource)
{
    // For outlet the source picks the rule, and with LI the level picks the price: RE 1500, FO
    // 1400, 02 to 05 the four level prices, and 06 matches none, so 0. Under tillery the same ZE
    // that gives 0 for outlet gives 1500. For vxpos the price comes from the column named by
    // field, and an empty name gives 0.
    struct Case {
        const char* edition;
        const char* source;
        const char* level;
        const char* field;
        const char* price;
    } const cases[] = {
        {"outlet", "ZE", "RE", "", "0"},     {"outlet", "LI", "RE", "", "1500"},
        {"outlet", "LI", "FO", "", "1400"},  {"outlet", "LI", "02", "", "1300"},
        {"outlet", "LI", "03", "", "1200"},  {"outlet", "LI", "04", "", "1100"},
        {"outlet", "LI", "05", "", "1000"},  {"outlet", "LI", "06", "", "0"},
        {"outlet", "LA", "RE", "", "0"},     {"outlet", "XX", "RE", "", "0"},
        {"tillery", "ZE", "RE", "", "1500"}, {"vxpos", "LI", "RE", "P_Fo3", "1200"},
        {"vxpos", "LI", "RE", "", "0"},
    };
    for (const Case& c : cases) {
        EditionName = QLatin1String(c.edition);
        CoOptions.Fo_DefKindKalaPrice = QLatin1String(c.source);
        CoOptions.Fo_DefValueKalaPrice = QLatin1String(c.level);
        // Both lines start at 1, so a price of 0 was really written and is not a line that was
        // skipped. The unknown item in second place must not disturb the first.
        QVector<PriceLine> lines{{kItem, units("1")}, {u"99-999-99999999"_s, units("1")}};
        SetLinePrices(lines, u"1001"_s, QLatin1String(c.field), true);
        EXPECT_EQ(lines[0].Price, units(c.price)) << c.edition << " " << c.source << " " << c.level;
        EXPECT_EQ(lines[1].Price, Currency()) << c.edition << " " << c.source; // unknown item
    }
}

TEST_P(GeneralUnitTest, GetKalaInAnbarPricesAndRate)
{
    KalaInAnbar k;
    ASSERT_TRUE(GetKalaInAnbar(u"100"_s, kItem, {}, F_Fo, k));
    EXPECT_EQ(k.name, u"شير"_s);
    EXPECT_EQ(k.mojodi, 4);
    EXPECT_EQ(k.purchasePrice, units("800"));
    EXPECT_EQ(k.salePrice, units("1250"));
    EXPECT_EQ(k.rate, units("1250")); // no party: the warehouse's last sale price
    EXPECT_TRUE(k.serial);
    // Warehouse 100 has CtrlMojodi 0 and the item has CtrMojodi 1, so the 1 comes from the item.
    EXPECT_EQ(k.ctrl.toInt(), 1); // the item's own control
    ASSERT_TRUE(GetKalaInAnbar(u"100"_s, kItem, u"10020001"_s, F_BKH, k));
    EXPECT_EQ(k.rate, units("800")); // no rate for the party: the last purchase price

    // This option switches from the warehouse's last prices, 800 and 1250, to the item's list
    // prices.
    CoOptions.Fo_DefPriceList = u"LI"_s;
    ASSERT_TRUE(GetKalaInAnbar(u"100"_s, kItem, {}, F_Fo, k));
    EXPECT_EQ(k.purchasePrice, units("900"));
    EXPECT_EQ(k.salePrice, units("1400"));

    EXPECT_FALSE(GetKalaInAnbar(u"101"_s, kTaxed, {}, F_Fo, k)); // no stock row there
    // The stock row is still there, so it is the inactive item alone that makes the call refuse.
    db->exec(uR"sql(UPDATE KalaId SET Active = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, kItem}});
    EXPECT_FALSE(GetKalaInAnbar(u"100"_s, kItem, {}, F_Fo, k));
}

TEST_P(GeneralUnitTest, UpdateKalaPricesKeepsHistoryAndRecordsEveryAttempt)
{
    // Must be set before the updates, since the activity rows checked below carry it as Db_UserID.
    CurrentUserCode = u"5000"_s;
    ScriptedDialogs dialogs;
    // The second and third amounts are the sale and consumer prices: the activity text shows them
    // as NewPO=1450 and NewPF=1550.5, and 1550.5 is stored raw as 15505000.
    EXPECT_TRUE(UpdateKalaPrices(kItem, units("950"), units("1450"), units("1550.5"), units("1"), units("2"),
                                 units("3"), units("4")));
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT K_PrRe FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kItem}}).toLongLong(),
        15505000);
    // The history keeps the price from before the update, here the 1500 that SetUp wrote.
    EXPECT_EQ(db->scalar(uR"sql(SELECT OldPrRe FROM Pr_HistoryLog WHERE K_Code = :K)sql"_s, {{u"K"_s, kItem}})
                  .toLongLong(),
              15000000);

    dialogs.answer(MrClose);
    // A refused update is no success: the opener must not report it as saved.
    EXPECT_FALSE(UpdateKalaPrices(u"99-999-99999999"_s, units("1"), units("2"), units("3"), {}, {}, {}, {}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(TestWorkstation::texts(dialogs).first(), u"وقوع خطا در تغییر قیمت کالا"_s);
    // Still the one row of the first update: a refused update leaves no price history, though it
    // does leave an activity row.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Pr_HistoryLog)sql"_s).toInt(), 1);

    // Ordered by RowId, so row 0 is the accepted update and row 1 the refused one.
    const auto activity = db->query(uR"sql(
            SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity
            ORDER BY RowId)sql"_s);
    ASSERT_EQ(activity.rowCount(), 2);
    EXPECT_EQ(activity.value(0, u"Ac_Desc"_s).toString(), u"اصلاح کالاNewPF=1550.5,NewPO=1450"_s);
    EXPECT_EQ(activity.value(1, u"Ref_Nu"_s).toString(), u"99-999-99999999"_s);
    EXPECT_EQ(activity.value(1, u"Ac_Kind"_s).toInt(), 2);
    EXPECT_EQ(activity.value(1, u"Db_UserID"_s).toInt(), 5000);
}

TEST_P(GeneralUnitTest, RecalcTmpFactorRewritesOnlyTheInvoicesGoodsLines)
{
    // Two temporary invoices of the store: an item line and an award line on the first, an item line on
    // the second.
    exec(R"sql(INSERT INTO TmpHFactor (Id) VALUES (1))sql");
    exec(R"sql(INSERT INTO TmpHFactor (Id) VALUES (2))sql");
    // Tax, duty and profit start at -1 on all three lines, a value the calculation would not give
    // here, so an untouched line can be told from one recalculated to 0.
    exec(R"sql(
        INSERT INTO TmpDFactor (Id, RowID, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax, K_Duty, K_Profit)
        VALUES (1, 1, 'F', '100', '10-023-00000002', 3, 10005000, 10000, -1, -1, -1))sql");
    exec(R"sql(
        INSERT INTO TmpDFactor (Id, RowID, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax, K_Duty, K_Profit)
        VALUES (1, 2, 'A', '100', '10-023-00000002', 3, 10005000, 10000, -1, -1, -1))sql");
    exec(R"sql(
        INSERT INTO TmpDFactor (Id, RowID, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax, K_Duty, K_Profit)
        VALUES (2, 3, 'F', '100', '10-023-00000002', 3, 10005000, 10000, -1, -1, -1))sql");
    RecalcTmpFactorTax(1);
    RecalcTmpFactorProfit(1);
    const auto rows = db->query(uR"sql(
            SELECT Id, RowID, K_Tax, K_Duty, K_Profit FROM TmpDFactor
            ORDER BY Id, RowID)sql"_s);
    ASSERT_EQ(rows.rowCount(), 3);
    // 3 x 1000.50 less 1 is 3000.50, so the tax is 270 and the duty 90, read here as raw
    // ten-thousandths.
    EXPECT_EQ(rows.value(0, u"K_Tax"_s).toLongLong(), 2700000);
    EXPECT_EQ(rows.value(0, u"K_Duty"_s).toLongLong(), 900000);
    EXPECT_EQ(rows.value(0, u"K_Profit"_s).toLongLong(), 0); // never bought
    // Row 1 is the award line of the same invoice and row 2 belongs to the other invoice; both
    // must keep their -1.
    for (int r : {1, 2}) {
        EXPECT_EQ(rows.value(r, u"K_Tax"_s).toLongLong(), -1) << r;
        EXPECT_EQ(rows.value(r, u"K_Profit"_s).toLongLong(), -1) << r;
    }
    // The store keeps the header's totals after these direct updates: tax and duty of the item line.
    EXPECT_EQ(db->scalar(uR"sql(SELECT Sum_Tax FROM TmpHFactor WHERE Id = 1)sql"_s).toLongLong(), 3600000);
    // The award line's profit of -1 is left out of the header total, which would otherwise not be
    // 0.
    EXPECT_EQ(db->scalar(uR"sql(SELECT Sum_Profit FROM TmpHFactor WHERE Id = 1)sql"_s).toLongLong(), 0);
}

// Without an instantiation the TEST_P bodies above would not run; the plain TEST cases take no
// engine and run once.
OUTLET_ON_FORM_ENGINES(GeneralUnitTest);

} // namespace
