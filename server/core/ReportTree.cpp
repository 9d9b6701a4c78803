#include "ReportTree.h"

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

void registerReportTreeProcedure()
{
    engine::procedures().add(u"_TreeListOfReport"_s, [](engine::ProcedureContext& ctx) {
        const engine::Params co{{u"Co"_s, ctx.param(u"Co_Id"_s)}};
        const engine::ResultSet groups = ctx.db.query(uR"sql(
            SELECT RG_RowID, RG_Name, IsSystemGroup FROM RepGroup WHERE Co_Id = :Co
            ORDER BY IsSystemGroup DESC, RG_RowID)sql"_s,
                                                      co);
        const engine::ResultSet items = ctx.db.query(uR"sql(
            SELECT RepId, GroupID, RepFileName, BaseOnID, RepUserDesc, RepFileSize FROM RepItem
            WHERE Co_ID = :Co ORDER BY RepFileName, RepId)sql"_s,
                                                     co);
        engine::ResultSet tree;
        tree.columns = {u"Parent_Id"_s,   u"Rep_ID"_s,  u"Name"_s,          u"BaseOnID"_s, u"RepUserDesc"_s,
                        u"RepFileSize"_s, u"RowKind"_s, u"IsSystemGroup"_s, u"TreeKey"_s,  u"TreeParent"_s};
        QSet<int> groupIds;
        for (int r = 0; r < groups.rowCount(); ++r) {
            const int id = groups.value(r, u"RG_RowID"_s).toInt();
            groupIds.insert(id);
            tree.rows.append({0, id, groups.value(r, u"RG_Name"_s), QVariant(), QVariant(), QVariant(),
                              u"G"_s, groups.value(r, u"IsSystemGroup"_s).toInt(), u"G%1"_s.arg(id),
                              QString()});
        }
        for (const int pass : {0, 1}) { // templates of a group, then those whose group is gone
            for (int r = 0; r < items.rowCount(); ++r) {
                const QVariant group = items.value(r, u"GroupID"_s);
                const bool placed = !group.isNull() && groupIds.contains(group.toInt());
                if (placed != (pass == 0))
                    continue;
                const int id = items.value(r, u"RepId"_s).toInt();
                const QVariant base = items.value(r, u"BaseOnID"_s);
                tree.rows.append({placed ? group.toInt() : -1, id, items.value(r, u"RepFileName"_s),
                                  base.isNull() || base.toInt() == 0 ? QVariant() : base,
                                  items.value(r, u"RepUserDesc"_s), items.value(r, u"RepFileSize"_s), u"R"_s,
                                  0, u"R%1"_s.arg(id), placed ? u"G%1"_s.arg(group.toInt()) : QString()});
            }
        }
        ctx.addResultSet(std::move(tree));
        return 0;
    });
}

} // namespace server::core
