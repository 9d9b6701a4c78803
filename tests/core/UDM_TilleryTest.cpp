/*
 * Runs TFDM_Tillery against a real year database on each form engine and checks the values it
 * shares once DataModuleCreate has run. Those values come from two places: the single row of
 * Options_Tillery and the workstation's settings file. The fixture therefore connects the global
 * FDM1 first, and a test writes its row and keys before it calls create(), since later changes are
 * not picked up. The remaining tests cover precedence between the two sources, a closed connection
 * and a table with missing columns.
 */
#include "TestWorkstation.h"

#include "core/data/UDM1.h"
#include "core/data/UDM_Tillery.h"
#include "server/company/YearOptionTables.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The match is exact and case-sensitive: "R" adds a line, while "r", an empty code and "R " with a
// trailing space do not.
TEST(CounterSaleRules, OnlyCapitalRAddsALineForARepeatedBarcode)
{
    const std::pair<const char*, bool> cases[] = {
        {"R", true}, {"r", false}, {"", false}, {"N", false}, {"R ", false}};
    for (const auto& [code, adds] : cases)
        EXPECT_EQ(RepeatBarcodeAddsLineFor(QString::fromUtf8(code)), adds) << "'" << code << "'";
}

class TilleryModuleTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // Order matters here: the module under test finds its connection through the global FDM1, so
    // that must be connected to the year database before any test calls create(). The separate
    // connection in year lets a test change rows without going through the module.
    void SetUp() override
    {
        server::company::registerYearOptionTables(); // before the installation's databases are made
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder; // the settings file is AppFolder/outlet.ini
        EditionName = u"outlet"_s;
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        fdm1 = std::make_unique<TFDM1>();
        fdm1->MSConnection1->setEngine(&ws->inst->engine());
        fdm1->MSConnection1->setDatabase(kYearDb);
        fdm1->MSConnection1->connect();
        FDM1 = fdm1.get();
        year = ws->inst->connect(kYearDb);
    }
    // The global is cleared before the object it points to is freed, and both connections go
    // before the workstation whose engine they use.
    void TearDown() override
    {
        FDM1 = nullptr;
        year.reset();
        fdm1.reset();
        ws.reset();
    }

    // The QSettings object is local, so its destructor writes the key to the file before this
    // returns and a following create() can read it.
    void setWorkstationKey(const QString& key, const QString& value)
    {
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        ini.setValue(key, value);
    }

    std::unique_ptr<TFDM_Tillery> create()
    {
        auto dm = std::make_unique<TFDM_Tillery>();
        dm->DataModuleCreate();
        return dm;
    }

    // Only the first printer and the repeat code vary. The other values are fixed, and the flags
    // and counts differ among themselves (2, 1, 3 copies) so that a swapped column shows up.
    void insertOptions(const QString& fp1Printer, const QString& repeat)
    {
        year->exec(uR"sql(
            INSERT INTO Options_Tillery (SC_DefCode, A_DefCode, S_DefCode, CH_DefCode,
            ActOnRepeatBarcode, CalcTaxIsEnable, IsMessengerActiveInTillery,
            IsMarketManActiveInTillery, CSA_SCode, PrinterOutput, Fp1_PrinterName, Fp2_PrinterName,
            Fp3_PrinterName, Fp1_FileName, Fp2_FileName, Fp3_FileName, Fp1_NuOfPrint,
            Fp2_NuOfPrint, Fp3_NuOfPrint, IsVisibleTouchOnTillery, R_ActionOnIllegalCreadit)
            VALUES ('1001', '100', '1001000100001', '2002', :Repeat, 1, 1, 0, 1, 'P', :Fp1,
            'Kitchen', 'Bar', 'P_Fo_Tillery.fr3', 'K.fr3', 'B.fr3', 2, 1, 3, 1, 'W'))sql"_s,
                   {{u"Repeat"_s, repeat}, {u"Fp1"_s, fp1Printer}});
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM1> fdm1;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(TilleryModuleTest, EmptyOptionTableAndNoDeviceKeysGiveTheDefaults)
{
    auto dm = create();
    EXPECT_TRUE(dm->SC_DefCode.isEmpty());
    EXPECT_TRUE(dm->DefCode.isEmpty());
    EXPECT_TRUE(dm->ReceiptPrinter1.isEmpty());
    EXPECT_FALSE(dm->RepeatBarcodeAddsLine);
    EXPECT_FALSE(dm->CalcTaxIsEnable);
    EXPECT_EQ(dm->Fp1_NuOfPrint, 0);
    // The port is the one device value with a default of its own; the terminal id stays empty.
    EXPECT_EQ(dm->ZavarPort, u"COM1"_s);
    EXPECT_TRUE(dm->IRKishTerminalID.isEmpty());
    EXPECT_TRUE(dm->Ms_OptionBAB->active());
}

TEST_P(TilleryModuleTest, OptionRowReachesTheSharedValues)
{
    insertOptions(u"Front"_s, u"R"_s);
    setWorkstationKey(u"Zavar/MPort"_s, u"/dev/ttyS3"_s);
    setWorkstationKey(u"IRKish/SerialNu"_s, u"SN-77"_s);
    setWorkstationKey(u"IRKish/AcceptorID"_s, u"AC-1"_s);
    setWorkstationKey(u"IRKish/TerminalID"_s, u"T-9"_s);
    auto dm = create();
    EXPECT_EQ(dm->SC_DefCode, u"1001"_s);
    EXPECT_EQ(dm->DefCode, u"1001"_s);
    EXPECT_EQ(dm->A_DefCode, u"100"_s);
    EXPECT_EQ(dm->S_DefCode, u"1001000100001"_s);
    EXPECT_EQ(dm->CH_DefCode, u"2002"_s);
    EXPECT_TRUE(dm->RepeatBarcodeAddsLine);
    EXPECT_TRUE(dm->CalcTaxIsEnable);
    EXPECT_TRUE(dm->IsMessengerActiveInTillery);
    EXPECT_FALSE(dm->IsMarketManActiveInTillery);
    EXPECT_TRUE(dm->CSA_SCode);
    EXPECT_EQ(dm->PrinterOutput, u"P"_s);
    EXPECT_EQ(dm->ReceiptPrinter1, u"Front"_s);
    EXPECT_EQ(dm->Fp2_PrinterName, u"Kitchen"_s);
    EXPECT_EQ(dm->Fp3_PrinterName, u"Bar"_s);
    EXPECT_EQ(dm->Fp1_FileName, u"P_Fo_Tillery.fr3"_s);
    EXPECT_EQ(dm->Fp3_FileName, u"B.fr3"_s);
    EXPECT_EQ(dm->Fp1_NuOfPrint, 2);
    EXPECT_EQ(dm->Fp3_NuOfPrint, 3);
    EXPECT_TRUE(dm->IsVisibleTouchOnTillery);
    EXPECT_EQ(dm->R_ActionOnIllegalCreadit, u"W"_s);
    EXPECT_EQ(dm->ZavarPort, u"/dev/ttyS3"_s);
    EXPECT_EQ(dm->IRKishSerialNu, u"SN-77"_s);
    EXPECT_EQ(dm->IRKishAcceptorID, u"AC-1"_s);
    EXPECT_EQ(dm->IRKishTerminalID, u"T-9"_s);
}

// Both sources name a printer here, "Front" in the row and "Counter-2" in the settings file, and
// the workstation's own wins.
TEST_P(TilleryModuleTest, WorkstationPosPrinterWinsOverTheCompanyPrinter)
{
    insertOptions(u"Front"_s, u"r"_s);
    setWorkstationKey(u"Print/PosPrinter"_s, u"Counter-2"_s);
    auto dm = create();
    EXPECT_EQ(dm->ReceiptPrinter1, u"Counter-2"_s);
    EXPECT_FALSE(dm->RepeatBarcodeAddsLine);
}

TEST_P(TilleryModuleTest, OptionsAreReadOnlyAtCreation)
{
    insertOptions(u"Front"_s, u"R"_s);
    auto dm = create();
    year->exec(uR"sql(UPDATE Options_Tillery SET SC_DefCode = '9999')sql"_s);
    EXPECT_EQ(dm->SC_DefCode, u"1001"_s);
    // Destroying closes the Ms_OptionBAB query but leaves TOptionTillery open.
    dm->DataModuleDestroy();
    EXPECT_FALSE(dm->Ms_OptionBAB->active());
    EXPECT_TRUE(dm->TOptionTillery->active());
}

// A closed connection is no error: creation returns quietly. Even the port stays empty instead of
// becoming COM1, so the device defaults are skipped as well.
TEST_P(TilleryModuleTest, WithoutYearConnectionNothingIsLoaded)
{
    insertOptions(u"Front"_s, u"R"_s);
    fdm1->MSConnection1->disconnect();
    auto dm = create();
    EXPECT_TRUE(dm->SC_DefCode.isEmpty());
    EXPECT_TRUE(dm->ZavarPort.isEmpty());
    EXPECT_FALSE(dm->TOptionTillery->active());
}

// The table is rebuilt with two columns only, so reading the options fails, and the failure has to
// leave DataModuleCreate instead of turning into defaults.
TEST_P(TilleryModuleTest, MissingColumnRaisesToTheCaller)
{
    year->exec(uR"sql(DROP TABLE Options_Tillery)sql"_s);
    year->exec(uR"sql(CREATE TABLE Options_Tillery (R_ID INTEGER, SC_DefCode TEXT))sql"_s);
    TFDM_Tillery dm;
    EXPECT_ANY_THROW(dm.DataModuleCreate());
}

OUTLET_ON_FORM_ENGINES(TilleryModuleTest);

} // namespace
