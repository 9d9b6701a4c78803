#pragma once

// The user-defined values of Defined_Value: one list per (Kind, Typ), a text at most once in its list
// (IX_Defined_Value), numbered by Num within the list.
//
// - New_Defined_Value;1 (Note, GreaterThan, LessThan, Def, ReadOnly, Kind, Typ): adds a value; its Num
//   comes from the list's counter row, locked and advanced inside the call's transaction, so two
//   workstations adding to one list get distinct numbers. RETURN_VALUE and the output Num: the new
//   number; output ID: the new row. A duplicate text fails with an error naming IX_Defined_Value.
// - VX_Rename_Defined_Value;1 (ID, Note): 1 renamed, 0 no such row, -1 read-only row (kept). A text
//   already in the list fails with an error naming IX_Defined_Value.
// - VX_Del_Defined_Value;1 (ID): 1 deleted, 0 no such row, -1 read-only row (kept).

namespace server::accounts
{

enum DefinedValueResult { DefinedValueDone = 1, DefinedValueMissing = 0, DefinedValueReadOnly = -1 };

void registerDefinedValueProcedures();

} // namespace server::accounts
