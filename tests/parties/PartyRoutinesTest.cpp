// The party routines of the forms: parameters, messages, activity rows, the visibility grant, the
// phone-book and maker offers, the shared party list refreshed by key and the protected secrets.

#include "core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "parties/PartiesForms.h"
#include "parties/PartyRoutines.h"

#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/platform/DataProtection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using engine::EngineKind;
using parties::GuySource;
using parties::GuyValues;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

const QString kCreated = QStringLiteral("شخص يا شرکت مورد نظر به درستي ايجاد شد");

QString key(const char* s)
{
    return QString::fromLatin1(s);
}

// A null value of any type reads "null".
QString shown(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("null") : v.toString();
}

GuyValues party(const QString& code, const QString& name, int kind = 0)
{
    GuyValues v;
    v.code = code;
    v.name = name;
    v.kind = kind;
    return v;
}

TEST(PartyParams, SharedCodeGoesToTheParameterOfItsKind)
{
    const struct {
        const char* kind;
        const char* code;
        QVariant sh, p;
    } cases[] = {{"SAHAM", "12", QStringLiteral("12"), QVariant()},
                 {"PERSONNEL", "100001", QVariant(), QStringLiteral("100001")},
                 {"", "", QVariant(), QVariant()},
                 {"", "55", QVariant(), QVariant()}};
    for (const auto& c : cases) {
        parties::SharedCodeKind = QString::fromLatin1(c.kind);
        parties::SharedCode = QString::fromLatin1(c.code);
        const engine::Params p = parties::newGuyParams(party(QStringLiteral("1"), QStringLiteral("x")));
        EXPECT_EQ(shown(p.value(key("D_SH_Code"))), shown(c.sh)) << c.kind;
        EXPECT_EQ(shown(p.value(key("D_P_Code"))), shown(c.p)) << c.kind;
        EXPECT_TRUE(p.contains(key("D_SH_Code")) && p.contains(key("D_P_Code")));
    }
    parties::SharedCodeKind.clear();
    parties::SharedCode.clear();
}

TEST(PartyParams, TextsTrimmedEmptyNullCreditZeroOnCreateNullOnEdit)
{
    GuyValues v = party(QStringLiteral(" 15 "), QStringLiteral("  نام  "));
    v.addr = QStringLiteral("  آدرس ");
    v.tel = QStringLiteral("   ");
    v.buyerKind = QStringLiteral("S");
    v.smsNumber = QStringLiteral(" 0912 ");
    v.memberGroups = {4, 2, 9};
    const engine::Params p = parties::newGuyParams(v);
    EXPECT_EQ(p.value(key("G_Code")).toString(), QStringLiteral("15"));
    EXPECT_EQ(p.value(key("G_Name")).toString(), QStringLiteral("نام"));
    EXPECT_EQ(p.value(key("Addr")).toString(), QStringLiteral("آدرس"));
    EXPECT_TRUE(p.value(key("Tel")).isNull());
    EXPECT_EQ(p.value(key("G_SMSNumber")).toString(), QStringLiteral(" 0912 ")) << "sent as typed";
    EXPECT_EQ(p.value(key("BuyerKind")).toString(), QStringLiteral("S"));
    EXPECT_EQ(p.value(key("GG_MemList")).toString(), QStringLiteral("4,2,9"));
    EXPECT_EQ(p.value(key("G_Credit")).value<Currency>(), Currency());
    EXPECT_EQ(p.value(key("BYKind")).toInt(), 0) << "no side chosen is debtor";
    EXPECT_EQ(p.value(key("Tax_PreTelCode")).toString(), QString());
    EXPECT_FALSE(p.value(key("Tax_PreTelCode")).isNull()) << "always sent";
    EXPECT_TRUE(parties::editGuyParams(v).value(key("G_Credit")).isNull());
    v.kind = 1;
    EXPECT_EQ(parties::newGuyParams(v).value(key("BuyerKind")).toString(), QStringLiteral("M"));
    v.memberGroups.clear();
    EXPECT_TRUE(parties::newGuyParams(v).value(key("GG_MemList")).isNull());
    // The import and the synchronisation send neither the buyer kind, the employee nor the groups.
    const engine::Params imported = parties::newGuyParams(v, GuySource::Import);
    for (const char* k : {"BuyerKind", "PersonelCode", "GG_MemList"})
        EXPECT_FALSE(imported.contains(key(k))) << k;
}

TEST(PartyParams, MakerCodeProposal)
{
    const struct {
        const char* code;
        const char* proposal;
    } cases[] = {{"7", "62600007"}, {"123", "62600123"}, {"12345", "62612345"}, {"1000", "62601000"}};
    for (const auto& c : cases)
        EXPECT_EQ(parties::makerCodeProposal(QString::fromLatin1(c.code)), QString::fromLatin1(c.proposal))
            << c.code;
}

TEST(PartyMessages, ServerErrorsAreMatchedByConstraintLongestNameFirst)
{
    const struct {
        const char* constraint;
        const char* text;
        QString message;
    } cases[] = {
        {"PK_Guy", "", QStringLiteral("کد شخص نمي توان تکراري باشد")},
        {"", "Violation of UNIQUE KEY constraint 'IX_Guys_Acc'",
         QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است")},
        {"IX_Guys_Acc", "", QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است")},
        {"IX_Guys", "", QStringLiteral("نام شخص نمي توان تکراري باشد")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            parties::newGuyErrorText(engine::EngineError(engine::Phase::Execute, QString::fromLatin1(c.text),
                                                         QString::fromLatin1(c.constraint))),
            c.message)
            << c.constraint << c.text;
    const QString other = parties::newGuyErrorText(engine::EngineError(
        engine::Phase::Execute, QStringLiteral("disk full"), {}, false, QStringLiteral("13")));
    EXPECT_EQ(other, QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي\r\n13\r\ndisk full"));
    EXPECT_FALSE(other.contains(QStringLiteral("DB_Insert_Err")));
}

TEST(PartyMessages, EditCodes)
{
    EXPECT_EQ(parties::editGuyMessage(0), QStringLiteral("تغييرات مورد نظر به درستي اعمال شد"));
    EXPECT_EQ(parties::editGuyMessage(-123), QStringLiteral("عمل اصلاح مانده افتتاحيه شخص با مشکل مواجه شد"));
    EXPECT_EQ(parties::editGuyMessage(-9),
              QStringLiteral("بروز خطای مدیریت نشده در اصلاح مشخصات مشتری\r\n-9"));
    EXPECT_EQ(parties::newGuyMessage(7), QString());
    EXPECT_EQ(parties::delGuyMessage(0), QString());
}

class PartyRoutinesTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = QStringLiteral("outlet");
        const int coId = ws->addCompany(QStringLiteral("فروشگاه نمونه"));
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        year = ws->inst->connect(kYearDb);
        year->exec(QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Guys) VALUES (1, 'a', NULL), "
                                  "(2, 'b', 'ALL'), (3, 'c', '5,6')"));
        CurrentUserCode = QStringLiteral("1");
        parties::registerPartiesForms();
    }
    void TearDown() override
    {
        UnregisterForm(parties::kCreatePartyOperation);
        CurrentUserCode.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    QString text(const QString& sql) { return year->scalar(sql).toString(); }
    qint64 activities(int kind, const QString& code)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = :K AND Ref_Nu = :R"),
                     {{QStringLiteral("K"), kind}, {QStringLiteral("R"), code}});
    }
    QStringList sharedCodes()
    {
        QStringList out;
        for (const auto& row : FDM1->TGuys->rows().rows)
            out << row[FDM1->TGuys->rows().columnIndex(QStringLiteral("Guy_Code"))].toString();
        return out;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(PartyRoutinesTest, GrantFollowsTheDefaultOfNewParties)
{
    const struct {
        const char* what;
        bool active;
        const char* rule;
        int answer;        // to the question of "Q"; 0: none asked
        const char* user1; // NULL list
        const char* user3; // "5,6"
    } cases[] = {
        {"A", true, "A", 0, "7", "5,6,7"},
        {"N", true, "N", 0, "7", "5,6"},
        {"Q yes", true, "Q", MrYes, "7", "5,6,7"},
        {"Q no", true, "Q", MrNo, "7", "5,6"},
        {"other letter", true, "X", 0, nullptr, "5,6"},
        {"visibility off", false, "A", 0, nullptr, "5,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        year->exec(QStringLiteral("UPDATE Users SET Vi_Guys = NULL WHERE User_code = 1"));
        year->exec(QStringLiteral("UPDATE Users SET Vi_Guys = '5,6' WHERE User_code = 3"));
        year->exec(QStringLiteral("DELETE FROM Guys_Acc"));
        year->exec(QStringLiteral("DELETE FROM Accounting_Code WHERE Acc_Level = 4"));
        year->exec(QStringLiteral("DELETE FROM Guys"));
        dm2->VisUserIsActive = c.active;
        dm2->VGuysDef = QString::fromLatin1(c.rule);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the creation message
        if (c.answer)
            dialogs.answer(c.answer);
        ASSERT_TRUE(parties::createGuy(party(QStringLiteral("7"), QStringLiteral("هفت")), GuySource::Entry,
                                       QStringLiteral("T"))
                        .ok());
        const QVariant u1 = year->scalar(QStringLiteral("SELECT Vi_Guys FROM Users WHERE User_code = 1"));
        EXPECT_EQ(u1.isNull() ? QString() : u1.toString(),
                  c.user1 ? QString::fromLatin1(c.user1) : QString());
        EXPECT_EQ(text(QStringLiteral("SELECT Vi_Guys FROM Users WHERE User_code = 2")),
                  QStringLiteral("ALL"));
        EXPECT_EQ(text(QStringLiteral("SELECT Vi_Guys FROM Users WHERE User_code = 3")),
                  QString::fromLatin1(c.user3));
    }
}

TEST_P(PartyRoutinesTest, CreationFromTheListOffersPhoneBookAndMakerAndRefreshesTheSharedListByKey)
{
    dm1->ConnectFDM1DataSet();
    ASSERT_TRUE(FDM1->TGuys->active());
    ASSERT_TRUE(FDM1->TGuys->isEmpty());
    GuyValues v = party(QStringLiteral("123"), QStringLiteral("تامين کننده"), 1);
    v.tel = QStringLiteral("021-555");
    v.printTitle = QStringLiteral("جناب");
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);  // created
    dialogs.answer(MrYes); // phone book
    dialogs.answer(MrYes); // maker
    dialogs.answer([](QDialog& d) {
        // The proposal is offered as the default code.
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Edit"))->text(), QStringLiteral("62600123"));
        return 1;
    });
    const parties::GuyOutcome out = parties::createGuy(v, GuySource::PartyList, QStringLiteral("TFGuys"));
    ASSERT_TRUE(out.ok());
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], kCreated);
    EXPECT_EQ(shown[1], QStringLiteral("آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود"));
    EXPECT_EQ(shown[2],
              QStringLiteral("آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TelePhone WHERE Guys_Code = '123' AND Tel_1 = '021-555' "
                             "AND Job_Title = 'جناب'")),
        1);
    EXPECT_EQ(text(QStringLiteral("SELECT M_Code FROM Sazandeh WHERE SZ_Name = 'تامين کننده'")),
              QStringLiteral("62600123"));
    EXPECT_EQ(activities(1, QStringLiteral("123")), 1);
    EXPECT_EQ(sharedCodes(), QStringList{QStringLiteral("123")});

    // Another workstation's party is not fetched by this refresh: only the changed row is.
    year->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name) VALUES ('900', 'از جاي ديگر')"));
    ScriptedDialogs more;
    more.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("124"), QStringLiteral("خريدار")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    EXPECT_EQ(sharedCodes(), (QStringList{QStringLiteral("123"), QStringLiteral("124")}));
}

TEST_P(PartyRoutinesTest, AUserWithoutAUsersRowSeesNoPartyInTheSharedList)
{
    CurrentUserCode = QStringLiteral("44");
    dm1->ConnectFDM1DataSet();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("5"), QStringLiteral("پنج")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    EXPECT_TRUE(FDM1->TGuys->isEmpty());
    // User 3 sees 5 (listed), not 8.
    CurrentUserCode = QStringLiteral("3");
    dm1->ConnectFDM1DataSet();
    ScriptedDialogs again;
    again.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("8"), QStringLiteral("هشت")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    EXPECT_EQ(sharedCodes(), QStringList{QStringLiteral("5")});
}

TEST_P(PartyRoutinesTest, RefusalsAndServerErrorsShowTheirMessagesAndWriteNoActivity)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("1"), QStringLiteral("يک")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    dialogs.answer(MrOk);
    EXPECT_EQ(parties::createGuy(party(QStringLiteral("1"), QStringLiteral("ديگر")), GuySource::Entry,
                                 QStringLiteral("T"))
                  .returnValue,
              -3);
    // An account already another party's: the constraint's message.
    year->exec(QStringLiteral("INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند')"));
    year->exec(QStringLiteral(
        "INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('100001', '10020001', "
        "'1002000100001')"));
    parties::SharedCodeKind = QStringLiteral("PERSONNEL");
    parties::SharedCode = QStringLiteral("100001");
    GuyValues secretive = party(QStringLiteral("2"), QStringLiteral("دو"));
    secretive.rfidPass = QStringLiteral("card-secret-4821");
    dialogs.answer(MrOk);
    const parties::GuyOutcome clash = parties::createGuy(secretive, GuySource::Entry, QStringLiteral("T"));
    parties::SharedCodeKind.clear();
    parties::SharedCode.clear();
    EXPECT_TRUE(clash.databaseError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys")), 1);
    QFile log(ws->inst->filePath(QStringLiteral("outlet.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("card-secret-4821"));

    // An edit refused by its code, and one failing on the server: no activity row.
    year->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name, mobile) VALUES ('9', 'نه', '0912')"));
    GuyValues e = party(QStringLiteral("1"), QStringLiteral("يک"));
    e.mobile = QStringLiteral("0912");
    dialogs.answer(MrOk);
    EXPECT_EQ(parties::editGuy(e, QStringLiteral("T")).returnValue, -4);
    e = party(QStringLiteral("1"), QStringLiteral("نه"));
    dialogs.answer(MrOk);
    EXPECT_TRUE(parties::editGuy(e, QStringLiteral("T")).databaseError);
    EXPECT_EQ(activities(2, QStringLiteral("1")), 0);
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[1], QStringLiteral("کد شخص يا شرکت تکراري ميباشد"));
    EXPECT_EQ(shown[2], QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است"));
    EXPECT_EQ(shown[3], QStringLiteral("شماره موبایل وارد شده قبلاً به شخص دیگری منتسب شده است "));
    EXPECT_TRUE(shown[4].startsWith(QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي\r")))
        << shown[4].toStdString();
}

TEST_P(PartyRoutinesTest, EditWritesActivityAfterSuccessAndUpdatesASinglePhoneEntry)
{
    ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("1"), QStringLiteral("يک")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("2"), QStringLiteral("دو")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    year->exec(QStringLiteral("INSERT INTO TelePhone (Guys_Code, Name, Title) VALUES ('1', 'قديم', 'گروه')"));
    year->exec(QStringLiteral("INSERT INTO TelePhone (Guys_Code, Name) VALUES ('2', 'الف'), ('2', 'ب')"));
    GuyValues one = party(QStringLiteral("1"), QStringLiteral("يک تازه"));
    one.tel = QStringLiteral(" 333 ");
    ASSERT_TRUE(parties::editGuy(one, QStringLiteral("T")).ok());
    ASSERT_TRUE(
        parties::editGuy(party(QStringLiteral("2"), QStringLiteral("دو تازه")), QStringLiteral("T")).ok());
    EXPECT_EQ(activities(2, QStringLiteral("1")), 1);
    const auto entry =
        year->query(QStringLiteral("SELECT Name, Tel_1, Title FROM TelePhone WHERE Guys_Code = '1'"));
    EXPECT_EQ(entry.value(0, QStringLiteral("Name")).toString(), QStringLiteral("يک تازه"));
    EXPECT_EQ(entry.value(0, QStringLiteral("Tel_1")).toString(), QStringLiteral("333"));
    EXPECT_TRUE(entry.value(0, QStringLiteral("Title")).isNull());
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM TelePhone WHERE Guys_Code = '2' AND Name IN ('الف', 'ب')")),
              2);
}

TEST_P(PartyRoutinesTest, DeleteAsksFirstAndRemovesTheSharedRow)
{
    dm1->ConnectFDM1DataSet();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(QStringLiteral("1"), QStringLiteral("يک")), GuySource::Entry,
                                   QStringLiteral("T"))
                    .ok());
    ASSERT_EQ(sharedCodes(), QStringList{QStringLiteral("1")});
    dialogs.answer(MrNo);
    EXPECT_EQ(parties::deleteGuy(QStringLiteral("1"), QStringLiteral("T")).returnValue, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys")), 1);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_EQ(parties::deleteGuy(QStringLiteral("1"), QStringLiteral("T")).returnValue, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys")), 0);
    EXPECT_EQ(activities(3, QStringLiteral("1")), 1);
    EXPECT_TRUE(sharedCodes().isEmpty());
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), QStringLiteral("به درستي حذف شد"));
}

TEST_P(PartyRoutinesTest, SecretsAreStoredProtectedAndShownOpened)
{
    GuyValues v = party(QStringLiteral("3"), QStringLiteral("عضو"));
    v.rfidCode = QStringLiteral("C-77");
    v.rfidPass = QStringLiteral("4821");
    v.sitePass = QStringLiteral("web-pass");
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(v, GuySource::Entry, QStringLiteral("T")).ok());
    const QString card = text(QStringLiteral("SELECT G_RFIDPass FROM Guys WHERE Guy_Code = '3'"));
    const QString site = text(QStringLiteral("SELECT LoyaltySitePass FROM Guys WHERE Guy_Code = '3'"));
    EXPECT_TRUE(platform::DataProtection::isProtected(card));
    EXPECT_TRUE(platform::DataProtection::isProtected(site));
    EXPECT_FALSE(card.contains(QStringLiteral("4821")));
    EXPECT_EQ(parties::openedSecret(card), QStringLiteral("4821"));
    EXPECT_EQ(parties::openedSecret(site), QStringLiteral("web-pass"));
    // An edit that gives the stored value back keeps it as it is.
    v.rfidPass = card;
    v.sitePass = site;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::editGuy(v, QStringLiteral("T")).ok());
    EXPECT_EQ(text(QStringLiteral("SELECT G_RFIDPass FROM Guys WHERE Guy_Code = '3'")), card);
}

TEST_P(PartyRoutinesTest, CompanyCreationMakesItsPartySilentlyThroughTheOperation)
{
    ScriptedDialogs dialogs; // any dialog would fail the test
    bool ok = false;
    const QVariantMap answer =
        CallFormOperation(parties::kCreatePartyOperation,
                          {QVariantMap{{QStringLiteral("G_Code"), QStringLiteral("1000")},
                                       {QStringLiteral("G_Name"), QStringLiteral("حساب مرکز ")},
                                       {QStringLiteral("G_Kind"), 1},
                                       {QStringLiteral("Tax_GKind"), 2},
                                       {QStringLiteral("Tax_Skind"), 0},
                                       {QStringLiteral("BYKind"), 0}},
                           QStringLiteral("CompanyCreation"), QStringLiteral("TFCo_NE")},
                          &ok)
            .toMap();
    ASSERT_TRUE(ok);
    EXPECT_EQ(answer.value(QStringLiteral("ReturnValue")).toInt(), 1);
    EXPECT_EQ(answer.value(QStringLiteral("Message")).toString(), kCreated);
    const auto row = year->query(
        QStringLiteral("SELECT G_Name, G_Kind, Tax_GKind, Tax_Skind FROM Guys WHERE Guy_Code = '1000'"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, QStringLiteral("G_Name")).toString(), QStringLiteral("حساب مرکز"));
    EXPECT_EQ(row.value(0, QStringLiteral("G_Kind")).toInt(), 1);
    EXPECT_EQ(row.value(0, QStringLiteral("Tax_GKind")).toInt(), 2);
    ASSERT_FALSE(row.value(0, QStringLiteral("Tax_Skind")).isNull());
    EXPECT_EQ(row.value(0, QStringLiteral("Tax_Skind")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT P_Code FROM Guys_Acc WHERE G_Code = '1000'")),
              QStringLiteral("20010001"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(PartyRoutinesTest, BalanceComesFromTheReviewProcedure)
{
    year->exec(QStringLiteral("UPDATE Options SET VisUserIsActive = 0"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    GuyValues v = party(QStringLiteral("4"), QStringLiteral("چهار"));
    v.opening = Currency::fromUnits(250);
    v.openingSide = 0;
    ASSERT_TRUE(parties::createGuy(v, GuySource::Entry, QStringLiteral("T")).ok());
    const parties::GuyBalance b = parties::guyBalance(QStringLiteral("4"));
    EXPECT_EQ(b.debit, Currency::fromUnits(250));
    EXPECT_EQ(b.balance(), Currency::fromUnits(250));
}

OUTLET_ON_ALL_ENGINES(PartyRoutinesTest);

} // namespace
