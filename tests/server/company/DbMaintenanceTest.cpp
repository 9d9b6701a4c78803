#include "SampleCompanyFixture.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "server/company/Companies.h"
#include "server/company/CompanyCreation.h"
#include "server/company/DbMaintenance.h"
#include "server/engine/Numbering.h"

#include "server/shell/Users.h"
#include "support/GoodsThroughProcedures.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"
#include <QSet>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TempInstallation;

namespace
{

const QString kShopYear = u"Shop_1403"_s;

// A company made by _CreateOfficeAccDB, its year database open.
class DbMaintenanceTest : public testsupport::SampleCompanyFixture
{
protected:
    void SetUp() override
    {
        SampleCompanyFixture::SetUp();
        if (HasFatalFailure())
            return;
        year = inst->connect(kShopYear);
    }
    void TearDown() override
    {
        year.reset();
        SampleCompanyFixture::TearDown();
    }
    int masterCount(const QString& table, const QString& column = u"Co_Id"_s)
    {
        return master
            ->scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Co"_s.arg(table, column), {{u"Co"_s, coId}})
            .toInt();
    }

    std::unique_ptr<engine::Connection> year;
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
        EXPECT_EQ(server::company::reseedTemporaryLines(*year), 6); // P_Detail is not in this database
        tx.commit();
    }
    {
        // Empty permanent tables: the next key is 2.
        engine::Transaction tx(*year);
        // Each counter once: the service lines share the invoice lines' counter.
        QSet<QString> counters;
        for (const auto& k : server::company::temporaryLineKeys())
            if (!k.counter.isEmpty() && !counters.contains(k.counter)) {
                counters.insert(k.counter);
                EXPECT_EQ(engine::allocateNumber(*year, k.counter), 2) << k.table.toStdString();
            }
        // A counter already above is kept; one below an issued line's key is raised.
        engine::setNumber(*year, u"SerialRow.RowID"_s, 900);
        engine::setNumber(*year, u"InvoiceLine.RowID"_s, 3);
        tx.commit();
    }
    // A draft line keyed 40 (drafts share the line counter): the next temporary line key is 42.
    year->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type) VALUES (1, 'P', 'S'))sql"_s);
    year->exec(uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code) VALUES (40, 1, '001', 'X'))sql"_s);
    engine::Transaction tx(*year);
    EXPECT_EQ(server::company::reseedTemporaryLines(*year), 6);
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

// The year of DbMaintenanceTest with goods in a warehouse, stock and a voucher.
class DeleteYearDataTest : public DbMaintenanceTest
{
protected:
    void SetUp() override
    {
        DbMaintenanceTest::SetUp();
        ASSERT_FALSE(testsupport::addGoodsCatalogue(*year));
        ASSERT_FALSE(testsupport::addWarehouse(*year));
        ASSERT_FALSE(testsupport::addGood(*year, u"100"_s, u"کالا"_s));
        year->exec(u"UPDATE Inventory SET Mojodi = 12, BYearMojodi = 2, BYearArzesh = 50000"_s);
        year->exec(
            u"INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price) SELECT K_Code, 12, 600000, 50000 FROM KalaId"_s);
        aNum = year->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
        for (const auto& [acc, type] : {std::pair{testsupport::kCash, 0}, std::pair{u"40010001"_s, 1}})
            ASSERT_GT(year->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, aNum},
                                                         {u"Acc_Code"_s, acc},
                                                         {u"Type"_s, type},
                                                         {u"price"_s, 90000},
                                                         {u"NOTE"_s, u"شرح"_s},
                                                         {u"message"_s, 0}})
                          .returnValue,
                      0);
        definitions = counts({u"KalaId"_s, u"AnbarId"_s, u"Inventory"_s, u"Accounting_Code"_s, u"Users"_s});
    }
    QVector<int> counts(const QStringList& tables)
    {
        QVector<int> out;
        for (const QString& t : tables)
            out << year->scalar(u"SELECT COUNT(*) FROM %1"_s.arg(t)).toInt();
        return out;
    }
    qint64 turnover()
    {
        return year
            ->scalar(u"SELECT COALESCE(SUM(Bedeh + Bestan + L_Bedeh + L_Bestan), 0) FROM Accounting_Code"_s)
            .toLongLong();
    }
    double stock()
    {
        return year->scalar(u"SELECT COALESCE(SUM(Mojodi + BYearMojodi + BYearArzesh), 0) FROM Inventory"_s)
                   .toDouble() +
               year->scalar(u"SELECT COALESCE(SUM(Qty + Arzesh), 0) FROM Kala_Arzesh"_s).toDouble();
    }
    engine::ProcResult deleteOperations(const QString& db = kShopYear)
    {
        return year->call(u"_Del_All_Amalkard;1"_s, {{u"DbName"_s, db}, {u"ToCreateNewYear"_s, false}});
    }
    qint64 aNum = 0;
    QVector<int> definitions;
};

TEST_P(DeleteYearDataTest, DeletingTheOperationsLeavesEveryBalanceNothingAndEveryDefinition)
{
    ASSERT_GT(turnover(), 0);
    EXPECT_EQ(deleteOperations().returnValue, server::company::kYearDataDeleted);
    EXPECT_EQ(counts({u"HeadS"_s, u"Sanad"_s}), (QVector<int>{0, 0}));
    EXPECT_EQ(turnover(), 0);
    EXPECT_EQ(stock(), 0.0);
    EXPECT_EQ(counts({u"KalaId"_s, u"AnbarId"_s, u"Inventory"_s, u"Accounting_Code"_s, u"Users"_s}),
              definitions);
}

TEST_P(DeleteYearDataTest, AFailurePartWayChangesNothing)
{
    // A row outside the classes that holds on to the voucher: its header cannot go.
    year->exec(u"CREATE TABLE Test_VoucherHold (A_Num BIGINT REFERENCES HeadS (A_Num))"_s);
    year->exec(u"INSERT INTO Test_VoucherHold (A_Num) VALUES (:A)"_s, {{u"A"_s, aNum}});
    const qint64 before = turnover();
    const QVector<int> documents = counts({u"HeadS"_s, u"Sanad"_s, u"Kala_Arzesh"_s});
    EXPECT_EQ(deleteOperations().returnValue, server::company::kDeleteRowsFailed);
    EXPECT_EQ(counts({u"HeadS"_s, u"Sanad"_s, u"Kala_Arzesh"_s}), documents);
    EXPECT_EQ(turnover(), before);
    EXPECT_GT(stock(), 0.0);

    EXPECT_EQ(deleteOperations(u"Other_1403"_s).returnValue, server::company::kDeleteOtherYear);
    EXPECT_EQ(turnover(), before);
}

TEST_P(DeleteYearDataTest, DeletingAllDataKeepsTheUsersAndTheSeedRows)
{
    TempInstallation reference(GetParam());
    reference.engine().createDatabase(u"Ref_1403"_s, engine::DatabaseKind::Year);
    const int seedAccounts =
        reference.connect(u"Ref_1403"_s)->scalar(u"SELECT COUNT(*) FROM Accounting_Code"_s).toInt();

    EXPECT_EQ(year->call(u"_Del_All_Data;1"_s, {{u"DbName"_s, kShopYear}}).returnValue,
              server::company::kYearDataDeleted);
    EXPECT_EQ(counts({u"KalaId"_s, u"AnbarId"_s, u"Inventory"_s, u"HeadS"_s, u"Sanad"_s, u"Guys"_s}),
              (QVector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM Accounting_Code"_s).toInt(), seedAccounts);
    EXPECT_EQ(turnover(), 0);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM Options"_s).toInt(), 1);
    EXPECT_TRUE(server::shell::checkUserPassword(*year, EncipherUserName(testsupport::kSampleAdminName),
                                                 testsupport::kSampleAdminPass));
    // A new definition goes in as on the first day.
    EXPECT_FALSE(testsupport::addGoodsCatalogue(*year));
}

OUTLET_ON_ALL_ENGINES(DbMaintenanceTest);
OUTLET_ON_ALL_ENGINES(DeleteYearDataTest);

// Each subsystem classifies the tables it adds, so that the deletions and the year closing know them.
TEST(YearTableClassesTest, EveryTableOfTheYearSchemaHasAClass)
{
    TempInstallation inst(EngineKind::Sqlite);
    inst.engine().createDatabase(u"Classes_1403"_s, engine::DatabaseKind::Year);
    QStringList unclassified;
    for (const QString& table : inst.engine().tableNames(u"Classes_1403"_s))
        if (!table.startsWith(u"VX_"_s, Qt::CaseInsensitive) && !engine::schemas().tableClass(table))
            unclassified << table;
    EXPECT_TRUE(unclassified.isEmpty()) << unclassified.join(u' ').toStdString();
}

} // namespace
