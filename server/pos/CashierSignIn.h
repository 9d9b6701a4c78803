#pragma once

// A cashier signing in at the station this computer is, and the check every counter-sale change runs
// first: the shift still open for the cashier there, its working hours not over, the previous shift's
// money entered, no restriction from the head office. Both read only.

#include <QString>

namespace server::pos
{

void registerCashierSignIn();

// Pos_CashierSignIn (ours): PcName (this computer's name), Chr_Username (the stored, enciphered name),
// EnteredPass. The station is the Cash row of the computer; the name and password are compared here, by the
// engine, and a wrong name is told as a wrong password. Outputs of an accepted sign-in: the station (Ch_Code,
// Ch_Name, Defult_A_Code, Defult_G_Code, P1_Name, P1_Qty, P1_FileName, P2_Name, P2_Qty, P2_FileName of the
// active printers, empty otherwise), the cashier (Chr_Code, Chr_Name, Chr_Famil) and its group's
// ChrG_Capability ("" without a group). The result set: the open shifts of today (and yesterday's
// overnight shift while its turn runs) whose turn has the cashier at this station, PSh_ID, PSh_Code,
// PS_DName, PS_AzTime, Ps_TaTime, ShiftDate (Solar), by the turn's start.
enum CashierSignInResult {
    CashierSignedIn = 1,
    SignInUnknownStation = -1,
    SignInWrongPassword = -2, // no such cashier or not its password: the two are not told apart
    SignInCashierInactive = -3,
    SignInNoShift = -4,     // no shift of today is open
    SignInNotAssigned = -5, // none of today's open shifts has the cashier's turn at this station
};

// Pos_CanWorkInShift (ours): PSh_ID, Ch_Code, Chr_Code. Outputs ServerTime ("hh:mm:ss") and, with
// ShiftPreviousUnsettled, PrevShift. The checks run in this order.
enum CanWorkInShiftResult {
    ShiftWorkAllowed = 1,
    ShiftClosedForCashier = -1,  // the closing row of the cashier at the station, or the shift closed or gone
    ShiftHoursOver = -2,         // the server's date and time at or past the shift's end
    ShiftPreviousUnsettled = -3, // an earlier shift's unposted sales without their settlement rows
    ShiftHeadOfficeRestricts = -4,
};

// The end of a shift as an ISO date-time: its date at the turn's end, the next day when the turn ends
// before it starts. Empty when the date or the time is not one.
QString shiftEndOf(const QString& shiftDate, const QString& turnStart, const QString& turnEnd);

} // namespace server::pos
