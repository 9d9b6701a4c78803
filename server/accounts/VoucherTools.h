#pragma once

#include "server/engine/Connection.h"

// The voucher editor's tools that write: chosen lines into a grade-2 voucher, the voucher date and the
// voucher description; and the connection's temporary list of chosen lines that CopySanad reads.
namespace server::accounts
{

void registerVoucherTools();

// TmpArticle: the connection's temporary table of chosen lines (ID, Acc_Code). Made empty (dropped first
// when it exists), filled with bound values, dropped after the call that reads it.
void makeTmpArticle(engine::Connection& db);
void addTmpArticle(engine::Connection& db, qint64 lineId, const QString& accCode);
void dropTmpArticle(engine::Connection& db);

// VX_Sanad_To_Grade2: copies chosen lines of a voucher into a grade-2 voucher, in one transaction, all or
// nothing. In: `A_Num` the source voucher's key; `Lines` a table of line `ID`s in the order wanted;
// `DestNum` the grade-2 voucher's number; `BuildDestIfNotExists` 1 makes it under that number when no
// grade-2 voucher has it. Out: `A_Num2` and `M_Num2` of the grade-2 voucher. Answers Grade2Moved; the
// refusals are listed in the order they are checked.
enum MoveToGrade2Result {
    Grade2Moved = 1,
    Grade2BelowOne = -4,
    Grade2OutOfRange = -8, // above the largest number a header may have
    Grade2NothingChosen = -6,
    Grade2NoSource = -7,
    Grade2NoVoucher = -2,
    Grade2CreateError = -3,
    Grade2Final = -1,
    Grade2LineMissing = -5, // a chosen line is no longer in the source voucher
};

// VX_Sanad_Date: sets User_Date (midnight of the day) and User_FDate together. In: `M_Num`, `S_Date`
// the Solar date text "yyyy/mm/dd". Bounds are the year's master Years row.
enum SanadDateResult {
    SanadDateChanged = 1,
    SanadDateNoVoucher = -1,
    SanadDateInvalid = -3,
    SanadDateNoYear = -6, // the year database has no Years row to bound the date
    SanadDateBeforeYear = -4,
    SanadDateAfterYear = -5,
    SanadDateFinal = -2,
};

// VX_Sanad_Description: sets Note and AccuntManName, trimmed. In: `M_Num`, `Note`, `AccuntManName`.
enum SanadDescriptionResult {
    SanadDescriptionSet = 1,
    SanadDescriptionNoVoucher = -1,
};

} // namespace server::accounts
