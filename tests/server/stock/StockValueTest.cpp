// The moving average over a table of movements, stock value at a date by each method, and
// usp_SK_Arzesh at the average, on both engines.
#include "StockFixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

class StockValueTest : public StockFixture
{
protected:
    NoteResult transfer(const Doc& d, NoteType type)
    {
        NoteRequest r;
        r.type = type;
        r.ghKind = GhTransfer;
        r.tmpId = d.header;
        r.date = u"1403/01/25"_s;
        r.cost = CostBasis::Transfer;
        return write(r);
    }
    double valueRials(const QString& kala)
    {
        return double(count(u"SELECT Arzesh FROM Kala_Arzesh WHERE K_Code = :K"_s, {{u"K"_s, kala}})) /
               10000.0;
    }
};

TEST_P(StockValueTest, MovingAverageOverReceiptsIssuesReturnsAndTransfers)
{
    // Every note of one day, so the replay by date is the order they are written in; every value a whole
    // rial, halves to even.
    const QString day = u"1403/01/10"_s;
    const struct Step {
        const char* what;
        std::function<NoteResult()> run;
        double stock100, stock101, average, value;
    } steps[] = {
        // 10 at 100 less a discount of 50.
        {"purchase",
         [&] {
             return receive(doc({Line{kA, 10, 100, 50}}));
         },
         10, 0, 95, 950},
        {"purchase", [&] { return receive(doc({at(kA, 10, 120)})); }, 20, 0, 107.5, 2150},
        // 5 of 2,150 over 20 is 537.5, taken as 538.
        {"sale at the average", [&] { return issue(doc({at(kA, 5, 400)}), CostBasis::Average, day); }, 15, 0,
         107.4667, 1612},
        // Back at the 107.6 a unit its sale went out at: 215.2, taken as 215.
        {"sales return at its sale's cost",
         [&] { return receive(doc({at(kA, 2, 400)}), CostBasis::Average); }, 17, 0, 107.4706, 1827},
        {"purchase with a cost share of 30",
         [&] {
             const Doc d = doc({at(kA, 3, 200)});
             db->exec(u"UPDATE TmpDFactor SET Hazineh = 300000 WHERE RowID = :R"_s, {{u"R"_s, d.rows[0]}});
             return receive(d);
         },
         20, 0, 122.85, 2457},
        // The replay's average holds 2,457.5 for 20: 4 of them 491.5, taken as 492.
        {"purchase return at the average",
         [&] { return issue(doc({at(kA, 4, 200)}), CostBasis::Average, day); }, 16, 0, 122.8125, 1965},
        {"transfer out", [&] { return transfer(doc({at(kA, 6)}), NoteType::Issue); }, 10, 0, 122.8125, 1965},
        {"transfer in", [&] { return transfer(doc({at(kA, 6, 0, u"101"_s)}), NoteType::Receipt); }, 10, 6,
         122.8125, 1965},
        // 10 of the replay's 1,966 for 16 is 1,228.75, taken as 1,229; the last 6 empty the stock and take
        // the 736 left, so nothing stays; the unit value stays for the next movement.
        {"sale of everything",
         [&] {
             return issue(doc({at(kA, 10), at(kA, 6, 0, u"101"_s)}), CostBasis::Average, day);
         },
         0, 0, 122.6667, 0},
        // Back at the 122.875 a unit the replay's last issue took: 123.
        {"sales return into an empty stock", [&] { return receive(doc({at(kA, 1)}), CostBasis::Average); }, 1,
         0, 123, 123},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(s.run().ok()) << s.what;
        EXPECT_EQ(stock(kA), s.stock100) << s.what;
        EXPECT_EQ(stock(kA, u"101"_s), s.stock101) << s.what;
        EXPECT_NEAR(averageRials(kA), s.average, 0.00005) << s.what;
        EXPECT_EQ(valueRials(kA), s.value) << s.what;
        expectConsistent();
    }
    // Each sale line carries its cost.
    EXPECT_EQ(count(uR"sql(SELECT Unit_Cost FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
        WHERE H.NuGhabz = 3)sql"_s),
              1076000);
    // No movement carries a fraction of a rial.
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM (SELECT Arzesh FROM D_Resid UNION ALL SELECT Arzesh FROM D_Havaleh) V
        WHERE V.Arzesh % 10000 <> 0)sql"_s),
        0);
}

TEST_P(StockValueTest, StockValueAtADateByEachMethod)
{
    ASSERT_TRUE(receive(doc({at(kA, 5, 100)}), CostBasis::Priced, u"1403/01/05"_s).ok());
    ASSERT_TRUE(receive(doc({at(kA, 5, 200)}), CostBasis::Priced, u"1403/01/10"_s).ok());
    ASSERT_TRUE(issue(doc({at(kA, 4)}), CostBasis::Average, u"1403/01/15"_s).ok());
    ASSERT_TRUE(receive(doc({at(kA, 2, 300)}), CostBasis::Priced, u"1403/02/01"_s).ok());
    ASSERT_TRUE(receive(doc({at(kB, 1, 7)}), CostBasis::Priced, u"1403/01/05"_s).ok());

    const struct {
        const char* date;
        const char* method;
        double qty, value;
    } cases[] = {
        {"1403/01/20", "A", 6, 900},
        {"1403/01/20", "F", 6, 1100},
        {"1403/01/20", "L", 6, 700},
        {"1403/01/20", "P", 6, 1200},
        {"1403/02/05", "A", 8, 1500},
        {"1403/02/05", "f", 8, 1700},
        // The issue of 01/15 took the latest 4 (at 200) under LIFO: 5 at 100, 1 at 200 and 2 at 300 stay.
        {"1403/02/05", "L", 8, 1300},
        {"1403/02/05", "P", 8, 2400},
        {"1403/01/07", "F", 5, 500},
    };
    for (const auto& c : cases) {
        const engine::ResultSet r =
            db->selectFunction(u"Kala_ArzeshAtDate"_s, {{u"InDate"_s, QString::fromLatin1(c.date)},
                                                        {u"K_Code"_s, kA},
                                                        {u"Arzesh_Kind"_s, QString::fromLatin1(c.method)}});
        ASSERT_EQ(r.rowCount(), 1) << c.date << c.method;
        EXPECT_EQ(r.value(0, u"Qty"_s).toDouble(), c.qty) << c.date << c.method;
        EXPECT_EQ(r.value(0, u"Arzesh"_s).toLongLong(), qint64(c.value * 10000)) << c.date << c.method;
    }
    // Every item, and nothing before the first movement; the company's method is the average by default.
    EXPECT_EQ(stockValueAt(*db, u"1403/03/01"_s, u'A').size(), 2);
    EXPECT_TRUE(stockValueAt(*db, u"1403/01/01"_s, u'F').isEmpty());
    const engine::ResultSet all =
        db->selectFunction(u"Kala_ArzeshAtDate"_s, {{u"InDate"_s, u"1403/03/01"_s}});
    ASSERT_EQ(all.rowCount(), 2);
    EXPECT_EQ(all.value(0, u"Arzesh"_s).toLongLong(), 1500 * 10000);
    EXPECT_EQ(all.value(1, u"Arzesh"_s).toLongLong(), 7 * 10000);
}

TEST_P(StockValueTest, QuantityValueReadsTheAverageAndOpeningStockBeforeIt)
{
    ASSERT_TRUE(receive(doc({at(kA, 3, 100), at(kA, 1, 140)})).ok());
    const auto value = [&](const QString& kala, double qty) {
        const engine::ProcResult r = db->call(
            u"usp_SK_Arzesh;1"_s, {{u"K_Code"_s, kala}, {u"K_Qty"_s, qty}, {u"Fo_Date"_s, u"1403/01/10"_s}});
        EXPECT_EQ(r.returnValue, 1);
        return double(r.output(u"K_Arzesh"_s).toLongLong()) / 10000.0;
    };
    EXPECT_EQ(value(kA, 2), 220);
    // An item no movement valued yet: its opening stock's unit value.
    db->exec(
        u"UPDATE Inventory SET BYearMojodi = 2, BYearArzesh = 500000 WHERE A_Code = '100' AND K_Code = :K"_s,
        {{u"K"_s, kB}});
    EXPECT_EQ(value(kB, 4), 200);
    EXPECT_EQ(value(kC, 4), 0);
}

// A note replaced leaves every average, stock row and line value that taking it back and writing its new
// lines would leave: the replacement reads the stock and the averages once, for both, and carries the
// averages the old note leaves behind to the new lines. An item of both notes, one of the old note only and
// one of the new lines only, in receipts and issues.
TEST_P(StockValueTest, AReplacedNoteLeavesWhatTakingItBackAndWritingItAnewLeave)
{
    ASSERT_TRUE(receive(doc({at(kA, 10, 1000), at(kB, 4, 500)})).ok());
    ASSERT_TRUE(receive(doc({at(kA, 5, 1300), at(kC, 6, 700)}), CostBasis::Priced, u"1403/01/12"_s).ok());
    const NoteResult sold = issue(doc({at(kA, 3), at(kB, 1), at(kA, 2)}));
    ASSERT_TRUE(sold.ok());
    const auto state = [&] {
        QStringList out;
        for (const char* sql : {"SELECT K_Code, Qty, Arzesh, Avg_Price FROM Kala_Arzesh ORDER BY K_Code",
                                "SELECT A_Code, K_Code, Mojodi FROM Inventory ORDER BY A_Code, K_Code",
                                "SELECT L.RowID, L.K_Code, L.K_Qty1, L.Unit_Cost, L.Arzesh FROM D_Havaleh L "
                                "ORDER BY L.RowID",
                                "SELECT L.RowID, L.K_Code, L.K_Qty1, L.Unit_Cost, L.Arzesh FROM D_Resid L "
                                "ORDER BY L.RowID"})
            for (const engine::Row& r : db->query(QLatin1String(sql)).rows) {
                QStringList row;
                for (const QVariant& v : r)
                    row << v.toString();
                out << row.join(u' ');
            }
        return out;
    };
    const auto compare = [&](NoteType type, qint64 number, const Doc& lines, CostBasis cost) {
        NoteRequest r;
        r.type = type;
        r.ghKind = type == NoteType::Receipt ? GhPurchase : GhSale;
        r.tmpId = lines.header;
        r.date = u"1403/01/15"_s;
        r.cost = cost;
        r.number = number;
        QStringList apart;
        {
            engine::Transaction t(*db);
            ASSERT_TRUE(server::stock::voidNote(*db, type, number).ok());
            ASSERT_TRUE(server::stock::writeNote(*db, r).ok());
            apart = state();
        }
        r.number.reset();
        {
            engine::Transaction t(*db);
            ASSERT_TRUE(server::stock::replaceNote(*db, r, number).ok());
            EXPECT_EQ(state(), apart);
            t.commit();
        }
    };
    SCOPED_TRACE("issue");
    compare(NoteType::Issue, sold.number, doc({at(kA, 4), at(kC, 2), at(kA, 1)}), CostBasis::Average);
    // The first purchase, which taken back alone leaves no stock short either.
    const qint64 first = count(u"SELECT MIN(NuGhabz) FROM H_Ghabz WHERE Type_ghabz = 0"_s);
    SCOPED_TRACE("receipt");
    compare(NoteType::Receipt, first, doc({at(kA, 2, 1500), at(kC, 3, 400)}), CostBasis::Priced);
}

OUTLET_ON_ALL_ENGINES(StockValueTest);

} // namespace
