/*
 * Finds one active item for a search text with a single SELECT over KalaCodes, where the ORDER BY
 * ranks the roles and LIMIT 1 keeps the best match.
 */
#include "GoodsLookup.h"

#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace
{

int lookUpKala(engine::ProcedureContext& ctx)
{
    const QString text = ctx.param(u"EdSearch"_s).toString().trimmed();
    const QString warehouse = ctx.param(u"A_Code"_s).toString().trimmed();
    // Set before the early returns, so a caller reads an empty code when nothing is found.
    ctx.setOutput(u"K_Code"_s, QString());
    if (text.isEmpty())
        return KalaNotFound;
    // If the text is one item's user code and another's barcode, they rank 2 and 3 and the user
    // code wins.
    const engine::ResultSet found = ctx.db.query(uR"sql(
            SELECT C.K_Code FROM KalaCodes C JOIN KalaId K ON K.K_Code = C.K_Code
            WHERE C.Code = :Text AND K.Active = 1
            AND (:A_Code = '' OR EXISTS (SELECT 1 FROM Inventory I WHERE I.K_Code = C.K_Code
            AND I.A_Code = :A_Code))
            ORDER BY CASE C.Role WHEN 'AC' THEN 1 WHEN 'UC' THEN 2 WHEN 'BC' THEN 3 WHEN 'FC' THEN 4
            ELSE 5 END, C.K_Code LIMIT 1)sql"_s,
                                                 {{u"Text"_s, text}, {u"A_Code"_s, warehouse}});
    if (found.isEmpty())
        return KalaNotFound;
    ctx.setOutput(u"K_Code"_s, found.rows.first().first());
    return KalaFound;
}

} // namespace

void registerGoodsLookup()
{
    engine::procedures().add(u"uspLockUpKala"_s, lookUpKala);
}

} // namespace server::goods
