// What the master steps do to an existing installation's rows: a company made before the shipped report
// templates gets those it lacks, and keeps the one it already had as it was.
#include "LevelFixture.h"

#include "support/TestInstallation.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SchemaUpgrade.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using engine::DatabaseKind;

namespace master_steps
{

class MasterStepsTest : public ::testing::TestWithParam<engine::EngineKind>
{
};

TEST_P(MasterStepsTest, AnExistingCompanyGetsTheShippedTemplatesItLacks)
{
    const QVector<server::core::DefaultTemplate> shipped = server::core::defaultTemplates();
    ASSERT_GT(shipped.size(), 1);
    const QString kept = shipped.first().fileName;
    testsupport::TempInstallation inst(GetParam());
    engine::Engine& e = inst.engine();
    const engine::SchemaLevels levels = engine::schemas().levels(DatabaseKind::Master);
    const auto seeds = testsupport::levels::firstLevelSeeds(DatabaseKind::Master);
    engine::createDatabaseAtLevel(
        e, u"OLD_MASTER"_s, DatabaseKind::Master, levels.first, [&](engine::Connection& c) {
            seeds(c);
            c.exec(uR"sql(INSERT INTO Company (Co_Name) VALUES ('الف'), ('ب'))sql"_s);
            // The first company has one template already, edited by its users.
            c.exec(uR"sql(
                                          INSERT INTO RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup)
                                          VALUES (1, 'ما', NULL, 0))sql"_s);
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
        EXPECT_EQ(r.rowCount(), shipped.size()) << "each file once";
        for (const server::core::DefaultTemplate& t : shipped)
            EXPECT_TRUE(names.contains(t.fileName)) << t.fileName.toStdString();
    }
    EXPECT_EQ(c->scalar(uR"sql(SELECT RepUserName FROM RepItem WHERE Co_ID = 1 AND RepFileName = :N)sql"_s,
                        {{u"N"_s, kept}})
                  .toString(),
              u"ويرايش شده"_s);
}

OUTLET_ON_ALL_ENGINES(MasterStepsTest);

} // namespace master_steps
