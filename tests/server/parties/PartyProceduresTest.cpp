// The party procedures on both engines: their return codes, the detail accounts, the opening balance,
// memberships, deletion and two workstations at once.

#include "PartiesFixture.h"

#include "base/Currency.h"
#include "base/DataProtection.h"
#include "server/core/InstallationKeys.h"
#include "server/core/UsageChecks.h"
#include "server/parties/PartyBalances.h"
#include "server/parties/PartyProcedures.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::parties;

namespace
{

// Adds a way to start over with an empty year in the middle of a test, and two readings of what
// the opening balance leaves behind: the lines of voucher -1 and a party's debit and credit
// totals.
class PartyProceduresTest : public PartiesFixture
{
public:
    // Each case of a table gets a year database of its own, in an installation of its own: a copy of the
    // test template takes its spare year, where a second year in the same installation built every table.
    void freshYear(int n)
    {
        const QString name = u"Case_%1"_s.arg(n);
        // The connection goes first, because the next line destroys the installation it was opened
        // on.
        db.reset();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(name, engine::DatabaseKind::Year);
        db = inst->connect(name);
    }
    qint64 openingLines() { return count(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = -1)sql"_s); }
    PartyTotals totals(const QString& code) { return partyTotals(*db, code); }
};

// before prepares the obstacle and may be empty, when a plain database will do. change is laid
// over the parameters of party 7, so a case names just what differs from a party that would be
// created.
struct NewGuyCase {
    const char* what;
    std::function<void(PartyProceduresTest&)> before;
    engine::Params change;
    int expected;
};

TEST_P(PartyProceduresTest, NewGuyAnswersEachCodeAndARefusalWritesNothing)
{
    // The amount is in ten-thousandths, so this is 500. The opening voucher and the capital
    // account matter only to a party with a balance: the same final voucher refuses this one and
    // lets the party without a balance through.
    const engine::Params balance{{u"BYPrice"_s, qint64(5'000'000)}};
    const NewGuyCase cases[] = {
        {"created", {}, {}, GuyCreated},
        {"opening voucher final", [](PartyProceduresTest& t) { t.finaliseOpeningVoucher(); }, balance,
         GuyOpeningFinal},
        {"final opening voucher without a balance",
         [](PartyProceduresTest& t) { t.finaliseOpeningVoucher(); },
         {},
         GuyCreated},
        {"no capital account",
         [](PartyProceduresTest& t) {
             t.db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = NULL)sql"_s);
         },
         balance, GuyNoCapitalAccount},
        {"capital account is a heading",
         [](PartyProceduresTest& t) {
             // 3001 is the heading above the capital account 30010001, so the setting is filled in
             // but names an account that cannot take a posting.
             t.db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = '3001')sql"_s);
         },
         balance, GuyNoCapitalAccount},
        {"code taken", [](PartyProceduresTest& t) { t.newGuy(guy(u"7"_s, u"ديگري"_s)); }, {}, GuyCodeTaken},
        {"name taken", [](PartyProceduresTest& t) { t.newGuy(guy(u"8"_s, u"احمدي"_s)); }, {}, GuyNameTaken},
        {"membership code taken",
         [](PartyProceduresTest& t) {
             // The other party holds M-1 while the new one sends it with blanks around it. The
             // refusal shows that the code is trimmed before it is compared.
             t.newGuy(with(guy(u"8"_s, u"ديگري"_s), {{u"G_RFIDCode"_s, u"M-1"_s}}));
         },
         {{u"G_RFIDCode"_s, u" M-1 "_s}},
         GuyMembershipTaken},
        {"debtors heading posted",
         [](PartyProceduresTest& t) {
             // A line posted on the debtors heading itself stands in the way of opening a party's
             // account beneath it, even for a party without a balance.
             t.db->exec(uR"sql(
                     INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH)
                     VALUES (99, '10020001', 0, 10000))sql"_s);
         },
         {},
         GuyHeadingPosted},
        {"no debtors heading",
         [](PartyProceduresTest& t) { t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = NULL)sql"_s); },
         {},
         GuyAccountFailed},
        {"mobile taken",
         [](PartyProceduresTest& t) {
             // The other party differs in code and name, so the mobile number is all that clashes.
             t.newGuy(with(guy(u"8"_s, u"ديگري"_s), {{u"mobile"_s, u"09120000001"_s}}));
         },
         {{u"mobile"_s, u"09120000001"_s}},
         GuyMobileTaken},
    };
    int n = 0;
    for (const NewGuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Most preparations change settings or parties that would spoil the next case, such as a
        // final opening voucher, so each case starts on a new database. The one made by SetUp is
        // dropped at the first turn.
        freshYear(++n);
        if (c.before)
            c.before(*this);
        // Counted after the preparation, which may itself add a party, an account or a voucher
        // line.
        const qint64 parties = count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s);
        const qint64 accounts = count(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s);
        const qint64 lines = count(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s);
        EXPECT_EQ(newGuy(with(guy(u"7"_s, u"احمدي"_s), c.change)), c.expected);
        if (c.expected == GuyCreated)
            continue;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s), parties);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s), accounts);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), lines);
    }
}

TEST_P(PartyProceduresTest, NewGuyRefusesBadInputWithAnErrorAndWritesNothing)
{
    // Input of the wrong form is reported by an exception, not by a return code. The rows try an
    // empty code, six digits, a letter, zero, a blank name and the kind 3; accepted codes have up
    // to five digits and the kinds are 0, 1 and 2.
    for (const auto& [code, name, kind] :
         {std::tuple{"", "نام", 0}, std::tuple{"123456", "نام", 0}, std::tuple{"12a", "نام", 0},
          std::tuple{"0", "نام", 0}, std::tuple{"5", "  ", 0}, std::tuple{"5", "نام", 3}}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(newGuy(guy(QString::fromUtf8(code), QString::fromUtf8(name), kind)),
                     engine::EngineError);
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s), 0);
}

TEST_P(PartyProceduresTest, NewGuyStoresTrimmedTextsAndNullForEmpty)
{
    // Blanks around the code, the name and the address must go, and a phone of blanks alone is
    // stored as NULL. A group of 0 means no group and is stored as NULL as well, while the credit
    // limit keeps its value in ten-thousandths, here 123.
    ASSERT_EQ(newGuy(with(guy(u" 12 "_s, u"  شرکت نمونه "_s), {{u"Addr"_s, u"  تهران "_s},
                                                               {u"Tel"_s, u"   "_s},
                                                               {u"BuyerKind"_s, u"S"_s},
                                                               {u"G_Group"_s, 0},
                                                               {u"G_Credit"_s, qint64(1'230'000)}})),
              GuyCreated);
    const auto r = db->query(uR"sql(
        SELECT Guy_Code, G_Name, Addr, Tel, BuyerKind, G_Group, G_Credit,
        G_Active FROM Guys)sql"_s);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"Guy_Code"_s).toString(), u"12"_s);
    EXPECT_EQ(r.value(0, u"G_Name"_s).toString(), u"شرکت نمونه"_s);
    EXPECT_EQ(r.value(0, u"Addr"_s).toString(), u"تهران"_s);
    EXPECT_TRUE(r.value(0, u"Tel"_s).isNull());
    EXPECT_EQ(r.value(0, u"BuyerKind"_s).toString(), u"S"_s);
    EXPECT_TRUE(r.value(0, u"G_Group"_s).isNull());
    EXPECT_EQ(r.value(0, u"G_Credit"_s).toLongLong(), 1'230'000);
    EXPECT_EQ(r.value(0, u"G_Active"_s).toInt(), 1);
    // A seller is always a wholesale buyer.
    ASSERT_EQ(newGuy(with(guy(u"13"_s, u"فروشنده"_s, 1), {{u"BuyerKind"_s, u"S"_s}})), GuyCreated);
    EXPECT_EQ(db->scalar(uR"sql(SELECT BuyerKind FROM Guys WHERE Guy_Code = '13')sql"_s).toString(), u"M"_s);
}

// A card password or loyalty-site password handed in the clear (an import, another program) is kept sealed
// with the installation's key; one the workstation sealed already is kept as it came.
TEST_P(PartyProceduresTest, NewGuySealsASecretHandedInTheClear)
{
    // Read through the test's connection, since this is the key New_Guy must use: what it seals is
    // opened with the same key further down.
    const QByteArray key = server::core::installationSecretKey(*db);
    ASSERT_EQ(key.size(), 32);
    const QString sealedBefore = platform::DataProtection::protectForInstallation(key, u"9999"_s);
    // One call carries both forms: a card password in the clear and a site password sealed
    // beforehand. The parameter is spelled LuyalitySitePass and the column LoyaltySitePass, and
    // both spellings have to stay as they are.
    ASSERT_EQ(newGuy(with(guy(u"21"_s, u"کارت دار"_s),
                          {{u"G_RFIDPass"_s, u"1234"_s}, {u"LuyalitySitePass"_s, sealedBefore}})),
              GuyCreated);
    const engine::ResultSet r =
        db->query(u"SELECT G_RFIDPass, LoyaltySitePass FROM Guys WHERE Guy_Code = '21'"_s);
    ASSERT_EQ(r.rowCount(), 1);
    const QString card = r.rows[0][0].toString();
    // The prefix marks a sealed text. The site password, which came with the seal on it, must be
    // equal character for character, since sealing it a second time would change it.
    EXPECT_TRUE(card.startsWith(u"vxdp2:"_s)) << card.toStdString();
    EXPECT_EQ(r.rows[0][1].toString(), sealedBefore);
    // The key is set for the whole process, because unprotect needs it, and is emptied at the end
    // so that later tests do not run with it. The checks in between are EXPECTs, so the emptying
    // is reached even when one fails.
    platform::setInstallationSecretKey(key);
    const platform::DataProtection protection = platform::DataProtection::forDatabases(QString());
    EXPECT_EQ(protection.unprotect(card), u"1234"_s);
    EXPECT_EQ(protection.unprotect(sealedBefore), u"9999"_s);
    platform::setInstallationSecretKey({});
}

TEST_P(PartyProceduresTest, AccountsLieUnderTheHeadingsOfTheKind)
{
    // Kind 0 is a buyer with an account under the debtors heading, 1 a seller with one under the
    // creditors heading, and 2 a colleague with one under each.
    ASSERT_EQ(newGuy(guy(u"1"_s, u"خريدار"_s, 0)), GuyCreated);
    ASSERT_EQ(newGuy(guy(u"2"_s, u"فروشنده"_s, 1)), GuyCreated);
    ASSERT_EQ(newGuy(guy(u"3"_s, u"همکار"_s, 2)), GuyCreated);
    ASSERT_EQ(newGuy(guy(u"4"_s, u"خريدار دوم"_s, 0)), GuyCreated);
    // An account code is the eight-digit heading followed by a five-digit serial: 10020001 and
    // 00001 give 1002000100001. The serial runs for each heading by itself and is not the party
    // code: party 4 gets 00003, because parties 1 and 3 took the first two debtors accounts.
    EXPECT_EQ(accountsOf(u"1"_s), QStringList{u"1002000100001"_s});
    EXPECT_EQ(accountsOf(u"2"_s), QStringList{u"2001000100001"_s});
    EXPECT_EQ(accountsOf(u"3"_s), (QStringList{u"1002000100002"_s, u"2001000100002"_s}));
    EXPECT_EQ(accountsOf(u"4"_s), QStringList{u"1002000100003"_s});
    const auto acc = db->query(uR"sql(
        SELECT Acc_Name, Acc_Level, P_Code, Has_Child FROM Accounting_Code
        WHERE Acc_Code = '2001000100001')sql"_s);
    ASSERT_EQ(acc.rowCount(), 1);
    EXPECT_EQ(acc.value(0, u"Acc_Name"_s).toString(), u"فروشنده"_s);
    EXPECT_EQ(acc.value(0, u"Acc_Level"_s).toInt(), 4);
    // The heading must be marked as having children once a party account lies under it.
    EXPECT_EQ(db->scalar(uR"sql(SELECT Has_Child FROM Accounting_Code WHERE Acc_Code = :H)sql"_s,
                         {{u"H"_s, kCreditors}})
                  .toInt(),
              1);

    // Guy_AccCode: the account under the heading of the kind asked; a colleague is taken as a buyer.
    const struct {
        const char* code;
        const char* kind;
        QVariant account;
    } cases[] = {{"1", "0", u"1002000100001"_s}, {"2", "1", u"2001000100001"_s},
                 {"3", "2", u"1002000100002"_s}, {"3", "1", u"2001000100002"_s},
                 {"1", "1", QVariant()},         {"99", "0", QVariant()}};
    for (const auto& c : cases) {
        const auto r = db->selectFunction(u"dbo.Guy_AccCode"_s, {{u"GCode"_s, QString::fromLatin1(c.code)},
                                                                 {u"GKind"_s, QString::fromLatin1(c.kind)}});
        // The function gives one row even when there is no account to name. A buyer asked for as a
        // seller and the unknown party 99 both get a row with NULL in it, not an empty result.
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value(0, u"Acc_Code"_s), c.account) << c.code << " " << c.kind;
    }
}

TEST_P(PartyProceduresTest, SharedCodeLinksTheEmployeesOrShareholdersAccount)
{
    // Two people with accounts already exist before any party does: an employee with serial 50
    // under the debtors heading and a shareholder with serial 70 under the creditors heading. The
    // rows are written directly, because the point is what New_Guy does when it finds them.
    db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند'))sql"_s);
    db->exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        VALUES ('1002000100050', 'کارمند', 4, '10020001'))sql"_s);
    db->exec(uR"sql(
        INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code)
        VALUES ('100001', '10020001', '1002000100050'))sql"_s);
    db->exec(uR"sql(INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'سهامدار'))sql"_s);
    db->exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        VALUES ('2001000100070', 'سهامدار', 4, '20010001'))sql"_s);
    db->exec(uR"sql(
            INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code)
            VALUES ('1', '20010001', '2001000100070'))sql"_s);

    // A colleague made from the employee shares the debtors account and gets a new creditors account.
    ASSERT_EQ(newGuy(with(guy(u"5"_s, u"کارمند"_s, 2), {{u"D_P_Code"_s, u"100001"_s}})), GuyCreated);
    // The new creditors account gets serial 71, one past the greatest under its heading, which is
    // the shareholder's 70; the unused numbers below it are left alone.
    EXPECT_EQ(accountsOf(u"5"_s), (QStringList{u"1002000100050"_s, u"2001000100071"_s}));
    ASSERT_EQ(newGuy(with(guy(u"6"_s, u"سهامدار"_s, 1), {{u"D_SH_Code"_s, u"1"_s}})), GuyCreated);
    EXPECT_EQ(accountsOf(u"6"_s), QStringList{u"2001000100070"_s});
    // An account already linked to another party is refused by its index, and nothing stays.
    EXPECT_EQ(violated([&] {
                  newGuy(with(guy(u"7"_s, u"دوباره"_s, 0), {{u"D_P_Code"_s, u"100001"_s}}));
              }),
              u"IX_Guys_Acc"_s);
    // The index refused the link to the account, by which time the party might already have been
    // written, so its row has to be undone with the rest.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '7')sql"_s), 0);
    // Deleting the party keeps the accounts it shared.
    ASSERT_EQ(delGuy(u"5"_s), GuyDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '1002000100050')sql"_s), 1);
    // Serial 71 was opened for this party by New_Guy and goes with it; serial 50 belongs to the
    // employee and was only linked.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '2001000100071')sql"_s), 0);
}

TEST_P(PartyProceduresTest, ConstraintNamesOfThePartyTables)
{
    ASSERT_EQ(newGuy(with(guy(u"1"_s, u"الف"_s), {{u"G_RFIDCode"_s, u"R1"_s}})), GuyCreated);
    // The rows go in by plain SQL, past the checks of New_Guy, so that the database itself has to
    // refuse them. A null membership code is sent as NULL.
    const auto insert = [&](const char* code, const char* name, const char* rfid) {
        return violated([&] {
            db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_RFIDCode) VALUES (:C, :N, :R))sql"_s,
                     {{u"C"_s, QString::fromUtf8(code)},
                      {u"N"_s, QString::fromUtf8(name)},
                      {u"R"_s, rfid ? QVariant(QString::fromUtf8(rfid)) : QVariant()}});
        });
    };
    // Each row below clashes in one column only: the code, then the name, then the membership
    // code. That way the reported name can belong to one constraint alone, and it must be the same
    // text on both engines.
    EXPECT_EQ(insert("1", "ب", nullptr), u"PK_Guy"_s);
    EXPECT_EQ(insert("2", "الف", nullptr), u"IX_Guys"_s);
    EXPECT_EQ(insert("3", "ج", "R1"), u"IX_G_RFIDCode"_s);
    EXPECT_EQ(violated([&] {
                  db->exec(uR"sql(
                    INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code)
                    VALUES ('1', '1002000100001', '10020001'))sql"_s);
              }),
              u"IX_Guys_Acc"_s);
}

TEST_P(PartyProceduresTest, OpeningBalanceIsPostedBalancedAndRepostedByAnEdit)
{
    const qint64 amount = 12'500'000; // 1,250
    // BYKind stays 0 from guy(), which puts the amount on the debit side of the party's account
    // and the same amount on the credit side of the capital account.
    ASSERT_EQ(newGuy(with(guy(u"1"_s, u"بدهکار"_s), {{u"BYPrice"_s, amount}})), GuyCreated);
    const auto lines = [&] {
        return db->query(uR"sql(
            SELECT Acc_Code, Type, BEDEH, BESTAN FROM Sanad WHERE Num = -1
            ORDER BY ID)sql"_s);
    };
    auto l = lines();
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.value(0, u"Acc_Code"_s).toString(), u"1002000100001"_s);
    EXPECT_EQ(l.value(0, u"BEDEH"_s).toLongLong(), amount);
    EXPECT_EQ(l.value(1, u"Acc_Code"_s).toString(), kCapital);
    EXPECT_EQ(l.value(1, u"BESTAN"_s).toLongLong(), amount);
    // The head of the opening voucher carries totals of its own, which have to follow the lines.
    // Balance is a flag and not an amount: 1 says that both sides are equal.
    const auto head =
        db->query(uR"sql(SELECT M_Num, T_BEDEH, T_BESTAN, Balance FROM HeadS WHERE A_Num = -1)sql"_s);
    ASSERT_EQ(head.rowCount(), 1);
    EXPECT_EQ(head.value(0, u"M_Num"_s).toInt(), 1);
    EXPECT_EQ(head.value(0, u"T_BEDEH"_s).toLongLong(), amount);
    EXPECT_EQ(head.value(0, u"Balance"_s).toInt(), 1);
    // The balance is debit less credit, so a debtor comes out positive and a creditor negative.
    EXPECT_EQ(totals(u"1"_s).balance(), amount);

    // A creditor's balance goes on the creditor side.
    ASSERT_EQ(newGuy(with(guy(u"2"_s, u"بستانکار"_s, 1), {{u"BYPrice"_s, qint64(30'000)}, {u"BYKind"_s, 1}})),
              GuyCreated);
    EXPECT_EQ(totals(u"2"_s).balance(), -30'000);

    // An edit of the amount and side takes the old lines back and posts new ones.
    ASSERT_EQ(
        editGuy(with(edit(u"1"_s, u"بدهکار"_s), {{u"N_BYPrice"_s, qint64(40'000)}, {u"N_BYKind"_s, 1}})),
        GuyEdited);
    EXPECT_EQ(totals(u"1"_s).balance(), -40'000);
    // Two parties with two lines each. Had the old pair of party 1 been left in place, there would
    // be 6.
    EXPECT_EQ(openingLines(), 4);
    // The difference of the head's totals, 0 when it is balanced: party 1 has 40,000 and party 2
    // has 30,000 in credit, and the capital account has their sum in debit.
    EXPECT_EQ(count(uR"sql(SELECT T_BEDEH - T_BESTAN FROM HeadS WHERE A_Num = -1)sql"_s), 0);
    // The account row keeps running totals besides the lines. The earlier debit of 12,500,000 must
    // be taken out again and the new credit put in, or the account and its lines would disagree.
    EXPECT_EQ(count(uR"sql(SELECT Bestan FROM Accounting_Code WHERE Acc_Code = '1002000100001')sql"_s),
              40'000);
    EXPECT_EQ(count(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '1002000100001')sql"_s), 0);
    // An edit to zero leaves no line of the party.
    ASSERT_EQ(editGuy(edit(u"1"_s, u"بدهکار"_s)), GuyEdited);
    // edit() sends an amount of 0. The two lines left are party 2's own and its line on the
    // capital account.
    EXPECT_EQ(openingLines(), 2);
    EXPECT_EQ(totals(u"1"_s).debit, 0);

    // Once the opening voucher is final, a balance change is refused; other changes go through.
    ASSERT_EQ(
        editGuy(with(edit(u"2"_s, u"بستانکار"_s, 1), {{u"N_BYPrice"_s, qint64(30'000)}, {u"N_BYKind"_s, 1}})),
        GuyEdited);
    EXPECT_EQ(openingLines(), 2) << "an unchanged balance is not re-posted";
    finaliseOpeningVoucher();
    // One value differs from what is stored, 31,000 against 30,000, and that is enough to refuse
    // the whole edit. The next call sends the stored balance with a new name and goes through, so
    // a final voucher blocks a changed balance and not the sending of one.
    EXPECT_EQ(
        editGuy(with(edit(u"2"_s, u"بستانکار"_s, 1), {{u"N_BYPrice"_s, qint64(31'000)}, {u"N_BYKind"_s, 1}})),
        EditOpeningFinal);
    EXPECT_EQ(editGuy(with(edit(u"2"_s, u"بستانکار تازه"_s, 1),
                           {{u"N_BYPrice"_s, qint64(30'000)}, {u"N_BYKind"_s, 1}})),
              GuyEdited);
    // Deleting this party would have to take its opening lines out of a final voucher, so it is
    // refused and the balance stays.
    EXPECT_EQ(delGuy(u"2"_s), DelGuyOpeningFinal);
    EXPECT_EQ(totals(u"2"_s).balance(), -30'000);
}

TEST_P(PartyProceduresTest, EditGuysAnswersEachCode)
{
    ASSERT_EQ(newGuy(with(guy(u"1"_s, u"اول"_s), {{u"Tel"_s, u"111"_s},
                                                  {u"mobile"_s, u"0911"_s},
                                                  {u"Fax"_s, u"222"_s},
                                                  {u"G_RFIDCode"_s, u"R1"_s}})),
              GuyCreated);
    // Party 2 is created with the phone number of party 1, which New_Guy allows; a mobile number
    // held by another party is refused. An edit looks at a phone number only when it changes.
    ASSERT_EQ(newGuy(with(guy(u"2"_s, u"دوم"_s), {{u"Tel"_s, u"111"_s}})), GuyCreated);
    // The cases run in this order on one database and build on each other. Both parties start with
    // the phone 111; the fifth case sends 111 for party 2 again and passes, the sixth moves party
    // 1 to 333, and so the seventh is a real change back to a number that party 2 holds.
    const struct {
        const char* what;
        engine::Params params;
        int expected;
    } cases[] = {
        {"missing party", edit(u"9"_s, u"نه"_s), EditGuyMissing},
        {"membership code of another", with(edit(u"2"_s, u"دوم"_s), {{u"G_RFIDCode"_s, u"R1"_s}}),
         EditMembershipTaken},
        {"mobile of another", with(edit(u"2"_s, u"دوم"_s), {{u"mobile"_s, u"0911"_s}}), EditMobileTaken},
        {"fax of another", with(edit(u"2"_s, u"دوم"_s), {{u"Tel"_s, u"111"_s}, {u"Fax"_s, u"222"_s}}),
         EditFaxTaken},
        {"unchanged shared phone", with(edit(u"2"_s, u"دوم"_s), {{u"Tel"_s, u"111"_s}}), GuyEdited},
        {"phone of another", with(edit(u"1"_s, u"اول"_s), {{u"Tel"_s, u"333"_s}}), GuyEdited},
        {"phone changed to another's", with(edit(u"1"_s, u"اول"_s), {{u"Tel"_s, u"111"_s}}), EditTelTaken},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editGuy(c.params), c.expected) << c.what;
    // The sixth case changed party 1's phone; the refused ones changed nothing.
    EXPECT_EQ(db->scalar(uR"sql(SELECT Tel FROM Guys WHERE Guy_Code = '1')sql"_s).toString(), u"333"_s);
    // Party 2 was refused the mobile 0911 and the fax 222, and nothing of those calls may have
    // stuck.
    EXPECT_TRUE(db->scalar(uR"sql(SELECT mobile FROM Guys WHERE Guy_Code = '2')sql"_s).isNull());
}

TEST_P(PartyProceduresTest, EditChangesTheRecordTheAccountNamesAndAKindsMissingAccount)
{
    ASSERT_EQ(newGuy(guy(u"1"_s, u"قديم"_s)), GuyCreated);
    // The kind goes from buyer to colleague, so a creditors account has to be opened beside the
    // debtors account the party has already. BuyerKind S is sent and M is stored, as for a seller.
    ASSERT_EQ(editGuy(with(edit(u"1"_s, u" جديد "_s, 2), {{u"G_Active"_s, 0},
                                                          {u"G_Credit"_s, qint64(70'000)},
                                                          {u"BuyerKind"_s, u"S"_s},
                                                          {u"Note"_s, u"يادداشت"_s}})),
              GuyEdited);
    const auto r =
        db->query(uR"sql(SELECT G_Name, G_Kind, G_Active, G_Credit, BuyerKind, Note FROM Guys)sql"_s);
    EXPECT_EQ(r.value(0, u"G_Name"_s).toString(), u"جديد"_s);
    EXPECT_EQ(r.value(0, u"G_Kind"_s).toInt(), 2);
    EXPECT_EQ(r.value(0, u"G_Active"_s).toInt(), 0);
    EXPECT_EQ(r.value(0, u"G_Credit"_s).toLongLong(), 70'000);
    EXPECT_EQ(r.value(0, u"BuyerKind"_s).toString(), u"M"_s);
    EXPECT_EQ(r.value(0, u"Note"_s).toString(), u"يادداشت"_s);
    EXPECT_EQ(accountsOf(u"1"_s), (QStringList{u"1002000100001"_s, u"2001000100001"_s}));
    // DISTINCT over both accounts gives a single name, so the older account was renamed along with
    // the party and the new one was opened under the new name, trimmed in both.
    EXPECT_EQ(column(uR"sql(
        SELECT DISTINCT Acc_Name FROM Accounting_Code WHERE Acc_Code IN
        ('1002000100001', '2001000100001'))sql"_s),
              QStringList{u"جديد"_s});
    // A credit limit sent as NULL (0 in the dialog) is stored NULL.
    ASSERT_EQ(editGuy(edit(u"1"_s, u"جديد"_s, 2)), GuyEdited);
    EXPECT_TRUE(db->scalar(uR"sql(SELECT G_Credit FROM Guys)sql"_s).isNull());
}

TEST_P(PartyProceduresTest, MembershipsFollowTheListExactly)
{
    // Four groups are made and the lists use 2, 3 and 4, so a group the lists leave out would show
    // up if it gained the party.
    for (int id = 1; id <= 4; ++id)
        db->exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id) VALUES (:Id, :Name, 0))sql"_s,
                 {{u"Id"_s, id}, {u"Name"_s, u"گروه %1"_s.arg(id)}});
    const auto members = [&] {
        return column(uR"sql(SELECT GG_ID FROM Guy_Group_Member WHERE Guy_Code = '1' ORDER BY GG_ID)sql"_s);
    };
    // A group named twice in the list counts once: 2,3,2 gives the memberships 2 and 3.
    ASSERT_EQ(newGuy(with(guy(u"1"_s, u"عضو"_s), {{u"GG_MemList"_s, u"2,3,2"_s}})), GuyCreated);
    EXPECT_EQ(members(), (QStringList{u"2"_s, u"3"_s}));
    // The list replaces the memberships and does not add to them: from 2 and 3 to the list 3, 4
    // means that 2 goes, 3 stays and 4 comes. A blank after the comma does no harm.
    ASSERT_EQ(editGuy(with(edit(u"1"_s, u"عضو"_s), {{u"GG_MemList"_s, u"3, 4"_s}})), GuyEdited);
    EXPECT_EQ(members(), (QStringList{u"3"_s, u"4"_s}));
    // edit() sends the list as NULL, which means no groups and not leave them as they are.
    ASSERT_EQ(editGuy(edit(u"1"_s, u"عضو"_s)), GuyEdited);
    EXPECT_TRUE(members().isEmpty());
    // A list naming no group is an error that changes nothing.
    EXPECT_THROW(editGuy(with(edit(u"1"_s, u"عوض"_s), {{u"GG_MemList"_s, u"1,x"_s}})), engine::EngineError);
    EXPECT_ANY_THROW(editGuy(with(edit(u"1"_s, u"عوض"_s), {{u"GG_MemList"_s, u"9"_s}})));
    // Both failing edits also carried a new name. The old one is still there, so a bad list undoes
    // the whole edit and not the memberships alone.
    EXPECT_EQ(db->scalar(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = '1')sql"_s).toString(), u"عضو"_s);
}

TEST_P(PartyProceduresTest, DelGuyAnswersEachCodeAndRemovesWhatIsTheParties)
{
    ASSERT_EQ(newGuy(guy(u"1"_s, u"کارکرده"_s)), GuyCreated);
    // One posting on the party's account outside the opening voucher is enough to refuse its
    // deletion.
    post(u"1002000100001"_s, kCapital, 10'000);
    EXPECT_EQ(delGuy(u"1"_s), DelGuyPosted);

    ASSERT_EQ(newGuy(guy(u"2"_s, u"در سند"_s)), GuyCreated);
    ASSERT_EQ(newGuy(guy(u"3"_s, u"در فاکتور"_s)), GuyCreated);
    // A table made for this test plays the part of documents that name a party. Kind 2 and kind 5
    // are told apart by the two checks registered below, each with an order and an answer of its
    // own; :Key receives the party code.
    db->exec(uR"sql(CREATE TABLE Doc_Test (G_Code VARCHAR(5), Kind INT))sql"_s);
    db->exec(uR"sql(INSERT INTO Doc_Test VALUES ('2', 2), ('3', 5))sql"_s);
    server::core::registerUsageCheck({QLatin1String(kPartyUsageSubject), 10, DelGuyAttached,
                                      uR"sql(SELECT 1 FROM Doc_Test WHERE G_Code = :Key AND Kind = 2)sql"_s,
                                      u"Doc_Test"_s});
    server::core::registerUsageCheck({QLatin1String(kPartyUsageSubject), 20, DelGuyUsed,
                                      uR"sql(SELECT 1 FROM Doc_Test WHERE G_Code = :Key AND Kind = 5)sql"_s,
                                      u"Doc_Test"_s});
    EXPECT_EQ(delGuy(u"2"_s), DelGuyAttached);
    EXPECT_EQ(delGuy(u"3"_s), DelGuyUsed);
    // Parties 2 and 3 are deleted further down, which works only when no row names them any more.
    db->exec(uR"sql(DELETE FROM Doc_Test)sql"_s);

    // Its opening lines, accounts, memberships and the tie of its phone-book entry go with it.
    db->exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name) VALUES (1, 'گروه'))sql"_s);
    // Party 4 has everything a deletion must clear away: an opening balance, a membership, an
    // account and, from the next call on, a phone-book entry.
    ASSERT_EQ(
        newGuy(with(guy(u"4"_s, u"حذفي"_s), {{u"BYPrice"_s, qint64(20'000)}, {u"GG_MemList"_s, u"1"_s}})),
        GuyCreated);
    ASSERT_EQ(call(u"New_Tele;1"_s, {{u"Guys_Code"_s, u"4"_s}, {u"Name"_s, u"حذفي"_s}}), TeleAdded);
    ASSERT_EQ(delGuy(u"4"_s), GuyDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '4')sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '4')sql"_s), 0);
    // Serial 4, because each of the four buyers created in turn took the next account under the
    // debtors heading.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '1002000100004')sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group_Member)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = -1)sql"_s), 0);
    // The phone-book entry itself stays and just loses its party code.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TelePhone WHERE Guys_Code IS NULL)sql"_s), 1);
    EXPECT_EQ(delGuy(u"2"_s), GuyDeleted);
    EXPECT_EQ(delGuy(u"2"_s), GuyDeleted) << "a party already gone";
    // The last child of the heading gone, the heading has no children.
    ASSERT_EQ(delGuy(u"3"_s), GuyDeleted);
    // The one account still under the debtors heading is party 1's, which its posting protects
    // from deletion.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = '10020001')sql"_s), 1);
}

TEST_P(PartyProceduresTest, LastGuyCodeIsOnePastTheGreatestThenTheLowestFree)
{
    // The suggestion comes as an output value, so the procedure is called directly; call() would
    // give the return code alone.
    const auto next = [&] { return db->call(u"Last_Guy_Code;1"_s, {}).output(u"G_Code"_s).toString(); };
    EXPECT_EQ(next(), u"1"_s);
    ASSERT_EQ(newGuy(guy(u"1000"_s, u"مرکز"_s)), GuyCreated);
    // Compared as text, 999 would come after 1000 and the answer would be 1000 again. The expected
    // 1001 shows that codes are compared as numbers.
    ASSERT_EQ(newGuy(guy(u"999"_s, u"نهصد"_s)), GuyCreated);
    // Written directly, because New_Guy refuses a code with a letter in it. Such a row must not
    // disturb the search for the next number.
    db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('X1', 'دستي'))sql"_s);
    EXPECT_EQ(next(), u"1001"_s);
    // 99999 is the greatest five-digit code, so nothing is left above it and the search turns to
    // the lowest free number. With 1 taken as well, that is 2.
    ASSERT_EQ(newGuy(guy(u"99999"_s, u"آخر"_s)), GuyCreated);
    ASSERT_EQ(newGuy(guy(u"1"_s, u"يک"_s)), GuyCreated);
    EXPECT_EQ(next(), u"2"_s);
}

TEST_P(PartyProceduresTest, TwoConnectionsCreatingOneCodeOneGetsCodeTaken)
{
    // Each thread writes to its own element and the vectors are not resized, so no lock is needed.
    // They are read after both joins.
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    auto station = [this, &answers, &errors](int which) {
        // An exception leaving a thread's function would end the whole process, so its text is
        // kept and checked in the main thread.
        try {
            // Each station opens a connection of its own, so that the two calls really meet in the
            // database. The names differ, which leaves the code 500 as the one thing they fight
            // over.
            auto c = inst->connect(u"Shop_1403"_s);
            answers[size_t(which)] =
                c->call(u"New_Guy;1"_s, guy(u"500"_s, u"ايستگاه %1"_s.arg(which))).returnValue;
        } catch (const std::exception& e) {
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(station, 0);
    std::thread t2(station, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Which station wins is left open. Sorting puts the two answers in a fixed order for the
    // comparison, by the numeric value of the codes.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{GuyCodeTaken, GuyCreated}));
    // The loser must not have left an account link behind: a buyer has one account, so the winner
    // accounts for the single row.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '500')sql"_s), 1);
}

TEST_P(PartyProceduresTest, NewTeleAnswersEachCode)
{
    // A null pointer is sent as NULL, so a case can leave out the phone or the mobile number.
    const auto tele = [&](const char* name, const char* tel, const char* mobile) {
        return call(u"New_Tele;1"_s,
                    {{u"Name"_s, QString::fromUtf8(name)},
                     {u"Tel_1"_s, tel ? QVariant(QString::fromUtf8(tel)) : QVariant()},
                     {u"Mobile"_s, mobile ? QVariant(QString::fromUtf8(mobile)) : QVariant()}});
    };
    // The four calls build on each other. Name and phone are refused as a pair, so the same name
    // with the phone 222 is accepted, while a mobile number is refused by itself, whatever the
    // name. Two entries are left.
    EXPECT_EQ(tele("علي", "111", "0912"), TeleAdded);
    EXPECT_EQ(tele("علي", "111", nullptr), TeleNameAndPhoneTaken);
    EXPECT_EQ(tele("علي", "222", nullptr), TeleAdded);
    EXPECT_EQ(tele("رضا", nullptr, "0912"), TeleMobileTaken);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TelePhone)sql"_s), 2);
}

TEST_P(PartyProceduresTest, BalancesSumEveryAccountOfTheParty)
{
    ASSERT_EQ(newGuy(with(guy(u"1"_s, u"همکار"_s, 2), {{u"BYPrice"_s, qint64(10'000)}})), GuyCreated);
    ASSERT_EQ(newGuy(guy(u"2"_s, u"ديگر"_s)), GuyCreated);
    // Party 1 is a colleague with an account under each heading. Its debit is the opening 10,000
    // plus these 50,000 on the debtors account, and its credit is the 80,000 on the creditors
    // account, so the totals are right only when both accounts are added up.
    post(u"1002000100001"_s, u"40010001"_s, 50'000);
    post(u"50010001"_s, u"2001000100001"_s, 80'000);
    post(u"1002000100002"_s, u"40010001"_s, 7'000); // party 2's

    const auto review = db->call(u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, u"1"_s}});
    EXPECT_EQ(review.returnValue, GuyTotalsRead);
    // The outputs come as Currency values; raw() gives the whole number behind them, which is
    // compared without any rounding.
    EXPECT_EQ(review.output(u"_SumBedeh"_s).value<Currency>().raw(), 60'000);
    EXPECT_EQ(review.output(u"_SumBestan"_s).value<Currency>().raw(), 80'000);
    // The two functions take the same parameters and differ in name and result column. TaDate is
    // the last day counted, and NULL sets no limit.
    const auto fn = [&](const char* name, const char* column, const QVariant& before) {
        return db
            ->selectFunction(QString::fromLatin1(name), {{u"GCode"_s, u"1"_s},
                                                         {u"RepKind"_s, u"ACC"_s},
                                                         {u"TaDate"_s, before},
                                                         {u"WithCloseVoucher"_s, 0},
                                                         {u"BillWithAghsat"_s, 0}})
            .value(0, QString::fromLatin1(column))
            .toLongLong();
    };
    EXPECT_EQ(fn("dbo.GuysBedeh", "S_Bedeh", QVariant()), 60'000);
    EXPECT_EQ(fn("dbo.GuysBestan", "S_Bestan", QVariant()), 80'000);
    EXPECT_EQ(fn("dbo.GuysBedeh", "S_Bedeh", u"1300/01/01"_s), 0) << "nothing before that day";

    // One aggregate gives every party's totals.
    const auto all = db->query(partyTotalsStatement(u"1 = 1"_s) + u" ORDER BY G_Code"_s);
    ASSERT_EQ(all.rowCount(), 2);
    EXPECT_EQ(all.value(0, u"SumBedeh"_s).toLongLong(), 60'000);
    EXPECT_EQ(all.value(0, u"SumBestan"_s).toLongLong(), 80'000);
    EXPECT_EQ(all.value(1, u"SumBedeh"_s).toLongLong(), 7'000);
    EXPECT_EQ(all.value(1, u"SumBestan"_s).toLongLong(), 0);
    // A party without lines has zeros.
    const auto none = db->call(u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, u"77"_s}});
    // The code 77 belongs to no party at all, and the call still answers with a 0 instead of
    // failing.
    EXPECT_EQ(none.output(u"_SumBedeh"_s).value<Currency>().raw(), 0);
}

OUTLET_ON_ALL_ENGINES(PartyProceduresTest);

} // namespace
