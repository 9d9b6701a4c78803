// The temporary invoice store: lines, their shown values, sub-rows, ids and the deletion of a header, on
// both engines.
#include "InvoicesFixture.h"

#include "server/engine/Numbering.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/TmpInvoiceQueries.h"

#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace
{

class TmpInvoiceStoreTest : public InvoicesFixture
{
protected:
    void insertSubRow(const QString& table, SubRow kind, qint64 header, const QString& anbar,
                      const QString& kala, qint64 line = 0)
    {
        engine::Transaction t(*db);
        const qint64 id = newSubRowId(*db, kind);
        const engine::Params p{
            {u"Id"_s, id}, {u"H"_s, header}, {u"R"_s, line}, {u"A"_s, anbar}, {u"K"_s, kala}};
        if (table == u"Tmp_Model")
            db->exec(
                uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
                VALUES (:Id, :H, :R, :A, :K, 'M1', 1))sql"_s,
                p);
        else if (table == u"Tmp_Exp")
            db->exec(
                uR"sql(INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty)
                VALUES (:Id, :H, :R, :A, :K, 'B1', 1))sql"_s,
                p);
        else if (table == u"Tmp_Serial")
            db->exec(
                uR"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
                VALUES (:Id, :H, :R, :A, :K, 'S' || :Id))sql"_s,
                p);
        else
            db->exec(
                uR"sql(INSERT INTO TmpGhabzErsal (AutoID, TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1)
                VALUES (:Id, :H, :R, :A, :K, 1))sql"_s,
                p);
        if (table == u"Tmp_Model") {
            const qint64 color = newSubRowId(*db, SubRow::Color);
            db->exec(
                uR"sql(INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty)
                VALUES (:C, :Id, :H, :A, :K, 'M1', 'C1', 1))sql"_s,
                {{u"C"_s, color}, {u"Id"_s, id}, {u"H"_s, header}, {u"A"_s, anbar}, {u"K"_s, kala}});
        }
        t.commit();
    }
    // A model (with its colour), a batch, a serial and a dispatch row of the line, in warehouse 100.
    void insertEverySubRow(qint64 header, const QString& kala, qint64 line)
    {
        for (const auto& [table, kind] : {std::pair{u"Tmp_Model"_s, SubRow::Model},
                                          {u"Tmp_Exp"_s, SubRow::Exp},
                                          {u"Tmp_Serial"_s, SubRow::Serial},
                                          {u"TmpGhabzErsal"_s, SubRow::Dispatch}})
            insertSubRow(table, kind, header, u"100"_s, kala, line);
    }
    qint64 subRows(qint64 header)
    {
        return count(uR"sql(
            SELECT (SELECT COUNT(*) FROM Tmp_Model WHERE TmpHeader_id = :H) +
                   (SELECT COUNT(*) FROM Tmp_Color WHERE TmpHeader_Id = :H) +
                   (SELECT COUNT(*) FROM Tmp_Exp WHERE TmpHeader_id = :H) +
                   (SELECT COUNT(*) FROM Tmp_Serial WHERE TmpHeader_id = :H) +
                   (SELECT COUNT(*) FROM TmpGhabzErsal WHERE TmpHeader_ID = :H) +
                   (SELECT COUNT(*) FROM TmpFOU WHERE H_Id = :H) +
                   (SELECT COUNT(*) FROM TmpFKarmozd WHERE H_Id = :H))sql"_s,
                     {{u"H"_s, header}});
    }
    int attach(const QString& procedure, qint64 header, const QString& anbar, const QString& kala,
               double parent)
    {
        return call(procedure, {{u"TmpHeader_id"_s, header},
                                {u"A_Code"_s, anbar},
                                {u"K_Code"_s, kala},
                                {u"Parent_RowId"_s, parent}});
    }
};

TEST_P(TmpInvoiceStoreTest, NewHeaderIsEmptyDatedTodayAndHeldByItsConnection)
{
    const qint64 first = newHeader();
    const qint64 second = newHeader();
    ASSERT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(totals(first), Totals{});
    const engine::ResultSet r = db->query(
        uR"sql(SELECT Tarikh_faktor, Creator_Session, Holder_Session FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, first}});
    EXPECT_EQ(r.value(0, u"Tarikh_faktor"_s).toString(), u"1404/01/01"_s); // the fixture's clock
    EXPECT_EQ(r.value(0, u"Creator_Session"_s).toInt(), db->sessionId());
    EXPECT_EQ(r.value(0, u"Holder_Session"_s).toInt(), db->sessionId());
}

TEST_P(TmpInvoiceStoreTest, LineEdgeCasesOfPackagesDiscountPercentAndShownAmount)
{
    const qint64 h = newHeader();
    struct Case {
        const char* what;
        Line line;
        double qty2;
        double darsad;
        double shown;
    } cases[] = {
        {"no box size", {kA, 30, 10}, 0, 0, 300},
        {"box of 12, 30 units", {kB, 30, 10}, 2.5, 0, 300},
        {"box of 3, 10 units", {kC, 10, 10}, 3.333, 0, 100},
        {"price 0 with a discount", {kA, 2, 0, 50}, 0, 0, -50},
        {"50 off 2 x 100, tax and duty", {kA, 2, 100, 50, 9, 3}, 0, 25, 162},
        {"a third off", {kA, 3, 100, 100}, 0, 33.33, 200},
    };
    std::vector<qint64> ids;
    for (const Case& c : cases) {
        // The store refuses a discount above the line's gross; a line edited in place may still show one.
        const bool discountAboveGross = c.line.takhfif > c.line.qty * c.line.price;
        Line l = c.line;
        if (discountAboveGross) {
            EXPECT_EQ(addLineResult(h, l).returnValue, server::invoices::TmpLineRefused) << c.what;
            l.takhfif = 0;
        }
        ids.push_back(addLine(h, l));
        if (discountAboveGross)
            db->exec(u"UPDATE TmpDFactor SET Takhfif = :D WHERE RowID = :R"_s,
                     {{u"D"_s, money(c.line.takhfif)}, {u"R"_s, ids.back()}});
    }
    const engine::ResultSet lines = tmpInvoiceLines(*db, h, false);
    ASSERT_EQ(lines.rowCount(), int(std::size(cases)));
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(lines.value(i, u"RowID"_s).toLongLong(), ids[i]) << c.what;
        EXPECT_DOUBLE_EQ(lines.value(i, u"K_Qty2"_s).toDouble(), c.qty2) << c.what;
        EXPECT_DOUBLE_EQ(lines.value(i, u"Darsad"_s).toDouble(), c.darsad) << c.what;
        EXPECT_EQ(lines.value(i, u"Sum_Price"_s).toLongLong(), std::llround(c.shown * 10000)) << c.what;
        EXPECT_EQ(lines.value(i, u"K_Kind"_s).toString(), u"F"_s) << c.what; // K_Kind left out
    }
    EXPECT_EQ(lines.value(1, u"Name"_s).toString(), u"عدد"_s);
    EXPECT_EQ(lines.value(1, u"A_Name"_s).toString(), u"انبار شعبه"_s);
}

TEST_P(TmpInvoiceStoreTest, AwardLinesAppearOnlyInTheAwardQueryWithoutDuty)
{
    const qint64 h = newHeader();
    const qint64 item = addLine(h, {kA, 2, 100, 0, 10, 5});
    Line award{kB, 1, 40, 0, 4, 2, 0, u"A"_s, double(item)};
    const qint64 prize = addLine(h, award);
    const engine::ResultSet lines = tmpInvoiceLines(*db, h, false);
    const engine::ResultSet awards = tmpInvoiceLines(*db, h, true);
    ASSERT_EQ(lines.rowCount(), 1);
    ASSERT_EQ(awards.rowCount(), 1);
    EXPECT_EQ(lines.value(0, u"RowID"_s).toLongLong(), item);
    EXPECT_EQ(awards.value(0, u"RowID"_s).toLongLong(), prize);
    EXPECT_EQ(awards.value(0, u"KAward_PId"_s).toLongLong(), item);
    EXPECT_EQ(awards.value(0, u"Sum_Price"_s).toLongLong(), 440000); // 40 + 4 tax, the duty not shown
    EXPECT_EQ(lines.value(0, u"Sum_Price"_s).toLongLong(), 2150000);
}

TEST_P(TmpInvoiceStoreTest, RefusesALineThatCannotBelongToTheInvoice)
{
    const qint64 h = newHeader();
    const qint64 item = addLine(h, {kA, 1, 10});
    const qint64 other = newHeader();
    const qint64 foreignItem = addLine(other, {kA, 1, 10});
    struct Case {
        const char* what;
        qint64 header;
        Line line;
    } cases[] = {
        {"no such header", h + 100, {kA, 1, 10}},
        {"unknown item", h, {u"99-999-99999999"_s, 1, 10}},
        {"unknown warehouse", h, {kA, 1, 10, 0, 0, 0, 0, {}, {}, u"555"_s}},
        {"a kind that is neither item nor award", h, {kA, 1, 10, 0, 0, 0, 0, u"S"_s}},
        {"an award without its item line", h, {kA, 1, 10, 0, 0, 0, 0, u"A"_s, 0.0}},
        {"an award of another invoice's line", h, {kA, 1, 10, 0, 0, 0, 0, u"A"_s, double(foreignItem)}},
    };
    const qint64 counter = engine::currentNumber(*db, QLatin1String(kLineRowIdCounter));
    for (const Case& c : cases)
        EXPECT_EQ(addLineResult(c.header, c.line).returnValue, TmpLineRefused) << c.what;
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor)sql"_s), 2);
    EXPECT_EQ(engine::currentNumber(*db, QLatin1String(kLineRowIdCounter)), counter); // no id used
    EXPECT_GT(item, 0);
}

TEST_P(TmpInvoiceStoreTest, SubRowsReachTheLineOfTheirWarehouseWhenOneItemIsOnTwo)
{
    const qint64 h = newHeader();
    const struct {
        const char* procedure;
        const char* table;
        SubRow kind;
    } tables[] = {{"Set_TmpModelRowId_ToParent;1", "Tmp_Model", SubRow::Model},
                  {"Set_TmpExpRowId_ToParent;1", "Tmp_Exp", SubRow::Exp},
                  {"Set_TmpSerialRowId_ToParent;1", "Tmp_Serial", SubRow::Serial},
                  {"Set_TmpGhabzErsalRowId_ToParent;1", "TmpGhabzErsal", SubRow::Dispatch}};
    // Sub-rows are chosen for the line of warehouse 100, then that line is recorded and attached, then the
    // same for warehouse 101.
    qint64 line100 = 0, line101 = 0;
    for (const auto& [anbar, line] : {std::pair{u"100"_s, &line100}, {u"101"_s, &line101}}) {
        for (const auto& t : tables)
            insertSubRow(QLatin1String(t.table), t.kind, h, anbar, kA);
        *line = addLine(h, {kA, 1, 10, 0, 0, 0, 0, {}, {}, anbar});
        for (const auto& t : tables)
            EXPECT_EQ(attach(QLatin1String(t.procedure), h, anbar, kA, double(*line)), SubRowsAttached)
                << t.table;
    }
    const QString column[] = {u"TmpDetail_RowId"_s, u"TmpDetail_RowId"_s, u"TmpDetail_RowId"_s,
                              u"TmpDetail_RowID"_s};
    for (int i = 0; i < 4; ++i) {
        const engine::ResultSet r = db->query(u"SELECT A_Code, "_s + column[i] + u" FROM "_s +
                                              QLatin1String(tables[i].table) + u" ORDER BY A_Code"_s);
        ASSERT_EQ(r.rowCount(), 2) << tables[i].table;
        EXPECT_EQ(r.rows[0][1].toLongLong(), line100) << tables[i].table;
        EXPECT_EQ(r.rows[1][1].toLongLong(), line101) << tables[i].table;
    }
    // A parent that is not a line of that header, warehouse and item attaches nothing.
    insertSubRow(u"Tmp_Serial"_s, SubRow::Serial, h, u"100"_s, kA);
    EXPECT_EQ(attach(u"Set_TmpSerialRowId_ToParent;1"_s, h, u"100"_s, kA, double(line101)),
              ParentLineNotFound);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Tmp_Serial WHERE TmpDetail_RowId = 0)sql"_s), 1);
}

TEST_P(TmpInvoiceStoreTest, NotSelectedVariantsOfALineGoWithTheirColours)
{
    const qint64 h = newHeader();
    insertSubRow(u"Tmp_Model"_s, SubRow::Model, h, u"100"_s, kA);
    insertSubRow(u"Tmp_Model"_s, SubRow::Model, h, u"101"_s, kA);
    insertSubRow(u"Tmp_Exp"_s, SubRow::Exp, h, u"100"_s, kA);
    insertSubRow(u"Tmp_Serial"_s, SubRow::Serial, h, u"100"_s, kA);
    const engine::Params key{
        {u"TmpHeader_id"_s, h}, {u"TmpDetail_RowId"_s, 0.0}, {u"A_Code"_s, u"100"_s}, {u"K_Code"_s, kA}};
    for (const char* p :
         {"Del_Non_Selected_Model;1", "Del_Non_Selected_Exp;1", "Del_Non_Selected_Serial;1"}) {
        const engine::ProcResult r = db->call(QLatin1String(p), key);
        EXPECT_EQ(r.returnValue, 1) << p;
        EXPECT_EQ(r.output(u"Rows"_s).toInt(), 1) << p;
    }
    // Warehouse 101's model and its colour stay.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Tmp_Model WHERE A_Code = '101')sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Tmp_Color)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Tmp_Model)sql"_s) +
                  count(uR"sql(SELECT COUNT(*) FROM Tmp_Exp)sql"_s) +
                  count(uR"sql(SELECT COUNT(*) FROM Tmp_Serial)sql"_s),
              1);
}

TEST_P(TmpInvoiceStoreTest, DeletedHeaderLeavesNoLineOrSubRowOfItsOwn)
{
    const qint64 kept = newHeader();
    const qint64 keptLine = addLine(kept, {kA, 1, 10});
    insertSubRow(u"Tmp_Serial"_s, SubRow::Serial, kept, u"100"_s, kA, keptLine);
    const qint64 ou = newOu(u"حمل"_s, true);
    for (const bool byProcedure : {true, false}) {
        const qint64 h = newHeader();
        const qint64 line = addLine(h, {kA, 2, 10});
        addLine(h, {kB, 1, 5, 0, 0, 0, 0, u"A"_s, double(line)});
        insertEverySubRow(h, kA, line);
        insertSubRow(u"Tmp_Serial"_s, SubRow::Serial, h, u"101"_s, kA); // not yet attached
        ASSERT_EQ(addOu(h, ou, 500, u"حمل"_s), TmpOuAdded);
        db->exec(uR"sql(INSERT INTO TmpFKarmozd (H_Id, V_Code, K_Price) VALUES (:H, 'V1', 1000000))sql"_s,
                 {{u"H"_s, h}});
        ASSERT_EQ(subRows(h), 8);
        if (byProcedure)
            EXPECT_EQ(call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, h}}), TmpFactorDeleted);
        else // the one removal every form and procedure calls
            removeTmpInvoice(*db, h);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H)sql"_s, {{u"H"_s, h}}), 0);
        EXPECT_EQ(subRows(h), 0) << byProcedure;
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor)sql"_s), 1);
    EXPECT_EQ(subRows(kept), 1);
    // Deleting a line takes its sub-rows too.
    db->exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R)sql"_s, {{u"R"_s, keptLine}});
    EXPECT_EQ(subRows(kept), 0);
    EXPECT_EQ(call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, kept + 1000}}), TmpFactorDeleteNotFound);
}

// Many lines of two invoices deleted in one statement: each deleted line's sub-rows (a model's colour
// with it) go, the other lines' and the not yet attached ones stay, and each header's totals are those of
// its remaining lines, the same on both engines (PostgreSQL follows the statement's lines once, SQLite a
// line at a time).
TEST_P(TmpInvoiceStoreTest, ManyLinesRemovedAtOnceTakeTheirSubRowsAndLeaveTheTotalsOfTheRest)
{
    constexpr int kLines = 24;
    const qint64 headers[2] = {newHeader(), newHeader()};
    const qint64 other = newHeader();
    const qint64 otherLine = addLine(other, {kA, 1, 7});
    insertSubRow(u"Tmp_Model"_s, SubRow::Model, other, u"100"_s, kA, otherLine);
    for (const qint64 h : headers) {
        for (int i = 0; i < kLines; ++i) {
            // Even lines item A (removed below), odd ones item B; every third line carries each sub-row.
            const QString& kala = i % 2 == 0 ? kA : kB;
            const qint64 line = addLine(h, {kala, double(i + 1), 10, 1, 2, 0, 3});
            if (i % 3 == 0)
                insertEverySubRow(h, kala, line);
        }
        insertSubRow(u"Tmp_Exp"_s, SubRow::Exp, h, u"101"_s, kA); // not yet attached
    }
    // Lines 0, 3, 6, ... carry sub-rows: 8 of 24, 4 of them item A's (0, 6, 12, 18); 5 rows each (the
    // model's colour too), and the one not attached.
    for (const qint64 h : headers)
        ASSERT_EQ(subRows(h), 8 * 5 + 1);
    const Totals otherBefore = totals(other);

    db->exec(uR"sql(DELETE FROM TmpDFactor WHERE Id IN (:H1, :H2) AND K_Code = :K)sql"_s,
             {{u"H1"_s, headers[0]}, {u"H2"_s, headers[1]}, {u"K"_s, kA}});

    // Item B's lines 1, 3, ..., 23: quantities 2, 4, ..., 24 at 10 rials.
    qint64 sum = 0;
    for (int i = 1; i < kLines; i += 2)
        sum += (i + 1) * 10;
    for (const qint64 h : headers) {
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H)sql"_s, {{u"H"_s, h}}),
                  kLines / 2);
        EXPECT_EQ(subRows(h), 4 * 5 + 1);
        EXPECT_EQ(
            count(uR"sql(SELECT COUNT(*) FROM Tmp_Exp WHERE TmpHeader_id = :H AND TmpDetail_RowId = 0)sql"_s,
                  {{u"H"_s, h}}),
            1);
        const Totals t = totals(h);
        EXPECT_EQ(t.items, kLines / 2);
        EXPECT_EQ(t.sumPrice, double(sum));
        EXPECT_EQ(t.sumTakhfif, double(kLines / 2));
        EXPECT_EQ(t.sumTax, double(2 * kLines / 2));
        EXPECT_EQ(t.sumProfit, double(3 * kLines / 2));
        EXPECT_EQ(t.totPrice, double(sum - kLines / 2 + 2 * kLines / 2));
        // Recomputed from the rows again, nothing moves.
        db->exec(uR"sql(UPDATE TmpHFactor SET Items = Items WHERE Id = :H)sql"_s, {{u"H"_s, h}});
        EXPECT_EQ(totals(h), t);
    }
    EXPECT_EQ(totals(other), otherBefore);
    EXPECT_EQ(subRows(other), 2);
}

// On PostgreSQL the server's own work of removing an invoice (its trigger functions' calls) is the same
// for two lines as for forty: a trigger a line would show as the difference.
TEST_P(TmpInvoiceStoreTest, RemovingAnInvoiceCallsTheSameTriggersWhateverItsLines)
{
    if (db->dialect().kind() != engine::EngineKind::Postgres)
        GTEST_SKIP() << "SQLite has no statement triggers: its triggers follow each line";
    const auto removalCalls = [&](int lines) {
        const qint64 h = newHeader();
        for (int i = 0; i < lines; ++i) {
            const qint64 line = addLine(h, {i % 2 == 0 ? kA : kB, 1, 10});
            insertSubRow(u"Tmp_Serial"_s, SubRow::Serial, h, u"100"_s, i % 2 == 0 ? kA : kB, line);
        }
        // The view also holds counts not yet reported from earlier transactions: the difference is this
        // one's.
        const auto calls = [&] {
            return db->scalar(u"SELECT COALESCE(SUM(calls), 0) FROM pg_stat_xact_user_functions"_s)
                .toLongLong();
        };
        engine::Transaction tx(*db);
        db->exec(u"SET LOCAL track_functions = 'pl'"_s);
        const qint64 before = calls();
        removeTmpInvoice(*db, h);
        const qint64 removal = calls() - before;
        tx.commit();
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H)sql"_s, {{u"H"_s, h}}), 0);
        EXPECT_EQ(subRows(h), 0);
        return removal;
    };
    const qint64 small = removalCalls(2);
    EXPECT_GT(small, 0);
    EXPECT_EQ(removalCalls(40), small);
}

TEST_P(TmpInvoiceStoreTest, NoLineIsMadeBeyondTheLineIdLimit)
{
    const qint64 h = newHeader();
    {
        engine::Transaction t(*db);
        engine::setNumber(*db, QLatin1String(kLineRowIdCounter), kMaxLineRowId - 1);
        t.commit();
    }
    insertSubRow(u"Tmp_Serial"_s, SubRow::Serial, h, u"100"_s, kA);
    EXPECT_EQ(addLine(h, {kA, 1, 10}), kMaxLineRowId); // the last id there is
    EXPECT_FALSE(lineRowIdBeyondLimit(double(kMaxLineRowId)));
    EXPECT_TRUE(lineRowIdBeyondLimit(double(kMaxLineRowId) + 1));
    const engine::ProcResult r = addLineResult(h, {kA, 1, 10});
    EXPECT_EQ(r.returnValue, TmpLineIdExhausted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor)sql"_s), 1);
    EXPECT_EQ(engine::currentNumber(*db, QLatin1String(kLineRowIdCounter)), kMaxLineRowId);
    EXPECT_EQ(totals(h).items, 1);
    // Nothing can be attached to a line beyond the limit: the serial waits for a line that exists.
    EXPECT_EQ(attach(u"Set_TmpSerialRowId_ToParent;1"_s, h, u"100"_s, kA, double(kMaxLineRowId) + 1),
              ParentLineNotFound);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Tmp_Serial WHERE TmpDetail_RowId = 0)sql"_s), 1);
}

TEST_P(TmpInvoiceStoreTest, TwoConnectionsAddingLinesGetDistinctIds)
{
    constexpr int perStation = 25;
    const qint64 h1 = newHeader();
    const qint64 h2 = newHeader();
    auto station = [this](qint64 header, std::vector<qint64>* ids, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                const engine::ProcResult r = addLineResult(header, {kA, 1, 10}, c.get());
                if (r.returnValue != TmpLineAdded)
                    throw std::runtime_error("N_TmpBill_Record answered " + std::to_string(r.returnValue));
                ids->push_back(qint64(r.output(u"Id_NIR"_s).toDouble()));
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    std::vector<qint64> first, second;
    std::string e1, e2;
    std::thread t1(station, h1, &first, &e1);
    std::thread t2(station, h2, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    std::set<qint64> ids(first.begin(), first.end());
    ids.insert(second.begin(), second.end());
    EXPECT_EQ(ids.size(), size_t(2 * perStation));
    EXPECT_EQ(totals(h1).items, perStation);
    EXPECT_EQ(totals(h2).sumPrice, 10.0 * perStation);
}

TEST_P(TmpInvoiceStoreTest, LineGrossIsTheSameRuleInCAndOnTheEngine)
{
    const qint64 h = newHeader();
    const struct {
        double qty;
        double price;
        double gross;
    } cases[] = {
        {2.3, 100, 230},    {0.1, 3, 0},          {1.0005, 1000, 1001},
        {0.0004, 10000, 0}, {3, 3333.3333, 9999}, {2.5, 0.5, 1},
        {1e-7, 1e9, 0},     {0.333, 3, 0},        {12345.678, 98765, 1219320887},
        {-2.3, 100, -230},
    };
    for (const auto& c : cases) {
        const qint64 price = std::llround(c.price * 10000);
        EXPECT_EQ(lineGross(c.qty, price), std::llround(c.gross * 10000)) << c.qty << " x " << c.price;
        // Written directly, as a form's line edit does: the database keeps the same gross.
        const qint64 row = addLine(h, {kA, 1, 1});
        db->exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, Price = :P, Sum_Price = 0 WHERE RowID = :R)sql"_s,
                 {{u"Q"_s, c.qty}, {u"P"_s, price}, {u"R"_s, row}});
        EXPECT_EQ(db->scalar(uR"sql(SELECT Sum_Price FROM TmpDFactor WHERE RowID = :R)sql"_s, {{u"R"_s, row}})
                      .toLongLong(),
                  std::llround(c.gross * 10000))
            << c.qty << " x " << c.price;
    }
}

OUTLET_ON_ALL_ENGINES(TmpInvoiceStoreTest);

} // namespace
