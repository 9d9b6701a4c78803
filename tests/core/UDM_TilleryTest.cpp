#include "TestWorkstation.h"

#include "core/data/UDM1.h"
#include "core/data/UDM_Tillery.h"
#include "server/company/YearTables2.h"
#include "support/TestFiles.h"

using engine::EngineKind;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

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
    void SetUp() override
    {
        server::company::registerYearTables2(); // before the installation's databases are made
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder; // the settings file is AppFolder/outlet.ini
        EditionName = QStringLiteral("outlet");
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        fdm1 = std::make_unique<TFDM1>();
        fdm1->MSConnection1->setEngine(&ws->inst->engine());
        fdm1->MSConnection1->setDatabase(kYearDb);
        fdm1->MSConnection1->connect();
        FDM1 = fdm1.get();
        year = ws->inst->connect(kYearDb);
    }
    void TearDown() override
    {
        FDM1 = nullptr;
        year.reset();
        fdm1.reset();
        ws.reset();
    }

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

    void insertOptions(const QString& fp1Printer, const QString& repeat)
    {
        year->exec(
            QStringLiteral(
                "INSERT INTO Options_Tillery (SC_DefCode, A_DefCode, S_DefCode, CH_DefCode, "
                "ActOnRepeatBarcode, CalcTaxIsEnable, IsMessengerActiveInTillery, "
                "IsMarketManActiveInTillery, CSA_SCode, PrinterOutput, Fp1_PrinterName, Fp2_PrinterName, "
                "Fp3_PrinterName, Fp1_FileName, Fp2_FileName, Fp3_FileName, Fp1_NuOfPrint, "
                "Fp2_NuOfPrint, Fp3_NuOfPrint, IsVisibleTouchOnTillery, R_ActionOnIllegalCreadit) "
                "VALUES ('1001', '100', '1001000100001', '2002', :Repeat, 1, 1, 0, 1, 'P', :Fp1, "
                "'Kitchen', 'Bar', 'P_Fo_Tillery.fr3', 'K.fr3', 'B.fr3', 2, 1, 3, 1, 'W')"),
            {{QStringLiteral("Repeat"), repeat}, {QStringLiteral("Fp1"), fp1Printer}});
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
    EXPECT_EQ(dm->ZavarPort, QStringLiteral("COM1"));
    EXPECT_TRUE(dm->IRKishTerminalID.isEmpty());
    EXPECT_TRUE(dm->Ms_OptionBAB->active());
}

TEST_P(TilleryModuleTest, OptionRowReachesTheSharedValues)
{
    insertOptions(QStringLiteral("Front"), QStringLiteral("R"));
    setWorkstationKey(QStringLiteral("Zavar/MPort"), QStringLiteral("/dev/ttyS3"));
    setWorkstationKey(QStringLiteral("IRKish/SerialNu"), QStringLiteral("SN-77"));
    setWorkstationKey(QStringLiteral("IRKish/AcceptorID"), QStringLiteral("AC-1"));
    setWorkstationKey(QStringLiteral("IRKish/TerminalID"), QStringLiteral("T-9"));
    auto dm = create();
    EXPECT_EQ(dm->SC_DefCode, QStringLiteral("1001"));
    EXPECT_EQ(dm->DefCode, QStringLiteral("1001"));
    EXPECT_EQ(dm->A_DefCode, QStringLiteral("100"));
    EXPECT_EQ(dm->S_DefCode, QStringLiteral("1001000100001"));
    EXPECT_EQ(dm->CH_DefCode, QStringLiteral("2002"));
    EXPECT_TRUE(dm->RepeatBarcodeAddsLine);
    EXPECT_TRUE(dm->CalcTaxIsEnable);
    EXPECT_TRUE(dm->IsMessengerActiveInTillery);
    EXPECT_FALSE(dm->IsMarketManActiveInTillery);
    EXPECT_TRUE(dm->CSA_SCode);
    EXPECT_EQ(dm->PrinterOutput, QStringLiteral("P"));
    EXPECT_EQ(dm->ReceiptPrinter1, QStringLiteral("Front"));
    EXPECT_EQ(dm->Fp2_PrinterName, QStringLiteral("Kitchen"));
    EXPECT_EQ(dm->Fp3_PrinterName, QStringLiteral("Bar"));
    EXPECT_EQ(dm->Fp1_FileName, QStringLiteral("P_Fo_Tillery.fr3"));
    EXPECT_EQ(dm->Fp3_FileName, QStringLiteral("B.fr3"));
    EXPECT_EQ(dm->Fp1_NuOfPrint, 2);
    EXPECT_EQ(dm->Fp3_NuOfPrint, 3);
    EXPECT_TRUE(dm->IsVisibleTouchOnTillery);
    EXPECT_EQ(dm->R_ActionOnIllegalCreadit, QStringLiteral("W"));
    EXPECT_EQ(dm->ZavarPort, QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(dm->IRKishSerialNu, QStringLiteral("SN-77"));
    EXPECT_EQ(dm->IRKishAcceptorID, QStringLiteral("AC-1"));
    EXPECT_EQ(dm->IRKishTerminalID, QStringLiteral("T-9"));
}

TEST_P(TilleryModuleTest, WorkstationPosPrinterWinsOverTheCompanyPrinter)
{
    insertOptions(QStringLiteral("Front"), QStringLiteral("r"));
    setWorkstationKey(QStringLiteral("Print/PosPrinter"), QStringLiteral("Counter-2"));
    auto dm = create();
    EXPECT_EQ(dm->ReceiptPrinter1, QStringLiteral("Counter-2"));
    EXPECT_FALSE(dm->RepeatBarcodeAddsLine);
}

TEST_P(TilleryModuleTest, OptionsAreReadOnlyAtCreation)
{
    insertOptions(QStringLiteral("Front"), QStringLiteral("R"));
    auto dm = create();
    year->exec(QStringLiteral("UPDATE Options_Tillery SET SC_DefCode = '9999'"));
    EXPECT_EQ(dm->SC_DefCode, QStringLiteral("1001"));
    dm->DataModuleDestroy();
    EXPECT_FALSE(dm->Ms_OptionBAB->active());
    EXPECT_TRUE(dm->TOptionTillery->active());
}

TEST_P(TilleryModuleTest, WithoutYearConnectionNothingIsLoaded)
{
    insertOptions(QStringLiteral("Front"), QStringLiteral("R"));
    fdm1->MSConnection1->disconnect();
    auto dm = create();
    EXPECT_TRUE(dm->SC_DefCode.isEmpty());
    EXPECT_TRUE(dm->ZavarPort.isEmpty());
    EXPECT_FALSE(dm->TOptionTillery->active());
}

TEST_P(TilleryModuleTest, MissingColumnRaisesToTheCaller)
{
    year->exec(QStringLiteral("DROP TABLE Options_Tillery"));
    year->exec(QStringLiteral("CREATE TABLE Options_Tillery (R_ID INTEGER, SC_DefCode TEXT)"));
    TFDM_Tillery dm;
    EXPECT_ANY_THROW(dm.DataModuleCreate());
}

OUTLET_ON_ALL_ENGINES(TilleryModuleTest);

} // namespace
