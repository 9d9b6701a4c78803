#pragma once

// Proposed customers: Guy_Draft holds what an outlet (or a field representative) proposes to head office
// as a new party; New_GuyDraft stores one proposal, numbered from a counter.

namespace server::parties
{

void registerGuyDraft();

// New_GuyDraft's answers, in the order they are checked: an earlier proposal or a party already holding
// the value refuses it.
enum NewGuyDraftResult {
    GuyDraftCreated = 123,
    GuyDraftMobileTaken = -1,
    GuyDraftPostalCodeTaken = -2,
    GuyDraftNationalCodeTaken = -3,
    GuyDraftMailTaken = -4,
    GuyDraftTelTaken = -5,
    GuyDraftFailed = -123, // no name, no mobile or an unknown kind of proposer
};

// RefKind of a proposal made at an outlet (Ref_OzCode its OzCode).
inline constexpr const char* kGuyDraftFromOutlet = "OZ";

} // namespace server::parties
