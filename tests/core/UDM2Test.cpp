#include "TestWorkstation.h"

#include "core/base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "server/company/YearTables.h"
#include "server/company/YearTables2.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kYearDb = QStringLiteral("Shop_1403");

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(UnhandledException, IsLoggedUnderTheHyphenSourceAndShown)
{
    QTemporaryDir dir;
    SetErrorLogFileName(dir.filePath(QStringLiteral("outlet.log")));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    AppEventsException(std::runtime_error("جدول پيدا نشد"));
    SetErrorLogFileName({});
    const QString log = readFile(dir.filePath(QStringLiteral("outlet.log")));
    EXPECT_TRUE(
        log.startsWith(QStringLiteral("Occure an error in Form :(-----------------------------) On:")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(":جدول پيدا نشد\r\n")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().front().labels.join(u' ').contains(QStringLiteral("جدول پيدا نشد")));
}

TEST(ReportTemplates, FileNamesThatWouldLeaveTheFolderAreRefused)
{
    const std::pair<const char*, bool> cases[] = {
        {"P_Fo_Tillery", true}, {"فاکتور فروش", true},  {"a.b", true},     {"", false},
        {"  ", false},          {"../evil", false},     {"..", false},     {"sub/x", false},
        {"sub\\x", false},      {"/etc/passwd", false}, {"C:evil", false}, {"x..y", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(IsSafeReportFileName(QString::fromUtf8(name)), safe) << "'" << name << "'";
}

TEST(ReportTemplates, EmptyFolderReceivesTheSafeTemplatesOnly)
{
    QTemporaryDir dir;
    SetErrorLogFileName(dir.filePath(QStringLiteral("outlet.log")));
    const QString folder = dir.filePath(QStringLiteral("Report/Shop"));
    QDir().mkpath(folder);
    const std::vector<ReportTemplateFile> items = {
        {QStringLiteral("P_Fo"), QByteArray("<report a/>")},
        {QStringLiteral("../escaped"), QByteArray("bad")},
        {QStringLiteral("P_Kh"), QByteArray("<report b/>")},
    };
    const QStringList refused = WriteReportTemplates(folder, items);
    SetErrorLogFileName({});
    EXPECT_EQ(refused, QStringList{QStringLiteral("../escaped")});
    EXPECT_EQ(readFile(folder + QStringLiteral("/P_Fo.fr3")), QStringLiteral("<report a/>"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/P_Kh.fr3")), QStringLiteral("<report b/>"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Report/escaped.fr3"))));
    EXPECT_TRUE(readFile(dir.filePath(QStringLiteral("outlet.log"))).contains(QStringLiteral("../escaped")));
}

TEST(ReportTemplates, FolderHoldingAnythingReceivesNothing)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("old")); // a folder counts as well as a file
    WriteReportTemplates(dir.path(), {{QStringLiteral("P_Fo"), QByteArray("x")}});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("P_Fo.fr3"))));
}

class TFDM2Test : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerYearTables(); // before the installation's databases are made
        server::company::registerYearTables2();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = QStringLiteral("outlet");
        coId = ws->addCompany(QStringLiteral("فروشگاه نمونه"));
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        FDM0 = dm0.get();
        fdm1 = std::make_unique<TFDM1>();
        fdm1->MSConnection1->setEngine(&ws->inst->engine());
        fdm1->MSConnection1->setDatabase(kYearDb);
        fdm1->MSConnection1->connect();
        FDM1 = fdm1.get();
        year = ws->inst->connect(kYearDb);
        master = ws->master();
    }
    void TearDown() override
    {
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        master.reset();
        fdm1.reset();
        dm0.reset();
        ws.reset();
    }

    QString storePath() const { return QDir(ws->appFolder).filePath(QStringLiteral("upd.db")); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> fdm1;
    std::unique_ptr<engine::Connection> year;
    std::unique_ptr<engine::Connection> master;
    int coId = 0;
};

TEST_P(TFDM2Test, AlertSwitchesAndScaleLayoutAreRead)
{
    master->exec(QStringLiteral("INSERT INTO Co_Options (Co_Id, AlertOnEtebar, AlertOnNegativeBank, "
                                "TaskReminderIsActive) VALUES (:Co, 1, 1, 1)"),
                 {{QStringLiteral("Co"), coId}});
    year->exec(
        QStringLiteral("INSERT INTO Options_BAB (BAB_IsActive, BAB_ScalePerfix, BAB_BarLen, BAB_KCodeSP, "
                       "BAB_KCodeLen, BAB_IntSP, BAB_IntLen, BAB_KPriceIsRial) "
                       "VALUES (1, 21, 13, 3, 5, 8, 5, 1)"));
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.AlertOnEtebar);
    EXPECT_FALSE(dm.AlertOnRepeririveCheqe);
    EXPECT_TRUE(dm.AlertOnNegativeBank);
    EXPECT_TRUE(dm.TaskReminderIsActive);
    EXPECT_FALSE(dm.CanRepeatBNCheqe);
    EXPECT_TRUE(dm.BAB.BAB_IsActive);
    EXPECT_EQ(dm.BAB.BAB_ScalePerfix, QStringLiteral("21"));
    EXPECT_EQ(dm.BAB.BAB_BarLen, 13);
    EXPECT_EQ(dm.BAB.BAB_KCodeSP, 3);
    EXPECT_EQ(dm.BAB.BAB_KCodeLen, 5);
    EXPECT_EQ(dm.BAB.BAB_IntLen, 5);
    EXPECT_EQ(dm.BAB.BAB_DecLen, 0);
    EXPECT_TRUE(dm.BAB.BAB_KPriceIsRial);
    EXPECT_EQ(dm.MyFormat.shortDateFormat, QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(dm.MyFormat.longTimeFormat, QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(dm.MyFormat.currencyDecimals, 0);
    EXPECT_TRUE(dm.MyFormat.currencyString.isEmpty());

    // A later change is seen by the refresh the store-options form calls.
    year->exec(QStringLiteral("UPDATE Options_BAB SET BAB_IsActive = 0, BAB_ScalePerfix = 255"));
    dm.RefreshOptionBAB();
    EXPECT_FALSE(dm.BAB.BAB_IsActive);
    EXPECT_EQ(dm.BAB.BAB_ScalePerfix, QStringLiteral("255"));
}

TEST_P(TFDM2Test, ServerDateAndTimeAreTheServersClock)
{
    TFDM2 dm;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    dm.DataModuleCreate();
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    const QDateTime server(dm.ServerDate.date(),
                           QTime::fromString(dm.ServerTime, QStringLiteral("HH:mm:ss")));
    ASSERT_TRUE(server.isValid()) << dm.ServerTime.toStdString();
    EXPECT_GE(server, before.addMSecs(-before.time().msec()));
    EXPECT_LE(server, after);
    EXPECT_EQ(dm.ServerDate.time(), QTime(0, 0));
    EXPECT_EQ(dm.ServerSHDate, DateToSolarStr(dm.ServerDate.date()));
    EXPECT_EQ(dm.ServerSHDate.size(), 10);
}

TEST_P(TFDM2Test, LocalStoreIsCreatedInTheProgramFolderAndItsUpdateListEmptiedAtEachStart)
{
    {
        TFDM2 dm;
        dm.DataModuleCreate();
        ASSERT_TRUE(dm.LocalStoreOpen());
        QSqlQuery q(dm.FDConnection1());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO UpdateVer (VerID, VerName) VALUES (7, '4.0.4.7')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TaxKalaExcel (ID, Taxable, Tax, \"Desc\") "
                                          "VALUES ('K1', 1, 90000, 'x')")));
        EXPECT_FALSE(
            q.exec(QStringLiteral("INSERT INTO TaxKalaExcel (ID) VALUES ('K2')"))); // Taxable NOT NULL
    }
    EXPECT_TRUE(QFile::exists(storePath()));
    TFDM2 dm;
    dm.DataModuleCreate();
    ASSERT_TRUE(dm.LocalStoreOpen());
    QSqlQuery q(dm.FDConnection1());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM UpdateVer")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID, Tax FROM TaxKalaExcel")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("K1")); // the tax list is kept
}

TEST_P(TFDM2Test, OtherEditionsAndAFailedStoreLeaveItClosed)
{
    EditionName = QStringLiteral("Tillery");
    {
        TFDM2 dm;
        dm.DataModuleCreate();
        EXPECT_FALSE(dm.LocalStoreOpen());
        EXPECT_FALSE(QFile::exists(storePath()));
    }
    EditionName = QStringLiteral("outlet");
    QDir().mkpath(storePath()); // a folder where the file should be: SQLite cannot open it
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.LocalStoreOpen());
    EXPECT_FALSE(dm.FDConnection1().isValid());
    EXPECT_TRUE(readFile(ErrorLogFileName()).contains(QStringLiteral("TFDM2.FDConnection1")));
}

TEST_P(TFDM2Test, WithoutYearConnectionNothingIsLoaded)
{
    master->exec(QStringLiteral("INSERT INTO Co_Options (Co_Id, AlertOnEtebar) VALUES (:Co, 1)"),
                 {{QStringLiteral("Co"), coId}});
    fdm1->MSConnection1->disconnect();
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.AlertOnEtebar);
    EXPECT_FALSE(dm.LocalStoreOpen());
    EXPECT_FALSE(dm.Ms_OptionsBAB->active());
}

OUTLET_ON_ALL_ENGINES(TFDM2Test);

} // namespace
