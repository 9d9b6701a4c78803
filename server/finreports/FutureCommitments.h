#pragma once

// Commitments between the business and a party (FutureCommiment, spelled so): a promise of a type
// (Defined_Value kind 15) with an amount, due on a Solar date, later recorded as carried out. Each
// procedure is one transaction; dates are padded Solar texts "yyyy/mm/dd".
//
// new_FutureCommiment;1 (FC_RagDate, FC_GCode, FC_GName, CommimentKind "TU"/"TO",
//   CommimentType_DefValue, CommimentDesc, CommimentDate, CommimentPrice, PreID accepted and unused):
//   answers the new FC_RowID (above 0) and the output FC_RowID. A blank or NULL party code is stored
//   empty, so a commitment typed with a name only is listed by the register and by no statement.
// usp_EditFutureCommiment;1 (FC_RowID and the values of the insert but PreID): every value as given, the
//   registration date included; a carried-out row can still be edited.
// usp_DelFutureCommiment;1 (FC_RowID): only a row not carried out.
// usp_DoFutureCommiment;1 (FC_RowID, DoDate, DoDesc): the execution of a row not carried out yet.

#include <QString>

namespace server::finreports
{

// Codes of the four procedures, in the order they are checked.
enum FutureCommitmentResult {
    CommitmentDone = 1,            // edited, deleted or recorded; the insert answers the new key instead
    CommitmentMissing = -1,        // no row of that key (removed at another workstation)
    CommitmentDateInvalid = -2,    // FC_RagDate is no Solar date
    CommitmentNameMissing = -3,    // FC_GName blank
    CommitmentKindUnknown = -4,    // CommimentKind neither "TU" nor "TO"
    CommitmentRunDateInvalid = -5, // CommimentDate is no Solar date
    CommitmentCarriedOut = -6,     // delete or record of a row already "D"
    CommitmentDoDateInvalid = -7,  // the execution date is no Solar date
};

void registerFutureCommitments();

} // namespace server::finreports
