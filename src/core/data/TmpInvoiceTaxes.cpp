#include "TmpInvoiceTaxes.h"

using namespace Qt::Literals::StringLiterals;

bool RecomputeTmpTaxes(engine::Connection& db, qint64 tmpId, bool taxed)
{
    // Set_TmpFactorTax answers 1 when it set the lines, -1 when the header is gone.
    return db.call(u"Set_TmpFactorTax;1"_s, {{u"Id"_s, tmpId}, {u"Taxed"_s, taxed ? 1 : 0}}).returnValue == 1;
}
