// Batches and serial numbers of a temporary line: the two adding procedures and their refusals, the keys
// that hold one row per batch and serial, and the stock service's rules on batch dates and on which
// serial numbers a document may move, on both engines.
#include "StockFixture.h"

#include "server/stock/VariantLineProcedures.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

// Takes batch and serial rows through two stages: the temporary tables Tmp_Exp and Tmp_Serial,
// filled by the two procedures, and the stock service, which turns a finished document into a
// note. Tests of the first stage call addExp or addSerial and read the return value. Tests of the
// second build a Doc with addBatch or addSerials and hand it to receive, issue or write. The loops
// over refused notes compare a footprint taken before the call with one taken after it, so a
// refusal that still moved something fails. SetUp must run first, because it flags item B for
// batches and item C for serials.
class VariantLineTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // flags would be set on a fixture that was not fully built.
        if (HasFatalFailure())
            return;
        setFlags(kB, false, true, false);
        setFlags(kC, false, false, true);
    }

    // The defaults form a row the procedure accepts, so a test changes just the field it is about.
    // Each Gregorian date and its Solar partner are the same day: 2024/03/20 is 1403/01/01 and
    // 2026/03/20 is 1404/12/29. The two texts are passed separately, and a test may put them out
    // of step on purpose.
    struct Batch {
        QString batch = u"B1"_s;
        double qty = 1;
        QString manu = u"2024/03/20"_s, manuSh = u"1403/01/01"_s;
        QString exp = u"2026/03/20"_s, expSh = u"1404/12/29"_s;
        QString anbar = u"100"_s;
        double line = 0;
    };
    // Returns the whole result rather than the code alone, because an accepted row also hands back
    // its id in the output Id_NIR. Nothing is asserted here, so the same helper serves accepted,
    // refused and key-violating rows.
    engine::ProcResult addExp(qint64 header, const Batch& b, const QString& kala = kB)
    {
        return db->call(u"N_Tmp_FactorExp;1"_s, {{u"TmpHeader_id"_s, header},
                                                 {u"TmpDetail_RowId"_s, b.line},
                                                 {u"A_Code"_s, b.anbar},
                                                 {u"K_Code"_s, kala},
                                                 {u"BatchNo"_s, b.batch},
                                                 {u"Manu_Date"_s, b.manu},
                                                 {u"Manu_Shdate"_s, b.manuSh},
                                                 {u"Exp_Date"_s, b.exp},
                                                 {u"Exp_ShDate"_s, b.expSh},
                                                 {u"Qty"_s, b.qty},
                                                 {u"Exp_Note"_s, u"یادداشت"_s}});
    }
    // The default warranty runs from 1403/01/01 to 1404/01/01, and the warehouse is fixed at 100.
    // Only the item, line, serial and warranty vary between calls.
    engine::ProcResult addSerial(qint64 header, double line, const QString& serial,
                                 const QString& start = u"1403/01/01"_s, const QString& end = u"1404/01/01"_s,
                                 const QString& kala = kC)
    {
        return db->call(u"N_Tmp_FactorSerial;1"_s, {{u"TmpHeader_id"_s, header},
                                                    {u"TmpDetail_RowId"_s, line},
                                                    {u"A_Code"_s, u"100"_s},
                                                    {u"K_Code"_s, kala},
                                                    {u"SerialNu"_s, serial},
                                                    {u"BWar"_s, start},
                                                    {u"EWar"_s, end}});
    }
    // Unlike the fixture's receive, this lets the caller choose the note's kind, which decides
    // what a receipt may bring in: a sold serial is refused on a purchase but taken on a sales
    // return.
    NoteResult receiveAs(const Doc& d, int kind)
    {
        NoteRequest r;
        r.type = NoteType::Receipt;
        r.ghKind = kind;
        r.tmpId = d.header;
        r.date = u"1403/02/01"_s;
        return write(r);
    }
    // The table name is joined into the SQL text, so pass literals only.
    qint64 rows(const char* table) { return count(u"SELECT COUNT(*) FROM "_s + QLatin1String(table)); }
};

TEST_P(VariantLineTest, BatchRowsAreCheckedAndKeyedOncePerLine)
{
    // The batch B1 is known in warehouse 101 with its dates.
    Doc known = doc({at(kB, 2, 10, u"101"_s)});
    // Received in 101 while the rows below are for warehouse 100, so a date mismatch found there
    // shows that a batch's dates hold across warehouses.
    addBatch(known, 0, u"101"_s, kB, u"B1"_s, 2);
    ASSERT_TRUE(receive(known).ok());
    const qint64 h = newHeader();
    // Each entry spoils one field of a valid row. The three date cases on manufacture and expiry
    // alter the Gregorian text only, while the two known-batch cases alter the Solar text only, so
    // both calendars are exercised.
    const struct {
        const char* what;
        std::function<void(Batch&)> change;
    } refused[] = {
        {"a quantity of 0", [](Batch& b) { b.qty = 0; }},
        {"no batch number", [](Batch& b) { b.batch = u"  "_s; }},
        {"manufacture equal to expiry", [](Batch& b) { b.exp = b.manu; }},
        {"manufacture after expiry", [](Batch& b) { b.manu = u"2027/01/01"_s; }},
        {"no expiry date", [](Batch& b) { b.exp = u""_s; }},
        {"an item not in the warehouse", [](Batch& b) { b.anbar = u"999"_s; }},
        {"a known batch with another expiry, in another warehouse",
         [](Batch& b) { b.expSh = u"1405/01/01"_s; }},
        {"a known batch with another manufacture date", [](Batch& b) { b.manuSh = u"1403/01/02"_s; }},
        {"a line beyond the id limit",
         [](Batch& b) { b.line = double(server::invoices::kMaxLineRowId) + 1; }},
    };
    for (const auto& c : refused) {
        // A fresh Batch for each case keeps one fault from carrying into the next, where it could
        // cause the refusal by itself.
        Batch b;
        c.change(b);
        EXPECT_EQ(addExp(h, b).returnValue, TmpExpRefused) << c.what;
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Exp WHERE TmpHeader_id = :H"_s, {{u"H"_s, h}}), 0);

    // The known batch with its own dates is taken, its Gregorian dates stored as ISO text.
    const engine::ProcResult ok = addExp(h, Batch{});
    // Fatal on purpose: the next check looks the row up by the id this call returned.
    ASSERT_EQ(ok.returnValue, TmpExpAdded);
    EXPECT_EQ(db->scalar(u"SELECT Manu_Date || ' ' || Exp_Date FROM Tmp_Exp WHERE AutoId = :Id"_s,
                         {{u"Id"_s, ok.output(u"Id_NIR"_s).toLongLong()}})
                  .toString(),
              u"2024-03-20 2026-03-20"_s);
    // The same batch on the same line once only; on another line of the document it may stand again.
    EXPECT_EQ(violated([&] { addExp(h, Batch{}); }), u"IX_Tmp_Exp_Key"_s);
    Batch other;
    other.line = 7;
    EXPECT_EQ(addExp(h, other).returnValue, TmpExpAdded);
    // A new batch number on the document fixes its dates for the document's other lines too.
    Batch fresh;
    fresh.batch = u"B2"_s;
    ASSERT_EQ(addExp(h, fresh).returnValue, TmpExpAdded);
    fresh.line = 7;
    fresh.expSh = u"1405/06/01"_s;
    EXPECT_EQ(addExp(h, fresh).returnValue, TmpExpRefused);
}

TEST_P(VariantLineTest, AReceiptOfAKnownBatchWithOtherDatesIsRefusedByTheService)
{
    Doc first = doc({at(kB, 3, 10, u"101"_s)});
    addBatch(first, 0, u"101"_s, kB, u"B1"_s, 3);
    ASSERT_TRUE(receive(first).ok());
    // Written past the procedure, straight into the split: the service still refuses it, in any
    // warehouse and on a receipt of any kind.
    for (const int kind : {int(GhPurchase), int(GhReceiptByHand)}) {
        Doc again = doc({at(kB, 2)});
        // The last argument replaces the default expiry, so the batch number matches the one in
        // 101 and the date does not.
        addBatch(again, 0, u"100"_s, kB, u"B1"_s, 2, u"1405/01/01"_s);
        const Footprint before = footprint();
        EXPECT_EQ(receiveAs(again, kind).refusal, StockRefusal::ExpiryMismatch) << kind;
        EXPECT_EQ(footprint(), before);
    }
    // With the batch's own dates it is received.
    Doc same = doc({at(kB, 2)});
    addBatch(same, 0, u"100"_s, kB, u"B1"_s, 2);
    EXPECT_TRUE(receive(same).ok());
    // The sum covers both warehouses: 3 in 101 and 2 in 100. Had a refused receipt been counted as
    // well, it would be 7 or more.
    EXPECT_EQ(variantStock(u"SELECT SUM(Mojodi) FROM Exp_Inventory WHERE BatchNo = 'B1'"_s), 5);
    expectConsistent();
}

TEST_P(VariantLineTest, SerialRowsAreCheckedAndKeyedOncePerDocumentAndItem)
{
    const qint64 h = newHeader();
    // The calls are wrapped in functions so that they run one by one in the loop, not while the
    // table is built. Order matters because the cases share one header: S1 is first refused for
    // its warranty dates and later added, which also shows that a refusal does not use up the key.
    const struct {
        const char* what;
        std::function<int()> run;
        int expected;
    } cases[] = {
        {"no serial number", [&] { return addSerial(h, 0, u" "_s).returnValue; }, TmpSerialRefused},
        {"a warranty start after its end",
         [&] { return addSerial(h, 0, u"S1"_s, u"1404/01/02"_s, u"1404/01/01"_s).returnValue; },
         TmpSerialRefused},
        {"an item not in the warehouse",
         [&] {
             // Removes the stock row first, so that item A is really absent from warehouse 100
             // when its serial is offered.
             db->exec(u"DELETE FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kA}});
             return addSerial(h, 0, u"S1"_s, u"1403/01/01"_s, u"1404/01/01"_s, kA).returnValue;
         },
         TmpSerialRefused},
        {"equal warranty dates",
         [&] { return addSerial(h, 0, u"S1"_s, u"1404/01/01"_s, u"1404/01/01"_s).returnValue; },
         TmpSerialAdded},
        {"no warranty",
         [&] { return addSerial(h, 0, u"S2"_s, u"0000/00/00"_s, u"1403/01/01"_s).returnValue; },
         TmpSerialAdded},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
    // Only S1 with equal dates and S2 without a warranty remain.
    EXPECT_EQ(rows("Tmp_Serial"), 2);
    // A serial number once per document and item, on any of its lines.
    EXPECT_EQ(violated([&] { addSerial(h, 5, u"S1"_s); }), u"IX_Tmp_Serial_Key"_s);
    EXPECT_EQ(addSerial(newHeader(), 0, u"S1"_s).returnValue, TmpSerialAdded);
}

TEST_P(VariantLineTest, ADocumentMovesOnlyTheSerialNumbersItMay)
{
    Doc in = doc({at(kC, 2, 10)});
    addSerials(in, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    ASSERT_TRUE(receive(in).ok());
    Doc sold = doc({at(kC, 1)});
    addSerials(sold, 0, u"100"_s, kC, {u"S1"_s});
    ASSERT_TRUE(issue(sold).ok());
    // Leaves one piece of C in each warehouse, S2 in 100 and S3 in 101. The refused issues below
    // ask for one piece, so the goods quantity suffices and the serial itself is what is short.
    Doc other = doc({at(kC, 1, 10, u"101"_s)});
    addSerials(other, 0, u"101"_s, kC, {u"S3"_s});
    ASSERT_TRUE(receive(other).ok());
    // S1 was sold, S2 is in stock in warehouse 100 and S3 in 101; S9 was never seen.
    setFlags(kA, false, false, true);
    const struct {
        const char* what;
        NoteType type;
        int kind;
        QString kala, anbar, serial;
        StockRefusal expected;
    } cases[] = {
        {"a purchase of a serial in stock", NoteType::Receipt, GhPurchase, kC, u"101"_s, u"S2"_s,
         StockRefusal::SerialExists},
        {"a purchase of a serial known already", NoteType::Receipt, GhPurchase, kC, u"100"_s, u"S1"_s,
         StockRefusal::SerialExists},
        {"a sales return of a serial in stock", NoteType::Receipt, GhSalesReturn, kC, u"100"_s, u"S2"_s,
         StockRefusal::SerialExists},
        {"a sales return of a serial never sold", NoteType::Receipt, GhSalesReturn, kC, u"100"_s, u"S9"_s,
         StockRefusal::SerialExists},
        {"a sales return of a serial sold from another item", NoteType::Receipt, GhSalesReturn, kA, u"100"_s,
         u"S1"_s, StockRefusal::SerialExists},
        {"an issue of a serial in stock elsewhere only", NoteType::Issue, GhSale, kC, u"101"_s, u"S2"_s,
         StockRefusal::SerialShort},
        {"an issue of a sold serial", NoteType::Issue, GhSale, kC, u"100"_s, u"S1"_s,
         StockRefusal::SerialShort},
    };
    for (const auto& c : cases) {
        Doc d = doc({at(c.kala, 1, 10, c.anbar)});
        addSerials(d, 0, c.anbar, c.kala, {c.serial});
        NoteRequest r;
        r.type = c.type;
        r.ghKind = c.kind;
        r.tmpId = d.header;
        // Taken after the document is built, so the comparison covers the write alone.
        const Footprint before = footprint();
        EXPECT_EQ(write(r).refusal, c.expected) << c.what;
        EXPECT_EQ(footprint(), before) << c.what;
    }
    // Without stock control a serial still cannot leave a warehouse it is not in.
    db->exec(u"UPDATE AnbarId SET CtrlMojodi = 0"_s);
    db->exec(u"UPDATE KalaId SET CtrMojodi = 0"_s);
    Doc elsewhere = doc({at(kC, 1, 10, u"101"_s)});
    addSerials(elsewhere, 0, u"101"_s, kC, {u"S2"_s});
    EXPECT_EQ(issue(elsewhere).refusal, StockRefusal::SerialShort);
    // The sold serial comes back by a sales return of its item, and a serial never seen is purchased.
    Doc back = doc({at(kC, 1)});
    addSerials(back, 0, u"100"_s, kC, {u"S1"_s});
    EXPECT_TRUE(receiveAs(back, GhSalesReturn).ok());
    Doc fresh = doc({at(kC, 1)});
    addSerials(fresh, 0, u"100"_s, kC, {u"S9"_s});
    EXPECT_TRUE(receive(fresh).ok());
    // S1, S2 and S9 in warehouse 100 and S3 in 101. The count runs 2 received, 1 sold, 1 received
    // in 101, 1 returned and 1 purchased.
    EXPECT_EQ(variantStock(u"SELECT SUM(Mojodi) FROM S_Inventory"_s), 4);
    expectConsistent();
}

TEST_P(VariantLineTest, ASerialNumberIsInStockInOneWarehouseAtMost)
{
    db->exec(
        uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('100', :K, 'X1', 1))sql"_s,
        {{u"K"_s, kC}});
    // Writes to the table directly, so the index alone is tested, without the service's own check
    // in front of it.
    EXPECT_EQ(violated([&] {
                  db->exec(uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi)
                      VALUES ('101', :K, 'X1', 1))sql"_s,
                           {{u"K"_s, kC}});
              }),
              u"IX_S_Inventory_InStock"_s);
    // Rows of serials that left stand beside it.
    db->exec(
        uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('101', :K, 'X1', 0))sql"_s,
        {{u"K"_s, kC}});
    EXPECT_EQ(rows("S_Inventory"), 2);
}

TEST_P(VariantLineTest, TwoWorkstationsReceivingOneSerialOneSucceeds)
{
    // The documents go to different warehouses, so the serial is what the two receipts compete
    // for. Both are prepared before the threads start, on the fixture's connection.
    Doc d1 = doc({at(kC, 1, 10)});
    Doc d2 = doc({at(kC, 1, 10, u"101"_s)});
    addSerials(d1, 0, u"100"_s, kC, {u"S5"_s});
    addSerials(d2, 0, u"101"_s, kC, {u"S5"_s});
    std::atomic<int> done{0}, exists{0};
    std::string e1, e2;
    // Each thread opens a connection of its own and passes it to write. A refusal other than
    // SerialExists raises neither counter and so fails the totals below.
    auto station = [this, &done, &exists](const Doc& d, std::string* error) {
        // An exception that leaves a thread's function ends the whole program, so it is kept as
        // text and checked after the join.
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            NoteRequest r;
            r.type = NoteType::Receipt;
            r.ghKind = GhPurchase;
            r.tmpId = d.header;
            const NoteResult out = write(r, c.get());
            if (out.ok())
                ++done;
            else if (out.refusal == StockRefusal::SerialExists)
                ++exists;
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    std::thread t1(station, d1, &e1);
    std::thread t2(station, d2, &e2);
    t1.join();
    t2.join();
    // The loser must be told SerialExists. If it ran into the unique index instead and threw, its
    // text would show here.
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    EXPECT_EQ(done.load(), 1);
    EXPECT_EQ(exists.load(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM S_Inventory WHERE SerialNu = 'S5' AND Mojodi > 0"_s), 1);
    expectConsistent();
}

OUTLET_ON_ALL_ENGINES(VariantLineTest);

} // namespace
