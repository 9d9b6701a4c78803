#include "CompanyParams.h"

#include "core/base/ByteCipher.h"
#include "core/base/UserNames.h"
#include "server/company/Companies.h"
#include "server/company/CompanyCreation.h"
#include "server/company/DbMaintenance.h"
#include "server/engine/Numbering.h"
#include "server/shell/Users.h"
#include "support/TestInstallation.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TempInstallation;

namespace
{

const QString kShopYear = u"Shop_1403"_s;

// A company made by _CreateOfficeAccDB, its year database open.
class DbMaintenanceTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyServer();
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        inst = std::make_unique<TempInstallation>(GetParam());
        master = inst->connect();
        const engine::ProcResult made =
            master->call(u"_CreateOfficeAccDB;1"_s, testsupport::sampleCompanyParams());
        ASSERT_EQ(made.returnValue, server::company::kCompanyCreated);
        coId = made.outputs.value(u"NewCo_Id"_s).toInt();
        year = inst->connect(kShopYear);
    }
    void TearDown() override
    {
        year.reset();
        master.reset();
        inst.reset();
        setCipherSettings(saved);
    }
    int masterCount(const QString& table, const QString& column = u"Co_Id"_s)
    {
        return master
            ->scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Co"_s.arg(table, column), {{u"Co"_s, coId}})
            .toInt();
    }

    std::unique_ptr<TempInstallation> inst;
    std::unique_ptr<engine::Connection> master;
    std::unique_ptr<engine::Connection> year;
    int coId = 0;
    CipherSettings saved;
};

TEST_P(DbMaintenanceTest, IndexProceduresKeepEveryRowAndTheCheckFindsNothing)
{
    const int accounts = year->scalar(u"SELECT COUNT(*) FROM Accounting_Code"_s).toInt();
    ASSERT_GT(accounts, 0);
    EXPECT_EQ(year->call(u"usp_RebuildIndex;1"_s).returnValue, 0);
    EXPECT_EQ(year->call(u"usp_DefragIndex;1"_s).returnValue, 0);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM Accounting_Code"_s).toInt(), accounts);
    for (const auto repair : {server::company::CheckRepair::None, server::company::CheckRepair::Reindex,
                              server::company::CheckRepair::ReindexAndShrink})
        EXPECT_EQ(server::company::checkDatabase(inst->engine(), kShopYear, repair), QStringList());
    // Still a working year: a write after the repairs goes through.
    engine::Transaction tx(*year);
    EXPECT_GT(engine::allocateNumber(*year, u"Maintenance.Test"_s), 0);
    tx.commit();
}

TEST_P(DbMaintenanceTest, ReseedPutsEachTemporaryKeyAboveItsPermanentTables)
{
    {
        engine::Transaction tx(*year);
        EXPECT_EQ(server::company::reseedTemporaryLines(*year), 5); // two tables are not in this database
        tx.commit();
    }
    {
        // Empty permanent tables: the next key is 2.
        engine::Transaction tx(*year);
        for (const auto& k : server::company::temporaryLineKeys())
            if (!k.counter.isEmpty())
                EXPECT_EQ(engine::allocateNumber(*year, k.counter), 2) << k.table.toStdString();
        // A counter already above is kept; one below an issued line's key is raised.
        engine::setNumber(*year, u"SerialRow.RowID"_s, 900);
        engine::setNumber(*year, u"InvoiceLine.RowID"_s, 3);
        tx.commit();
    }
    // A draft line keyed 40 (drafts share the line counter): the next temporary line key is 42.
    year->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type) VALUES (1, 'P', 'S'))sql"_s);
    year->exec(uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code) VALUES (40, 1, '001', 'X'))sql"_s);
    engine::Transaction tx(*year);
    EXPECT_EQ(server::company::reseedTemporaryLines(*year), 5);
    EXPECT_EQ(engine::allocateNumber(*year, u"InvoiceLine.RowID"_s), 42);
    EXPECT_EQ(engine::allocateNumber(*year, u"SerialRow.RowID"_s), 901);
}

TEST_P(DbMaintenanceTest, LetterConversionTwiceChangesNothingTheSecondTimeAndLeavesLoginNames)
{
    const QString arabic = u"\u064A\u0643"_s;  // Arabic Yeh, Arabic Kaf
    const QString persian = u"\u06CC\u06A9"_s; // Persian Yeh, Keheh
    const QString acc =
        year->scalar(u"SELECT Acc_Code FROM Accounting_Code ORDER BY Acc_Code LIMIT 1"_s).toString();
    year->exec(u"UPDATE Accounting_Code SET Acc_Name = :N WHERE Acc_Code = :A"_s,
               {{u"N"_s, u"حساب "_s + arabic}, {u"A"_s, acc}});
    // A stored login name whose cipher text holds the letters must stay as it is.
    const QString storedName =
        year->scalar(u"SELECT User_Name FROM Users WHERE User_code = 5000"_s).toString();
    year->exec(uR"sql(
        INSERT INTO Users (User_code, User_Name, User_Pass, Gw_Code) VALUES (5001, :N, 'x', 70000))sql"_s,
               {{u"N"_s, arabic + u"name"_s}});

    const auto run = [&](bool toPersian) {
        const engine::ProcResult r = year->call(u"usp_ConvertLetters;1"_s, {{u"ToPersian"_s, toPersian}});
        EXPECT_EQ(r.returnValue, 0);
    };
    const auto name = [&] {
        return year->scalar(u"SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :A"_s, {{u"A"_s, acc}})
            .toString();
    };
    run(true);
    EXPECT_EQ(name(), u"حساب "_s + persian);
    run(true);
    EXPECT_EQ(name(), u"حساب "_s + persian);
    EXPECT_EQ(year->scalar(u"SELECT User_Name FROM Users WHERE User_code = 5001"_s).toString(),
              arabic + u"name"_s);
    EXPECT_EQ(year->scalar(u"SELECT User_Name FROM Users WHERE User_code = 5000"_s).toString(), storedName);
    EXPECT_TRUE(server::shell::checkUserPassword(*year, EncipherUserName(testsupport::kSampleAdminName),
                                                 testsupport::kSampleAdminPass));
    run(false);
    EXPECT_EQ(name(), u"حساب "_s + arabic);
}

TEST_P(DbMaintenanceTest, DeletingTheCompanyLeavesNoYearDatabaseAndNoMasterRow)
{
    year.reset();
    // A second session on the year is ended on the way.
    auto other = inst->connect(kShopYear);
    EXPECT_EQ(master->call(u"_Del_OfficeAccDB;1"_s, {{u"Co_Id"_s, coId}}).returnValue,
              server::company::kCompanyRemoved);
    EXPECT_FALSE(inst->engine().databaseExists(kShopYear));
    for (const QString& table : {u"Company"_s, u"Years"_s, u"Active_Co"_s, u"Active_Year"_s, u"Co_Options"_s,
                                 u"Co_POptions"_s, u"RepGroup"_s, u"PHeader"_s, u"TaxMemory"_s})
        EXPECT_EQ(masterCount(table), 0) << table.toStdString();
    EXPECT_EQ(masterCount(u"RepItem"_s, u"Co_ID"_s), 0);
    EXPECT_THROW(other->scalar(u"SELECT 1"_s), engine::EngineError);

    EXPECT_EQ(master->call(u"_Del_OfficeAccDB;1"_s, {{u"Co_Id"_s, coId}}).returnValue,
              server::company::kDeleteNoCompany);
}

OUTLET_ON_ALL_ENGINES(DbMaintenanceTest);

} // namespace
