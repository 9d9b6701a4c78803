// What the master steps do to an existing installation's rows: a company made before the shipped report
// templates gets those it lacks, and keeps the one it already had as it was.
#include "LevelFixture.h"

#include "support/TestInstallation.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SchemaUpgrade.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using engine::DatabaseKind;

namespace master_steps
{

class MasterStepsTest : public ::testing::TestWithParam<engine::EngineKind>
{
};

TEST_P(MasterStepsTest, AnExistingCompanyGetsTheShippedTemplatesItLacks)
{
    // The test needs at least two shipped templates: the company keeps the first as its own, and
    // with a list of one there would be nothing left for it to lack.
    const QVector<server::core::DefaultTemplate> shipped = server::core::defaultTemplates();
    ASSERT_GT(shipped.size(), 1);
    const QString kept = shipped.first().fileName;
    testsupport::TempInstallation inst(GetParam());
    engine::Engine& e = inst.engine();
    const engine::SchemaLevels levels = engine::schemas().levels(DatabaseKind::Master);
    const auto seeds = testsupport::levels::firstLevelSeeds(DatabaseKind::Master);
    // The callback takes the place of the plain seed function, so it has to put in the seeds
    // itself before it adds rows of its own. The ids of the two companies come from the database,
    // and the rest of the test counts on their being 1 and 2.
    engine::createDatabaseAtLevel(
        e, u"OLD_MASTER"_s, DatabaseKind::Master, levels.first, [&](engine::Connection& c) {
            seeds(c);
            c.exec(uR"sql(INSERT INTO Company (Co_Name) VALUES ('الف'), ('ب'))sql"_s);
            // The first company has one template already, edited by its users.
            c.exec(uR"sql(
                                          INSERT INTO RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup)
                                          VALUES (1, 'ما', NULL, 0))sql"_s);
            // The row carries a shipped file name but a user's title and three bytes of data that
            // no shipped template is compared with. RepFileSize is 3 to agree with "abc".
            c.exec(uR"sql(
                                          INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName,
                                              BaseOnName, RepFileSize, RepFileData, IsReadOnly)
                                          VALUES (1, 1, :Name, 'ويرايش شده', '', 3, :Data, 0))sql"_s,
                   {{u"Name"_s, kept}, {u"Data"_s, QByteArray("abc")}});
        });
    engine::upgradeDatabase(e, u"OLD_MASTER"_s, DatabaseKind::Master);
    auto c = e.connectWithoutSession(u"OLD_MASTER"_s);
    for (const int company : {1, 2}) {
        SCOPED_TRACE(company);
        const engine::ResultSet r = c->query(
            uR"sql(SELECT RepFileName, RepUserName, RepFileData FROM RepItem WHERE Co_ID = :Co)sql"_s,
            {{u"Co"_s, company}});
        QSet<QString> names;
        for (int i = 0; i < r.rowCount(); ++i)
            names.insert(r.value(i, u"RepFileName"_s).toString());
        // The set above would hide a file that came twice, so the row count is checked beside it.
        // With five shipped templates, company 1 must hold its own one plus four new ones, and
        // company 2 five new ones.
        EXPECT_EQ(r.rowCount(), shipped.size()) << "each file once";
        for (const server::core::DefaultTemplate& t : shipped)
            EXPECT_TRUE(names.contains(t.fileName)) << t.fileName.toStdString();
    }
    // The title tells the old row from a shipped one of the same file name: had the upgrade
    // replaced the row, the edited title would be gone.
    EXPECT_EQ(c->scalar(uR"sql(SELECT RepUserName FROM RepItem WHERE Co_ID = 1 AND RepFileName = :N)sql"_s,
                        {{u"N"_s, kept}})
                  .toString(),
              u"ويرايش شده"_s);
}

// What each company holds of the shipped templates: file name -> (data, Shipped_Hash).
std::map<QString, std::pair<QByteArray, QString>> heldTemplates(engine::Connection& c, int company)
{
    // Rows are read by position, so the order of the SELECT list matters here. Two rows with the
    // same file name would fall into one entry, the later one winning.
    std::map<QString, std::pair<QByteArray, QString>> out;
    const engine::ResultSet r = c.query(
        uR"sql(SELECT RepFileName, RepFileData, Shipped_Hash FROM RepItem WHERE Co_ID = :Co)sql"_s,
        {{u"Co"_s, company}});
    for (const engine::Row& row : r.rows)
        out[row[0].toString()] = {row[1].toByteArray(), row[2].toString()};
    return out;
}

// A later build that ships another version of a template: unedited copies follow it, an edited one
// stays; the same set brought again writes nothing.
TEST_P(MasterStepsTest, ANewerShippedVersionReachesTheUneditedCopiesOnly)
{
    using server::core::DefaultTemplate;
    const QVector<DefaultTemplate> shipped = server::core::defaultTemplates();
    ASSERT_GT(shipped.size(), 2);
    testsupport::TempInstallation inst(GetParam());
    auto c = inst.engine().connectWithoutSession(engine::kMasterDb);
    c->exec(uR"sql(INSERT INTO Company (Co_Name) VALUES ('الف'), ('ب'))sql"_s);
    // Both companies are new and this call fills them; the next call must then find nothing to
    // write and return 0.
    server::core::bringShippedTemplatesToProgram(*c);
    for (const int company : {1, 2})
        EXPECT_EQ(heldTemplates(*c, company).size(), size_t(shipped.size()));
    EXPECT_EQ(server::core::bringShippedTemplatesToProgram(*c), 0) << "the set is in place";

    const DefaultTemplate changed = shipped[0];
    const DefaultTemplate edited = shipped[1];
    // The data changes while Shipped_Hash stays as it was, so the two no longer agree, which is
    // the state a user's edit leaves behind. Company 2's copy of the same template is left
    // unedited for contrast.
    c->exec(uR"sql(UPDATE RepItem SET RepFileData = :D WHERE Co_ID = 1 AND RepFileName = :N)sql"_s,
            {{u"D"_s, QByteArray("<report the user's/>")}, {u"N"_s, edited.fileName}});
    // The registered templates belong to the process and not to this installation, so later tests
    // would see the changed ones. The destructor registers the old ones again even when a failed
    // lookup throws out of the test, and it has to stand before the loop that changes them.
    struct ShippedAgain {
        QVector<DefaultTemplate> was;
        ~ShippedAgain()
        {
            for (const DefaultTemplate& t : was)
                server::core::registerDefaultTemplate(t);
        }
    } again{{changed, edited}};
    // The loop works on copies, so `changed` and `edited` keep the old data, from which the
    // expected new data is built below.
    for (DefaultTemplate t : {changed, edited}) {
        t.data += "<!-- the next build's -->";
        server::core::registerDefaultTemplate(t);
    }
    // Two templates in two companies make four copies; the one edited in company 1 is passed over,
    // which leaves three.
    EXPECT_EQ(server::core::bringShippedTemplatesToProgram(*c), 3) << "two copies of one, one of the other";
    for (const int company : {1, 2}) {
        SCOPED_TRACE(company);
        const auto held = heldTemplates(*c, company);
        EXPECT_EQ(held.at(changed.fileName).first, changed.data + "<!-- the next build's -->");
        // The hash has to move together with the data, so that the row again holds the digest of
        // its own content.
        EXPECT_EQ(held.at(changed.fileName).second,
                  server::core::templateDigest(changed.data + "<!-- the next build's -->"));
        if (company == 1)
            EXPECT_EQ(held.at(edited.fileName).first, QByteArray("<report the user's/>"));
        else
            EXPECT_EQ(held.at(edited.fileName).first, edited.data + "<!-- the next build's -->");
    }
}

OUTLET_ON_ALL_ENGINES(MasterStepsTest);

} // namespace master_steps
