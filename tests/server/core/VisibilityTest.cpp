#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/core/Visibility.h"

using engine::EngineKind;

namespace {

class VisibilityTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        db->exec(QStringLiteral("CREATE TABLE VisCode (Code VARCHAR(20))"));
        for (const char* c : {"1001", "10010001", "1002", "2001"})
            db->exec(QStringLiteral("INSERT INTO VisCode (Code) VALUES (:C)"), {{QStringLiteral("C"), QLatin1String(c)}});
    }
    void user(int code, const QVariant& list, bool deleted = false)
    {
        db->exec(QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Guys, User_IsDelete) "
                                "VALUES (:U, :N, :L, :D)"),
                 {{QStringLiteral("U"), code}, {QStringLiteral("N"), QStringLiteral("u%1").arg(code)},
                  {QStringLiteral("L"), list}, {QStringLiteral("D"), deleted ? 1 : 0}});
    }
    QStringList visible(const QString& userCode, bool nullMeansAll)
    {
        const auto r = db->query(QStringLiteral("SELECT V.Code FROM VisCode V WHERE ") +
                                     server::core::visibleListCondition(QStringLiteral("Vi_Guys"),
                                                                        QStringLiteral("V.Code"), nullMeansAll) +
                                     QStringLiteral(" ORDER BY V.Code"),
                                 server::core::visibilityParams(userCode));
        QStringList codes;
        for (const auto& row : r.rows)
            codes << row[0].toString().trimmed();
        return codes;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(VisibilityTest, ListsAllOrExactlyTheListedCodes)
{
    user(1, QStringLiteral("ALL"));
    user(2, QStringLiteral(" all "));
    user(3, QStringLiteral("1001, 2001"));          // blanks around the items
    user(4, QStringLiteral("10010001"));            // does not open 1001
    user(5, QVariant(QMetaType::fromType<QString>())); // NULL
    user(6, QStringLiteral(""));                     // an empty list, not NULL
    user(7, QStringLiteral("ALL"), /*deleted=*/true);
    const struct {
        const char* user;
        bool nullMeansAll;
        QStringList codes;
    } cases[] = {
        {"1", false, {"1001", "10010001", "1002", "2001"}},
        {"2", false, {"1001", "10010001", "1002", "2001"}},
        {"3", false, {"1001", "2001"}},
        {"4", false, {"10010001"}},
        {"5", false, {}},
        {"5", true, {"1001", "10010001", "1002", "2001"}},
        {"6", true, {}},
        {"7", false, {}},   // a deleted user sees nothing
        {"99", true, {}},   // nor does a user without a row
        {"x1", true, {}},   // a code that is no number matches no user
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(QLatin1String(c.user), c.nullMeansAll), c.codes) << c.user << " " << c.nullMeansAll;
}

TEST_P(VisibilityTest, ALongListIsSplitIntoItsCodes)
{
    QStringList list;
    for (int i = 0; i < 3000; ++i)
        list << QString::number(5000000 + i);
    list << QStringLiteral("1002");
    user(8, list.join(QLatin1Char(',')));
    EXPECT_EQ(visible(QStringLiteral("8"), false), QStringList{"1002"});
}

INSTANTIATE_TEST_SUITE_P(Engines, VisibilityTest, ::testing::ValuesIn(testsupport::engineKinds()),
                         testsupport::engineName);

} // namespace
