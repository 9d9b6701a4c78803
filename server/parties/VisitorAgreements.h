#pragma once

// Visitors' commission agreements (Visitor_Agreement), the commission ranges of end-of-period agreements
// (Visitor_AgreementOC) and the commission kinds (WageKind). Each call is one transaction. Dates are Solar
// date texts "yyyy/mm/dd" (a QDate is taken too), as the invoices keep theirs, so the wage reading compares
// an invoice's date with them directly.
//
// New_VisitorAgreemnet;1 (VCode, AgreeCode, AzDate, TaDate, V_KindOfWageID, AgreeNote, fixWage,
//   PaidPeriodKind, PaidPeriodQty, CalcType, SaleTargetInPeriod, OC_TargetTerm, OC_TermValue, OC_ValueKind;
//   out AgreeCode, AgreeID): an empty AgreeCode takes the next number (one past the largest, a row without
//   a number counting as 1000; 1001 on an empty table) under the writers' lock. AgreeID under the counter
//   "Visitor_Agreement".
// VX_Edit_VisitorAgreemnet;1 (AgreeCode, AzDate, TaDate, V_KindOfWageID, AgreeNote, fixWage,
//   SaleTargetInPeriod, OC_ValueKind): one UPDATE of the agreement; the visitor, the pay period and the
//   calculation type stay. An immediate agreement keeps its commission kind when none is sent; an
//   end-of-period one gets no description.
// VX_NextAgreeCode;1 (out AgreeCode): the number a new agreement is offered; only a proposal.
// New_VisitorAgreemnetOC;1 (VAgreeCode, AzValue, TaValue, WageID, GuyGroupList, VaOc_rid; out VaOc_rid): a
//   commission range of an end-of-period agreement; with VaOc_rid it replaces that range of the agreement,
//   in the same transaction, so a refused or failed replacement keeps the old row.
// VX_Del_VisitorAgreemnetOC;1 (VaOc_rid).
//
// Rules of the refusals:
// - an agreement overlaps another of the same visitor when their days meet: start <= the other's end and
//   end >= the other's start (a shared day counts; one starting the day after the other ends does not);
// - two ranges of an agreement overlap when their amounts meet (from <= the other's to and to >= the other's
//   from; a range of 0 to 0 has no amount condition and meets every amount) and their customer-group
//   conditions share a customer: "ALL" shares with any condition naming a group, two lists share when
//   they name a common group, and a list naming no group selects nobody and shares with none;
// - a commission kind is given once per agreement.

#include "server/engine/Connection.h"

namespace server::parties
{

void registerVisitorAgreements();

// One past the largest agreement number (a row without one counting as 1000); 1001 on an empty table.
qint64 nextAgreeCode(engine::Connection& db);

enum NewAgreementResult {
    AgreementCreated = 123,
    AgreementOverlaps = -1,
    AgreementNumberTaken = -2,
    AgreementFailed = -123, // no such visitor, a date, kind, period or amount that cannot be stored
};

enum EditAgreementResult {
    AgreementChanged = 123,
    AgreementChangeOverlaps = -1,
    AgreementChangeFailed = -123, // no such agreement, a date or amount that cannot be stored
};

enum NewRangeResult {
    RangeCreated = 123,
    RangeOverlaps = -1,
    RangeKindGiven = -2,
    RangeFailed = -123, // no end-of-period agreement, no end-of-period kind, amounts or groups unreadable
};

enum DelRangeResult {
    RangeDeleted = 1,
    RangeMissing = -1,
};

} // namespace server::parties
