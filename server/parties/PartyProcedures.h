#pragma once

// Last_Guy_Code, New_Guy, Edit_Guys, Del_Guy and New_Tele: the only writers of the party record. Each is
// one transaction; a refusal leaves nothing written.

namespace server::parties
{

void registerPartyProcedures();

// The usage subject later subsystems register their deletion refusals under (DelGuyAttached for a
// voucher attachment, DelGuyUsed for documents).
inline constexpr const char* kPartyUsageSubject = "Guy";

enum LastGuyCodeResult {
    GuyCodeProposed = 0,    // G_Code holds the next free code
    GuyCodesExhausted = -1, // every code of five digits is taken; G_Code is empty
};

enum NewGuyResult {
    GuyCreated = 1,
    GuyOpeningFinal = -1,
    GuyNoCapitalAccount = -2,
    GuyCodeTaken = -3,
    GuyNameTaken = -4,
    GuyMembershipTaken = -5,
    GuyHeadingPosted = -8,
    GuyAccountFailed = -10,
    GuyMobileTaken = -15,
};

enum EditGuyResult {
    GuyEdited = 1,
    EditGuyMissing = -1,
    EditOpeningFinal = -2,
    EditMembershipTaken = -3,
    EditMobileTaken = -4,
    EditTelTaken = -5,
    EditFaxTaken = -6,
    EditOpeningFailed = -123,
};

enum DelGuyResult {
    GuyDeleted = 1,
    DelGuyPosted = -1,
    DelGuyAttached = -2,
    DelGuyOpeningFinal = -3,
    DelGuyUsed = -5,
};

enum NewTeleResult {
    TeleAdded = 1,
    TeleNameAndPhoneTaken = -1,
    TeleMobileTaken = -2,
};

} // namespace server::parties
