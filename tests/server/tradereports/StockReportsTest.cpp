// The stock reports' server side on a small year of notes: the stock on a date, its value by each method
// (over all warehouses and in one), the comparison of the methods, the cost list, the order suggestion and
// the purchase and sales book, on both engines.
#include "server/stock/StockFixture.h"

#include "server/stock/TradeLines.h"
#include "server/tradereports/StockReports.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;
using namespace server::tradereports;

namespace
{

class StockReportsTest : public StockFixture
{
protected:
    // The detailed book from 1403/01/12 to the year's end.
    engine::ProcResult detailedBook()
    {
        return db->call(u"usp_RepDaftar_KhFo;1"_s, {{u"Kind"_s, 2},
                                                   {u"AzDate"_s, u"1403/01/12"_s},
                                                   {u"TaDate"_s, QDate(2025, 3, 20)},
                                                   {u"ViewKind"_s, 1}});
    }
    NoteResult note(const Doc& d, NoteType type, int kind, CostBasis cost, const QString& date)
    {
        NoteRequest r;
        r.type = type;
        r.ghKind = kind;
        r.tmpId = d.header;
        r.date = date;
        r.cost = cost;
        return write(r);
    }
    // An invoice line under the note line's RowID, as issuing writes it: gross and discount in rials.
    void invoiceLine(const char* kind, qint64 rowId, const QString& kala, double qty, double gross,
                     double discount)
    {
        const QString k = QLatin1String(kind);
        const qint64 id = 800000 + rowId;
        const QString date = k == u"FO" || k == u"BFO" || k == u"BKH" ? u"%1_Date"_s.arg(k) : u"KH_Date"_s;
        db->exec(u"INSERT INTO H_%1 (Id_%1, Nu%1, %2) VALUES (:Id, :Id, '1403/01/10')"_s.arg(k, date),
                 {{u"Id"_s, id}});
        db->exec(uR"sql(INSERT INTO D_%1 (RowID, Id_%1, A_Code, K_Code, K_Qty1, Price_Takhfif, Sum_%1)
                        VALUES (:R, :Id, '100', :K, :Q, :D, :S))sql"_s.arg(k),
                 {{u"R"_s, rowId},
                  {u"Id"_s, id},
                  {u"K"_s, kala},
                  {u"Q"_s, qty},
                  {u"D"_s, qint64(discount * 10000)},
                  {u"S"_s, qint64(gross * 10000)}});
    }

    Doc purchase10, purchase13, sale6, return2, transfer;

    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A: 10 at 100 and 10 at 130, 6 sold, 2 returned, 3 moved to warehouse 101. B: 5 at 40, 2 by hand.
        purchase10 = doc({at(kA, 10, 100), at(kB, 5, 40)});
        ASSERT_TRUE(note(purchase10, NoteType::Receipt, GhPurchase, CostBasis::Priced, u"1403/01/10"_s).ok());
        purchase13 = doc({at(kA, 10, 130)});
        ASSERT_TRUE(note(purchase13, NoteType::Receipt, GhPurchase, CostBasis::Priced, u"1403/01/15"_s).ok());
        sale6 = doc({at(kA, 6, 400)});
        ASSERT_TRUE(note(sale6, NoteType::Issue, GhSale, CostBasis::Average, u"1403/01/20"_s).ok());
        return2 = doc({at(kA, 2, 400)});
        ASSERT_TRUE(
            note(return2, NoteType::Receipt, GhSalesReturn, CostBasis::Average, u"1403/01/22"_s).ok());
        transfer = doc({at(kA, 3)});
        ASSERT_TRUE(note(transfer, NoteType::Issue, GhTransfer, CostBasis::Transfer, u"1403/01/25"_s).ok());
        ASSERT_TRUE(note(doc({at(kA, 3, 0, u"101"_s)}), NoteType::Receipt, GhTransfer, CostBasis::Transfer,
                         u"1403/01/25"_s)
                        .ok());
        ASSERT_TRUE(
            note(doc({at(kB, 2)}), NoteType::Issue, GhIssueByHand, CostBasis::Average, u"1403/01/26"_s).ok());
        engine::Transaction t(*db);
        invoiceLine("KH", purchase10.rows[0], kA, 10, 1000, 0);
        invoiceLine("KH", purchase10.rows[1], kB, 5, 200, 0);
        invoiceLine("KH", purchase13.rows[0], kA, 10, 1300, 0);
        invoiceLine("FO", sale6.rows[0], kA, 6, 2400, 100);
        invoiceLine("BFO", return2.rows[0], kA, 2, 800, 0);
        t.commit();
    }

    // The same answer whether the lines are summed by the server or in memory.
    static void expectGroupingsAlike(const std::function<QStringList()>& answer)
    {
        setTradeGrouping(TradeGrouping::ByServer);
        const QStringList byServer = answer();
        setTradeGrouping(TradeGrouping::InMemory);
        const QStringList inMemory = answer();
        setTradeGrouping(TradeGrouping::ByEngine);
        EXPECT_FALSE(byServer.isEmpty());
        EXPECT_EQ(inMemory, byServer);
    }

    // "warehouse item quantity" per row of D_Mojodi_OnDate.
    QStringList stockOn(engine::Params p)
    {
        QStringList out;
        for (const engine::Row& r : db->selectFunction(u"D_Mojodi_OnDate"_s, p).rows)
            out << u"%1 %2 %3"_s.arg(r[0].toString(), r[1].toString()).arg(r[2].toDouble());
        return out;
    }
    // "item quantity rials" per row of Arzesh_Kala.
    QStringList valueOn(engine::Params p)
    {
        QStringList out;
        const engine::ResultSet r = db->selectFunction(u"Arzesh_Kala"_s, p);
        for (int i = 0; i < r.rowCount(); ++i)
            out << u"%1 %2 %3"_s.arg(
                r.value(i, u"K_Code"_s).toString(), QString::number(r.value(i, u"Mojodi"_s).toDouble()),
                QString::number(double(r.value(i, u"Arzesh"_s).toLongLong()) / 10000.0, 'g', 12));
        return out;
    }
};

TEST_P(StockReportsTest, StockOnADateIsTheNotesUpToItsEnd)
{
    // Today: the stock rows as they stand.
    QStringList now;
    for (const engine::Row& r :
         db->query(u"SELECT A_Code, K_Code, Mojodi FROM Inventory ORDER BY A_Code, K_Code"_s).rows)
        now << u"%1 %2 %3"_s.arg(r[0].toString(), r[1].toString()).arg(r[2].toDouble());
    EXPECT_EQ(stockOn({{u"Requested_Date"_s, QDate(2025, 3, 20)}}), now);
    // The end of a past day: the sale of that day is in, the return of a later day is not.
    EXPECT_EQ(stockOn({{u"Requested_Date"_s, u"1403/01/20"_s}, {u"K_Code"_s, kA}}),
              (QStringList{u"100 %1 14"_s.arg(kA), u"101 %1 0"_s.arg(kA)}));
    EXPECT_EQ(stockOn({{u"Requested_Date"_s, u"1403/01/26"_s}, {u"A_Code"_s, u"101"_s}}),
              (QStringList{u"101 %1 3"_s.arg(kA), u"101 %1 0"_s.arg(kB), u"101 %1 0"_s.arg(kC)}));
    // Goods of an outside supplier: none here; the outlet's own: all.
    db->exec(u"INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (77, 'تامین')"_s);
    const qint64 supplier = count(u"SELECT ExhRID FROM BoExhibitors WHERE ExhCode = 77"_s);
    EXPECT_TRUE(
        stockOn({{u"Requested_Date"_s, u"1403/01/26"_s}, {u"ProKind"_s, u"E"_s}, {u"ExhRID"_s, supplier}})
            .isEmpty());
    EXPECT_EQ(stockOn({{u"Requested_Date"_s, u"1403/01/26"_s}, {u"ProKind"_s, u"I"_s}}).size(), 6);
}

TEST_P(StockReportsTest, StockOnADateSummedInMemoryIsTheServersSum)
{
    const struct {
        const char* what;
        engine::Params params;
    } cases[] = {
        {"every stock row today", {}},
        {"a past day", {{u"Requested_Date"_s, u"1403/01/20"_s}}},
        {"one warehouse", {{u"Requested_Date"_s, u"1403/01/26"_s}, {u"A_Code"_s, u"101"_s}}},
        {"one item", {{u"Requested_Date"_s, u"1403/01/22"_s}, {u"K_Code"_s, kA}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectGroupingsAlike([&] { return stockOn(c.params); });
    }
}

TEST_P(StockReportsTest, BookSummedInMemoryIsTheServersBook)
{
    const auto book = [this](const engine::Params& p) {
        QStringList out;
        const engine::ProcResult r = db->call(u"usp_RepDaftar_KhFo;1"_s, p);
        for (const engine::Row& row : r.resultSets.value(0).rows) {
            QStringList cells;
            // Numbers as numbers: PostgreSQL's server sums come back as floating values.
            for (const QVariant& v : row) {
                bool number = false;
                const double d = v.toDouble(&number);
                cells << (v.isNull() ? u"null"_s : number ? QString::number(d, 'f', 3) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    };
    const struct {
        const char* what;
        engine::Params params;
    } cases[] = {
        {"a range", {{u"Kind"_s, 2}, {u"AzDate"_s, u"1403/01/12"_s}, {u"TaDate"_s, u"1403/01/24"_s}}},
        {"every date", {{u"Kind"_s, 2}}},
        {"a warehouse and an item", {{u"Kind"_s, 2}, {u"A_Code"_s, u"100"_s}, {u"K_Code"_s, kA}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectGroupingsAlike([&] { return book(c.params); });
    }
}

TEST_P(StockReportsTest, ValuationByEachMethod)
{
    // At the end: 16 of A (13 in 100, 3 in 101); layers 10 at 100, 10 at 130, the return's 2 at 115.
    const struct Case {
        const char* what;
        const char* method;
        const char* anbar; // empty: all warehouses
        QStringList expected;
    } cases[] = {
        {"average", "A", "", {u"%1 16 1840"_s.arg(kA), u"%1 3 120"_s.arg(kB)}},
        {"FIFO keeps the latest receipts", "F", "", {u"%1 16 1930"_s.arg(kA), u"%1 3 120"_s.arg(kB)}},
        // The sale took its 6 from the latest receipt: 10 at 100, 4 at 130 and the return's 2 at 115 stay.
        {"LIFO takes each issue from the latest receipts",
         "L",
         "",
         {u"%1 16 1750"_s.arg(kA), u"%1 3 120"_s.arg(kB)}},
        {"last purchase", "P", "", {u"%1 16 2080"_s.arg(kA), u"%1 3 120"_s.arg(kB)}},
        {"average in one warehouse", "A", "101", {u"%1 3 345"_s.arg(kA)}},
        // 13 of 16 at 1,930: 1,568.125, a whole rial.
        {"FIFO in one warehouse", "F", "100", {u"%1 13 1568"_s.arg(kA), u"%1 3 120"_s.arg(kB)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Params p{{u"InDate"_s, u"1403/02/01"_s}, {u"Arzesh_Kind"_s, QLatin1String(c.method)}};
        if (*c.anbar)
            p.insert(u"A_Code"_s, QLatin1String(c.anbar));
        EXPECT_EQ(valueOn(p), c.expected);
    }
    // B's average: 5 at 40 less 2 by hand at the average leaves 3 at 40.
    EXPECT_EQ(valueOn({{u"InDate"_s, u"1403/02/01"_s}, {u"Arzesh_Kind"_s, u"A"_s}, {u"K_Code"_s, kB}}),
              QStringList{u"%1 3 120"_s.arg(kB)});
    // Before the sale: 20 of A.
    EXPECT_EQ(valueOn({{u"InDate"_s, u"1403/01/16"_s}, {u"Arzesh_Kind"_s, u"P"_s}, {u"K_Code"_s, kA}}),
              QStringList{u"%1 20 2600"_s.arg(kA)});
}

TEST_P(StockReportsTest, ComparisonEqualsTheThreeSingleValuations)
{
    const engine::ResultSet list = db->selectFunction(u"Arzesh_List"_s, {{u"Arzesh_Kind"_s, u"L"_s}});
    ASSERT_EQ(list.rowCount(), 2);
    for (const auto& [column, letter] : {std::pair{"Ave", "A"}, {"Fifo", "F"}, {"Lifo", "L"}}) {
        SCOPED_TRACE(column);
        const engine::ResultSet single = db->selectFunction(
            u"Arzesh_Kala"_s, {{u"InDate"_s, QDate(2025, 3, 20)}, {u"Arzesh_Kind"_s, QLatin1String(letter)}});
        ASSERT_EQ(single.rowCount(), list.rowCount());
        for (int i = 0; i < list.rowCount(); ++i) {
            EXPECT_EQ(list.value(i, u"K_Code"_s), single.value(i, u"K_Code"_s));
            EXPECT_EQ(list.value(i, u"Mojodi"_s).toDouble(), single.value(i, u"Mojodi"_s).toDouble());
            EXPECT_EQ(list.value(i, QLatin1String(column)).toLongLong(),
                      single.value(i, u"Arzesh"_s).toLongLong());
        }
    }
}

TEST_P(StockReportsTest, CostListValuesTheVoucherKnownStockAtTheAverage)
{
    const engine::ProcResult r = db->call(u"usp_KalaCostList;1"_s);
    ASSERT_EQ(r.resultSets.size(), 1);
    QStringList rows;
    for (const engine::Row& row : r.resultSets[0].rows)
        rows << u"%1 %2 %3"_s.arg(row[0].toString())
                    .arg(row[2].toDouble())
                    .arg(double(row[3].toLongLong()) / 10000.0);
    // B's issue by hand is not in the voucher-known stock: 5 at 40.
    EXPECT_EQ(rows, (QStringList{u"%1 16 1840"_s.arg(kA), u"%1 5 200"_s.arg(kB)}));
}

TEST_P(StockReportsTest, OrderSuggestionFromTheNetSalesAndTheStock)
{
    // Sales and returns as invoices: A sold 6 and 4 (one a counter sale), 2 returned; B sold 1.
    engine::Transaction t(*db);
    db->exec(
        u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (1, 1, '1403/02/02', '10020001001')"_s);
    db->exec(u"INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (91, 1, '100', :K, 6)"_s,
             {{u"K"_s, kA}});
    db->exec(u"INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (92, 1, '100', :K, 1)"_s,
             {{u"K"_s, kB}});
    db->exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode)
                    VALUES (1, 1, 1, '2024-04-22 10:00:00', '1403/02/02', 1, '10020001002'))sql"_s);
    db->exec(
        u"INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price) VALUES (93, 1, '100', :K, 4, 0, 0)"_s,
        {{u"K"_s, kA}});
    db->exec(
        u"INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode) VALUES (1, 1, '1403/02/03', '10020001001')"_s);
    db->exec(u"INSERT INTO D_BFO (RowID, Id_BFO, A_Code, K_Code, K_Qty1) VALUES (94, 1, '100', :K, 2)"_s,
             {{u"K"_s, kA}});
    t.commit();
    const auto order = [&](engine::Params p) {
        p.insert(u"AzDate"_s, u"1403/02/01"_s);
        p.insert(u"TaDate"_s, QDate(2024, 4, 30));
        const engine::ProcResult r = db->call(u"Guess_Order;1"_s, p);
        EXPECT_EQ(r.returnValue, GuessOrderComputed);
        QStringList out{r.resultSets.value(0).columns.join(u',')};
        for (const engine::Row& row : r.resultSets.value(0).rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            out << cells.join(u',');
        }
        return out;
    };
    // A: net 8 x 1.5 = 12 less the stock of 16: overstocked, nothing to order; B: 1 x 1.5 less 3: none.
    EXPECT_EQ(order({{u"RequestParam"_s, 1.5}}),
              (QStringList{u"K_Code,K_Name,_Sum,All_Inventory,Request"_s, u"%1,کالا الف,8,16,0"_s.arg(kA),
                           u"%1,کالا ب,1,3,0"_s.arg(kB)}));
    EXPECT_EQ(order({{u"RequestParam"_s, 2.5}, {u"K_Code"_s, kA}}),
              (QStringList{u"K_Code,K_Name,_Sum,All_Inventory,Request"_s, u"%1,کالا الف,8,16,4"_s.arg(kA)}));
    // One party's: its invoice and its return, with its name.
    const QStringList party = order({{u"RequestParam"_s, 3}, {u"G_Code"_s, u"10020001001"_s}});
    ASSERT_EQ(party.size(), 3);
    EXPECT_EQ(party[0], u"K_Code,K_Name,T_Name,_Sum,All_Inventory,Request"_s);
    EXPECT_TRUE(party[1].startsWith(kA) && party[1].endsWith(u",4,16,0"_s)) << party[1].toStdString();
    EXPECT_TRUE(party[2].endsWith(u",1,3,0"_s)) << party[2].toStdString();
    // A factor that is no number is refused.
    EXPECT_EQ(db->call(u"Guess_Order;1"_s, {{u"RequestParam"_s, u"abc"_s}}).returnValue, GuessOrderBadFactor);
}

TEST_P(StockReportsTest, BookRowsAddUpFromStartToEnd)
{
    const engine::ProcResult r = detailedBook();
    ASSERT_EQ(r.resultSets.size(), 1);
    const engine::ResultSet& b = r.resultSets[0];
    ASSERT_EQ(b.rowCount(), 6); // every stock row of the two warehouses
    const auto v = [&](int row, const char* c) { return b.value(row, QLatin1String(c)).toDouble(); };
    const auto rials = [&](int row, const char* c) {
        return double(b.value(row, QLatin1String(c)).toLongLong()) / 10000.0;
    };
    for (int i = 0; i < b.rowCount(); ++i) {
        SCOPED_TRACE(b.value(i, u"A_Name"_s).toString().toStdString() + " " +
                     b.value(i, u"K_Code"_s).toString().toStdString());
        const double in = v(i, "KhQty") + v(i, "BFoQty") + v(i, "ResidQty") + v(i, "DaryaftAzProQty");
        const double out = v(i, "FoQty") + v(i, "BKhQty") + v(i, "ReQty") + v(i, "MasrafQty") +
                           v(i, "HavalehQty") + v(i, "ErsalToProQty");
        EXPECT_EQ(v(i, "AzDateMojodi") + in - out, v(i, "TaDateMojodi"));
    }
    // Warehouse 100, A: 10 before the range; then 10 bought for 1300, 6 sold for 2400 less 100, 2 back for
    // 800, 3 sent to 101 (an issue note); 13 at the end.
    int a100 = -1;
    for (int i = 0; i < b.rowCount(); ++i)
        if (b.value(i, u"A_Code"_s).toString() == u"100" && b.value(i, u"K_Code"_s).toString() == kA)
            a100 = i;
    ASSERT_GE(a100, 0);
    EXPECT_EQ(v(a100, "AzDateMojodi"), 10);
    EXPECT_EQ(rials(a100, "AzDateArzesh"), 1000);
    EXPECT_EQ(v(a100, "KhQty"), 10);
    EXPECT_EQ(rials(a100, "KhPrice"), 1300);
    EXPECT_EQ(v(a100, "FoQty"), 6);
    EXPECT_EQ(rials(a100, "FoPrice"), 2300);
    EXPECT_EQ(v(a100, "BFoQty"), 2);
    EXPECT_EQ(rials(a100, "BFoPrice"), 800);
    EXPECT_EQ(v(a100, "HavalehQty"), 3);
    EXPECT_EQ(v(a100, "TaDateMojodi"), 13);
    // The values at the ends are what the lines carried: 1840 less the transfer's 3 at 115.
    EXPECT_EQ(rials(a100, "TaDateArzesh"), 1495);
    // One warehouse and one item.
    const engine::ProcResult one =
        db->call(u"usp_RepDaftar_KhFo;1"_s,
                 {{u"Kind"_s, 2}, {u"A_Code"_s, u"101"_s}, {u"K_Code"_s, kA}, {u"ViewKind"_s, 0}});
    ASSERT_EQ(one.resultSets.value(0).rowCount(), 1);
    EXPECT_EQ(one.resultSets[0].value(0, u"ResidQty"_s).toDouble(), 3);
    EXPECT_EQ(one.resultSets[0].value(0, u"TaDateMojodi"_s).toDouble(), 3);
}

// Every money figure of the book is a whole number of ten-thousandths on both engines, never a floating
// value a sum came back as: compared exactly, as integers.
TEST_P(StockReportsTest, BookMoneyIsExactWholeNumbersOnEveryEngine)
{
    const engine::ProcResult r = detailedBook();
    ASSERT_EQ(r.resultSets.size(), 1);
    const engine::ResultSet& b = r.resultSets[0];
    ASSERT_GT(b.rowCount(), 0);
    const QStringList money{u"AzDateArzesh"_s, u"KhPrice"_s,        u"FoPrice"_s,           u"BKhPrice"_s,
                            u"BFoPrice"_s,     u"RePrice"_s,        u"MasrafPrice"_s,       u"ErsalToProPrice"_s,
                            u"DaryaftAzProPrice"_s, u"TaDateArzesh"_s};
    int a100 = -1;
    for (int i = 0; i < b.rowCount(); ++i) {
        if (b.value(i, u"A_Code"_s).toString() == u"100" && b.value(i, u"K_Code"_s).toString() == kA)
            a100 = i;
        for (const QString& column : money) {
            SCOPED_TRACE(column.toStdString());
            const QVariant v = b.value(i, column);
            const int type = v.metaType().id();
            // PostgreSQL's driver gives a BIGINT that is not negative as unsigned.
            EXPECT_TRUE(type == QMetaType::LongLong || type == QMetaType::ULongLong || type == QMetaType::Int)
                << v.metaType().name();
        }
    }
    ASSERT_GE(a100, 0);
    EXPECT_EQ(b.value(a100, u"AzDateArzesh"_s).toLongLong(), 10'000'000);
    EXPECT_EQ(b.value(a100, u"KhPrice"_s).toLongLong(), 13'000'000);
    EXPECT_EQ(b.value(a100, u"FoPrice"_s).toLongLong(), 23'000'000);
    EXPECT_EQ(b.value(a100, u"BFoPrice"_s).toLongLong(), 8'000'000);
    EXPECT_EQ(b.value(a100, u"TaDateArzesh"_s).toLongLong(), 14'950'000);
}

OUTLET_ON_ALL_ENGINES(StockReportsTest);

} // namespace
