#pragma once

// The saving procedure of draft documents (registered by registerDocumentsServer):
// - Sabte_Draft (NuDraft out, TmpId, D_Kind, D_Type, D_TarafAccCode, Customer_Title, Customer_Addr,
//   Customer_Tel, PlaceOfKalaDelivery, Exp_PreFactor_Date, KindOfBalance, GarantySharayet, DescRiption,
//   Exporter, V_Code, PCode_MarketMan, PCode_Messenger, CustomerSign; IDDraft out): copies the temporary
//   document (its item lines, additions and deductions, totals) into H_Draft, D_Draft, D_Draft_OU and, for
//   kinds that carry a customer header, H_PreFactor; numbers it after the largest number of its scope from
//   the scope's counter inside the transaction; deletes the temporary document. The temporary (D_Kind 0)
//   and cancelled (4) invoices of the four invoice kinds are accepted too, with or without a party.
//   RETURN_VALUE DraftSaved with NuDraft and IDDraft, or a refusal of SabteDraftResult with nothing written.

#include "DraftKinds.h"

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <optional>
#include <utility>

namespace server::documents
{

// Refusals of Sabte_Draft, in the order they are checked.
enum SabteDraftResult {
    DraftSaved = 1,
    DraftSavedAlready = -70, // saved already (a lost answer asked again): NuDraft names the draft; nothing
                             // written
    DraftNoHeader = -1,      // no temporary header of that id
    DraftBadKind = -5,       // the pair is no draft kind
    DraftNoLines = -2,       // the temporary document has no item line
    DraftNoParty = -6,       // no counter-party, or an account the chart does not hold
    DraftBadLine = -4,       // a line without a positive quantity and price
    // Never answered here (the counter gives every number once); the callers' tables still name it.
    DraftNumberTaken = -7,
};

// The row of a stored pair: the five draft kinds, then the temporary and cancelled invoices.
std::optional<DraftKindInfo> anyDraftKind(int dKind, int dType);

// The next number of the kind's scope, taken inside the caller's transaction (the counter row locked).
qint64 allocateDraftNumber(engine::Connection& db, const DraftKindInfo& info);

// Copies the draft's item lines (new line ids, in its order) and its additions and deductions into the
// temporary document `tmpId`, and lets the header total them, inside the caller's transaction.
void copyDraftContentToTmp(engine::Connection& db, qint64 draftId, qint64 tmpId);

// The number a new document of the kind is offered: one after the largest of its scope (at least 1).
qint64 proposeDraftNumber(engine::Connection& db, Type_Draft kind);

// A new H_Draft row id, from its counter inside the caller's transaction (for every writer of the table).
qint64 newDraftId(engine::Connection& db);

// The two date columns of a draft (date-time text, Solar text) from a Solar date; today when it is none.
std::pair<QString, QString> draftDateColumns(const QVariant& solar);

// Copies the temporary document's item lines (keeping their RowID) and its additions and deductions into
// the draft `id`, inside the caller's transaction.
void copyTmpContentToDraft(engine::Connection& db, qint64 tmpId, qint64 id);

// Writes the H_PreFactor row of the draft `id` from the call's customer parameters (trimmed, blank as
// null; an expiry that is no Solar date as null).
void writeCustomerHeader(engine::ProcedureContext& ctx, qint64 id);

void registerDraftProcedures();

} // namespace server::documents
