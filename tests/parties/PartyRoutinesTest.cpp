// The party routines of the forms: parameters, messages, activity rows, the visibility grant, the
// phone-book and maker offers, the shared party list refreshed by key and the protected secrets.

#include "core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "parties/PartiesForms.h"
#include "parties/PartyRoutines.h"

#include "base/DataProtection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/parties/PartyProcedures.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using parties::GuySource;
using parties::GuyValues;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The creation message, kept once because both the dialogs and the answer of the create operation
// are compared with it.
const QString kCreated = u"شخص يا شرکت مورد نظر به درستي ايجاد شد"_s;

// Lets the tables and loops below hold plain C strings and turn them into parameter names where
// they are used.
QString key(const char* s)
{
    return QString::fromLatin1(s);
}

// A null value of any type reads "null".
QString shown(const QVariant& v)
{
    // The null test has to come first: toString gives an empty text for a null value, so null and
    // "" would look the same in a comparison.
    return v.isNull() ? u"null"_s : v.toString();
}

// The least a party needs. The other members keep the defaults of GuyValues, and a test sets just
// those it is about.
GuyValues party(const QString& code, const QString& name, int kind = 0)
{
    GuyValues v;
    v.code = code;
    v.name = name;
    v.kind = kind;
    return v;
}

// The global kind decides which parameter receives the global code. A code without a kind goes
// nowhere, as the last row shows: "" with "55" leaves both parameters null.
TEST(PartyParams, SharedCodeGoesToTheParameterOfItsKind)
{
    const struct {
        const char* kind;
        const char* code;
        QVariant sh, p;
    } cases[] = {{"SAHAM", "12", u"12"_s, QVariant()},
                 {"PERSONNEL", "100001", QVariant(), u"100001"_s},
                 {"", "", QVariant(), QVariant()},
                 {"", "55", QVariant(), QVariant()}};
    for (const auto& c : cases) {
        parties::SharedCodeKind = QString::fromLatin1(c.kind);
        parties::SharedCode = QString::fromLatin1(c.code);
        const engine::Params p = parties::newGuyParams(party(u"1"_s, u"x"_s));
        EXPECT_EQ(shown(p.value(key("D_SH_Code"))), shown(c.sh)) << c.kind;
        EXPECT_EQ(shown(p.value(key("D_P_Code"))), shown(c.p)) << c.kind;
        // value() gives a null for a missing key too, so the comparisons above cannot tell "sent
        // as null" from "not sent". Both parameters must be present.
        EXPECT_TRUE(p.contains(key("D_SH_Code")) && p.contains(key("D_P_Code")));
    }
    parties::SharedCodeKind.clear();
    parties::SharedCode.clear();
}

// Follows one party through the conversion to parameters, then changes its kind, groups and source
// to see which parameters move.
TEST(PartyParams, TextsTrimmedEmptyNullCreditZeroOnCreateNullOnEdit)
{
    // Code and name are trimmed, and so is the address. The telephone holds nothing but blanks, so
    // it is empty after trimming and goes out as null.
    GuyValues v = party(u" 15 "_s, u"  نام  "_s);
    v.addr = u"  آدرس "_s;
    v.tel = u"   "_s;
    v.buyerKind = u"S"_s;
    v.smsNumber = u" 0912 "_s;
    // The groups are joined in the order given, without sorting: 4, 2, 9 becomes "4,2,9".
    v.memberGroups = {4, 2, 9};
    const engine::Params p = parties::newGuyParams(v);
    EXPECT_EQ(p.value(key("G_Code")).toString(), u"15"_s);
    EXPECT_EQ(p.value(key("G_Name")).toString(), u"نام"_s);
    EXPECT_EQ(p.value(key("Addr")).toString(), u"آدرس"_s);
    EXPECT_TRUE(p.value(key("Tel")).isNull());
    EXPECT_EQ(p.value(key("G_SMSNumber")).toString(), u" 0912 "_s) << "sent as typed";
    EXPECT_EQ(p.value(key("BuyerKind")).toString(), u"S"_s);
    EXPECT_EQ(p.value(key("GG_MemList")).toString(), u"4,2,9"_s);
    EXPECT_EQ(p.value(key("G_Credit")).value<Currency>(), Currency());
    EXPECT_EQ(p.value(key("BYKind")).toInt(), 0) << "no side chosen is debtor";
    EXPECT_EQ(p.value(key("Tax_PreTelCode")).toString(), QString());
    EXPECT_FALSE(p.value(key("Tax_PreTelCode")).isNull()) << "always sent";
    // An edit sends null where a creation sends zero for a credit that was not given, so the two
    // functions cannot be swapped.
    EXPECT_TRUE(parties::editGuyParams(v).value(key("G_Credit")).isNull());
    // buyerKind still holds "S" here. With kind 1 the parameter becomes "M" all the same, so the
    // kind of the party overrides the chosen buyer kind.
    v.kind = 1;
    EXPECT_EQ(parties::newGuyParams(v).value(key("BuyerKind")).toString(), u"M"_s);
    v.memberGroups.clear();
    EXPECT_TRUE(parties::newGuyParams(v).value(key("GG_MemList")).isNull());
    // The import and the synchronisation send neither the buyer kind, the employee nor the groups.
    const engine::Params imported = parties::newGuyParams(v, GuySource::Import);
    // The keys must be absent, not just null.
    for (const char* k : {"BuyerKind", "PersonelCode", "GG_MemList"})
        EXPECT_FALSE(imported.contains(key(k))) << k;
}

// The proposal is 626 followed by the code padded with zeros to five digits: 7 gives 626 and
// 00007, 12345 fits as it is.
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

// IX_Guys is the beginning of IX_Guys_Acc, so a search that tried the shorter name first would
// report a repeated account as a repeated name. The second row has no constraint name, so there
// the name must be found in the error's text.
TEST(PartyMessages, ServerErrorsAreMatchedByConstraintLongestNameFirst)
{
    const struct {
        const char* constraint;
        const char* text;
        QString message;
    } cases[] = {
        {"PK_Guy", "", u"کد شخص نمي توان تکراري باشد"_s},
        {"", "Violation of UNIQUE KEY constraint 'IX_Guys_Acc'",
         u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s},
        {"IX_Guys_Acc", "", u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s},
        {"IX_Guys", "", u"نام شخص نمي توان تکراري باشد"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            parties::newGuyErrorText(engine::EngineError(engine::Phase::Execute, QString::fromLatin1(c.text),
                                                         QString::fromLatin1(c.constraint))),
            c.message)
            << c.constraint << c.text;
    // An error that matches no constraint gets the general heading, then the server's code and its
    // text, each on a line of its own. Here these are 13 and "disk full".
    const QString other = parties::newGuyErrorText(
        engine::EngineError(engine::Phase::Execute, u"disk full"_s, {}, false, u"13"_s));
    EXPECT_EQ(other, u"خطا در درج مقدار جديد در بانک اطلاعاتي\r\n13\r\ndisk full"_s);
    EXPECT_FALSE(other.contains(u"DB_Insert_Err"_s));
}

// Result codes are turned into messages. An edit code without a text of its own falls back to a
// general message with the number on a second line, while the creation and deletion functions
// return an empty text for the values tried here.
TEST(PartyMessages, EditCodes)
{
    EXPECT_EQ(parties::editGuyMessage(0), u"تغييرات مورد نظر به درستي اعمال شد"_s);
    EXPECT_EQ(parties::editGuyMessage(server::parties::EditOpeningFailed),
              u"عمل اصلاح مانده افتتاحيه شخص با مشکل مواجه شد"_s);
    EXPECT_EQ(parties::editGuyMessage(-9), u"بروز خطای مدیریت نشده در اصلاح مشخصات مشتری\r\n-9"_s);
    EXPECT_EQ(parties::newGuyMessage(7), QString());
    EXPECT_EQ(parties::delGuyMessage(0), QString());
}

// Each test gets a new year database with three users and no parties. The routines run through the
// global data modules, while year is a connection of its own that prepares rows and checks what
// was really stored.
class PartyRoutinesTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        // The engine belongs to ws and is passed by address, so ws has to live longer than the
        // data modules.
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
        // The three users cover the forms a visibility list can take: none (NULL), everything
        // ("ALL") and a list of codes. User 1 is the one who creates parties unless a test changes
        // it.
        year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys) VALUES (1, 'a', NULL),
            (2, 'b', 'ALL'), (3, 'c', '5,6'))sql"_s);
        CurrentUserCode = u"1"_s;
        parties::registerPartiesForms();
    }
    void TearDown() override
    {
        UnregisterForm(parties::kCreatePartyOperation);
        CurrentUserCode.clear();
        // The globals go first so that nothing can reach a destroyed module, then the connections,
        // then the workstation with the engine they use.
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
    // Counts the activity rows about one party. In the tests below kind 1 stands for a creation, 2
    // for an edit and 3 for a deletion.
    qint64 activities(int kind, const QString& code)
    {
        return count(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = :K AND Ref_Nu = :R)sql"_s,
                     {{u"K"_s, kind}, {u"R"_s, code}});
    }
    // Reads the rows already loaded in the shared data set and does not query the database, so it
    // shows what a refresh has or has not brought in. The order of the rows is kept.
    QStringList sharedCodes()
    {
        QStringList out;
        for (const auto& row : FDM1->TGuys->rows().rows)
            out << row[FDM1->TGuys->rows().columnIndex(u"Guy_Code"_s)].toString();
        return out;
    }

    // ws is declared first, so even without TearDown it would be destroyed after the members that
    // use its engine.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

// User 1 creates party 7 under each rule. With A, N and Q the creator gets it, even from a NULL
// list. User 3 gets it with A or after a Yes, so "5,6" becomes "5,6,7". An unknown letter or
// visibility switched off changes no list, and "ALL" stays "ALL" in the six cases.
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
        // The cases create the same code 7, so the lists, accounts and party of the previous case
        // must go first or the creation would be refused. Guys_Acc holds party codes and is
        // emptied before Guys.
        year->exec(uR"sql(UPDATE Users SET Vi_Guys = NULL WHERE User_code = 1)sql"_s);
        year->exec(uR"sql(UPDATE Users SET Vi_Guys = '5,6' WHERE User_code = 3)sql"_s);
        year->exec(uR"sql(DELETE FROM Guys_Acc)sql"_s);
        year->exec(uR"sql(DELETE FROM Accounting_Code WHERE Acc_Level = 4)sql"_s);
        year->exec(uR"sql(DELETE FROM Guys)sql"_s);
        dm2->VisUserIsActive = c.active;
        dm2->VGuysDef = QString::fromLatin1(c.rule);
        ScriptedDialogs dialogs;
        // Answers are used in the order they are given: the creation message is shown before the
        // question about the other users.
        dialogs.answer(MrOk); // the creation message
        if (c.answer)
            dialogs.answer(c.answer);
        ASSERT_TRUE(parties::createGuy(party(u"7"_s, u"هفت"_s), GuySource::Entry, u"T"_s).ok());
        const QVariant u1 = year->scalar(uR"sql(SELECT Vi_Guys FROM Users WHERE User_code = 1)sql"_s);
        // A NULL list is turned into an empty text here, and a null user1 in the table stands for
        // the same, so the two compare equal.
        EXPECT_EQ(u1.isNull() ? QString() : u1.toString(),
                  c.user1 ? QString::fromLatin1(c.user1) : QString());
        EXPECT_EQ(text(uR"sql(SELECT Vi_Guys FROM Users WHERE User_code = 2)sql"_s), u"ALL"_s);
        EXPECT_EQ(text(uR"sql(SELECT Vi_Guys FROM Users WHERE User_code = 3)sql"_s),
                  QString::fromLatin1(c.user3));
    }
}

// A creation from the party list makes two offers after its message, the phone book and then the
// maker. The order of the answers below must follow that.
TEST_P(PartyRoutinesTest, CreationFromTheListOffersPhoneBookAndMakerAndRefreshesTheSharedListByKey)
{
    dm1->ConnectFDM1DataSet();
    ASSERT_TRUE(FDM1->TGuys->active());
    ASSERT_TRUE(FDM1->TGuys->isEmpty());
    GuyValues v = party(u"123"_s, u"تامين کننده"_s, 1);
    v.tel = u"021-555"_s;
    v.printTitle = u"جناب"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);  // created
    dialogs.answer(MrYes); // phone book
    dialogs.answer(MrYes); // maker
    // The fourth dialog is answered by a function, which can look at the dialog while it is open.
    // Its return value is the dialog's result, so 1 accepts the proposed code unchanged.
    dialogs.answer([](QDialog& d) {
        // The proposal is offered as the default code.
        EXPECT_EQ(d.findChild<QLineEdit*>(u"Edit"_s)->text(), u"62600123"_s);
        return 1;
    });
    const parties::GuyOutcome out = parties::createGuy(v, GuySource::PartyList, u"TFGuys"_s);
    ASSERT_TRUE(out.ok());
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], kCreated);
    EXPECT_EQ(shown[1], u"آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود"_s);
    EXPECT_EQ(shown[2], u"آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود"_s);
    // The print title of the party ends up as the job title of the phone-book entry.
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM TelePhone WHERE Guys_Code = '123' AND Tel_1 = '021-555'
        AND Job_Title = 'جناب')sql"_s),
              1);
    EXPECT_EQ(text(uR"sql(SELECT M_Code FROM Sazandeh WHERE SZ_Name = 'تامين کننده')sql"_s), u"62600123"_s);
    EXPECT_EQ(activities(1, u"123"_s), 1);
    EXPECT_EQ(sharedCodes(), QStringList{u"123"_s});

    // Another workstation's party is not fetched by this refresh: only the changed row is.
    year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('900', 'از جاي ديگر'))sql"_s);
    ScriptedDialogs more;
    // One answer is enough this time: GuySource::Entry shows the creation message without the two
    // offers.
    more.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"124"_s, u"خريدار"_s), GuySource::Entry, u"T"_s).ok());
    // Party 900 is in the table and user 1 has not loaded it. A full reload could have shown it;
    // adding the one new row gives 123 and 124.
    EXPECT_EQ(sharedCodes(), (QStringList{u"123"_s, u"124"_s}));
}

// The refresh after a creation must respect visibility too. User 44 does not exist, so there is no
// list that could name party 5, and the shared data set stays empty although the party was stored.
TEST_P(PartyRoutinesTest, AUserWithoutAUsersRowSeesNoPartyInTheSharedList)
{
    CurrentUserCode = u"44"_s;
    dm1->ConnectFDM1DataSet();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"5"_s, u"پنج"_s), GuySource::Entry, u"T"_s).ok());
    EXPECT_TRUE(FDM1->TGuys->isEmpty());
    // User 3 sees 5 (listed), not 8.
    CurrentUserCode = u"3"_s;
    // The data set was loaded for user 44, so it is loaded again after the user changes. User 3
    // may see 5 and 6, and of these only 5 exists.
    dm1->ConnectFDM1DataSet();
    ScriptedDialogs again;
    again.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"8"_s, u"هشت"_s), GuySource::Entry, u"T"_s).ok());
    EXPECT_EQ(sharedCodes(), QStringList{u"5"_s});
}

// Walks through two refused creations and two refused edits. In each pair one is refused by a
// return code and the other by a database error, and both must show a message. The texts are
// compared at the end, in the order they appeared.
TEST_P(PartyRoutinesTest, RefusalsAndServerErrorsShowTheirMessagesAndWriteNoActivity)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"1"_s, u"يک"_s), GuySource::Entry, u"T"_s).ok());
    // The code is already in use. The procedure itself notices this and returns a code, so it is
    // not a database error.
    dialogs.answer(MrOk);
    EXPECT_EQ(parties::createGuy(party(u"1"_s, u"ديگر"_s), GuySource::Entry, u"T"_s).returnValue,
              server::parties::GuyCodeTaken);
    // An account already another party's: the constraint's message.
    year->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند'))sql"_s);
    // This gives the employee an account. Creating a party that shares the employee's code then
    // claims the same account, which breaks the unique constraint on the server.
    year->exec(uR"sql(
        INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('100001', '10020001',
        '1002000100001'))sql"_s);
    parties::SharedCodeKind = u"PERSONNEL"_s;
    parties::SharedCode = u"100001"_s;
    GuyValues secretive = party(u"2"_s, u"دو"_s);
    // The password travels with a call that is going to fail, so that the check of the log further
    // down has something to find if parameters were logged.
    secretive.rfidPass = u"card-secret-4821"_s;
    dialogs.answer(MrOk);
    const parties::GuyOutcome clash = parties::createGuy(secretive, GuySource::Entry, u"T"_s);
    // Cleared straight after the call and before any check, as these globals would attach the
    // employee's code to parties created later.
    parties::SharedCodeKind.clear();
    parties::SharedCode.clear();
    EXPECT_TRUE(clash.databaseError);
    // Party 1 alone remains: the failed creation left no half-made party 2 behind.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s), 1);
    QFile log(ws->inst->filePath(u"outlet.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("card-secret-4821"));

    // An edit refused by its code, and one failing on the server: no activity row.
    year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, mobile) VALUES ('9', 'نه', '0912'))sql"_s);
    GuyValues e = party(u"1"_s, u"يک"_s);
    // Party 9 holds this mobile number. The edit procedure finds that and answers with a code.
    e.mobile = u"0912"_s;
    dialogs.answer(MrOk);
    EXPECT_EQ(parties::editGuy(e, u"T"_s).returnValue, server::parties::EditMobileTaken);
    // The values start afresh, so the mobile is gone and the clash is now the name, which party 9
    // also has. This one is stopped by the server and comes back as a database error.
    e = party(u"1"_s, u"نه"_s);
    dialogs.answer(MrOk);
    EXPECT_TRUE(parties::editGuy(e, u"T"_s).databaseError);
    EXPECT_EQ(activities(2, u"1"_s), 0);
    const QStringList shown = TestWorkstation::texts(dialogs);
    // One creation, two refused creations and two refused edits make five messages; shown[0] is
    // the successful one.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[1], u"کد شخص يا شرکت تکراري ميباشد"_s);
    EXPECT_EQ(shown[2], u"از کدهاي حسابداري اين شخص يکبار استفاده شده است"_s);
    EXPECT_EQ(shown[3], u"شماره موبایل وارد شده قبلاً به شخص دیگری منتسب شده است "_s);
    // Just the heading is compared, because the rest carries the engine's own error text.
    EXPECT_TRUE(shown[4].startsWith(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي\r"_s))
        << shown[4].toStdString();
}

// Puts procedures that raise a server error in place of the named ones while it lives.
class FailingProcedures
{
public:
    // Keeps a copy of each real procedure before registering a thrower under the same name. The
    // names must already be registered, since the lookup result is dereferenced without a test.
    explicit FailingProcedures(const QStringList& names)
    {
        for (const QString& name : names) {
            m_real.emplace_back(name, *engine::procedures().procedure(name));
            engine::procedures().add(name, [](engine::ProcedureContext&) -> int {
                // The error has no code, which is why messages built from it show 0.
                throw engine::EngineError(engine::Phase::Execute, u"table is locked"_s);
            });
        }
    }
    // Runs also when an ASSERT leaves the test early. Without it the throwing versions would stay
    // registered for whatever runs next in this process.
    ~FailingProcedures()
    {
        for (const auto& [name, real] : m_real)
            engine::procedures().add(name, real);
    }

private:
    // Holds the procedures by value, so they survive being replaced in the registry.
    std::vector<std::pair<QString, engine::Procedure>> m_real;
};

// The first part uses the real phone-book procedure and its refusals. The second makes three
// procedures fail and looks at both sides of each failure: the message the user sees and the line
// in the log.
TEST_P(PartyRoutinesTest, PhoneBookMakerAndDeletionShowTheirRefusalsAndServerErrors)
{
    GuyValues v = party(u"1"_s, u"يک"_s);
    v.tel = u"111"_s;
    v.mobile = u"0912"_s;
    // Another code and name but the same mobile, so the mobile is the one thing that can cause the
    // refusal.
    GuyValues sameMobile = party(u"2"_s, u"دو"_s);
    sameMobile.mobile = v.mobile;
    {
        ScriptedDialogs dialogs;
        parties::AddGuyToPhoneBook(v, u"T"_s); // added: nothing shown
        dialogs.answer(MrOk);
        parties::AddGuyToPhoneBook(v, u"T"_s);          // the same name and phone
        parties::AddGuyToPhoneBook(sameMobile, u"T"_s); // a listed mobile is refused without a word
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"خزا در ثبت اطلاعات در دفترچه تلفن"_s});
        // Three calls, one row: neither refusal wrote anything.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TelePhone)sql"_s), 1);
    }

    ScriptedDialogs dialogs;
    // Declared outside the block so that it can be checked after the real procedures are back.
    parties::GuyOutcome deleted;
    {
        const FailingProcedures failing({u"New_Tele"_s, u"New_Sazandeh"_s, u"Del_Guy"_s});
        dialogs.answer(MrOk);
        parties::AddGuyToPhoneBook(v, u"TFPhoneBook"_s);
        dialogs.answer(1); // the proposed maker code
        dialogs.answer(MrOk);
        parties::AddGuyAsMaker(v, u"TFMaker"_s);
        // A deletion asks first, so Yes is needed to reach the failing procedure at all; the
        // second answer closes its message.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        deleted = parties::deleteGuy(u"1"_s, u"TFDeletion"_s);
    }
    EXPECT_TRUE(deleted.databaseError);
    // No return value came back from the procedure, so 0 is left, the same value a declined
    // deletion gives. databaseError is what tells the two apart.
    EXPECT_EQ(deleted.returnValue, 0);
    const QStringList shown = TestWorkstation::texts(dialogs);
    // In order: the phone-book error, the input of the maker code, the maker error, the deletion
    // question and the deletion's refusal.
    ASSERT_EQ(shown.size(), 5);
    const QString insertError = u"خطا در درج مقدار جديد در بانک اطلاعاتي\r\n0\r\ntable is locked"_s;
    EXPECT_EQ(shown[0], insertError);
    EXPECT_EQ(shown[2], insertError);
    // A server error during a deletion is shown as "the party is used in accounting documents" and
    // not with the server's text. The real cause can be found in the log.
    EXPECT_EQ(shown[4], u"اين شخص يا شرکت در اسناد حسابداري کارکرد دارد. شما قادر به حذف آن نميباشيد"_s);
    QFile log(ws->inst->filePath(u"outlet.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The form name in the log is the one passed by the caller, so each of the three failures is
    // traceable to its own call and logged once.
    for (const QString& form : {u"TFPhoneBook"_s, u"TFMaker"_s, u"TFDeletion"_s})
        EXPECT_EQ(logged.count(u"Occure an error in Form :(%1)"_s.arg(form)), 1) << form.toStdString();
}

// There is a third outcome beside success and database error: the connection's handler swallows
// the error and the call simply did not happen. The edit must then show no success message and
// write no activity.
TEST_P(PartyRoutinesTest, AnEditTheConnectionAbandonsClaimsNoChange)
{
    ScriptedDialogs dialogs; // only the creation's message may show
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"1"_s, u"يک"_s), GuySource::Entry, u"T"_s).ok());
    // The connection's handler has dealt with the error (a reconnection, say): nothing ran.
    dm1->MSConnection1->OnError = [](TMSConnection&, const engine::EngineError&, bool& fail) {
        // Clearing fail tells the connection not to raise the error, so editGuy gets no exception
        // to react to.
        fail = false;
    };
    parties::GuyOutcome out;
    {
        const FailingProcedures failing({u"Edit_Guys"_s});
        out = parties::editGuy(party(u"1"_s, u"تازه"_s), u"T"_s);
    }
    // Both are false together. A caller that tests databaseError alone would take this for a
    // successful edit.
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.databaseError);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kCreated});
    EXPECT_EQ(activities(2, u"1"_s), 0);
    EXPECT_EQ(text(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = '1')sql"_s), u"يک"_s);
}

// Editing a party also carries its data into the phone book, but just when the party has a single
// entry there. With two entries it is not clear which one to change, so both are left alone.
TEST_P(PartyRoutinesTest, EditWritesActivityAfterSuccessAndUpdatesASinglePhoneEntry)
{
    ScriptedDialogs dialogs;
    // One message for each of the two creations and two edits that follow.
    for (int i = 0; i < 4; ++i)
        dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"1"_s, u"يک"_s), GuySource::Entry, u"T"_s).ok());
    ASSERT_TRUE(parties::createGuy(party(u"2"_s, u"دو"_s), GuySource::Entry, u"T"_s).ok());
    // Party 1 gets one entry with an old name and a title, party 2 gets two entries.
    year->exec(uR"sql(
        INSERT INTO TelePhone (Guys_Code, Name, Title)
        VALUES ('1', 'قديم', 'گروه'))sql"_s);
    year->exec(uR"sql(INSERT INTO TelePhone (Guys_Code, Name) VALUES ('2', 'الف'), ('2', 'ب'))sql"_s);
    GuyValues one = party(u"1"_s, u"يک تازه"_s);
    one.tel = u" 333 "_s;
    ASSERT_TRUE(parties::editGuy(one, u"T"_s).ok());
    ASSERT_TRUE(parties::editGuy(party(u"2"_s, u"دو تازه"_s), u"T"_s).ok());
    EXPECT_EQ(activities(2, u"1"_s), 1);
    const auto entry =
        year->query(uR"sql(SELECT Name, Tel_1, Title FROM TelePhone WHERE Guys_Code = '1')sql"_s);
    EXPECT_EQ(entry.value(0, u"Name"_s).toString(), u"يک تازه"_s);
    // The telephone was typed with blanks around it and arrives trimmed.
    EXPECT_EQ(entry.value(0, u"Tel_1"_s).toString(), u"333"_s);
    // The entry takes over the party's values as they are, so a title the party does not have is
    // emptied and the old one is not kept.
    EXPECT_TRUE(entry.value(0, u"Title"_s).isNull());
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM TelePhone WHERE Guys_Code = '2'
        AND Name IN ('الف', 'ب'))sql"_s),
              2);
}

// Deletes the same party twice, first answering No and then Yes, with the shared list loaded so
// that the removal can be seen there as well.
TEST_P(PartyRoutinesTest, DeleteAsksFirstAndRemovesTheSharedRow)
{
    dm1->ConnectFDM1DataSet();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(party(u"1"_s, u"يک"_s), GuySource::Entry, u"T"_s).ok());
    ASSERT_EQ(sharedCodes(), QStringList{u"1"_s});
    dialogs.answer(MrNo);
    // 0 means that nothing was done. It has no message, see delGuyMessage(0).
    EXPECT_EQ(parties::deleteGuy(u"1"_s, u"T"_s).returnValue, 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s), 1);
    // Two answers this time: the question and the message about the result.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_EQ(parties::deleteGuy(u"1"_s, u"T"_s).returnValue, server::parties::GuyDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s), 0);
    EXPECT_EQ(activities(3, u"1"_s), 1);
    EXPECT_TRUE(sharedCodes().isEmpty());
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"به درستي حذف شد"_s);
}

// The two passwords are protected on their way into the table, and openedSecret turns them back
// into what was typed.
TEST_P(PartyRoutinesTest, SecretsAreStoredProtectedAndShownOpened)
{
    GuyValues v = party(u"3"_s, u"عضو"_s);
    v.rfidCode = u"C-77"_s;
    v.rfidPass = u"4821"_s;
    v.sitePass = u"web-pass"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::createGuy(v, GuySource::Entry, u"T"_s).ok());
    // Read with plain SQL, past the routines, to see the value as it lies in the table.
    const QString card = text(uR"sql(SELECT G_RFIDPass FROM Guys WHERE Guy_Code = '3')sql"_s);
    const QString site = text(uR"sql(SELECT LoyaltySitePass FROM Guys WHERE Guy_Code = '3')sql"_s);
    EXPECT_TRUE(platform::DataProtection::isProtected(card));
    EXPECT_TRUE(platform::DataProtection::isProtected(site));
    EXPECT_FALSE(card.contains(u"4821"_s));
    EXPECT_EQ(parties::openedSecret(card), u"4821"_s);
    EXPECT_EQ(parties::openedSecret(site), u"web-pass"_s);
    // An edit that gives the stored value back keeps it as it is.
    v.rfidPass = card;
    v.sitePass = site;
    dialogs.answer(MrOk);
    ASSERT_TRUE(parties::editGuy(v, u"T"_s).ok());
    // Compared with the stored text itself and not with the opened one, so even a renewed
    // protection of the same password would be noticed.
    EXPECT_EQ(text(uR"sql(SELECT G_RFIDPass FROM Guys WHERE Guy_Code = '3')sql"_s), card);
}

// A form elsewhere creates a party by operation name, with the values in a map followed by the
// source and the calling form. The outcome comes back in a map as well, and the message is
// returned there instead of being shown.
TEST_P(PartyRoutinesTest, CompanyCreationMakesItsPartySilentlyThroughTheOperation)
{
    ScriptedDialogs dialogs; // any dialog would fail the test
    bool ok = false;
    const QVariantMap answer = CallFormOperation(parties::kCreatePartyOperation,
                                                 {QVariantMap{{u"G_Code"_s, u"1000"_s},
                                                              {u"G_Name"_s, u"حساب مرکز "_s},
                                                              {u"G_Kind"_s, 1},
                                                              {u"Tax_GKind"_s, 2},
                                                              {u"Tax_Skind"_s, 0},
                                                              {u"BYKind"_s, 0}},
                                                  u"CompanyCreation"_s, u"TFCo_NE"_s},
                                                 &ok)
                                   .toMap();
    // ok tells whether the operation was found and run; without it an empty answer could not be
    // told from a missing operation.
    ASSERT_TRUE(ok);
    EXPECT_EQ(answer.value(u"ReturnValue"_s).toInt(), server::parties::GuyCreated);
    EXPECT_EQ(answer.value(u"Message"_s).toString(), kCreated);
    const auto row = year->query(uR"sql(
            SELECT G_Name, G_Kind, Tax_GKind, Tax_Skind FROM Guys
            WHERE Guy_Code = '1000')sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    // The name was sent with a blank at its end and is stored without it.
    EXPECT_EQ(row.value(0, u"G_Name"_s).toString(), u"حساب مرکز"_s);
    EXPECT_EQ(row.value(0, u"G_Kind"_s).toInt(), 1);
    EXPECT_EQ(row.value(0, u"Tax_GKind"_s).toInt(), 2);
    // A null would also read as 0 in the next check, so it has to be ruled out first: the 0 that
    // was sent must be stored as a 0.
    ASSERT_FALSE(row.value(0, u"Tax_Skind"_s).isNull());
    EXPECT_EQ(row.value(0, u"Tax_Skind"_s).toInt(), 0);
    EXPECT_EQ(text(uR"sql(SELECT P_Code FROM Guys_Acc WHERE G_Code = '1000')sql"_s), u"20010001"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

// An opening amount of 250 on side 0, the debtor's, must come back as a debit of 250. With nothing
// on the other side the balance is the same 250, so a debit counts as positive.
TEST_P(PartyRoutinesTest, BalanceComesFromTheReviewProcedure)
{
    // Visibility is switched off in the year's options, so the balance does not depend on which
    // parties user 1 may see.
    year->exec(uR"sql(UPDATE Options SET VisUserIsActive = 0)sql"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    GuyValues v = party(u"4"_s, u"چهار"_s);
    v.opening = Currency::fromUnits(250);
    v.openingSide = 0;
    ASSERT_TRUE(parties::createGuy(v, GuySource::Entry, u"T"_s).ok());
    const parties::GuyBalance b = parties::guyBalance(u"4"_s);
    EXPECT_EQ(b.debit, Currency::fromUnits(250));
    EXPECT_EQ(b.balance(), Currency::fromUnits(250));
}

OUTLET_ON_FORM_ENGINES(PartyRoutinesTest);

} // namespace
