// The cheque reports' table functions on both engines: each argument as a table of cases over a few fixture
// cheques (status, inclusive due dates in any of their forms, payer, amount comparisons, holder, bank,
// payee), values that stay values, and the sums.

#include "server/treasury/ChequeDocumentsFixture.h"

#include "server/treasury/ChequeReports.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// Issues cheques through money vouchers, then reads them back through the table functions
// Rep_DCHeqe and Rep_PCHeqe, their sum counterparts and the search across years. Two tests run
// tables of argument sets: each set goes to the list function and again to its sum function, so
// the two must agree on which cheques match. Amounts differ within a test, so an amount is enough
// to tell which cheque was listed. The last test spreads cheques over two year databases and
// registers both in the master Years table before searching.
class ChequeReportsTest : public ChequeDocumentsFixture
{
public:
    // A received cheque from `party` in hand; its row.
    qint64 receivedFrom(const QString& party, qint64 rials, const QString& number)
    {
        // The line and the header naming the party both go on the temporary document before issue
        // runs; chequeOf then gets the row from the issue's result.
        const qint64 tmp = newTmp(server::payments::Receipt);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, party, kChequesIn, number}).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, party}});
        return chequeOf(issue(server::payments::Receipt, tmp), server::payments::Receipt);
    }
    // The amounts in rials the function lists for the arguments, in their order.
    QList<qint64> prices(const QString& function, const engine::Params& args)
    {
        const auto rows = db->selectFunction(function, args);
        QList<qint64> out;
        // Ch_Price is read in ten-thousandths, so a raw 400000 becomes 40. Integer division would
        // drop a fraction, so the cases use whole amounts.
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, u"Ch_Price"_s).toLongLong() / 10000;
        // Sorted ascending, so a case must write its amounts in that order, and the order in which
        // the function returns its rows is not checked.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(ChequeReportsTest, ReceivedChequesByEachArgument)
{
    receivedFrom(buyer, 40, u"5001"_s);
    // The endorsed cheque keeps the buyer as payer and gains the colleague as holder, so it is
    // found under DahandehAcc and GirandehAcc alike. The colleague's own 25 keeps the two roles
    // apart: it must not show under the holder.
    change(receivedFrom(buyer, 60, u"5002"_s), ListInHand, ChequeEndorsed, colleague);
    receivedFrom(colleague, 25, u"5003"_s);
    // An issued cheque must stay out of the received lists; if it slipped in, the case without
    // arguments would give 25, 30, 40, 60.
    issuedCheque(30);
    const QString day = u"1404/02/01"_s; // the fixture's due date, 2025-04-21
    const QVariant money40 = QVariant::fromValue(Currency::fromRaw(units(40)));
    struct Case {
        const char* name;
        engine::Params args;
        QList<qint64> prices;
    };
    // A missing argument and a NULL one both mean no filter. The date bounds include the due day:
    // from 1404/02/01 to the same day finds all three cheques, from 1404/02/02 none. The quoted
    // text, were it pasted into the statement, would make the condition true for all cheques; as a
    // value it matches no payer.
    const std::vector<Case> cases{
        {"no argument", {}, {25, 40, 60}},
        {"NULL arguments", {{u"Ch_Status"_s, QVariant()}, {u"AzDate"_s, QVariant()}}, {25, 40, 60}},
        {"in hand", {{u"Ch_Status"_s, ChequeInHand}}, {25, 40}},
        {"endorsed", {{u"Ch_Status"_s, ChequeEndorsed}}, {60}},
        {"the payer", {{u"DahandehAcc"_s, buyer}}, {40, 60}},
        {"the holder it was passed to", {{u"GirandehAcc"_s, colleague}}, {60}},
        {"equal", {{u"Ch_Price"_s, money40}, {u"Ch_Price_Status"_s, PriceEqual}}, {40}},
        {"equal when no comparison is given", {{u"Ch_Price"_s, money40}}, {40}},
        {"greater", {{u"Ch_Price"_s, money40}, {u"Ch_Price_Status"_s, PriceGreater}}, {60}},
        {"smaller", {{u"Ch_Price"_s, money40}, {u"Ch_Price_Status"_s, PriceSmaller}}, {25}},
        {"the due day inclusive, as Solar text", {{u"AzDate"_s, day}, {u"TaDate"_s, day}}, {25, 40, 60}},
        {"the day after", {{u"AzDate"_s, u"1404/02/02"_s}}, {}},
        {"as a date", {{u"AzDate"_s, QDate(2025, 4, 21)}, {u"TaDate"_s, QDate(2025, 4, 21)}}, {25, 40, 60}},
        {"as ISO text, the day before", {{u"TaDate"_s, u"2025-04-20"_s}}, {}},
        {"a quote stays a value", {{u"DahandehAcc"_s, u"x' OR '1'='1"_s}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prices(u"Rep_DCHeqe"_s, c.args), c.prices);
        // The sum gives one row even when nothing matches, with 0 in both columns. For the payer
        // case it adds 40 + 60, so S_Price is units(100) and S_Count is 2.
        const auto sum = db->selectFunction(u"Rep_DCHeqe_Sum"_s, c.args);
        ASSERT_EQ(sum.rowCount(), 1);
        qint64 total = 0;
        for (qint64 p : c.prices)
            total += p;
        EXPECT_EQ(sum.value(0, u"S_Price"_s).toLongLong(), units(total));
        EXPECT_EQ(sum.value(0, u"S_Count"_s).toInt(), c.prices.size());
    }
    // Only the 60 is endorsed, so row 0 must be that cheque and its text columns can be checked
    // one by one.
    const auto rows = db->selectFunction(u"Rep_DCHeqe"_s, {{u"Ch_Status"_s, ChequeEndorsed}});
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, u"F_status"_s).toString(), u"واگذار شده"_s);
    EXPECT_EQ(rows.value(0, u"Ch_No"_s).toString(), u"5002"_s);
    EXPECT_EQ(rows.value(0, u"Daryaft_Az"_s).toString(), u"خريدار"_s);
    EXPECT_EQ(rows.value(0, u"Pardakht_Be"_s).toString(), u"همکار"_s);
    EXPECT_EQ(rows.value(0, u"shdate"_s).toString(), day);
}

TEST_P(ChequeReportsTest, IssuedChequesByBankAndPayee)
{
    issuedCheque(30);
    // The received cheque must not reach the issued list, where 30 is the whole answer without
    // arguments.
    receivedFrom(buyer, 40, u"5001"_s);
    struct Case {
        const char* name;
        engine::Params args;
        QList<qint64> prices;
    };
    const std::vector<Case> cases{
        {"no argument", {}, {30}},
        {"open", {{u"Ch_Status"_s, ChequeIssuedOpen}}, {30}},
        {"cleared", {{u"Ch_Status"_s, ChequeIssuedCleared}}, {}},
        {"the bank drawn on", {{u"BankCode"_s, kBank}}, {30}},
        {"another bank", {{u"BankCode"_s, kBank2}}, {}},
        {"the payee", {{u"AccCodeTaraf"_s, colleague}}, {30}},
        {"another payee", {{u"AccCodeTaraf"_s, buyer}}, {}},
        {"the amount", {{u"Ch_Price_Money"_s, QVariant::fromValue(Currency::fromRaw(units(30)))}}, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prices(u"Rep_PCHeqe"_s, c.args), c.prices);
        // Only the count is compared here: 1 where the 30 matches, 0 for the cleared status, the
        // other bank and the other payee.
        EXPECT_EQ(db->selectFunction(u"Rep_PCHeqe_Sum"_s, c.args).value(0, u"S_Count"_s).toInt(),
                  c.prices.size());
    }
    const auto rows = db->selectFunction(u"Rep_PCHeqe"_s, {});
    EXPECT_EQ(rows.value(0, u"F_status"_s).toString(), u"پاس نشده"_s);
    EXPECT_EQ(rows.value(0, u"Taraf_Na"_s).toString(), u"همکار"_s);
    EXPECT_EQ(rows.value(0, u"B_Name"_s).toString(), u"حساب "_s + kBank);
}

TEST_P(ChequeReportsTest, SearchAcrossYearsFindsTheNumberInEveryYearThereIs)
{
    receivedFrom(buyer, 40, u"7001"_s);
    receivedFrom(buyer, 41, u"7002"_s);
    // Taken before freshYear, because db->database() is read again below for the 1404 row and has
    // to name the newer database by then.
    const QString first = db->database();
    freshYear();
    // The number 7001 now exists in both years, as 40 in the older and as 50, cashed, in the
    // newer, so each result row shows which database it came from. 7002 is there to be left out.
    change(receivedFrom(buyer, 50, u"7001"_s), ListInHand, ChequeCashed, kBox);
    auto master = inst->connect();
    // Emptied first so that the search meets just the four rows added below.
    master->exec(uR"sql(DELETE FROM Years)sql"_s);
    // Two years of this company, one whose database is gone and one whose name is no database name.
    for (const auto& [co, sall, name] :
         {std::tuple{1, 1403, first}, std::tuple{1, 1404, db->database()},
          std::tuple{1, 1402, u"Gone_1402"_s}, std::tuple{1, 1401, u"x; DROP TABLE Cheqe"_s}})
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_DbNAme) VALUES (:Co, :Name, :Sall, :Db))sql"_s,
                     {{u"Co"_s, co}, {u"Name"_s, QString::number(sall)}, {u"Sall"_s, sall}, {u"Db"_s, name}});
    const auto r = db->call(u"GetDataOfCheqeInOderYears;1"_s, {{u"ChNO"_s, u"7001"_s}});
    ASSERT_EQ(r.resultSets.size(), 1);
    const auto& rows = r.resultSets[0];
    // Four years are registered but two rows are expected: the entries without a usable database
    // are passed over and do not fail the call.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"dbyear"_s).toString(), u"1404"_s) << "newest first";
    EXPECT_EQ(rows.value(0, u"Chstatus"_s).toInt(), ChequeCashed);
    EXPECT_EQ(rows.value(0, u"ChPrice"_s).toLongLong(), units(50));
    EXPECT_EQ(rows.value(1, u"dbyear"_s).toString(), u"1403"_s);
    EXPECT_EQ(rows.value(1, u"ChPrice"_s).toLongLong(), units(40));
    EXPECT_EQ(rows.value(1, u"GName"_s).toString(), u"خريدار"_s);
    EXPECT_TRUE(
        db->call(u"GetDataOfCheqeInOderYears;1"_s, {{u"ChNO"_s, u"9999"_s}}).resultSets.value(0).isEmpty());
}

// TEST_P bodies run only once their suite is instantiated.
OUTLET_ON_ALL_ENGINES(ChequeReportsTest);

} // namespace
