// The trading figures of the profit-and-loss statement: each invoice kind's gross, discounts and freight in
// the period only, the opening and closing stock at the period's ends, the goods filters (which leave out
// what belongs to no item), the layout's income and expense lines of the same period, and the dates' order.
#include "server/invoices/InvoicesFixture.h"

#include "server/finreports/ProfitStatement.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::finreports;

namespace
{

// Writes invoices, stock notes and vouchers straight into their tables, runs usp_Calc_Profit;1
// over a period and compares its output figures as one line of text. An invoice written here moves
// no stock, so the trading figures come from the invoices and the stock figures from separate
// notes. Two tests share the scene built by trade(), which must run before calc(); the third
// writes its own vouchers. Amounts are given in whole units and pass through money(), and all rows
// draw their keys from the two counters of the fixture.
struct InvoiceLine {
    QString kala;
    double gross = 0, discount = 0;
};

class ProfitStatementTest : public InvoicesFixture
{
protected:
    // An issued invoice written straight into the kind's tables ("FO", "KH", "BFO", "BKH").
    void invoice(const QString& kind, const QString& date, const std::vector<InvoiceLine>& lines,
                 double invoiceDiscount = 0, double freight = 0)
    {
        const qint64 id = ++m_id;
        // Sales and purchases have a freight column, the two kinds of return do not; a freight
        // passed for a return is dropped.
        const bool withFreight = kind == u"FO" || kind == u"KH";
        // With "FO" this becomes INSERT INTO H_FO (Id_FO, NuFO, FO_Date, UnTakhfif,
        // Pr_Haz_Haml_FO) and the values end in :F. With "BFO" the fifth column and :F both
        // vanish, though F is still among the bound values.
        db->exec(u"INSERT INTO H_%1 (Id_%1, Nu%1, %1_Date, UnTakhfif%2) VALUES (:Id, :Id, :D, :U%3)"_s.arg(
                     kind, withFreight ? u", Pr_Haz_Haml_"_s + kind : QString(),
                     withFreight ? u", :F"_s : QString()),
                 {{u"Id"_s, id}, {u"D"_s, date}, {u"U"_s, money(invoiceDiscount)}, {u"F"_s, money(freight)}});
        for (const InvoiceLine& l : lines)
            db->exec(uR"sql(INSERT INTO D_%1 (RowID, Id_%1, A_Code, K_Code, K_Qty1, Price_Takhfif, Sum_%1)
                VALUES (:R, :Id, '100', :K, 1, :T, :S))sql"_s.arg(kind),
                     {{u"R"_s, ++m_row},
                      {u"Id"_s, id},
                      {u"K"_s, l.kala},
                      {u"T"_s, money(l.discount)},
                      {u"S"_s, money(l.gross)}});
    }
    // A receipt (qty > 0) or issue note of one line moving `value`.
    void note(const QString& date, const QString& kala, double qty, double value, int ghKind = 0)
    {
        const qint64 id = ++m_id;
        // The sign of the quantity picks the direction, and a quantity of 0 would be written as an
        // issue.
        const bool receipt = qty > 0;
        // A ghKind of 0 stands for the usual kind, 2 for a receipt and 1 for an issue; trade()
        // passes 12 for waste.
        db->exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date)
            VALUES (:Id, :Id, :T, :K, :D))sql"_s,
                 {{u"Id"_s, id},
                  {u"T"_s, receipt ? 0 : 1},
                  {u"K"_s, ghKind ? ghKind : (receipt ? 2 : 1)},
                  {u"D"_s, date}});
        // Quantity and value are stored without sign because the table tells the direction: -5 and
        // -4600 become 5 and 4600 in D_Havaleh.
        db->exec(
            u"INSERT INTO %1 (RowID, %2, A_Code, K_Code, K_Qty1, Arzesh) VALUES (:R, :Id, '100', :K, :Q, :V)"_s
                .arg(receipt ? u"D_Resid"_s : u"D_Havaleh"_s, receipt ? u"Id_Resid"_s : u"Id_Havaleh"_s),
            {{u"R"_s, ++m_row},
             {u"Id"_s, id},
             {u"K"_s, kala},
             {u"Q"_s, std::abs(qty)},
             {u"V"_s, money(std::abs(value))}});
    }
    // Debits the account and credits 10010001 with the same amount, so the voucher balances. The
    // day is a Gregorian ISO date, unlike the solar text that invoice() and note() take.
    void expenseVoucher(const QString& isoDay, const QString& acc, double amount)
    {
        const qint64 a = ++m_id;
        // User_FDate is the same for every voucher, so the tests rest on User_Date to place one
        // inside or outside the period.
        db->exec(
            uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            VALUES (:A, :A, :D, '1403/01/01', 1, 1, :T, :T))sql"_s,
            {{u"A"_s, a}, {u"D"_s, isoDay + u" 10:00:00"_s}, {u"T"_s, money(amount)}});
        for (const auto& [code, credit] : {std::pair{acc, false}, std::pair{u"10010001"_s, true}})
            db->exec(
                uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :C, :T, :D, :S))sql"_s,
                {{u"N"_s, a},
                 {u"C"_s, code},
                 {u"T"_s, int(credit)},
                 {u"D"_s, credit ? money(0) : money(amount)},
                 {u"S"_s, credit ? money(amount) : money(0)}});
    }

    // The dates are variants so that a test can pass a QDate or text. A filter that is not given
    // goes in as an invalid QVariant, which means no narrowing.
    engine::ProcResult calc(const QVariant& from, const QVariant& to, engine::Params filters = {})
    {
        engine::Params p{{u"AzDate"_s, from}, {u"TaDate"_s, to}};
        for (const char* f : {"K_Code", "K_Group", "K_Item", "K_Sazandeh"})
            p.insert(QLatin1String(f), filters.value(QLatin1String(f)));
        // The output parameters have to be in the call as well, so they are seeded with 0.0 and
        // read back later as Currency.
        for (const char* name : {"_Fo", "_Bfo", "_T_Fo", "_H_Fo", "_Bkh", "_T_Kh", "_Kh", "_H_Kh",
                                 "_BY_Mojodi", "_EY_Mojodi", "_H_Masraf", "_ErsalToOz", "_ReturnAzOz"})
            p.insert(QLatin1String(name), 0.0);
        return db->call(u"usp_Calc_Profit;1"_s, p);
    }
    // One string lets a single comparison show every figure at once. The expected texts must keep
    // this order of names, which is not the order used in calc().
    static std::string figures(const engine::ProcResult& r)
    {
        QStringList out;
        for (const char* name : {"_Fo", "_Bfo", "_T_Fo", "_H_Fo", "_Kh", "_H_Kh", "_Bkh", "_T_Kh",
                                 "_BY_Mojodi", "_EY_Mojodi", "_H_Masraf"})
            out << QLatin1String(name) + u"="_s + r.output(QLatin1String(name)).value<Currency>().toString();
        return out.join(u' ').toStdString();
    }

    // The period 1403/02/01 to 1403/02/31 (2024-04-20 to 2024-05-20): an opening stock of 3,000, purchases,
    // sales and both returns in it, and the same kinds before and after it.
    void trade()
    {
        note(u"1403/01/05"_s, kA, 3, 3000);
        invoice(u"FO"_s, u"1403/01/31"_s, {{kA, 70000}});                         // before the period
        // The receipts below carry the net cost: 4000 - 100 = 3900 for A and 2000 + 200 freight =
        // 2200 for B.
        invoice(u"KH"_s, u"1403/02/01"_s, {{kA, 4000, 100}, {kB, 2000}}, 0, 200); // first day
        note(u"1403/02/01"_s, kA, 4, 3900);
        note(u"1403/02/01"_s, kB, 2, 2200);
        // The line discount of 300 and the invoice discount of 200 together make _T_Fo=500, while
        // _Fo stays gross at 10000.
        invoice(u"FO"_s, u"1403/02/10"_s, {{kA, 6000, 300}, {kB, 4000}}, 200, 50);
        note(u"1403/02/10"_s, kA, -5, -4600);
        note(u"1403/02/10"_s, kB, -1, -1100);
        // A return is counted net of its discount: 350 - 50 gives _Bfo=300.
        invoice(u"BFO"_s, u"1403/02/20"_s, {{kA, 350, 50}});
        invoice(u"BKH"_s, u"1403/02/31"_s, {{kB, 300}});  // last day
        // Waste shows up twice, as _H_Masraf=900 and as a reduction of the closing stock.
        note(u"1403/02/25"_s, kA, -1, -900, 12);          // waste
        invoice(u"KH"_s, u"1403/03/01"_s, {{kA, 90000}}); // after it
        note(u"1403/03/01"_s, kA, 9, 90000);
    }

    // Shared by all the writers above, so no two rows they insert have the same key, whatever the
    // table.
    qint64 m_id = 500000, m_row = 600000;
};

TEST_P(ProfitStatementTest, FiguresOfThePeriodFromTheInvoicesAndTheStockAtItsEnds)
{
    trade();
    const engine::ProcResult r = calc(QDate(2024, 4, 20), QDate(2024, 5, 20));
    ASSERT_EQ(r.returnValue, ProfitComputed);
    // Opening 3,000; closing 3,000 + 3,900 + 2,200 − 4,600 − 1,100 − 900 = 2,500.
    EXPECT_EQ(figures(r), "_Fo=10000 _Bfo=300 _T_Fo=500 _H_Fo=50 _Kh=6000 _H_Kh=200 _Bkh=300 _T_Kh=100 "
                          "_BY_Mojodi=3000 _EY_Mojodi=2500 _H_Masraf=900");
    EXPECT_EQ(r.output(u"_ErsalToOz"_s).value<Currency>(), Currency());
    // Dates as the workstation's text.
    EXPECT_EQ(figures(calc(u"2024/04/20"_s, u"2024/05/20"_s)), figures(r));
}

TEST_P(ProfitStatementTest, GoodsFiltersNarrowTheLinesAndLeaveOutTheHeadersAmounts)
{
    trade();
    db->exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('20', 'ديگر', '0', 1)"_s);
    db->exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('20001', 'بخش', '20', 2)"_s);
    // Item B now stands alone in section 20001 and has no maker, so group 10 and kMaker both come
    // down to item A and give the same figures as the filter on A itself.
    db->exec(u"UPDATE KalaId SET K_GI = '20001', M_Code = NULL WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    // For item A the closing stock is 3000 + 3900 - 4600 - 900 = 1400. The sales discount is 300,
    // without the 200 of the invoice header, and both freights are 0 because they belong to no
    // single item. A maker without goods must give zeros, not the unfiltered figures.
    const struct {
        const char* name;
        engine::Params filters;
        std::string expected;
    } cases[] = {
        {"item A",
         {{u"K_Code"_s, kA}},
         "_Fo=6000 _Bfo=300 _T_Fo=300 _H_Fo=0 _Kh=4000 _H_Kh=0 _Bkh=0 _T_Kh=100 _BY_Mojodi=3000 "
         "_EY_Mojodi=1400 _H_Masraf=900"},
        {"group of A",
         {{u"K_Group"_s, u"10"_s}},
         "_Fo=6000 _Bfo=300 _T_Fo=300 _H_Fo=0 _Kh=4000 _H_Kh=0 _Bkh=0 _T_Kh=100 _BY_Mojodi=3000 "
         "_EY_Mojodi=1400 _H_Masraf=900"},
        {"section of B",
         {{u"K_Item"_s, u"20001"_s}},
         "_Fo=4000 _Bfo=0 _T_Fo=0 _H_Fo=0 _Kh=2000 _H_Kh=0 _Bkh=300 _T_Kh=0 _BY_Mojodi=0 "
         "_EY_Mojodi=1100 _H_Masraf=0"},
        {"maker of A",
         {{u"K_Sazandeh"_s, kMaker}},
         "_Fo=6000 _Bfo=300 _T_Fo=300 _H_Fo=0 _Kh=4000 _H_Kh=0 _Bkh=0 _T_Kh=100 _BY_Mojodi=3000 "
         "_EY_Mojodi=1400 _H_Masraf=900"},
        {"a maker without goods",
         {{u"K_Sazandeh"_s, u"999"_s}},
         "_Fo=0 _Bfo=0 _T_Fo=0 _H_Fo=0 _Kh=0 _H_Kh=0 _Bkh=0 _T_Kh=0 _BY_Mojodi=0 _EY_Mojodi=0 _H_Masraf=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figures(calc(QDate(2024, 4, 20), QDate(2024, 5, 20), c.filters)), c.expected);
    }
}

TEST_P(ProfitStatementTest, TheLayoutsIncomeAndExpenseLinesOfThePeriodAndTheDatesOrder)
{
    expenseVoucher(u"2024-04-25"_s, u"60010001"_s, 1200);
    expenseVoucher(u"2024-03-25"_s, u"60010001"_s, 5000); // before the period
    const engine::ProcResult r = calc(QDate(2024, 4, 20), QDate(2024, 5, 20));
    ASSERT_EQ(r.returnValue, ProfitComputed);
    // value(0) returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the test.
    const engine::ResultSet& lines = r.resultSets.value(0);
    // With no lines the loop below would check nothing and still pass its item test.
    ASSERT_GT(lines.rowCount(), 0);
    QStringList expenses;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const QString item = lines.value(i, u"Item_PCode"_s).toString();
        EXPECT_TRUE(item == u"6" || item == u"7") << item.toStdString();
        if (item == u"7")
            expenses << lines.value(i, u"Acc_Code"_s).toString() + u" "_s +
                            Currency::fromRaw(lines.value(i, u"Calc_Mandeh"_s).toLongLong()).toString();
    }
    // The voucher is on 60010001 but the layout line is 6001, so the amount has rolled up. With
    // the March voucher included it would read 6200.
    EXPECT_TRUE(expenses.contains(u"6001 1200"_s)) << expenses.join(u", "_s).toStdString();

    // The start is one day after the end, the smallest wrong order.
    EXPECT_EQ(calc(QDate(2024, 5, 21), QDate(2024, 5, 20)).returnValue, ProfitEndBeforeStart);
}

OUTLET_ON_ALL_ENGINES(ProfitStatementTest);

} // namespace
