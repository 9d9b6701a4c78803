#pragma once

// The writers of the counter back office's master records, one transaction each: sale stations,
// cashiers (with their two accounts), cashier groups, work schedules and their turns. Each header enum
// lists a procedure's codes in the order they are checked. Every conditional edit is one statement that
// answers whether it updated; deletions ask server/core/UsageChecks, where the invoice, work-shift and
// shift tables register their refusals under the subjects below.

#include "server/engine/Connection.h"

namespace server::pos
{

void registerPosProcedures();

// Usage subjects of the deletions; the key is the record's id (Ch_Id, Chr_Id, ChrG_Id, the schedule's or
// the turn's Row_Id).
inline constexpr const char* kCashUsageSubject = "Cash";
// The main cash box's code: the back office's own counter sales (the courier's deliveries, the year
// closing's settled sales) are those of this box.
inline constexpr const char* kMainCashCode = "Chash1";
inline constexpr const char* kCashierUsageSubject = "Cashier";
inline constexpr const char* kCashierGroupUsageSubject = "CashierGroup";
inline constexpr const char* kScheduleUsageSubject = "PosSchedule";
inline constexpr const char* kTurnUsageSubject = "PosTurn";

// The connection-local turn list a schedule dialog fills (#TmpDSchedule: RowId, PS_Name, AzTime,
// TaTime), dropped when present and made again; New_Pos_Schedule and New_Pos_Turns read it on the same
// connection.
void prepareTmpDSchedule(engine::Connection& db);

// New_Cash: Ch_Name, Ch_Place, Ch_Pcname, Ch_Ip (any form NormalizeIPAddress reads), P1_/P2_IsActive,
// _Qty, _Name, _FileName, MoneyBox_/Display_/Balance_IsActive and _Port, Defult_A_Code, Defult_G_Code.
// Outputs Ch_Id and Ch_Code (one past the counter Cash.Code).
enum NewCashResult {
    CashCreated = 1,
    CashFailed = -1, // a value the dialog would have refused (name, computer name, address, devices)
    CashNoHeading = -6,
    CashNameTaken = -4,
    CashPcNameTaken = -7,
    CashIpTaken = -5,
};

// Edit_Cash (ours): Ch_Id and New_Cash's values; an empty place is stored as empty text and an unticked
// printer or device as false, empty texts and 0 copies. Updates only when no other station has the name,
// the computer name or the address.
enum EditCashResult {
    CashEdited = 1,
    EditCashFailed = -1,
    EditCashMissing = -2,
    EditCashTaken = -4,
};

// Del_Cash: Row (Ch_Id).
enum DelCashResult {
    CashDeleted = 100,
    DelCashFailed = -5, // no such station
    CashHasInvoices = -4,
    CashInWorkShift = -3,
    CashHasCardTerminals = -2, // ours: card terminals are bound to it
};

// New_Cashier: Chr_Name, Chr_Famil, Chr_Username (enciphered by the caller), Chr_Pass (the typed
// password: only its hash is kept), Chr_GroupId, Chr_IsActive, Max_FreeOf_Kala, Chr_Kind. Outputs Chr_Id
// and Chr_Code.
enum NewCashierResult {
    CashierCreated = 1,
    CashierFailed = -1, // empty names or password, a password over 20 characters, no such group
    CashierNoHeading = -3,
    CashierNoSubAddHeading = -5,
    CashierUserTaken = -4,
    CashierHeadingPosted = -8,
    CashierNoFreeCode = -10,
};

// Edit_Cashier (ours): Chr_Id and New_Cashier's values; the password is hashed again. Updates only when
// no other cashier has the user name.
enum EditCashierResult {
    CashierEdited = 1,
    EditCashierFailed = -1,
    EditCashierMissing = -2,
    EditCashierUserTaken = -4,
};

// Del_Cashier: Chr_Id.
enum DelCashierResult {
    CashierDeleted = 1,
    DelCashierFailed = -5,
    CashierHasInvoices = -4,
    CashierInWorkShift = -3,
};

// New_CashierGroup: ChrG_Name, ChrG_Capability (20 characters of '0'/'1'), ChrG_Accessibility (2),
// ChrG_Kind. Output ChrG_Id.
enum NewCashierGroupResult { CashierGroupCreated = 1, CashierGroupFailed = -1 };

// Edit_CashierGroup (ours): ChrG_Id and the three values.
enum EditCashierGroupResult {
    CashierGroupEdited = 1,
    EditCashierGroupFailed = -1,
    EditCashierGroupMissing = -2,
};

// Del_CashierGroup: ChrG_Id.
enum DelCashierGroupResult {
    CashierGroupDeleted = 100,
    DelCashierGroupFailed = -5,
    CashierGroupHasCashiers = -1,
};

// New_Pos_Schedule: PS_HName, PS_Desc, PS_AzDate, PS_TaDate (dates or ISO date texts); the turns are the
// rows of #TmpDSchedule. Output Row_Id.
enum NewScheduleResult {
    ScheduleCreated = 1,
    ScheduleFailed = -1, // no name, an end before the start, a bad or overlapping turn
    ScheduleOverlaps = -3,
};

// Edit_Pos_Schedule (ours): Row_Id and New_Pos_Schedule's header values. Updates only when no other
// schedule overlaps the new range.
enum EditScheduleResult {
    ScheduleEdited = 1,
    EditScheduleFailed = -1,
    EditScheduleMissing = -2,
    EditScheduleOverlaps = -3,
};

// New_Pos_Turns (ours): P_RowId; every row of #TmpDSchedule becomes a turn of the schedule.
enum NewTurnsResult {
    TurnsCreated = 1,
    TurnsFailed = -1, // no rows, or a bad or overlapping turn
    TurnsScheduleMissing = -2,
};

// Edit_Pos_Turn (ours): Row_Id, PS_DName, PS_AzTime, Ps_TaTime. Updates only when the turn overlaps no
// other turn of its schedule.
enum EditTurnResult {
    TurnEdited = 1,
    EditTurnFailed = -1,
    EditTurnMissing = -2,
    EditTurnOverlaps = -3,
};

// Del_PSchedule: Type 1 deletes the schedule HRow with its turns, Type 0 the turn DRow.
enum DelScheduleResult {
    ScheduleDeleted = 1,
    DelScheduleFailed = -1, // no such schedule or turn
    ScheduleTurnsInWorkShift = -4,
    TurnInWorkShift = -3,
    TurnInShift = -2,
};

// Two turns [a, t] and [s, e] ("hh:nn:ss" texts) overlap: the rule the dialog and the writers share.
bool turnsOverlap(const QString& a, const QString& t, const QString& s, const QString& e);
// A time text "hh:nn:ss" of a real time of day.
bool isTurnTime(const QString& text);

} // namespace server::pos
