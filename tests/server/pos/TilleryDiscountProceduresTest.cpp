// The counter-sale discount rules on both engines: the writers' checks as a table with nothing written on a
// refusal, numbering and priorities, the goods replaced by an edit, moving rules, two workstations storing
// overlapping rules, the discount of a line and the rule in force at the server's clock, and Del_Kala's
// refusal of a listed item.

#include "server/parties/PartiesFixture.h"
#include "support/GoodsThroughProcedures.h"

#include "server/goods/GoodsServer.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/invoices/InvoicesServer.h"
#include "server/pos/PosServer.h"
#include "server/pos/TilleryDiscountProcedures.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

// One row of the goods a rule lists. An amount of 500 rials is {"K1", 500, 0} and 5 percent is
// {"K2", 5, 1}. Fractions do not fit in units, so 12.5 percent is written {"K2", 0, 1, 125000}.
struct Good {
    const char* code;
    qint64 units;    // rials, or a percent's whole part
    int kind;        // 0 amount, 1 percent
    // Any value from 0 up replaces units in goods(); the -1 default marks it as not given.
    qint64 raw = -1; // ten-thousandths instead of units
};

class TilleryDiscountTest : public PartiesFixture
{
public:
    // FAIL() leaves SetUp at once, and GoogleTest then skips the test body, so no test runs
    // against a missing catalogue.
    void SetUp() override
    {
        server::goods::registerGoodsServer();
        server::invoices::registerInvoicesServer();
        registerPosServer();
        PartiesFixture::SetUp();
        if (const auto failed = testsupport::addGoodsCatalogue(*db))
            FAIL() << failed.text();
        // These are the items the tests rely on being present. The codes NOPE and K9 used further
        // down are left out on purpose, as an unknown item and an item no rule lists.
        for (const char* code : {"K1", "K2", "K3"})
            db->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active) VALUES (:C, :N, :G, 1, 1))sql"_s,
                     {{u"C"_s, QLatin1String(code)},
                      {u"N"_s, u"کالا "_s + QLatin1String(code)},
                      {u"G"_s, testsupport::kFixtureSection}});
        prepareTmpKalaTilleryDiscount(*db);
    }

    // Sets the work table to exactly this list: preparing it first drops what an earlier call
    // left, so goods({}) stands for a rule sent without goods. Duplicates and unknown codes go in
    // unchecked, which leaves their refusal to the procedure under test.
    void goods(std::initializer_list<Good> list)
    {
        prepareTmpKalaTilleryDiscount(*db);
        for (const Good& g : list)
            db->exec(uR"sql(INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind)
                VALUES (:C, 'x', :P, :K))sql"_s,
                     {{u"C"_s, QLatin1String(g.code)},
                      {u"P"_s, g.raw >= 0 ? g.raw : Currency::fromUnits(g.units).raw()},
                      {u"K"_s, g.kind}});
    }
    // Builds the parameters New_ and Edit_TilleryDiscount share. SugRD_ID 0 asks for the next free
    // number, and empty times ask for the default window. freeKind is 0 for an amount, 1 for a
    // percent and 2 for none, the last used with "L" rules, whose discounts stand on their goods.
    // freeQtyRaw is in ten-thousandths, so 10 percent is 100000.
    static engine::Params rule(const char* kind, const char* from, const char* to, int freeKind = 0,
                               qint64 freeQtyRaw = 0, const char* fromTime = "", const char* toTime = "")
    {
        return {{u"SugRD_ID"_s, 0},
                {u"Dis_FromDate"_s, QLatin1String(from)},
                {u"Dis_ToDate"_s, QLatin1String(to)},
                {u"Dis_FromTime"_s, QLatin1String(fromTime)},
                {u"Dis_ToTime"_s, QLatin1String(toTime)},
                {u"Dis_Note"_s, u"تخفيف نوروز"_s},
                {u"Dis_KindOfKala"_s, QLatin1String(kind)},
                {u"Dis_FreeKind"_s, freeKind},
                {u"Dis_FreeQty"_s, QVariant::fromValue(Currency::fromRaw(freeQtyRaw))}};
    }
    // A new rule's id; 0 when refused (the code in `code`).
    qint64 newRule(const engine::Params& p, int* code = nullptr)
    {
        // The goods of an "L" rule are not among the parameters; the procedure takes them from the
        // work table, so goods() has to run before this call.
        const auto r = db->call(u"New_TilleryDiscount;1"_s, p);
        if (code)
            *code = r.returnValue;
        return r.returnValue == TilleryDiscountSaved ? r.output(u"RD_ID"_s).toLongLong() : 0;
    }
    // Fills the work table and stores an "L" rule from it in one step, replacing whatever goods()
    // held before. Returns the new id, or 0 on a refusal.
    qint64 listed(const char* kind, const char* from, const char* to, std::initializer_list<Good> list,
                  const char* fromTime = "", const char* toTime = "")
    {
        goods(list);
        return newRule(rule(kind, from, to, 2, 0, fromTime, toTime));
    }
    // Ids of the "L" rules from the highest priority down. Rules of equal priority come newest id
    // first, which the test with equal priorities depends on.
    QStringList priorities()
    {
        return column(
            uR"sql(SELECT CAST(RD_ID AS VARCHAR(10)) FROM TilleryDiscount_H WHERE Dis_KindOfKala = 'L'
            ORDER BY Dis_Priority DESC, RD_ID DESC)sql"_s);
    }
    // Moves a rule one place in the order priorities() shows: up is towards the front of that
    // list. Returns the procedure's answer code.
    int move(qint64 id, bool up)
    {
        return call(u"Move_TilleryDiscount;1"_s, {{u"RD_ID"_s, id}, {u"Up"_s, up}});
    }
    // Discount of one sale line at a given day and time, so the result does not hang on the server
    // clock. The default moment, noon on 1404/01/10, lies inside the rules of the line table test.
    Currency line(const char* code, qint64 priceUnits, double qty, const char* day = "1404/01/10",
                  const char* time = "12:00:00")
    {
        return tilleryLineDiscount(*db, QLatin1String(code), Currency::fromUnits(priceUnits), qty,
                                   QLatin1String(day), QLatin1String(time));
    }
};

constexpr qint64 kUnit = 10000; // ten-thousandths of one rial or one percent

// The overlap rows carry otherwise valid values, and the failing rows use days no stored rule
// touches, so each refusal can come only from the check the row names. Days are inclusive at both
// ends: sharing 1404/01/20 is an overlap, while 1404/01/21 to 1404/01/31 fits between the two
// standing rules.
TEST_P(TilleryDiscountTest, SaveChecksAsATable)
{
    // An "A" rule over 1404/01/10..1404/01/20 and an "L" rule over 1404/02/01..1404/02/10 stand first.
    ASSERT_GT(newRule(rule("A", "1404/01/10", "1404/01/20", 1, 10 * kUnit)), 0);
    ASSERT_GT(listed("L", "1404/02/01", "1404/02/10", {{"K1", 500, 0}}), 0);
    const struct {
        const char* what;
        engine::Params params;
        // The arrays behind these lists live as long as cases because they are initialised in
        // place. Assigning a braced list to such a member later would leave it dangling.
        std::initializer_list<Good> goods;
        int expected;
    } cases[] = {
        {"an L rule on a day of the A rule",
         rule("L", "1404/01/20", "1404/01/25", 2),
         {{"K1", 1, 0}},
         TilleryDiscountOverlap},
        {"an A rule ending on the day the L rule starts",
         rule("A", "1404/01/25", "1404/02/01", 0, kUnit),
         {},
         TilleryDiscountOverlap},
        {"an A rule holding the L rule",
         rule("A", "1404/01/21", "1404/02/20", 0, kUnit),
         {},
         TilleryDiscountOverlap},
        {"an L rule on the days of the L rule",
         rule("L", "1404/02/01", "1404/02/10", 2),
         {{"K2", 1, 0}},
         TilleryDiscountSaved},
        {"an A rule between them", rule("A", "1404/01/21", "1404/01/31", 0, kUnit), {}, TilleryDiscountSaved},
        {"a percent of 100", rule("A", "1404/03/01", "1404/03/01", 1, 100 * kUnit), {}, TilleryDiscountSaved},
        {"a percent of 100.001",
         rule("A", "1404/03/02", "1404/03/02", 1, 100 * kUnit + 10),
         {},
         TilleryDiscountFailed},
        {"an amount of 0", rule("A", "1404/03/03", "1404/03/03", 0, 0), {}, TilleryDiscountFailed},
        {"no discount kind", rule("A", "1404/03/04", "1404/03/04", 2, kUnit), {}, TilleryDiscountFailed},
        {"the first day after the last",
         rule("A", "1404/03/06", "1404/03/05", 0, kUnit),
         {},
         TilleryDiscountFailed},
        {"a date that is none", rule("A", "1404/13/01", "1404/13/02", 0, kUnit), {}, TilleryDiscountFailed},
        {"a time that is none",
         rule("A", "1404/03/07", "1404/03/07", 0, kUnit, "25:00:00"),
         {},
         TilleryDiscountFailed},
        {"an L rule without goods", rule("L", "1404/04/01", "1404/04/02", 2), {}, TilleryDiscountFailed},
        {"an L rule with an unknown item",
         rule("L", "1404/04/01", "1404/04/02", 2),
         {{"NOPE", 1, 0}},
         TilleryDiscountFailed},
        {"an L rule listing an item twice",
         rule("L", "1404/04/01", "1404/04/02", 2),
         {{"K1", 1, 0}, {"K1", 2, 0}},
         TilleryDiscountFailed},
        {"an item's percent above 100",
         rule("L", "1404/04/01", "1404/04/02", 2),
         {{"K1", 101, 1}},
         TilleryDiscountFailed},
        {"an unknown kind", rule("X", "1404/04/01", "1404/04/02", 0, kUnit), {}, TilleryDiscountFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs for the "A" rows too, with an empty list, so goods of the previous row cannot reach
        // the next one.
        goods(c.goods);
        // Both counts are taken before the call, since a refusal has to leave the headers and the
        // goods lines untouched.
        const qint64 rules = count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H)sql"_s);
        const qint64 lines = count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_D)sql"_s);
        int code = 0;
        newRule(c.params, &code);
        EXPECT_EQ(code, c.expected);
        const int added = c.expected == TilleryDiscountSaved ? 1 : 0;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H)sql"_s), rules + added);
        // An "A" row has no goods, so a stored one adds a header and no lines; the stored "L" row
        // adds its single K2 line.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_D)sql"_s),
                  lines + (added ? qint64(c.goods.size()) : 0));
        // A stored case leaves the others' days as they were.
        if (c.expected == TilleryDiscountSaved) {
            // The rule was sent without an id and so took the number above the highest, which
            // makes MAX(RD_ID) the rule this row stored.
            ASSERT_EQ(call(u"Del_TilleryDiscount;1"_s,
                           {{u"RD_ID"_s, count(uR"sql(SELECT MAX(RD_ID) FROM TilleryDiscount_H)sql"_s)}}),
                      TilleryDiscountDeleted);
        }
    }
}

// The two rules may cover the same days because both are "L" rules; their order is then settled by
// priority, and the newer one starts on top.
TEST_P(TilleryDiscountTest, NewRulesAreNumberedActiveAboveEveryPriorityWithTheDefaultWindow)
{
    const qint64 first = listed("L", "1404/02/01", "1404/02/10", {{"K1", 500, 0}, {"K2", 5, 1}});
    const qint64 second = listed("L", "1404/02/01", "1404/02/10", {{"K1", 700, 0}}, "08:00", "21:30:00");
    ASSERT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(priorities(), (QStringList{QString::number(second), QString::number(first)}));
    // The first rule was sent with empty times and gets 00:01:00 to 23:59:00. The second shows
    // that a time without seconds is completed: 08:00 is stored as 08:00:00.
    EXPECT_EQ(
        column(uR"sql(SELECT Dis_FromTime || '-' || Dis_ToTime || '-' || CAST(Dis_IsActive AS VARCHAR(1))
        || '-' || CAST(Dis_FreeKind AS VARCHAR(1)) FROM TilleryDiscount_H ORDER BY RD_ID)sql"_s),
        (QStringList{u"00:01:00-23:59:00-1-2"_s, u"08:00:00-21:30:00-1-2"_s}));
    // Quantities are stored in ten-thousandths whatever the kind: 500 rials become 5000000 and 5
    // percent becomes 50000.
    EXPECT_EQ(column(uR"sql(SELECT RD_KCode || ':' || CAST(RD_FreeKind AS VARCHAR(1)) || ':' ||
        CAST(RD_FreeQty AS VARCHAR(20)) FROM TilleryDiscount_D WHERE RD_ID = :R ORDER BY RD_KCode)sql"_s,
                     {{u"R"_s, first}}),
              (QStringList{u"K1:0:5000000"_s, u"K2:1:50000"_s}));
    // A rule sent with its id keeps it, once.
    goods({{"K3", 1, 0}});
    engine::Params sent = rule("L", "1404/05/01", "1404/05/02", 2);
    sent.insert(u"SugRD_ID"_s, 40);
    // A sent id is kept even though it leaves a gap after the two rules stored so far.
    EXPECT_EQ(newRule(sent), 40);
    int code = 0;
    EXPECT_EQ(newRule(sent, &code), 0);
    EXPECT_EQ(code, TilleryDiscountFailed);
    goods({{"K3", 1, 0}});
    // Numbering goes on from the highest id, not from the number of rules: the fourth rule gets
    // 41, not 4.
    EXPECT_EQ(listed("L", "1404/05/01", "1404/05/02", {{"K3", 1, 0}}), 41);
}

TEST_P(TilleryDiscountTest, AnEditReplacesTheGoodsAndARefusedEditKeepsThem)
{
    // This rule is later edited to 1404/01/01..1404/01/06, which includes its old days. That edit
    // shows a rule is left out of its own overlap check; the "L" rule cannot show it, since "L"
    // rules may share days anyway.
    const qint64 a = newRule(rule("A", "1404/01/01", "1404/01/05", 0, 1000 * kUnit));
    const qint64 l = listed("L", "1404/02/01", "1404/02/10", {{"K1", 500, 0}, {"K2", 5, 1}});
    ASSERT_GT(a, 0);
    ASSERT_GT(l, 0);
    // Works on a copy, so the id is added without changing the caller's parameters.
    const auto edit = [&](qint64 id, const engine::Params& p) {
        engine::Params q = p;
        q.insert(u"RD_ID"_s, id);
        return call(u"Edit_TilleryDiscount;1"_s, q);
    };
    const auto lines = [&] {
        return column(uR"sql(SELECT RD_KCode FROM TilleryDiscount_D WHERE RD_ID = :R ORDER BY RD_KCode)sql"_s,
                      {{u"R"_s, l}});
    };
    // Its own days do not meet it; the goods become the work table's.
    goods({{"K3", 9, 0}});
    EXPECT_EQ(edit(l, rule("L", "1404/02/01", "1404/02/12", 2)), TilleryDiscountSaved);
    EXPECT_EQ(lines(), QStringList{u"K3"_s});
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H WHERE RD_ID = :R AND Dis_ToDate = '1404/02/12')sql"_s,
            {{u"R"_s, l}}),
        1);
    // Onto the A rule's days: refused, goods and dates as they were.
    goods({{"K1", 1, 0}});
    // One shared day, 1404/01/05, is enough for the refusal. The work table holds K1 at this
    // point, so finding K3 afterwards proves the stored goods were not replaced.
    EXPECT_EQ(edit(l, rule("L", "1404/01/05", "1404/01/06", 2)), TilleryDiscountOverlap);
    EXPECT_EQ(lines(), QStringList{u"K3"_s});
    // An edit without goods is refused whole.
    goods({});
    EXPECT_EQ(edit(l, rule("L", "1404/02/01", "1404/02/12", 2)), TilleryDiscountFailed);
    EXPECT_EQ(lines(), QStringList{u"K3"_s});
    // The days and the amount are valid, which leaves the unknown id as the reason for the
    // refusal.
    EXPECT_EQ(edit(999, rule("A", "1404/06/01", "1404/06/02", 0, kUnit)), TilleryDiscountFailed);
    // The A rule edited keeps no goods and may keep its own days.
    EXPECT_EQ(edit(a, rule("A", "1404/01/01", "1404/01/06", 1, 10 * kUnit)), TilleryDiscountSaved);

    EXPECT_EQ(call(u"Del_TilleryDiscount;1"_s, {{u"RD_ID"_s, l}}), TilleryDiscountDeleted);
    // Deleting the rule takes its goods lines with it. The total can be 0 because the remaining
    // "A" rule has none.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_D)sql"_s), 0);
    // A second delete of the same id is answered as a failure, not as a success with nothing to
    // do.
    EXPECT_EQ(call(u"Del_TilleryDiscount;1"_s, {{u"RD_ID"_s, l}}), DelTilleryDiscountFailed);
}

// Being at the end of the list and not existing are different answers: the top rule moved up gives
// NotMoved, the unknown id 999 gives Failed. The order runs r3 r2 r1, then r3 r1 r2 after r1 goes
// up, then r1 r3 r2 after r3 goes down.
TEST_P(TilleryDiscountTest, MovingRulesExchangesNeighboursAndLeavesTheEndsAlone)
{
    const qint64 r1 = listed("L", "1404/02/01", "1404/02/10", {{"K1", 1, 0}});
    const qint64 r2 = listed("L", "1404/02/01", "1404/02/10", {{"K1", 2, 0}});
    const qint64 r3 = listed("L", "1404/02/01", "1404/02/10", {{"K1", 3, 0}});
    const auto ids = [](std::initializer_list<qint64> list) {
        QStringList out;
        for (qint64 id : list)
            out << QString::number(id);
        return out;
    };
    ASSERT_EQ(priorities(), ids({r3, r2, r1}));
    EXPECT_EQ(move(r3, true), TilleryDiscountNotMoved);
    EXPECT_EQ(move(r1, false), TilleryDiscountNotMoved);
    EXPECT_EQ(priorities(), ids({r3, r2, r1}));
    EXPECT_EQ(move(r1, true), TilleryDiscountMoved);
    EXPECT_EQ(priorities(), ids({r3, r1, r2}));
    EXPECT_EQ(move(r3, false), TilleryDiscountMoved);
    EXPECT_EQ(priorities(), ids({r1, r3, r2}));
    // Rules of one priority (sent from elsewhere) still change places.
    db->exec(uR"sql(UPDATE TilleryDiscount_H SET Dis_Priority = 5)sql"_s);
    // With equal priorities the id alone decides, so the order is newest first again. Merely
    // exchanging two values of 5 would change nothing, yet the move below has to put r1 above r2.
    ASSERT_EQ(priorities(), ids({r3, r2, r1}));
    EXPECT_EQ(move(r1, true), TilleryDiscountMoved);
    EXPECT_EQ(priorities(), ids({r3, r1, r2}));
    EXPECT_EQ(move(999, true), MoveTilleryDiscountFailed);
}

// The rules share 1404/01/05 to 1404/01/10, and two "A" rules may not overlap. If both connections
// could check before either wrote, both would be saved; the test asks for one refusal and one
// stored header.
TEST_P(TilleryDiscountTest, TwoConnectionsSavingOverlappingRulesOneIsRefused)
{
    // Each thread writes only its own slot and the vectors are not resized, so no lock is needed.
    // The results are read after both joins.
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    auto workstation = [this, &answers, &errors](int which) {
        // An exception leaving a thread function would end the whole test program, so its text is
        // kept and compared on the main thread.
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            answers[size_t(which)] =
                c->call(u"New_TilleryDiscount;1"_s,
                        rule("A", which == 0 ? "1404/01/01" : "1404/01/05", "1404/01/10", 0, kUnit))
                    .returnValue;
        } catch (const std::exception& e) {
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(workstation, 0);
    std::thread t2(workstation, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may win, so the answers are sorted before comparing. The expected pair is in
    // ascending order of the codes, which must hold if the constants change.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{TilleryDiscountOverlap, TilleryDiscountSaved}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H)sql"_s), 1);
}

TEST_P(TilleryDiscountTest, TheDiscountOfALineAsATable)
{
    // 1404/01/01..1404/01/20 from 08:00 to 22:00: K1 300 rials off a unit, K2 12.5 percent, K3 50 percent.
    const qint64 low = listed("L", "1404/01/01", "1404/01/20",
                              {{"K1", 300, 0}, {"K2", 0, 1, 125000}, {"K3", 50, 1}}, "08:00:00", "22:00:00");
    // A later rule of the same days gives K1 200 off; moved below, the first rule's 300 wins again.
    const qint64 high = listed("L", "1404/01/01", "1404/01/20", {{"K1", 200, 0}});
    ASSERT_GT(low, 0);
    ASSERT_GT(high, 0);
    // An inactive rule giving K3 everything counts for nothing.
    const qint64 off = listed("L", "1404/01/01", "1404/01/20", {{"K3", 100, 1}});
    db->exec(uR"sql(UPDATE TilleryDiscount_H SET Dis_IsActive = 0 WHERE RD_ID = :R)sql"_s, {{u"R"_s, off}});
    // The times bound one continuous span, from 08:00:00 on the first day to 22:00:00 on the last,
    // both included. So 07:00 on the second day gets the discount. The cap shows in K1 at 150 for
    // 2 units: 200 off each would be 400, but the gross is 300.
    const struct {
        const char* what;
        const char* code;
        qint64 price;
        double qty;
        const char* day;
        const char* time;
        qint64 expectedRaw;
    } cases[] = {
        {"the higher priority wins", "K1", 1000, 3, "1404/01/10", "12:00:00", 600 * kUnit},
        {"a percent of quantity times price", "K2", 1000, 2, "1404/01/10", "12:00:00", 250 * kUnit},
        {"a half rial goes to the even rial below", "K3", 1005, 1, "1404/01/10", "12:00:00", 502 * kUnit},
        {"a half rial goes to the even rial above", "K3", 1015, 1, "1404/01/10", "12:00:00", 508 * kUnit},
        {"a weighed quantity", "K2", 1000, 1.5, "1404/01/10", "12:00:00", 188 * kUnit},
        {"the first minute of the window", "K3", 100, 1, "1404/01/01", "08:00:00", 50 * kUnit},
        {"a second before the window", "K3", 100, 1, "1404/01/01", "07:59:59", 0},
        {"the last minute of the window", "K3", 100, 1, "1404/01/20", "22:00:00", 50 * kUnit},
        {"a second after the window", "K3", 100, 1, "1404/01/20", "22:00:01", 0},
        {"the start time binds only the first day", "K3", 100, 1, "1404/01/02", "07:00:00", 50 * kUnit},
        {"a day after the rules", "K1", 1000, 1, "1404/01/21", "12:00:00", 0},
        {"an item no rule lists", "K9", 1000, 1, "1404/01/10", "12:00:00", 0},
        {"a discount above the gross is the gross", "K1", 150, 2, "1404/01/10", "12:00:00", 300 * kUnit},
        {"a returned line takes it back", "K1", 1000, -1, "1404/01/10", "12:00:00", -200 * kUnit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(line(c.code, c.price, c.qty, c.day, c.time).raw(), c.expectedRaw);
    }
    // Moving it down exchanges it with the first rule, whose 300 for K1 then comes first.
    ASSERT_EQ(move(high, false), TilleryDiscountMoved);
    EXPECT_EQ(line("K1", 1000, 1).raw(), 300 * kUnit);
}

// Checks the two functions that take no date or time. One prices an item from a rule that lists
// it; the other names the single rule in force with the highest priority, whatever the item.
TEST_P(TilleryDiscountTest, TheFunctionsAnswerAtTheServersClock)
{
    QDateTime now(QDate(2025, 3, 21), QTime(7, 0, 0)); // 1404/01/01
    // The lambda holds now by reference, so changing the variable below moves the server clock
    // without setting it again.
    server::core::setServerClock([&now] { return now; });
    const qint64 l1 = listed("L", "1404/01/01", "1404/01/05", {{"K1", 300, 0}}, "08:00:00", "");
    const qint64 l2 = listed("L", "1404/01/01", "1404/01/05", {{"K2", 10, 1}});
    const qint64 a = newRule(rule("A", "1404/01/06", "1404/01/06", 1, 5 * kUnit));
    // newRule() gives 0 on a refusal, so the product is 0 if one of the three was refused.
    ASSERT_GT(l1 * l2 * a, 0);
    // Discount of 2 units at 1000 rials, as raw ten-thousandths: 10 percent of 2000 is 200 rials,
    // or 2000000.
    const auto discount = [&](const char* code) {
        return db
            ->selectFunction(u"dbo.CalcTilleryTakhfif"_s,
                             {{u"K_Code"_s, QLatin1String(code)},
                              {u"K_UPrice"_s, QVariant::fromValue(Currency::fromUnits(1000))},
                              {u"K_Qty"_s, 2.0}})
            .value(0, u"KalaTakhfif"_s)
            .toLongLong();
    };
    // Joins id and kind into one text, such as "2L", and gives an empty text when no rule is in
    // force.
    const auto inForce = [&] {
        const auto rows = db->selectFunction(u"TilleryDiscountInForce"_s, {});
        return rows.isEmpty()
                   ? QString()
                   : rows.value(0, u"RD_ID"_s).toString() + rows.value(0, u"Dis_KindOfKala"_s).toString();
    };
    // 07:00 on the first day: only l2 (from 00:01) is in force.
    EXPECT_EQ(discount("K1"), 0);
    EXPECT_EQ(discount("K2"), 200 * kUnit);
    EXPECT_EQ(inForce(), QString::number(l2) + u"L"_s);
    now.setTime(QTime(9, 0, 0));
    EXPECT_EQ(discount("K1"), 600 * kUnit);
    // At 09:00 both "L" rules are in force, and l2 still answers because it was stored later and
    // ranks higher. K1 gets its 300 a unit from l1 all the same.
    EXPECT_EQ(inForce(), QString::number(l2) + u"L"_s);
    ASSERT_EQ(move(l1, true), TilleryDiscountMoved);
    EXPECT_EQ(inForce(), QString::number(l1) + u"L"_s);
    // The A rule's day: it is the form's rule, and the listed goods get nothing.
    now = QDateTime(QDate(2025, 3, 26), QTime(12, 0, 0));
    EXPECT_EQ(inForce(), QString::number(a) + u"A"_s);
    EXPECT_EQ(discount("K1"), 0);
    db->exec(uR"sql(UPDATE TilleryDiscount_H SET Dis_IsActive = 0 WHERE RD_ID = :R)sql"_s, {{u"R"_s, a}});
    // The "L" rules ended on 1404/01/05, so with the "A" rule switched off nothing is left for
    // 1404/01/06.
    EXPECT_EQ(inForce(), QString());
}

// Being listed in a rule counts as a use of the item and gives the same answer as movements do. K2
// stands in no rule and is deleted, which shows that the rule is what holds K1.
TEST_P(TilleryDiscountTest, DelKalaRefusesAnItemOfARule)
{
    ASSERT_GT(listed("L", "1404/02/01", "1404/02/10", {{"K1", 500, 0}}), 0);
    EXPECT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, u"K1"_s}}), server::goods::KalaHasMovements);
    EXPECT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, u"K2"_s}}), server::goods::KalaDeleted);
}

} // namespace

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the tests above depend on this
// line.
OUTLET_ON_ALL_ENGINES(TilleryDiscountTest);
