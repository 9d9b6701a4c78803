// The stock a closed year carries into the next one: every warehouse's quantity of every item, valued at
// the closing date by the chosen method, the item's value shared over its warehouses without a rial lost,
// written as opening notes through the stock service with the variants, so the next year's moving
// average starts from the carried value; a transfer into an existing next year replaces those notes.
#include "StockFixture.h"

#include "server/company/closing/CarriedOver.h"
#include "server/company/closing/NextYearCreation.h"
#include "server/stock/OpeningStock.h"
#include "server/stock/StockValuation.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

class YearClosingStockTest : public StockFixture
{
protected:
    // The master rows of a company "Shop" whose active year is Shop_1403, under perpetual inventory.
    void registerYear()
    {
        auto m = inst->connect();
        const QVariant co = m->scalar(
            uR"sql(INSERT INTO Company (Co_Name, Co_DbName) VALUES ('فروشگاه', 'Shop') RETURNING Co_Id)sql"_s);
        const QVariant year = m->scalar(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (:Co, '1403', 1403, '2024-03-20 00:00:00', '2999-03-20 00:00:00', 'Shop_1403')
            RETURNING Year_Id)sql"_s,
                                        {{u"Co"_s, co}});
        m->exec(uR"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, co}});
        m->exec(
            uR"sql(INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year) VALUES (:Co, :Y, :Y, :Y))sql"_s,
            {{u"Co"_s, co}, {u"Y"_s, year}});
        m->exec(
            uR"sql(INSERT INTO Co_Options (Co_Id, Accountingkind, Arzesh_Kind) VALUES (:Co, 0, 'A'))sql"_s,
            {{u"Co"_s, co}});
        // Postable accounts for the summary and undivided profit; the books hold no voucher.
        db->exec(uR"sql(UPDATE AutoCode SET AccCodeLAP = '10020004')sql"_s);
        db->exec(uR"sql(UPDATE AutoHesab SET Acc_NotDivideSood = '20010008')sql"_s);
    }
    engine::ProcResult closeYear()
    {
        auto m = inst->connect();
        return m->call(u"_Create_New_Years;1"_s,
                       {{u"WithCloseOldYear"_s, true},
                        {u"Final_Date"_s, QDate(2025, 3, 19)},
                        {u"Final_Arzesh_Kind"_s, u"A"_s},
                        {u"Final_Nu"_s, 5},
                        {u"TransMandeh"_s, true},
                        {u"TransCheqe"_s, false},
                        {u"TransMojodi"_s, true},
                        {u"NYear_FDate"_s, QDateTime(QDate(2025, 3, 20), QTime(0, 0))},
                        {u"NYear_LDate"_s, QDateTime(QDate(2026, 3, 20), QTime(0, 0))},
                        {u"NYear_BNuSanad"_s, 1},
                        {u"NYear_DBSall"_s, 1404},
                        {u"ErrDetailCode"_s, 0}});
    }
    static void expectConsistent(engine::Connection& c)
    {
        for (const auto& d : server::stock::checkStockConsistency(c))
            ADD_FAILURE() << d.table.toStdString() << " " << d.key.toStdString() << ": stored " << d.stored
                          << ", computed " << d.computed;
    }
    static double count(engine::Connection& c, const QString& sql) { return c.scalar(sql).toDouble(); }
    void TearDown() override
    {
        server::company::setCarriedStockWriting({});
        StockFixture::TearDown();
    }

    // Every stock row of the next year, table by table; the variant rows' own keys by the order they
    // were numbered in (the note-by-note path numbers temporary copies from the same counters).
    static std::vector<std::pair<std::string, std::vector<std::string>>> stockRows(engine::Connection& c)
    {
        static const char* const queries[] = {
            "SELECT * FROM H_Ghabz ORDER BY Id_Ghabz",
            "SELECT * FROM D_Resid ORDER BY RowID",
            "SELECT * FROM D_Havaleh ORDER BY RowID",
            "SELECT ID_Resid, Resid_RowID, A_Code, K_Code, M_Code, Qty FROM M_Resid ORDER BY RowID",
            "SELECT C.ID_Resid, C.Resid_RowID, C.A_Code, C.K_Code, C.M_Code, C.C_Code, C.Qty, M.Resid_RowID,"
            " M.M_Code FROM C_Resid C JOIN M_Resid M ON M.RowID = C.MResid_RowID ORDER BY C.RowID",
            "SELECT ID_Resid, Resid_RowID, A_Code, K_Code, BatchNo, Manu_Date, Manu_ShDate, Exp_Date, "
            "Exp_ShDate,"
            " Qty, Exp_Note FROM Exp_Resid ORDER BY RowID",
            "SELECT ID_Resid, Resid_RowID, A_Code, K_Code, SerialNu, BWar, EWar FROM S_Resid ORDER BY RowID",
            "SELECT COUNT(*) FROM M_Havaleh",
            "SELECT * FROM Inventory ORDER BY A_Code, K_Code",
            "SELECT * FROM Model_Inventory ORDER BY A_Code, K_Code, M_Code",
            "SELECT * FROM Color_Model_Inventory ORDER BY A_Code, K_Code, M_Code, C_Code",
            "SELECT * FROM Exp_Inventory ORDER BY A_Code, K_Code, BatchNo",
            "SELECT * FROM S_Inventory ORDER BY A_Code, K_Code, SerialNu",
            "SELECT * FROM Kala_Arzesh ORDER BY K_Code",
            "SELECT K_Code, Q_BYM FROM KalaId ORDER BY K_Code",
            "SELECT Name, LastNo FROM VX_Counter WHERE Name IN ('H_Ghabz.Id_Ghabz', 'InvoiceLine.RowID')"
            " ORDER BY Name",
        };
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const char* q : queries) {
            std::vector<std::string> rows;
            for (const engine::Row& r : c.query(QString::fromLatin1(q)).rows) {
                QStringList cells;
                for (const QVariant& v : r)
                    cells << (v.isNull() ? u"NULL"_s : v.toString());
                rows.push_back(cells.join(u" | "_s).toStdString());
            }
            out.emplace_back(q, std::move(rows));
        }
        return out;
    }
};

TEST_P(YearClosingStockTest, CarriesEveryWarehousesStockAtItsValue)
{
    ASSERT_TRUE(receive(doc({at(kA, 10, 100), at(kA, 5, 130, u"101"_s), at(kB, 4, 50)})).ok());
    ASSERT_TRUE(issue(doc({at(kA, 3)})).ok());
    // Neither C nor warehouse 101 controls stock: it gave out two it never had.
    db->exec(uR"sql(UPDATE KalaId SET CtrMojodi = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, kC}});
    db->exec(uR"sql(UPDATE AnbarId SET CtrlMojodi = 0 WHERE A_Code = '101')sql"_s);
    ASSERT_TRUE(issue(doc({at(kC, 2, 0, u"101"_s)})).ok());
    registerYear();

    const engine::ProcResult r = closeYear();
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();

    auto next = inst->connect(u"Shop_1404"_s);
    const struct {
        QString anbar, kala;
        double qty;
        qint64 value; // rials
    } expected[] = {
        // kA: 12 left of 1,650 less 3 at the average of 110: 1,320 over 7 and 5.
        {u"100"_s, kA, 7, 770},
        {u"101"_s, kA, 5, 550},
        {u"100"_s, kB, 4, 200},
        {u"101"_s, kC, -2, 0},
    };
    for (const auto& e : expected) {
        const auto row = next->query(uR"sql(
            SELECT Mojodi, BYearMojodi, Arzesh_FIFO FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                                     {{u"A"_s, e.anbar}, {u"K"_s, e.kala}});
        ASSERT_EQ(row.rowCount(), 1) << e.anbar.toStdString();
        EXPECT_EQ(row.rows[0][0].toDouble(), e.qty);
        EXPECT_EQ(row.rows[0][1].toDouble(), e.qty);
        EXPECT_EQ(row.rows[0][2].toLongLong(), e.value * 10000) << e.anbar.toStdString();
    }
    // Each item's total is the closed year's valuation at the closing date, to the rial.
    for (const server::stock::StockValue& v : server::stock::stockValueAt(*db, u"1403/12/29"_s, u'A'))
        EXPECT_EQ(next->scalar(uR"sql(SELECT SUM(Arzesh_FIFO) FROM Inventory WHERE K_Code = :K)sql"_s,
                               {{u"K"_s, v.kCode}})
                      .toLongLong(),
                  v.value)
            << v.kCode.toStdString();
    // The goods themselves came along; no stock row elsewhere.
    EXPECT_EQ(next->scalar(uR"sql(SELECT COUNT(*) FROM Inventory WHERE Mojodi <> 0)sql"_s).toInt(), 4);

    // The stock came in opening notes brought over by the closing, which the opening-stock entry leaves
    // alone; the next year values it from them and its average starts at the carried value.
    EXPECT_EQ(count(*next, uR"sql(
                  SELECT COUNT(*) FROM H_Ghabz WHERE Type_ghabz = 0 AND GH_Kind = 13 AND NuGhabz <= -1)sql"_s),
              1);
    EXPECT_EQ(count(*next, uR"sql(
                  SELECT COUNT(*) FROM H_Ghabz WHERE Type_ghabz = 1 AND GH_Kind = 13 AND NuGhabz <= -1)sql"_s),
              1);
    EXPECT_EQ(count(*next, uR"sql(SELECT SUM(Arzesh) FROM D_Resid)sql"_s), 1520 * 10000);
    EXPECT_EQ(double(server::stock::averageUnitValue(*next, kA).value_or(0)), 110 * 10000);
    EXPECT_EQ(
        next->scalar(uR"sql(SELECT Q_BYM FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}}).toDouble(),
        12);
    for (const server::stock::StockValue& v : server::stock::stockValueAt(*next, u"1404/01/01"_s, u'A'))
        EXPECT_EQ(v.value, v.kCode == kA ? 1320 * 10000 : v.kCode == kB ? 200 * 10000 : 0)
            << v.kCode.toStdString();
    expectConsistent(*next);
    EXPECT_EQ(next->call(u"Del_BY_M;1"_s, {{u"A_Code"_s, u"100"_s}, {u"K_Code"_s, kA}}).returnValue,
              server::stock::BymBroughtOver);
}

TEST_P(YearClosingStockTest, CarriesVariantsAndATransferReplacesTheCarriedNotes)
{
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    setFlags(kC, false, false, true);
    Doc in = doc({at(kA, 10, 100), at(kB, 8, 50), at(kC, 3, 200)});
    addModel(in, 0, u"100"_s, kA, u"M1"_s, 6, {{u"C1"_s, 4}, {u"C2"_s, 2}});
    addModel(in, 0, u"100"_s, kA, u"M2"_s, 4);
    addBatch(in, 1, u"100"_s, kB, u"B1"_s, 5);
    addBatch(in, 1, u"100"_s, kB, u"B2"_s, 3, u"1405/06/31"_s);
    addSerials(in, 2, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    ASSERT_TRUE(receive(in).ok());
    Doc out = doc({at(kA, 5), at(kB, 6), at(kC, 2)});
    addModel(out, 0, u"100"_s, kA, u"M1"_s, 3, {{u"C1"_s, 3}});
    addModel(out, 0, u"100"_s, kA, u"M2"_s, 2);
    addBatch(out, 1, u"100"_s, kB, u"B1"_s, 5);
    addBatch(out, 1, u"100"_s, kB, u"B2"_s, 1);
    addSerials(out, 2, u"100"_s, kC, {u"S1"_s, u"S3"_s});
    ASSERT_TRUE(issue(out).ok());
    registerYear();
    const engine::ProcResult r = closeYear();
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();

    auto next = inst->connect(u"Shop_1404"_s);
    const struct {
        const char* sql;
        double expected;
    } carried[] = {
        {"SELECT Mojodi FROM Model_Inventory WHERE M_Code = 'M1'", 3},
        {"SELECT Mojodi FROM Model_Inventory WHERE M_Code = 'M2'", 2},
        {"SELECT Mojodi FROM Color_Model_Inventory WHERE C_Code = 'C1'", 1},
        {"SELECT Mojodi FROM Color_Model_Inventory WHERE C_Code = 'C2'", 2},
        {"SELECT COUNT(*) FROM Exp_Inventory WHERE BatchNo = 'B1'", 0},
        {"SELECT Mojodi FROM Exp_Inventory WHERE BatchNo = 'B2'", 2},
        {"SELECT COUNT(*) FROM Exp_Inventory WHERE BatchNo = 'B2' AND Exp_ShDate = '1405/06/31'", 1},
        {"SELECT SUM(Mojodi) FROM S_Inventory WHERE SerialNu = 'S2'", 1},
        {"SELECT COUNT(*) FROM S_Inventory WHERE SerialNu <> 'S2'", 0},
        {"SELECT COUNT(*) FROM S_Resid", 1},
    };
    for (const auto& c : carried)
        EXPECT_EQ(count(*next, QString::fromLatin1(c.sql)), c.expected) << c.sql;
    expectConsistent(*next);

    // The new year sells two of B; then the closed year, reopened, takes in six more and is carried
    // again: one set of carried notes, the new year's sale still there.
    {
        auto sale = inst->connect(u"Shop_1404"_s);
        std::swap(db, sale);
        Doc s = doc({at(kB, 2)});
        addBatch(s, 0, u"100"_s, kB, u"B2"_s, 2);
        ASSERT_TRUE(issue(s, server::stock::CostBasis::Average, u"1404/02/01"_s).ok());
        std::swap(db, sale);
    }
    Doc late = doc({at(kB, 6, 50)});
    addBatch(late, 0, u"100"_s, kB, u"B3"_s, 6);
    ASSERT_TRUE(receive(late).ok());
    auto m = inst->connect();
    m->exec(
        uR"sql(UPDATE Active_Year SET A_Year = (SELECT Year_Id FROM Years WHERE Year_DbNAme = 'Shop_1403'))sql"_s);
    const engine::ProcResult again = closeYear();
    ASSERT_EQ(again.returnValue, server::company::kNewYearCreated)
        << again.output(u"ErrDetailCode"_s).toInt();
    EXPECT_EQ(count(*next, uR"sql(SELECT COUNT(*) FROM H_Ghabz WHERE GH_Kind = 13)sql"_s), 1);
    EXPECT_EQ(next->scalar(uR"sql(SELECT Mojodi FROM Inventory WHERE A_Code = '100' AND K_Code = :K)sql"_s,
                           {{u"K"_s, kB}})
                  .toDouble(),
              6);
    EXPECT_EQ(count(*next, uR"sql(SELECT Mojodi FROM Exp_Inventory WHERE BatchNo = 'B3')sql"_s), 6);
    EXPECT_EQ(count(*next, uR"sql(SELECT Mojodi FROM Exp_Inventory WHERE BatchNo = 'B2')sql"_s), 0);
    EXPECT_EQ(
        next->scalar(uR"sql(SELECT Q_BYM FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kB}}).toDouble(), 8);
    expectConsistent(*next);
}

TEST_P(YearClosingStockTest, TheSetWriterGivesTheRowsOfTheNoteByNotePath)
{
    // Three lines a note: item B's two warehouses fall into two notes, so its average is read and stored
    // twice; quantities that are no whole numbers.
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    setFlags(kC, false, false, true);
    Doc in = doc({at(kA, 10, 100), at(kA, 3, 130, u"101"_s), at(kB, 7.5, 50.3), at(kB, 2.25, 55.7, u"101"_s),
                  at(kC, 3, 200)});
    addModel(in, 0, u"100"_s, kA, u"M1"_s, 6, {{u"C1"_s, 4}, {u"C2"_s, 2}});
    addModel(in, 0, u"100"_s, kA, u"M2"_s, 4);
    addModel(in, 1, u"101"_s, kA, u"M2"_s, 3);
    addBatch(in, 2, u"100"_s, kB, u"B1"_s, 5);
    addBatch(in, 2, u"100"_s, kB, u"B2"_s, 2.5, u"1405/06/31"_s);
    addBatch(in, 3, u"101"_s, kB, u"B1"_s, 2.25);
    addSerials(in, 4, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    ASSERT_TRUE(receive(in).ok());
    Doc out = doc({at(kA, 1, 0, u"101"_s), at(kC, 1)});
    addModel(out, 0, u"101"_s, kA, u"M2"_s, 1);
    addSerials(out, 1, u"100"_s, kC, {u"S2"_s});
    ASSERT_TRUE(issue(out).ok());
    registerYear();

    server::company::setCarriedStockWriting({true, 3});
    engine::ProcResult r = closeYear();
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();
    const auto noteByNote = stockRows(*inst->connect(u"Shop_1404"_s));
    // The next year unregistered again, as a run stopped before the master's rows leaves it; the rerun
    // builds it afresh (the closing vouchers stand, so the closed year is as it was).
    {
        auto m = inst->connect();
        m->exec(uR"sql(
            UPDATE Active_Year SET A_Year = (SELECT Year_Id FROM Years WHERE Year_DbNAme = 'Shop_1403'),
                L_Year = (SELECT Year_Id FROM Years WHERE Year_DbNAme = 'Shop_1403'))sql"_s);
        m->exec(uR"sql(UPDATE Years SET Next_Year_Id = NULL, Create_Next_Year = 0, Trans_Hesab = 0)sql"_s);
        m->exec(uR"sql(DELETE FROM Years WHERE Year_DbNAme = 'Shop_1404')sql"_s);
    }
    server::company::setCarriedStockWriting({false, 3});
    r = closeYear();
    ASSERT_EQ(r.returnValue, server::company::kNewYearCreated) << r.output(u"ErrDetailCode"_s).toInt();
    auto next = inst->connect(u"Shop_1404"_s);
    const auto atOnce = stockRows(*next);

    ASSERT_EQ(noteByNote.size(), atOnce.size());
    for (size_t t = 0; t < atOnce.size(); ++t)
        EXPECT_EQ(noteByNote[t].second, atOnce[t].second) << atOnce[t].first;
    EXPECT_EQ(count(*next, uR"sql(SELECT COUNT(*) FROM H_Ghabz WHERE GH_Kind = 13)sql"_s), 2);
    EXPECT_EQ(count(*next, uR"sql(SELECT COUNT(*) FROM C_Resid)sql"_s), 2);
    EXPECT_EQ(count(*next, uR"sql(SELECT COUNT(*) FROM S_Resid)sql"_s), 2);
    expectConsistent(*next);
}

OUTLET_ON_ALL_ENGINES(YearClosingStockTest);

} // namespace
