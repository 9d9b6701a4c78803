#include "support/TestInstallation.h"

#include "base/Currency.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/Installation.h"
#include "server/core/ServerClock.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;

namespace
{

class ActivityProceduresTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        // 2025-03-21 is the first day of 1404.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5, 7)); });
    }
    void TearDown() override { server::core::setServerClock({}); }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(ActivityProceduresTest, YearDatabaseCarriesItsVersionRows)
{
    const auto r = db->query(uR"sql(
            SELECT LastPatchID, PatchNu FROM VerUpdH H INNER JOIN VerUpdD D ON H.UpdID = D.UpdHID
            WHERE AppVer = :Ver ORDER BY D.RID DESC LIMIT 1)sql"_s,
                             {{u"Ver"_s, u"4.0.4.6"_s}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"PatchNu"_s).toString(), QString::number(server::core::yearLevel()));
}

TEST_P(ActivityProceduresTest, ActivityRowRecordsUserKindAndServerTime)
{
    const auto r = db->call(u"N_UserActivity;1"_s, {{u"UserID"_s, 5001},
                                                    {u"Ac_Kind"_s, 4},
                                                    {u"Ac_Desc"_s, u"گزارش تراز دوره ای"_s},
                                                    {u"Ref_Nu"_s, u"گروه"_s}});
    EXPECT_GT(r.returnValue, 0);
    const auto row = db->query(uR"sql(
            SELECT Db_UserID, Ac_Date, Ac_Time, Ac_Kind, Ac_Desc, Ref_Nu
            FROM UsersActivity)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"Db_UserID"_s).toInt(), 5001);
    EXPECT_EQ(row.value(0, u"Ac_Date"_s).toString(), u"1404/01/01"_s);
    EXPECT_EQ(row.value(0, u"Ac_Time"_s).toString(), u"09:05:07"_s);
    EXPECT_EQ(row.value(0, u"Ac_Kind"_s).toInt(), 4);
    EXPECT_EQ(row.value(0, u"Ac_Desc"_s).toString(), u"گزارش تراز دوره ای"_s);
    EXPECT_EQ(row.value(0, u"Ref_Nu"_s).toString(), u"گروه"_s);
}

TEST_P(ActivityProceduresTest, RefusedActivityWritesNothing)
{
    struct Case {
        engine::Params params;
        int code;
    } cases[] = {
        {{{u"UserID"_s, 1}, {u"Ac_Kind"_s, 5}}, server::core::ActivityBadKind},
        {{{u"UserID"_s, 1}, {u"Ac_Kind"_s, 0}}, server::core::ActivityBadKind},
        {{{u"Ac_Kind"_s, 1}}, server::core::ActivityNoUser},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->call(u"N_UserActivity"_s, c.params).returnValue, c.code);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s).toInt(), 0);
}

TEST_P(ActivityProceduresTest, PriceHistoryKeepsTheSevenOldPricesExactly)
{
    engine::Params p{{u"K_Code"_s, u"10021"_s}, {u"UCode"_s, u"5001"_s}};
    const char* names[] = {"OldPrKh", "OldPrFo", "OldPrRe", "OldPrF2", "OldPrF3", "OldPrF4", "OldPrF5"};
    for (int i = 0; i < 7; ++i)
        p.insert(QLatin1String(names[i]), QVariant::fromValue(Currency::fromRaw(123456789012345 + i)));
    EXPECT_EQ(db->call(u"Pr_HistoryLog"_s, p).returnValue, server::core::PriceHistoryLogged);
    const auto r = db->query(uR"sql(SELECT * FROM Pr_HistoryLog)sql"_s);
    ASSERT_EQ(r.rowCount(), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r.value(0, QLatin1String(names[i])).toLongLong(), 123456789012345 + i) << names[i];
    EXPECT_EQ(r.value(0, u"Ch_Date"_s).toString(), u"1404/01/01"_s);
    EXPECT_EQ(db->call(u"Pr_HistoryLog"_s, {{u"K_Code"_s, u"  "_s}}).returnValue,
              server::core::PriceHistoryNoItem);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Pr_HistoryLog)sql"_s).toInt(), 1);
}

OUTLET_ON_ALL_ENGINES(ActivityProceduresTest);

} // namespace
