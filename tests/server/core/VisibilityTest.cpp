#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/core/Visibility.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;

namespace
{

class VisibilityTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        db->exec(uR"sql(CREATE TABLE VisCode (Code VARCHAR(20)))sql"_s);
        for (const char* c : {"1001", "10010001", "1002", "2001"})
            db->exec(uR"sql(INSERT INTO VisCode (Code) VALUES (:C))sql"_s, {{u"C"_s, QLatin1String(c)}});
    }
    void user(int code, const QVariant& list, bool deleted = false)
    {
        db->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys, User_IsDelete)
            VALUES (:U, :N, :L, :D))sql"_s,
                 {{u"U"_s, code}, {u"N"_s, u"u%1"_s.arg(code)}, {u"L"_s, list}, {u"D"_s, deleted ? 1 : 0}});
    }
    QStringList visible(const QString& userCode, bool nullMeansAll)
    {
        const auto r =
            db->query(uR"sql(SELECT V.Code FROM VisCode V WHERE )sql"_s +
                          server::core::visibleListCondition(u"Vi_Guys"_s, u"V.Code"_s, nullMeansAll) +
                          u" ORDER BY V.Code"_s,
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
    user(1, u"ALL"_s);
    user(2, u" all "_s);
    user(3, u"1001, 2001"_s);                          // blanks around the items
    user(4, u"10010001"_s);                            // does not open 1001
    user(5, QVariant(QMetaType::fromType<QString>())); // NULL
    user(6, u""_s);                                    // an empty list, not NULL
    user(7, u"ALL"_s, /*deleted=*/true);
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
        {"7", false, {}}, // a deleted user sees nothing
        {"99", true, {}}, // nor does a user without a row
        {"x1", true, {}}, // a code that is no number matches no user
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(QLatin1String(c.user), c.nullMeansAll), c.codes) << c.user << " " << c.nullMeansAll;
}

TEST_P(VisibilityTest, ALongListIsSplitIntoItsCodes)
{
    QStringList list;
    for (int i = 0; i < 3000; ++i)
        list << QString::number(5000000 + i);
    list << u"1002"_s;
    user(8, list.join(QLatin1Char(',')));
    EXPECT_EQ(visible(u"8"_s, false), QStringList{"1002"});
}

INSTANTIATE_TEST_SUITE_P(Engines, VisibilityTest, ::testing::ValuesIn(testsupport::engineKinds()),
                         testsupport::engineName);

} // namespace
