#pragma once

// The cheques that exist when the books start, issued in batches as money vouchers of numbers below zero
// (each procedure one transaction):
//   Sabte_BYCheqe_Daryaftee;1  received cheques still in hand (a temporary receipt)
//   Sabte_BYCheqe_Pardakhti;1  the business's own cheques not yet cleared (a temporary payment)
// parameters TmpId, Nu_Vajh (in and out: 0 the next opening number), SBYCheqe. They are the money
// voucher's issue in its opening form (MoneyVoucherIssue.h): only term-cheque lines, the counter-party and
// each line's other side the opening capital account (AutoHesab.AccCode_Sarmayeh), the lines posted into
// the opening voucher (made when missing), each cheque's first row written (received: in hand; issued:
// open). Success is OpeningChequesIssued only.

#include "server/engine/Connection.h"

#include <optional>

namespace server::payments
{

void registerOpeningChequeProcedures();

enum OpeningChequesResult {
    OpeningChequesIssued = 1,
    OpeningIssueFailed = -10,    // the opening voucher could not be made (its number is taken)
    OpeningVoucherFinal = -7,    // the opening voucher is final
    OpeningBadCounterParty = -6, // the header's counter-party is not the capital account
    OpeningNothingToIssue = -5,
    OpeningBadLine = -4, // a line that is not a term cheque against the capital, a bad account, a discount
    OpeningNoTmpHeader = -3, // no temporary voucher of this id and direction
    OpeningNumberTaken = -2, // the number typed is used or not below zero
    OpeningNoCapital = -1,   // no postable opening capital account
    OpeningYearClosed = -50,
};

// The next opening number, below the smallest in use: -12 on an empty table, -11 while every number is
// positive or none lies below -10, else the smallest minus one.
qint64 proposeOpeningChequeNumber(engine::Connection& db);
// The same rule on the smallest number (none on an empty table).
qint64 openingChequeNumberAfter(std::optional<qint64> smallest);

} // namespace server::payments
