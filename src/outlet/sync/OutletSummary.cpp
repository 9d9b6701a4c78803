// The daily summary and the stock list: what the background run sends, and the console's summary button.
#include "OutletSyncData.h"

#include "base/Currency.h"
#include "core/data/TMSConnection.h"
#include "outlet/soap/TextFormats.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

struct SummaryKey {
    qint64 shift = 0;
    QString station, cashier;
};

// Every (shift, station, cashier) of the date's shifts with sales or returns; every shift of the date,
// not one of them.
QList<SummaryKey> summaryKeys(engine::Connection& c, const QDate& date)
{
    const engine::ResultSet r = c.query(uR"sql(
        SELECT K.PSh_ID, K.Cash_Code, K.Cashier_Code FROM (
            SELECT T.PSh_ID, T.Cash_Code, T.Cashier_Code FROM H_Tillery T
            UNION
            SELECT B.PSh_ID, B.PBV_Cash_Code, B.PBV_Cashier_Code FROM Pos_BVajh B
        ) K
        WHERE K.PSh_ID IN (SELECT S.PSh_ID FROM Pos_ShiftH S WHERE SUBSTR(S.ShiftDate, 1, 10) = :D)
          AND K.Cash_Code IS NOT NULL AND K.Cashier_Code IS NOT NULL
        ORDER BY K.PSh_ID, K.Cash_Code, K.Cashier_Code)sql"_s,
                                        {{u"D"_s, date.toString(u"yyyy-MM-dd"_s)}});
    QList<SummaryKey> keys;
    for (const engine::Row& row : r.rows)
        keys.push_back({row[0].toLongLong(), row[1].toString(), row[2].toString()});
    return keys;
}

} // namespace

bool TOutletSyncData::SendSummaryDataToCenter(const QDate& serverDate)
{
    if (!ConnectToCenter())
        return false;

    bool complete = true; // every read and every call went through
    QList<SummaryKey> keys;
    try {
        m_connection.run(engine::Phase::Open,
                         [&](engine::Connection& c) { keys = summaryKeys(c, serverDate); });
    } catch (const std::exception& e) {
        // What was read is still sent; the answer says that it was not all.
        LogBadMessage(u"Get Pos BVajh Data"_s, QString::fromUtf8(e.what()));
        complete = false;
    }

    for (const SummaryKey& k : keys) {
        const engine::Params key{{u"S"_s, k.shift}, {u"C"_s, k.station}, {u"R"_s, k.cashier}};
        qint64 foQty = 0, bfoQty = 0;
        Currency foPrice, bfoPrice;
        try {
            m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
                const engine::ResultSet sales = c.query(uR"sql(
                    SELECT COUNT(*) AS N,
                           COALESCE(SUM(SumPrice), 0) + COALESCE(SUM(Sum_Tax), 0) + COALESCE(SUM(Tot_Af), 0)
                         - COALESCE(SUM(SumTakhfif), 0) - COALESCE(SUM(UnTakhfif), 0) - COALESCE(SUM(Tot_Ka), 0)
                           AS Price
                    FROM H_Tillery WHERE PSh_ID = :S AND Cash_Code = :C AND Cashier_Code = :R)sql"_s,
                                                        key);
                foQty = sales.value(0, u"N"_s).toLongLong();
                foPrice = Currency::fromRaw(sales.value(0, u"Price"_s).toLongLong());
                const engine::ResultSet returns = c.query(uR"sql(
                    SELECT COUNT(*) AS N, COALESCE(SUM(PBV_Price), 0) AS Price FROM Pos_BVajh
                    WHERE PSh_ID = :S AND PBV_Cash_Code = :C AND PBV_Cashier_Code = :R)sql"_s,
                                                          key);
                bfoQty = returns.value(0, u"N"_s).toLongLong();
                bfoPrice = Currency::fromRaw(returns.value(0, u"Price"_s).toLongLong());
            });
        } catch (const std::exception& e) {
            LogBadMessage(u"Get Pos BVajh Data"_s, QString::fromUtf8(e.what()));
            complete = false;
        }
        soap::Record rq = Request(u"OzUpdateSummary"_s);
        rq.setInteger(u"OzShiftID"_s, k.shift)
            .setText(u"OzChCode"_s, k.station)
            .setText(u"OzChrCode"_s, k.cashier)
            .setText(u"ShiftDate"_s, Today().toString(u"yyyy/MM/dd"_s))
            .setInteger(u"FoQty"_s, foQty)
            .setNumber(u"FoPrice"_s, foPrice.toDouble())
            .setInteger(u"BfoQty"_s, bfoQty)
            .setNumber(u"BfoPrice"_s, bfoPrice.toDouble());
        // The head office keeps one summary per triple: a summary sent again replaces the first.
        if (!CallLogged(rq, u"OzUpdateSummary"_s))
            complete = false;
    }
    return complete;
}

QString TOutletSyncData::BuildStockList()
{
    QList<soap::StockRow> rows;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // One read transaction: on SQLite (WAL) it never holds back a sale being saved, on PostgreSQL it
        // reads one snapshot; either way the list is the stock at one moment.
        engine::Transaction snapshot(c, engine::Transaction::Snapshot);
        const engine::ResultSet r =
            c.query(uR"sql(SELECT K_Code, Mojodi FROM Inventory ORDER BY K_Code, A_Code)sql"_s);
        snapshot.commit();
        rows.clear();
        for (const engine::Row& row : r.rows)
            rows.push_back({row[0].toString(), Currency::fromDouble(row[1].toDouble(), Rounding::HalfUp)});
    });
    return soap::stockList(rows);
}

bool TOutletSyncData::PutStockInCenter(const QString& strLstOzMojodi)
{
    soap::Record rq = Request(u"OzPutStockInCenter"_s);
    rq.setInteger(u"OzShiftID"_s, 0).setText(u"lstOzMojodi"_s, strLstOzMojodi);
    QString failure;
    if (!Call(rq, &failure)) {
        LogBadMessage(u"OzPutStockInCenter"_s, failure);
        return false;
    }
    return true;
}
