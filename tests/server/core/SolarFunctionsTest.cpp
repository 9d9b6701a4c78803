#include "support/TestInstallation.h"

#include "base/SolarDate.h"
#include "server/core/SolarFunctions.h"
#include "server/engine/EngineError.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;

namespace
{

class SolarFunctionsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::core::registerSolarFunctions();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        master = inst->connect();
        year = inst->connect(u"Shop_1403"_s);
    }

    QVariant pdate(engine::Connection& c, const QVariant& value)
    {
        return c.scalar(uR"sql(SELECT dbo.PDate(:D))sql"_s, {{u"D"_s, value}});
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> master;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(SolarFunctionsTest, GivesTheSolarTextOfStoredDatesInMasterAndYearDatabases)
{
    const struct {
        const char* stored;
        const char* solar; // nullptr: NULL
    } cases[] = {
        {"2024-03-19", "1402/12/29"},
        {"2024-03-20 00:00:00", "1403/01/01"},
        {"2024-12-31 23:59:59", "1403/10/11"},
        {"2025-03-20 12:30:00.125", "1403/12/30"},
        {"2025-03-21T08:15", "1404/01/01"},
        {"2028-12-31", "1407/10/11"},
        {"2029-01-01", "1407/10/12"},
        {"2030-03-20", "1408/12/30"},
        {"2030-03-21", "1409/01/01"},
        {"2058-03-20", "1436/12/30"},
        {"2058-03-21", "1437/01/01"},
        {"2021-03-20", "1399/12/30"},
        {"1921-03-21", "1300/01/01"},
        {"0622-03-21", "0001/01/01"},
        {"0622-03-20", nullptr},
        {"  2024-03-20 10:00:00 ", "1403/01/01"},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (engine::Connection* c : {master.get(), year.get()})
        for (const auto& k : cases) {
            const QVariant got = pdate(*c, QString::fromLatin1(k.stored));
            if (k.solar)
                EXPECT_EQ(got.toString(), QString::fromLatin1(k.solar)) << k.stored;
            else
                EXPECT_TRUE(got.isNull()) << k.stored << " gave " << qPrintable(got.toString());
        }
    EXPECT_TRUE(pdate(*year, QVariant(QMetaType::fromType<QString>())).isNull());
}

TEST_P(SolarFunctionsTest, RefusesTextThatIsNoDateTime)
{
    for (const char* bad : {"2023-02-29", "2024-13-01", "0000-01-01", "1403/01/01", "2024-03-20x", "20240320",
                            "2024-3-20", "2024-03-20 25"})
        EXPECT_THROW(pdate(*year, QString::fromLatin1(bad)), engine::EngineError) << bad;
}

// Every day from 1900 to 2100 through the engine's function, against the calendar module.
TEST_P(SolarFunctionsTest, AgreesWithTheCalendarModuleOnEveryDayFrom1900To2100)
{
    const QDate first(1900, 1, 1);
    const qint64 count = first.daysTo(QDate(2100, 12, 31)) + 1;
    const QString day = year->dialect().addDays(u"'1900-01-01 00:00:00'"_s, u"n"_s);
    const engine::ResultSet rows = year->query(uR"(
WITH RECURSIVE days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM days WHERE n < :Last)
SELECT n, PDate(%1) AS S FROM days ORDER BY n)"_s.arg(day),
                                               {{u"Last"_s, count - 1}});
    ASSERT_EQ(rows.rowCount(), count);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QDate d = first.addDays(rows.rows[i][0].toLongLong());
        ASSERT_EQ(rows.rows[i][1].toString(), DateToSolarStr(d)) << qPrintable(d.toString(Qt::ISODate));
    }
    for (const QDate d : {QDate(1, 1, 1), QDate(1000, 6, 15), QDate(9999, 12, 31)})
        EXPECT_EQ(pdate(*year, d.toString(Qt::ISODate)).toString(), DateToSolarStr(d))
            << qPrintable(d.toString(Qt::ISODate));
}

OUTLET_ON_ALL_ENGINES(SolarFunctionsTest);

} // namespace
