#pragma once

// The writers of banks, cash boxes, incomes and expenses: New_*, Edit_Bank, Edit_Sandogh and del_*, one
// transaction each. Every row gets its detail account under its AutoCode heading; a bank or cash box posts
// its opening balance into the opening voucher against the capital account.

#include "server/engine/Connection.h"

namespace server::treasury
{

void registerTreasuryProcedures();

// The four members, as the code proposal and the forms name them.
enum class Member { Bank, Sandogh, Daramad, Hazineh };

// The usage subjects del_* asks (key: the member's code); later subsystems register their refusals under
// them (a bank's issued cheques: code BankHasCheques).
inline constexpr const char* kBankUsageSubject = "Bank";
inline constexpr const char* kSandoghUsageSubject = "Sandogh";
inline constexpr const char* kDaramadUsageSubject = "Daramad";
inline constexpr const char* kHazinehUsageSubject = "Hazineh";
// Asked by Edit_Bank before a bank becomes dormant (key B_Code); the cheque subsystem registers
// BankDormantCheques and BankDormantChequeBooks.
inline constexpr const char* kBankDormantUsageSubject = "BankDormant";

// The code proposed for a new row: one more than the largest code of the whole table compared as numbers
// (codes that are not all digits are passed over); the member's first code for an empty table.
QString proposedCode(engine::Connection& db, Member member);
QString firstCode(Member member);

// VX_Treasury_NextCode (Kind "B", "S", "D" or "H") answers proposedCode in the output Code.
enum NextCodeResult { NextCodeProposed = 1 };

enum NewBankResult {
    BankCreated = 1,
    BankOpeningFinal = -1,
    BankNoCapitalAccount = -2,
    BankCodeTaken = -3,
    BankNameTaken = -4,
    BankNoHeading = -5,
    BankCardTaken = -6,
    BankIbanTaken = -7,
    BankHeadingPosted = -8,
    BankAccountFailed = -10,
};

enum EditBankResult {
    BankEdited = 1,
    EditBankOpeningFinal = -1,
    EditBankMissing = -3,
    EditBankNameTaken = -4,
    EditBankCardTaken = -6,
    EditBankIbanTaken = -7,
    EditBankFailed = -10,
    BankDormantWithBalance = -11,
    BankDormantCheques = -12,
    BankDormantChequeBooks = -13,
    BankDormantShareholder = -14,
};

enum DelBankResult {
    BankDeleted = 1,
    DelBankTurnover = -1,
    BankHasCheques = -2,
    DelBankOpeningFinal = -3,
    DelBankShareholder = -4,
    DelBankFailed = -5, // no such bank, or a store cash box names its account
};

enum NewSandoghResult {
    SandoghCreated = 1,
    SandoghOpeningFinal = -1,
    SandoghNoCapitalAccount = -2,
    SandoghCodeTaken = -3,
    SandoghNameTaken = -4,
    SandoghNoHeading = -5,
    SandoghAccountFailed = -10,
};

enum EditSandoghResult {
    SandoghEdited = 1,
    EditSandoghOpeningFinal = -1,
    EditSandoghMissing = -3,
    EditSandoghNameTaken = -4,
    EditSandoghFailed = -10,
};

enum DelSandoghResult {
    SandoghDeleted = 1,
    DelSandoghTurnover = -1,
    DelSandoghOpeningFinal = -2,
    DelSandoghShareholder = -3,
    SandoghPaysInvoiceCosts = -4, // registered by the invoice subsystem
    DelSandoghFailed = -5,        // no such cash box
};

// New_Daramad and New_Hazineh.
enum NewIncomeExpenseResult {
    IncomeExpenseCreated = 1,
    IncomeExpenseCodeTaken = -3,
    IncomeExpenseNameTaken = -4,
    IncomeExpenseNoHeading = -5,
    IncomeExpenseAccountFailed = -10,
};

// del_Daramad and del_Hazineh.
enum DelIncomeExpenseResult {
    IncomeExpenseDeleted = 1,
    DelIncomeExpenseTurnover = -1,
    IncomeExpenseInOu = -2,
    DelIncomeExpenseFailed = -5, // no such row
};

} // namespace server::treasury
