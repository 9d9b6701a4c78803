#pragma once

namespace server::core
{

// `_TreeListOfReport` (master database, parameter Co_Id): the company's template groups and templates
// as one tree, in a single result set. A group row has Parent_Id 0 and Rep_ID its RG_RowID; a template
// row has Parent_Id its group's RG_RowID (-1 when its group is gone) and Rep_ID its RepId. The two key
// spaces overlap, so RowKind ('G' or 'R') tells them apart and TreeKey/TreeParent ("G12", "R40") are keys
// unique in the tree. Columns: Parent_Id, Rep_ID, Name, BaseOnID, RepUserDesc, RepFileSize, RowKind,
// IsSystemGroup, TreeKey, TreeParent. Groups come first (system groups, then by key), each template
// under its group by name.
void registerReportTreeProcedure();

} // namespace server::core
