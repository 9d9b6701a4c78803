#include "support/TestInstallation.h"

#include "core/base/Currency.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/ServerClock.h"

using engine::EngineKind;

namespace {

class ActivityProceduresTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        // 2025-03-21 is the first day of 1404.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5, 7)); });
    }
    void TearDown() override { server::core::setServerClock({}); }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(ActivityProceduresTest, YearDatabaseCarriesItsVersionRows)
{
    const auto r = db->query(QStringLiteral(
        "SELECT LastPatchID, PatchNu FROM VerUpdH H INNER JOIN VerUpdD D ON H.UpdID = D.UpdHID "
        "WHERE AppVer = :Ver ORDER BY D.RID DESC LIMIT 1"),
                             {{QStringLiteral("Ver"), QStringLiteral("4.0.4.6")}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("PatchNu")).toString(), QStringLiteral("315"));
}

TEST_P(ActivityProceduresTest, ActivityRowRecordsUserKindAndServerTime)
{
    const auto r = db->call(QStringLiteral("N_UserActivity;1"),
                            {{QStringLiteral("UserID"), 5001}, {QStringLiteral("Ac_Kind"), 4},
                             {QStringLiteral("Ac_Desc"), QStringLiteral("گزارش تراز دوره ای")},
                             {QStringLiteral("Ref_Nu"), QStringLiteral("گروه")}});
    EXPECT_GT(r.returnValue, 0);
    const auto row = db->query(QStringLiteral("SELECT Db_UserID, Ac_Date, Ac_Time, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, QStringLiteral("Db_UserID")).toInt(), 5001);
    EXPECT_EQ(row.value(0, QStringLiteral("Ac_Date")).toString(), QStringLiteral("1404/01/01"));
    EXPECT_EQ(row.value(0, QStringLiteral("Ac_Time")).toString(), QStringLiteral("09:05:07"));
    EXPECT_EQ(row.value(0, QStringLiteral("Ac_Kind")).toInt(), 4);
    EXPECT_EQ(row.value(0, QStringLiteral("Ac_Desc")).toString(), QStringLiteral("گزارش تراز دوره ای"));
    EXPECT_EQ(row.value(0, QStringLiteral("Ref_Nu")).toString(), QStringLiteral("گروه"));
}

TEST_P(ActivityProceduresTest, RefusedActivityWritesNothing)
{
    struct Case {
        engine::Params params;
        int code;
    } cases[] = {
        {{{QStringLiteral("UserID"), 1}, {QStringLiteral("Ac_Kind"), 5}}, server::core::ActivityBadKind},
        {{{QStringLiteral("UserID"), 1}, {QStringLiteral("Ac_Kind"), 0}}, server::core::ActivityBadKind},
        {{{QStringLiteral("Ac_Kind"), 1}}, server::core::ActivityNoUser},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->call(QStringLiteral("N_UserActivity"), c.params).returnValue, c.code);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM UsersActivity")).toInt(), 0);
}

TEST_P(ActivityProceduresTest, PriceHistoryKeepsTheSevenOldPricesExactly)
{
    engine::Params p{{QStringLiteral("K_Code"), QStringLiteral("10021")}, {QStringLiteral("UCode"), QStringLiteral("5001")}};
    const char* names[] = {"OldPrKh", "OldPrFo", "OldPrRe", "OldPrF2", "OldPrF3", "OldPrF4", "OldPrF5"};
    for (int i = 0; i < 7; ++i)
        p.insert(QLatin1String(names[i]), QVariant::fromValue(Currency::fromRaw(123456789012345 + i)));
    EXPECT_EQ(db->call(QStringLiteral("Pr_HistoryLog"), p).returnValue, 1);
    const auto r = db->query(QStringLiteral("SELECT * FROM Pr_HistoryLog"));
    ASSERT_EQ(r.rowCount(), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r.value(0, QLatin1String(names[i])).toLongLong(), 123456789012345 + i) << names[i];
    EXPECT_EQ(r.value(0, QStringLiteral("Ch_Date")).toString(), QStringLiteral("1404/01/01"));
    EXPECT_EQ(db->call(QStringLiteral("Pr_HistoryLog"), {{QStringLiteral("K_Code"), QStringLiteral("  ")}}).returnValue,
              server::core::PriceHistoryNoItem);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Pr_HistoryLog")).toInt(), 1);
}

OUTLET_ON_ALL_ENGINES(ActivityProceduresTest);

} // namespace
