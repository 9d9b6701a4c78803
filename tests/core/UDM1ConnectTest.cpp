/*
 * Tests how TFDM1 connects to a company's active year and what it does along the way: refusing
 * unfit databases, upgrading, backing up, cleaning temporary rows, reading options, setting up the
 * card reader and reconnecting. A fixture test usually calls prepareYear() to record the year and
 * its options, queues dialog answers, then calls create(), which builds TFDM0, then TFDM1, and
 * runs DataModuleCreate(). Results are read from the module, the global CoOptions, separate
 * connections and files on disk. A lost connection is made by killing the module's session, and
 * the next statement then meets the loss.
 */
#include "TestWorkstation.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "devices/DevicesForms.h"
#include "server/company/CompanyOptionTables.h"
#include "server/core/ConnectionProcedures.h"
#include "server/core/InstallationKeys.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaUpgrade.h"
#include "support/SimulatedCard.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// The dialog texts are compared whole, so the blank before the line break counts too.
const QString kReconnectQuestion =
    u"ارتباط شما با سرور قطع شده است \r\nآیا می خواهید برای اتصال مجدد تلاش شود"_s;
const QString kCannotWork = u"در این حالت شما نمی توانید از نرم افزار خود استفاده نمایید\r\n"
                            "بهتر است از نرم افزار خارج شده و در ابتدا ایراد را بر طرف نمایید"_s;

TEST(UDM1Rules, ReportFolderIsTheCompanysThenTheCommonOneThenNone)
{
    QTemporaryDir app;
    const QString reports = app.path() + "/Report/";
    // The answer depends on which folders exist at the moment of the call, so they are made one by
    // one between the checks: nothing gives an empty string, Report alone gives the common folder.
    EXPECT_EQ(ReportFolderFor(app.path(), "Shop_1402"), QString()); // no report folder at all
    QDir().mkpath(reports);
    EXPECT_EQ(ReportFolderFor(app.path(), "Shop_1402"), reports); // no folder of the company
    QDir().mkpath(reports + "Shop");
    // This folder exists on purpose. Without it the "1402" case would fall back to the common
    // folder simply because nothing was found, and would not show that a bare year is refused as a
    // company name.
    QDir().mkpath(reports + "1402");
    struct Case {
        const char* database;
        QString folder;
    } const cases[] = {
        {"Shop_1402", reports + "Shop/"},
        {"Shop", reports + "Shop/"},        // no year tail: the whole name
        {" Shop_1403 ", reports + "Shop/"}, // blanks around the name do not count
        {"Shop_14x2", reports},             // the tail is not a year: no folder of that name
        {"Other_1402", reports},
        {"1402", reports}, // a year alone names no company
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportFolderFor(app.path(), c.database), c.folder) << c.database;
}

TEST(UDM1Rules, LossPhasesHaveTheirLogTexts)
{
    // The surrounding blanks and the spelling are part of the text. The reconnection test searches
    // the log for "Reason is :  On OPen; ", where the second blank after the colon comes from
    // here.
    EXPECT_EQ(ConnectionLossPhaseText(engine::Phase::Unknown), " UnKown Cause.");
    EXPECT_EQ(ConnectionLossPhaseText(engine::Phase::Execute), " On Execute ");
    EXPECT_EQ(ConnectionLossPhaseText(engine::Phase::Open), " On OPen; ");
    EXPECT_EQ(ConnectionLossPhaseText(engine::Phase::TransactionStart), " On TransAction Start ");
    EXPECT_EQ(ConnectionLossPhaseText(engine::Phase::Connect), " On Connect ");
}

// The Solar year whose fiscal dates (as the workstation writes them) hold today.
int currentSall()
{
    // The Solar year is taken to begin on 21 March. On 20 March 2025 this gives 2025 - 622 = 1403,
    // and a day later 2025 - 621 = 1404.
    const QDate today = QDate::currentDate();
    return today >= QDate(today.year(), 3, 21) ? today.year() - 621 : today.year() - 622;
}

class UDM1ConnectTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::core::registerConnectionProcedures();
        server::company::registerCompanyOptionTables(); // before the installation's databases are made
        ws = std::make_unique<TestWorkstation>(GetParam());
        coId = ws->addCompany(u"فروشگاه نمونه"_s);
    }
    void TearDown() override
    {
        // TFDM1 is destroyed before TFDM0, and both before the workstation whose engine they use.
        // FDM1 and FDM0 are plain pointers to objects the fixture owns, so they are cleared and do
        // not outlive the test.
        dm.reset();
        FDM1 = nullptr;
        FDM0 = nullptr;
        dm0.reset();
        ws.reset();
        // CoOptions is global and filled by a connect, so it is put back to its defaults;
        // otherwise one test's options would be the next one's starting values.
        CoOptions = CompanyOptions{};
    }

    // A company whose active year is `sall`, with its options row.
    void prepareYear(int sall, const QString& options = u"(Co_Id, TimeToLock) VALUES (:Co, 15)"_s,
                     bool createDatabase = true)
    {
        // The name has the form Shop_1404, from which the report folder takes the company part
        // "Shop". The options argument is the tail of an INSERT, a column list with its VALUES,
        // and has to use :Co, the one parameter bound. With createDatabase false the year is
        // recorded but the caller must make the database.
        dbName = u"Shop_%1"_s.arg(sall);
        const int yearId = ws->addYear(coId, sall, dbName, createDatabase);
        ws->setActive(coId, yearId, yearId, yearId);
        ws->master()->exec(uR"sql(INSERT INTO Co_Options )sql"_s + options, {{u"Co"_s, coId}});
    }

    void create()
    {
        // TFDM1 learns which year to open from AcitveDbName of TFDM0, so TFDM0 has to exist, be
        // connected and be published in FDM0 before DataModuleCreate() runs. Tests call
        // DataModuleCreate() again on the same module to repeat a full connect.
        dm0 = ws->createFDM0();
        ASSERT_TRUE(dm0->MDB_Connection->connected());
        ASSERT_EQ(dm0->AcitveDbName, dbName);
        FDM0 = dm0.get();
        dm = std::make_unique<TFDM1>();
        FDM1 = dm.get();
        dm->DataModuleCreate();
    }

    // Each call opens a new session owned by the caller. Used as a temporary it ends with its
    // statement, so it does not linger while the start-up clean-up looks at who is on the year.
    std::unique_ptr<engine::Connection> year() { return ws->inst->connect(dbName); }

    // The session is ended from the engine's side, not by closing the module's connection, so the
    // module finds out when it next runs a statement.
    void dropConnection() { ASSERT_TRUE(ws->inst->engine().kill(dm->MSConnection1->sessionId())); }

    // A statement of a form on the year connection.
    void openQuery()
    {
        // After a successful reconnection the query is still active. Closing it first makes open()
        // send the statement again.
        dm->TmpQuery->close();
        dm->TmpQuery->setSqlText(uR"sql(SELECT COUNT(*) AS N FROM UsersActivity)sql"_s);
        dm->TmpQuery->open();
    }

    // Counts the automatic backups by their .dat ending. The set written before an upgrade ends in
    // .Bak and is not among them.
    QStringList backups() const { return QDir(AutoBackupFolder).entryList({u"*.dat"_s}, QDir::Files); }

    QString log() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm;
    int coId = 0;
    QString dbName;
};

TEST_P(UDM1ConnectTest, ConnectsToTheActiveYearAndReadsTheCompanyOptions)
{
    prepareYear(currentSall());
    ScriptedDialogs dialogs; // no message expected
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_EQ(dm->MSConnection1->database(), dbName);
    EXPECT_TRUE(dm->YearIsEditable);
    EXPECT_EQ(dm->WorkDateFrom, dm0->BeginYearDate);
    EXPECT_EQ(dm->WorkDateTo, dm0->EndYearDate);
    EXPECT_FALSE(dm->WorkDatePastYearEnd);
    EXPECT_EQ(CoOptions.TimeToLock, 15);
    EXPECT_EQ(dm->ReportFolder, QString()); // the program folder has no report folder
    // A full connect starts with three reconnections; each one the user accepts takes one off.
    EXPECT_EQ(dm->retriesLeft(), 3);
    EXPECT_TRUE(backups().isEmpty()); // automatic backup is off
}

TEST_P(UDM1ConnectTest, RefusesABrokenYearDatabaseWithOneMessage)
{
    struct Case {
        const char* what;
        const char* breakSql; // run on the year database before connecting; null: the database is gone
        QString message;
    } const cases[] = {
        {"no version rows", R"sql(DELETE FROM VerUpdD)sql",
         u"جدول مربوط به ویرایش های نرم افزار در بانک اطلاعاتی App خالی می باشد."_s},
        {"older patch", R"sql(UPDATE VerUpdD SET PatchNu = '314')sql",
         u"ورژن فایل اجرایی برنامه با ورژن پایگاه داده نرم افزار APP یکسان نیست"_s},
        {"other program version", R"sql(UPDATE VerUpdH SET AppVer = '4.0.4.5')sql",
         u"جدول مربوط به ویرایش های نرم افزار در بانک اطلاعاتی App خالی می باشد."_s},
        {"head-office settings",
         R"sql(CREATE TABLE Cr_Option (Cr_Id INT);INSERT INTO Cr_Option VALUES (1))sql",
         u"برنامه شما نسخه شعبه می باشد . ولی در جدول داده ها برای مرکز تنظیمات انجام شده است\r"
         "لطفا با پشتیبانی شرکت تماس بگیرید"_s},
        {"no database", nullptr, u"550)خطا در برقراري ارتباط با بانک اطلاعاتی نرم افزار.\r\n"_s},
        {"newer level", R"sql(UPDATE VX_DbInfo SET SchemaPatch = SchemaPatch + 1)sql",
         u"پایگاه داده سال مالی Broken_5 در سطح %1 است که از سطح این نسخه برنامه (%2) جدیدتر است."_s
             .arg(YearDbPatchNumber() + 1)
             .arg(YearDbPatchNumber())},
    };
    prepareYear(currentSall());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's index names its database. The newer-level message spells out Broken_5, so
        // that case has to stay sixth in the table or its text must change with it.
        const QString broken = u"Broken_%1"_s.arg(&c - cases);
        ws->inst->engine().createDatabase(broken, engine::DatabaseKind::Year);
        // The text is cut at each semicolon and every piece runs on a connection of its own, so no
        // statement in the table may contain a semicolon inside a literal.
        if (c.breakSql)
            for (const QString& sql : QString::fromUtf8(c.breakSql).split(u';'))
                ws->inst->connect(broken)->exec(sql);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        create();
        ASSERT_TRUE(dm->MSConnection1->connected()); // the good year
        // The module is connected to the good year at this point. Changing the name and connecting
        // again shows that a refusal also gives up the earlier connection, so the user is not left
        // working in the previous year.
        dm0->AcitveDbName = c.breakSql ? broken : u"NoSuchYear"_s;
        dm->DataModuleCreate();
        EXPECT_FALSE(dm->MSConnection1->connected());
        const QStringList shown = TestWorkstation::texts(dialogs);
        ASSERT_EQ(shown.size(), 1);
        // Just the beginning is compared, which leaves room for further text after it, such as a
        // server's own message when the database does not exist.
        EXPECT_TRUE(shown.first().startsWith(c.message)) << shown.first().toStdString();
        dm.reset();
        FDM0 = nullptr;
        dm0.reset();
    }
}

// A year made by the build before the step lists is brought to the program's level on connecting, a backup
// set of it written first into the automatic-backup folder, and the connection goes on without a message.
TEST_P(UDM1ConnectTest, AnOlderYearIsUpgradedOnConnecting)
{
    // A database of the first level, numbered as the builds before the step lists numbered it.
    prepareYear(currentSall(), u"(Co_Id, TimeToLock) VALUES (:Co, 15)"_s, false);
    const engine::SchemaLevels levels = engine::schemas().levels(engine::DatabaseKind::Year);
    // prepareYear() was told not to make the database, because here it must start at the first
    // schema level and not at the program's current one.
    engine::createDatabaseAtLevel(ws->inst->engine(), dbName, engine::DatabaseKind::Year, levels.first);
    year()->exec(uR"sql(UPDATE VX_DbInfo SET SchemaPatch = :L)sql"_s, {{u"L"_s, levels.legacy}});
    ScriptedDialogs dialogs; // no message expected
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_EQ(engine::databaseLevel(*year()), YearDbPatchNumber());
    const QStringList sets = QDir(AutoBackupFolder).entryList({u"*.Bak"_s}, QDir::Files);
    ASSERT_EQ(sets.size(), 1);
    // The set's header still carries the old number. Had the backup been written after the
    // upgrade, it would hold the new level and be no way back to the state before.
    EXPECT_EQ(ws->inst->engine().readBackupHeader(QDir(AutoBackupFolder).filePath(sets[0])).schemaPatch,
              levels.legacy);
}

TEST_P(UDM1ConnectTest, EndedYearKeepsTheThirtyDayAllowanceAndSaysSo)
{
    // Last year's fiscal dates have passed on any day this runs, so the connect has to extend the
    // work period.
    prepareYear(currentSall() - 1);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_TRUE(dm->WorkDatePastYearEnd);
    const QDateTime now = QDateTime::currentDateTime();
    // WorkDateTo was worked out during create(), a little before now was read, so it cannot be
    // later than now plus 30 days. The 120 seconds below that allow for a slow connect: if
    // create() took 5 seconds, the value lies about 5 seconds under the upper bound.
    EXPECT_GE(dm->WorkDateTo, now.addDays(30).addSecs(-120));
    EXPECT_LE(dm->WorkDateTo, now.addDays(30));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString text = TestWorkstation::texts(dialogs).first();
    // The message has to name both dates, the year's real end and the last day of the allowance.
    EXPECT_TRUE(text.contains(DateToSolarStr(dm0->EndYearDate))) << text.toStdString();
    EXPECT_TRUE(text.contains(DateToSolarStr(dm->WorkDateTo))) << text.toStdString();
}

TEST_P(UDM1ConnectTest, AutomaticBackupRunsOncePerConnectNotOnReconnection)
{
    // Never backed up, every day: due at once.
    prepareYear(currentSall(), u"(Co_Id, AutoBackUp, AutoBackDay, DB_Ver) VALUES (:Co, 1, 0, '4046')"_s);
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    ASSERT_EQ(backups().size(), 1);
    const engine::BackupHeader header = ws->inst->engine().readBackupHeader(dm->LastAutoBackupFile);
    EXPECT_EQ(header.database.compare(dbName, Qt::CaseInsensitive), 0);
    // The set's name is DB_Ver from the options row, 4046, with a "b" after it.
    EXPECT_EQ(header.name, u"4046b"_s);
    EXPECT_TRUE(header.description.startsWith(u"Auto Back up @"_s));
    const QString stamped =
        ws->master()
            ->scalar(uR"sql(SELECT LastAutoBackDate FROM Co_Options WHERE Co_Id = :Co)sql"_s,
                     {{u"Co"_s, coId}})
            .toString();
    // Just the day is compared, as the time of the stamp cannot be known beforehand.
    EXPECT_TRUE(stamped.startsWith(QDate::currentDate().toString(u"yyyy-MM-dd"_s))) << stamped.toStdString();

    // A lost connection reconnects without the once-per-connect work.
    dropConnection();
    dialogs.answer(MrYes);
    EXPECT_NO_THROW(openQuery());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kReconnectQuestion});
    EXPECT_EQ(backups().size(), 1);

    // Connecting again (login, company change) does it again.
    QThread::msleep(5);
    // With AutoBackDay at 0 a backup is due again although one was stamped a moment ago. The short
    // pause before this call keeps the two from falling in the same instant.
    dm->DataModuleCreate();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_EQ(backups().size(), 2);
}

TEST_P(UDM1ConnectTest, BackupNotDueIsNotTaken)
{
    const QString yesterday =
        QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss");
    // One day has passed since the last backup and the interval is three, so nothing is due
    // although automatic backup is on.
    prepareYear(currentSall(), u"(Co_Id, AutoBackUp, AutoBackDay, LastAutoBackDate) VALUES (:Co, 1, 3, '"_s +
                                   yesterday + u"')"_s);
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_TRUE(backups().isEmpty());
}

TEST_P(UDM1ConnectTest, LostConnectionIsOfferedThreeReconnectionsThenNoMore)
{
    prepareYear(currentSall());
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const int before = dm->MSConnection1->sessionId();
        dropConnection();
        dialogs.answer(MrYes);
        EXPECT_NO_THROW(openQuery()); // reconnected, and the statement ran again
        EXPECT_TRUE(dm->TmpQuery->active());
        // A different session id shows that a new connection was made and that the statement did
        // not simply run on the old one.
        EXPECT_NE(dm->MSConnection1->sessionId(), before);
        // The allowance goes 2, 1, 0 over the three rounds. A successful reconnection does not
        // restore it.
        EXPECT_EQ(dm->retriesLeft(), 3 - attempt);
    }
    // The three questions already shown are dropped, so the comparison below sees just what the
    // fourth loss brings up.
    dialogs.runner().clearShown();
    dropConnection();
    dialogs.answer(MrClose);
    EXPECT_THROW(openQuery(), engine::EngineError);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kCannotWork}); // no question any more
    // The fourth loss is logged like the three that were repaired, although no reconnection was
    // offered for it. The phase is the opening one because openQuery() meets the loss in open().
    EXPECT_EQ(log().count(u"your connectin lost.\r\nReason is :  On OPen; "_s), 4) << log().toStdString();
}

TEST_P(UDM1ConnectTest, DecliningTheReconnectionLeavesTheStatementFailed)
{
    prepareYear(currentSall());
    ScriptedDialogs dialogs;
    create();
    dropConnection();
    // Answers are used in the order they are queued: No to the question, then Close for the notice
    // that the program cannot be used in this state.
    dialogs.answer(MrNo);
    dialogs.answer(MrClose);
    EXPECT_THROW(openQuery(), engine::EngineError);
    EXPECT_EQ(TestWorkstation::texts(dialogs), (QStringList{kReconnectQuestion, kCannotWork}));
    // A declined offer costs nothing: the count drops for an accepted reconnection, not for each
    // loss.
    EXPECT_EQ(dm->retriesLeft(), 3);
}

TEST_P(UDM1ConnectTest, SyntaxErrorTellsTheUserToCheckTheData)
{
    prepareYear(currentSall());
    ScriptedDialogs dialogs;
    create();
    dialogs.answer(MrClose);
    // The misspelt SELECT makes the server reject the statement while the session stays alive. The
    // module must tell this apart from a lost connection: it shows the message about the data,
    // offers no reconnection and stays connected.
    dm->TmpQuery->setSqlText(u"SELEC COUNT(*) FROM UsersActivity"_s);
    EXPECT_THROW(dm->TmpQuery->open(), engine::EngineError);
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"خطا در نوع داده ارسال شده برای سرور\r\nلطفا در ورود داده ها دقت نمایید"_s});
    EXPECT_TRUE(log().contains(u"Sql Server Message is : "_s)) << log().toStdString();
    EXPECT_TRUE(dm->MSConnection1->connected());
}

TEST_P(UDM1ConnectTest, CleanupOnlyWhileNoOtherWorkstationUsesTheYear)
{
    prepareYear(currentSall());
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_TRUE(dm->StartupCleanupAllowed());
    {
        // The inner block limits the life of the second session. It ends at the closing brace, and
        // the year counts as unshared again in the check after it.
        auto other = ws->inst->engine().connect(dbName, {QString(), u"outlet"_s, u"COUNTER-2"_s});
        EXPECT_FALSE(dm->StartupCleanupAllowed());
    }
    EXPECT_TRUE(dm->StartupCleanupAllowed());
    EditionName = u"Tillery"_s; // the counter-sale program keeps its own temporary rows
    EXPECT_FALSE(dm->StartupCleanupAllowed());
}

TEST_P(UDM1ConnectTest, StartupDeletesTemporaryRowsOnlyWhenAlone)
{
    const QString today = DateToSolarStr(QDate::currentDate());
    const QString yesterday = DateToSolarStr(QDate::currentDate().addDays(-1));
    // Receipts carry a date with a time, here 23:00, in year-month-day form, while the temporary
    // invoices carry a Solar date without a time. The clean-up has to compare each in its own
    // form.
    const auto iso = [](int daysAgo) {
        return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(23, 0))
            .toString("yyyy-MM-dd HH:mm:ss");
    };
    prepareYear(currentSall());
    auto y = year();
    // The temporary invoice store and money vouchers are in the year database; the receipts, as far as the
    // clean-up reads them, are not yet.
    y->exec(R"sql(CREATE TABLE ReceiptHeader (Id INT, Receipt_time VARCHAR(19)))sql");
    y->exec(R"sql(INSERT INTO TmpHFactor (Id, Tarikh_faktor) VALUES (1, :D))sql", {{"D", yesterday}});
    y->exec(R"sql(INSERT INTO TmpHFactor (Id, Tarikh_faktor) VALUES (2, :D))sql", {{"D", today}});
    for (const char* line : {"1, 10", "1, 11", "2, 20"})
        y->exec(u"INSERT INTO TmpDFactor (Id, RowID, A_Code, K_Code) VALUES ("_s + QLatin1String(line) +
                u", '100', 'K')"_s);
    // A sub-row of yesterday's invoice goes with it.
    y->exec(R"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
        VALUES (1, 1, 10, '100', 'K', 'S1'))sql");
    // Neither this voucher nor the cheque document below is given a date or a holder, yet both
    // have to go once the workstation is alone. The one-day rule checked here concerns the
    // invoices.
    y->exec(R"sql(INSERT INTO TmpHVajh (Id_Vajh, Type_Vajh) VALUES (5, 0))sql");
    // A cheque document with its collection details.
    y->exec(R"sql(INSERT INTO TmpHCsc (Id_Csc, KindofTmp, TypeTemp) VALUES (7, 4, 2))sql");
    y->exec(R"sql(INSERT INTO TmpDInFlow (CscID, ch_AutoId, BankCode) VALUES (7, 1, '1'))sql");
    y->exec(R"sql(INSERT INTO ReceiptHeader VALUES (1, :T))sql", {{"T", iso(4)}});
    y->exec(R"sql(INSERT INTO ReceiptHeader VALUES (2, :T))sql", {{"T", iso(3)}});
    // Joins the first column of the result with commas, giving an empty string for no rows. It
    // captures y by reference, so y may be closed and reopened between calls but must hold a
    // connection whenever this runs.
    const auto ids = [&y](const char* sql) {
        QStringList out;
        const auto r = y->query(QString::fromUtf8(sql));
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.rows[i].first().toString();
        return out.join(u',');
    };
    y.reset(); // the test's own session is not a workstation's

    // In the first round a second workstation is on the year, so the connect must leave even
    // yesterday's rows and the four-day-old receipt alone.
    auto other = ws->inst->engine().connect(dbName, {QString(), u"outlet"_s, u"COUNTER-2"_s});
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    y = year();
    EXPECT_EQ(ids(R"sql(SELECT Id FROM TmpHFactor ORDER BY Id)sql"), "1,2");
    EXPECT_EQ(ids(R"sql(SELECT RowID FROM TmpDFactor ORDER BY RowID)sql"), "10,11,20");
    EXPECT_EQ(ids(R"sql(SELECT Id_Vajh FROM TmpHVajh)sql"), "5");
    EXPECT_EQ(ids(R"sql(SELECT CscID FROM TmpDInFlow)sql"), "7");
    EXPECT_EQ(ids(R"sql(SELECT Id FROM ReceiptHeader ORDER BY Id)sql"), "1,2");
    y.reset();

    // The other session has to end before the module connects again, because the decision to clean
    // up is taken during the connect.
    other.reset();
    dm->DataModuleCreate(); // connecting again, alone now
    ASSERT_TRUE(dm->MSConnection1->connected());
    y = year();
    EXPECT_EQ(ids(R"sql(SELECT Id FROM TmpHFactor ORDER BY Id)sql"), "2");        // today's invoice stays
    EXPECT_EQ(ids(R"sql(SELECT RowID FROM TmpDFactor ORDER BY RowID)sql"), "20"); // with its lines only
    EXPECT_EQ(ids(R"sql(SELECT AutoID FROM Tmp_Serial)sql"), "");
    EXPECT_EQ(ids(R"sql(SELECT Id_Vajh FROM TmpHVajh)sql"), "");
    EXPECT_EQ(ids(R"sql(SELECT CscID FROM TmpDInFlow)sql"), "");
    EXPECT_EQ(ids(R"sql(SELECT Id_Csc FROM TmpHCsc)sql"), "");
    EXPECT_EQ(ids(R"sql(SELECT Id FROM ReceiptHeader ORDER BY Id)sql"), "2"); // three days old stays
}

// Yesterday's correction copy that a live workstation (now on another database) holds open stays with its
// lines; one whose holder's session has ended goes like any other of yesterday's.
TEST_P(UDM1ConnectTest, StartupKeepsACopyALiveSessionHolds)
{
    const QString yesterday = DateToSolarStr(QDate::currentDate().addDays(-1));
    prepareYear(currentSall());
    // The holder is connected to the master database and not to the year. The workstation
    // therefore counts as alone on the year and the clean-up does run, while the holder's session
    // is still alive on the server.
    auto holder = ws->inst->engine().connect(engine::kMasterDb, {QString(), u"outlet"_s, u"COUNTER-2"_s});
    auto y = year();
    const struct {
        int id;
        // Copy 1 names the live session, copy 2 a number that stands for an ended session, and
        // copy 3 has a null holder.
        QVariant session;
    } copies[] = {{1, holder->sessionId()}, {2, 987654}, {3, QVariant()}};
    for (const auto& c : copies) {
        y->exec(R"sql(INSERT INTO TmpHFactor (Id, Tarikh_faktor, Holder_Session) VALUES (:Id, :D, :S))sql",
                {{"Id", c.id}, {"D", yesterday}, {"S", c.session}});
        y->exec(R"sql(INSERT INTO TmpDFactor (Id, RowID, A_Code, K_Code) VALUES (:Id, :Row, '100', 'K'))sql",
                {{"Id", c.id}, {"Row", c.id * 10}});
        y->exec(R"sql(INSERT INTO Tmp_Correction (TmpId, F_Kind, LinkId) VALUES (:Id, 1, :Id))sql",
                {{"Id", c.id}});
    }
    const auto ids = [&y](const char* sql) {
        QStringList out;
        for (const auto& row : y->query(QString::fromUtf8(sql)).rows)
            out << row.first().toString();
        return out.join(u',');
    };
    y.reset(); // the test's own session is not a workstation's

    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    y = year();
    EXPECT_EQ(ids(R"sql(SELECT Id FROM TmpHFactor ORDER BY Id)sql"), "1");
    EXPECT_EQ(ids(R"sql(SELECT RowID FROM TmpDFactor ORDER BY RowID)sql"), "10");
    // The check asks that the held copy keeps its correction row; the list may go on after it, so
    // nothing is said about the rows of copies 2 and 3.
    EXPECT_TRUE(ids(R"sql(SELECT TmpId FROM Tmp_Correction ORDER BY TmpId)sql").startsWith(u"1"_s));
}

// The same rule for every kind of temporary document: a copy a live session holds stays with its lines,
// one whose holder has ended or that names no holder goes with its lines.
TEST_P(UDM1ConnectTest, StartupKeepsEveryKindOfCopyALiveSessionHolds)
{
    prepareYear(currentSall());
    auto holder = ws->inst->engine().connect(engine::kMasterDb, {QString(), u"outlet"_s, u"COUNTER-2"_s});
    // A new kind of document needs two inserts that use just the parameters noted here and two
    // queries that list the keys in order. The invoice entry is dated 1300/01/01, long past, so
    // its age alone would condemn all three copies and a survivor can owe its life to its holder
    // alone.
    const struct Kind {
        const char* what;
        const char* header; // :Id, :S
        const char* line;   // :Id, :Row
        const char* headers;
        const char* lines;
    } kinds[] = {
        {"money voucher", "INSERT INTO TmpHVajh (Id_Vajh, Type_Vajh, Holder_Session) VALUES (:Id, 0, :S)",
         "INSERT INTO TmpDVajh (V_SysNo, V_Id, V_kind, V_Price) VALUES (:Row, :Id, '0', 10000)",
         "SELECT Id_Vajh FROM TmpHVajh ORDER BY 1", "SELECT V_SysNo FROM TmpDVajh ORDER BY 1"},
        {"cheque document", "INSERT INTO TmpHCsc (Id_Csc, Holder_Session) VALUES (:Id, :S)",
         "INSERT INTO TmpDCsc (TmpDCsc_ID, CscID, ch_AutoId, New_Status) VALUES (:Row, :Id, 1, 1)",
         "SELECT Id_Csc FROM TmpHCsc ORDER BY 1", "SELECT TmpDCsc_ID FROM TmpDCsc ORDER BY 1"},
        {"bank reconciliation", "INSERT INTO TmpH_VB (Id_BankVerify, Holder_Session) VALUES (:Id, :S)",
         "INSERT INTO TmpD_VB (H_ID, AutoID_ItemVB) VALUES (:Id, :Row)",
         "SELECT Id_BankVerify FROM TmpH_VB ORDER BY 1", "SELECT AutoID_ItemVB FROM TmpD_VB ORDER BY 1"},
        {"service invoice", "INSERT INTO TmpH_FS (FS_Id, FS_Kind, Holder_Session) VALUES (:Id, 'F', :S)",
         "INSERT INTO TmpD_FS (D_FS_RowId, D_FS_Id, Ks_Code) VALUES (:Row, :Id, 'S1')",
         "SELECT FS_Id FROM TmpH_FS ORDER BY 1", "SELECT D_FS_RowId FROM TmpD_FS ORDER BY 1"},
        {"contract draft", "INSERT INTO TmpH_Agreement (TmpAG_ID, Holder_Session) VALUES (:Id, :S)",
         "INSERT INTO TmpD_Agreement (TmpH_AgreeID, AgentID) VALUES (:Id, :Row)",
         "SELECT TmpAG_ID FROM TmpH_Agreement ORDER BY 1", "SELECT AgentID FROM TmpD_Agreement ORDER BY 1"},
        {"expense invoice or correction",
         "INSERT INTO TmpHFactor (Id, Tarikh_faktor, Holder_Session) VALUES (:Id, '1300/01/01', :S)",
         "INSERT INTO TmpDFactor (Id, RowID, A_Code, K_Code) VALUES (:Id, :Row, '100', 'K')",
         "SELECT Id FROM TmpHFactor ORDER BY 1", "SELECT RowID FROM TmpDFactor ORDER BY 1"},
    };
    // 1 held by the live session, 2 by one that has ended, 3 by none.
    const QVariant holders[] = {holder->sessionId(), 987654, QVariant()};
    {
        // The block ends this session before create(), so the test's own connection is not open on
        // the year when the clean-up is decided.
        auto y = year();
        // The pay elements the contract drafts' lines name.
        y->exec(R"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName) VALUES (10, 'a', '{00010}'),
            (20, 'b', '{00020}'), (30, 'c', '{00030}'))sql");
        for (const Kind& k : kinds)
            for (int id = 1; id <= 3; ++id) {
                // Ids start at 1 and the holders array at 0: copy 1 takes the live session, copy 2
                // the ended one, copy 3 null.
                y->exec(QString::fromUtf8(k.header), {{u"Id"_s, id}, {u"S"_s, holders[id - 1]}});
                y->exec(QString::fromUtf8(k.line), {{u"Id"_s, id}, {u"Row"_s, id * 10}});
            }
    }
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    auto y = year();
    const auto ids = [&y](const char* sql) {
        QStringList out;
        for (const auto& row : y->query(QString::fromUtf8(sql)).rows)
            out << row.first().toString();
        return out.join(u',');
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ids(k.headers), u"1"_s);
        EXPECT_EQ(ids(k.lines), u"10"_s);
    }
}

TEST_P(UDM1ConnectTest, CardReaderSettingsComeFromTheSettingsFile)
{
    prepareYear(currentSall());
    {
        // The block matters: QSettings writes its pending changes when it is destroyed, and the
        // file has to be complete before create() reads it.
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        ini.setValue(u"Mifare/DKind"_s, u"ACR-122"_s);
        ini.setValue(u"Mifare/DPort"_s, u"ttyS1"_s);
        ini.setValue(u"Mifare/BRate"_s, 9600);
    }
    ScriptedDialogs dialogs;
    create();
    EXPECT_EQ(dm->MifareReaderKind, u"ACR-122"_s);
    EXPECT_EQ(dm->MifarePort, u"ttyS1"_s);
    EXPECT_EQ(dm->MifareBaudRate, 9600);
    // No address was written to the file, so this shows that a missing key falls back to 0 and
    // does not disturb the three settings that are there.
    EXPECT_EQ(dm->MifareAddress, 0); // the default
}

TEST_P(UDM1ConnectTest, TheCardReaderIsMadeWithTheInstallationsKeysWhileTheCompanyHasOne)
{
    prepareYear(currentSall(), u"(Co_Id, DoCheckMifareDevice) VALUES (:Co, 1)"_s);
    testsupport::SimulatedCard card;
    devices::registerDevicesForms();
    devices::setMifareReaderFactory(
        [&card] { return std::make_unique<testsupport::SimulatedCardReader>(&card); });
    // The factory and the readers it makes refer to the local card. The guard is declared after
    // the card and so runs before the card is destroyed, also when an ASSERT leaves the test
    // early. It frees the module, and the reader with it, before emptying the factory and
    // withdrawing the hook.
    const auto withdraw = qScopeGuard([this] {
        dm.reset();
        devices::setMifareReaderFactory({});
        CardReaderHook.withdraw();
    });
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    ASSERT_TRUE(dm->MyCreditCard);
    EXPECT_TRUE(dm->MifareCreatedCorrectly);
    // Forms reach the reader through named operations, so the test calls them by name as a form
    // would. This check comes first because the calls below need the operation to be registered.
    ASSERT_TRUE(IsFormOperationRegistered(kCardGetIdOperation));
    EXPECT_EQ(CallFormOperation(kCardGetIdOperation).toString(), u"121715255004"_s);
    EXPECT_EQ(CallFormOperation(kCardRandomStringOperation, {9}).toString().size(), 9);

    // A card formatted here carries the installation's pair, which every workstation reads.
    ASSERT_TRUE(dm->MyCreditCard->_FormatNewCard(u"Shop"_s, u"1"_s, u"2"_s, u"1406/01/01"_s, CK_Credit));
    const auto keys = server::core::ensureInstallationKeys(dm0->MDB_Connection->engineConnection());
    // With four blocks to a sector, sector 2 covers blocks 8 to 11, and on a MIFARE Classic card
    // the last of them holds both keys and the access bytes. Comparing that block shows that the
    // card was formatted with the installation's pair.
    EXPECT_EQ(card.block(11),
              *devices::SectorTrailer(keys.cardKeyA, devices::SectorAccessBytes(2), keys.cardKeyB));
    EXPECT_NE(keys.cardKeyA, keys.cardKeyB);

    // The next connect of a company without a reader lets it go.
    ws->master()->exec(u"UPDATE Co_Options SET DoCheckMifareDevice = 0"_s);
    // The operation has to disappear together with the reader, otherwise a form could still call
    // into an object that is gone.
    dm->DataModuleCreate();
    EXPECT_FALSE(dm->MyCreditCard);
    EXPECT_FALSE(IsFormOperationRegistered(kCardGetIdOperation));
}

TEST(UDM1Rules, FindsARunningProgramByItsFileNameInAnyCase)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The test process is the one program certain to be running. The first check changes the case
    // of its name, the second passes a full path, which must be matched by its file name.
    EXPECT_TRUE(IsProcessRunning(self.toUpper()));
    EXPECT_TRUE(IsProcessRunning(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(IsProcessRunning(u"no-such-program-here.exe"_s));
}

TEST_P(UDM1ConnectTest, YearOptionsAreReadAtEachConnectNotAtAReconnection)
{
    prepareYear(currentSall(), u"(Co_Id, AutoFixSanad) VALUES (:Co, '1')"_s);
    {
        auto y = year();
        y->exec(uR"sql(
            UPDATE Options SET FirstSanadNum = 1, VisUserIsActive = 1, VGuysDef = 'N',
            VDefTax = 9.5, PriceList_Def = 'LA', F_Kh_Color = 255, RepBuySale_DayAgo = 30)sql"_s);
        y->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = '3101')sql"_s);
        y->exec(uR"sql(UPDATE Accounting_Lvl SET Lvl_Len = 3 WHERE Acc_Lvl = 1)sql"_s);
    }
    CoOptions.AccLevelLen[4] = 77; // the year defines four levels: the fifth keeps its value
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_EQ(CoOptions.FirstSanadNum, 1);
    EXPECT_TRUE(CoOptions.VisUserIsActive);
    EXPECT_EQ(CoOptions.VGuysDef, u"N"_s);
    EXPECT_EQ(CoOptions.VDefTax, 9.5);
    EXPECT_EQ(CoOptions.PriceList_Def, u"LA"_s);
    EXPECT_EQ(CoOptions.F_Kh_Color, 255);
    EXPECT_EQ(CoOptions.RepBuySale_DayAgo, 30);
    EXPECT_EQ(CoOptions.AccCode_Sarmayeh, u"3101"_s);
    // Level n is kept at index n - 1, so the length 3 given to level 1 above appears at index 0.
    EXPECT_EQ(CoOptions.AccLevelLen[0], 3);
    EXPECT_EQ(CoOptions.AccLevelLen[4], 77);
    const int secondLevel =
        year()->scalar(uR"sql(SELECT Lvl_Len FROM Accounting_Lvl WHERE Acc_Lvl = 2)sql"_s).toInt();
    // Level 2 was not changed by the test, so its expected length is read from the database and
    // not written down here.
    EXPECT_EQ(CoOptions.AccLevelLen[1], secondLevel);
    // The voucher numbering procedure belongs to the accounting subsystem; until it is there the
    // connect logs the failure and goes on.
    if (!engine::procedures().procedure(u"SetFixLastSanad"_s)) {
        EXPECT_TRUE(log().contains(u"SetFixLastSanad"_s)) << log().toStdString();
    }

    // The new values tell the two paths apart: after the reconnection CoOptions must still hold 1
    // and 3101, and after the full connect further down 2 and 3102.
    year()->exec(uR"sql(UPDATE Options SET FirstSanadNum = 2)sql"_s);
    year()->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = '3102')sql"_s);
    dropConnection();
    dialogs.answer(MrYes);
    EXPECT_NO_THROW(openQuery());
    EXPECT_EQ(CoOptions.FirstSanadNum, 1); // a reconnection repeats no once-per-connect work
    EXPECT_EQ(CoOptions.AccCode_Sarmayeh, u"3101"_s);
    // ... but the shared datasets are open again on the new session, with today's rows.
    ASSERT_TRUE(dm->TOptions->active());
    // After a reconnection the two sources differ: the reopened dataset gives 2 while CoOptions
    // keeps 1 until the next full connect. Code that mixes them has to allow for that.
    EXPECT_EQ(dm->TOptions->fieldByName(u"FirstSanadNum"_s).asInteger(), 2);

    dm->DataModuleCreate(); // login, company change: everything again
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_EQ(CoOptions.FirstSanadNum, 2);
    EXPECT_EQ(CoOptions.AccCode_Sarmayeh, u"3102"_s);
}

TEST_P(UDM1ConnectTest, ConnectOpensTheSharedDatasetsSetsTheUpdateAddressAndRemovesTheScaleFile)
{
    prepareYear(currentSall());
    {
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        ini.setValue(u"Update/ServiceHost"_s, u"updates.example:8080"_s);
    }
    // The report folder is looked for beneath AppFolder, so it is pointed at this workstation's
    // folder before the connect.
    AppFolder = ws->appFolder;
    QDir().mkpath(QFileInfo(PluFilePath()).path());
    {
        // Leaving the block closes the file, so it is written out and no longer held open when the
        // connect has to delete it.
        QFile plu(PluFilePath());
        ASSERT_TRUE(plu.open(QIODevice::WriteOnly));
        plu.write("1;شير;12000\r\n");
    }
    QDir().mkpath(ws->appFolder + u"/Report/Shop"_s);
    ScriptedDialogs dialogs;
    create();
    ASSERT_TRUE(dm->MSConnection1->connected());
    EXPECT_FALSE(QFile::exists(PluFilePath()));
    // The settings hold just host and port; the scheme and the service path are added around them.
    EXPECT_EQ(dm->URLQuorelWsdl, u"http://updates.example:8080/QuorelReg.svc?wsdl"_s);
    // The database is named Shop_ and the year, so the company's own folder is chosen over the
    // common one. The designer's three folders have to follow it.
    EXPECT_EQ(dm->ReportFolder, ws->appFolder + u"/Report/Shop/"_s);
    EXPECT_EQ(dm->DesignerSaveFolder, dm->ReportFolder);
    EXPECT_EQ(dm->DesignerOpenFolder, dm->ReportFolder);
    EXPECT_EQ(dm->DesignerTemplateFolder, dm->ReportFolder);
    // Being open and having rows are separate things: TGuys must be active like the others even
    // though it is still empty, as the check after the loop expects.
    for (TMSQuery* q :
         {dm->TOptions, dm->TAutoCode, dm->TAutoHesab, dm->TSath, dm->TGuys, dm->Tbank, dm->MsRepItems})
        EXPECT_TRUE(q->active()) << q->objectName().toStdString();
    EXPECT_TRUE(dm->TGuys->isEmpty()); // nobody has logged in yet
}

TEST(UDM1Rules, UpdateAddressNeedsAConfiguredHost)
{
    // Blanks around the host are dropped. With no host the result is empty and not an address with
    // a hole in it, so a caller can tell that no update service is configured.
    EXPECT_EQ(UpdateServiceWsdlUrl(u" host "_s), u"http://host/QuorelReg.svc?wsdl"_s);
    EXPECT_TRUE(UpdateServiceWsdlUrl(QString()).isEmpty());
}

OUTLET_ON_ALL_ENGINES(UDM1ConnectTest);

} // namespace
