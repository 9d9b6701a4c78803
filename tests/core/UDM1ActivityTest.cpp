#include "TestWorkstation.h"

#include "core/data/UDM1.h"
#include "server/core/ServerClock.h"
#include "support/TestFiles.h"

#include <QFile>

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

class UDM1ActivityTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(GetParam());
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5, 7)); });
        dm = std::make_unique<TFDM1>();
        dm->MSConnection1->setEngine(&ws->inst->engine());
        dm->MSConnection1->setDatabase(kYearDb);
        dm->MSConnection1->connect();
        db = ws->inst->connect(kYearDb);
    }
    void TearDown() override
    {
        dm.reset();
        db.reset();
        server::core::setServerClock({});
        ws.reset();
    }

    QString log() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM1> dm;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(UDM1ActivityTest, ActivityRowCarriesTheUserKindAndObject)
{
    struct Case {
        int user;
        int kind;
        const char* desc;
        const char* ref;
    } const cases[] = {
        {5001, 1, "فاکتور فروش", "1024"},
        {5001, 2, "ایجاد کالا", "10021"},
        {5002, 3, "فاکتور فروش", "1024"},
        {5002, 4, "گزارش تراز دوره ای", "گروه"}, // a trial balance viewed at group level
    };
    for (const Case& c : cases)
        dm->SabteUserActivity(c.user, c.kind, QString::fromUtf8(c.desc), QString::fromUtf8(c.ref));
    const auto rows = db->query(QStringLiteral(
        "SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu, Ac_Date FROM UsersActivity ORDER BY RowId"));
    ASSERT_EQ(rows.rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows.value(i, QStringLiteral("Db_UserID")).toInt(), cases[i].user) << i;
        EXPECT_EQ(rows.value(i, QStringLiteral("Ac_Kind")).toInt(), cases[i].kind) << i;
        EXPECT_EQ(rows.value(i, QStringLiteral("Ac_Desc")).toString(), QString::fromUtf8(cases[i].desc)) << i;
        EXPECT_EQ(rows.value(i, QStringLiteral("Ref_Nu")).toString(), QString::fromUtf8(cases[i].ref)) << i;
        EXPECT_EQ(rows.value(i, QStringLiteral("Ac_Date")).toString(), QStringLiteral("1404/01/01")) << i;
    }
}

TEST_P(UDM1ActivityTest, FailedActivityIsLoggedSilentlyAndTheCallerGoesOn)
{
    db->exec(QStringLiteral("DROP TABLE UsersActivity"));
    ScriptedDialogs dialogs; // any message would fail the test: none is scripted
    EXPECT_NO_THROW(dm->SabteUserActivity(5001, 1, QStringLiteral("فاکتور فروش"), QStringLiteral("7")));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(log().contains(QStringLiteral("Occure an error in Form :(FDM1)"))) << log().toStdString();
    // The scratch procedure was cancelled: nothing of the failed call is left for its next user.
    EXPECT_FALSE(dm->SP_Temp->active());
    EXPECT_TRUE(dm->SP_Temp->paramByName(QStringLiteral("Ac_Desc")).isNull());
    dm->SabtePrHistory(QStringLiteral("10021"), QStringLiteral("5001"), {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Pr_HistoryLog")).toInt(), 1);
}

TEST_P(UDM1ActivityTest, PriceHistoryKeepsTheItemUserAndSevenOldPrices)
{
    dm->SabtePrHistory(QStringLiteral("10021"), QStringLiteral("5001"), Currency::fromRaw(11),
                       Currency::fromRaw(22), Currency::fromRaw(33), Currency::fromRaw(44),
                       Currency::fromRaw(55), Currency::fromRaw(66), Currency::fromRaw(123456789012345));
    const auto r = db->query(QStringLiteral("SELECT * FROM Pr_HistoryLog"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("K_Code")).toString(), QStringLiteral("10021"));
    EXPECT_EQ(r.value(0, QStringLiteral("UCode")).toString(), QStringLiteral("5001"));
    const std::pair<const char*, qint64> prices[] = {{"OldPrKh", 11},
                                                     {"OldPrFo", 22},
                                                     {"OldPrRe", 33},
                                                     {"OldPrF2", 44},
                                                     {"OldPrF3", 55},
                                                     {"OldPrF4", 66},
                                                     {"OldPrF5", 123456789012345}};
    for (const auto& [column, raw] : prices)
        EXPECT_EQ(r.value(0, QLatin1String(column)).toLongLong(), raw) << column;
}

TEST_P(UDM1ActivityTest, FailedPriceHistoryShowsTheServerMessageAndTheCallerGoesOn)
{
    db->exec(QStringLiteral("DROP TABLE Pr_HistoryLog"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    EXPECT_NO_THROW(
        dm->SabtePrHistory(QStringLiteral("10021"), QStringLiteral("5001"), {}, {}, {}, {}, {}, {}, {}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString text = TestWorkstation::texts(dialogs).first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("خطا در ثبت تغییر در قیمتها : "))) << text.toStdString();
    EXPECT_GT(text.size(),
              QStringLiteral("خطا در ثبت تغییر در قیمتها : ").size()); // the server's message follows
    EXPECT_TRUE(log().contains(QStringLiteral("Occure an error in Form :(FDM1)")));
    EXPECT_FALSE(dm->SP_Temp->active());
}

OUTLET_ON_ALL_ENGINES(UDM1ActivityTest);

} // namespace
