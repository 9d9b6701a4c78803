// The item ledger card's movements (Kardex_Kala, Kardex_Model_Color, Kardex_Exp) and its totals
// (MandehKala): over notes of every kind, a transfer, a voided and a replaced note among them, the opening
// plus what came in less what went out is the stock, per warehouse and over all warehouses, and each row
// names the document of its note's kind.
#include "server/stock/TradeLinesFixture.h"

#include "server/stock/WarehouseNoteProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

class ItemCardTest : public TradeLinesFixture
{
protected:
    void SetUp() override
    {
        TradeLinesFixture::SetUp(); // note 1: a purchase receipt of A 10 and B 5 in 100, 1403/01/10
        if (HasFatalFailure())
            return;
        ASSERT_GT(issue(Kind::Sale, doc({at(kA, 2, 1500)}).header, 7).returnValue, 0);
        ASSERT_GT(issue(Kind::Purchase, doc({at(kA, 4, 900)}).header, 8).returnValue, 0);
        ASSERT_GT(issue(Kind::SaleReturn, doc({at(kA, 1, 1500)}).header, 9).returnValue, 0);
        ASSERT_GT(issue(Kind::PurchaseReturn, doc({at(kA, 1, 900)}).header, 10).returnValue, 0);
        // The invoices' notes are of today: into the fixture's year, in their order.
        db->exec(u"UPDATE H_Ghabz SET GH_Date = '1403/01/15' WHERE GH_Kind BETWEEN 1 AND 4"_s);
        {
            engine::Transaction t(*db);
            const TransferResult r = writeStockTransfer(
                *db, {doc({at(kA, 3)}).header, u"100"_s, u"101"_s, u"1403/02/05"_s, u"انتقال"_s, u"1"_s});
            ASSERT_TRUE(r.ok());
            t.commit();
        }
        hand(NoteType::Receipt, doc({at(kA, 6, 0, u"101"_s)}), u"1403/02/06"_s);
        const qint64 voided = hand(NoteType::Issue, doc({at(kA, 1)}), u"1403/02/07"_s);
        ASSERT_TRUE(voidNote(NoteType::Issue, voided).ok());
        const qint64 replaced = hand(NoteType::Issue, doc({at(kA, 2, 0, u"101"_s)}), u"1403/02/08"_s);
        {
            NoteRequest r = handRequest(NoteType::Issue, doc({at(kA, 1, 0, u"101"_s)}), u"1403/02/08"_s);
            engine::Transaction t(*db);
            ASSERT_TRUE(replaceNote(*db, r, replaced).ok());
            t.commit();
        }
        // A counter sale's issue note, its line the sale's line.
        const Doc till = doc({at(kA, 1)});
        NoteRequest r = handRequest(NoteType::Issue, till, u"1403/02/09"_s);
        r.ghKind = GhCounterSale;
        ASSERT_TRUE(write(r).ok());
        Invoice counter;
        counter.number = 3;
        counter.party = kDebtor;
        counter.items = {kA};
        counter.date = u"1403/02/09"_s;
        counterSale(counter);
        db->exec(u"UPDATE D_Tillery SET RowID = :R WHERE Id_R = 700003"_s, {{u"R"_s, till.rows.at(0)}});
    }

    NoteRequest handRequest(NoteType type, const Doc& d, const QString& date)
    {
        NoteRequest r;
        r.type = type;
        r.ghKind = type == NoteType::Issue ? GhIssueByHand : GhReceiptByHand;
        r.tmpId = d.header;
        r.date = date;
        r.cost = CostBasis::Average;
        r.tarafAcc = kCreditor;
        return r;
    }
    qint64 hand(NoteType type, const Doc& d, const QString& date)
    {
        const NoteResult n = write(handRequest(type, d, date));
        EXPECT_TRUE(n.ok()) << int(n.refusal);
        return n.number;
    }

    engine::Params args(const QVariant& warehouse, const QString& from, const QString& to = u"1403/12/29"_s)
    {
        engine::Params p{{u"KCode"_s, kA}, {u"AzDate"_s, from}, {u"TaDate"_s, to}};
        if (!warehouse.isNull())
            p.insert(u"ACode"_s, warehouse);
        return p;
    }
    double inventory(const QVariant& warehouse)
    {
        return db
            ->scalar(
                warehouse.isNull()
                    ? u"SELECT COALESCE(SUM(Mojodi), 0) FROM Inventory WHERE K_Code = :K"_s
                    : u"SELECT COALESCE(SUM(Mojodi), 0) FROM Inventory WHERE K_Code = :K AND A_Code = :A"_s,
                {{u"K"_s, kA}, {u"A"_s, warehouse}})
            .toDouble();
    }
};

TEST_P(ItemCardTest, OpeningPlusInLessOutIsTheStockPerWarehouseAndOverAll)
{
    for (const QVariant& warehouse : {QVariant(u"100"_s), QVariant(u"101"_s), QVariant()}) {
        for (const QString& from : {u"1403/01/01"_s, u"1403/02/06"_s}) {
            SCOPED_TRACE((warehouse.toString() + u' ' + from).toStdString());
            const engine::ResultSet rows = db->selectFunction(u"Kardex_Kala"_s, args(warehouse, from));
            const engine::ProcResult t = db->call(u"MandehKala;1"_s, args(warehouse, from));
            double in = 0, out = 0;
            QString lastDate;
            for (int i = 0; i < rows.rowCount(); ++i) {
                EXPECT_EQ(rows.value(i, u"RowID"_s).toInt(), i + 1);
                EXPECT_GE(rows.value(i, u"ShDate"_s).toString(), lastDate);
                EXPECT_GE(rows.value(i, u"ShDate"_s).toString(), from);
                lastDate = rows.value(i, u"ShDate"_s).toString();
                in += rows.value(i, u"Vorodi"_s).toDouble();
                out += rows.value(i, u"Khoroji"_s).toDouble();
            }
            EXPECT_DOUBLE_EQ(t.output(u"Sum_Enter"_s).toDouble(), in);
            EXPECT_DOUBLE_EQ(t.output(u"Sum_Exit"_s).toDouble(), out);
            EXPECT_DOUBLE_EQ(t.output(u"MandehAzGhabl"_s).toDouble() + in - out, inventory(warehouse));
            if (from == u"1403/01/01"_s)
                EXPECT_DOUBLE_EQ(t.output(u"MandehAzGhabl"_s).toDouble(), 0);
            else
                EXPECT_GT(t.output(u"MandehAzGhabl"_s).toDouble(), 0);
        }
    }
    // The voided note is gone and the replaced one moves its new quantity; then the counter sale.
    const engine::ResultSet all = db->selectFunction(u"Kardex_Kala"_s, args(QVariant(), u"1403/02/07"_s));
    ASSERT_EQ(all.rowCount(), 2);
    EXPECT_DOUBLE_EQ(all.value(0, u"Khoroji"_s).toDouble(), 1);
    EXPECT_EQ(all.value(0, u"A_Code"_s).toString(), u"101"_s);
}

TEST_P(ItemCardTest, EachRowNamesTheDocumentOfItsNotesKind)
{
    const engine::ResultSet rows = db->selectFunction(u"Kardex_Kala"_s, args(u"100"_s, u"1403/01/01"_s));
    QStringList seen;
    for (int i = 0; i < rows.rowCount(); ++i) {
        QStringList numbers;
        for (const char* c : {"NuFO", "NuKH", "NubFO", "NuBKH", "NuTillery", "NuManF_H", "NuManF_R"})
            numbers << rows.value(i, QLatin1String(c)).toString();
        EXPECT_GT(rows.value(i, u"NuGhabz"_s).toLongLong(), 0);
        const int kind = rows.value(i, u"GH_Kind"_s).toInt();
        const bool in = rows.value(i, u"Vorodi"_s).toDouble() > 0;
        EXPECT_EQ(rows.value(i, u"Type"_s).toInt(), in ? 1 : 0);
        EXPECT_EQ(rows.value(i, u"P_Vorodi"_s).toLongLong() > 0, in) << "the value moved, on its side";
        seen << u"%1:%2"_s.arg(kind).arg(numbers.join(u','));
    }
    // The fixture's own purchase receipt has no invoice; then sale 7, purchase 8, sales return 9, purchase
    // return 10, the transfer's issue and the counter sale 3.
    EXPECT_EQ(seen, (QStringList{u"2:0,0,0,0,0,0,0"_s, u"1:7,0,0,0,0,0,0"_s, u"2:0,8,0,0,0,0,0"_s,
                                 u"3:0,0,9,0,0,0,0"_s, u"4:0,0,0,10,0,0,0"_s, u"6:0,0,0,0,0,0,0"_s,
                                 u"5:0,0,0,0,3,0,0"_s}))
        << seen.join(u" | "_s).toStdString();
    const engine::ResultSet till = db->selectFunction(u"Kardex_Kala"_s, args(u"100"_s, u"1403/02/09"_s));
    ASSERT_EQ(till.rowCount(), 1);
    EXPECT_EQ(till.value(0, u"GH_Kind"_s).toInt(), 5);
    EXPECT_EQ(till.value(0, u"NuTillery"_s).toInt(), 3);
    EXPECT_EQ(till.value(0, u"NuFO"_s).toInt(), 0);
    const engine::ResultSet hand = db->selectFunction(u"Kardex_Kala"_s, args(u"101"_s, u"1403/02/06"_s));
    ASSERT_GE(hand.rowCount(), 1);
    EXPECT_EQ(hand.value(0, u"Taraf_AccCode"_s).toString(), kCreditor);
    EXPECT_EQ(hand.value(0, u"Taraf_AccName"_s).toString(), u"طرف"_s);
}

TEST_P(ItemCardTest, AModelsAndABatchsCardReadTheirSavedRows)
{
    setFlags(kB, true, true, false);
    Doc in = doc({at(kB, 5)});
    addModel(in, 0, u"100"_s, kB, u"M1"_s, 3);
    addModel(in, 0, u"100"_s, kB, u"M2"_s, 2);
    addBatch(in, 0, u"100"_s, kB, u"B1"_s, 5);
    hand(NoteType::Receipt, in, u"1403/03/01"_s);
    engine::Params p{{u"KCode"_s, kB}, {u"ACode"_s, u"100"_s}, {u"MCode"_s, u"M1"_s}};
    const engine::ResultSet model = db->selectFunction(u"Kardex_Model_Color"_s, p);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_DOUBLE_EQ(model.value(0, u"Vorodi"_s).toDouble(), 3);
    p.insert(u"BatchNo"_s, u"B1"_s);
    EXPECT_DOUBLE_EQ(db->call(u"MandehKala;1"_s, p).output(u"Sum_Enter"_s).toDouble(), 5)
        << "the batch filter reads the batch rows";
    p.remove(u"BatchNo"_s);
    EXPECT_DOUBLE_EQ(db->call(u"MandehKala;1"_s, p).output(u"Sum_Enter"_s).toDouble(), 3);
    const engine::ResultSet batch =
        db->selectFunction(u"Kardex_Exp"_s, {{u"KCode"_s, kB}, {u"BatchNo"_s, u"B1"_s}});
    ASSERT_EQ(batch.rowCount(), 1);
    EXPECT_DOUBLE_EQ(batch.value(0, u"Vorodi"_s).toDouble(), 5);
}

OUTLET_ON_ALL_ENGINES(ItemCardTest);

} // namespace
