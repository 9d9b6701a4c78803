// The party procedures on both engines: their return codes, the detail accounts, the opening balance,
// memberships, deletion and two workstations at once.

#include "PartiesFixture.h"

#include "core/base/Currency.h"
#include "server/core/UsageChecks.h"
#include "server/parties/PartyBalances.h"
#include "server/parties/PartyProcedures.h"

#include <thread>

using namespace server::parties;

namespace
{

class PartyProceduresTest : public PartiesFixture
{
public:
    // Each case of a table gets a year database of its own.
    void freshYear(int n)
    {
        const QString name = QStringLiteral("Case_%1").arg(n);
        inst->engine().createDatabase(name, engine::DatabaseKind::Year);
        db = inst->connect(name);
    }
    qint64 openingLines() { return count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = -1")); }
    PartyTotals totals(const QString& code) { return partyTotals(*db, code); }
};

struct NewGuyCase {
    const char* what;
    std::function<void(PartyProceduresTest&)> before;
    engine::Params change;
    int expected;
};

TEST_P(PartyProceduresTest, NewGuyAnswersEachCodeAndARefusalWritesNothing)
{
    const engine::Params balance{{QStringLiteral("BYPrice"), qint64(5'000'000)}};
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
             t.db->exec(QStringLiteral("UPDATE AutoHesab SET AccCode_Sarmayeh = NULL"));
         },
         balance, GuyNoCapitalAccount},
        {"capital account is a heading",
         [](PartyProceduresTest& t) {
             t.db->exec(QStringLiteral("UPDATE AutoHesab SET AccCode_Sarmayeh = '3001'"));
         },
         balance, GuyNoCapitalAccount},
        {"code taken",
         [](PartyProceduresTest& t) { t.newGuy(guy(QStringLiteral("7"), QStringLiteral("ديگري"))); },
         {},
         GuyCodeTaken},
        {"name taken",
         [](PartyProceduresTest& t) { t.newGuy(guy(QStringLiteral("8"), QStringLiteral("احمدي"))); },
         {},
         GuyNameTaken},
        {"membership code taken",
         [](PartyProceduresTest& t) {
             t.newGuy(with(guy(QStringLiteral("8"), QStringLiteral("ديگري")),
                           {{QStringLiteral("G_RFIDCode"), QStringLiteral("M-1")}}));
         },
         {{QStringLiteral("G_RFIDCode"), QStringLiteral(" M-1 ")}},
         GuyMembershipTaken},
        {"debtors heading posted",
         [](PartyProceduresTest& t) {
             t.db->exec(QStringLiteral(
                 "INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH) VALUES (99, '10020001', 0, 10000)"));
         },
         {},
         GuyHeadingPosted},
        {"no debtors heading",
         [](PartyProceduresTest& t) { t.db->exec(QStringLiteral("UPDATE AutoCode SET Acc_Bedeh = NULL")); },
         {},
         GuyAccountFailed},
        {"mobile taken",
         [](PartyProceduresTest& t) {
             t.newGuy(with(guy(QStringLiteral("8"), QStringLiteral("ديگري")),
                           {{QStringLiteral("mobile"), QStringLiteral("09120000001")}}));
         },
         {{QStringLiteral("mobile"), QStringLiteral("09120000001")}},
         GuyMobileTaken},
    };
    int n = 0;
    for (const NewGuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear(++n);
        if (c.before)
            c.before(*this);
        const qint64 parties = count(QStringLiteral("SELECT COUNT(*) FROM Guys"));
        const qint64 accounts = count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code"));
        const qint64 lines = count(QStringLiteral("SELECT COUNT(*) FROM Sanad"));
        EXPECT_EQ(newGuy(with(guy(QStringLiteral("7"), QStringLiteral("احمدي")), c.change)), c.expected);
        if (c.expected == GuyCreated)
            continue;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys")), parties);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code")), accounts);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), lines);
    }
}

TEST_P(PartyProceduresTest, NewGuyRefusesBadInputWithAnErrorAndWritesNothing)
{
    for (const auto& [code, name, kind] :
         {std::tuple{"", "نام", 0}, std::tuple{"123456", "نام", 0}, std::tuple{"12a", "نام", 0},
          std::tuple{"0", "نام", 0}, std::tuple{"5", "  ", 0}, std::tuple{"5", "نام", 3}}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(newGuy(guy(QString::fromUtf8(code), QString::fromUtf8(name), kind)),
                     engine::EngineError);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys")), 0);
}

TEST_P(PartyProceduresTest, NewGuyStoresTrimmedTextsAndNullForEmpty)
{
    ASSERT_EQ(newGuy(with(guy(QStringLiteral(" 12 "), QStringLiteral("  شرکت نمونه ")),
                          {{QStringLiteral("Addr"), QStringLiteral("  تهران ")},
                           {QStringLiteral("Tel"), QStringLiteral("   ")},
                           {QStringLiteral("BuyerKind"), QStringLiteral("S")},
                           {QStringLiteral("G_Group"), 0},
                           {QStringLiteral("G_Credit"), qint64(1'230'000)}})),
              GuyCreated);
    const auto r =
        db->query(QStringLiteral("SELECT Guy_Code, G_Name, Addr, Tel, BuyerKind, G_Group, G_Credit, "
                                 "G_Active FROM Guys"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("Guy_Code")).toString(), QStringLiteral("12"));
    EXPECT_EQ(r.value(0, QStringLiteral("G_Name")).toString(), QStringLiteral("شرکت نمونه"));
    EXPECT_EQ(r.value(0, QStringLiteral("Addr")).toString(), QStringLiteral("تهران"));
    EXPECT_TRUE(r.value(0, QStringLiteral("Tel")).isNull());
    EXPECT_EQ(r.value(0, QStringLiteral("BuyerKind")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(r.value(0, QStringLiteral("G_Group")).isNull());
    EXPECT_EQ(r.value(0, QStringLiteral("G_Credit")).toLongLong(), 1'230'000);
    EXPECT_EQ(r.value(0, QStringLiteral("G_Active")).toInt(), 1);
    // A seller is always a wholesale buyer.
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("13"), QStringLiteral("فروشنده"), 1),
                          {{QStringLiteral("BuyerKind"), QStringLiteral("S")}})),
              GuyCreated);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT BuyerKind FROM Guys WHERE Guy_Code = '13'")).toString(),
              QStringLiteral("M"));
}

TEST_P(PartyProceduresTest, AccountsLieUnderTheHeadingsOfTheKind)
{
    ASSERT_EQ(newGuy(guy(QStringLiteral("1"), QStringLiteral("خريدار"), 0)), GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("2"), QStringLiteral("فروشنده"), 1)), GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("3"), QStringLiteral("همکار"), 2)), GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("4"), QStringLiteral("خريدار دوم"), 0)), GuyCreated);
    EXPECT_EQ(accountsOf(QStringLiteral("1")), QStringList{QStringLiteral("1002000100001")});
    EXPECT_EQ(accountsOf(QStringLiteral("2")), QStringList{QStringLiteral("2001000100001")});
    EXPECT_EQ(accountsOf(QStringLiteral("3")),
              (QStringList{QStringLiteral("1002000100002"), QStringLiteral("2001000100002")}));
    EXPECT_EQ(accountsOf(QStringLiteral("4")), QStringList{QStringLiteral("1002000100003")});
    const auto acc =
        db->query(QStringLiteral("SELECT Acc_Name, Acc_Level, P_Code, Has_Child FROM Accounting_Code "
                                 "WHERE Acc_Code = '2001000100001'"));
    ASSERT_EQ(acc.rowCount(), 1);
    EXPECT_EQ(acc.value(0, QStringLiteral("Acc_Name")).toString(), QStringLiteral("فروشنده"));
    EXPECT_EQ(acc.value(0, QStringLiteral("Acc_Level")).toInt(), 4);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Has_Child FROM Accounting_Code WHERE Acc_Code = :H"),
                         {{QStringLiteral("H"), kCreditors}})
                  .toInt(),
              1);

    // Guy_AccCode: the account under the heading of the kind asked; a colleague is taken as a buyer.
    const struct {
        const char* code;
        const char* kind;
        QVariant account;
    } cases[] = {{"1", "0", QStringLiteral("1002000100001")},
                 {"2", "1", QStringLiteral("2001000100001")},
                 {"3", "2", QStringLiteral("1002000100002")},
                 {"3", "1", QStringLiteral("2001000100002")},
                 {"1", "1", QVariant()},
                 {"99", "0", QVariant()}};
    for (const auto& c : cases) {
        const auto r = db->selectFunction(QStringLiteral("dbo.Guy_AccCode"),
                                          {{QStringLiteral("GCode"), QString::fromLatin1(c.code)},
                                           {QStringLiteral("GKind"), QString::fromLatin1(c.kind)}});
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value(0, QStringLiteral("Acc_Code")), c.account) << c.code << " " << c.kind;
    }
}

TEST_P(PartyProceduresTest, SharedCodeLinksTheEmployeesOrShareholdersAccount)
{
    db->exec(QStringLiteral("INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند')"));
    db->exec(QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) "
                            "VALUES ('1002000100050', 'کارمند', 4, '10020001')"));
    db->exec(QStringLiteral("INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) "
                            "VALUES ('100001', '10020001', '1002000100050')"));
    db->exec(QStringLiteral("INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'سهامدار')"));
    db->exec(QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) "
                            "VALUES ('2001000100070', 'سهامدار', 4, '20010001')"));
    db->exec(QStringLiteral(
        "INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('1', '20010001', '2001000100070')"));

    // A colleague made from the employee shares the debtors account and gets a new creditors account.
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("5"), QStringLiteral("کارمند"), 2),
                          {{QStringLiteral("D_P_Code"), QStringLiteral("100001")}})),
              GuyCreated);
    EXPECT_EQ(accountsOf(QStringLiteral("5")),
              (QStringList{QStringLiteral("1002000100050"), QStringLiteral("2001000100071")}));
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("6"), QStringLiteral("سهامدار"), 1),
                          {{QStringLiteral("D_SH_Code"), QStringLiteral("1")}})),
              GuyCreated);
    EXPECT_EQ(accountsOf(QStringLiteral("6")), QStringList{QStringLiteral("2001000100070")});
    // An account already linked to another party is refused by its index, and nothing stays.
    EXPECT_EQ(violated([&] {
                  newGuy(with(guy(QStringLiteral("7"), QStringLiteral("دوباره"), 0),
                              {{QStringLiteral("D_P_Code"), QStringLiteral("100001")}}));
              }),
              QStringLiteral("IX_Guys_Acc"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys WHERE Guy_Code = '7'")), 0);
    // Deleting the party keeps the accounts it shared.
    ASSERT_EQ(delGuy(QStringLiteral("5")), GuyDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '1002000100050'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '2001000100071'")),
              0);
}

TEST_P(PartyProceduresTest, ConstraintNamesOfThePartyTables)
{
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("1"), QStringLiteral("الف")),
                          {{QStringLiteral("G_RFIDCode"), QStringLiteral("R1")}})),
              GuyCreated);
    const auto insert = [&](const char* code, const char* name, const char* rfid) {
        return violated([&] {
            db->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name, G_RFIDCode) VALUES (:C, :N, :R)"),
                     {{QStringLiteral("C"), QString::fromUtf8(code)},
                      {QStringLiteral("N"), QString::fromUtf8(name)},
                      {QStringLiteral("R"), rfid ? QVariant(QString::fromUtf8(rfid)) : QVariant()}});
        });
    };
    EXPECT_EQ(insert("1", "ب", nullptr), QStringLiteral("PK_Guy"));
    EXPECT_EQ(insert("2", "الف", nullptr), QStringLiteral("IX_Guys"));
    EXPECT_EQ(insert("3", "ج", "R1"), QStringLiteral("IX_G_RFIDCode"));
    EXPECT_EQ(
        violated([&] {
            db->exec(QStringLiteral(
                "INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1', '1002000100001', '10020001')"));
        }),
        QStringLiteral("IX_Guys_Acc"));
}

TEST_P(PartyProceduresTest, OpeningBalanceIsPostedBalancedAndRepostedByAnEdit)
{
    const qint64 amount = 12'500'000; // 1,250
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("1"), QStringLiteral("بدهکار")),
                          {{QStringLiteral("BYPrice"), amount}})),
              GuyCreated);
    const auto lines = [&] {
        return db->query(
            QStringLiteral("SELECT Acc_Code, Type, BEDEH, BESTAN FROM Sanad WHERE Num = -1 ORDER BY ID"));
    };
    auto l = lines();
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.value(0, QStringLiteral("Acc_Code")).toString(), QStringLiteral("1002000100001"));
    EXPECT_EQ(l.value(0, QStringLiteral("BEDEH")).toLongLong(), amount);
    EXPECT_EQ(l.value(1, QStringLiteral("Acc_Code")).toString(), kCapital);
    EXPECT_EQ(l.value(1, QStringLiteral("BESTAN")).toLongLong(), amount);
    const auto head =
        db->query(QStringLiteral("SELECT M_Num, T_BEDEH, T_BESTAN, Balance FROM HeadS WHERE A_Num = -1"));
    ASSERT_EQ(head.rowCount(), 1);
    EXPECT_EQ(head.value(0, QStringLiteral("M_Num")).toInt(), 1);
    EXPECT_EQ(head.value(0, QStringLiteral("T_BEDEH")).toLongLong(), amount);
    EXPECT_EQ(head.value(0, QStringLiteral("Balance")).toInt(), 1);
    EXPECT_EQ(totals(QStringLiteral("1")).balance(), amount);

    // A creditor's balance goes on the creditor side.
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("2"), QStringLiteral("بستانکار"), 1),
                          {{QStringLiteral("BYPrice"), qint64(30'000)}, {QStringLiteral("BYKind"), 1}})),
              GuyCreated);
    EXPECT_EQ(totals(QStringLiteral("2")).balance(), -30'000);

    // An edit of the amount and side takes the old lines back and posts new ones.
    ASSERT_EQ(editGuy(with(edit(QStringLiteral("1"), QStringLiteral("بدهکار")),
                           {{QStringLiteral("N_BYPrice"), qint64(40'000)}, {QStringLiteral("N_BYKind"), 1}})),
              GuyEdited);
    EXPECT_EQ(totals(QStringLiteral("1")).balance(), -40'000);
    EXPECT_EQ(openingLines(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT T_BEDEH - T_BESTAN FROM HeadS WHERE A_Num = -1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Bestan FROM Accounting_Code WHERE Acc_Code = '1002000100001'")),
              40'000);
    EXPECT_EQ(count(QStringLiteral("SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = '1002000100001'")), 0);
    // An edit to zero leaves no line of the party.
    ASSERT_EQ(editGuy(edit(QStringLiteral("1"), QStringLiteral("بدهکار"))), GuyEdited);
    EXPECT_EQ(openingLines(), 2);
    EXPECT_EQ(totals(QStringLiteral("1")).debit, 0);

    // Once the opening voucher is final, a balance change is refused; other changes go through.
    ASSERT_EQ(editGuy(with(edit(QStringLiteral("2"), QStringLiteral("بستانکار"), 1),
                           {{QStringLiteral("N_BYPrice"), qint64(30'000)}, {QStringLiteral("N_BYKind"), 1}})),
              GuyEdited);
    EXPECT_EQ(openingLines(), 2) << "an unchanged balance is not re-posted";
    finaliseOpeningVoucher();
    EXPECT_EQ(editGuy(with(edit(QStringLiteral("2"), QStringLiteral("بستانکار"), 1),
                           {{QStringLiteral("N_BYPrice"), qint64(31'000)}, {QStringLiteral("N_BYKind"), 1}})),
              EditOpeningFinal);
    EXPECT_EQ(editGuy(with(edit(QStringLiteral("2"), QStringLiteral("بستانکار تازه"), 1),
                           {{QStringLiteral("N_BYPrice"), qint64(30'000)}, {QStringLiteral("N_BYKind"), 1}})),
              GuyEdited);
    EXPECT_EQ(delGuy(QStringLiteral("2")), DelGuyOpeningFinal);
    EXPECT_EQ(totals(QStringLiteral("2")).balance(), -30'000);
}

TEST_P(PartyProceduresTest, EditGuysAnswersEachCode)
{
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("1"), QStringLiteral("اول")),
                          {{QStringLiteral("Tel"), QStringLiteral("111")},
                           {QStringLiteral("mobile"), QStringLiteral("0911")},
                           {QStringLiteral("Fax"), QStringLiteral("222")},
                           {QStringLiteral("G_RFIDCode"), QStringLiteral("R1")}})),
              GuyCreated);
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("2"), QStringLiteral("دوم")),
                          {{QStringLiteral("Tel"), QStringLiteral("111")}})),
              GuyCreated);
    const struct {
        const char* what;
        engine::Params params;
        int expected;
    } cases[] = {
        {"missing party", edit(QStringLiteral("9"), QStringLiteral("نه")), EditGuyMissing},
        {"membership code of another",
         with(edit(QStringLiteral("2"), QStringLiteral("دوم")),
              {{QStringLiteral("G_RFIDCode"), QStringLiteral("R1")}}),
         EditMembershipTaken},
        {"mobile of another",
         with(edit(QStringLiteral("2"), QStringLiteral("دوم")),
              {{QStringLiteral("mobile"), QStringLiteral("0911")}}),
         EditMobileTaken},
        {"fax of another",
         with(edit(QStringLiteral("2"), QStringLiteral("دوم")),
              {{QStringLiteral("Tel"), QStringLiteral("111")},
               {QStringLiteral("Fax"), QStringLiteral("222")}}),
         EditFaxTaken},
        {"unchanged shared phone",
         with(edit(QStringLiteral("2"), QStringLiteral("دوم")),
              {{QStringLiteral("Tel"), QStringLiteral("111")}}),
         GuyEdited},
        {"phone of another",
         with(edit(QStringLiteral("1"), QStringLiteral("اول")),
              {{QStringLiteral("Tel"), QStringLiteral("333")}}),
         GuyEdited},
        {"phone changed to another's",
         with(edit(QStringLiteral("1"), QStringLiteral("اول")),
              {{QStringLiteral("Tel"), QStringLiteral("111")}}),
         EditTelTaken},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editGuy(c.params), c.expected) << c.what;
    // The sixth case changed party 1's phone; the refused ones changed nothing.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Tel FROM Guys WHERE Guy_Code = '1'")).toString(),
              QStringLiteral("333"));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT mobile FROM Guys WHERE Guy_Code = '2'")).isNull());
}

TEST_P(PartyProceduresTest, EditChangesTheRecordTheAccountNamesAndAKindsMissingAccount)
{
    ASSERT_EQ(newGuy(guy(QStringLiteral("1"), QStringLiteral("قديم"))), GuyCreated);
    ASSERT_EQ(editGuy(with(edit(QStringLiteral("1"), QStringLiteral(" جديد "), 2),
                           {{QStringLiteral("G_Active"), 0},
                            {QStringLiteral("G_Credit"), qint64(70'000)},
                            {QStringLiteral("BuyerKind"), QStringLiteral("S")},
                            {QStringLiteral("Note"), QStringLiteral("يادداشت")}})),
              GuyEdited);
    const auto r =
        db->query(QStringLiteral("SELECT G_Name, G_Kind, G_Active, G_Credit, BuyerKind, Note FROM Guys"));
    EXPECT_EQ(r.value(0, QStringLiteral("G_Name")).toString(), QStringLiteral("جديد"));
    EXPECT_EQ(r.value(0, QStringLiteral("G_Kind")).toInt(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("G_Active")).toInt(), 0);
    EXPECT_EQ(r.value(0, QStringLiteral("G_Credit")).toLongLong(), 70'000);
    EXPECT_EQ(r.value(0, QStringLiteral("BuyerKind")).toString(), QStringLiteral("M"));
    EXPECT_EQ(r.value(0, QStringLiteral("Note")).toString(), QStringLiteral("يادداشت"));
    EXPECT_EQ(accountsOf(QStringLiteral("1")),
              (QStringList{QStringLiteral("1002000100001"), QStringLiteral("2001000100001")}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Acc_Name FROM Accounting_Code WHERE Acc_Code IN "
                                    "('1002000100001', '2001000100001')")),
              QStringList{QStringLiteral("جديد")});
    // A credit limit sent as NULL (0 in the dialog) is stored NULL.
    ASSERT_EQ(editGuy(edit(QStringLiteral("1"), QStringLiteral("جديد"), 2)), GuyEdited);
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT G_Credit FROM Guys")).isNull());
}

TEST_P(PartyProceduresTest, MembershipsFollowTheListExactly)
{
    for (int id = 1; id <= 4; ++id)
        db->exec(QStringLiteral("INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id) VALUES (:Id, :Name, 0)"),
                 {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), QStringLiteral("گروه %1").arg(id)}});
    const auto members = [&] {
        return column(
            QStringLiteral("SELECT GG_ID FROM Guy_Group_Member WHERE Guy_Code = '1' ORDER BY GG_ID"));
    };
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("1"), QStringLiteral("عضو")),
                          {{QStringLiteral("GG_MemList"), QStringLiteral("2,3,2")}})),
              GuyCreated);
    EXPECT_EQ(members(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_EQ(editGuy(with(edit(QStringLiteral("1"), QStringLiteral("عضو")),
                           {{QStringLiteral("GG_MemList"), QStringLiteral("3, 4")}})),
              GuyEdited);
    EXPECT_EQ(members(), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    ASSERT_EQ(editGuy(edit(QStringLiteral("1"), QStringLiteral("عضو"))), GuyEdited);
    EXPECT_TRUE(members().isEmpty());
    // A list naming no group is an error that changes nothing.
    EXPECT_THROW(editGuy(with(edit(QStringLiteral("1"), QStringLiteral("عوض")),
                              {{QStringLiteral("GG_MemList"), QStringLiteral("1,x")}})),
                 engine::EngineError);
    EXPECT_ANY_THROW(editGuy(with(edit(QStringLiteral("1"), QStringLiteral("عوض")),
                                  {{QStringLiteral("GG_MemList"), QStringLiteral("9")}})));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT G_Name FROM Guys WHERE Guy_Code = '1'")).toString(),
              QStringLiteral("عضو"));
}

TEST_P(PartyProceduresTest, DelGuyAnswersEachCodeAndRemovesWhatIsTheParties)
{
    ASSERT_EQ(newGuy(guy(QStringLiteral("1"), QStringLiteral("کارکرده"))), GuyCreated);
    post(QStringLiteral("1002000100001"), kCapital, 10'000);
    EXPECT_EQ(delGuy(QStringLiteral("1")), DelGuyPosted);

    ASSERT_EQ(newGuy(guy(QStringLiteral("2"), QStringLiteral("در سند"))), GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("3"), QStringLiteral("در فاکتور"))), GuyCreated);
    db->exec(QStringLiteral("CREATE TABLE Doc_Test (G_Code VARCHAR(5), Kind INT)"));
    db->exec(QStringLiteral("INSERT INTO Doc_Test VALUES ('2', 2), ('3', 5)"));
    server::core::registerUsageCheck(
        {QLatin1String(kPartyUsageSubject), 10, DelGuyAttached,
         QStringLiteral("SELECT 1 FROM Doc_Test WHERE G_Code = :Key AND Kind = 2"),
         QStringLiteral("Doc_Test")});
    server::core::registerUsageCheck(
        {QLatin1String(kPartyUsageSubject), 20, DelGuyUsed,
         QStringLiteral("SELECT 1 FROM Doc_Test WHERE G_Code = :Key AND Kind = 5"),
         QStringLiteral("Doc_Test")});
    EXPECT_EQ(delGuy(QStringLiteral("2")), DelGuyAttached);
    EXPECT_EQ(delGuy(QStringLiteral("3")), DelGuyUsed);
    db->exec(QStringLiteral("DELETE FROM Doc_Test"));

    // Its opening lines, accounts, memberships and the tie of its phone-book entry go with it.
    db->exec(QStringLiteral("INSERT INTO Guy_Group (GG_Id, GG_Name) VALUES (1, 'گروه')"));
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("4"), QStringLiteral("حذفي")),
                          {{QStringLiteral("BYPrice"), qint64(20'000)},
                           {QStringLiteral("GG_MemList"), QStringLiteral("1")}})),
              GuyCreated);
    ASSERT_EQ(call(QStringLiteral("New_Tele;1"), {{QStringLiteral("Guys_Code"), QStringLiteral("4")},
                                                  {QStringLiteral("Name"), QStringLiteral("حذفي")}}),
              TeleAdded);
    ASSERT_EQ(delGuy(QStringLiteral("4")), GuyDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys WHERE Guy_Code = '4'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '4'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '1002000100004'")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guy_Group_Member")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE Num = -1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TelePhone WHERE Guys_Code IS NULL")), 1);
    EXPECT_EQ(delGuy(QStringLiteral("2")), GuyDeleted);
    EXPECT_EQ(delGuy(QStringLiteral("2")), GuyDeleted) << "a party already gone";
    // The last child of the heading gone, the heading has no children.
    ASSERT_EQ(delGuy(QStringLiteral("3")), GuyDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = '10020001'")), 1);
}

TEST_P(PartyProceduresTest, LastGuyCodeIsOnePastTheGreatestThenTheLowestFree)
{
    const auto next = [&] {
        return db->call(QStringLiteral("Last_Guy_Code;1"), {}).output(QStringLiteral("G_Code")).toString();
    };
    EXPECT_EQ(next(), QStringLiteral("1"));
    ASSERT_EQ(newGuy(guy(QStringLiteral("1000"), QStringLiteral("مرکز"))), GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("999"), QStringLiteral("نهصد"))), GuyCreated);
    db->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name) VALUES ('X1', 'دستي')"));
    EXPECT_EQ(next(), QStringLiteral("1001"));
    ASSERT_EQ(newGuy(guy(QStringLiteral("99999"), QStringLiteral("آخر"))), GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("1"), QStringLiteral("يک"))), GuyCreated);
    EXPECT_EQ(next(), QStringLiteral("2"));
}

TEST_P(PartyProceduresTest, TwoConnectionsCreatingOneCodeOneGetsCodeTaken)
{
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    auto station = [this, &answers, &errors](int which) {
        try {
            auto c = inst->connect(QStringLiteral("Shop_1403"));
            answers[size_t(which)] =
                c->call(QStringLiteral("New_Guy;1"),
                        guy(QStringLiteral("500"), QStringLiteral("ايستگاه %1").arg(which)))
                    .returnValue;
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
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{GuyCodeTaken, GuyCreated}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '500'")), 1);
}

TEST_P(PartyProceduresTest, NewTeleAnswersEachCode)
{
    const auto tele = [&](const char* name, const char* tel, const char* mobile) {
        return call(QStringLiteral("New_Tele;1"),
                    {{QStringLiteral("Name"), QString::fromUtf8(name)},
                     {QStringLiteral("Tel_1"), tel ? QVariant(QString::fromUtf8(tel)) : QVariant()},
                     {QStringLiteral("Mobile"), mobile ? QVariant(QString::fromUtf8(mobile)) : QVariant()}});
    };
    EXPECT_EQ(tele("علي", "111", "0912"), TeleAdded);
    EXPECT_EQ(tele("علي", "111", nullptr), TeleNameAndPhoneTaken);
    EXPECT_EQ(tele("علي", "222", nullptr), TeleAdded);
    EXPECT_EQ(tele("رضا", nullptr, "0912"), TeleMobileTaken);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TelePhone")), 2);
}

TEST_P(PartyProceduresTest, BalancesSumEveryAccountOfTheParty)
{
    ASSERT_EQ(newGuy(with(guy(QStringLiteral("1"), QStringLiteral("همکار"), 2),
                          {{QStringLiteral("BYPrice"), qint64(10'000)}})),
              GuyCreated);
    ASSERT_EQ(newGuy(guy(QStringLiteral("2"), QStringLiteral("ديگر"))), GuyCreated);
    post(QStringLiteral("1002000100001"), QStringLiteral("40010001"), 50'000);
    post(QStringLiteral("50010001"), QStringLiteral("2001000100001"), 80'000);
    post(QStringLiteral("1002000100002"), QStringLiteral("40010001"), 7'000); // party 2's

    const auto review =
        db->call(QStringLiteral("usp_Guy_ReView;1"), {{QStringLiteral("Guy_Code"), QStringLiteral("1")}});
    EXPECT_EQ(review.returnValue, 0);
    EXPECT_EQ(review.output(QStringLiteral("_SumBedeh")).value<Currency>().raw(), 60'000);
    EXPECT_EQ(review.output(QStringLiteral("_SumBestan")).value<Currency>().raw(), 80'000);
    const auto fn = [&](const char* name, const char* column, const QVariant& before) {
        return db
            ->selectFunction(QString::fromLatin1(name), {{QStringLiteral("GCode"), QStringLiteral("1")},
                                                         {QStringLiteral("RepKind"), QStringLiteral("ACC")},
                                                         {QStringLiteral("TaDate"), before},
                                                         {QStringLiteral("WithCloseVoucher"), 0},
                                                         {QStringLiteral("BillWithAghsat"), 0}})
            .value(0, QString::fromLatin1(column))
            .toLongLong();
    };
    EXPECT_EQ(fn("dbo.GuysBedeh", "S_Bedeh", QVariant()), 60'000);
    EXPECT_EQ(fn("dbo.GuysBestan", "S_Bestan", QVariant()), 80'000);
    EXPECT_EQ(fn("dbo.GuysBedeh", "S_Bedeh", QStringLiteral("1300/01/01")), 0) << "nothing before that day";

    // One aggregate gives every party's totals.
    const auto all =
        db->query(partyTotalsStatement(QStringLiteral("1 = 1")) + QStringLiteral(" ORDER BY G_Code"));
    ASSERT_EQ(all.rowCount(), 2);
    EXPECT_EQ(all.value(0, QStringLiteral("SumBedeh")).toLongLong(), 60'000);
    EXPECT_EQ(all.value(0, QStringLiteral("SumBestan")).toLongLong(), 80'000);
    EXPECT_EQ(all.value(1, QStringLiteral("SumBedeh")).toLongLong(), 7'000);
    EXPECT_EQ(all.value(1, QStringLiteral("SumBestan")).toLongLong(), 0);
    // A party without lines has zeros.
    const auto none =
        db->call(QStringLiteral("usp_Guy_ReView;1"), {{QStringLiteral("Guy_Code"), QStringLiteral("77")}});
    EXPECT_EQ(none.output(QStringLiteral("_SumBedeh")).value<Currency>().raw(), 0);
}

OUTLET_ON_ALL_ENGINES(PartyProceduresTest);

} // namespace
