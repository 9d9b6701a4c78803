// The full restore's ways out: each refusal says why and leaves the installation as it was; a year that is
// missing or fails is named and the others go on; sets of an older level come up to the program's, newer
// ones are refused before anything is replaced; a report folder that cannot be moved keeps the new-company
// dialog open.
#include "CompanyFixture.h"
#include "support/TestFiles.h"

#include "company/BackupArchive.h"
#include "company/CompanyForms.h"
#include "company/FullBackup.h"
#include "company/FullRestore.h"
#include "core/data/SettingsFile.h"
#include "core/ui/FormRegistry.h"
#include "server/engine/BackupFormat.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SchemaUpgrade.h"

#include <QFileDialog>

#include <functional>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;
using testsupport::TempInstallation;
using testsupport::TestWorkstation;

namespace
{

const QString kPassword = u"Arch-Pass-1"_s;
const QString kUnpackedText = u"عمليات بازيابي فايل فشرده به درستي انجام شد"_s;
const QString kMasterRestored = u"فايل پشتیبان VX به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s;
const QString kYearRestored = u"فايل پشتيبان به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s;
const QString kYearFailed = u"بروز خطا در بازيابي اطلاعات از فايل پشتيبان"_s;
const QString kReplaceQuestion = u"اطلاعات 1 شرکت در برنامه وجود دارد"_s;

// A set file's header and rows, to write it again changed.
struct SetContents {
    engine::BackupHeader header;
    QVector<std::tuple<QString, QStringList, QVector<QVector<QVariant>>>> tables;
};
SetContents readSet(const QString& file)
{
    engine::backupfile::FileReader in(file);
    SetContents set{in.header(), {}};
    for (auto item = in.next(); item != engine::backupfile::FileReader::Item::End; item = in.next()) {
        if (item == engine::backupfile::FileReader::Item::Table)
            set.tables.append({in.table(), in.columns(), {}});
        else
            std::get<2>(set.tables.last()).append(in.row());
    }
    return set;
}
void writeSet(const QString& file, const SetContents& set)
{
    QFile::remove(file);
    engine::backupfile::FileWriter out(file, set.header);
    for (const auto& [name, cols, rows] : set.tables) {
        out.beginTable(name, cols);
        for (const auto& r : rows)
            out.addRow(r);
        out.endTable();
    }
    out.finish();
}

class FullRestorePathsTest : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // The installation in place: one company and its year, with a row the restore must not touch.
        const int co = addCompany(u"موجود"_s, u"Here"_s, {1402});
        makeActive(co, yearIds[u"موجود"_s].front());
        ws->inst->engine().connect(u"Here_1402"_s)->exec(
            uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES ('Marker', 7))sql"_s);
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        WriteProtectedIniSetting(ini, wini::Backup, wini::ArchivePassword, kPassword);
        ini.sync();
        startProgram();
    }

    // An installation of one company with the years Shop_1402 and Shop_1403 (Shop_1404 listed without a
    // database when asked), each year's counter row 'Invoice' set to its year, and a report folder; its
    // full backup is written into a working folder, `change` alters that folder, and the archive is packed.
    QString archive(const std::function<void(const QString& work, const backupsets::ArchiveSets&)>& change = {},
                    bool listMissingYear = false, int olderLevel = 0)
    {
        source = std::make_unique<TempInstallation>(GetParam());
        auto m = source->connect();
        m->exec(uR"sql(INSERT INTO Company (Co_Name, Co_DbName) VALUES ('شرکت نمونه', 'Shop'))sql"_s);
        const int co = m->scalar(uR"sql(SELECT Co_Id FROM Company)sql"_s).toInt();
        m->exec(uR"sql(INSERT INTO Co_Options (Co_Id, DB_Ver) VALUES (:Co, '4.0.4.6'))sql"_s, {{u"Co"_s, co}});
        QList<int> years{1402, 1403};
        if (listMissingYear)
            years << 1404;
        for (const int sall : years) {
            const QString db = u"Shop_%1"_s.arg(sall);
            if (sall == 1403 && olderLevel > 0)
                engine::createDatabaseAtLevel(source->engine(), db, engine::DatabaseKind::Year, olderLevel);
            else if (sall != 1404)
                source->engine().createDatabase(db, engine::DatabaseKind::Year);
            m->exec(uR"sql(
                INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, Year_DbNAme)
                VALUES (:Co, :Name, :Sall, '2023-03-21 00:00:00', '2999-03-20 00:00:00', :Db))sql"_s,
                    {{u"Co"_s, co}, {u"Name"_s, u"سال %1"_s.arg(sall)}, {u"Sall"_s, sall}, {u"Db"_s, db}});
            if (sall != 1404)
                source->connect(db)->exec(uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES ('Invoice', :N))sql"_s,
                                          {{u"N"_s, sall}});
        }
        const int last = m->scalar(uR"sql(SELECT Year_Id FROM Years WHERE Year_Sall = 1403)sql"_s).toInt();
        m->exec(uR"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, co}});
        m->exec(uR"sql(INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year) VALUES (:Co, :Y, :Y, :Y))sql"_s,
                {{u"Co"_s, co}, {u"Y"_s, last}});
        m.reset();
        const QString work = source->filePath(u"FullBackup"_s);
        QDir().mkpath(work);
        const QString reports = source->filePath(u"Report"_s);
        QDir().mkpath(reports + u"/Shop"_s);
        testsupport::writeFile(reports + u"/Shop/Factor.fr3"_s, "template");
        const backupsets::FullBackupResult written =
            backupsets::WriteFullBackup(source->engine(), work, QDate::currentDate(), reports);
        EXPECT_TRUE(written.masterWritten) << written.masterError.toStdString();
        if (change)
            change(work, backupsets::FindArchiveSets(work));
        const QString file = source->filePath(u"FullBackup.VDZ"_s);
        backuparchive::Pack(file, backuparchive::FolderMembers(work), kPassword);
        return file;
    }

    // The installation in place is as it was: its one company, its year's row, no year of the archive.
    void expectAsItWas()
    {
        EXPECT_EQ(ws->master()->scalar(uR"sql(SELECT Co_Name FROM Company)sql"_s).toString(), u"موجود"_s);
        EXPECT_EQ(masterInt(uR"sql(SELECT COUNT(*) FROM Company)sql"_s), 1);
        EXPECT_EQ(ws->inst->engine()
                      .connect(u"Here_1402"_s)
                      ->scalar(uR"sql(SELECT LastNo FROM VX_Counter WHERE Name = 'Marker')sql"_s)
                      .toInt(),
                  7);
        for (const QString& db : {u"Shop_1402"_s, u"Shop_1403"_s})
            EXPECT_FALSE(ws->inst->engine().databaseExists(db)) << db.toStdString();
    }
    int invoiceCounter(const QString& db)
    {
        return ws->inst->engine()
            .connect(db)
            ->scalar(uR"sql(SELECT LastNo FROM VX_Counter WHERE Name = 'Invoice')sql"_s)
            .toInt();
    }

    std::unique_ptr<TempInstallation> source;
};

} // namespace

// Each refusal before a database is replaced: its message (the replace question answered No in its
// case), false, and the installation as it was.
TEST_P(FullRestorePathsTest, EachRefusalSaysWhyAndLeavesTheInstallationAsItWas)
{
    struct Case {
        const char* name;
        std::function<QString()> archive;
        QStringList expected; // the start of each message shown, in order
        int answerLast = MrClose;
    };
    const auto damage = [](const QString&, const backupsets::ArchiveSets& sets) {
        const QString year = sets.years.value(u"shop_1403"_s);
        QByteArray bytes = testsupport::readFile(year);
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
        testsupport::writeFile(year, bytes);
    };
    const auto newer = [](const QString&, const backupsets::ArchiveSets& sets) {
        const QString year = sets.years.value(u"shop_1403"_s);
        SetContents set = readSet(year);
        set.header.schemaPatch += 1;
        writeSet(year, set);
    };
    const int yearLevel = engine::schemas().patchNumber(engine::DatabaseKind::Year);
    const Case cases[] = {
        {"wrong extension",
         [this] {
             const QString file = ws->inst->filePath(u"FullBackup.bak"_s);
             testsupport::writeFile(file, "not an archive");
             return file;
         },
         {}},
        {"no such file", [this] { return ws->inst->filePath(u"Gone.VDZ"_s); },
         {u"فايل پشتيباني ايجاد شده يافت نشد"_s}},
        {"not an archive",
         [this] {
             const QString file = ws->inst->filePath(u"Broken.VDZ"_s);
             testsupport::writeFile(file, "PK not really");
             return file;
         },
         {u"Exception: خطا در بازیانی فایلهای پشتیبانی"_s, u"خطا در عمليات بازيابي از حالت فشرده"_s}},
        {"no master set",
         [this] {
             return archive([](const QString&, const backupsets::ArchiveSets& sets) {
                 QFile::remove(sets.master);
             });
         },
         {kUnpackedText, u"فایل پشتیبان VX_MDB  یافت نشد"_s}},
        {"a damaged year set", [&] { return archive(damage); },
         {kUnpackedText, u"خطا در بازخواني فايل پشتيباني !!!"_s}},
        {"a year set newer than the program", [&] { return archive(newer); },
         {kUnpackedText, u"فايل پشتيبان Shop_1403 در سطح %1 است که از سطح این نسخه برنامه (%2) جدیدتر است"_s
                             .arg(yearLevel + 1)
                             .arg(yearLevel)}},
        {"the replace question answered No", [this] { return archive(); },
         {kUnpackedText, kReplaceQuestion},
         MrNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.archive();
        ScriptedDialogs dialogs;
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            dialogs.answer(i + 1 == c.expected.size() ? c.answerLast : MrClose);
        TFullRestore restore(nullptr);
        EXPECT_FALSE(restore.Run(file));
        const QStringList shown = TestWorkstation::texts(dialogs);
        ASSERT_EQ(shown.size(), c.expected.size()) << shown.join(u"\n"_s).toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.expected[i])) << shown[i].toStdString();
        expectAsItWas();
        EXPECT_EQ(connectedYear(), u"Here_1402"_s) << "the program stays on its year";
    }
}

// A year the master lists without its set is named and the others are restored; a year whose set the
// server refuses is named after its error and leaves no database, the next one restored all the same;
// a year set of an older level is brought up to the program's.
TEST_P(FullRestorePathsTest, MissingFailedAndOlderYearsAndTheOthersGoOn)
{
    const engine::SchemaLevels levels = engine::schemas().levels(engine::DatabaseKind::Year);
    const int older = levels.newest() - 1;
    const QString file = archive(
        [](const QString&, const backupsets::ArchiveSets& sets) {
            // The server refuses a table this program's years do not have.
            const QString year = sets.years.value(u"shop_1402"_s);
            SetContents set = readSet(year);
            set.tables.append({u"NoSuchTable"_s, {u"Id"_s}, {{QVariant(1)}}});
            set.header.tableCount += 1;
            set.header.rowCount += 1;
            writeSet(year, set);
        },
        true, older);
    ScriptedDialogs dialogs;
    for (int i = 0; i < 8; ++i)
        dialogs.answer(i == 1 ? MrYes : MrClose);
    TFullRestore restore(nullptr);
    EXPECT_TRUE(restore.Run(file));
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_EQ(shown.size(), 8) << shown.join(u"\n"_s).toStdString();
    EXPECT_EQ(shown[0], kUnpackedText);
    EXPECT_TRUE(shown[1].startsWith(kReplaceQuestion));
    EXPECT_EQ(shown[2], kMasterRestored);
    EXPECT_TRUE(shown[3].startsWith(u"خطا در هنگام بازيابي فايل پشتيبان"_s)) << shown[3].toStdString();
    EXPECT_EQ(shown[4], kYearFailed);
    EXPECT_EQ(shown[5], kYearRestored);
    EXPECT_TRUE(shown[6].contains(u"Shop_1404"_s)) << shown[6].toStdString();
    EXPECT_EQ(shown[7], u"جابجايي فايل گزارشات با موفقيت انجام شد."_s);
    EXPECT_EQ(connectedYear(), u"Shop_1403"_s) << "the program on the restored master's active year";
    EXPECT_EQ(restore.FailedYears, QStringList{u"Shop_1402"_s});
    EXPECT_EQ(restore.MissingYears, QStringList{u"Shop_1404"_s});
    EXPECT_FALSE(restore.ReportsNotMoved);
    EXPECT_FALSE(ws->inst->engine().databaseExists(u"Shop_1402"_s));
    EXPECT_EQ(invoiceCounter(u"Shop_1403"_s), 1403);
    EXPECT_EQ(engine::databaseLevel(*ws->inst->engine().connectWithoutSession(u"Shop_1403"_s)),
              levels.newest());
}

// The databases are restored but the archive's report folder cannot be moved: its message, and the
// new-company dialog's operation answers that the dialog stays open.
TEST_P(FullRestorePathsTest, AReportFolderThatCannotBeMovedKeepsTheDialogOpen)
{
    const QString file = archive();
    // A file where the program's report folder goes: nothing can be moved into it.
    QDir(QDir(ws->appFolder).filePath(u"Report"_s)).removeRecursively();
    testsupport::writeFile(QDir(ws->appFolder).filePath(u"Report"_s), "in the way");
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto& chooser = dynamic_cast<QFileDialog&>(d);
        chooser.selectFile(file);
        return int(QDialog::Accepted);
    });
    for (int i = 0; i < 6; ++i)
        dialogs.answer(i == 1 ? MrYes : MrClose);
    EXPECT_FALSE(CallFormOperation(company::kCreateCompanyFromFullBackupOperation).toBool());
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), u"خطا در جابجايي فايلهاي جديد و قديمي"_s);
    EXPECT_EQ(invoiceCounter(u"Shop_1402"_s), 1402) << "the databases are restored";
    EXPECT_EQ(invoiceCounter(u"Shop_1403"_s), 1403);
}

OUTLET_ON_ALL_ENGINES(FullRestorePathsTest);
