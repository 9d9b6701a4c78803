#pragma once

// Invoices the roads issue through the issuing procedures: a temporary invoice of one line, issued.

#include "server/engine/Connection.h"
#include "server/invoices/InvoiceIds.h"

#include <QString>

namespace roadtest
{

// `qty` of the item at `price` rials in the warehouse, issued as `procedure` numbered `number` for the
// party; the procedure's answer.
inline int issueOneLineInvoice(engine::Connection& year, const QString& procedure, const QString& numberParam,
                               qint64 number, const QString& partyParam, const QString& party,
                               const QString& warehouse, const QString& kala, double qty, qint64 price)
{
    using namespace Qt::Literals::StringLiterals;
    const qint64 tmp = year.call(u"New_TmpHFactor;1"_s).returnValue;
    engine::Transaction tx(year);
    year.exec(uR"sql(
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax, CtrMojodi)
        VALUES (:R, :H, 'F', :A, :K, :Q, :P, 0, 0, 1))sql"_s,
              {{u"R"_s, server::invoices::newLineRowId(year)},
               {u"A"_s, warehouse},
               {u"H"_s, tmp},
               {u"K"_s, kala},
               {u"Q"_s, qty},
               {u"P"_s, price * 10000}});
    tx.commit();
    return year
        .call(procedure, {{u"TmpId"_s, tmp},
                          {numberParam, number},
                          {partyParam, party},
                          {u"NuSanad"_s, 0},
                          {u"NuGhabz"_s, QVariant()}})
        .returnValue;
}

} // namespace roadtest
