// The stock lists over the current stock and the goods' kept totals: the sales-to-purchase ratio, the stock
// in chosen warehouses and by warehouse columns, the minimum and maximum lists with the last purchase
// price, the stock by properties with its comparison, the sales behind a negative stock, the total stock
// and the goods of a section or shelf, on both engines.
#include "server/stock/TradeLinesFixture.h"

#include "server/tradereports/StockLists.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Sets stock, kept totals, purchases and sales to known figures, then reads the stock lists back
// through named select functions and procedures. SetUp brings the stock to zero and adds two
// users, so each test states just the quantities it needs and picks by user number what may be
// seen. The helpers write straight to the tables, and rowsOf and codes turn results into strings
// in row order, so comparing them checks the sorting as well as the values.
class StockListsTest : public TradeLinesFixture
{
protected:
    void SetUp() override
    {
        TradeLinesFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the statements below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // User 81 sees all goods and warehouses. User 82 sees the item kB alone, in warehouses 100
        // and 899; 899 does not exist until a test adds it.
        db->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Anbar)
            VALUES (81, 'a', 'ALL', 'ALL'), (82, 'b', :K, '100,899'))sql"_s,
                 {{u"K"_s, kB}});
        // The stock lists start from empty stock.
        db->exec(u"UPDATE Inventory SET Mojodi = 0"_s);
        // The total kept on the item is a figure of its own beside the warehouse rows, so it is
        // cleared separately.
        db->exec(u"UPDATE KalaId SET All_Inventory = 0"_s);
    }

    qint64 num(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    // Sets the quantity and does not add to it, so a second call for the same pair replaces the
    // first. The row is inserted when the pair has none, as may be the case for a warehouse the
    // test has just added.
    void stock(const QString& anbar, const QString& kala, double qty)
    {
        if (num(u"SELECT COUNT(*) FROM Inventory WHERE A_Code = :A AND K_Code = :K"_s,
                {{u"A"_s, anbar}, {u"K"_s, kala}}) == 0)
            db->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :Q)"_s,
                     {{u"A"_s, anbar}, {u"K"_s, kala}, {u"Q"_s, qty}});
        else
            db->exec(u"UPDATE Inventory SET Mojodi = :Q WHERE A_Code = :A AND K_Code = :K"_s,
                     {{u"A"_s, anbar}, {u"K"_s, kala}, {u"Q"_s, qty}});
    }
    void warehouse(const QString& code, const QString& name)
    {
        db->exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES (:A, :N)"_s, {{u"A"_s, code}, {u"N"_s, name}});
    }
    // Puts all that came in into Q_KH and all that went out into Q_FO and clears the other five
    // totals, so the expected ratio is simply out / in.
    void figures(const QString& kala, double in, double out)
    {
        db->exec(u"UPDATE KalaId SET Q_KH = :I, Q_BFO = 0, Q_BYM = 0, Q_ManF_R = 0, Q_FO = :O, Q_BKH = 0, "
                 u"Q_ManF_H = 0 WHERE K_Code = :K"_s,
                 {{u"I"_s, in}, {u"O"_s, out}, {u"K"_s, kala}});
    }
    void purchase(qint64 number, const QString& date, const QString& kala, qint64 price)
    {
        // Header and line share this id, 600003 for number 3, so a number can be used once in a
        // test.
        const qint64 id = 600000 + number;
        db->exec(u"INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (:Id, :Nu, :D)"_s,
                 {{u"Id"_s, id}, {u"Nu"_s, number}, {u"D"_s, date}});
        // The quantity is 1, so the line's sum equals its price.
        db->exec(uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Price_KH, Sum_KH)
                        VALUES (:R, :Id, '100', :K, 1, :P, :P))sql"_s,
                 {{u"R"_s, id}, {u"Id"_s, id}, {u"K"_s, kala}, {u"P"_s, price}});
    }

    // "column=value" of each row, the values of the named columns joined by " ".
    static QStringList rowsOf(const engine::ResultSet& r, const QStringList& columns)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList values;
            for (const QString& c : columns) {
                const QVariant v = r.value(i, c);
                // Mojodi goes through a double whatever type the driver gives, so 5 and 5.0 both
                // print as "5". Other columns do so only when they arrive as doubles, and a null
                // prints as "-", apart from a zero.
                values << (v.isNull() ? u"-"_s
                           : v.typeId() == QMetaType::Double || c == u"Mojodi" || c == u"mojodi"
                               ? QString::number(v.toDouble())
                               : v.toString());
            }
            out << values.join(u' ');
        }
        return out;
    }
    QStringList codes(const engine::ResultSet& r, const QString& column = u"K_Code"_s)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, column).toString();
        return out;
    }
};

TEST_P(StockListsTest, TheRatioListsGoodsBothBoughtAndSoldByTheRoundedRatioThenCode)
{
    // The ratio needs a fourth item: one for each of two equal rounded ratios, one only sold and
    // one only bought.
    ASSERT_EQ(newKala(kala(u"کالا د"_s)).returnValue, 1);
    // The new item is taken to have the highest code, which also places it last where codes decide
    // the order.
    const QString kD = db->scalar(u"SELECT MAX(K_Code) FROM KalaId"_s).toString();
    figures(kA, 3, 2);        // 0.6666.. rounds to 0.667
    figures(kC, 10000, 6667); // 0.6667: a larger ratio, the same rounded one; A's code comes first
    figures(kB, 0, 4);        // sold, never bought
    figures(kD, 5, 0);        // bought, never sold
    const auto ratio = [&](int n) { return db->selectFunction(u"TradeSaleRatio"_s, {{u"N"_s, n}}); };
    const engine::ResultSet all = ratio(10);
    // B has nothing bought to divide by and D has nothing sold, so neither is listed, though the
    // limit of 10 leaves room.
    EXPECT_EQ(codes(all), (QStringList{kA, kC}));
    EXPECT_DOUBLE_EQ(all.value(0, u"Nesbat"_s).toDouble(), 0.667);
    EXPECT_DOUBLE_EQ(all.value(1, u"Nesbat"_s).toDouble(), 0.667);
    EXPECT_DOUBLE_EQ(all.value(1, u"Vorodi"_s).toDouble(), 10000);
    EXPECT_DOUBLE_EQ(all.value(1, u"Khorojo"_s).toDouble(), 6667);
    // The list runs from the highest ratio down. By the unrounded figures C's 0.6667 would come
    // before A's 0.6666.., so a limit of 1 shows that the rounded ones are compared.
    EXPECT_EQ(codes(ratio(1)), QStringList{kA});
    // A limit of 0 still gives one row.
    EXPECT_EQ(codes(ratio(0)), QStringList{kA});
    // The opening stock and production received count in; returns and production issued count out.
    db->exec(u"UPDATE KalaId SET Q_BYM = 1, Q_ManF_R = 1, Q_BKH = 1, Q_ManF_H = 1 WHERE K_Code = :K"_s,
             {{u"K"_s, kD}});
    // D now has 5 + 1 + 1 = 7 in and 1 + 1 = 2 out, which brings it into the list.
    const engine::ResultSet withD = ratio(10);
    ASSERT_EQ(codes(withD), (QStringList{kA, kC, kD}));
    EXPECT_DOUBLE_EQ(withD.value(2, u"Nesbat"_s).toDouble(), 0.286); // 2 / 7
    EXPECT_DOUBLE_EQ(saleRatio(1, 8), 0.125);
    // 1 / 16 is 0.0625 exactly, and the half is rounded up to 0.063. The quantity out is the first
    // argument.
    EXPECT_DOUBLE_EQ(saleRatio(1, 16), 0.063);
}

TEST_P(StockListsTest, TheChosenWarehousesSumTheStockAndTheSecondModeLeavesOutZeroSums)
{
    stock(u"100"_s, kA, 3);
    // Neither row of A is zero but their sum is, so the second mode has to judge the sum and not
    // the single rows.
    stock(u"101"_s, kA, -3);
    stock(u"100"_s, kB, 5);
    stock(u"101"_s, kB, 5);
    // The codes are a QVariant because the function takes either a list or a comma text.
    const auto chosen = [&](const QVariant& codes, int positive, const QString& user = u"81"_s) {
        return rowsOf(db->selectFunction(u"TradeChosenStock"_s,
                                         {{u"Codes"_s, codes}, {u"Positive"_s, positive}, {u"User"_s, user}}),
                      {u"K_Code"_s, u"mojodi"_s});
    };
    const QStringList both{u"100"_s, u"101"_s};
    // Mode 0 keeps goods whose sum is 0, both A's 3 - 3 and C, which has no stock anywhere.
    EXPECT_EQ(chosen(both, 0), (QStringList{kA + u" 0"_s, kB + u" 10"_s, kC + u" 0"_s}));
    EXPECT_EQ(chosen(both, 1), QStringList{kB + u" 10"_s});
    // A comma text is split into bound codes, never spliced in.
    EXPECT_EQ(chosen(u"100, 101"_s, 1), QStringList{kB + u" 10"_s});
    // This text holds no comma, so it is one code that matches no warehouse, and nothing is
    // listed.
    EXPECT_EQ(chosen(u"100') OR ('1' = '1"_s, 0), QStringList{});
    // With 100 alone A's -3 in 101 no longer counts, so A is back with 3.
    EXPECT_EQ(chosen(QStringList{u"100"_s}, 1), (QStringList{kA + u" 3"_s, kB + u" 5"_s}));
    // The user's goods and warehouses: B alone, in 100 alone.
    EXPECT_EQ(chosen(both, 0, u"82"_s), QStringList{kB + u" 5"_s});
    // Inactive goods are left out.
    db->exec(u"UPDATE KalaId SET Active = 0 WHERE K_Code = :K"_s, {{u"K"_s, kC}});
    // C stood in this same list with 0 before, so only its Active flag takes it out.
    EXPECT_EQ(chosen(both, 0), (QStringList{kA + u" 0"_s, kB + u" 10"_s}));

    // The stock by model, the name filter a bound "contains".
    db->exec(
        u"INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح یک', :Mk), ('M2', 'طرح دو', :Mk)"_s,
        {{u"Mk"_s, kMaker}});
    // A's second model lies in 101, outside the one warehouse asked for below, and must not
    // appear.
    db->exec(uR"sql(INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
        VALUES ('100', :A, 'M1', 2), ('101', :A, 'M2', 1), ('100', :B, 'M1', 4))sql"_s,
             {{u"A"_s, kA}, {u"B"_s, kB}});
    const auto models = [&](const QString& name) {
        return rowsOf(db->selectFunction(
                          u"TradeChosenModelStock"_s,
                          {{u"Codes"_s, QStringList{u"100"_s}}, {u"Name"_s, name}, {u"User"_s, u"81"_s}}),
                      {u"K_Code"_s, u"M_Name"_s, u"Mojodi"_s});
    };
    EXPECT_EQ(models(QString()), (QStringList{kA + u" طرح یک 2"_s, kB + u" طرح یک 4"_s}));
    // The filter looks in the item's name; the model's name does not contain this text.
    EXPECT_EQ(models(u"الف"_s), QStringList{kA + u" طرح یک 2"_s});
    // The percent sign is matched as a plain character. As a wildcard it would give both rows.
    EXPECT_EQ(models(u"%"_s), QStringList{});
}

TEST_P(StockListsTest, TheWarehouseColumnsAreTheVisibleWarehousesBelow900ByCode)
{
    // 899 and 900 stand on either side of the limit: the first gets a column, the second does not,
    // even with stock in it.
    warehouse(u"899"_s, u"انبار آخر"_s);
    warehouse(u"900"_s, u"انبار امانی"_s);
    stock(u"899"_s, kA, 7);
    stock(u"900"_s, kA, 9);
    stock(u"100"_s, kB, 2);
    const auto cross = [&](const QString& user, engine::Params more = {}) {
        more.insert(u"User"_s, user);
        return db->call(u"CrossAnbarMojodi;1"_s, more);
    };
    const engine::ProcResult all = cross(u"81"_s);
    // The first result set is the grid, the second the warehouses that became its columns, in the
    // same order.
    ASSERT_EQ(all.resultSets.size(), 2);
    EXPECT_EQ(codes(all.resultSets[1], u"A_Code"_s), (QStringList{u"100"_s, u"101"_s, u"899"_s}));
    const engine::ResultSet& grid = all.resultSets[0];
    // Three leading columns and one for each of 100, 101 and 899 make 6, so a warehouse's cell is
    // at 3 plus its place in the second set. The heading is the warehouse's name.
    ASSERT_EQ(grid.columns.size(), 6);
    EXPECT_EQ(grid.columns[5], u"انبار آخر"_s);
    const int a = codes(grid).indexOf(kA), b = codes(grid).indexOf(kB);
    // indexOf gives -1 for a missing item, so both places are checked before they index the rows.
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_DOUBLE_EQ(grid.rows[a][5].toDouble(), 7);
    EXPECT_DOUBLE_EQ(grid.rows[a][3].toDouble(), 0);
    EXPECT_DOUBLE_EQ(grid.rows[b][3].toDouble(), 2);
    // A user who sees 100 and 899: two columns.
    const engine::ProcResult some = cross(u"82"_s);
    EXPECT_EQ(codes(some.resultSets[1], u"A_Code"_s), (QStringList{u"100"_s, u"899"_s}));
    // Three leading columns and two warehouses.
    EXPECT_EQ(some.resultSets[0].columns.size(), 5);
    // A section of no goods lists none; the fixture's section lists them all.
    EXPECT_TRUE(cross(u"81"_s, {{u"K_Item"_s, u"99999"_s}}).resultSets[0].isEmpty());
    // K_Item takes the whole section code even when the group is given too, unlike KalaItem of
    // RPT_Mojodi, which is given its last three characters.
    EXPECT_EQ(cross(u"81"_s, {{u"K_Group"_s, u"10"_s}, {u"K_Item"_s, kSection}}).resultSets[0].rowCount(),
              grid.rowCount());
    // The warehouse pickers leave out 900 and keep 899.
    EXPECT_EQ(codes(db->selectFunction(u"TradeWarehouses"_s, {{u"User"_s, u"81"_s}}), u"A_Code"_s),
              (QStringList{u"100"_s, u"101"_s, u"899"_s}));
}

TEST_P(StockListsTest, TheMinimumAndMaximumListsJudgeEachWarehouseRowWithTheLastPurchasePrice)
{
    // The comparison is strict: 4.9 is below the minimum of 5 and is listed, while B's 5 just
    // meets it and is not.
    db->exec(u"UPDATE Inventory SET Kala_Min = 5, Mojodi = 4.9 WHERE A_Code = '100' AND K_Code = :K"_s,
             {{u"K"_s, kA}});
    db->exec(u"UPDATE Inventory SET Kala_Min = 5, Mojodi = 5 WHERE A_Code = '100' AND K_Code = :K"_s,
             {{u"K"_s, kB}});
    // A maximum of 0 means that none is set, so even 1000 is not over it.
    db->exec(u"UPDATE Inventory SET Kala_Max = 0, Mojodi = 1000 WHERE A_Code = '101' AND K_Code = :K"_s,
             {{u"K"_s, kA}});
    db->exec(u"UPDATE Inventory SET Kala_Max = 3, Mojodi = 5 WHERE A_Code = '101' AND K_Code = :K"_s,
             {{u"K"_s, kB}});
    // Two purchases of A on one day: the later number's price; an older day's is older.
    purchase(1, u"1403/01/05"_s, kA, 900000);
    purchase(2, u"1403/02/01"_s, kA, 1000000);
    // Purchases 2 and 3 share a date, so the number decides between them and 1200000 is the last
    // price.
    purchase(3, u"1403/02/01"_s, kA, 1200000);
    // Without ACode the function looks at all the user's warehouses, so the key is left out and
    // not sent empty.
    const auto list = [&](int kind, int withPrice, const QString& anbar = {}) {
        engine::Params p{{u"Kind"_s, kind}, {u"WithPrice"_s, withPrice}, {u"User"_s, u"81"_s}};
        if (!anbar.isEmpty())
            p.insert(u"ACode"_s, anbar);
        return rowsOf(db->selectFunction(u"TradeMinMaxStock"_s, p),
                      {u"A_Code"_s, u"K_Code"_s, u"Mojodi"_s, u"L_P_Kharid"_s});
    };
    EXPECT_EQ(list(0, 1), QStringList{u"100 %1 4.9 1200000"_s.arg(kA)});
    // B was never purchased, so its price is null. The same "-" stands in the next list for A,
    // because there the price is not asked for.
    EXPECT_EQ(list(1, 1), QStringList{u"101 %1 5 -"_s.arg(kB)});
    EXPECT_EQ(list(0, 0), QStringList{u"100 %1 4.9 -"_s.arg(kA)});
    EXPECT_TRUE(list(0, 1, u"101"_s).isEmpty());
    // A minimum of 0 lists only negative stock.
    db->exec(u"UPDATE Inventory SET Mojodi = -1 WHERE A_Code = '101' AND K_Code = :K"_s, {{u"K"_s, kC}});
    // C has no minimum of its own, and -1 is below 0.
    EXPECT_EQ(list(0, 0, u"101"_s), QStringList{u"101 %1 -1 -"_s.arg(kC)});
    // The one-item price routine answers the same.
    const engine::ProcResult one =
        db->call(u"LastPr_KhAtDate;1"_s, {{u"K_Code"_s, kA}, {u"AtDate"_s, QVariant()}});
    // A null date sets no limit, so the newest purchase counts.
    EXPECT_EQ(one.output(u"LastPrice"_s).toLongLong(), 1200000);
    const engine::ProcResult before =
        db->call(u"LastPr_KhAtDate;1"_s, {{u"K_Code"_s, kA}, {u"AtDate"_s, u"1403/01/20"_s}});
    // On 1403/01/20 only the purchase of 1403/01/05 had been made.
    EXPECT_EQ(before.output(u"LastPrice"_s).toLongLong(), 900000);
    // The goods the user may not see are not listed.
    EXPECT_TRUE(db->selectFunction(u"TradeMinMaxStock"_s, {{u"Kind"_s, 0}, {u"User"_s, u"82"_s}}).isEmpty());
}

TEST_P(StockListsTest, TheStockByPropertiesComparesWithTheAmountAndAnEmptyAmountIsZero)
{
    stock(u"100"_s, kA, 3);
    stock(u"101"_s, kA, -3);
    db->exec(u"INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('قرمز')"_s);
    // The database gives the key, so it is read back as the highest one, that of the row just
    // added.
    const qint64 red = num(u"SELECT MAX(KPr1_ID) FROM Kala_Prop1"_s);
    db->exec(u"UPDATE KalaId SET K_PropID1 = :P WHERE K_Code = :K"_s, {{u"P"_s, red}, {u"K"_s, kA}});
    // A refused call gives no result set; it becomes "return N", so that it cannot be taken for an
    // empty list.
    const auto rpt = [&](engine::Params p) {
        const engine::ProcResult r = db->call(u"RPT_Mojodi;1"_s, p);
        return r.resultSets.isEmpty()
                   ? QStringList{u"return %1"_s.arg(r.returnValue)}
                   : rowsOf(r.resultSets[0], {u"A_Code"_s, u"K_Code"_s, u"Mojodi"_s, u"KP1_Name"_s});
    };
    // Unfiltered: every warehouse row of the three goods.
    EXPECT_EQ(rpt({}).size(), 6);
    // M keeps stock above the amount, L below it and E equal to it. The null amount counts as 0,
    // so M finds A's 3 and L its -3.
    EXPECT_EQ(rpt({{u"MeghdarKind"_s, u"M"_s}, {u"Meghdar"_s, QVariant()}}),
              QStringList{u"100 %1 3 قرمز"_s.arg(kA)});
    EXPECT_EQ(rpt({{u"MeghdarKind"_s, u"L"_s}, {u"Meghdar"_s, QVariant()}}),
              QStringList{u"101 %1 -3 قرمز"_s.arg(kA)});
    // Of the six rows, A's 3 and -3 are not zero, which leaves 4.
    EXPECT_EQ(rpt({{u"MeghdarKind"_s, u"E"_s}, {u"Meghdar"_s, QVariant()}}).size(), 4);
    // In warehouse 100 the stocks are 3, 0 and 0, all below 4.
    EXPECT_EQ(rpt({{u"MeghdarKind"_s, u"L"_s}, {u"Meghdar"_s, 4}, {u"A_Code"_s, u"100"_s}}).size(), 3);
    // The property belongs to the item, so both of A's warehouse rows match.
    EXPECT_EQ(rpt({{u"K_Prop1"_s, red}}).size(), 2);
    EXPECT_EQ(rpt({{u"KalaGroup"_s, u"10"_s}, {u"KalaItem"_s, kSection.right(3)}}).size(), 6);
    EXPECT_EQ(rpt({{u"KalaGroup"_s, u"10"_s}, {u"KalaItem"_s, u"999"_s}}).size(), 0);
    EXPECT_EQ(rpt({{u"KalaMaker"_s, u"00000000"_s}}).size(), 0);
    // An unknown letter is refused with -1 and does not fall back to the unfiltered list.
    EXPECT_EQ(rpt({{u"MeghdarKind"_s, u"X"_s}}), QStringList{u"return -1"_s});
}

TEST_P(StockListsTest, AShortageIsTracedToTheLatestSalesUntilTheyCoverIt)
{
    Invoice old;
    old.number = 1;
    old.items = {kA};
    old.qty = 2;
    old.party = kDebtor;
    old.date = u"1403/02/01"_s;
    sale(old);
    // The later sales are copies of the first, with just the fields that matter changed; the party
    // stays the same.
    Invoice three = old;
    three.number = 2;
    three.qty = 3;
    three.date = u"1403/02/02"_s;
    sale(three);
    Invoice four = old;
    four.number = 3;
    four.qty = 4;
    four.date = u"1403/02/03"_s;
    // The newest sale of A is a counter sale, so the trace has to merge both kinds of sale by
    // date.
    counterSale(four);
    Invoice other = old;
    other.number = 4;
    // This sale is newer than all of A's but of another item, so it must not count towards A's
    // shortage.
    other.items = {kB};
    other.date = u"1403/02/04"_s;
    sale(other);
    const auto source = [&](double request) {
        return rowsOf(
            db->selectFunction(u"fn_NegativebalanceSource"_s,
                               {{u"A_Code"_s, u"100"_s}, {u"K_Code"_s, kA}, {u"K_Request"_s, request}}),
            {u"NuFo"_s, u"K_Qty1"_s, u"_Sum"_s, u"Fo_ShDate"_s});
    };
    // From the newest back: 4 does not cover 5, and 4 + 3 = 7 does, so the sale of 2 is not
    // reached. _Sum is the running total, and the sale that crosses the shortage is listed whole.
    EXPECT_EQ(source(-5), (QStringList{u"3 4 4 1403/02/03"_s, u"2 3 7 1403/02/02"_s}));
    // The sale of 4 covers the shortage exactly, and the trace stops there.
    EXPECT_EQ(source(-4), QStringList{u"3 4 4 1403/02/03"_s});
    // All sales together come to 9, less than 100, so the three are listed and the rest stays
    // unexplained.
    EXPECT_EQ(source(-100).size(), 3);
    EXPECT_TRUE(source(0).isEmpty());
}

TEST_P(StockListsTest, TheTotalStockAndTheGoodsOfASectionOrShelf)
{
    // The warehouse rows stay at 0, so the 7 expected below can come only from the total kept on
    // the item.
    db->exec(u"UPDATE KalaId SET All_Inventory = 7 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    const auto total = [&](const QString& user, const QString& name) {
        return rowsOf(db->selectFunction(u"TradeAllInventory"_s, {{u"User"_s, user}, {u"Name"_s, name}}),
                      {u"K_Code"_s, u"All_Inventory"_s});
    };
    EXPECT_EQ(total(u"81"_s, QString()).size(), 3);
    EXPECT_EQ(total(u"81"_s, u"الف"_s), QStringList{kA + u" 7"_s});
    EXPECT_EQ(total(u"82"_s, QString()), QStringList{kB + u" 0"_s});
    // This function gives a row per warehouse, here 100 and 101 for A, and not one per item.
    EXPECT_EQ(db->selectFunction(u"TradeAllInventoryStock"_s, {{u"User"_s, u"81"_s}, {u"Name"_s, u"الف"_s}})
                  .rowCount(),
              2);

    db->exec(u"INSERT INTO AnbarPart (A_Code, AP_Name, AP_HasChild) VALUES ('100', 'بخش', 1)"_s);
    const qint64 section = num(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'بخش'"_s);
    // The shelves point to their section through AP_Under, which is why the section is inserted
    // and its id read first.
    db->exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under, AP_HasChild)
        VALUES ('100', 'قفسه یک', :S, 0), ('100', 'قفسه دو', :S, 0))sql"_s,
             {{u"S"_s, section}});
    const qint64 one = num(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'قفسه یک'"_s);
    const qint64 two = num(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'قفسه دو'"_s);
    const auto place = [&](const QString& kala, qint64 part) {
        db->exec(u"UPDATE Inventory SET AP_ID = :P WHERE A_Code = '100' AND K_Code = :K"_s,
                 {{u"P"_s, part}, {u"K"_s, kala}});
    };
    place(kA, one);
    place(kB, two);
    // C lies on the section itself and on no shelf.
    place(kC, section);
    const auto part = [&](qint64 id) {
        QStringList r =
            rowsOf(db->selectFunction(u"TradePartStock"_s, {{u"ApId"_s, id}}), {u"K_Code"_s, u"AP_Name"_s});
        // The rows are sorted here because their order is not part of what is checked.
        r.sort();
        return r;
    };
    // A section answers with its own goods and those of its shelves, and each row names the place
    // where the item lies, not the section asked for.
    EXPECT_EQ(part(section), (QStringList{kA + u" قفسه یک"_s, kB + u" قفسه دو"_s, kC + u" بخش"_s}));
    EXPECT_EQ(part(one), QStringList{kA + u" قفسه یک"_s});
}

// The TEST_P bodies are only patterns until the suite is instantiated; this line does it for the
// engines.
OUTLET_ON_ALL_ENGINES(StockListsTest);

} // namespace
