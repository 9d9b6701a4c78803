#pragma once

// The statements of the shared lists over the counter back office's tables, so the data module and the
// hub read the same rows.

#include <QString>

namespace server::pos
{

// The stations with their default warehouse's A_Name and default buyer's G_Name (MSCash).
QString cashListSql();
// The counter-sale cashiers, Chr_Kind 'P' (TCashier), without their password hashes.
QString cashierListSql();
// The counter-sale cashier groups, ChrG_Kind 'P'.
QString cashierGroupListSql();
// The schedules with their dates as Solar texts (MsHSchadule).
QString scheduleListSql();
// The schedules as stored, dates as date-time texts (TPosShift).
QString scheduleTableSql();
// The turns of one schedule, bound as :P_RowId.
QString turnListSql();

} // namespace server::pos
