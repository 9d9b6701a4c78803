#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// The vouchers a fiscal year keeps by rule rather than by hand: the opening voucher (CR_Heads_BeginYear),
// the daily voucher opened at connect (SetFixLastSanad), and the removal of empty vouchers
// (Del_EmptySanad).
void registerYearVoucherProcedures();

// The opening voucher's internal key and the number it is shown under (the year's first number).
inline constexpr int kOpeningVoucherKey = -1;
inline constexpr int kOpeningVoucherNumber = 1;

enum OpeningVoucherResult {
    OpeningExists = 0,
    OpeningCreated = 1,
    OpeningNumberTaken = -2, // another voucher holds the year's first number
};

// SetFixLastSanad's RETURN_VALUE. ActionType "NO" (or any other text) does nothing.
enum DailyVoucherResult {
    DailyNothingToDo = 0,
    DailyVoucherOpened = 1, // "NS", or "FL" whose last voucher could not be finalised (empty, unbalanced)
    DailyLastFinalisedAndOpened = 2, // "FL"
};

// Del_EmptySanad: the chosen numbers arrive as the table parameter EmptySanad (column M_Num).
enum EmptyVoucherResult {
    EmptyNoneChosen = -1,
    EmptyNoLongerEmpty = -2, // one of them gained a line, is the newest or a special voucher: nothing deleted
};

// The empty vouchers offered for deletion: shown number > 0, no line, below the newest number, neither the
// opening voucher nor a special voucher. Columns M_Num, Mandeh, Tarikh (the voucher's Solar date), by number.
engine::ResultSet emptyVouchers(engine::Connection& db);
// The statement of that list, for the forms' queries (no parameters).
QString emptyVouchersStatement();

} // namespace server::accounts
