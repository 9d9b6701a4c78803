// Writes the first level's files from this build's own schema: run by hand once, when the step lists'
// first level was set, with
//   test_server_upgrade --gtest_also_run_disabled_tests --gtest_filter='*WritesTheFirstLevel*'
// under scripts/with-postgres (both engines). Never again afterwards: the files are that level.
#include "LevelFixture.h"

#include "support/TestInstallation.h"

#include "server/invoices/MoneyVoucherFixture.h"

#include "server/engine/PostgresEngine.h"
#include "server/engine/SchemaRegistry.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using engine::DatabaseKind;
using engine::PostgresEngine;

namespace
{

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

class FirstLevelWriter : public ::testing::TestWithParam<engine::EngineKind>
{
};

// The statements that make a database's schema as its catalogue holds it, each after a separator line:
// the schema texts and whatever the seeds changed. SQLite keeps each object's statement (with the columns
// added later); PostgreSQL's is pg_dump's, its sections one statement each, the schema's name taken out.
QString schemaStatements(testsupport::TempInstallation& inst, engine::Connection& c)
{
    QStringList statements;
    if (c.dialect().kind() == engine::EngineKind::Sqlite) {
        for (const engine::Row& r : c.query(uR"sql(
                SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'
                ORDER BY rowid)sql"_s)
                                        .rows)
            statements << r[0].toString();
    } else {
        const engine::EngineConfig& config = inst.config();
        const QString schema = PostgresEngine::schemaOf(c.database());
        QProcess dump;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PGPASSWORD"_s, config.password);
        dump.setProcessEnvironment(env);
        dump.start(u"pg_dump"_s, {u"--schema-only"_s, u"--no-owner"_s, u"--no-privileges"_s,
                                  u"--schema="_s + schema, u"-h"_s, config.host, u"-p"_s,
                                  QString::number(config.port), u"-U"_s, config.user, config.database});
        EXPECT_TRUE(dump.waitForFinished(60000));
        EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().constData();
        const QString text = QString::fromUtf8(dump.readAllStandardOutput());
        const QStringList sections = text.split(u"\n--\n-- Name: "_s);
        for (qsizetype i = 1; i < sections.size(); ++i) {
            QStringList lines = sections[i].split(u'\n');
            QStringList body;
            for (const QString& line : lines.mid(1))
                // psql's own commands (\\restrict) are no SQL.
                if (!line.startsWith(u"--"_s) && !line.startsWith(u"SET "_s) && !line.startsWith(u'\\'))
                    body << line;
            QString statement = body.join(u'\n').trimmed();
            if (statement.endsWith(u';'))
                statement.chop(1);
            if (statement.isEmpty() || statement.startsWith(u"CREATE SCHEMA"_s))
                continue;
            statements << statement.replace(u"\""_s + schema + u"\"."_s, QString())
                              .replace(schema + u'.', QString());
        }
    }
    return statements.join(u"\n-- next statement\n"_s) + u'\n';
}

TEST_P(FirstLevelWriter, DISABLED_WritesTheFirstLevel)
{
    using namespace testsupport::levels;
    testsupport::TempInstallation inst(GetParam());
    const bool sqlite = GetParam() == engine::EngineKind::Sqlite;
    for (const DatabaseKind kind : {DatabaseKind::Master, DatabaseKind::Year}) {
        const QString name = kind == DatabaseKind::Master ? engine::kMasterDb : u"FIRSTYEAR"_s;
        if (kind == DatabaseKind::Year)
            inst.engine().createDatabase(name, kind);
        auto c = inst.engine().connectWithoutSession(name);
        writeFile(sourcePath(u"server/core/baseline/%1.%2.sql"_s.arg(engine::kindName(kind),
                                                                     engineWord(GetParam()))),
                  schemaStatements(inst, *c).toUtf8());
        if (!sqlite)
            continue;
        writeFile(seedFile(kind), dumpRows(inst.engine(), *c).toJson(QJsonDocument::Compact));
        writeFile(sourcePath(u"server/core/baseline/%1.columns"_s.arg(engine::kindName(kind))),
                  (engine::columnNames(*c).join(u'\n') + u'\n').toUtf8());
    }
}

OUTLET_ON_ALL_ENGINES(FirstLevelWriter);

// The year of the first level with documents: two sales, one with a cash receipt (its money voucher), each
// with its warehouse note and voucher, after the fixture's receipt note. Written as a backup set, which
// restores on either engine.
class FirstLevelYearWriter : public invoice_money_voucher::MoneyVoucherFixture
{
};

TEST_P(FirstLevelYearWriter, DISABLED_WritesTheFirstLevelYearWithDocuments)
{
    if (GetParam() != engine::EngineKind::Sqlite)
        GTEST_SKIP() << "one set serves both engines";
    const Doc credit = fixtureInvoice();
    ASSERT_GT(issue(Kind::Sale, credit.header, 10).returnValue, 0);
    const Doc cash = doc({at(kA, 2, 1500)});
    const qint64 tmpVajh = cashVoucher(Kind::Sale, kDebtor, 2000, 11, 2000);
    ASSERT_GT(issueWith(Kind::Sale, cash.header, 11, tmpVajh).returnValue, 0);
    db.reset();
    inst->engine().backup(u"Shop_1403"_s,
                          testsupport::levels::sourcePath(testsupport::levels::kDocumentsYear),
                          {u"first level year with documents"_s, u"Shop_1403"_s, {}});
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstLevelYearWriter, ::testing::Values(engine::EngineKind::Sqlite),
                         ::testsupport::engineName);

} // namespace
