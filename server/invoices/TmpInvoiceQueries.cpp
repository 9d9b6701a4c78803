/*
 * Reads temporary invoice lines and works out their discount percent after the query.
 * tmpInvoiceLines runs its own SQL and passes each row through discountPercent; the two statement
 * functions only return SQL text, and the lines one needs :Id bound.
 */
#include "TmpInvoiceQueries.h"

#include "base/Currency.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

double discountPercent(qint64 takhfif, const QVariant& price, double quantity)
{
    const double p = price.isNull() ? 1.0 : double(price.toLongLong());
    // A NULL price passes this test and is divided as one rial further down; a stored price of 0
    // or a zero quantity would make the divisor zero.
    if ((!price.isNull() && price.toLongLong() == 0) || quantity == 0)
        return 0;
    // Both amounts are ten-thousandths, so their ratio needs no scaling; price 1 of a NULL price is one
    // rial.
    const double divisor = price.isNull() ? 10000.0 * quantity : p * quantity;
    // Multiplying by 100 again before nearbyint keeps two decimals: discount 50000, price 200000
    // and quantity 3 give 8.333, then 833, then 8.33.
    return std::nearbyint(100.0 * double(takhfif) / divisor * 100.0) / 100.0;
}

engine::ResultSet tmpInvoiceLines(engine::Connection& db, qint64 headerId, bool awards)
{
    // The inner join leaves out a line whose item is not in KalaId; a missing unit or warehouse
    // only makes its name NULL.
    engine::ResultSet rows = db.query(uR"sql(
        SELECT D.RowID, D.Id, D.K_Kind, D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif,
            D.Sum_Price - D.Takhfif + D.K_Tax + CASE WHEN D.K_Kind = 'F' THEN D.K_Duty ELSE 0 END AS Sum_Price,
            D.Sum_Price AS Line_Sum_Price, D.K_Profit, D.K_Tax, D.K_Duty, D.Hazineh, D.CtrMojodi, D.K_Width,
            D.K_Height, D.K_Num, D.K_Weight, D.KAward_PId, K.K_Name1, K.K_Thickness, K.K_PrKH AS List_PrKh,
            K.K_PrFo AS List_PrFo, K.K_PrRe AS List_PrRe, K.P_Fo2, U.Name, A.A_Name
        FROM TmpDFactor D
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.Id = :Id AND D.K_Kind = :Kind
        ORDER BY D.RowID)sql"_s,
                                      {{u"Id"_s, headerId}, {u"Kind"_s, awards ? u"A"_s : u"F"_s}});
    const int takhfif = rows.columnIndex(u"Takhfif"_s);
    const int price = rows.columnIndex(u"Price"_s);
    const int qty = rows.columnIndex(u"K_Qty1"_s);
    rows.columns << u"Darsad"_s;
    for (engine::Row& row : rows.rows)
        row << discountPercent(row[takhfif].toLongLong(), row[price], row[qty].toDouble());
    return rows;
}

QString unfinishedInvoicesStatement()
{
    return uR"sql(
        SELECT Id, NuFactor, Tarikh_faktor AS Tarikh, Note, TDesc, Un_Takhfif, Sum_Takhfif, Sum_Price,
            Tot_Takhfif, Tot_Price, RefNu, Sum_Tax, Items
        FROM TmpHFactor ORDER BY Id DESC)sql"_s;
}

QString unfinishedInvoiceLinesStatement()
{
    // Sum_Price is the stored gross here, not the shown amount of tmpInvoiceLines, and a line
    // whose item is missing stays, with a NULL name.
    return uR"sql(
        SELECT D.Id, D.RowID AS RowId, D.K_Code, K.K_Name1, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif, D.Sum_Price,
            D.K_Tax, A.A_Name
        FROM TmpDFactor D
        LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.Id = :Id ORDER BY D.RowID)sql"_s;
}

} // namespace server::invoices
