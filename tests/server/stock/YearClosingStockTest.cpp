// The stock a closed year carries into the next one: every warehouse's quantity of every item, valued at
// the closing date by the chosen method, the item's value shared over its warehouses without a rial lost.
#include "StockFixture.h"

#include "server/company/closing/NextYearCreation.h"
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
};

TEST_P(YearClosingStockTest, CarriesEveryWarehousesStockAtItsValue)
{
    ASSERT_TRUE(receive(doc({at(kA, 10, 100), at(kA, 5, 130, u"101"_s), at(kB, 4, 50)})).ok());
    ASSERT_TRUE(issue(doc({at(kA, 3)})).ok());
    registerYear();

    auto m = inst->connect();
    const engine::ProcResult r =
        m->call(u"_Create_New_Years;1"_s, {{u"WithCloseOldYear"_s, true},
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
    EXPECT_EQ(next->scalar(uR"sql(SELECT COUNT(*) FROM Inventory WHERE Mojodi <> 0)sql"_s).toInt(), 3);
}

OUTLET_ON_ALL_ENGINES(YearClosingStockTest);

} // namespace
