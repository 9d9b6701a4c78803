// The stock service: notes written from temporary documents, the stock below the item, refusals that
// leave nothing behind, two workstations at once, note numbers, the stock-control test and voiding, on
// both engines. The consistency check runs after every movement.
#include "StockFixture.h"

#include "server/engine/Numbering.h"

#include <atomic>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

// Adds nothing to the fixture; it gives these tests a suite name of their own to be instantiated
// under.
class StockMovementTest : public StockFixture
{
};

TEST_P(StockMovementTest, ReceiptAndIssueMoveStockAndWriteTheirNotes)
{
    const Doc in = doc({at(kA, 10, 1000), at(kB, 4, 500, u"101"_s)});
    const NoteResult r = receive(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.number, 1);
    expectConsistent();
    EXPECT_EQ(stock(kA), 10);
    EXPECT_EQ(stock(kB, u"101"_s), 4);
    // Last prices are read back in ten-thousandths of a rial, so 1000 comes out as 10000000.
    EXPECT_EQ(
        count(u"SELECT L_P_Kharid FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kA}}),
        1000 * 10000);
    // The note's lines keep the temporary lines' RowIDs, as the invoice lines will.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Resid WHERE RowID IN (:R1, :R2) AND Id_Resid = :G"_s,
                    {{u"R1"_s, in.rows[0]}, {u"R2"_s, in.rows[1]}, {u"G"_s, r.id}}),
              2);
    // Type 0 is the receipt and kind 2 the purchase that receive asked for; Items holds the number
    // of lines.
    EXPECT_EQ(count(u"SELECT Items FROM H_Ghabz WHERE Id_Ghabz = :G AND Type_ghabz = 0 AND GH_Kind = 2"_s,
                    {{u"G"_s, r.id}}),
              2);

    // Award lines take stock too: 6 sold and 1 given away.
    const Doc out = doc({at(kA, 6, 1500), award(kA, 1, {})});
    const NoteResult s = issue(out);
    ASSERT_TRUE(s.ok());
    // Receipts and issues share one counter: the receipt took 1, so the issue gets 2.
    EXPECT_EQ(s.number, 2);
    expectConsistent();
    // 10 received, less 6 sold and 1 awarded, leaves 3.
    EXPECT_EQ(stock(kA), 3);
    // The award line has price 0 and comes after the sold one, yet the last sale price must stay
    // at 1500.
    EXPECT_EQ(
        count(u"SELECT L_P_Forosh FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kA}}),
        1500 * 10000);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM D_Havaleh WHERE Id_Havaleh = :G AND K_Kind = 'A'"_s, {{u"G"_s, s.id}}),
        1);
}

TEST_P(StockMovementTest, RequestsAreSummedOverTheLinesOfAWarehouseAndItem)
{
    ASSERT_TRUE(receive(doc({at(kA, 5, 100), at(kA, 5, 100, u"101"_s)})).ok());
    // 3 + 2 + an award of 1 is more than 5 in warehouse 100, though each line alone fits.
    const Footprint before = footprint();
    // The temporary document built inside this call does not disturb the comparison, because the
    // footprint reads only note and stock tables.
    EXPECT_EQ(issue(doc({at(kA, 3, 100), at(kA, 2, 100), award(kA, 1, {})})).refusal,
              StockRefusal::GoodsShort);
    EXPECT_EQ(footprint(), before);
    // The same lines over two warehouses fit.
    EXPECT_TRUE(issue(doc({at(kA, 3, 100), at(kA, 2, 100, u"101"_s), award(kA, 1, {})})).ok());
    // Warehouse 100 had 5 and gives 3 and the award of 1; warehouse 101 had 5 and gives 2.
    EXPECT_EQ(stock(kA), 1);
    EXPECT_EQ(stock(kA, u"101"_s), 3);
    expectConsistent();
}

TEST_P(StockMovementTest, ModelExpiryAndSerialSplitsMoveTheirStocks)
{
    // Each item carries a different split, so a failure in models, batches or serials shows up in
    // its own table.
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    setFlags(kC, false, false, true);
    Doc in = doc({at(kA, 10, 100), at(kB, 8, 100), at(kC, 3, 100)});
    // The splits have to close at each level: colours 4 + 2 make the 6 of M1, and 6 + 4 of M2 make
    // the line's 10. M2 is accepted without colours.
    addModel(in, 0, u"100"_s, kA, u"M1"_s, 6, {{u"C1"_s, 4}, {u"C2"_s, 2}});
    addModel(in, 0, u"100"_s, kA, u"M2"_s, 4);
    addBatch(in, 1, u"100"_s, kB, u"B1"_s, 5);
    addBatch(in, 1, u"100"_s, kB, u"B2"_s, 3, u"1405/06/31"_s);
    addSerials(in, 2, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    ASSERT_TRUE(receive(in).ok());
    expectConsistent();

    Doc out = doc({at(kA, 5, 100), at(kB, 6, 100), at(kC, 2, 100)});
    // All 3 of M1 come out of colour C1, so C1 falls from 4 to 1 while C2 stays at 2.
    addModel(out, 0, u"100"_s, kA, u"M1"_s, 3, {{u"C1"_s, 3}});
    addModel(out, 0, u"100"_s, kA, u"M2"_s, 2);
    addBatch(out, 1, u"100"_s, kB, u"B1"_s, 5);
    // Issued with the helper's default expiry date, which differs from the one B2 was received
    // with. The stored date is checked below.
    addBatch(out, 1, u"100"_s, kB, u"B2"_s, 1);
    addSerials(out, 2, u"100"_s, kC, {u"S1"_s, u"S3"_s});
    ASSERT_TRUE(issue(out).ok());
    expectConsistent();

    // What remains is received less issued: M1 6 - 3, M2 4 - 2, B1 5 - 5, B2 3 - 1. The date query
    // returns the result of a comparison, so 1 means equal. The last rows count the split rows
    // saved with the notes, where only S_Resid comes from the receipt.
    const struct {
        const char* sql;
        double expected;
    } cases[] = {
        {"SELECT Mojodi FROM Model_Inventory WHERE M_Code = 'M1'", 3},
        {"SELECT Mojodi FROM Model_Inventory WHERE M_Code = 'M2'", 2},
        {"SELECT Mojodi FROM Color_Model_Inventory WHERE C_Code = 'C1'", 1},
        {"SELECT Mojodi FROM Color_Model_Inventory WHERE C_Code = 'C2'", 2},
        {"SELECT Mojodi FROM Exp_Inventory WHERE BatchNo = 'B1'", 0},
        {"SELECT Mojodi FROM Exp_Inventory WHERE BatchNo = 'B2'", 2},
        {"SELECT Exp_ShDate = '1405/06/31' FROM Exp_Inventory WHERE BatchNo = 'B2'", 1},
        {"SELECT Mojodi FROM S_Inventory WHERE SerialNu = 'S1'", 0},
        {"SELECT Mojodi FROM S_Inventory WHERE SerialNu = 'S2'", 1},
        {"SELECT Mojodi FROM S_Inventory WHERE SerialNu = 'S3'", 0},
        {"SELECT COUNT(*) FROM M_Havaleh", 2},
        {"SELECT COUNT(*) FROM C_Havaleh C JOIN M_Havaleh M ON M.RowID = C.MHavaleh_RowID WHERE M.M_Code = "
         "'M1'",
         1},
        {"SELECT COUNT(*) FROM Exp_Havaleh", 2},
        {"SELECT COUNT(*) FROM S_Havaleh", 2},
        {"SELECT COUNT(*) FROM S_Resid", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(variantStock(QString::fromLatin1(c.sql)), c.expected) << c.sql;
}

TEST_P(StockMovementTest, EachShortageIsRefusedWithNothingWritten)
{
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    // Item C comes in while it has no serial flag, so its 2 units have no serials behind them. The
    // last case depends on that.
    Doc in = doc({at(kA, 10, 100), at(kB, 8, 100), at(kC, 2, 100)});
    addModel(in, 0, u"100"_s, kA, u"M1"_s, 6, {{u"C1"_s, 6}});
    addModel(in, 0, u"100"_s, kA, u"M2"_s, 4);
    addBatch(in, 1, u"100"_s, kB, u"B1"_s, 8);
    ASSERT_TRUE(receive(in).ok());

    // The documents are built by functions so that each one, with any flag change it makes, comes
    // into being only when its case runs.
    struct Case {
        const char* what;
        std::function<Doc()> build;
        StockRefusal refusal;
    };
    const std::vector<Case> cases{
        {"goods", [&] { return doc({at(kC, 3)}); }, StockRefusal::GoodsShort},
        {"model",
         [&] {
             // The item has 10 in stock, so the goods suffice and only model M2, with 4, falls
             // short of the 5 asked.
             Doc d = doc({at(kA, 5)});
             addModel(d, 0, u"100"_s, kA, u"M2"_s, 5);
             return d;
         },
         StockRefusal::ModelShort},
        {"colour",
         [&] {
             // The model has 6 but its colour C2 has none.
             Doc d = doc({at(kA, 2)});
             addModel(d, 0, u"100"_s, kA, u"M1"_s, 2, {{u"C2"_s, 2}});
             return d;
         },
         StockRefusal::ColorShort},
        {"expiry",
         [&] {
             // The item has 8, but batch B9 was never received.
             Doc d = doc({at(kB, 2)});
             addBatch(d, 0, u"100"_s, kB, u"B9"_s, 2);
             return d;
         },
         StockRefusal::ExpiryShort},
        {"serial",
         [&] {
             // The flag stays on for whatever runs afterwards, and the goods case needs C without
             // it, so this case belongs last. The 2 units in stock cover the line; only the serial
             // is unknown.
             setFlags(kC, false, false, true);
             Doc d = doc({at(kC, 1)});
             addSerials(d, 0, u"100"_s, kC, {u"NOPE"_s});
             return d;
         },
         StockRefusal::SerialShort},
    };
    for (const Case& c : cases) {
        const Doc d = c.build();
        // Taken after the build, so that only the refused issue lies between the two footprints.
        const Footprint before = footprint();
        // The footprint sees only the numbers of written notes. The counter is read separately to
        // show that a refused write does not use up a number.
        const qint64 counter = engine::currentNumber(*db, QLatin1String(kNoteNumberCounter));
        EXPECT_EQ(issue(d).refusal, c.refusal) << c.what;
        EXPECT_EQ(footprint(), before) << c.what;
        EXPECT_EQ(engine::currentNumber(*db, QLatin1String(kNoteNumberCounter)), counter) << c.what;
    }
    expectConsistent();
}

TEST_P(StockMovementTest, SplitsThatDoNotAddUpAreRefused)
{
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    setFlags(kC, false, false, true);
    // Puts serial S1 in stock for the case that tries to receive it a second time.
    Doc stockIn = doc({at(kC, 1)});
    addSerials(stockIn, 0, u"100"_s, kC, {u"S1"_s});
    ASSERT_TRUE(receive(stockIn).ok());

    const struct {
        const char* what;
        std::function<Doc()> build;
        StockRefusal refusal;
    } cases[] = {
        {"models short of the line",
         [&] {
             // 4 of M1 against a line of 5.
             Doc d = doc({at(kA, 5)});
             addModel(d, 0, u"100"_s, kA, u"M1"_s, 4);
             return d;
         },
         StockRefusal::ModelMismatch},
        {"colours short of their model",
         [&] {
             Doc d = doc({at(kA, 5)});
             // The model matches its line with 5, but its colours add up to only 3.
             addModel(d, 0, u"100"_s, kA, u"M1"_s, 5, {{u"C1"_s, 3}});
             return d;
         },
         StockRefusal::ModelMismatch},
        {"a model traded in colours without its colours",
         [&] {
             // Has_Color is what sets M9 apart: a model traded in colours must bring them, whereas
             // M2 in the test of splits was received with none.
             db->exec(uR"sql(INSERT INTO Model (M_Code, M_Name, Maker_Code, Has_Color)
                 VALUES ('M9', 'راه راه', :Maker, 1))sql"_s,
                      {{u"Maker"_s, kMaker}});
             Doc d = doc({at(kA, 5)});
             addModel(d, 0, u"100"_s, kA, u"M9"_s, 5);
             return d;
         },
         StockRefusal::ModelMismatch},
        {"batches over the line",
         [&] {
             // The reverse of the model case: 3 in batches is more than the line's 2, so an excess
             // is refused as well as a shortfall.
             Doc d = doc({at(kB, 2)});
             addBatch(d, 0, u"100"_s, kB, u"B1"_s, 3);
             return d;
         },
         StockRefusal::ExpiryMismatch},
        {"one serial for two units",
         [&] {
             Doc d = doc({at(kC, 2)});
             addSerials(d, 0, u"100"_s, kC, {u"S7"_s});
             return d;
         },
         StockRefusal::SerialMismatch},
        {"a serial already in stock",
         [&] {
             Doc d = doc({at(kC, 1)});
             addSerials(d, 0, u"100"_s, kC, {u"S1"_s});
             return d;
         },
         StockRefusal::SerialExists},
        {"one serial twice",
         [&] {
             // One item's line cannot hold a serial twice (IX_Tmp_Serial_Key); two items can.
             setFlags(kB, false, true, true);
             // Item B now needs a batch and a serial. It gets a matching batch, so that the
             // repeated serial S8 is the only thing left to refuse.
             Doc d = doc({at(kC, 1), at(kB, 1)});
             addSerials(d, 0, u"100"_s, kC, {u"S8"_s});
             addBatch(d, 1, u"100"_s, kB, u"B8"_s, 1);
             addSerials(d, 1, u"100"_s, kB, {u"S8"_s});
             return d;
         },
         StockRefusal::SerialExists},
    };
    for (const auto& c : cases) {
        const Doc d = c.build();
        const Footprint before = footprint();
        EXPECT_EQ(receive(d).refusal, c.refusal) << c.what;
        EXPECT_EQ(footprint(), before) << c.what;
    }
    // An empty document and an item outside its warehouse.
    EXPECT_EQ(receive(Doc{newHeader(), {}}).refusal, StockRefusal::NoLines);
    // Built while the item still has its row in warehouse 100; deleting the row afterwards makes
    // the line invalid by the time the note is written. Every earlier receipt of A was refused, so
    // no stock is lost with the row.
    const Doc outside = doc({at(kA, 1)});
    db->exec(u"DELETE FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kA}});
    EXPECT_EQ(receive(outside).refusal, StockRefusal::BadLine);
    expectConsistent();
}

// Stock is controlled when the provider kind is I, the item has a row in the warehouse, and the
// warehouse or the item asks for control. The table turns off one condition at a time.
TEST_P(StockMovementTest, KalaCtrlFollowsProviderWarehouseAndItem)
{
    // The case without a row has to stay last, because the loop deletes the row and never puts it
    // back.
    const struct {
        const char* provider;
        int warehouse, item;
        bool row;
        bool expected;
    } cases[] = {
        {"I", 1, 1, true, true},  {"I", 1, 0, true, true},  {"I", 0, 1, true, true},
        {"I", 0, 0, true, false}, {"E", 1, 1, true, false}, {"I", 1, 1, false, false},
    };
    for (const auto& c : cases) {
        const bool outside = QLatin1String(c.provider) == u"E";
        db->exec(
            u"UPDATE KalaId SET K_ProviderKind = :P, K_Type = :T, K_ProviderCode = :PC, CtrMojodi = :C WHERE K_Code = :K"_s,
            {{u"P"_s, QString::fromLatin1(c.provider)},
             {u"T"_s, outside ? u"EG"_s : u"GO"_s},
             {u"PC"_s, outside ? QVariant(1) : QVariant()},
             {u"C"_s, c.item},
             {u"K"_s, kC}});
        db->exec(u"UPDATE AnbarId SET CtrlMojodi = :C WHERE A_Code = '101'"_s, {{u"C"_s, c.warehouse}});
        if (!c.row)
            db->exec(u"DELETE FROM Inventory WHERE A_Code = '101' AND K_Code = :K"_s, {{u"K"_s, kC}});
        EXPECT_EQ(kalaCtrl(*db, u"101"_s, kC), c.expected)
            << c.provider << " warehouse " << c.warehouse << " item " << c.item << " row " << c.row;
    }
    // Without control an issue may drive the stock below zero.
    db->exec(u"UPDATE AnbarId SET CtrlMojodi = 0"_s);
    // Both flags have to be off, since either one alone keeps control on. Nothing was received in
    // this test, so issuing 2 ends at -2.
    db->exec(u"UPDATE KalaId SET CtrMojodi = 0 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    EXPECT_TRUE(issue(doc({at(kA, 2)})).ok());
    EXPECT_EQ(stock(kA), -2);
    expectConsistent();
}

TEST_P(StockMovementTest, TwoWorkstationsTakingTheLastUnitOneSucceeds)
{
    ASSERT_TRUE(receive(doc({at(kA, 1, 100)})).ok());
    // Both documents are made before the threads start, because doc works on the fixture's
    // connection. The threads open their own.
    const Doc d1 = doc({at(kA, 1)});
    const Doc d2 = doc({at(kA, 1)});
    std::atomic<int> done{0}, shortage{0};
    std::string e1, e2;
    // An exception leaving a thread's function would end the whole process, so it is caught and
    // its text passed out. Each thread has its own string, read only after the join.
    auto station = [this, &done, &shortage](const Doc& d, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            // The type is left at its default, which issues: the unit in stock is taken.
            NoteRequest r;
            r.tmpId = d.header;
            r.ghKind = GhSale;
            r.date = u"1403/02/01"_s;
            const NoteResult out = write(r, c.get());
            // Any other refusal is counted in neither total, so it makes the expectations below
            // fail.
            if (out.ok())
                ++done;
            else if (out.refusal == StockRefusal::GoodsShort)
                ++shortage;
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    std::thread t1(station, d1, &e1);
    std::thread t2(station, d2, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    // Exactly one of the two may win. If both had seen the single unit as free, done would be 2
    // and the stock -1.
    EXPECT_EQ(done.load(), 1);
    EXPECT_EQ(shortage.load(), 1);
    EXPECT_EQ(stock(kA), 0);
    expectConsistent();
}

TEST_P(StockMovementTest, NoteNumbersAreGapFreeUnderConcurrentWritersAndRollbacks)
{
    ASSERT_TRUE(receive(doc({at(kA, 1000, 1)})).ok());
    // A write that is rolled back by its caller gives its number back.
    {
        // Never committed, so leaving the block rolls back the note together with the document
        // made inside it. writeNote is called directly because the fixture's write would commit.
        engine::Transaction t(*db);
        NoteRequest r;
        r.tmpId = doc({at(kA, 1)}).header;
        r.ghKind = GhSale;
        ASSERT_TRUE(writeNote(*db, r).ok());
    }
    constexpr int perStation = 8;
    // All 24 documents are made up front on the fixture's connection; the threads only read the
    // list.
    std::vector<Doc> docs;
    for (int i = 0; i < 3 * perStation; ++i)
        docs.push_back(doc({at(kA, 1)}));
    // One slot per station, sized before the threads start, so they never write to the same
    // element and need no lock.
    std::vector<std::vector<qint64>> numbers(3);
    std::vector<std::string> errors(3);
    std::vector<std::thread> stations;
    for (int s = 0; s < 3; ++s)
        stations.emplace_back([&, s] {
            try {
                auto c = inst->connect(u"Shop_1403"_s);
                for (int i = 0; i < perStation; ++i) {
                    NoteRequest r;
                    // Gives each station its own block of 8 documents: station 2 at step 7 takes
                    // document 23.
                    r.tmpId = docs[size_t(s * perStation + i)].header;
                    // Even steps issue and odd ones receive, so both note types compete for
                    // numbers at the same time.
                    r.type = i % 2 ? NoteType::Receipt : NoteType::Issue;
                    r.ghKind = i % 2 ? GhReceiptByHand : GhIssueByHand;
                    const NoteResult out = write(r, c.get());
                    // Thrown so that a refusal ends the station and reaches the main thread as its
                    // error text.
                    if (!out.ok())
                        throw std::runtime_error("refused");
                    numbers[size_t(s)].push_back(out.number);
                }
            } catch (const std::exception& e) {
                errors[size_t(s)] = e.what();
            }
        });
    for (auto& t : stations)
        t.join();
    std::set<qint64> all;
    for (int s = 0; s < 3; ++s) {
        ASSERT_EQ(errors[size_t(s)], "");
        all.insert(numbers[size_t(s)].begin(), numbers[size_t(s)].end());
    }
    // The set drops duplicates, so a size of 24 means no number was given out twice.
    ASSERT_EQ(all.size(), size_t(3 * perStation));
    // Numbers 2.. follow the first receipt without a gap, receipts and issues together.
    EXPECT_EQ(*all.begin(), 2);
    // 24 distinct numbers from 2 to 25 leave no room for a gap. Had the rolled-back write kept its
    // number, the range would begin at 3.
    EXPECT_EQ(*all.rbegin(), 1 + 3 * perStation);
    expectConsistent();
}

TEST_P(StockMovementTest, FixedNumberOfTheOpeningNote)
{
    NoteRequest r;
    r.type = NoteType::Receipt;
    r.ghKind = GhOpeningStock;
    r.cost = CostBasis::Priced;
    // A number set in the request is used as it is, instead of one from the counter.
    r.number = kOpeningNoteNumber;
    r.tmpId = doc({at(kA, 4, 250)}).header;
    const NoteResult opening = write(r);
    ASSERT_TRUE(opening.ok());
    EXPECT_EQ(opening.number, -1);
    EXPECT_EQ(averageRials(kA), 250);
    // A new document under the same fixed number, so the number is the only reason to refuse it.
    r.tmpId = doc({at(kA, 4, 250)}).header;
    EXPECT_EQ(write(r).refusal, StockRefusal::NumberTaken);
    // The counter did not move: the next note is 1.
    EXPECT_EQ(receive(doc({at(kA, 1, 250)})).number, 1);
    expectConsistent();
}

TEST_P(StockMovementTest, VoidingTakesBackWhatANoteMoved)
{
    // Item C moves by serial, so the test also covers serials going out and coming back.
    setFlags(kC, false, false, true);
    Doc in = doc({at(kA, 5, 100), at(kC, 2, 100)});
    addSerials(in, 1, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    const NoteResult r = receive(in);
    ASSERT_TRUE(r.ok());
    Doc out = doc({at(kA, 4), at(kC, 1)});
    addSerials(out, 1, u"100"_s, kC, {u"S2"_s});
    const NoteResult s = issue(out);
    ASSERT_TRUE(s.ok());

    // The receipt cannot go while its goods are sold.
    const Footprint before = footprint();
    // Only 1 of the 5 units of A is left, so the receipt's 5 cannot be taken back out.
    EXPECT_EQ(voidNote(NoteType::Receipt, r.number).refusal, StockRefusal::GoodsShort);
    EXPECT_EQ(footprint(), before);
    // The number exists, but on an issue; the type has to match as well.
    EXPECT_EQ(voidNote(NoteType::Receipt, s.number).refusal, StockRefusal::NoSuchNote);
    // The issue goes and gives everything back; then the receipt goes too.
    ASSERT_TRUE(voidNote(NoteType::Issue, s.number).ok());
    // The 1 that was left plus the 4 given back.
    EXPECT_EQ(stock(kA), 5);
    EXPECT_EQ(variantStock(u"SELECT Mojodi FROM S_Inventory WHERE SerialNu = 'S2'"_s), 1);
    expectConsistent();
    ASSERT_TRUE(voidNote(NoteType::Receipt, r.number).ok());
    EXPECT_EQ(stock(kA), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM S_Resid"_s), 0);
    EXPECT_EQ(variantStock(u"SELECT SUM(Mojodi) FROM S_Inventory"_s), 0);
    // The item's value has to return to exactly 0 along with its quantity, with no remainder from
    // averaging.
    EXPECT_EQ(count(u"SELECT Arzesh FROM Kala_Arzesh WHERE K_Code = :K"_s, {{u"K"_s, kA}}), 0);
    expectConsistent();
}

TEST_P(StockMovementTest, TheCheckFindsStockThatNoMovementExplains)
{
    ASSERT_TRUE(receive(doc({at(kA, 5, 100)})).ok());
    expectConsistent();
    // These two updates bypass the service, so the stored figures no longer follow from any note.
    db->exec(u"UPDATE Inventory SET Mojodi = 7 WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kA}});
    db->exec(u"UPDATE Kala_Arzesh SET Arzesh = Arzesh + 50000 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    // Calls the procedure itself to see its return value, which is the number of differences
    // found.
    const engine::ProcResult r = db->call(u"Check_StockConsistency;1"_s);
    ASSERT_EQ(r.returnValue, 3);
    const engine::ResultSet& rows = r.resultSets.at(0);
    QStringList tables;
    for (int i = 0; i < rows.rowCount(); ++i)
        tables << rows.value(i, u"Tbl"_s).toString();
    // Avg_Price is reported too, although the test never wrote to it. The comparison includes the
    // order of the rows, and the two checks below rely on Inventory coming first. The test ends
    // without expectConsistent because the damage is left in place.
    EXPECT_EQ(tables, (QStringList{u"Inventory"_s, u"Kala_Arzesh.Arzesh"_s, u"Kala_Arzesh.Avg_Price"_s}));
    EXPECT_EQ(rows.value(0, u"Stored"_s).toDouble(), 7);
    EXPECT_EQ(rows.value(0, u"Computed"_s).toDouble(), 5);
}

// GoogleTest runs a TEST_P only when its suite is instantiated, which this does for each engine.
OUTLET_ON_ALL_ENGINES(StockMovementTest);

} // namespace
