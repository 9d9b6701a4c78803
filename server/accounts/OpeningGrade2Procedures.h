#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// The procedures of the opening-voucher editor and the grade-2 voucher editor beyond the shared voucher
// procedures, and the grade-2 editor's default print template "Repsanad2". Every one of them changes
// vouchers and refuses in a closed year with VoucherYearClosed.
//
// N_Sanad_Record_Capital: an opening line and its counter-line on the company's capital account
// (AutoHesab.AccCode_Sarmayeh) in one transaction. In: Num (the header's A_Num), Acc_Code, Type, price,
// Comment, ExpenseCenter, NOTE as for N_Sanad_Record. The counter-line takes the other side, the same
// amount, comment and centre, and the description NOTE + " - مربوط به حساب " + the first account's name.
// RETURN_VALUE and output ID: the first line's ID; output ID2: the counter-line's. A refusal of the first
// line answers its N_Sanad_Record code; nothing is written on any refusal.
//
// Correct_ESF_Date: NewSanadDate (a date value) becomes both dates of the opening voucher (User_Date and
// its Solar text User_FDate) and of its special-voucher row, finalised or not.
//
// Correct_Sanad2_Date: NewSanadDate becomes both dates of the grade-2 voucher M_Num, for the user
// User_Code of the administrators' group, within the year (from its first day to its last, or while the
// year has ended to 30 days after today, as the forms accept documents).
void registerOpeningGrade2Procedures();

enum CapitalLineResult {
    CapitalAccountMissing = -11, // AutoHesab names no capital account
    CapitalLineRefused = -12,    // the counter-line was refused (the capital account is not postable)
};

enum OpeningDateResult {
    OpeningDateChanged = 0,
    OpeningDateNoVoucher = -1,
    OpeningDateInvalid = -2,
};

enum Grade2DateResult {
    Grade2DateChanged = 1,
    Grade2DateNotAdministrator = -1,
    Grade2DateNoVoucher = -2,
    Grade2DateFinal = -3,
    Grade2DateInvalid = -4,
    Grade2DateBeforeYear = -5,
    Grade2DateAfterYear = -6,
};

// The text joining a capital counter-line's description to the first account's name.
QString capitalLineNote(const QString& note, const QString& accountName);

// The lines the grade-2 template prints, one row per line of the grade-2 voucher numbered `mNum`, debit
// lines first, with the header's number, date, description and totals on every row: the dataset "heads".
engine::ResultSet grade2PrintRows(engine::Connection& db, qint64 mNum);

} // namespace server::accounts
