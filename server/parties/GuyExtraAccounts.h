#pragma once

// A party's further detail accounts under headings other than its kind's: VX_New_Guy_Acc opens one under
// a chosen heading and links it to the party in one transaction, with the code taken on the server.

namespace server::parties
{

void registerGuyExtraAccounts();

// VX_New_Guy_Acc (G_Code, P_Code the heading): RETURN_VALUE and the output Message carry the same code;
// the output Acc_Code the new account. The chart's codes keep New_Acc_Code's numbers.
enum NewGuyAccountResult {
    GuyAccountCreated = 0,
    GuyAccountNoFreeCode = -1,       // the heading is no level-2 or level-3 account, or its children are full
    GuyAccountHeadingPosted = -2,    // the heading carries voucher lines of its own
    GuyAccountNoHeading = -4,        // no such account
    GuyAccountHeadingChildless = -5, // the heading may not have children
    GuyAccountPartyMissing = -6,     // the party was deleted meanwhile
    GuyAccountHeadingHeld = -7,      // the party already has an account under the heading
};

} // namespace server::parties
