/*
 * Drives the backup and restore form, and the restore of a whole installation, against real
 * databases: a backup is written to a folder, the data is changed, and the restore has to bring
 * the earlier rows back or leave the year untouched. Dialogs are answered from a queue filled
 * beforehand, so answers must be queued in the order the form asks, and the texts it showed are
 * compared afterwards. The form tests share year A_1402 with a counter row named Before; a row
 * named After, added once the backup exists, tells whether the data was replaced. The installation
 * test builds a second installation, packs it and compares both sides through a digest of their
 * rows.
 */
#include "CompanyFixture.h"
#include "support/TestFiles.h"

#include "base/SolarDate.h"
#include "company/BackupArchive.h"
#include "company/BackupSets.h"
#include "company/FullBackup.h"
#include "company/FullRestore.h"
#include "company/UBackRes.h"
#include "core/data/OptionReaders.h"
#include "core/data/SettingsFile.h"
#include "server/engine/Backup.h"
#include "server/engine/BackupFormat.h"
#include "server/engine/SchemaRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;
using testsupport::TempInstallation;
using testsupport::TestWorkstation;

namespace
{

using testsupport::readFile;
using testsupport::writeFile;

// Written to the company's options before the program starts, and part of each set's file name.
// The name inside a set is this text with a closing b.
const QString kVersion = u"4.0.4.6"_s;
// The expected texts are compared character by character, so the trailing space here and the
// Arabic form of yeh belong to the expectation and must survive editing.
const QString kBackupDone = u"عمل پشتيبان گيري با موفقيت انجام شد "_s;
const QString kPackDone = u"فشرده سازي فايل پشتيبان به درستي انجام شد"_s;
const QString kRestored = u"فايل پشتيبان به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s;
const QString kKilled = u"ارتباط تمامي کاربران از برنامه به درستي انجام شد"_s;
const QString kReadBackFailed = u"خطا در بازخواني فايل پشتيباني !!!"_s;
const QString kRestoreFailed = u"بروز خطا در بازيابي اطلاعات از فايل پشتيبان"_s;
const QString kNoSet = u"فايل پشتيباني حاوي هيچ پشتيباني نمي باشد"_s;
const QString kUnpacked = u"عمليات بازيابي فايل فشرده به درستي انجام شد"_s;

// The solar date comes with slashes, which would read as folder separators in a file name, so they
// become dashes, as in 1402-11-05.
QString today()
{
    return DateToSolarStr(QDate::currentDate()).replace(u'/', u'-');
}

// Every row of every table the backup carries, as text in a fixed order, so that two engines' copies
// of one database compare equal exactly when their rows are the same.
QString databaseDigest(engine::Engine& server, const QString& database)
{
    auto c = server.connect(database);
    QStringList tables;
    // Session rows differ with whoever is connected, and derived tables are left out as the schema
    // registry marks them. Names are lower-cased so that an engine's own spelling changes neither
    // the sort order nor the text.
    for (const QString& t : server.tableNames(database))
        if (t.compare(u"VX_Session"_s, Qt::CaseInsensitive) != 0 && !engine::schemas().isDerivedTable(t))
            tables << t.toLower();
    tables.sort();
    QStringList out;
    for (const QString& t : tables) {
        QStringList rows;
        // SELECT * gives the columns in table order, so two databases match only when their tables
        // also list their columns in the same order.
        for (const engine::Row& row : c->query(u"SELECT * FROM "_s + t).rows) {
            QStringList values;
            for (const QVariant& v : row) {
                const int type = v.metaType().id();
                // The null test comes first because a null variant still has a type and would
                // otherwise turn into 0 or an empty text, hiding a difference. Integers and
                // doubles share one format, so 5 from one engine and 5.0 from the other both
                // become "5"; 17 significant digits are enough to tell any two doubles apart.
                if (v.isNull())
                    values << u"<null>"_s;
                else if (type == QMetaType::QByteArray)
                    values << QString::fromLatin1(v.toByteArray().toHex());
                else if (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)
                    values << QString::number(v.toDouble(), 'g', 17);
                else
                    values << v.toString();
            }
            rows << values.join(u'|');
        }
        // The query has no ORDER BY and an engine may return rows in any order, so the finished
        // texts are sorted instead.
        rows.sort();
        out << t + u": "_s + rows.join(u"; "_s);
    }
    return out.join(u'\n');
}

// Fixture for the form tests. backUp and restore each overwrite `shown`, so a test has to check
// the texts of a backup before it runs the next operation. The archive password lives in the
// settings file and holds for later forms until it is changed again.
class BackResTest : public CompanyFixture
{
protected:
    // The company, its version and its active year are stored before startProgram, so the program
    // comes up connected to A_1402. The assertion stops the test here if it did not, since every
    // later check relies on that connection.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        co = addCompany(u"الف"_s, u"A"_s, {1402});
        ws->master()->exec(uR"sql(UPDATE Co_Options SET DB_Ver = :V WHERE Co_Id = :Co)sql"_s,
                           {{u"V"_s, kVersion}, {u"Co"_s, co}});
        makeActive(co, yearIds[u"الف"_s][0]);
        folder = ws->inst->filePath(u"backups"_s);
        QDir().mkpath(folder);
        startProgram();
        ASSERT_EQ(connectedYear(), u"A_1402"_s);
        // In the year before the first backup, so a successful restore ends with exactly this one
        // row.
        counter(u"Before"_s, 1);
    }

    // Takes a fresh connection on each call, so it also works after a restore has ended the
    // sessions that were open.
    void counter(const QString& name, int value)
    {
        ws->inst->connect(u"A_1402"_s)
            ->exec(uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES (:N, :V))sql"_s,
                   {{u"N"_s, name}, {u"V"_s, value}});
    }
    // Sorted by name, which puts After ahead of Before: a year holding both rows gives {After,
    // Before}, a restored one {Before}.
    QStringList counters()
    {
        QStringList out;
        for (const engine::Row& r : ws->inst->connect(u"A_1402"_s)
                                        ->query(uR"sql(SELECT Name FROM VX_Counter ORDER BY Name)sql"_s)
                                        .rows)
            out << r.value(0).toString();
        return out;
    }

    // An empty password removes the key instead of storing a protected empty text. The QSettings
    // object writes its changes when it goes out of scope, so a form opened after this call finds
    // them in the file.
    void setArchivePassword(const QString& password)
    {
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        if (password.isEmpty())
            ini.remove(u"Backup/ArchivePassword"_s);
        else
            WriteProtectedIniSetting(ini, wini::Backup, wini::ArchivePassword, password);
    }

    // Each operation gets a new form, so no chosen file, folder or check box carries over from the
    // one before.
    std::unique_ptr<TFBackRes> openForm(int page)
    {
        auto form = std::make_unique<TFBackRes>();
        form->setProperty("PageIndex", page);
        return form;
    }

    // A current-year backup through the form into `folder`.
    void backUp(bool zip, bool verify = true)
    {
        auto form = openForm(TFBackRes::BackupPage);
        form->ShellPath->setText(folder);
        form->Zip_Check->setChecked(zip);
        form->CB_Verify->setChecked(verify);
        // StartBackup runs through its dialogs before it returns, so the answers are queued ahead
        // of the call. The third one is needed only when the set is packed as well.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);   // all workstations should leave first
        dialogs.answer(MrClose); // done
        if (zip)
            dialogs.answer(MrClose); // packed
        form->StartBackup();
        // Position 0 holds the question, 1 the message that the backup is done and, with zip, 2
        // the message about packing.
        shown = TestWorkstation::texts(dialogs);
    }

    QString setFile(const QString& suffix = {}, const QString& ext = u".Bak"_s) const
    {
        return QDir(folder).filePath(u"A_1402(%1)@%2%3%4"_s.arg(kVersion, today(), suffix, ext));
    }

    // The restore through the form, answering every question yes.
    void restore(const QString& file, bool archive = false)
    {
        // An archive is unpacked as soon as it is chosen, so the answer to that message has to be
        // queued before UseBackupFile. The other three belong to StartRestore: the question, the
        // notice that the other users were disconnected, and the result. With an archive the texts
        // in `shown` therefore start one place later.
        auto form = openForm(TFBackRes::RestorePage);
        ScriptedDialogs dialogs;
        if (archive)
            dialogs.answer(MrClose);
        form->UseBackupFile(file);
        // The chosen file has to be listed as one set before the restore is started.
        EXPECT_EQ(form->BkpGrid->rowCount(), 1);
        dialogs.answer(MrYes);
        dialogs.answer(MrClose);
        dialogs.answer(MrClose);
        form->StartRestore();
        shown = TestWorkstation::texts(dialogs);
    }

    int co = 0;
    QString folder;
    QStringList shown;
};

TEST_P(BackResTest, CurrentYearBacksUpAndRestoresOverTheYear)
{
    backUp(false);
    // The whole list is compared, so an extra dialog, such as one about packing when no zip was
    // asked for, fails the test as well.
    EXPECT_EQ(
        shown,
        QStringList({u"بهتر است براي اينکه عمل پشتيباني بطور کامل و صحيح انجام گيرد قبل از ادامه کار تمامي "
                     "کلاينتها از برنامه خارج گردند\rآيا مايل به ادامه عمليات هستيد؟"_s,
                     kBackupDone}));
    ASSERT_TRUE(QFileInfo::exists(setFile())) << setFile().toStdString();
    // The header is read by the engine directly from the file, which checks what was written apart
    // from what the form displays.
    const engine::BackupHeader header = ws->inst->engine().readBackupHeader(setFile());
    EXPECT_EQ(header.name, kVersion + u'b');
    EXPECT_TRUE(header.description.startsWith(u" از بانک A_1402 در تاريخ "_s))
        << header.description.toStdString();
    // The setting keeps the bare file name without its folder.
    QVariant last;
    ReadSetting(SettingKind::Text, u"LastDataBackupFileName"_s, last);
    EXPECT_EQ(last.toString(), QFileInfo(setFile()).fileName());

    // The day's second backup keeps the first.
    const QByteArray first = readFile(setFile());
    // Same folder, version and day, so the plain name is taken and this set has to go to the name
    // with _2. The bytes of the first file are compared because its mere existence would not show
    // an overwrite.
    backUp(false, false);
    EXPECT_TRUE(QFileInfo::exists(setFile(u"_2"_s)));
    EXPECT_EQ(readFile(setFile()), first);

    // Added after both backups, so it is in neither set and has to be gone after the restore.
    counter(u"After"_s, 2);
    // Held open across the restore, which has to end this session: the query at the end of the
    // test must fail on it.
    auto other = ws->inst->connect(u"A_1402"_s); // another workstation
    restore(setFile());
    // mid(1) skips the question and leaves the two messages that follow it.
    EXPECT_EQ(shown.mid(1), QStringList({kKilled, kRestored}));
    EXPECT_EQ(counters(), QStringList({u"Before"_s}));
    EXPECT_EQ(connectedYear(), u"A_1402"_s);
    EXPECT_GE(companyPropCalls, 1);
    EXPECT_THROW(other->scalar(u"SELECT 1"_s), engine::EngineError) << "the other session was not ended";
}

TEST_P(BackResTest, ArchiveUnderThePasswordRestoresAndAWrongPasswordIsRefused)
{
    setArchivePassword(u"Arch-Pass-1"_s);
    backUp(true);
    EXPECT_EQ(shown.value(2), kPackDone);
    // Packing keeps the base name and changes the extension, and the loose .Bak must be gone once
    // the archive exists.
    const QString archive = setFile({}, u".zip"_s);
    ASSERT_TRUE(QFileInfo::exists(archive));
    EXPECT_FALSE(QFileInfo::exists(setFile()));
    EXPECT_TRUE(backuparchive::IsEncrypted(archive));

    counter(u"After"_s, 2);
    restore(archive, true);
    EXPECT_EQ(shown.value(0), kUnpacked);
    EXPECT_EQ(counters(), QStringList({u"Before"_s}));

    // The archive still has the first password, so the one in the settings no longer opens it.
    setArchivePassword(u"another"_s);
    auto form = openForm(TFBackRes::RestorePage);
    ScriptedDialogs dialogs;
    // Choosing the file leads to two messages here, and the refusal is the second. Afterwards no
    // set is listed and no file stays selected, so nothing of the refused archive is left for a
    // restore to use.
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    form->UseBackupFile(archive);
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"خطا در عمليات بازيابي از حالت فشرده"_s);
    EXPECT_EQ(form->BkpGrid->rowCount(), 0);
    EXPECT_TRUE(form->SelectedBackUpFile.isEmpty());
}

TEST_P(BackResTest, WithoutAnArchivePasswordTheArchiveIsPlainAndTheUserIsTold)
{
    setArchivePassword({});
    backUp(true);
    // The packing message opens as usual and then adds the words for "without a password", hence a
    // prefix test and a search instead of a full comparison.
    EXPECT_TRUE(shown.value(2).startsWith(kPackDone));
    EXPECT_TRUE(shown.value(2).contains(u"بدون رمز"_s));
    EXPECT_FALSE(backuparchive::IsEncrypted(setFile({}, u".zip"_s)));
}

// A damaged or foreign file is refused before the year connection or any other session is touched.
TEST_P(BackResTest, DamagedFileIsRefusedBeforeAnythingIsReleased)
{
    backUp(false, false);
    const QByteArray good = readFile(setFile());
    // `change` receives the bytes by value, so it damages a copy and the next case starts from the
    // sound set again.
    struct Damage {
        const char* name;
        std::function<QByteArray(QByteArray)> change;
        QString message;
    };
    const Damage cases[] = {
        {"a byte changed",
         [](QByteArray b) {
             // Flipping one bit keeps the length as it was, so the damage can only be found by
             // checking the content. The second case covers the opposite: sound bytes, but the
             // last 100 are missing.
             b[b.size() / 2] = char(b[b.size() / 2] ^ 1);
             return b;
         },
         kReadBackFailed},
        {"cut short", [](QByteArray b) { return b.left(b.size() - 100); }, kReadBackFailed},
    };
    // Opened before the damaged files are tried and used after each one; had a refusal come too
    // late, this session would already have been ended.
    auto other = ws->inst->connect(u"A_1402"_s);
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        const QString file = QDir(folder).filePath(u"damaged.Bak"_s);
        writeFile(file, d.change(good));
        auto form = openForm(TFBackRes::RestorePage);
        ScriptedDialogs dialogs;
        // Choosing the file comes before any answer is queued, so the damage is expected to come
        // up in StartRestore. The texts must consist of the error alone, which shows that neither
        // the question nor the notice about disconnected users was reached.
        form->UseBackupFile(file);
        dialogs.answer(MrOk);
        form->StartRestore();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList({d.message}));
        EXPECT_EQ(connectedYear(), u"A_1402"_s);
        // One row, the counter named Before; the query also proves that the session is still
        // alive.
        EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM VX_Counter"_s).toInt(), 1);
    }

    // A zip of something else lists no set at all.
    const QString foreign = QDir(folder).filePath(u"foreign.zip"_s);
    const QString text = QDir(folder).filePath(u"notes.txt"_s);
    writeFile(text, "not a backup");
    // Packed with an empty password, so the archive opens without one and it is its content, a
    // text file, that has to be turned down.
    backuparchive::Pack(foreign, {{text, u"notes.txt"_s}}, QString());
    auto form = openForm(TFBackRes::RestorePage);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->UseBackupFile(foreign);
    // The first answer served the message shown on choosing the file; this one is for
    // StartRestore, whose text is therefore at position 1.
    dialogs.answer(MrClose);
    form->StartRestore();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), kNoSet);
    EXPECT_EQ(connectedYear(), u"A_1402"_s);
    EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM VX_Counter"_s).toInt(), 1);
}

// A set that fails while it is being loaded leaves the year wholly as it was, and the program on it.
TEST_P(BackResTest, RestoreFailingPartWayLeavesTheYearAsItWas)
{
    backUp(false, false);
    const QString bad = QDir(folder).filePath(u"bad.Bak"_s);
    {
        // Copies the sound set item by item into a new file and appends a table the year does not
        // have. The block closes reader and writer before the form opens the result.
        engine::backupfile::FileReader in(setFile());
        engine::BackupHeader header = in.header();
        // The header counts are raised to match what is appended. With the old counts the file
        // could be refused while it is read, and the test would not reach the failure during
        // loading.
        ++header.tableCount; // the sound file's counts and one more table of one row
        ++header.rowCount;
        engine::backupfile::FileWriter out(bad, header);
        bool open = false;
        // The reader delivers a table followed by its rows, and then the next table. The writer
        // wants each table closed before another begins, so `open` remembers whether one is
        // pending; it is false only before the first.
        for (auto item = in.next(); item != engine::backupfile::FileReader::Item::End; item = in.next()) {
            if (item == engine::backupfile::FileReader::Item::Table) {
                if (open)
                    out.endTable();
                out.beginTable(in.table(), in.columns());
                open = true;
            } else {
                out.addRow(in.row());
            }
        }
        // The loop closes a table when the next one starts, which leaves the last one to be closed
        // here.
        if (open)
            out.endTable();
        // Placed last on purpose: the real tables come first, so the load has work to undo when it
        // meets this one.
        out.beginTable(u"NoSuchTable"_s, {u"Id"_s});
        out.addRow({1});
        out.endTable();
        out.finish();
    }
    counter(u"After"_s, 2);
    auto form = openForm(TFBackRes::RestorePage);
    ScriptedDialogs dialogs;
    form->UseBackupFile(bad);
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    form->StartRestore();
    // The notice about disconnected users comes before the failure, so this set passed the reading
    // checks and the restore had really begun.
    EXPECT_EQ(TestWorkstation::texts(dialogs).mid(1), QStringList({kKilled, kRestoreFailed}))
        << TestWorkstation::texts(dialogs).join(u"\n"_s).toStdString();
    // After was added once the set had been written, so its presence shows that the year's own
    // data survived and was not swapped for the set's.
    EXPECT_EQ(counters(), QStringList({u"After"_s, u"Before"_s}));
    EXPECT_EQ(connectedYear(), u"A_1402"_s);
    // Checks in any letter case that the failed load left no database with this prefix on the
    // engine.
    for (const QString& db : ws->inst->engine().databases())
        EXPECT_FALSE(db.startsWith(u"VXRESTORE_"_s, Qt::CaseInsensitive)) << db.toStdString();
}

// One refusal of the form: `prepare` spoils a form that already has a valid folder, and `message`
// is the first text expected after confirming. Cases on the restore page queue their own answers
// inside `prepare`.
struct FormCheck {
    const char* name;
    int page;
    std::function<void(TFBackRes&, ScriptedDialogs&)> prepare;
    QString message;
};

TEST_P(BackResTest, FormChecksRefuseWithTheirMessages)
{
    backUp(false, false);
    const QString ours = setFile();
    // A set of another database.
    ws->inst->engine().createDatabase(u"B_1402"_s, engine::DatabaseKind::Year);
    const QString theirs = QDir(folder).filePath(u"theirs.Bak"_s);
    // Given the same version text as our own sets, so the database is what sets it apart and the
    // refusal cannot come from the version check.
    ws->inst->engine().backup(u"B_1402"_s, theirs, {{}, kVersion + u'b'});

    const FormCheck checks[] = {
        {"no version", TFBackRes::BackupPage, [](TFBackRes& f, ScriptedDialogs&) { f.EdVersion->clear(); },
         u"ورژن بانک اطلاعاتي را مشخص نماييد"_s},
        {"first path missing", TFBackRes::BackupPage,
         [](TFBackRes& f, ScriptedDialogs&) { f.ShellPath->setText(u"/no/such/folder"_s); },
         u"مسير مورد نظر جهت انجام پشتيباني صحيح نمي باشد"_s},
        {"no file chosen", TFBackRes::RestorePage,
         [](TFBackRes&, ScriptedDialogs& d) {
             // Two answers: the message itself, then the file chooser that opens after it and is
             // cancelled.
             d.answer(MrClose);
             d.answer(QDialog::Rejected); // the file chooser
         },
         u"ابتدا فايل حاوي اطلاعات پشتيباني خود را انتخاب نماييد"_s},
        {"another database's set", TFBackRes::RestorePage,
         [theirs](TFBackRes& f, ScriptedDialogs& d) {
             f.UseBackupFile(theirs);
             d.answer(MrClose);
         },
         kNoSet},
        {"another version", TFBackRes::RestorePage,
         [ours](TFBackRes& f, ScriptedDialogs& d) {
             f.UseBackupFile(ours);
             // Changed after the file was chosen, so the file and the options disagree at
             // confirmation. 4+0+4+6 and 4+0+6+4 both give 14, so a comparison by digit sum would
             // let this set through.
             CoOptions.DB_Ver = u"4.0.6.4"_s; // the same digit sum
             d.answer(MrClose);
         },
         u"ورژن بانک اطلاعاتي موجود در فايل پشتيبان با ورژن نرم افزار شما هماهنگي ندارد\r\n"
         "شما نمي توانيد اطلاعات اين فايل پشتيبان را بازيابي نماييد."_s},
    };
    for (const FormCheck& c : checks) {
        SCOPED_TRACE(c.name);
        // CoOptions is shared by the whole program, so the version changed by one case would spoil
        // the next without this reset.
        CoOptions.DB_Ver = kVersion;
        auto form = openForm(c.page);
        form->ShellPath->setText(folder);
        ScriptedDialogs dialogs;
        c.prepare(*form, dialogs);
        if (c.page == TFBackRes::BackupPage)
            dialogs.answer(MrClose);
        form->ConfirmClick();
        // Only the first text matters, as a refusal may be followed by another dialog such as the
        // file chooser.
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(0), c.message);
        EXPECT_EQ(connectedYear(), u"A_1402"_s);
    }
    CoOptions.DB_Ver = kVersion;
    // The one match is the set written at the start, so no refused backup left a file; theirs.Bak
    // does not match the pattern.
    EXPECT_EQ(QDir(folder).entryList({u"A_1402*"_s}, QDir::Files).size(), 1);

    // Declining the question writes nothing and leaves the button for another try.
    auto form = openForm(TFBackRes::BackupPage);
    form->ShellPath->setText(folder);
    ScriptedDialogs dialogs;
    // No is the answer to the question whether to go on while other workstations may be working.
    dialogs.answer(MrNo);
    form->StartBackup();
    EXPECT_TRUE(form->B_Ok->isEnabled());
    EXPECT_EQ(QDir(folder).entryList({u"A_1402*"_s}, QDir::Files).size(), 1);
}

TEST_P(BackResTest, FullBackupNamesTheYearItCouldNotTake)
{
    // The year is in the company's list, so the full backup tries it; the missing database must
    // not stop the rest from being saved.
    ws->addYear(co, 1403, u"A_1403"_s, false); // listed, but no database
    setArchivePassword(u"Arch-Pass-1"_s);
    auto form = openForm(TFBackRes::BackupPage);
    form->ShellPath->setText(folder);
    form->rbFullBackup->setChecked(true);
    // Choosing the full backup has to switch the verify box off.
    EXPECT_FALSE(form->CB_Verify->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    form->StartBackup();
    const QStringList texts = TestWorkstation::texts(dialogs);
    // The success text is followed by the years that were left out, so its start and the name are
    // tested separately.
    EXPECT_TRUE(texts.value(1).startsWith(kBackupDone));
    EXPECT_TRUE(texts.value(1).contains(u"A_1403"_s)) << texts.value(1).toStdString();
    EXPECT_EQ(texts.value(2), kPackDone);

    const QString archive = QDir(folder).filePath(u"FullBackup%1.VDZ"_s.arg(today()));
    ASSERT_TRUE(QFileInfo::exists(archive));
    const QString out = ws->inst->filePath(u"check"_s);
    // Opened outside the form to see what was really stored: a master set and the one year that
    // has a database. The years are keyed by lower-cased database name, so A_1402 appears as
    // a_1402.
    backuparchive::Unpack(archive, out, u"Arch-Pass-1"_s);
    const backupsets::ArchiveSets sets = backupsets::FindArchiveSets(out);
    EXPECT_FALSE(sets.master.isEmpty());
    EXPECT_EQ(sets.years.keys(), QStringList({u"a_1402"_s}));
}

OUTLET_ON_ALL_ENGINES(BackResTest);

// A whole installation restored on a fresh one from an archive written by the other engine (the same
// one when only SQLite is configured).
class FullRestoreTest : public CompanyFixture
{
};

TEST_P(FullRestoreTest, FreshInstallationTakesEverythingFromTheOtherEngine)
{
    // With Postgres configured the source takes the engine this run is not using: a SQLite run
    // restores from Postgres and the other way round. Otherwise both sides use the run's own
    // engine.
    const EngineKind sourceKind =
        testsupport::postgresConfigured()
            ? (GetParam() == EngineKind::Sqlite ? EngineKind::Postgres : EngineKind::Sqlite)
            : GetParam();
    TempInstallation source(sourceKind);
    auto m = source.connect();
    m->exec(
        uR"sql(INSERT INTO Company (Co_Name, Co_DbName, Co_Tel1) VALUES ('شرکت نمونه', 'Shop', '021'))sql"_s);
    const int co = m->scalar(uR"sql(SELECT Co_Id FROM Company)sql"_s).toInt();
    m->exec(uR"sql(INSERT INTO Co_Options (Co_Id, DB_Ver) VALUES (:Co, :V))sql"_s,
            {{u"Co"_s, co}, {u"V"_s, kVersion}});
    // Each year's counter holds its own number, 1402 or 1403, so a set restored into the wrong
    // database would show up in the digest.
    for (int sall : {1402, 1403}) {
        const QString db = u"Shop_%1"_s.arg(sall);
        source.engine().createDatabase(db, engine::DatabaseKind::Year);
        m->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (:Co, :Name, :Sall, '2023-03-21 00:00:00', '2999-03-20 00:00:00', :Db))sql"_s,
                {{u"Co"_s, co}, {u"Name"_s, u"سال %1"_s.arg(sall)}, {u"Sall"_s, sall}, {u"Db"_s, db}});
        source.connect(db)->exec(uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES ('Invoice', :N))sql"_s,
                                 {{u"N"_s, sall}});
    }
    // The year inserted last, 1403, has the highest id and becomes the active one; that is why the
    // program has to end up on Shop_1403.
    const int last = m->scalar(uR"sql(SELECT MAX(Year_Id) FROM Years)sql"_s).toInt();
    m->exec(uR"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, co}});
    m->exec(uR"sql(INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year) VALUES (:Co, :Y, :Y, :Y))sql"_s,
            {{u"Co"_s, co}, {u"Y"_s, last}});
    // Gives up the connection to the source's master before the backup reads it.
    m.reset();

    const QString work = source.filePath(u"FullBackup"_s);
    QDir().mkpath(work);
    const QString reports = source.filePath(u"Report"_s);
    QDir().mkpath(reports + u"/Shop"_s);
    // A report template in a subfolder, to check that the folder structure travels through the
    // archive too.
    writeFile(reports + u"/Shop/Factor.fr3"_s, "template");
    const backupsets::FullBackupResult written =
        backupsets::WriteFullBackup(source.engine(), work, QDate::currentDate(), reports);
    ASSERT_TRUE(written.masterWritten) << written.masterError.toStdString();
    EXPECT_TRUE(written.skipped.isEmpty());
    const QString archive = source.filePath(u"FullBackup.VDZ"_s);
    backuparchive::Pack(archive, backuparchive::FolderMembers(work), u"Arch-Pass-1"_s);

    // The fresh installation: a master without companies, no year connection yet; a year of the archive
    // is there already, another workstation working in it.
    ws->inst->engine().createDatabase(u"Shop_1402"_s, engine::DatabaseKind::Year);
    // Connects under another workstation's name. The query after it proves that the session works,
    // so its later failure can be put down to the restore.
    auto other = ws->inst->engine().connect(u"Shop_1402"_s, {QString(), u"outlet"_s, u"COUNTER-2"_s});
    ASSERT_EQ(other->scalar(u"SELECT 1"_s).toInt(), 1);
    QSettings ini(ws->settingsPath(), QSettings::IniFormat);
    WriteProtectedIniSetting(ini, wini::Backup, wini::ArchivePassword, u"Arch-Pass-1"_s);
    // Unlike in the form tests, this settings object stays in scope during the restore, so the
    // password has to be written out explicitly.
    ini.sync();
    // The program's global pointers are set one after another, each before the next module is
    // built. FDM0 has no active database yet, so the restore must manage without a connected year.
    dm0 = ws->createFDM0();
    FDM0 = dm0.get();
    ASSERT_TRUE(FDM0->AcitveDbName.isEmpty());
    dm1 = std::make_unique<TFDM1>();
    FDM1 = dm1.get();
    dm2 = std::make_unique<TFDM2>();
    FDM2 = dm2.get();

    ScriptedDialogs dialogs;
    // One answer for each of the five expected texts: unpacking, the master, two years and the
    // report files.
    for (int i = 0; i < 5; ++i)
        dialogs.answer(MrClose);
    TFullRestore restore(nullptr);
    EXPECT_TRUE(restore.Run(archive));
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList({kUnpacked, u"فايل پشتیبان VX به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s,
                           kRestored, kRestored, u"جابجايي فايل گزارشات با موفقيت انجام شد."_s}));
    EXPECT_TRUE(restore.MissingYears.isEmpty());
    EXPECT_THROW(other->scalar(u"SELECT 1"_s), engine::EngineError) << "its session ended before the restore";
    // The archive's master names the active company and year, so the program has to be connected
    // to that year when Run returns.
    EXPECT_EQ(connectedYear(), u"Shop_1403"_s);
    EXPECT_EQ(FDM0->Co_Name, u"شرکت نمونه"_s);
    EXPECT_EQ(readFile(QDir(ws->appFolder).filePath(u"Report/Shop/Factor.fr3"_s)), "template");
    // Covers the master and the year that already existed here, whose former content had to be
    // replaced completely.
    for (const QString& db : {engine::kMasterDb, u"Shop_1402"_s}) {
        SCOPED_TRACE(db.toStdString());
        EXPECT_EQ(databaseDigest(ws->inst->engine(), db), databaseDigest(source.engine(), db));
    }
}

OUTLET_ON_ALL_ENGINES(FullRestoreTest);

} // namespace
