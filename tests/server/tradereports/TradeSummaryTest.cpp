// The invoice-level totals of the trade reports (Summary_Rep_Factor): each invoice holding a passing line
// counted once, the counter sales among the sales, no expenses on the returns, on both engines.
#include "server/stock/TradeLinesFixture.h"

#include "server/tradereports/TradeSummary.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::tradereports;

namespace
{

// Three invoices are laid down before each test, two wholesale sales and one counter sale, and the
// report procedure is then asked for their totals under different conditions. The amounts have
// magnitudes that do not mix: tens for the first invoice, thousands for the second, 11 to 14 for
// the counter sale, so a sum shows which invoices went into it and whether one was added twice.
// summary() folds the result row into one text for comparison with a literal. Returns and
// purchases are absent from the shared data; the test that needs them inserts its own.
class TradeSummaryTest : public TradeLinesFixture
{
protected:
    // S_FactorTaKhfif, S_Tax, S_Af, S_Ka, S_Hazine as one text.
    QString summary(int kind, engine::Params params)
    {
        // The map is taken by value, so the kind goes into a copy and the caller's table of cases
        // stays as written.
        params.insert(u"Kind"_s, kind);
        const engine::ProcResult r = db->call(u"Summary_Rep_Factor;1"_s, params);
        EXPECT_EQ(r.returnValue, SummaryComputed);
        // The check above does not stop the function, so a failed call can still arrive here
        // without a result set. The text returned then equals no expected value, and a missing row
        // is never indexed.
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != 1)
            return u"no row"_s;
        const engine::ResultSet& s = r.resultSets[0];
        QStringList out;
        for (const char* c : {"S_FactorTaKhfif", "S_Tax", "S_Af", "S_Ka", "S_Hazine"})
            out << QString::number(s.value(0, QLatin1String(c)).toLongLong());
        return out.join(u' ');
    }

    void SetUp() override
    {
        TradeLinesFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here before invoices are written.
        if (HasFatalFailure())
            return;
        Invoice first;
        first.number = 1;
        first.party = kDebtor;
        first.items = {kA, kB, kA}; // two lines of A: still one invoice
        first.invoiceDiscount = 100;
        first.headerTax = 90;
        first.additions = 50;
        first.deductions = 20;
        first.freight = 30;
        first.time = u"08:00:00"_s;
        sale(first);
        // The copy keeps the 08:00:00 time of the first invoice, which puts both wholesale sales
        // outside the afternoon case.
        Invoice second = first;
        second.number = 2;
        second.party = kCreditor;
        second.items = {kB};
        second.invoiceDiscount = 7000;
        second.headerTax = 6000;
        second.additions = 5000;
        second.deductions = 4000;
        second.freight = 3000;
        second.date = u"1403/02/05"_s;
        sale(second);
        Invoice counter;
        counter.number = 1; // the counter sales number their own invoices
        counter.party = kDebtor;
        counter.items = {kA, kA};
        counter.invoiceDiscount = 11;
        counter.headerTax = 12;
        counter.additions = 13;
        counter.deductions = 14;
        counter.time = u"15:30:00"_s;
        counterSale(counter);
    }
};

TEST_P(TradeSummaryTest, EachInvoiceHoldingAPassingLineCountsOnce)
{
    // Worked sums: with no condition the discounts are 100 + 7000 + 11 = 7111. Item A leaves out
    // the second invoice, giving 100 + 11 = 111; adding the first invoice once per line of A would
    // give 211 or more. An empty selection still yields one row of zeros, since a missing row
    // would read "no row".
    const struct {
        const char* what;
        int kind;
        engine::Params params;
        QString expected;
    } cases[] = {
        {"every sale", 1, {}, u"7111 6102 5063 4034 3030"_s},
        {"an item two lines of each invoice hold", 1, {{u"KCode"_s, kA}}, u"111 102 63 34 30"_s},
        {"an item of both wholesale invoices", 1, {{u"KCode"_s, kB}}, u"7100 6090 5050 4020 3030"_s},
        {"a party", 1, {{u"TCode"_s, kCreditor}}, u"7000 6000 5000 4000 3000"_s},
        {"a day", 1, {{u"AzDate"_s, u"1403/02/01"_s}, {u"TaDate"_s, u"1403/02/01"_s}}, u"111 102 63 34 30"_s},
        {"an afternoon: the counter sale alone", 1, {{u"AzTime"_s, u"12:00:00"_s}}, u"11 12 13 14 0"_s},
        {"DEFAULT is no condition",
         1,
         {{u"KCode"_s, QVariant()}, {u"TCode"_s, QVariant()}},
         u"7111 6102 5063 4034 3030"_s},
        {"an item no invoice holds", 1, {{u"KCode"_s, kC}}, u"0 0 0 0 0"_s},
        {"the purchases have none of the sales", 2, {}, u"0 0 0 0 0"_s},
        {"nor the sales returns", 3, {}, u"0 0 0 0 0"_s},
        {"nor the purchase returns", 4, {}, u"0 0 0 0 0"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summary(c.kind, c.params), c.expected);
    }
}

TEST_P(TradeSummaryTest, ReturnsGiveNoExpensesAndPurchasesTheirFreight)
{
    // The header totals 1 to 4 differ from the line's amount of 10, so the expected text can come
    // only from the header.
    db->exec(uR"sql(INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode, UnTakhfif, Sum_Tax, Tot_Af,
            Tot_Ka) VALUES (1, 1, '1403/02/01', :P, 1, 2, 3, 4))sql"_s,
             {{u"P"_s, kDebtor}});
    db->exec(
        uR"sql(INSERT INTO D_BFO (RowID, Id_BFO, A_Code, K_Code, K_Qty1, Price_BFO, Price_Takhfif, Sum_BFO,
            Tax) VALUES (990001, 1, '100', :K, 1, 10, 0, 10, 0))sql"_s,
        {{u"K"_s, kA}});
    db->exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date, Credit_AccCode, UnTakhfif, Sum_Tax, Tot_Af,
            Tot_Ka, Pr_Haz_Haml_KH) VALUES (1, 1, '1403/02/01', :P, 5, 6, 7, 8, 9))sql"_s,
             {{u"P"_s, kCreditor}});
    db->exec(uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Price_KH, Price_Takhfif, Sum_KH,
            Tax) VALUES (990002, 1, '100', :K, 1, 10, 0, 10, 0))sql"_s,
             {{u"K"_s, kA}});
    // Both documents hold item A under Id 1 and number 1, so the kind alone has to keep them
    // apart.
    EXPECT_EQ(summary(3, {{u"KCode"_s, kA}}), u"1 2 3 4 0"_s);
    EXPECT_EQ(summary(2, {{u"KCode"_s, kA}}), u"5 6 7 8 9"_s);
}

TEST_P(TradeSummaryTest, RefusesAKindOutsideTheFour)
{
    for (const int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        const engine::ProcResult r = db->call(u"Summary_Rep_Factor;1"_s, {{u"Kind"_s, kind}});
        EXPECT_EQ(r.returnValue, SummaryUnknownKind);
        EXPECT_TRUE(r.resultSets.isEmpty());
    }
}

OUTLET_ON_ALL_ENGINES(TradeSummaryTest);

} // namespace
