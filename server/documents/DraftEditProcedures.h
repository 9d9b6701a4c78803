#pragma once

// Viewing, correcting, re-dating and voiding saved draft documents (registered by registerDocumentsServer).
// Every procedure is one transaction; a refusal writes nothing.
// - Create_View_Draft (NuDraft, D_Kind, D_Type): copies the draft's header, item lines and additions and
//   deductions into a new temporary document held by the caller. RETURN_VALUE its id, or a ViewDraftResult.
// - Correction_Draft (TmpId, NuDraft, D_Kind, D_Type, D_TarafAccCode, Customer_Title, Customer_Addr,
//   Customer_Tel, PlaceOfKalaDelivery, Exp_PreFactor_Date, KindOfBalance, GarantySharayet, DescRiption,
//   V_Code, PCode_MarketMan, PCode_Messenger, Exporter, CustomerSign): rewrites the draft in place from the
//   temporary document (same Id, NuDraft, kind and exporter; lines, additions, totals, date, note, party,
//   visitor and customer header replaced), consumes the temporary document and records the change.
//   RETURN_VALUE DraftCorrected (-1) or a refusal.
// - Del_Draft (NuDraft, D_Kind, D_Type): removes the draft with its lines, additions and customer header
//   and records it; D_Kind 0 names a temporary invoice (D_Type 0..3), converted once NuLastStatus is set.
//   RETURN_VALUE DraftDeleted or a refusal.
// - Change_Draft_Date (NuDraft, D_Kind, D_Type, Draft_Date Solar text): writes both date columns of the
//   draft. RETURN_VALUE DraftDateChanged or a refusal.
// A request from which goods already left a warehouse is found by the usage checks of the subject
// kDraftGoodsIssuedSubject, the draft's Id bound as :Key; the subsystem that issues goods against requests
// registers them.

#include "DraftKinds.h"

#include "server/engine/Connection.h"

#include <optional>

namespace server::documents
{

inline constexpr const char* kDraftGoodsIssuedSubject = "DraftGoodsIssued";

// The three kinds the draft editor opens, as the main form sets them.
enum Type_EDrat {
    TEB_RequireKharid = 0,
    TEB_PreFo = 1,
    TEB_PreKH = 2,
};

struct EditDraftKind {
    Type_EDrat kind;
    Type_Draft draftKind; // the saving form's kind: its texts and additions captions
    int dKind;
    int dType;
    bool debtors;             // the counter-party heading: debtors, else creditors
    const char* kindName;     // in the header dialog's caption
    const char* activityText; // user-activity rows
};

std::optional<EditDraftKind> editDraftKind(int kind);
// The editor kind of a stored pair (nullopt for a pair the editor does not open).
std::optional<EditDraftKind> editDraftKindOfPair(int dKind, int dType);

enum ViewDraftResult {
    ViewDraftMissing = -1,
    ViewDraftNoLines = -2,
    ViewDraftGoodsIssued = -3,
    ViewDraftConverted = -4,
    ViewDraftFailed = -5, // the year was closed
};

enum CorrectDraftResult {
    DraftCorrected = -1,
    CorrectDraftBadLine = -2, // no item line, or one without a positive quantity and price
    CorrectDraftGoodsIssued = -3,
    CorrectDraftConverted = -4,
    CorrectDraftMissing = -5, // the draft is gone
    CorrectDraftNoParty = -6, // no counter-party, or an account the chart does not hold
    CorrectDraftFailed = -10, // no such temporary document, a copy of another document, or a closed year
};

enum DelDraftResult {
    DraftDeleted = 1,
    DelDraftMissing = -1,
    DelDraftConverted = -2,
    DelDraftGoodsIssued = -3,
    DelDraftFailed = -10, // the year was closed
};

enum ChangeDraftDateResult {
    DraftDateChanged = 1,
    DraftDateMissing = -1,
    DraftDateInvalid = -2,
    DraftDateBeforeYear = -3,
    DraftDateAfterYear = -4,
    DraftDateYearClosed = -5,
};

void registerDraftEditProcedures();

} // namespace server::documents
