/*
 * Exercises two writers of TFDM1, user activity and price history, against a year database made
 * afresh for each test. Calls go in through dm, which holds its own connection, while db, a second
 * connection to the same database, reads the stored rows or drops a table to force a failure. The
 * server clock is fixed, so stored dates can be predicted. Failures are judged by the dialogs
 * shown, the error log file and the state of the shared SP_Temp procedure.
 */
#include "TestWorkstation.h"

#include "core/data/UDM1.h"
#include "server/core/ServerClock.h"
#include "support/TestFiles.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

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
        // 21 March 2025 is the first day of Solar 1404, hence the 1404/01/01 expected in Ac_Date.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5, 7)); });
        dm = std::make_unique<TFDM1>();
        // The engine and the database name must be set before connect(). DataModuleCreate() is not
        // called, so the tests get the module with just an open connection.
        dm->MSConnection1->setEngine(&ws->inst->engine());
        dm->MSConnection1->setDatabase(kYearDb);
        dm->MSConnection1->connect();
        db = ws->inst->connect(kYearDb);
    }
    void TearDown() override
    {
        // Both clients go before the workstation whose engine they use. The clock is set for the
        // whole process, so it is emptied here or the fixed time would reach later tests.
        dm.reset();
        db.reset();
        server::core::setServerClock({});
        ws.reset();
    }

    // An unreadable log gives an empty string, which makes a contains() check fail instead of
    // passing unnoticed.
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
    // Ordering by RowId gives the rows in the order of the calls, so row i can be compared with
    // cases[i].
    const auto rows = db->query(uR"sql(
            SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu, Ac_Date FROM UsersActivity
            ORDER BY RowId)sql"_s);
    ASSERT_EQ(rows.rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows.value(i, u"Db_UserID"_s).toInt(), cases[i].user) << i;
        EXPECT_EQ(rows.value(i, u"Ac_Kind"_s).toInt(), cases[i].kind) << i;
        EXPECT_EQ(rows.value(i, u"Ac_Desc"_s).toString(), QString::fromUtf8(cases[i].desc)) << i;
        EXPECT_EQ(rows.value(i, u"Ref_Nu"_s).toString(), QString::fromUtf8(cases[i].ref)) << i;
        EXPECT_EQ(rows.value(i, u"Ac_Date"_s).toString(), u"1404/01/01"_s) << i;
    }
}

TEST_P(UDM1ActivityTest, FailedActivityIsLoggedSilentlyAndTheCallerGoesOn)
{
    // The table is dropped through the other connection, so the insert fails while the module's
    // own connection stays usable.
    db->exec(uR"sql(DROP TABLE UsersActivity)sql"_s);
    ScriptedDialogs dialogs; // any message would fail the test: none is scripted
    EXPECT_NO_THROW(dm->SabteUserActivity(5001, 1, u"فاکتور فروش"_s, u"7"_s));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(log().contains(u"Occure an error in Form :(FDM1)"_s)) << log().toStdString();
    // The scratch procedure was cancelled: nothing of the failed call is left for its next user.
    EXPECT_FALSE(dm->SP_Temp->active());
    EXPECT_TRUE(dm->SP_Temp->paramByName(u"Ac_Desc"_s).isNull());
    dm->SabtePrHistory(u"10021"_s, u"5001"_s, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Pr_HistoryLog)sql"_s).toInt(), 1);
}

TEST_P(UDM1ActivityTest, PriceHistoryKeepsTheItemUserAndSevenOldPrices)
{
    // Each position gets a value of its own, so two swapped prices would show up. The last one
    // does not fit in 32 bits and would be cut by a narrower type.
    dm->SabtePrHistory(u"10021"_s, u"5001"_s, Currency::fromRaw(11), Currency::fromRaw(22),
                       Currency::fromRaw(33), Currency::fromRaw(44), Currency::fromRaw(55),
                       Currency::fromRaw(66), Currency::fromRaw(123456789012345));
    const auto r = db->query(uR"sql(SELECT * FROM Pr_HistoryLog)sql"_s);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"K_Code"_s).toString(), u"10021"_s);
    EXPECT_EQ(r.value(0, u"UCode"_s).toString(), u"5001"_s);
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
    db->exec(uR"sql(DROP TABLE Pr_HistoryLog)sql"_s);
    ScriptedDialogs dialogs;
    // One answer is queued for the one message expected, in contrast to a failed activity, which
    // is logged without a dialog.
    dialogs.answer(MrClose);
    EXPECT_NO_THROW(dm->SabtePrHistory(u"10021"_s, u"5001"_s, {}, {}, {}, {}, {}, {}, {}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString text = TestWorkstation::texts(dialogs).first();
    EXPECT_TRUE(text.startsWith(u"خطا در ثبت تغییر در قیمتها : "_s)) << text.toStdString();
    EXPECT_GT(text.size(),
              u"خطا در ثبت تغییر در قیمتها : "_s.size()); // the server's message follows
    EXPECT_TRUE(log().contains(u"Occure an error in Form :(FDM1)"_s));
    EXPECT_FALSE(dm->SP_Temp->active());
}

OUTLET_ON_FORM_ENGINES(UDM1ActivityTest);

} // namespace
