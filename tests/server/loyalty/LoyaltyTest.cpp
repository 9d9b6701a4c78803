// The customer club on the server, on both engines: earning at the issue of a sales invoice and a counter
// sale (a table of methods and documents), a correction and a cancellation, the method upkeep's refusals,
// spending (prize goods, a credit voucher, a gift charge) with the balance never below 0 under two stations
// at once, and the lottery drawn with a seeded generator.

#include "server/pos/CounterSaleFixture.h"

#include "base/SolarDate.h"
#include "server/Modules.h"
#include "server/cards/CardsServer.h"
#include "server/documents/CancelProcedures.h"
#include "server/documents/ExpenseInvoices.h"
#include "server/loyalty/LoyaltyServer.h"

#include <random>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::loyalty;

namespace
{

// Runs earning, spending and the lottery through the server's procedures and compares what they
// return with the rows they leave. SetUp creates member 00001 and links kDebtor to that member, so
// sales on that account earn for the member. Helpers create earning methods, redemption methods
// and points, and the tests then book documents or spend. Again and again balance(), the figure
// the server reports, is held against ledger(), the sum of the earning and spending rows; the two
// have to agree after corrections, cancellations and refusals too. Money and step quantities are
// stored in ten-thousandths.
class LoyaltyTest : public CounterSaleFixture
{
protected:
    static inline const QString kMember = u"00001"_s;
    static inline const QString kExpense = u"6001000100002"_s;  // Acc_LoyaltiHazineh and Acc_Award_Hazineh
    static inline const QString kCreditor = u"2001000100009"_s; // the member's creditor account
    static inline const QString kAwards = u"1002000100009"_s;   // Acc_Hesabe_Award

    void SetUp() override
    {
        server::registerServerModules();
        CounterSaleFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the inserts below would run on a connection that may not have been opened.
        if (HasFatalFailure())
            return;
        // The card number in G_RFIDCode is what makes this person a club member; the earning table
        // sets it to null for its case without a member.
        db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_RFIDCode, G_Active)
                        VALUES ('00001', 'عضو باشگاه', 0, 'M-1', 1))sql"_s);
        db->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, '1002'))sql"_s,
                 {{u"A"_s, kDebtor}});
        // Clears a generator set earlier, so a test does not start with one it did not choose.
        setLotteryRandom({});
    }
    void TearDown() override
    {
        // The lottery test installs a lambda that refers to its own local variables. Those no
        // longer exist at this point, so the lambda must be dropped before another draw could call
        // it.
        setLotteryRandom({});
        CounterSaleFixture::TearDown();
    }

    // Success is read from the Message output being 0, not from the return value. A failed
    // assertion leaves only this helper, and the calling test goes on.
    void newAccountOf(const QString& code)
    {
        ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                 {u"L_Bestan"_s, 0},
                                                 {u"Can_Child"_s, false},
                                                 {u"ReadOnly"_s, false},
                                                 {u"Acc_Code"_s, code},
                                                 {u"Acc_Name"_s, u"حساب"_s},
                                                 {u"Status"_s, QVariant()},
                                                 {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    }

    // One rule of an earning method. Kind M gives the points for each whole qty reached: 3000 at 2
    // points per 1000 gives 6. Kind T gives them once, and only above qty: 3000 passes a limit of
    // 2500 but not one of 3000. The base says whether code names a group (KG), a section (KI) or
    // an item (KC).
    struct Step {
        QString base; // KG, KI, KC
        QString code;
        QString decisionKind; // Q or P
        double qty;           // a quantity, or an amount in rials
        QString kind;         // M or T
        int points;
    };
    // Base F is a rule on the invoice amount and uses only the first step, from which newMethod
    // takes qty, kind and points. Base K uses the entire list of steps.
    struct Method {
        QString base; // F or K
        std::vector<Step> steps;
        bool active = true;
        QString from = u"1403/01/01"_s;
        QString to = u"1405/12/29"_s;
    };

    // Returns the complete result, so that a test can check a refusal code or read the new P_ID.
    // An F rule travels in the parameters of the call, while K steps are handed over in the table
    // TmpKala on the same connection and must be in place before the call.
    engine::ProcResult newMethod(const Method& m, const QString& name = u"روش"_s)
    {
        engine::Params p{{u"P_Name"_s, name},
                         {u"P_Desc"_s, QVariant()},
                         {u"P_IsActive"_s, m.active},
                         {u"P_AzDate"_s, SolarStrToDate(m.from)},
                         {u"P_TaDate"_s, SolarStrToDate(m.to)},
                         {u"DecisionBase"_s, m.base},
                         {u"DecisionQty"_s, QVariant()},
                         {u"Kind"_s, QVariant()},
                         {u"PointQty"_s, QVariant()}};
        if (m.base == u"F"_s) {
            // at(0) throws if an F method is given without a step, so such a method cannot be
            // tested through this helper.
            p[u"DecisionQty"_s] = money(m.steps.at(0).qty);
            p[u"Kind"_s] = m.steps.at(0).kind;
            p[u"PointQty"_s] = m.steps.at(0).points;
        } else {
            // newRedemption fills a table of the same name with other columns, so each helper has
            // its own form of TmpKala made before inserting. With an empty step list the table is
            // still made, which lets the call reach its MethodNoSteps answer.
            createEarningSteps(*db);
            // The code goes into the one column that fits the base, and the other two stay null.
            // qty is scaled in the same way whether it is a quantity or an amount: 1 becomes 10000
            // and 1000 becomes 10000000.
            for (const Step& s : m.steps)
                db->exec(
                    uR"sql(INSERT INTO TmpKala (DecisionBase, K_Code, K_G, K_I, DecisionKind, DecisionQty, Kind,
                                    PointQty) VALUES (:B, :C, :G, :I, :DK, :Q, :K, :P))sql"_s,
                    {{u"B"_s, s.base},
                     {u"C"_s, s.base == u"KC"_s ? QVariant(s.code) : QVariant()},
                     {u"G"_s, s.base == u"KG"_s ? QVariant(s.code) : QVariant()},
                     {u"I"_s, s.base == u"KI"_s ? QVariant(s.code) : QVariant()},
                     {u"DK"_s, s.decisionKind},
                     {u"Q"_s, qint64(s.qty * 10000)},
                     {u"K"_s, s.kind},
                     {u"P"_s, s.points}});
        }
        return db->call(u"New_Loyalty;1"_s, p);
    }

    // The kinds used in these tests are KA for prize goods, CB for a credit voucher, CG for a gift
    // card, DI for a points discount and DG for the lottery. A credit of 0 is passed as null. As
    // the function returns a value it can only use EXPECT, so after a failure the test continues
    // with whatever id came back.
    qint64 newRedemption(const QString& kind, int points, double credit,
                         const std::vector<std::tuple<QString, QString, double>>& goods = {})
    {
        createAwardLines(*db);
        for (const auto& [k, a, q] : goods)
            db->exec(uR"sql(INSERT INTO TmpKala (K_Code, A_Code, K_Qty) VALUES (:K, :A, :Q))sql"_s,
                     {{u"K"_s, k}, {u"A"_s, a}, {u"Q"_s, q}});
        const auto r = db->call(u"New_Deductedpoints;1"_s,
                                {{u"NP_Name"_s, u"جايزه"_s},
                                 {u"NP_Desc"_s, QVariant()},
                                 {u"NP_IsActive"_s, true},
                                 {u"NP_AzDate"_s, SolarStrToDate(u"1403/01/01"_s)},
                                 {u"NP_TaDate"_s, SolarStrToDate(u"1405/12/29"_s)},
                                 {u"NP_Kind"_s, kind},
                                 {u"RequirePoint"_s, points},
                                 {u"GainedCredit"_s, credit == 0 ? QVariant() : money(credit)}});
        EXPECT_EQ(r.returnValue, MethodCreated);
        return r.output(u"NP_ID"_s).toLongLong();
    }

    // Points given to the member as a fixture's earning row (through the booking's own arithmetic).
    void give(qint64 points)
    {
        // The earning row and the member's score are written as a pair. With only one of them,
        // balance() and ledger() would differ from the start and the comparisons at the end of the
        // tests would fail.
        db->exec(
            uR"sql(INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointScore) VALUES (0, '00001', :P))sql"_s,
            {{u"P"_s, points}});
        db->exec(uR"sql(UPDATE Guys SET LoyaltyScore = LoyaltyScore + :P WHERE Guy_Code = '00001')sql"_s,
                 {{u"P"_s, points}});
    }

    qint64 balance(const QString& guy = kMember) { return loyaltyBalance(*db, guy); }
    // Works out the balance from the rows alone, as points earned minus points used. Points taken
    // back by a sales return are negative earning rows, so the first sum already covers them.
    // COALESCE turns the null sum of a member without rows into 0.
    qint64 ledger(const QString& guy = kMember)
    {
        return db->scalar(u"SELECT COALESCE(SUM(EPointScore), 0) FROM LuEarnPoint WHERE Guy_Code = :G"_s,
                          {{u"G"_s, guy}})
                   .toLongLong() -
               db->scalar(u"SELECT COALESCE(SUM(SUsedPoint), 0) FROM LuSpendPoint WHERE Guy_Code = :G"_s,
                          {{u"G"_s, guy}})
                   .toLongLong();
    }
    // The column is the document reference to search by. It is pasted into the SQL because a
    // column name cannot be bound as a parameter, and callers pass string literals. The result is
    // 0 when the document earned nothing, which does not tell whether a row exists.
    qint64 earnedOn(const char* column, qint64 id)
    {
        return db
            ->scalar(u"SELECT COALESCE(SUM(EPointScore), 0) FROM LuEarnPoint WHERE %1 = :Id"_s.arg(
                         QLatin1String(column)),
                     {{u"Id"_s, id}})
            .toLongLong();
    }
    // The procedures take the invoice number, but earning rows refer to the internal Id_FO, so
    // tests translate the number here.
    qint64 idFo(qint64 number)
    {
        return db->scalar(u"SELECT Id_FO FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number}}).toLongLong();
    }
};

// Each case creates its own methods, issues one invoice and checks the points booked on that
// invoice, the growth of the balance and, where points are due, the method that gave them.
TEST_P(LoyaltyTest, EarningAtTheIssueOfASalesInvoice)
{
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Method> methods;
        std::vector<Line> lines;
        double invoiceDiscount;
        qint64 points;
        int method; // which of the methods earned (its index), -1 none
        bool member = true;
    };
    // Goods of 3000 less 300 on the line and 800 on the invoice leave 1900, which holds one whole
    // 1000. Had the tax of 400 been counted, 2300 would give 2 points, so the expected 1 tells the
    // two apart.
    Line discounted = at(kA, 2, 1500);
    discounted.takhfif = 300;
    discounted.tax = 400;
    // Both lines together are 3 pieces worth 2 × 1500 + 2500 = 5500. In the group case no single
    // line exceeds 2 pieces but their sum does, so a step adds up its lines before it compares.
    // With two item steps, kA gives 2 × 1 and kB ⌊2500 ÷ 1000⌋ × 10, together 22. In the shared
    // discount case kB bears 2200 × 2500 ÷ 5500 = 1000, which leaves 1500 and so 1 point.
    const std::vector<Case> cases = {
        {"invoice amount, per amount",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 2}}}},
         {at(kA, 2, 1500)},
         0,
         6,
         0},
        {"invoice amount, beyond an amount",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 2500, u"T"_s, 7}}}},
         {at(kA, 2, 1500)},
         0,
         7,
         0},
        {"invoice amount, not beyond it",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 3000, u"T"_s, 7}}}},
         {at(kA, 2, 1500)},
         0,
         0,
         -1},
        {"net of the line and invoice discounts, before tax",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 1}}}},
         {discounted},
         800,
         1,
         0},
        {"item step, per quantity",
         {{u"K"_s, {S{u"KC"_s, kA, u"Q"_s, 1, u"M"_s, 3}}}},
         {at(kA, 2, 1500), at(kB, 1, 2500)},
         0,
         6,
         0},
        {"section step, per amount",
         {{u"K"_s, {S{u"KI"_s, u"10023"_s, u"P"_s, 1000, u"M"_s, 1}}}},
         {at(kA, 2, 1500), at(kB, 1, 2500)},
         0,
         5,
         0},
        {"group step, beyond a quantity",
         {{u"K"_s, {S{u"KG"_s, u"10"_s, u"Q"_s, 2, u"T"_s, 4}}}},
         {at(kA, 2, 1500), at(kB, 1, 2500)},
         0,
         4,
         0},
        {"other group and section match nothing",
         {{u"K"_s,
           {S{u"KG"_s, u"11"_s, u"Q"_s, 1, u"M"_s, 4}, S{u"KI"_s, u"10024"_s, u"Q"_s, 1, u"M"_s, 4}}}},
         {at(kA, 2, 1500)},
         0,
         0,
         -1},
        {"two item steps add up",
         {{u"K"_s, {S{u"KC"_s, kA, u"Q"_s, 1, u"M"_s, 1}, S{u"KC"_s, kB, u"P"_s, 1000, u"M"_s, 10}}}},
         {at(kA, 2, 1500), at(kB, 1, 2500)},
         0,
         22,
         0},
        {"amount step shares the invoice discount",
         {{u"K"_s, {S{u"KC"_s, kB, u"P"_s, 1000, u"M"_s, 1}}}},
         {at(kA, 2, 1500), at(kB, 1, 2500)},
         2200,
         1,
         0},
        {"the first method by priority applies alone",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 1}}},
          {u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 5}}}},
         {at(kA, 2, 1500)},
         0,
         3,
         0},
        {"a method that gives nothing leaves it to the next",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 9000, u"T"_s, 50}}},
          {u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 5}}}},
         {at(kA, 2, 1500)},
         0,
         15,
         1},
        {"out of its dates",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 2}}, true, u"1390/01/01"_s, u"1390/12/29"_s}},
         {at(kA, 2, 1500)},
         0,
         0,
         -1},
        {"dormant",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 2}}, false}},
         {at(kA, 2, 1500)},
         0,
         0,
         -1},
        {"not a member",
         {{u"F"_s, {S{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 2}}}},
         {at(kA, 2, 1500)},
         0,
         0,
         -1,
         false},
    };
    qint64 number = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Methods left from earlier cases would compete by priority, so they are cleared, steps
        // before their headers. The earning rows of earlier invoices stay.
        db->exec(u"DELETE FROM Lu_PointD"_s);
        db->exec(u"DELETE FROM Lu_PointH"_s);
        // Written for each case, so the missing card of one case does not carry over to another.
        db->exec(u"UPDATE Guys SET G_RFIDCode = :R WHERE Guy_Code = '00001'"_s,
                 {{u"R"_s, c.member ? QVariant(u"M-1"_s) : QVariant()}});
        std::vector<qint64> ids;
        for (const Method& m : c.methods) {
            const auto r = newMethod(m);
            ASSERT_EQ(r.returnValue, MethodCreated);
            ids.push_back(r.output(u"P_ID"_s).toLongLong());
        }
        // The balance runs on from case to case, so only its growth is compared with the expected
        // points.
        const qint64 before = balance();
        Doc d = doc(c.lines);
        if (c.invoiceDiscount > 0)
            setHeader(d.header, u"Un_Takhfif"_s, money(c.invoiceDiscount));
        ++number;
        ASSERT_GT(issue(Kind::Sale, d.header, number).returnValue, 0);
        const qint64 id = idFo(number);
        EXPECT_EQ(earnedOn("EPointIDFo", id), c.points);
        EXPECT_EQ(balance() - before, c.points);
        // The index is translated into the id that New_Loyalty returned. Index 1, for instance, is
        // the second method, reached because the first gave nothing. With -1 no method is
        // expected, so there is none to compare.
        if (c.method >= 0)
            EXPECT_EQ(
                db->scalar(u"SELECT EPointID FROM LuEarnPoint WHERE EPointIDFo = :Id"_s, {{u"Id"_s, id}})
                    .toLongLong(),
                ids[c.method]);
        EXPECT_EQ(balance(), ledger());
        // Put the stock back for the next case.
        ASSERT_TRUE(receive(doc({at(kA, 2, 1000), at(kB, 1, 2000)})).ok());
    }
}

TEST_P(LoyaltyTest, ACorrectionReplacesTheEarningAndACancellationTakesItBack)
{
    ASSERT_EQ(newMethod({u"K"_s, {{u"KC"_s, kB, u"Q"_s, 1, u"M"_s, 10}}}).returnValue, MethodCreated);
    const Doc d = doc({at(kA, 1, 1500), at(kB, 1, 2500)});
    const qint64 voucher = issue(Kind::Sale, d.header, 5).returnValue;
    ASSERT_GT(voucher, 0);
    const qint64 id = idFo(5);
    EXPECT_EQ(balance(), 10);

    // Loads the issued invoice into temporary rows and returns the id of their header. The edit
    // below works on those rows, and the correction receives the same id as TmpId.
    const qint64 tmp = db->call(u"Create_View_FO;1"_s, {{u"NuFO"_s, 5}}).returnValue;
    ASSERT_GT(tmp, 0);
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 3 WHERE Id = :T AND K_Code = :K"_s,
             {{u"T"_s, tmp}, {u"K"_s, kB}});
    engine::Params p{{u"TmpId"_s, tmp},
                     {u"NuFO"_s, 5},
                     {u"Debit_Acc"_s, kDebtor},
                     {u"Nu_Sanad"_s, QString::number(voucher)},
                     {u"Nu_Havaleh"_s, QVariant()},
                     {u"T_Name"_s, QVariant()},
                     {u"T_Addr"_s, QVariant()},
                     {u"T_Tel1"_s, QVariant()}};
    // The corrected invoice keeps its voucher: the number passed in as Nu_Sanad is the one
    // returned.
    ASSERT_EQ(db->call(u"Correction_F_FO;1"_s, p).returnValue, voucher);
    EXPECT_EQ(earnedOn("EPointIDFo", id), 30);
    // The sum alone would not show a replacement, because the old 10 plus a new row of 20 also
    // makes 30. A single row does.
    EXPECT_EQ(
        db->scalar(u"SELECT COUNT(*) FROM LuEarnPoint WHERE EPointIDFo = :Id"_s, {{u"Id"_s, id}}).toInt(), 1);
    EXPECT_EQ(balance(), 30);

    // The member spent some meanwhile: taking the earning back may leave the balance below 0.
    const qint64 gift = newRedemption(u"CG"_s, 25, 100000);
    // Spends 25 of the 30 points and leaves 5. The cancellation still takes back all 30, so 5 - 30
    // = -25. A spending call is refused when the balance is short, but taking an earning back is
    // not.
    ASSERT_TRUE(spendPoints(*db, {gift, kMember, 25, u"شرح"_s, {}, {}, {}}));
    ASSERT_EQ(db->call(u"Del_F_FO;1"_s, {{u"NuFO"_s, 5},
                                         {u"SaveDelFactor"_s, true},
                                         {u"CHK_Ctrl"_s, true},
                                         {u"DraftID_DeletedFactor"_s, QVariant()}})
                  .returnValue,
              server::documents::CancelDone);
    EXPECT_EQ(earnedOn("EPointIDFo", id), 0);
    EXPECT_EQ(balance(), -25);
    EXPECT_EQ(balance(), ledger());
}

// A sales return takes back what its goods earned, never more than the member's sales kept; cancelling
// the return gives it back.
TEST_P(LoyaltyTest, ASalesReturnTakesBackThePointsItsGoodsEarned)
{
    // 10 points for each piece of kB, so the three sold below earn 30.
    ASSERT_EQ(newMethod({u"K"_s, {{u"KC"_s, kB, u"Q"_s, 1, u"M"_s, 10}}}).returnValue, MethodCreated);
    ASSERT_GT(issue(Kind::Sale, doc({at(kB, 3, 2500)}).header, 5).returnValue, 0);
    EXPECT_EQ(balance(), 30);
    // Finds the points booked on a return by its number. They are negative rows in LuEarnPoint, so
    // a return lowers the balance without a row among the spendings.
    const auto returned = [&](qint64 number) {
        return db
            ->scalar(uR"sql(SELECT COALESCE(SUM(E.EPointScore), 0) FROM LuEarnPoint E
                                 JOIN H_BFO H ON H.Id_BFO = E.EPointIDBFo WHERE H.NuBFO = :N)sql"_s,
                     {{u"N"_s, number}})
            .toLongLong();
    };
    ASSERT_GT(issue(Kind::SaleReturn, doc({at(kB, 1, 2500)}).header, 1).returnValue, 0);
    EXPECT_EQ(returned(1), -10);
    EXPECT_EQ(balance(), 20);
    // Five back would be 50 points; the 20 the sales kept are all it takes.
    ASSERT_GT(issue(Kind::SaleReturn, doc({at(kB, 5, 2500)}).header, 2).returnValue, 0);
    // The sale earned 30 and the first return already took 10, so 20 is the limit although five
    // pieces at 10 would make 50.
    EXPECT_EQ(returned(2), -20);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(balance(), ledger());

    ASSERT_EQ(db->call(u"Del_F_BFO;1"_s, {{u"NuBFO"_s, 2},
                                          {u"SaveDelFactor"_s, true},
                                          {u"CHK_Ctrl"_s, true},
                                          {u"DraftID_DeletedFactor"_s, QVariant()}})
                  .returnValue,
              server::documents::CancelDone);
    // The row of the cancelled return is removed, not balanced by one of +20. The -10 of the first
    // return stays, and 30 - 10 = 20.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM LuEarnPoint WHERE EPointScore = -20"_s).toInt(), 0);
    EXPECT_EQ(balance(), 20);
    EXPECT_EQ(balance(), ledger());
}

TEST_P(LoyaltyTest, ACounterSaleEarnsSpendsItsPointsDiscountAndGivesBothBackWhenDeleted)
{
    // Goods of 3000 at 1 point per 500 give 6. The points discount of 1000 does not lower the
    // amount that earns, as 2000 would give only 4.
    ASSERT_EQ(newMethod({u"F"_s, {{u"PS"_s, {}, u"P"_s, 500, u"M"_s, 1}}}).returnValue, MethodCreated);
    const qint64 plan = newRedemption(u"DI"_s, 4, 1000);
    give(10);
    const Doc d = tillSale({at(kA, 2, 1500)});
    // The payment form's points discount: a deduction of the points item's row naming the plan.
    db->exec(uR"sql(INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_Kind, NPointID, SUsedPoint)
                    VALUES (:H, :O, :P, 'تخفيف امتياز', 0, :N, 4))sql"_s,
             {{u"H"_s, d.header}, {u"O"_s, additionOu()}, {u"P"_s, money(1000)}, {u"N"_s, plan}});
    // Changes no value. A write to the header has its totals worked out again from the rows, so
    // the Tot_Price read next takes in the deduction just inserted.
    db->exec(u"UPDATE TmpHFactor SET Items = Items WHERE Id = :H"_s, {{u"H"_s, d.header}});
    // Scaled back to rials, because the money rows of a receipt are given to addMoney as plain
    // amounts.
    const double total =
        db->scalar(u"SELECT Tot_Price FROM TmpHFactor WHERE Id = :H"_s, {{u"H"_s, d.header}}).toLongLong() /
        10000.0;
    const qint64 receipt = newReceipt();
    addMoney(receipt, {u"0"_s, total, kCashBox, {}});
    const auto r = sell(d.header, receipt, 1);
    ASSERT_GE(r.returnValue, 0);
    const qint64 rNu = r.output(u"R_Nu"_s).toLongLong();
    // Earning rows refer to the sale by R_ID but spending rows by the receipt number R_Nu, so the
    // checks below need both.
    const qint64 rId =
        db->scalar(u"SELECT R_ID FROM H_Tillery WHERE R_Nu = :N"_s, {{u"N"_s, rNu}}).toLongLong();
    EXPECT_EQ(earnedOn("EPointIDTillery", rId), 6);
    EXPECT_EQ(
        db->scalar(u"SELECT SUsedPoint FROM LuSpendPoint WHERE SPointNuRe = :N"_s, {{u"N"_s, rNu}}).toInt(),
        4);
    // The saved deduction must still name its redemption plan. The temporary row that carried the
    // id belongs to the sale's draft, while D_OU_F belongs to the sale itself.
    EXPECT_EQ(db->scalar(uR"sql(SELECT NPointID FROM D_OU_F O JOIN H_Tillery H ON H.IdLinkNumber = O.F_LinkID
                                WHERE H.R_Nu = :N)sql"_s,
                         {{u"N"_s, rNu}})
                  .toLongLong(),
              plan);
    EXPECT_EQ(balance(), 10 + 6 - 4);

    // Deleting the sale undoes both sides: the 6 earned points go, the 4 spent ones return, and 12
    // becomes 10 again. The spending row itself is removed.
    ASSERT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, rNu}}).returnValue, 1);
    EXPECT_EQ(balance(), 10);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM LuSpendPoint"_s).toInt(), 0);
    EXPECT_EQ(balance(), ledger());
}

// The deduction is worth 0 rials and the cash covers the 1500, so the refusal comes from the
// points alone: 4 are asked for and 3 are held. No earning method is created, so an unchanged
// balance means that nothing was spent.
TEST_P(LoyaltyTest, APointsDiscountBeyondTheBalanceRefusesTheSaleAndWritesNothing)
{
    const qint64 plan = newRedemption(u"DI"_s, 4, 1000);
    give(3);
    const Doc d = tillSale({at(kA, 1, 1500)});
    db->exec(uR"sql(INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_Kind, NPointID, SUsedPoint)
                    VALUES (:H, :O, 0, 'تخفيف امتياز', 0, :N, 4))sql"_s,
             {{u"H"_s, d.header}, {u"O"_s, additionOu()}, {u"N"_s, plan}});
    const qint64 receipt = newReceipt();
    addMoney(receipt, {u"0"_s, 1500, kCashBox, {}});
    EXPECT_EQ(sell(d.header, receipt, 1).returnValue, kSalePointsShort);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM H_Tillery"_s).toInt(), 0);
    EXPECT_EQ(balance(), 3);
}

TEST_P(LoyaltyTest, MethodUpkeepRefusesWhatCouldNeverWorkAndKeepsUsedMethods)
{
    // An end before the start would never be in force.
    Method reversed{u"F"_s, {{u"PS"_s, {}, u"P"_s, 1000, u"M"_s, 1}}};
    // The start is just one day after the end, the closest that reversed dates can be.
    reversed.from = u"1404/06/01"_s;
    reversed.to = u"1404/05/31"_s;
    EXPECT_EQ(newMethod(reversed).returnValue, MethodDatesReversed);
    EXPECT_EQ(newMethod({u"K"_s, {}}).returnValue, MethodNoSteps);
    EXPECT_EQ(newMethod({u"F"_s, {{u"PS"_s, {}, u"P"_s, 0, u"M"_s, 1}}}).returnValue, MethodBadInput);
    // The overlap rule, as the step dialog applies it, held by the server too.
    for (const auto& [a, b] :
         {std::pair{Step{u"KG"_s, u"10"_s, u"Q"_s, 1, u"M"_s, 1},
                    Step{u"KI"_s, u"10023"_s, u"Q"_s, 1, u"M"_s, 1}},
          std::pair{Step{u"KC"_s, kA, u"Q"_s, 1, u"M"_s, 1}, Step{u"KI"_s, u"10023"_s, u"Q"_s, 1, u"M"_s, 1}},
          std::pair{Step{u"KC"_s, kA, u"Q"_s, 1, u"M"_s, 1}, Step{u"KG"_s, u"10"_s, u"Q"_s, 1, u"M"_s, 1}},
          std::pair{Step{u"KC"_s, kA, u"Q"_s, 1, u"M"_s, 1}, Step{u"KC"_s, kA, u"P"_s, 1, u"M"_s, 1}}})
        EXPECT_EQ(newMethod({u"K"_s, {a, b}}).returnValue, MethodStepsOverlap);
    // The refused calls above must not leave a method header behind.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Lu_PointH"_s).toInt(), 0);

    // Priorities follow creation; an invoice-amount rule is kept as one "PS" step.
    const qint64 first =
        newMethod({u"F"_s, {{u"PS"_s, {}, u"P"_s, 1000, u"T"_s, 3}}}).output(u"P_ID"_s).toLongLong();
    const qint64 second =
        newMethod({u"K"_s, {{u"KC"_s, kA, u"Q"_s, 1, u"M"_s, 1}, {u"KC"_s, kB, u"Q"_s, 1, u"M"_s, 1}}})
            .output(u"P_ID"_s)
            .toLongLong();
    const auto rows = db->query(u"SELECT P_ID, P_Priority FROM Lu_PointH ORDER BY P_Priority"_s);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.rows[0][0].toLongLong(), first);
    // A new method takes the next priority after the existing one and so is tried after it. The
    // numbers are compared with each other, which leaves the starting value open.
    EXPECT_EQ(rows.rows[1][1].toLongLong(), rows.rows[0][1].toLongLong() + 1);
    const auto ps = db->query(
        u"SELECT DecisionBase, DecisionKind, DecisionQty, Kind, PointQty FROM Lu_PointD WHERE P_ID = :P"_s,
        {{u"P"_s, first}});
    ASSERT_EQ(ps.rowCount(), 1);
    EXPECT_EQ(ps.rows[0][0].toString().trimmed(), u"PS"_s);
    // The limit given as 1000 rials is stored in ten-thousandths.
    EXPECT_EQ(ps.rows[0][2].toLongLong(), 1000 * 10000);
    EXPECT_EQ(ps.rows[0][3].toString().trimmed(), u"T"_s);
    EXPECT_EQ(ps.rows[0][4].toInt(), 3);

    // Deleting: a method that earned is kept (-2); a redemption method spent on is kept (-1).
    ASSERT_GT(issue(Kind::Sale, doc({at(kA, 2, 1500)}).header, 7).returnValue, 0);
    // Invoice 7 came to 3000, beyond the limit of 1000, so the first method gave its 3 points. The
    // second also matches kA but was not reached, because one method applies alone. That is why
    // the first is now in use and the second can still be deleted.
    EXPECT_EQ(db->call(u"Del_LayalPoint;1"_s, {{u"PID"_s, first}}).returnValue, EarningMethodUsed);
    EXPECT_EQ(db->call(u"Del_LayalPoint;1"_s, {{u"PID"_s, second}}).returnValue, MethodDeleted);
    // The id is gone after the first delete, and deleting it again gives a failure code distinct
    // from the one for a method in use.
    EXPECT_EQ(db->call(u"Del_LayalPoint;1"_s, {{u"PID"_s, second}}).returnValue, EarningMethodFailed);
    const qint64 gift = newRedemption(u"CG"_s, 2, 100000);
    const qint64 unused = newRedemption(u"DG"_s, 2, 0);
    // Paid from the 3 points that invoice 7 earned. Without that sale the spending would be short
    // and the method would not count as used.
    ASSERT_TRUE(spendPoints(*db, {gift, kMember, 2, {}, {}, {}, {}}));
    EXPECT_EQ(db->call(u"Del_LayalNPoint;1"_s, {{u"NPID"_s, gift}}).returnValue, RedemptionMethodUsed);
    EXPECT_EQ(db->call(u"Del_LayalNPoint;1"_s, {{u"NPID"_s, unused}}).returnValue, MethodDeleted);
    EXPECT_EQ(db->call(u"Del_LayalNPoint;1"_s, {{u"NPID"_s, unused}}).returnValue, RedemptionMethodFailed);

    // A prize method without goods would spend points for nothing; a lottery keeps no value.
    createAwardLines(*db);
    EXPECT_EQ(db->call(u"New_Deductedpoints;1"_s, {{u"NP_Name"_s, u"جايزه"_s},
                                                   {u"NP_IsActive"_s, true},
                                                   {u"NP_AzDate"_s, SolarStrToDate(u"1404/01/01"_s)},
                                                   {u"NP_TaDate"_s, SolarStrToDate(u"1404/12/29"_s)},
                                                   {u"NP_Kind"_s, u"KA"_s},
                                                   {u"RequirePoint"_s, 5},
                                                   {u"GainedCredit"_s, QVariant()}})
                  .returnValue,
              MethodNoSteps);
    const qint64 lottery = newRedemption(u"DG"_s, 2, 0);
    EXPECT_TRUE(
        db->scalar(u"SELECT GainedCredit FROM Lu_NPointH WHERE NP_ID = :N"_s, {{u"N"_s, lottery}}).isNull());
}

// 10 points at 3 a time allow three spendings and leave 1. Each station tries four times, enough
// to use up the balance alone, so the expected results do not depend on how the two interleave.
TEST_P(LoyaltyTest, TwoStationsSpendingAtOnceNeverTakeTheBalanceBelowZero)
{
    const qint64 gift = newRedemption(u"CG"_s, 3, 100000);
    give(10);
    std::atomic<int> done{0};
    // One slot per thread, so the two never write to the same string.
    std::string errors[2];
    auto station = [&](int t) {
        // An exception that left the thread function would end the whole program. It is kept as
        // text and compared after the join, so that a database error is not mistaken for an
        // ordinary refusal.
        try {
            // Each thread works on a connection of its own, which is what makes them two stations
            // to the server. The fixture's db is not touched while they run.
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < 4; ++i)
                if (c->call(u"PointToGiftCard;1"_s, {{u"GuyCode"_s, kMember},
                                                     {u"NPId"_s, gift},
                                                     {u"UsedPoint"_s, 3},
                                                     {u"CardSN"_s, u"G-1"_s}})
                        .returnValue == SpendDone)
                    ++done;
        } catch (const std::exception& e) {
            errors[t] = e.what();
        }
    };
    std::thread a(station, 0), b(station, 1);
    // Both threads must have ended before the error texts and the balance are read.
    a.join();
    b.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(done.load(), 3);
    EXPECT_EQ(balance(), 1);
    EXPECT_EQ(balance(), ledger());
    // The caller cannot name points of its own.
    EXPECT_EQ(
        db->call(u"PointToGiftCard;1"_s, {{u"GuyCode"_s, kMember}, {u"NPId"_s, gift}, {u"UsedPoint"_s, 1}})
            .returnValue,
        SpendFailed);
}

// The same call is repeated while the setup is completed piece by piece, so each missing account
// is seen to give its own code before the call succeeds.
TEST_P(LoyaltyTest, ACreditVoucherPostsAndSpendsTogether)
{
    const qint64 credit = newRedemption(u"CB"_s, 5, 20000);
    give(7);
    const auto call = [&] {
        return db->call(u"PointToBestan;1"_s, {{u"GuyCode"_s, kMember},
                                               {u"NPId"_s, credit},
                                               {u"UsedPoint"_s, 5},
                                               {u"BestanValue"_s, money(20000)},
                                               {u"D_Nu_Sg"_s, 0},
                                               {u"Sg_Nu_Sanad"_s, 0}});
    };
    EXPECT_EQ(call().returnValue, SpendExpenseAccountMissing);
    newAccountOf(kExpense);
    db->exec(u"UPDATE AutoHesab SET Acc_LoyaltiHazineh = :A"_s, {{u"A"_s, kExpense}});
    EXPECT_EQ(call().returnValue, SpendAccountMissing);
    newAccountOf(kCreditor);
    // The link's role code is taken from Acc_Bestan in AutoCode, which marks the account as this
    // member's creditor account, beside the debtor account linked in SetUp.
    db->exec(
        uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) SELECT '00001', :A, Acc_Bestan FROM AutoCode)sql"_s,
        {{u"A"_s, kCreditor}});
    // Neither of the two refusals has used up points.
    EXPECT_EQ(balance(), 7);
    const auto r = call();
    ASSERT_EQ(r.returnValue, SpendDone);
    const qint64 voucher = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // The voucher has two lines of the same 20000: a debit on the expense account and a credit on
    // the member's account.
    EXPECT_EQ(voucherLines(voucher), sorted({{kExpense, 20000.0, 0.0}, {kCreditor, 0.0, 20000.0}}));
    EXPECT_EQ(balance(), 2);
    // Short now: nothing posted, nothing spent.
    const qint64 lines = db->scalar(u"SELECT COUNT(*) FROM Sanad"_s).toLongLong();
    // 2 points are held and 5 are needed. Comparing the number of Sanad rows before and after
    // would reveal a voucher that was posted first and left behind when the points fell short.
    EXPECT_EQ(call().returnValue, SpendBalanceShort);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Sanad"_s).toLongLong(), lines);
    EXPECT_EQ(balance(), 2);
    EXPECT_EQ(balance(), ledger());
}

TEST_P(LoyaltyTest, PrizeGoodsLeaveAsAConsumptionInvoiceWithTheSpendRow)
{
    // Prize methods are made by no form: the fixture writes one.
    const qint64 prize = newRedemption(u"KA"_s, 4, 0, {{kA, u"100"_s, 2}});
    // Enough for one prize of 4 points but not for a second, which the last call relies on.
    give(6);
    // Makes a fresh temporary invoice for each attempt, so that one call does not depend on what
    // an earlier one did to its rows.
    const auto tmpWith = [&](double qty) {
        const Doc d = doc({at(kA, qty, 1000)});
        return d.header;
    };
    const auto call = [&](qint64 tmp) {
        return db->call(u"PointToKala;1"_s, {{u"tempID"_s, tmp},
                                             {u"GuyCode"_s, kMember},
                                             {u"NPId"_s, prize},
                                             {u"UsedPoint"_s, 4},
                                             {u"SgNuSanad"_s, QString()},
                                             {u"SgNuMasraf"_s, QString()}});
    };
    // Goods and points fit the method here. What stops the call is that AutoHesab does not yet
    // name the expense and award accounts.
    EXPECT_EQ(call(tmpWith(2)).returnValue, SpendAccountMissing);
    newAccountOf(kExpense);
    newAccountOf(kAwards);
    db->exec(u"UPDATE AutoHesab SET Acc_Award_Hazineh = :A, Acc_Hesabe_Award = :G"_s,
             {{u"A"_s, kExpense}, {u"G"_s, kAwards}});
    // Goods other than the method's are refused.
    EXPECT_EQ(call(tmpWith(3)).returnValue, SpendFailed);
    // Read after the refused attempts, so the difference of 2 belongs to the accepted call alone.
    const qint64 stockBefore = stock(kA);
    const auto r = call(tmpWith(2));
    ASSERT_EQ(r.returnValue, SpendDone);
    EXPECT_EQ(stock(kA), stockBefore - 2);
    // Read without a condition, as H_FZ holds just this one invoice; the count of 1 further down
    // confirms it.
    EXPECT_EQ(db->scalar(u"SELECT Acc_Hazineh FROM H_FZ"_s).toString().trimmed(), kExpense);
    EXPECT_EQ(db->scalar(u"SELECT Fz_Kind FROM H_FZ"_s).toInt(),
              int(server::documents::ExpenseKind::InternalUse));
    EXPECT_EQ(balance(), 2);
    EXPECT_EQ(call(tmpWith(2)).returnValue, SpendBalanceShort);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM H_FZ"_s).toInt(), 1);
    EXPECT_EQ(balance(), ledger());
}

TEST_P(LoyaltyTest, AGiftChargeBoughtWithPointsIsOneCall)
{
    const qint64 giftPlan = newRedemption(u"CG"_s, 5, 30000);
    give(6);
    ASSERT_EQ(db->call(u"New_GCard;1"_s, {{u"GuyCode"_s, kMember},
                                          {u"CardSN"_s, u"G-77"_s},
                                          {u"ExpShDate"_s, u"1405/01/01"_s},
                                          {u"CardKind"_s, u"G"_s},
                                          {u"CardType"_s, u"N"_s}})
                  .returnValue,
              server::cards::CardRegistered);
    // The redemption method and its points travel inside the charge call, so the test makes no
    // separate spending call. The money value is scaled here, and the points are passed as they
    // are.
    const auto charge = [&](double rials, int points) {
        return db->call(u"GCard_Charge;1"_s, {{u"CardSN"_s, u"G-77"_s},
                                              {u"TA_Value"_s, money(rials)},
                                              {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(10, 0))},
                                              {u"TA_User"_s, u"مدير"_s},
                                              {u"PIN"_s, QString()},
                                              {u"PayKind"_s, QString()},
                                              {u"TmpVajhID"_s, 0},
                                              {u"NuSanad"_s, 0},
                                              {u"LuNPointID"_s, giftPlan},
                                              {u"LuNRPoint"_s, points}});
    };
    // A value other than the method's, or points other than its own, charge nothing.
    EXPECT_EQ(charge(40000, 5).returnValue, server::cards::ChargePointsRefused);
    EXPECT_EQ(charge(30000, 4).returnValue, server::cards::ChargePointsRefused);
    // The 6 points held would have paid for either attempt, so both were refused for not matching
    // the method. Neither left a card action.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM GCard_TAction"_s).toInt(), 0);
    ASSERT_EQ(charge(30000, 5).returnValue, server::cards::ActionRecorded);
    // The card's value is stored in ten-thousandths like other money, so 30000 rials appear as
    // 300000000.
    EXPECT_EQ(db->scalar(u"SELECT LastValue FROM GCard WHERE CardSN = 'G-77'"_s).toLongLong(),
              30000 * 10000LL);
    EXPECT_EQ(balance(), 1);
    EXPECT_EQ(balance(), ledger());
}

// The test does not assert which members win, only how many, with what weights and at what cost,
// so it holds whichever of them the generator picks.
TEST_P(LoyaltyTest, TheLotteryDrawsFromTheWeightedChancesAndSpendsEveryParticipant)
{
    const qint64 plan = newRedemption(u"DG"_s, 30, 0);
    // Members with 10, 25, 40, 100 points, one without a card and one dormant.
    db->exec(u"UPDATE Guys SET LoyaltyScore = 10 WHERE Guy_Code = '00001'"_s);
    // 00005 and 00006 have as many points as the richest participant. If the card or the active
    // flag were ignored, they would show up as extra rows in the draw.
    for (const auto& [code, score, card, active] : {std::tuple{u"00002"_s, 25, u"M-2"_s, 1},
                                                    {u"00003"_s, 40, u"M-3"_s, 1},
                                                    {u"00004"_s, 100, u"M-4"_s, 1},
                                                    {u"00005"_s, 100, QString(), 1},
                                                    {u"00006"_s, 100, u"M-6"_s, 0}})
        db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_RFIDCode, G_Active, LoyaltyScore)
                        VALUES (:C, 'عضو ' || :C, :R, :A, :S))sql"_s,
                 {{u"C"_s, code},
                  {u"R"_s, card.isEmpty() ? QVariant() : QVariant(card)},
                  {u"A"_s, active},
                  {u"S"_s, score}});
    // The scores were set directly, so matching earning rows are added for the comparison with
    // ledger() at the end. 00005 and 00006 take no part in that comparison and get none.
    for (const QString& g : {u"00002"_s, u"00003"_s, u"00004"_s})
        db->exec(
            uR"sql(INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointScore) SELECT 0, Guy_Code, LoyaltyScore
                        FROM Guys WHERE Guy_Code = :G)sql"_s,
            {{u"G"_s, g}});
    db->exec(u"INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointScore) VALUES (0, '00001', 10)"_s);
    std::mt19937_64 seeded(42);
    std::vector<quint64> bounds;
    // Records each bound before drawing, which reveals the total weight the lottery used for that
    // draw. The modulo keeps the result between 0 and bound - 1.
    setLotteryRandom([&](quint64 bound) {
        bounds.push_back(bound);
        return seeded() % bound;
    });
    const auto draw = [&](int minPoint, int maxPoint, int perChance, int winners) {
        return db->call(u"DOlottery;1"_s, {{u"LDate"_s, QDate(2025, 3, 21)},
                                           {u"LTime"_s, QString()},
                                           {u"L_MinPoint"_s, minPoint},
                                           {u"L_MaxPoint"_s, maxPoint},
                                           {u"L_QtyChance"_s, perChance},
                                           {u"L_NuOfWiner"_s, winners},
                                           {u"NPointID"_s, plan}});
    };
    // Refused in turn are a maximum below the minimum, 0 points per chance and 0 winners. None of
    // these may draw a number, since bounds is later expected to hold exactly two entries.
    EXPECT_EQ(draw(30, 0, 5, 1).returnValue, LotteryBadInput);
    EXPECT_EQ(draw(30, 50, 0, 1).returnValue, LotteryBadInput);
    EXPECT_EQ(draw(30, 50, 5, 0).returnValue, LotteryBadInput);

    // Minimum 25: members 2, 3 and 4 take part; chances ⌊min(balance, 50) ÷ 5⌋ = 5, 8, 10.
    const auto r = draw(25, 50, 5, 2);
    ASSERT_EQ(r.returnValue, LotteryDrawn);
    const qint64 hid = r.output(u"HID"_s).toLongLong();
    const auto rows =
        db->query(u"SELECT G_Code, G_NuChanse, G_IsWinner FROM D_Lottery WHERE L_HID = :H ORDER BY G_Code"_s,
                  {{u"H"_s, hid}});
    ASSERT_EQ(rows.rowCount(), 3);
    int winners = 0;
    const int chances[] = {5, 8, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.rows[i][1].toInt(), chances[i]);
        winners += rows.rows[i][2].toInt();
    }
    EXPECT_EQ(winners, 2);
    // Without replacement: the second draw weighed what the first winner left.
    ASSERT_EQ(bounds.size(), 2u);
    // 5 + 8 + 10 = 23 chances at first. The next bound lacks the first winner's share: 18 without
    // 00002, 15 without 00003, 13 without 00004.
    EXPECT_EQ(bounds[0], 23u);
    EXPECT_TRUE(bounds[1] == 18u || bounds[1] == 15u || bounds[1] == 13u);
    // Every participant spent, capped at the maximum; a balance below it spent whole.
    EXPECT_EQ(balance(u"00002"_s), 0);
    EXPECT_EQ(balance(u"00003"_s), 0);
    // 100 points are capped at the maximum of 50, so only 50 are taken.
    EXPECT_EQ(balance(u"00004"_s), 50);
    // 00001 holds 10, under the minimum of 25, so this member neither took part nor paid.
    EXPECT_EQ(balance(), 10);
    EXPECT_EQ(
        db->scalar(u"SELECT COUNT(*) FROM LuSpendPoint WHERE NPointID = :N"_s, {{u"N"_s, plan}}).toInt(), 3);
    for (const QString& g : {u"00001"_s, u"00002"_s, u"00003"_s, u"00004"_s})
        EXPECT_EQ(balance(g), ledger(g)) << g.toStdString();

    // More winners asked than can win: everyone with a chance wins, no one twice.
    const auto all = draw(0, 100, 10, 10);
    // 00001 has ⌊10 ÷ 10⌋ = 1 chance and 00004 has ⌊50 ÷ 10⌋ = 5. Drawing has to stop when both
    // have won although ten winners were asked for: another draw would have a bound of 0, and the
    // modulo in the generator would divide by zero.
    ASSERT_EQ(all.returnValue, LotteryDrawn);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM D_Lottery WHERE L_HID = :H AND G_IsWinner = 1"_s,
                         {{u"H"_s, all.output(u"HID"_s)}})
                  .toInt(),
              2); // 00001 (10) and 00004 (50); 00002 and 00003 have no chance left
    // A minimum of 0 spends nothing.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM LuSpendPoint"_s).toInt(), 3);
}

// Runs each test once on SQLite and once on PostgreSQL, so the SQL written in the tests has to be
// valid on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, LoyaltyTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
