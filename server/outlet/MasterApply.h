#pragma once

#include <QString>

namespace server::outlet
{

// Oz_ApplyEdtObject's answers: applied now, or found applied before (only marked); the refusals roll
// the whole apply back. A nested procedure's own refusal code passes through unchanged.
enum MasterApplyResult {
    kApplied = 1,
    kApplyAgain = 2,
    kApplyNoEntry = -9001,     // no change-list entry with that id
    kApplyUnknownKind = -9002, // a kind this outlet does not apply
    kApplyNoRow = -9003,       // the downloaded row is missing
    kApplyBadChange = -9004,   // RowKind is not N, E or D
    kApplyMissing = -9005,     // an edit of an object the outlet does not have
    kApplyBadNumber = -9006,   // a received number that is not one
    kApplyRefused = -9007,     // a nested procedure answered 0
    kApplyNoDate = -9008,      // a discount rule without its first or last date
    kApplyIdTaken = -9009,     // a new party group or region under an id the outlet already uses
};

// New_KProp1..New_KProp5 refusals.
enum PropertyValueResult {
    kPropertyBad = -1,     // no id or no name
    kPropertyIdTaken = -2, // the list already has the id
};

// A received name as the outlet keeps it: Arabic yeh and kaf become their Persian forms.
QString persianLetters(QString s);

// The work table of a change-list kind ("Unit", "Kala"...); empty for a kind not applied.
QString workTableOf(const QString& objKind);

// True for the kinds Oz_ApplyEdtObject applies.
bool isAppliedKind(const QString& objKind);

void registerMasterApplyProcedures();

} // namespace server::outlet
