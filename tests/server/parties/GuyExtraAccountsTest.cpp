// A party's extra detail accounts (VX_New_Guy_Acc) and the chart's deletion (Del_Acc_Code) on both
// engines: codes, the link, and two workstations opening accounts under one heading.

#include "PartiesFixture.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/parties/GuyExtraAccounts.h"
#include "server/parties/PartyProcedures.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::parties;
using namespace server::accounts;

namespace
{

// Accounts are opened with extra() and removed with delAcc(), and the tests look at the chart
// (Accounting_Code) and the party links (Guys_Acc) together, because an account still linked to a
// party cannot be deleted.
class GuyExtraAccountsTest : public PartiesFixture
{
public:
    // A loans heading (level 3, children allowed) under the liabilities general 2001.
    static inline const QString kLoans = u"20010003"_s;

    void SetUp() override
    {
        // The base set-up goes first: the statements below need its connection and the general
        // account 2001 as parent.
        PartiesFixture::SetUp();
        db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Can_Child)
            VALUES ('20010003', 'وام ها', 3, '2001', 1))sql"_s);
        // Creating the party also gives it an account under the debtors heading, which the
        // GuyAccountHeadingHeld case relies on.
        ASSERT_EQ(newGuy(guy(u"5"_s, u"خريدار"_s)), GuyCreated);
    }
    engine::ProcResult extra(const QString& code, const QString& heading)
    {
        return db->call(u"VX_New_Guy_Acc;1"_s, {{u"G_Code"_s, code}, {u"P_Code"_s, heading}});
    }
    int delAcc(const QString& code)
    {
        const auto r = db->call(u"Del_Acc_Code;1"_s, {{u"Acc_Code"_s, code}});
        // The Message output must repeat the return value. Checking it here covers every deletion,
        // so the tests compare only the returned code.
        EXPECT_EQ(r.output(u"Message"_s).toInt(), r.returnValue);
        return r.returnValue;
    }
};

TEST_P(GuyExtraAccountsTest, ExtraAccountIsTheNextCodeUnderTheHeadingNamedAfterThePartyAndLinked)
{
    const auto r = extra(u"5"_s, kLoans);
    ASSERT_EQ(r.returnValue, GuyAccountCreated);
    EXPECT_EQ(r.output(u"Message"_s).toInt(), GuyAccountCreated);
    // The new code is the heading's code plus a five-digit number: 20010003 followed by 00001.
    EXPECT_EQ(r.output(u"Acc_Code"_s).toString(), u"2001000300001"_s);
    EXPECT_EQ(accountName(*db, u"2001000300001"_s), u"خريدار"_s);
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '5' AND Acc_Code = '2001000300001'
        AND P_Code = '20010003' AND Active = 1)sql"_s),
              1);
    // A level-2 heading takes a level-3 child.
    db->exec(uR"sql(UPDATE Accounting_Code SET Can_Child = 1 WHERE Acc_Code = '2002')sql"_s);
    // One level higher the number has four digits, 2002 followed by 0004. That 4 depends on the
    // accounts the base fixture puts under 2002, so adding one there changes the expected code.
    EXPECT_EQ(extra(u"5"_s, u"2002"_s).output(u"Acc_Code"_s).toString(), u"20020004"_s);
}

TEST_P(GuyExtraAccountsTest, ExtraAccountAnswersEachCodeAndARefusalWritesNothing)
{
    struct Case {
        const char* what;
        // Optional preparation for a case. An empty function converts to false and is skipped by
        // the loop.
        std::function<void(GuyExtraAccountsTest&)> before;
        QString party, heading;
        int expected;
    };
    // All cases share one database and run in order, so what one prepares stays in place for those
    // after it. The missing heading and the detail account differ in that the second does exist in
    // the chart but can take no child code, hence two separate answers.
    const Case cases[] = {
        {"the party was deleted", {}, u"77"_s, kLoans, GuyAccountPartyMissing},
        {"no such heading", {}, u"5"_s, u"20010099"_s, GuyAccountNoHeading},
        {"a detail account is no heading", {}, u"5"_s, u"1002000100001"_s, GuyAccountNoFreeCode},
        {"the heading may not have children",
         [](GuyExtraAccountsTest& t) {
             t.db->exec(uR"sql(UPDATE Accounting_Code SET Can_Child = 0 WHERE Acc_Code = '20010003')sql"_s);
         },
         u"5"_s, kLoans, GuyAccountHeadingChildless},
        {"the heading carries lines of its own",
         [](GuyExtraAccountsTest& t) {
             // The case before switched Can_Child off. Without switching it on again this one
             // would be answered GuyAccountHeadingChildless and never get as far as the posted
             // lines.
             t.db->exec(uR"sql(UPDATE Accounting_Code SET Can_Child = 1 WHERE Acc_Code = '20010003')sql"_s);
             t.post(kLoans, PartiesFixture::kCapital, 100);
         },
         u"5"_s, kLoans, GuyAccountHeadingPosted},
        {"the party already has an account under its debtors heading",
         {},
         u"5"_s,
         PartiesFixture::kDebtors,
         GuyAccountHeadingHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before(*this);
        // Counted after the preparation has run, so a difference can only come from the procedure
        // call.
        const qint64 accounts = count(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s);
        const qint64 links = count(uR"sql(SELECT COUNT(*) FROM Guys_Acc)sql"_s);
        const auto r = extra(c.party, c.heading);
        EXPECT_EQ(r.returnValue, c.expected);
        EXPECT_EQ(r.output(u"Message"_s).toInt(), c.expected);
        // Opening an account writes a chart row and a link row, so both counts are compared to
        // catch a refusal that leaves one of them behind.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s), accounts);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys_Acc)sql"_s), links);
    }
}

TEST_P(GuyExtraAccountsTest, DelAccCodeAnswersEachCode)
{
    ASSERT_EQ(extra(u"5"_s, kLoans).returnValue, GuyAccountCreated);
    // Still held by the party.
    EXPECT_EQ(delAcc(u"2001000300001"_s), AccountHeldByPerson);
    // Has children; has lines.
    EXPECT_EQ(delAcc(kLoans), AccountHasChildren);
    // With the link gone the account is no longer held, so the next answer can come from its
    // posted lines.
    db->exec(uR"sql(DELETE FROM Guys_Acc WHERE Acc_Code = '2001000300001')sql"_s);
    post(u"2001000300001"_s, kCapital, 100);
    EXPECT_EQ(delAcc(u"2001000300001"_s), AccountHasLines);
    EXPECT_EQ(delAcc(u"99999999"_s), AccountMissing);
    // An employee's account is held too.
    db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند'))sql"_s);
    // This account is inserted directly, with a number well away from 00001, so no party is linked
    // to it and the employee's link alone decides the answer.
    db->exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        VALUES ('2001000300009', 'کارمند', 4, '20010003'))sql"_s);
    db->exec(uR"sql(
        INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code)
        VALUES ('100001', '20010003', '2001000300009'))sql"_s);
    EXPECT_EQ(delAcc(u"2001000300009"_s), AccountHeldByPerson);
    // With its only link removed, and no lines or children, nothing holds the account any more.
    db->exec(uR"sql(DELETE FROM Personnel_Acc)sql"_s);
    EXPECT_EQ(delAcc(u"2001000300009"_s), AccountDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '2001000300009')sql"_s), 0);
    // The heading keeps its other child and so its Has_Child.
    EXPECT_EQ(count(uR"sql(SELECT Has_Child FROM Accounting_Code WHERE Acc_Code = '20010003')sql"_s), 1);
}

TEST_P(GuyExtraAccountsTest, DeletingTheLastChildClearsTheHeadingsHasChild)
{
    ASSERT_EQ(extra(u"5"_s, kLoans).returnValue, GuyAccountCreated);
    // The link has to go first, otherwise the deletion is answered AccountHeldByPerson.
    db->exec(uR"sql(DELETE FROM Guys_Acc WHERE Acc_Code = '2001000300001')sql"_s);
    EXPECT_EQ(delAcc(u"2001000300001"_s), AccountDeleted);
    EXPECT_EQ(count(uR"sql(SELECT Has_Child FROM Accounting_Code WHERE Acc_Code = '20010003')sql"_s), 0);
    // After the detach and the deletion the heading is offered again and gives the same code.
    EXPECT_EQ(extra(u"5"_s, kLoans).output(u"Acc_Code"_s).toString(), u"2001000300001"_s);
}

TEST_P(GuyExtraAccountsTest, TwoConnectionsOpeningAccountsUnderOneHeadingGetDistinctCodes)
{
    // A second party is needed because one party cannot hold two accounts under the same heading;
    // the later call would be refused instead of competing for a code.
    ASSERT_EQ(newGuy(guy(u"6"_s, u"دومي"_s)), GuyCreated);
    // Both vectors get their full size before the threads start. Each thread writes only its own
    // element and the test reads them after the joins, so no lock is needed.
    std::vector<QString> codes(2);
    std::vector<std::string> errors(2);
    auto station = [this, &codes, &errors](int which) {
        try {
            // Each thread opens its own connection, so the two calls can overlap on the server as
            // two workstations would.
            auto c = inst->connect(u"Shop_1403"_s);
            const auto r = c->call(u"VX_New_Guy_Acc;1"_s,
                                   {{u"G_Code"_s, which == 0 ? u"5"_s : u"6"_s}, {u"P_Code"_s, kLoans}});
            // A refusal leaves "-", which shows up in the final comparison as a wrong code.
            codes[size_t(which)] =
                r.returnValue == GuyAccountCreated ? r.output(u"Acc_Code"_s).toString() : u"-"_s;
        } catch (const std::exception& e) {
            // An exception leaving a thread's function would terminate the whole test program, so
            // its text is kept and checked after the joins.
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(station, 0);
    std::thread t2(station, 1);
    // Both joins come before the first ASSERT, which returns from the test on failure; destroying
    // a thread that is still joinable terminates the program.
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may get the first code, so the order is settled here. The codes have equal
    // length, so text order is also number order.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<QString>{u"2001000300001"_s, u"2001000300002"_s}));
}

OUTLET_ON_ALL_ENGINES(GuyExtraAccountsTest);

} // namespace
