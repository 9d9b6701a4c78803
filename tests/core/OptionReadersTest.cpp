/*
 * Checks how a company's stored options become the values the program works with. The first tests
 * call the mapping rules directly, without a database. The others connect a company's year on the
 * engine given as test parameter, insert option rows and run the readers of TFDM1, which fill the
 * global CoOptions and some fields of the module itself. CoOptions and GridStyleNames outlive a
 * test, so the fixture resets both before and after each one.
 */
#include "TestWorkstation.h"
#include "core/data/StoredSecrets.h"

#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "server/company/CompanyOptionTables.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// ---- letter-to-value maps ----

struct LetterCase {
    // Appears only in the failure message, to tell which mapping a failing row belongs to.
    const char* rule;
    // The mapping under test takes the stored code and the previous value, which it returns when
    // it does not know the code.
    quint8 (*map)(const QString&, quint8);
    const char* code;
    quint8 expected; // with previous value 9
};

// No mapping yields 9 by itself, so an expected 9 means that the previous value was kept. The
// empty code differs by rule: for the printer it means 0, while for the repeated item it is
// unknown and keeps 9.
const LetterCase kLetterCases[] = {
    {"printer", PrintOutputKindFor, "", 0},
    {"printer", PrintOutputKindFor, "p", 0},
    {"printer", PrintOutputKindFor, "P", 0},
    {"printer", PrintOutputKindFor, "S", 1},
    {"printer", PrintOutputKindFor, "s", 1},
    {"printer", PrintOutputKindFor, "d", 2},
    {"printer", PrintOutputKindFor, "x", 9},
    {"line discount", LineDiscountKindFor, "P", 0},
    {"line discount", LineDiscountKindFor, "D", 1},
    {"line discount", LineDiscountKindFor, "PD", 2},
    {"line discount", LineDiscountKindFor, "DP", 9},
    {"default discount", DefaultLineDiscountKindFor, "P", 0},
    {"default discount", DefaultLineDiscountKindFor, "D", 1},
    {"default discount", DefaultLineDiscountKindFor, "PD", 9},
    {"item search", ItemSearchKindFor, "G", 0},
    {"item search", ItemSearchKindFor, "N", 1},
    {"item search", ItemSearchKindFor, "C", 2},
    {"item search", ItemSearchKindFor, "F", 3},
    {"item search", ItemSearchKindFor, "X", 9},
    {"repeated item", RepeatedItemActionFor, "A", 0},
    {"repeated item", RepeatedItemActionFor, "N", 1},
    {"repeated item", RepeatedItemActionFor, "Q", 2},
    {"repeated item", RepeatedItemActionFor, "", 9},
    {"search form", ItemSearchFormFor, "O", 0},
    {"search form", ItemSearchFormFor, "N", 1},
    {"search form", ItemSearchFormFor, "G", 9},
    {"item search padded", ItemSearchKindFor, "C ", 2}, // a CHAR column comes padded
};

TEST(OptionRules, LetterCodesMapToTheirValuesAndUnknownCodesKeepThePreviousOne)
{
    for (const LetterCase& c : kLetterCases)
        EXPECT_EQ(c.map(QString::fromUtf8(c.code), 9), c.expected) << c.rule << " '" << c.code << "'";
}

TEST(OptionRules, WebPictureSizeStaysWithinItsRange)
{
    // Sizes above 0 and up to 320 stay as they are, even 0.5; zero, negative and larger values
    // become 320.
    const std::pair<double, double> cases[] = {{0, 320},   {-5, 320},  {400, 320}, {320.5, 320},
                                               {250, 250}, {320, 320}, {0.5, 0.5}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(WebPictureSize(value), expected) << value;
}

TEST(OptionRules, GridStyleNeedsASheetOfThatName)
{
    const QStringList sheets{u"Classic"_s, u"Office"_s};
    EXPECT_EQ(GridStyleFor(u"Office"_s, sheets), u"Office"_s);
    EXPECT_TRUE(GridStyleFor(u"Null"_s, sheets).isEmpty()); // the default of a null column
    EXPECT_TRUE(GridStyleFor(QString(), sheets).isEmpty());
    // The name must match in letter case too, so "office" does not find the sheet "Office".
    EXPECT_TRUE(GridStyleFor(u"office"_s, sheets).isEmpty());
}

// ---- the readers on a company ----

class OptionReadersTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyOptionTables(); // before the installation's databases are made
        ws = std::make_unique<TestWorkstation>(GetParam());
        coId = ws->addCompany(u"فروشگاه نمونه"_s);
        y = ws->connectYear(coId, kYearDb);
        // These four pointers are borrowed from y and are valid only until TearDown resets it.
        dm0 = y->dm0.get();
        dm = y->dm1.get();
        master = y->master.get();
        year = y->year.get();
        CoOptions = CompanyOptions{};
        GridStyleNames.clear();
    }
    void TearDown() override
    {
        // The connected year was made from the workstation, so it goes first.
        y.reset();
        ws.reset();
        CoOptions = CompanyOptions{};
        GridStyleNames.clear();
    }

    // Runs the six readers one after another. Option rows and GridStyleNames have to be in place
    // before the call, because the readers take both as they find them. The company's Co_Options
    // row must exist, or the backup, desktop and printer readers throw.
    void readAll()
    {
        dm->GetBackupOption();
        dm->GetV_RegulationOption();
        dm->GetDesktopOption();
        dm->GetPrinterOption();
        dm->GetSmsOptions();
        dm->GetWebOption();
    }

    // Declared before y, so that members are also destroyed with y first when TearDown has not
    // reset them.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    TFDM0* dm0 = nullptr;
    TFDM1* dm = nullptr;
    engine::Connection* master = nullptr;
    engine::Connection* year = nullptr;
    int coId = 0;
};

TEST_P(OptionReadersTest, NullColumnsAndMissingRowsGiveTheDefaults)
{
    // The row carries only the company and the backup period, and this test adds no printing, SMS
    // or web rows. The expectations below are therefore the readers' defaults.
    master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, AutoBackDay) VALUES (:Co, 7))sql"_s,
                 {{u"Co"_s, coId}});
    GridStyleNames = {u"Classic"_s};
    // Starting from a value other than the default shows that the reader really writes POK_Print.
    CoOptions.PrintOutputKind = POK_Xml; // a null output code means printing, not "keep"
    const QDateTime before = QDateTime::currentDateTime();
    readAll();
    const CompanyOptions& o = CoOptions;
    EXPECT_EQ(o.PrintOutputKind, POK_Print);
    EXPECT_EQ(o.ReportPrintMode, 1);
    EXPECT_FALSE(o.P_ShowPrintOption);
    EXPECT_TRUE(o.Co_HeaderV);
    EXPECT_TRUE(o.Co_VexaLogoV);
    EXPECT_EQ(o.Co_HBandHeight, 120);
    EXPECT_EQ(o.LineDiscountKind, 0);
    EXPECT_EQ(o.DefaultLineDiscountKind, 0);
    EXPECT_EQ(o.ItemSearchKind, 1);
    EXPECT_EQ(o.RepeatedItemAction, 1);
    EXPECT_EQ(o.ItemSearchForm, 0);
    EXPECT_EQ(o.PriceStatusOfP2toP1, u"EQ"_s);
    EXPECT_TRUE(o.DefaultGridStyle.isEmpty());
    EXPECT_FALSE(o.ShowAutoUpdateOnStart);
    EXPECT_FALSE(dm->AutoBackUp);
    EXPECT_EQ(dm->AutoBackDay, 7);
    // Never backed up with a 7-day period: eight days ago, so the next connection backs up.
    EXPECT_EQ(o.LastAutoBackDate.date(), before.addDays(-8).date());
    EXPECT_FALSE(o.F_Fo_AutoSend);
    EXPECT_TRUE(o.G_UserName.isEmpty());
    // With no stored picture size, both sides get the upper limit of 320.
    EXPECT_EQ(o.ws_KalaHeight, 320);
    EXPECT_EQ(o.ws_KalaWidth, 320);
}

TEST_P(OptionReadersTest, StoredOptionsReachTheSharedValues)
{
    // Almost every value differs from its default, so an option that is not read shows up as a
    // failure.
    master->exec(uR"sql(
            INSERT INTO Co_Options (Co_Id, P_ShowPrintOption, P_PrinterOutPut, KindOfKalaTakhfif,
            DefaultKalaTakhfif,
            KindOfSearchKala, SysActionOnRepeatKala, SearchKalaForm, PriceStatusOfP2toP1,
            DefaultGridStyleName,
            P_WithR2, TimeToLock, Def_G_Code, AutoFixSanad, AutoBackUp, AutoBackDay, BackupDefaultPath,
            LastAutoBackDate, ShowAutoUpdateOnStart, TaxSys_AutoSendAfterInvoice, KalaCodeInUse) VALUES (:Co,
            1,
            'S', 'PD', 'D',
            'F', 'Q', 'N', '-P', 'Office', 1, 15, '1001', '1', 1, 3, '/srv/backup', '2025-01-05 10:30:00',
            1, 1, 'bc'))sql"_s,
                 {{u"Co"_s, coId}});
    master->exec(uR"sql(
        INSERT INTO Co_POptions (Co_Id, Co_HeaderV, Co_VexaLogoV, Co_HBandHeight)
        VALUES (:Co, 0, NULL, 90))sql"_s,
                 {{u"Co"_s, coId}});
    year->exec(uR"sql(
        INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend, F_StorePoint_AutoSend)
        VALUES (1, 1))sql"_s);
    // The user name and the password are stored with spaces around them, and both must come back
    // trimmed. The password is stored in protected form, so the reader has to open it first.
    year->exec(uR"sql(
        INSERT INTO Options_SMS (R_ID, SendKind, G_UserName, G_Pass, G_PhoneNum, GetWayName)
        VALUES (1, 'GetWay', ' shop ', :P, '3000123', 'Gate'))sql"_s,
               {{u"P"_s, ProtectedDatabaseSecret(u" s3cret "_s)}});
    // One size lies within the limit and one above it: 250 is kept, 400 comes back as 320.
    year->exec(uR"sql(
        INSERT INTO Options_WebStore (ws_KalaHeight, ws_KalaWidth)
        VALUES (250, 400))sql"_s);
    // Set before the readers run, because a stored grid style is taken only if a sheet of that
    // name is listed.
    GridStyleNames = {u"Classic"_s, u"Office"_s};
    readAll();
    const CompanyOptions& o = CoOptions;
    EXPECT_TRUE(o.P_ShowPrintOption);
    EXPECT_EQ(o.PrintOutputKind, POK_Screen);
    EXPECT_FALSE(o.Co_HeaderV);
    EXPECT_TRUE(o.Co_VexaLogoV); // null: printed
    EXPECT_EQ(o.Co_HBandHeight, 90);
    // The stored letters go through the same rules as in the table above: 'PD' gives 2, 'D' gives
    // 1, 'F' gives 3, 'Q' gives 2 and 'N' gives 1.
    EXPECT_EQ(o.LineDiscountKind, 2);
    EXPECT_EQ(o.DefaultLineDiscountKind, 1);
    EXPECT_EQ(o.ItemSearchKind, 3);
    EXPECT_EQ(o.RepeatedItemAction, 2);
    EXPECT_EQ(o.ItemSearchForm, 1);
    // The code was stored as 'bc' and is read in capitals. An unknown or empty code falls back to
    // AC, unlike the letter options, which keep their previous value.
    EXPECT_EQ(o.KalaCodeInUse, u"BC"_s);
    ASSERT_NE(dm->ItemLists, nullptr);
    EXPECT_EQ(dm->ItemLists->WhichKalaCode, u"BC"_s); // the lists show the barcode
    EXPECT_EQ(KalaCodeInUseFor(u"XY"_s), u"AC"_s);
    EXPECT_EQ(KalaCodeInUseFor(QString()), u"AC"_s);
    EXPECT_EQ(o.PriceStatusOfP2toP1, u"EQ"_s); // the column does not feed it
    EXPECT_EQ(o.DefaultGridStyle, u"Office"_s);
    EXPECT_TRUE(o.P_WithR2);
    EXPECT_EQ(o.TimeToLock, 15);
    EXPECT_EQ(o.Def_G_Code, u"1001"_s);
    EXPECT_EQ(o.AutoFixSanad, u"1"_s);
    EXPECT_TRUE(dm->AutoBackUp);
    EXPECT_EQ(dm->AutoBackDay, 3);
    EXPECT_EQ(o.BackupDefaultPath, u"/srv/backup"_s);
    EXPECT_EQ(o.LastAutoBackDate, QDateTime(QDate(2025, 1, 5), QTime(10, 30)));
    EXPECT_TRUE(o.ShowAutoUpdateOnStart);
    EXPECT_TRUE(o.TaxSys_AutoSendAfterInvoice);
    EXPECT_TRUE(o.F_Fo_AutoSend);
    // The inserted row leaves this column out, and an unset flag reads as off.
    EXPECT_FALSE(o.F_Bkh_AutoSend);
    EXPECT_TRUE(o.F_StorePoint_AutoSend);
    EXPECT_EQ(o.G_UserName, u"shop"_s);
    EXPECT_EQ(o.G_Pass, u"s3cret"_s);
    EXPECT_EQ(o.GetWayName, u"Gate"_s);
    EXPECT_EQ(o.ws_KalaHeight, 250);
    EXPECT_EQ(o.ws_KalaWidth, 320);
    // Each reader leaves the master query closed and empty for its next user.
    EXPECT_FALSE(dm0->MSQuery1->active());
    EXPECT_TRUE(dm0->MSQuery1->sql().isEmpty());
}

TEST_P(OptionReadersTest, UnknownLetterKeepsThePreviousValueAcrossReads)
{
    // The first read sets known values, 'd' for POK_Xml and 'C' for 2, which the second read must
    // leave alone when it meets 'x' and 'Z'. A null column behaves differently: it resets the
    // option to its default.
    master->exec(uR"sql(
            INSERT INTO Co_Options (Co_Id, P_PrinterOutPut, KindOfSearchKala)
            VALUES (:Co, 'd', 'C'))sql"_s,
                 {{u"Co"_s, coId}});
    dm->GetPrinterOption();
    dm->GetDesktopOption();
    ASSERT_EQ(CoOptions.PrintOutputKind, POK_Xml);
    master->exec(uR"sql(UPDATE Co_Options SET P_PrinterOutPut = 'x', KindOfSearchKala = 'Z')sql"_s);
    dm->GetPrinterOption(); // the options form saved: the readers run again
    dm->GetDesktopOption();
    EXPECT_EQ(CoOptions.PrintOutputKind, POK_Xml);
    EXPECT_EQ(CoOptions.ItemSearchKind, 2);
}

// The fixture adds the company but no Co_Options row, so this test inserts nothing. Besides
// throwing, a reader must leave the shared query closed, since the next reader uses the same one.
TEST_P(OptionReadersTest, CompanyWithoutItsOptionsRowIsAnError)
{
    EXPECT_ANY_THROW(dm->GetBackupOption());
    EXPECT_ANY_THROW(dm->GetDesktopOption());
    EXPECT_ANY_THROW(dm->GetPrinterOption());
    EXPECT_FALSE(dm0->MSQuery1->active());
}

TEST_P(OptionReadersTest, ReportOptionOnlySetsItsStatement)
{
    dm->GetReportOption(); // no row needed: nothing is read
    EXPECT_FALSE(dm0->MSQuery1->active());
    // The statement stays in the shared query without being opened, whereas the other readers
    // leave that query empty.
    EXPECT_TRUE(dm0->MSQuery1->sql().text().contains(u"ViewRep_Detail_Kind"_s));
}

// Supplies the engine kinds that GetParam() returns; a parameterized suite runs nothing until it
// is instantiated.
OUTLET_ON_FORM_ENGINES(OptionReadersTest);

} // namespace
