// The returned cheques, the money received and paid and the instalments due, over fixture documents on both
// engines: each argument as a table of cases, values that stay values, the columns the forms read.

#include "server/treasury/ChequeDocumentsFixture.h"

#include "server/finreports/FinreportsServer.h"
#include "server/finreports/MoneyVoucherReport.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;
using server::payments::Payment;
using server::payments::Receipt;

namespace
{

// The tests build real documents in steps: a draft from newTmp, its lines, its header, then issue.
// They change cheques through the fixture, and only then ask the report functions. Amounts differ
// from cheque to cheque and from line to line, so a sorted list of rials is enough to tell which
// documents a function returned.
class MoneyListsTest : public ChequeDocumentsFixture
{
public:
    void SetUp() override
    {
        // Registered ahead of the base set-up, so the report functions are known by the time the
        // fixture prepares its database. SetUp runs before each test, so the registration has to
        // bear being repeated in one process.
        server::finreports::registerFinreportsServer();
        ChequeDocumentsFixture::SetUp();
    }
    // A received cheque from `party` in hand; its row.
    qint64 receivedFrom(const QString& party, qint64 rials, const QString& number)
    {
        const qint64 tmp = newTmp(Receipt);
        // An EXPECT, because the fatal ASSERT macros can be used only in functions that return
        // void. A refused line is reported here, but the function still goes on to issue the
        // draft.
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, party, kChequesIn, number}).returnValue, 1);
        // The header names the party and has to be set while the document is still a draft, before
        // issue turns it into a voucher.
        setHeader(tmp, {{u"Acc_TarafHesab"_s, party}});
        return chequeOf(issue(Receipt, tmp), Receipt);
    }
    // The amounts in rials a function lists for the arguments, sorted.
    QList<qint64> prices(const QString& function, const engine::Params& args, const QString& column)
    {
        const auto rows = db->selectFunction(function, args);
        QList<qint64> out;
        // Raw amounts count ten-thousandths of a rial, so 400000 becomes 40. The division is on
        // integers and would drop a fraction.
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, column).toLongLong() / 10000;
        // The order of the rows is not what the callers check. Sorting makes the comparison
        // independent of it, so expected lists must be written in ascending order; duplicates are
        // kept.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The issued voucher's number.
    qint64 issued(MoneyDirection d, qint64 tmp)
    {
        const auto r = issue(d, tmp);
        EXPECT_EQ(r.returnValue, server::payments::MoneyVoucherIssued);
        // This is the voucher number from the output parameters, not a row key. A query that
        // starts from it has to go through H_Vajh.Nu_Vajh.
        return r.output(u"Nu_Vajh"_s).toLongLong();
    }
};

TEST_P(MoneyListsTest, ReturnedChequesByEachArgument)
{
    // The key kept here is that of the cheque's first row. Later queries use it as Ch_Chain, the
    // value the cheque's rows share, so it still finds the cheque after its state has changed.
    const qint64 held = receivedFrom(buyer, 40, u"5001"_s);
    change(held, ListInHand, ChequeBounced, kBounced);
    const qint64 toPayer = receivedFrom(buyer, 60, u"5002"_s);
    change(toPayer, ListInHand, ChequeBounced, buyer); // handed to its payer on the bounce
    const qint64 other = receivedFrom(colleague, 25, u"5003"_s);
    change(other, ListInHand, ChequeBounced, kBounced);
    receivedFrom(buyer, 70, u"5004"_s);                                                   // in hand
    change(receivedFrom(buyer, 80, u"5005"_s), ListInHand, ChequeReturnedToOwner, buyer); // never bounced
    // change() returns the key that the next change works on, which is why the calls nest. The
    // second change starts from ListBounced, as the first has already moved the cheque out of the
    // list in hand.
    change(change(receivedFrom(buyer, 90, u"5006"_s), ListInHand, ChequeBounced, kBounced), ListBounced,
           ChequeCashed, kBox); // bounced, then paid in cash
    // The colleague's cheque falls due a month later, its number written with leading blanks; the first a
    // back number.
    db->exec(
        uR"sql(UPDATE Cheqe SET Ch_Date = '2025-05-21 00:00:00', Ch_ShDate = '1404/02/31', Ch_No = '  5003'
                    WHERE Ch_Chain = :C)sql"_s,
        {{u"C"_s, other}});
    // The update goes by Ch_Chain and so reaches the cheque's later rows too, including the one
    // the report shows.
    db->exec(uR"sql(UPDATE Cheqe SET Ch_UserCode = 'B-7' WHERE Ch_Chain = :C)sql"_s, {{u"C"_s, held}});
    const QVariant none;
    struct Case {
        const char* name;
        engine::Params args;
        QList<qint64> prices;
    };
    // A null argument and one that is left out both set no condition. The cheques of 40 and 60
    // fall due on 1404/02/01 and the one of 25 on 1404/02/31, so a start on 1404/02/15 leaves only
    // 25. Days are taken as solar text or as a date: 2025-05-21 finds the same cheque. The number
    // is compared as stored, so 5003 without its two blanks finds nothing. The text with a quote
    // must reach the query as a value, since spliced into the SQL it would list every cheque.
    const std::vector<Case> cases{
        {"no party and no dates: every returned cheque",
         {{u"G_Code"_s, none}, {u"AzDate"_s, none}, {u"TaDate"_s, none}, {u"kind"_s, 1}},
         {25, 40, 60}},
        {"the statement's kind lists the same", {{u"kind"_s, 0}}, {25, 40, 60}},
        {"the party by its code", {{u"G_Code"_s, u"00001"_s}}, {40, 60}},
        {"the party by its account", {{u"G_Code"_s, buyer}}, {40, 60}},
        {"another party", {{u"G_Code"_s, u"00002"_s}}, {25}},
        {"from a day on", {{u"AzDate"_s, u"1404/02/15"_s}}, {25}},
        {"up to a day, inclusive", {{u"TaDate"_s, u"1404/02/01"_s}}, {40, 60}},
        {"one day, as a date", {{u"AzDate"_s, QDate(2025, 5, 21)}, {u"TaDate"_s, QDate(2025, 5, 21)}}, {25}},
        {"a from day after the to day", {{u"AzDate"_s, u"1404/03/01"_s}, {u"TaDate"_s, u"1404/01/01"_s}}, {}},
        {"the number", {{u"Ch_No"_s, u"5001"_s}}, {40}},
        {"the number with its blanks", {{u"Ch_No"_s, u"  5003"_s}}, {25}},
        {"the number without them", {{u"Ch_No"_s, u"5003"_s}}, {}},
        {"the back number", {{u"Ch_UserCode"_s, u"B-7"_s}}, {40}},
        {"an amount of 0 sets no condition",
         {{u"Ch_Price"_s, QVariant::fromValue(Currency())}},
         {25, 40, 60}},
        {"the amount", {{u"Ch_Price"_s, QVariant::fromValue(Currency::fromRaw(units(60)))}}, {60}},
        {"a quote stays a value", {{u"G_Code"_s, u"x' OR '1'='1"_s}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prices(u"Rep_ReturnCheqe"_s, c.args, u"Ch_Price"_s), c.prices);
    }
    // Settled by a receipt afterwards: the mark shows, the cheque stays listed.
    db->exec(uR"sql(UPDATE CheqeReturns SET ChR_Status = 1)sql"_s);
    // The update above has no WHERE and touches every row of CheqeReturns, yet the two cheques are
    // expected to differ. The one handed to its payer shows state 1 and place U, while the one
    // booked to kBounced shows state 0 and an empty place.
    const auto rows = db->selectFunction(u"Rep_ReturnCheqe"_s, {{u"G_Code"_s, u"00001"_s}, {u"kind"_s, 0}});
    ASSERT_EQ(rows.rowCount(), 2);
    // Finds cheque 5001 whichever way the rows come. With exactly two rows, asserted above, 1 -
    // first is the index of the other.
    const int first = rows.value(0, u"Ch_No"_s).toString() == u"5001"_s ? 0 : 1;
    EXPECT_EQ(rows.value(first, u"Chr_Place"_s).toString(), QString());
    EXPECT_EQ(rows.value(first, u"RCheqeState"_s).toInt(), 0);
    EXPECT_EQ(rows.value(first, u"Ch_UserCode"_s).toString(), u"B-7"_s);
    EXPECT_EQ(rows.value(first, u"Ch_ShDate"_s).toString(), u"1404/02/01"_s);
    EXPECT_EQ(rows.value(first, u"T_Name"_s).toString(), u"خريدار"_s);
    EXPECT_EQ(rows.value(first, u"Ch_SeAcc"_s).toString(), buyer);
    // The voucher number is that of the receipt which brought the cheque in, found through its
    // first row. count() returns the single number its query selects, here a voucher number.
    EXPECT_EQ(rows.value(first, u"Nu_Vajh"_s).toLongLong(),
              count(uR"sql(SELECT H.Nu_Vajh FROM H_Vajh H JOIN Cheqe C ON C.Vajh_Id = H.Id_Vajh
                           WHERE C.Ch_AutoId = :C)sql"_s,
                    {{u"C"_s, held}}));
    // The key in the list is the cheque's current row, the one with Ch_IsLastStatus = 1, and not
    // the first row that held points to. A form that acts on the cheque needs this one.
    EXPECT_EQ(rows.value(first, u"Ch_AutoId"_s).toLongLong(),
              count(uR"sql(SELECT Ch_AutoId FROM Cheqe WHERE Ch_Chain = :C AND Ch_IsLastStatus = 1)sql"_s,
                    {{u"C"_s, held}}));
    EXPECT_EQ(rows.value(1 - first, u"Chr_Place"_s).toString(), u"U"_s);
    EXPECT_EQ(rows.value(1 - first, u"RCheqeState"_s).toInt(), 1);
}

TEST_P(MoneyListsTest, MoneyReportByEachArgumentAndLineKind)
{
    using server::finreports::MoneyAtLeast;
    using server::finreports::MoneyAtMost;
    using server::finreports::MoneyEqual;
    // Comes first because kBank pays twice below: a cheque of 300 and 400 in cash, 700 out of the
    // 1000.
    fund(kBank, 1000);
    // An issued cheque to the buyer, which his receipt brings back (kind 2).
    const qint64 p1 = newTmp(Payment);
    ASSERT_EQ(addLine(p1, {u"1"_s, 300, kChequesOut, buyer, u"9001"_s, 0, 0, kBank}).returnValue, 1);
    setHeader(p1, {{u"Acc_TarafHesab"_s, buyer}});
    const qint64 own = chequeOf(issue(Payment, p1), Payment);
    // The receipt can be made only after the payment above is issued, because its kind 2 line
    // takes back that very cheque by its key.
    const qint64 r1 = newTmp(Receipt);
    ASSERT_EQ(addLine(r1, {u"0"_s, 1000, buyer, kBox}).returnValue, 1);
    ASSERT_EQ(addLine(r1, {u"1"_s, 200, buyer, kChequesIn, u"5001"_s}).returnValue, 1);
    // The amount is given as 0 and comes from the cheque itself: the report lists this line at
    // 300. The kind 3 line further down works the same way and is listed at 200.
    ASSERT_EQ(addLine(r1, {u"2"_s, 0, buyer, {}, {}, 0, own}).returnValue, 1);
    // The line's payer is kCreditors while the header names the buyer. The report is expected to
    // show the buyer, so the party is read from the header and not from the line.
    ASSERT_EQ(addLine(r1, {u"4"_s, 50, kCreditors, kCard, u"C-1"_s}).returnValue, 1);
    setHeader(r1, {{u"Acc_TarafHesab"_s, buyer}, {u"Note_Vajh"_s, u"دريافت از خريدار"_s}});
    const qint64 nR1 = issued(Receipt, r1);
    issued(Receipt, cashReceipt(colleague, 70));
    // Finds the received cheque through its voucher number and line kind 1, the only such line in
    // that receipt. The next payment passes this cheque on, so the receipt has to be issued before
    // it.
    const qint64 held = db->scalar(uR"sql(SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
                                          WHERE H.Nu_Vajh = :N AND D.V_kind = '1')sql"_s,
                                   {{u"N"_s, nR1}})
                            .toLongLong();
    const qint64 p2 = newTmp(Payment);
    ASSERT_EQ(addLine(p2, {u"0"_s, 400, kBank, colleague}).returnValue, 1);
    ASSERT_EQ(addLine(p2, {u"3"_s, 0, {}, colleague, {}, 0, held}).returnValue, 1);
    setHeader(p2, {{u"Acc_TarafHesab"_s, colleague}});
    issued(Payment, p2);
    // Every voucher is dated a month before the lines' due day (2025-04-21, 1404/02/01).
    db->exec(uR"sql(UPDATE H_Vajh SET Tarikh_Vajh = '2025-03-21 10:00:00', ShDate_Vajh = '1404/01/01')sql"_s);

    // Sets every condition to its neutral value: no dates, V_kind -1 for all kinds and an amount
    // of 0. DateType 1 compares the voucher's day and 0 the due day. The key is spelled AzDAte
    // here and in the cases alike; with another spelling insert() would add a second entry and
    // leave the null in place.
    auto in = [](int type, engine::Params more) {
        engine::Params p{{u"Type_Vajh"_s, type}, {u"AzDAte"_s, QVariant()}, {u"TaDate"_s, QVariant()},
                         {u"V_kind"_s, -1},      {u"V_Price"_s, 0},         {u"V_Price_Status"_s, MoneyEqual},
                         {u"DateType"_s, 1}};
        for (auto it = more.begin(); it != more.end(); ++it)
            p.insert(it.key(), it.value());
        return p;
    };
    const QVariant amount200 = QVariant::fromValue(Currency::fromRaw(units(200)));
    struct Case {
        const char* name;
        engine::Params args;
        QList<qint64> prices;
    };
    // The receipts hold 1000 and 70 in cash, a cheque of 200, the returned cheque of 300 and a
    // card line of 50. At most and at least both include the 200 itself. An amount of 0 is no
    // condition even under at most, where it would otherwise list nothing. Searching
    // colleagueCreditor finds the 70 received from colleague, so the match is on the party and not
    // on the single account. By due day the two cheques fall on 1404/02/01, while cash and cards
    // keep the voucher's day.
    const std::vector<Case> cases{
        {"money received", in(0, {}), {50, 70, 200, 300, 1000}},
        {"money paid", in(1, {}), {200, 300, 400}},
        {"cash", in(0, {{u"V_kind"_s, 0}}), {70, 1000}},
        {"term cheques", in(0, {{u"V_kind"_s, 1}}), {200}},
        {"own cheques returned", in(0, {{u"V_kind"_s, 2}}), {300}},
        {"cards", in(0, {{u"V_kind"_s, 4}}), {50}},
        {"received cheques passed on", in(1, {{u"V_kind"_s, 3}}), {200}},
        {"the party's account", in(0, {{u"TCode"_s, buyer}}), {50, 200, 300, 1000}},
        {"another account of the same party", in(0, {{u"TCode"_s, colleagueCreditor}}), {70}},
        {"a party paid", in(1, {{u"TCode"_s, colleague}}), {200, 400}},
        {"a quote stays a value", in(0, {{u"TCode"_s, u"x' OR '1'='1"_s}}), {}},
        {"equal", in(0, {{u"V_Price"_s, amount200}}), {200}},
        {"at most", in(0, {{u"V_Price"_s, amount200}, {u"V_Price_Status"_s, MoneyAtMost}}), {50, 70, 200}},
        {"at least",
         in(0, {{u"V_Price"_s, amount200}, {u"V_Price_Status"_s, MoneyAtLeast}}),
         {200, 300, 1000}},
        {"an amount of 0 sets no condition",
         in(0, {{u"V_Price_Status"_s, MoneyAtMost}}),
         {50, 70, 200, 300, 1000}},
        {"the voucher's day",
         in(0, {{u"AzDAte"_s, u"1404/01/01"_s}, {u"TaDate"_s, u"1404/01/01"_s}}),
         {50, 70, 200, 300, 1000}},
        {"the due day by voucher date",
         in(0, {{u"AzDAte"_s, u"1404/02/01"_s}, {u"TaDate"_s, u"1404/02/01"_s}}),
         {}},
        {"the due day: cheques only",
         in(0, {{u"AzDAte"_s, u"1404/02/01"_s}, {u"TaDate"_s, u"1404/02/01"_s}, {u"DateType"_s, 0}}),
         {200, 300}},
        {"cash and cards fall due on the voucher's day",
         in(0, {{u"AzDAte"_s, QDate(2025, 3, 21)}, {u"TaDate"_s, QDate(2025, 3, 21)}, {u"DateType"_s, 0}}),
         {50, 70, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prices(u"Rep_Vajh"_s, c.args, u"V_Price"_s), c.prices);
    }
    const auto card = db->selectFunction(u"Rep_Vajh"_s, in(0, {{u"V_kind"_s, 4}}));
    ASSERT_EQ(card.rowCount(), 1);
    EXPECT_EQ(card.columns.size(), 17);
    // Acc_Code is the side of the house and AccTCode the other party. For a receipt that is the
    // account the money went into, kCard here; for the payment below it is the account it left,
    // kBank.
    EXPECT_EQ(card.value(0, u"Acc_Code"_s).toString(), kCard);
    EXPECT_EQ(card.value(0, u"AccTCode"_s).toString(), buyer);
    EXPECT_EQ(card.value(0, u"AccTName"_s).toString(), u"خريدار"_s);
    EXPECT_EQ(card.value(0, u"Vajh_kind"_s).toString(), u"4"_s);
    EXPECT_EQ(card.value(0, u"Ch_No"_s).toString(), u"C-1"_s);
    EXPECT_EQ(card.value(0, u"ShDate_Vajh"_s).toString(), u"1404/01/01"_s);
    EXPECT_EQ(card.value(0, u"Note_VAjh"_s).toString(), u"دريافت از خريدار"_s);
    const auto cash = db->selectFunction(u"Rep_Vajh"_s, in(1, {{u"V_kind"_s, 0}}));
    ASSERT_EQ(cash.rowCount(), 1);
    EXPECT_EQ(cash.value(0, u"Acc_Code"_s).toString(), kBank);
    EXPECT_EQ(cash.value(0, u"AccTCode"_s).toString(), colleague);
}

TEST_P(MoneyListsTest, InstalmentsAndLoanInstalmentsDueInARange)
{
    db->exec(uR"sql(UPDATE Guys SET mobile = '09121234567' WHERE Guy_Code = '00001')sql"_s);
    db->exec(uR"sql(INSERT INTO TGH_HGhest (HGh_Nu, HGh_GuyCode) VALUES (11, '00001'))sql"_s);
    // The highest row key is that of the plan just inserted; an insert in between would make it
    // point elsewhere.
    const qint64 plan = count(uR"sql(SELECT MAX(HGh_RowID) FROM TGH_HGhest)sql"_s);
    // Instalments 1 and 2 lie in the range with the statuses NP and NC, and both are to be listed.
    // Number 3 falls after the range, and number 4 lies inside it but has the status PA. Price and
    // remainder are bound from the same :P, so each row is written with its full amount
    // outstanding.
    for (const auto& [nu, day, status, rials] :
         {std::tuple{1, u"1404/02/01"_s, u"NP"_s, 1500000}, std::tuple{2, u"1404/02/10"_s, u"NC"_s, 20},
          std::tuple{3, u"1404/03/01"_s, u"NC"_s, 30}, std::tuple{4, u"1404/02/05"_s, u"PA"_s, 40}})
        db->exec(
            uR"sql(INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestDesc, Gh_GhestPrice,
                                               Gh_GhestMande, Gh_GhestStatus)
                        VALUES (:H, :Nu, :Day, 'قسط', :P, :P, :S))sql"_s,
            {{u"H"_s, plan}, {u"Nu"_s, nu}, {u"Day"_s, day}, {u"P"_s, units(rials)}, {u"S"_s, status}});
    const auto rows = db->selectFunction(u"Rep_NotPayGhests"_s,
                                         {{u"AzDate"_s, u"1404/01/01"_s}, {u"TaDate"_s, u"1404/02/20"_s}});
    ASSERT_EQ(rows.rowCount(), 2); // the one outside the range and the paid one are not listed
    EXPECT_EQ(rows.value(0, u"Gh_GhestNu"_s).toInt(), 1);
    // 1,500,000 rials are 15,000,000,000 raw units, more than 32 bits hold, so the large amount
    // shows whether the value keeps its full width on the way.
    EXPECT_EQ(rows.value(0, u"Gh_GhestPrice"_s).toLongLong(), units(1500000));
    EXPECT_EQ(rows.value(0, u"G_Name"_s).toString(), u"خريدار"_s);
    EXPECT_EQ(rows.value(0, u"mobile"_s).toString(), u"09121234567"_s);
    EXPECT_EQ(rows.value(0, u"HGh_Nu"_s).toInt(), 11);
    EXPECT_EQ(rows.value(1, u"Gh_GhestNu"_s).toInt(), 2);
    EXPECT_EQ(rows.value(1, u"Gh_GhestFDate"_s).toString(), u"1404/02/10"_s);
    // A range that ends before it starts gives an empty list and not an error, although
    // instalments exist between the two days.
    EXPECT_EQ(db->selectFunction(u"Rep_NotPayGhests"_s,
                                 {{u"AzDate"_s, u"1404/03/01"_s}, {u"TaDate"_s, u"1404/01/01"_s}})
                  .rowCount(),
              0);

    db->exec(uR"sql(INSERT INTO TLo_HLoan (L_Nu, L_Desc, L_Value, LenderAcc) VALUES (5, 'وام', :V, :A))sql"_s,
             {{u"V"_s, units(900)}, {u"A"_s, kBank}});
    const qint64 loan = count(uR"sql(SELECT MAX(L_HRowID) FROM TLo_HLoan)sql"_s);
    // Both instalments have the same day and amount, so only the status separates them. Loans list
    // NP alone, whereas the instalment list above takes NC as well; the two functions cannot share
    // one status condition.
    for (const auto& [nu, status] : {std::pair{1, u"NP"_s}, std::pair{2, u"NC"_s}})
        db->exec(uR"sql(INSERT INTO TLo_DLoan (L_HRowID, L_GhestNu, L_GhestFDate, L_GhestPrice, L_GhestStatus)
                        VALUES (:H, :Nu, '1404/02/01', :P, :S))sql"_s,
                 {{u"H"_s, loan}, {u"Nu"_s, nu}, {u"P"_s, units(300)}, {u"S"_s, status}});
    const auto loans = db->selectFunction(u"Rep_NotPayLoan"_s,
                                          {{u"AzDate"_s, u"1404/02/01"_s}, {u"TaDate"_s, u"1404/02/01"_s}});
    ASSERT_EQ(loans.rowCount(), 1);
    EXPECT_EQ(loans.value(0, u"L_GhestNu"_s).toInt(), 1);
    // The loan stores only the lender's account code, kBank, so the name has to be looked up in
    // the chart. The fixture names that account with the Persian word for account followed by its
    // code.
    EXPECT_EQ(loans.value(0, u"Acc_Name"_s).toString(), u"حساب "_s + kBank);
    EXPECT_EQ(loans.value(0, u"L_Value"_s).toLongLong(), units(900));
}

// Runs the three tests above once for each engine, so both have to give the same lists.
OUTLET_ON_ALL_ENGINES(MoneyListsTest);

} // namespace
