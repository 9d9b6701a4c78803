// The trade-line functions over issued invoices and counter sales (their columns, the last trades of an
// item, the filters, the totals, the plan of an item's last trades) and the purchase layers of an item, on
// both engines.
#include "TradeLinesFixture.h"

#include "base/SolarDate.h"
#include "server/stock/PurchaseLayers.h"
#include "server/stock/TradeLines.h"

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;
using namespace server::stock;

namespace
{

// The positional sale() hides the fixture's sale() that takes an Invoice, so that one must be
// called with its class name; counterSale() stays reachable as it is.
class TradeLinesTest : public TradeLinesFixture
{
protected:
    // Casts through the integer value, so InvoiceKind and TradeKind must number their kinds alike.
    static QString function(InvoiceKind kind) { return tradeFunctionName(TradeKind(int(kind))); }

    // A wholesale sale of one line per item; the time as the issued header holds it.
    void sale(qint64 number, const QString& party, const QStringList& items,
              const QString& date = u"1403/02/01"_s, const QString& time = u"2024-04-20 10:00:00"_s,
              double qty = 1, qint64 price = 10000000)
    {
        Invoice v;
        v.number = number;
        v.party = party;
        v.items = items;
        v.date = date;
        // Keeps the last eight characters, "10:00:00" of "2024-04-20 10:00:00". The day in the
        // argument is dropped, as the fixture puts its own before the time.
        v.time = time.right(8);
        v.qty = qty;
        v.price = price;
        TradeLinesFixture::sale(v);
    }
};

TEST_P(TradeLinesTest, EachKindListsItsIssuedInvoicesWithTheirNumbersAndAmounts)
{
    // Must stand in the order of the enum's values: the results are appended in this order and
    // later looked up by the kind's value.
    const InvoiceKind kinds[] = {InvoiceKind::Sale, InvoiceKind::Purchase, InvoiceKind::SaleReturn,
                                 InvoiceKind::PurchaseReturn};
    // What issuing handed out for one kind: the invoice number asked for, the stock note's number
    // from the output, and the voucher number, which is the procedure's return value.
    struct Issued {
        qint64 number, note, voucher;
    };
    std::vector<Issued> issued;
    // All four kinds are issued before any function is read, so a function that also took another
    // kind's invoices would return more than one row.
    for (const InvoiceKind kind : kinds) {
        Line a = at(kA, 2, 1500);
        a.takhfif = 300;
        a.tax = 100;
        // A different number for each kind, so a row from the wrong kind can't match by chance.
        const qint64 number = 40 + int(kind);
        const engine::ProcResult r = issue(kind, doc({a}).header, number);
        ASSERT_GT(r.returnValue, 0) << int(kind);
        issued.push_back({number, r.output(u"NuGhabz"_s).toLongLong(), r.returnValue});
    }
    const QString store = db->scalar(u"SELECT A_Name FROM AnbarId WHERE A_Code = '100'"_s).toString();
    for (const InvoiceKind kind : kinds) {
        SCOPED_TRACE(function(kind).toStdString());
        const engine::ResultSet r = db->selectFunction(
            function(kind), {{u"Tot"_s, u"0"_s}, {u"KCode"_s, kA}, {u"AzDate"_s, QVariant()}});
        ASSERT_EQ(r.rowCount(), 1) << "every kind reads its own invoices only";
        const Issued& own = issued[std::size_t(kind)];
        EXPECT_EQ(r.value(0, u"NuFactor"_s).toLongLong(), own.number);
        EXPECT_EQ(r.value(0, u"NuGhabz"_s).toLongLong(), own.note);
        EXPECT_EQ(r.value(0, u"NuSanad"_s).toLongLong(), own.voucher);
        EXPECT_EQ(r.value(0, u"T_Code"_s).toString(), partyOf(kind));
        EXPECT_EQ(r.value(0, u"T_Name"_s).toString(), u"طرف"_s);
        EXPECT_EQ(r.value(0, u"K_Code"_s).toString(), kA);
        EXPECT_EQ(r.value(0, u"A_Name"_s).toString(), store);
        EXPECT_DOUBLE_EQ(r.value(0, u"Qty"_s).toDouble(), 2);
        // Amounts come back in ten-thousandths: 1,500 is 15000000. The discount of 300 is for the
        // whole line, not per unit, so 2 at 1,500 less 300 is 2,700; the tax of 100 stays out of
        // that sum and has its own column.
        EXPECT_EQ(r.value(0, u"Price"_s).toLongLong(), 15000000);
        EXPECT_EQ(r.value(0, u"Takhfif"_s).toLongLong(), 3000000);
        EXPECT_EQ(r.value(0, u"PriceKoll"_s).toLongLong(), 27000000) << "the line less its discount";
        EXPECT_EQ(r.value(0, u"Tax"_s).toLongLong(), 1000000);
        EXPECT_TRUE(IsValidSolarDate(r.value(0, u"shdate"_s).toString()));
        // Only the two sale kinds name a trade kind here. For purchases the comparison accepts
        // NULL as well as an empty text, since both read as an empty QString.
        const bool saleSide = kind == InvoiceKind::Sale || kind == InvoiceKind::SaleReturn;
        EXPECT_EQ(r.value(0, u"F_Kind"_s).toString(), saleSide ? u"ف.عمده"_s : QString());
    }
}

TEST_P(TradeLinesTest, LastTradesAreTheHighestNumbersOfTheItemNewestFirst)
{
    // Written out of numeric order, so that the order of insertion can't pass for the order of
    // numbers. The parties alternate: 3, 5, 22, 28 and 31 go to the debtor, the others to the
    // creditor.
    const qint64 order[] = {3, 17, 5, 40, 22, 9, 31, 12, 28, 1};
    int i = 0;
    for (const qint64 n : order)
        sale(n, i++ % 2 ? kCreditor : kDebtor, {kA});
    // Sale 50 has only the other item and must not use up one of the eight places; sale 51 has
    // both and must appear once under each.
    sale(50, kDebtor, {kB});
    sale(51, kDebtor, {kA, kB});
    // Item A has eleven trades, so a limit of eight leaves out the lowest three: 5, 3 and 1.
    const struct {
        const char* what;
        engine::Params params;
        QList<qint64> expected;
    } cases[] = {
        {"every party, eight", {{u"KCode"_s, kA}, {u"Top"_s, 8}}, {51, 40, 31, 28, 22, 17, 12, 9}},
        {"one party", {{u"KCode"_s, kA}, {u"TCode"_s, kDebtor}, {u"Top"_s, 8}}, {51, 31, 28, 22, 5, 3}},
        {"the other item", {{u"KCode"_s, kB}, {u"Top"_s, 8}}, {51, 50}},
        {"an item never traded", {{u"KCode"_s, kC}, {u"Top"_s, 8}}, {}},
        {"no limit", {{u"KCode"_s, kA}, {u"TCode"_s, kCreditor}}, {40, 17, 12, 9, 1}},
        {"DEFAULT is no condition",
         {{u"KCode"_s, kB}, {u"TCode"_s, QVariant()}, {u"AzDate"_s, QVariant()}},
         {51, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Params p = c.params;
        p.insert(u"Tot"_s, u"0"_s);
        EXPECT_EQ(numbers(db->selectFunction(u"Rep_Forosh"_s, p)), c.expected);
    }
}

TEST_P(TradeLinesTest, FiltersNarrowTheLinesByDateTimeGoodsAndSupplier)
{
    // One party and one item throughout; only date, time and number differ. A filter on goods or
    // supplier therefore keeps all three sales or none.
    sale(1, kDebtor, {kA}, u"1403/01/15"_s, u"2024-04-03 08:30:00"_s);
    sale(2, kDebtor, {kA}, u"1403/02/10"_s, u"2024-04-29 12:00:00"_s);
    sale(3, kDebtor, {kA}, u"1403/03/05"_s, u"2024-05-25 18:45:00"_s);
    // Date bounds include their own day: from 1403/02/10 still lists sale 2, dated that day. Each
    // goods filter that keeps everything has a partner that keeps nothing, which shows the
    // condition is applied and not ignored.
    const struct {
        const char* what;
        engine::Params params;
        QList<qint64> expected;
    } cases[] = {
        {"from a date", {{u"AzDate"_s, u"1403/02/10"_s}}, {3, 2}},
        {"to a date", {{u"TaDate"_s, u"1403/02/09"_s}}, {1}},
        {"an ISO date is read as its Solar day", {{u"AzDate"_s, u"2024-04-29"_s}}, {3, 2}},
        {"times of day", {{u"AzTime"_s, u"09:00:00"_s}, {u"TaTime"_s, u"13:00:00"_s}}, {2}},
        {"the maker", {{u"K_Sazandeh"_s, kMaker}}, {3, 2, 1}},
        {"another maker", {{u"K_Sazandeh"_s, u"99999999"_s}}, {}},
        {"the section", {{u"K_GroupItem"_s, kSection}}, {3, 2, 1}},
        {"the group", {{u"K_Group"_s, u"10"_s}}, {3, 2, 1}},
        {"another group", {{u"K_Group"_s, u"11"_s}}, {}},
        {"inside suppliers", {{u"ProKind"_s, u"I"_s}}, {3, 2, 1}},
        {"outside suppliers", {{u"ProKind"_s, u"E"_s}}, {}},
        {"a property", {{u"K_Prop1"_s, 7}}, {}},
        {"a marketing group without members", {{u"GG_ID"_s, 5}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Params p = c.params;
        p.insert(u"Tot"_s, u"0"_s);
        EXPECT_EQ(numbers(db->selectFunction(u"Rep_Forosh"_s, p)), c.expected);
    }
}

TEST_P(TradeLinesTest, TotalsSumEachPartyItemAndWarehouse)
{
    // The debtor's item A is sold twice at different prices and quantities, so its unit price has
    // to be weighted: 2 at 10000000 and 1 at 40000000 make 60000000 over 3, or 20000000. A plain
    // mean of the two prices would give 25000000.
    sale(1, kDebtor, {kA}, u"1403/02/01"_s, u"2024-04-20 10:00:00"_s, 2, 10000000);
    sale(2, kDebtor, {kA, kB}, u"1403/02/02"_s, u"2024-04-21 10:00:00"_s, 1, 40000000);
    sale(3, kCreditor, {kA}, u"1403/02/03"_s, u"2024-04-22 10:00:00"_s, 1, 5000000);
    // Tot "1" asks for totals, where "0" lists single lines.
    const engine::ResultSet r = db->selectFunction(u"Rep_Forosh"_s, {{u"Tot"_s, u"1"_s}});
    QStringList got;
    for (int i = 0; i < r.rowCount(); ++i)
        got << u"%1 %2 %3 %4 %5"_s.arg(r.value(i, u"T_Code"_s).toString(), r.value(i, u"K_Code"_s).toString())
                   .arg(r.value(i, u"Qty"_s).toDouble())
                   .arg(r.value(i, u"PriceKoll"_s).toLongLong())
                   .arg(r.value(i, u"Price"_s).toLongLong());
    // Compared as a list, so the order of the three totals counts too.
    EXPECT_EQ(got, (QStringList{u"%1 %2 3 60000000 20000000"_s.arg(kDebtor, kA),
                                u"%1 %2 1 40000000 40000000"_s.arg(kDebtor, kB),
                                u"%1 %2 1 5000000 5000000"_s.arg(kCreditor, kA)}));
}

TEST_P(TradeLinesTest, SalesCarryTheCounterSalesWithTheirOwnKindNumberAndNote)
{
    // The wholesale sale has the higher number, so it is expected first although the counter sale
    // is written after it.
    sale(5, kDebtor, {kA});
    Invoice counter;
    counter.number = 3;
    counter.party = kDebtor;
    counter.items = {kA, kB};
    counter.price = 20000000;
    counter.lineDiscount = 1500000;
    counter.tax = 900000;
    counter.note = u"فروش صندوق"_s;
    counterSale(counter);
    // The counter sale has two lines, but the item filter must let only the one for A through,
    // giving two rows in all.
    const engine::ResultSet r = db->selectFunction(u"Rep_Forosh"_s, {{u"Tot"_s, u"0"_s}, {u"KCode"_s, kA}});
    ASSERT_EQ(r.rowCount(), 2);
    QStringList got;
    for (int i = 0; i < r.rowCount(); ++i)
        got << u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(r.value(i, u"F_Kind"_s).toString())
                   .arg(r.value(i, u"NuFactor"_s).toLongLong())
                   .arg(r.value(i, u"NuGhabz"_s).toLongLong())
                   .arg(r.value(i, u"NuSanad"_s).toLongLong())
                   .arg(r.value(i, u"Takhfif"_s).toLongLong())
                   .arg(r.value(i, u"PriceKoll"_s).toLongLong())
                   .arg(r.value(i, u"Tax"_s).toLongLong())
                   .arg(r.value(i, u"Note"_s).toString());
    // sale() writes no note or voucher number, so the wholesale row reads 0 for both. The counter
    // line is 20000000 less 1500000, or 18500000, with its tax of 900000 kept apart.
    EXPECT_EQ(got, (QStringList{u"ف.عمده 5 0 0 0 10000000 0 "_s,
                                u"ف.خرده 3 5003 6003 1500000 18500000 900000 فروش صندوق"_s}))
        << "the counter sale's number, note, voucher and its line less its discount";
    EXPECT_EQ(numbers(db->selectFunction(u"Rep_Forosh"_s, {{u"Tot"_s, u"0"_s}, {u"KCode"_s, kB}})),
              QList<qint64>{3});
    // No item or party is given, so a counter sale reaching either function would show up.
    for (const char* other : {"Rep_BForosh", "Rep_KHarid"})
        EXPECT_EQ(db->selectFunction(QLatin1String(other), {{u"Tot"_s, u"0"_s}}).rowCount(), 0)
            << other << " lists no counter sale";
}

TEST_P(TradeLinesTest, TheTimeFilterAndTotalsTakeBothKindsOfSales)
{
    sale(1, kDebtor, {kA}, u"1403/02/01"_s, u"2024-04-20 08:30:00"_s, 2, 10000000);
    sale(2, kDebtor, {kA}, u"1403/02/01"_s, u"2024-04-20 12:30:00"_s, 1, 10000000);
    // Wholesale headers store a day and a time together, counter sales the bare time here, yet one
    // pair of bounds has to work on both. The counter times fall between and after the wholesale
    // ones, so a window such as 09:00 to 13:00 must pick one sale of each kind.
    for (const auto& [number, time] : {std::pair{7, "09:15:00"}, std::pair{8, "18:45:00"}}) {
        Invoice v;
        v.number = number;
        v.party = kDebtor;
        v.items = {kA};
        v.time = QLatin1String(time);
        v.price = 5000000;
        counterSale(v);
    }
    const struct {
        const char* what;
        engine::Params params;
        QList<qint64> expected;
    } cases[] = {
        {"a morning", {{u"AzTime"_s, u"09:00:00"_s}, {u"TaTime"_s, u"13:00:00"_s}}, {7, 2}},
        {"from an hour", {{u"AzTime"_s, u"12:00:00"_s}}, {8, 2}},
        {"to an hour", {{u"TaTime"_s, u"09:00:00"_s}}, {1}},
        {"no time", {}, {8, 7, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Params p = c.params;
        p.insert(u"Tot"_s, u"0"_s);
        EXPECT_EQ(numbers(db->selectFunction(u"Rep_Forosh"_s, p)), c.expected);
    }
    // Both kinds fall into one total: 2 and 1 at 10000000 plus two counter sales of 1 at 5000000
    // make 40000000 over 5, or 8000000 a unit. A total spans several invoices, so it has no
    // invoice number.
    const engine::ResultSet totals = db->selectFunction(u"Rep_Forosh"_s, {{u"Tot"_s, u"1"_s}});
    ASSERT_EQ(totals.rowCount(), 1) << "one party, item and warehouse";
    EXPECT_DOUBLE_EQ(totals.value(0, u"Qty"_s).toDouble(), 5);
    EXPECT_EQ(totals.value(0, u"PriceKoll"_s).toLongLong(), 40000000);
    EXPECT_EQ(totals.value(0, u"Price"_s).toLongLong(), 8000000);
    EXPECT_TRUE(totals.value(0, u"NuFactor"_s).isNull());
}

TEST_P(TradeLinesTest, LastTradesOfAnItemSeekTheItemsLines)
{
    // EXPLAIN QUERY PLAN and the wording of its detail column belong to SQLite, so the checks
    // below can't run on another engine.
    if (GetParam() != engine::EngineKind::Sqlite)
        GTEST_SKIP() << "the plan is read from SQLite; the benchmark measures both";
    // Every third sale is of B, leaving 27 of A, and the parties alternate.
    for (qint64 n = 1; n <= 40; ++n)
        sale(n, n % 2 ? kDebtor : kCreditor, {n % 3 ? kA : kB});
    for (const InvoiceKind kind : {InvoiceKind::Sale, InvoiceKind::Purchase}) {
        TradeFilter f;
        f.item = kA;
        f.top = 8;
        // Takes the statement's text and parameters instead of calling the function by name,
        // because the plan can only be asked for by putting the keyword in front of the SQL.
        const auto [sql, params] = tradeLinesStatement(TradeKind(int(kind)), f);
        const engine::ResultSet plan = db->query(u"EXPLAIN QUERY PLAN "_s + sql, params);
        QStringList details;
        for (int i = 0; i < plan.rowCount(); ++i)
            details << plan.value(i, u"detail"_s).toString();
        SCOPED_TRACE(details.join(u"\n"_s).toStdString());
        // The index on the item must be named in the plan, that of the sale lines or of the
        // purchase lines according to the kind.
        EXPECT_TRUE(
            details.join(u" "_s).contains(kind == InvoiceKind::Sale ? u"IX_D_FO_Kala"_s : u"IX_D_KH_Kala"_s));
        // SQLite starts a step with SCAN when it walks a whole table or index and with SEARCH when
        // it seeks, so one such step anywhere in the plan fails the test.
        for (const QString& d : details)
            EXPECT_FALSE(d.startsWith(u"SCAN "_s)) << d.toStdString();
    }
}

TEST_P(TradeLinesTest, PurchaseLayersAreWhatIssuesLeaveOfThePurchasesOldestFirst)
{
    // The fixture's opening receipt (10 of A) is no purchase invoice; two purchases follow it.
    Line second = at(kA, 4, 1200);
    // For the whole line of 4, so the layer must show 100 a unit, 1000000 in ten-thousandths.
    second.takhfif = 400;
    ASSERT_GT(issue(InvoiceKind::Purchase, doc({at(kA, 3, 1000)}).header, 1).returnValue, 0);
    ASSERT_GT(issue(InvoiceKind::Purchase, doc({second}).header, 2).returnValue, 0);
    // The date is read back from the issued header, not assumed. The function takes it as a Solar
    // date but returns purchase days in ISO form, hence the conversion; both purchases are
    // expected on this one day.
    const QString date = db->scalar(u"SELECT KH_Date FROM H_KH WHERE NuKH = 2"_s).toString();
    const QString iso = SolarStrToDate(date).date().toString(Qt::ISODate);
    // One text per layer: invoice number, purchase day, quantity left, then unit price, unit
    // discount and unit expense.
    const auto layers = [&](const QString& kind, const QString& at) {
        const engine::ResultSet r = db->selectFunction(
            u"WidgetInventory"_s,
            {{u"K_Code"_s, kA}, {u"InDate"_s, at}, {u"Kind"_s, kind}, {u"A_Code"_s, QVariant()}});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << u"%1 %2 %3 %4 %5 %6"_s
                       .arg(r.value(i, u"receipt_nbr"_s).toString(),
                            r.value(i, u"purchase_date"_s).toString())
                       .arg(r.value(i, u"qty_on_hand"_s).toDouble())
                       .arg(r.value(i, u"unit_price"_s).toLongLong())
                       .arg(r.value(i, u"unit_DisCount"_s).toLongLong())
                       .arg(r.value(i, u"unit_Expense"_s).toLongLong());
        return out;
    };
    // Before any sale both purchases are whole, and the opening ten, though in stock, form no
    // layer.
    EXPECT_EQ(layers(u"BF"_s, date),
              (QStringList{u"1 %1 3 10000000 0 0"_s.arg(iso), u"2 %1 4 12000000 1000000 0"_s.arg(iso)}));
    // Twelve go out: the opening ten first, then two of the first purchase.
    ASSERT_GT(issue(InvoiceKind::Sale, doc({at(kA, 12, 2000)}).header, 1).returnValue, 0);
    // Of 17 in stock 5 remain: 1 of the first purchase and all 4 of the second. Had the opening
    // ten not absorbed the sale first, both layers would be gone.
    EXPECT_EQ(layers(u"BF"_s, date),
              (QStringList{u"1 %1 1 10000000 0 0"_s.arg(iso), u"2 %1 4 12000000 1000000 0"_s.arg(iso)}));
    EXPECT_EQ(layers(u"XX"_s, date), QStringList{}) << "another kind has no layers";
    EXPECT_EQ(layers(u"BF"_s, u"1300/01/01"_s), QStringList{}) << "nothing was bought by then";
}

OUTLET_ON_ALL_ENGINES(TradeLinesTest);

} // namespace
