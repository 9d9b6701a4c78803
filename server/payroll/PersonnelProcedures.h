#pragma once

// New_Personnel and del_personnel: the only writers of an employee with its detail accounts. Each is one
// transaction; a refusal leaves nothing written.

#include "server/engine/Connection.h"

#include <QString>

namespace server::payroll
{

void registerPersonnelProcedures();

// A new detail account named `name` under `heading` (the next free child code); empty when the heading has
// no free code or the account could not be made, headingPosted when the heading carries lines of its own.
struct NewEmployeeAccount {
    QString account;
    bool headingPosted = false;
};
NewEmployeeAccount newEmployeeAccount(engine::Connection& db, const QString& name, const QString& heading);

// The employee's account under the heading, opened (and linked in Personnel_Acc) when he has none; empty
// when none could be opened. Inside the caller's transaction.
QString employeeAccount(engine::Connection& db, const QString& code, const QString& heading);

// The usage subject del_personnel's refusals are registered under, each by the module owning the rows;
// the order of a check is its code's place in DelPersonnelResult (the lowest finding a row decides).
inline constexpr const char* kPersonnelUsageSubject = "Personnel";
inline constexpr int kPersonnelUsedOrder = 100;
inline constexpr int kPersonnelPaidOrder = 200;
inline constexpr int kPersonnelContractOrder = 300;
inline constexpr int kPersonnelPartyOrder = 400;
inline constexpr int kPersonnelKeeperOrder = 500;
inline constexpr int kPersonnelRegionOrder = 600;
// Each invoice header registers its own check at the order plus a small number of its own.
inline constexpr int kPersonnelMarketerOrder = 700;
inline constexpr int kPersonnelCourierOrder = 800;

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
    PersonnelUsed = -1,          // its accounts carry lines, or it has a month's work summary
    PersonnelPaid = -2,          // a salary was posted for it
    PersonnelHasContract = -3,   // a contract names it
    PersonnelLinkedToParty = -4, // a party names it (PersonelCode)
    PersonnelIsKeeper = -5,      // it keeps a warehouse
    PersonnelManagesRegion = -6, // it manages a region's marketers (GR_ManageOfVisit)
    PersonnelIsMarketer = -7,    // an invoice header names it as the marketer
    PersonnelIsCourier = -8,     // an invoice header names it as the courier
};

} // namespace server::payroll
