#pragma once

// New_Personnel and del_personnel: the only writers of an employee with its detail accounts. Each is one
// transaction; a refusal leaves nothing written.

namespace server::payroll
{

void registerPersonnelProcedures();

// The usage subject later subsystems register del_personnel's refusals under: a registered use answers
// PersonnelUsed, the payroll rows PersonnelPaid, the warehouses PersonnelIsKeeper.
inline constexpr const char* kPersonnelUsageSubject = "Personnel";
// Orders of those checks (the lowest finding a row decides).
inline constexpr int kPersonnelUsedOrder = 100;
inline constexpr int kPersonnelPaidOrder = 200;
inline constexpr int kPersonnelKeeperOrder = 300;

// The first employee code; later ones are one past the greatest.
inline constexpr int kFirstPersonnelCode = 100001;

enum NewPersonnelResult {
    PersonnelCreated = 1,
    PersonnelAccountFailed = -1, // a heading's children are full or its account could not be made
    PersonnelNameTaken = -2,
    PersonnelCodeTaken = -3,     // not raised: the code is allocated here; the forms still name it
    PersonnelHeadingPosted = -8, // a personnel heading carries voucher lines of its own
};

enum DelPersonnelResult {
    PersonnelDeleted = 1,
    PersonnelUsed = -1, // its accounts carry lines, or a registered use names it
    PersonnelPaid = -2, // payroll rows name it
    PersonnelIsKeeper = -3,
};

} // namespace server::payroll
