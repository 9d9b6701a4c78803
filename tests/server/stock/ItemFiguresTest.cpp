// The stock figures of the goods rows (KalaId) kept by the stock service: after every kind of note, a void
// and a replacement, and the consistency check finding a figure changed behind the service's back, on both
// engines.
#include "StockFixture.h"

#include "server/stock/ItemFigures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

class ItemFiguresTest : public StockFixture
{
protected:
    NoteResult note(const Doc& d, NoteType type, int kind, CostBasis cost = CostBasis::Average)
    {
        NoteRequest r;
        r.type = type;
        r.ghKind = kind;
        r.tmpId = d.header;
        r.date = u"1403/02/01"_s;
        r.cost = cost;
        return write(r);
    }
    // The item's figures in the order of itemFigureColumns(), as one text.
    QString figures(const QString& kala)
    {
        const engine::ResultSet r =
            db->query(u"SELECT %1 FROM KalaId WHERE K_Code = :K"_s.arg(itemFigureColumns().join(u", "_s)),
                      {{u"K"_s, kala}});
        QStringList out;
        for (const QVariant& v : r.rows.value(0))
            out << QString::number(v.toDouble());
        return out.join(u' ');
    }
};

TEST_P(ItemFiguresTest, EveryNoteKindMovesItsFigures)
{
    // All_Inventory RealInventory FixInventory Q_KH Q_BFO Q_FO Q_BKH Q_ManF_R Q_ManF_H
    const struct Step {
        const char* what;
        NoteType type;
        int kind;
        double qty;
        const char* anbar;
        const char* expected;
    } steps[] = {
        {"purchase", NoteType::Receipt, GhPurchase, 10, "100", "10 10 10 10 0 0 0 0 0"},
        {"sale", NoteType::Issue, GhSale, 3, "100", "7 7 7 10 0 3 0 0 0"},
        {"counter sale", NoteType::Issue, GhCounterSale, 1, "100", "6 6 6 10 0 4 0 0 0"},
        {"sales return", NoteType::Receipt, GhSalesReturn, 2, "100", "8 8 8 10 2 4 0 0 0"},
        {"purchase return", NoteType::Issue, GhPurchaseReturn, 1, "100", "7 7 7 10 2 4 1 0 0"},
        {"receipt by hand", NoteType::Receipt, GhReceiptByHand, 5, "100", "12 12 7 10 2 4 1 0 0"},
        {"issue by hand", NoteType::Issue, GhIssueByHand, 2, "100", "10 10 7 10 2 4 1 0 0"},
        {"received from production", NoteType::Receipt, GhProduction, 4, "100", "14 14 11 10 2 4 1 4 0"},
        {"sent to production", NoteType::Issue, GhProduction, 1, "100", "13 13 10 10 2 4 1 4 1"},
        {"transfer out", NoteType::Issue, GhTransfer, 3, "100", "10 10 7 10 2 4 1 4 1"},
        {"transfer in", NoteType::Receipt, GhTransfer, 3, "101", "13 13 10 10 2 4 1 4 1"},
        {"consumption", NoteType::Issue, GhConsumption, 2, "101", "11 11 8 10 2 4 1 4 1"},
        {"stock-taking", NoteType::Receipt, GhStockTaking, 1, "101", "12 12 9 10 2 4 1 4 1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const CostBasis cost = s.kind == GhPurchase   ? CostBasis::Priced
                               : s.kind == GhTransfer ? CostBasis::Transfer
                                                      : CostBasis::Average;
        ASSERT_TRUE(note(doc({at(kA, s.qty, 100, QLatin1String(s.anbar))}), s.type, s.kind, cost).ok());
        EXPECT_EQ(figures(kA), QLatin1String(s.expected));
        expectConsistent();
    }
    // The other goods moved nothing.
    EXPECT_EQ(figures(kB), u"0 0 0 0 0 0 0 0 0"_s);
    // The stock over all warehouses is the sum of the stock rows.
    EXPECT_EQ(stock(kA, u"100"_s) + stock(kA, u"101"_s), 12);
}

TEST_P(ItemFiguresTest, VoidAndReplacementTakeBackWhatTheNoteAdded)
{
    ASSERT_TRUE(receive(doc({at(kA, 10, 100), at(kB, 4, 50)})).ok());
    const NoteResult sale = issue(doc({at(kA, 3, 400), at(kA, 2, 400, u"100"_s)}));
    ASSERT_TRUE(sale.ok());
    EXPECT_EQ(figures(kA), u"5 5 5 10 0 5 0 0 0"_s);
    ASSERT_TRUE(voidNote(NoteType::Issue, sale.number).ok());
    EXPECT_EQ(figures(kA), u"10 10 10 10 0 0 0 0 0"_s);
    expectConsistent();

    // A by-hand issue voided: the voucher-known stock never moved.
    const NoteResult byHand = note(doc({at(kB, 1)}), NoteType::Issue, GhIssueByHand);
    ASSERT_TRUE(byHand.ok());
    EXPECT_EQ(figures(kB), u"3 3 4 4 0 0 0 0 0"_s);
    ASSERT_TRUE(voidNote(NoteType::Issue, byHand.number).ok());
    EXPECT_EQ(figures(kB), u"4 4 4 4 0 0 0 0 0"_s);

    // A purchase of 10 of A replaced by one of 7 of A and 2 of B.
    const qint64 purchase = count(u"SELECT MIN(NuGhabz) FROM H_Ghabz WHERE Type_ghabz = 0"_s);
    NoteRequest r;
    r.type = NoteType::Receipt;
    r.ghKind = GhPurchase;
    r.tmpId = doc({at(kA, 7, 100), at(kB, 6, 50)}).header;
    r.date = u"1403/01/10"_s;
    r.cost = CostBasis::Priced;
    {
        engine::Transaction t(*db);
        ASSERT_TRUE(replaceNote(*db, r, purchase).ok());
        t.commit();
    }
    EXPECT_EQ(figures(kA), u"7 7 7 7 0 0 0 0 0"_s);
    EXPECT_EQ(figures(kB), u"6 6 6 6 0 0 0 0 0"_s);
    expectConsistent();
}

TEST_P(ItemFiguresTest, ConsistencyCheckFindsAChangedFigure)
{
    ASSERT_TRUE(receive(doc({at(kA, 10, 100)})).ok());
    ASSERT_TRUE(issue(doc({at(kA, 4, 400)})).ok());
    expectConsistent();
    db->exec(u"UPDATE KalaId SET Q_FO = 9, RealInventory = 1 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    const engine::ProcResult r = db->call(u"Check_StockConsistency;1"_s);
    ASSERT_EQ(r.returnValue, 2);
    QStringList found;
    for (const engine::Row& row : r.resultSets.value(0).rows)
        found << u"%1 %2 %3 %4"_s.arg(row[0].toString(), row[1].toString())
                     .arg(row[2].toDouble())
                     .arg(row[3].toDouble());
    found.sort();
    EXPECT_EQ(found,
              (QStringList{u"KalaId.Q_FO %1 9 4"_s.arg(kA), u"KalaId.RealInventory %1 1 6"_s.arg(kA)}));
}

OUTLET_ON_ALL_ENGINES(ItemFiguresTest);

} // namespace
