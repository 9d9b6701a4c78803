#include "TmpInvoiceTaxes.h"

#include "GeneralUnit.h"

using namespace Qt::Literals::StringLiterals;

void RecomputeTmpTaxes(engine::Connection& db, qint64 tmpId, bool taxed)
{
    db.exec(uR"sql(UPDATE TmpDFactor SET K_Tax = 0, K_Duty = 0 WHERE Id = :Id)sql"_s, {{u"Id"_s, tmpId}});
    if (!taxed)
        return;
    const engine::ResultSet r = db.query(uR"sql(
        SELECT T.RowID, T.K_Code, T.Takhfif, T.Price, T.K_Qty1 FROM TmpDFactor T
        JOIN KalaId K ON K.K_Code = T.K_Code WHERE T.Id = :Id AND K.HasTax = 1)sql"_s,
                                         {{u"Id"_s, tmpId}});
    for (const auto& row : r.rows) {
        const TaxDuty t = CalcKalaTaxDuty(row[1].toString(), Currency::fromRaw(row[2].toLongLong()),
                                          Currency::fromRaw(row[3].toLongLong()), row[4].toDouble());
        db.exec(uR"sql(UPDATE TmpDFactor SET K_Tax = :Tax, K_Duty = :Duty WHERE RowID = :R)sql"_s,
                {{u"Tax"_s, QVariant::fromValue(t.tax)},
                 {u"Duty"_s, QVariant::fromValue(t.duty)},
                 {u"R"_s, row[0]}});
    }
}
