#pragma once

// The posting editor's save: Edit_DirectInSanad replaces one automatic posting in one transaction, so a
// write refused after the removal leaves the old posting and its lines as they were.

namespace server::accounts
{

void registerDirectPostingReplace();

// Edit_DirectInSanad takes the DS_ID the editor loaded and the parameters of Sabte_DirectInSanad, with
// Sg_Nu_Sanad the voucher to move the posting into (0: the voucher that holds it). The posting keeps its
// number; its row gets a new DS_ID (an output, with Sg_Nu_Sanad and D_Nu_Sg), so a second editor of the
// same posting finds it gone. The removal refuses as Del_DirectSanad does (DirectMissing -1 also when
// another editor replaced it meanwhile, DirectInFinalVoucher -2, DirectUsedByCards -3,
// DirectSentToCentre -4, DirectReconciled -6); the write's refusals are those of Sabte_DirectInSanad
// moved by kReplaceWriteOffset, as below. The balance rule runs after the old posting was taken back,
// so its amount and charge count for the account that paid them only.
inline constexpr int kReplaceWriteOffset = -20;
enum ReplaceDirectResult {
    DirectReplaced = 1,
    ReplaceDebitNotPostable = -21,
    ReplaceCreditNotPostable = -22,
    ReplaceBadInput = -25, // also a kind other than the posting's
    ReplaceNoChargeAccount = -26,
    ReplaceVoucherMissing = -27, // the chosen voucher, or the posting's own, is gone
    ReplaceVoucherFinal = -28,
    ReplaceBalanceCredit = -29,
    ReplaceBalanceShort = -30,
    ReplaceNumberTaken = -31,
};

} // namespace server::accounts
