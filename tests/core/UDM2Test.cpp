#include "TestWorkstation.h"

#include "base/SolarDate.h"
#include "core/data/StoredSecrets.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "server/company/CompanyOptionTables.h"
#include "server/company/YearOptionTables.h"
#include "support/TestFiles.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(UnhandledException, IsLoggedUnderTheHyphenSourceAndShown)
{
    QTemporaryDir dir;
    SetErrorLogFileName(dir.filePath(u"outlet.log"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    AppEventsException(std::runtime_error("جدول پيدا نشد"));
    SetErrorLogFileName({});
    const QString log = readText(dir.filePath(u"outlet.log"_s));
    EXPECT_TRUE(log.startsWith(u"Occure an error in Form :(-----------------------------) On:"_s))
        << log.toStdString();
    EXPECT_TRUE(log.contains(u":جدول پيدا نشد\r\n"_s));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().front().labels.join(u' ').contains(u"جدول پيدا نشد"_s));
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
    SetErrorLogFileName(dir.filePath(u"outlet.log"_s));
    const QString folder = dir.filePath(u"Report/Shop"_s);
    QDir().mkpath(folder);
    const std::vector<ReportTemplateFile> items = {
        {u"P_Fo"_s, QByteArray("<report a/>")},
        {u"../escaped"_s, QByteArray("bad")},
        {u"P_Kh"_s, QByteArray("<report b/>")},
    };
    const QStringList refused = WriteReportTemplates(folder, items);
    SetErrorLogFileName({});
    EXPECT_EQ(refused, QStringList{u"../escaped"_s});
    EXPECT_EQ(readText(folder + u"/P_Fo.fr3"_s), u"<report a/>"_s);
    EXPECT_EQ(readText(folder + u"/P_Kh.fr3"_s), u"<report b/>"_s);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Report/escaped.fr3"_s)));
    EXPECT_TRUE(readText(dir.filePath(u"outlet.log"_s)).contains(u"../escaped"_s));
}

// A folder in use keeps every file it has, however the stored template differs; a template it has no
// file of (one shipped after the folder was filled) is written, so its print finds it.
TEST(ReportTemplates, FolderInUseKeepsItsFilesAndReceivesOnlyTheMissingOnes)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"old"_s); // a folder counts as well as a file
    {
        QFile edited(dir.filePath(u"P_Kh.fr3"_s));
        ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
        edited.write("<report edited/>");
    }
    WriteReportTemplates(dir.path(), {{u"P_Fo"_s, QByteArray("<report new/>")},
                                      {u"P_Kh"_s, QByteArray("<report stored/>")},
                                      {u"../escaped"_s, QByteArray("bad")}});
    EXPECT_EQ(readText(dir.filePath(u"P_Fo.fr3"_s)), u"<report new/>"_s);
    EXPECT_EQ(readText(dir.filePath(u"P_Kh.fr3"_s)), u"<report edited/>"_s);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath(u"../escaped.fr3"_s)));
}

class TFDM2Test : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyOptionTables(); // before the installation's databases are made
        server::company::registerYearOptionTables();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        coId = ws->addCompany(u"فروشگاه نمونه"_s);
        y = ws->connectYear(coId, kYearDb);
        fdm1 = y->dm1.get();
        year = y->year.get();
        master = y->master.get();
    }
    void TearDown() override
    {
        SetUnhandledExceptionHandler({});
        y.reset();
        ws.reset();
    }

    QString storePath() const { return QDir(ws->appFolder).filePath(u"upd.db"_s); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    TFDM1* fdm1 = nullptr;
    engine::Connection* year = nullptr;
    engine::Connection* master = nullptr;
    int coId = 0;
};

TEST_P(TFDM2Test, AlertSwitchesAndScaleLayoutAreRead)
{
    master->exec(uR"sql(
        INSERT INTO Co_Options (Co_Id, AlertOnEtebar, AlertOnNegativeBank,
        TaskReminderIsActive) VALUES (:Co, 1, 1, 1))sql"_s,
                 {{u"Co"_s, coId}});
    year->exec(uR"sql(
        INSERT INTO Options_BAB (BAB_IsActive, BAB_ScalePerfix, BAB_BarLen, BAB_KCodeSP,
        BAB_KCodeLen, BAB_IntSP, BAB_IntLen, BAB_KPriceIsRial)
        VALUES (1, 21, 13, 3, 5, 8, 5, 1))sql"_s);
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.AlertOnEtebar);
    EXPECT_FALSE(dm.AlertOnRepeririveCheqe);
    EXPECT_TRUE(dm.AlertOnNegativeBank);
    EXPECT_TRUE(dm.TaskReminderIsActive);
    EXPECT_FALSE(dm.CanRepeatBNCheqe);
    EXPECT_TRUE(dm.BAB.BAB_IsActive);
    EXPECT_EQ(dm.BAB.BAB_ScalePerfix, u"21"_s);
    EXPECT_EQ(dm.BAB.BAB_BarLen, 13);
    EXPECT_EQ(dm.BAB.BAB_KCodeSP, 3);
    EXPECT_EQ(dm.BAB.BAB_KCodeLen, 5);
    EXPECT_EQ(dm.BAB.BAB_IntLen, 5);
    EXPECT_EQ(dm.BAB.BAB_DecLen, 0);
    EXPECT_TRUE(dm.BAB.BAB_KPriceIsRial);
    EXPECT_EQ(dm.MyFormat.shortDateFormat, u"yyyy/MM/dd"_s);
    EXPECT_EQ(dm.MyFormat.longTimeFormat, u"HH:mm:ss"_s);
    EXPECT_EQ(dm.MyFormat.currencyDecimals, 0);
    EXPECT_TRUE(dm.MyFormat.currencyString.isEmpty());

    // A later change is seen by the refresh the store-options form calls.
    year->exec(uR"sql(UPDATE Options_BAB SET BAB_IsActive = 0, BAB_ScalePerfix = 255)sql"_s);
    dm.RefreshOptionBAB();
    EXPECT_FALSE(dm.BAB.BAB_IsActive);
    EXPECT_EQ(dm.BAB.BAB_ScalePerfix, u"255"_s);
}

TEST_P(TFDM2Test, ServerDateAndTimeAreTheServersClock)
{
    TFDM2 dm;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    dm.DataModuleCreate();
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    const QDateTime server(dm.ServerDate.date(), QTime::fromString(dm.ServerTime, u"HH:mm:ss"_s));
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
        ASSERT_TRUE(q.exec(uR"sql(INSERT INTO UpdateVer (VerID, VerName) VALUES (7, '4.0.4.7'))sql"_s));
        ASSERT_TRUE(q.exec(uR"sql(
            INSERT INTO TaxKalaExcel (ID, Taxable, Tax, "Desc")
            VALUES ('K1', 1, 90000, 'x'))sql"_s));
        EXPECT_FALSE(q.exec(uR"sql(INSERT INTO TaxKalaExcel (ID) VALUES ('K2'))sql"_s)); // Taxable NOT NULL
    }
    EXPECT_TRUE(QFile::exists(storePath()));
    TFDM2 dm;
    dm.DataModuleCreate();
    ASSERT_TRUE(dm.LocalStoreOpen());
    QSqlQuery q(dm.FDConnection1());
    ASSERT_TRUE(q.exec(uR"sql(SELECT COUNT(*) FROM UpdateVer)sql"_s) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    ASSERT_TRUE(q.exec(uR"sql(SELECT ID, Tax FROM TaxKalaExcel)sql"_s) && q.next());
    EXPECT_EQ(q.value(0).toString(), u"K1"_s); // the tax list is kept
}

TEST_P(TFDM2Test, OtherEditionsAndAFailedStoreLeaveItClosed)
{
    EditionName = u"Tillery"_s;
    {
        TFDM2 dm;
        dm.DataModuleCreate();
        EXPECT_FALSE(dm.LocalStoreOpen());
        EXPECT_FALSE(QFile::exists(storePath()));
    }
    EditionName = u"outlet"_s;
    QDir().mkpath(storePath()); // a folder where the file should be: SQLite cannot open it
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.LocalStoreOpen());
    EXPECT_FALSE(dm.FDConnection1().isValid());
    EXPECT_TRUE(readText(ErrorLogFileName()).contains(u"TFDM2.FDConnection1"_s));
}

TEST_P(TFDM2Test, WithoutYearConnectionNothingIsLoaded)
{
    master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, AlertOnEtebar) VALUES (:Co, 1))sql"_s,
                 {{u"Co"_s, coId}});
    fdm1->MSConnection1->disconnect();
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.AlertOnEtebar);
    EXPECT_FALSE(dm.LocalStoreOpen());
    EXPECT_FALSE(dm.Ms_OptionsBAB->active());
}

TEST_P(TFDM2Test, SearchFindsAValueByTheStartOfItsNoteOrByItsNumber)
{
    const struct {
        int kind, typ, num;
        const char* note;
    } rows[] = {{0, 0, 3, "abc"}, {0, 0, 1, "ملت"}, {0, 0, 2, "ab2"}, {0, 0, 4, "Ab"}, {0, 1, 1, "abz"}};
    for (const auto& r : rows)
        year->exec(uR"sql(
            INSERT INTO Defined_Value (Kind, Typ, Num, Note)
            VALUES (:K, :T, :N, :Note))sql"_s,
                   {{"N", r.num}, {"K", r.kind}, {"T", r.typ}, {"Note", QString::fromUtf8(r.note)}});
    TFDM2 dm;
    dm.DataModuleCreate();
    const struct {
        const char* find;
        int typ;
        const char* how;
        const char* note;
    } cases[] = {
        {"ab", 0, "Name", "ab2"},                        // the first in Num order, not in table order
        {"Ab", 0, "Name", "Ab"},  {"AB", 0, "Name", ""}, // case counts
        {"مل", 0, "Name", "ملت"}, {"ab", 1, "Name", "abz"}, {"3", 0, "Num", "abc"}, {"3a", 0, "Num", ""},
        {"9", 0, "Num", ""},      {"", 0, "Name", ""},      {"ab", 0, "Other", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dm.Search(QString::fromUtf8(c.find), 0, c.typ, QString::fromUtf8(c.how)),
                  QString::fromUtf8(c.note))
            << c.find << " " << c.how;
}

TEST_P(TFDM2Test, HeadingAccountsVisibilityDefaultsGatewayAndUsersAreRead)
{
    year->exec(uR"sql(
        UPDATE AutoCode SET Acc_Bedeh = '1101', Acc_Bank_InFlow = '1105',
        Acc_HoghooghPardakti = '2201', Acc_Bank_Hazineh = NULL)sql"_s);
    year->exec(uR"sql(
        UPDATE Options SET VisUserIsActive = 1, VGuysDef = 'N', VKalaDef = 'Q',
        Send_PGatewayLink = 1, PGetWayActiveID = 2, PGetWayWithKala = 1,
        BuyerKind_DefShow = 'M')sql"_s);
    year->exec(uR"sql(
        INSERT INTO Bank_EPayment (B_Code, PayLinkName, UserName, Pass, Active)
        VALUES ('B1', 'old', 'u1', 'p1', 1))sql"_s);
    // The password is stored sealed with the installation's key and read back opened.
    year->exec(uR"sql(
        INSERT INTO Bank_EPayment (B_Code, PayLinkName, UserName, Pass, Active)
        VALUES ('B1', 'link', 'shop', :P, 1))sql"_s,
               {{u"P"_s, ProtectedDatabaseSecret(u"s3cret"_s)}});
    year->exec(uR"sql(
        INSERT INTO Users (User_code, User_Name, User_IsDelete)
        VALUES (5001, 'a', 0))sql"_s);
    year->exec(uR"sql(
        INSERT INTO Users (User_code, User_Name, User_IsDelete)
        VALUES (5002, 'b', 1))sql"_s);
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.Acc_Bedeh, u"1101"_s);
    EXPECT_EQ(dm.Acc_Bank_Inflow, u"1105"_s);
    EXPECT_EQ(dm.Acc_HoghooghPardakti, u"2201"_s);
    EXPECT_TRUE(dm.Acc_Bank_Hazineh.isEmpty()); // unset
    EXPECT_TRUE(dm.VisUserIsActive);
    EXPECT_EQ(dm.VGuysDef, u"N"_s);
    EXPECT_EQ(dm.VKalaDef, u"Q"_s);
    EXPECT_EQ(dm.VBankDef, u"A"_s); // never chosen
    EXPECT_TRUE(dm.Send_PGatewayLink);
    EXPECT_TRUE(dm.PGetWayWithKala);
    EXPECT_EQ(dm.PayLinkName, u"link"_s);
    EXPECT_EQ(dm.UserName, u"shop"_s);
    EXPECT_EQ(dm.Pass, u"s3cret"_s);
    EXPECT_EQ(dm.BuyerKind_DefShow, u"M"_s);
    EXPECT_FALSE(dm.SodoreWithSanad); // read in the point-of-sale edition only
    ASSERT_TRUE(dm.TUsers->active());
    EXPECT_TRUE(dm.TUsers->locate(u"User_code"_s, 5001));
    EXPECT_FALSE(dm.TUsers->locate(u"User_code"_s, 5002)); // deleted
    EXPECT_TRUE(dm.TGroupWorks->active());
    EXPECT_TRUE(dm.TGroup_Access->active());

    // The settings forms save, then call the readers again.
    year->exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = '1102')sql"_s);
    year->exec(uR"sql(UPDATE Bank_EPayment SET Active = 0 WHERE RowID = 2)sql"_s);
    dm.RefReshSarfaslCode();
    dm.GetGetWayLinkOption();
    EXPECT_EQ(dm.Acc_Bedeh, u"1102"_s);
    EXPECT_TRUE(dm.PayLinkName.isEmpty()); // the account is no longer active
    EXPECT_TRUE(dm.Pass.isEmpty());
    // A sealed password that does not open is never sent: the link is off.
    year->exec(
        uR"sql(UPDATE Bank_EPayment SET Active = 1, Pass = 'vxdp2:bm90LWEtc2VhbA==' WHERE RowID = 2)sql"_s);
    dm.GetGetWayLinkOption();
    EXPECT_TRUE(dm.PayLinkName.isEmpty());
    EXPECT_TRUE(dm.UserName.isEmpty());
    EXPECT_TRUE(dm.Pass.isEmpty());

    EditionName = u"VXPOS"_s;
    year->exec(uR"sql(UPDATE Options_Store SET SodoreWithSanad = 1, BuyerKind_DefShow = 'S')sql"_s);
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.SodoreWithSanad);
    EXPECT_EQ(dm.BuyerKind_DefShow, u"S"_s);
}

TEST_P(TFDM2Test, UncaughtExceptionOfAnEventIsLoggedUnderTheHyphenSourceAndShown)
{
    SetUnhandledExceptionHandler({});
    // Before the module installs its handler the exception is not swallowed.
    EXPECT_THROW(RunGuarded([]() -> bool { throw std::runtime_error("early"); }), std::runtime_error);
    TFDM2 dm;
    dm.DataModuleCreate();
    ASSERT_TRUE(HasUnhandledExceptionHandler());
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("جدول پيدا نشد"); }));
    EXPECT_TRUE(RunGuarded([] { return true; }));
    const QString log = readText(ErrorLogFileName());
    const QString entry = u"Occure an error in Form :(-----------------------------) On:"_s;
    ASSERT_TRUE(log.contains(entry)) << log.toStdString();
    EXPECT_TRUE(log.mid(log.indexOf(entry)).section(u"\r\n"_s, 0, 0).endsWith(u":جدول پيدا نشد"_s))
        << log.toStdString();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"جدول پيدا نشد"_s});
}

TEST_P(TFDM2Test, EmptyReportFolderReceivesTheCompanysTemplatesButNoNameLeavingIt)
{
    const auto addTemplate = [this](int co, const QString& name, const QByteArray& data) {
        master->exec(uR"sql(
            INSERT INTO RepItem (Co_ID, RepFileName, RepFileData)
            VALUES (:Co, :Name, :Data))sql"_s,
                     {{"Co", co}, {"Name", name}, {"Data", data}});
    };
    addTemplate(coId, u"P_Fo"_s, QByteArray("<report fo/>"));
    addTemplate(coId, u"../../escaped"_s, QByteArray("bad"));
    addTemplate(coId + 1, u"P_Other"_s, QByteArray("other company"));
    const QString folder = ws->appFolder + u"/Report/Shop/"_s;
    QDir().mkpath(folder);
    fdm1->ReportFolder = folder;
    fdm1->OpenReportTemplates();
    TFDM2 dm;
    dm.DataModuleCreate();
    EXPECT_EQ(readText(folder + u"P_Fo.fr3"_s), u"<report fo/>"_s);
    EXPECT_FALSE(QFile::exists(folder + u"P_Other.fr3"_s));
    EXPECT_FALSE(QFile::exists(ws->appFolder + u"/escaped.fr3"_s));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"P_Fo.fr3"_s});
    EXPECT_TRUE(readText(ErrorLogFileName()).contains(u"../../escaped"_s));

    // A folder holding anything is left as it is at the next start.
    master->exec(uR"sql(UPDATE RepItem SET RepFileData = :D WHERE RepFileName = 'P_Fo')sql"_s,
                 {{"D", QByteArray("new")}});
    fdm1->OpenReportTemplates();
    dm.DataModuleCreate();
    EXPECT_EQ(readText(folder + u"P_Fo.fr3"_s), u"<report fo/>"_s);
}

OUTLET_ON_FORM_ENGINES(TFDM2Test);

} // namespace
