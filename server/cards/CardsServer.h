#pragma once

// Customer cards of the year database (each procedure one transaction):
//   New_GCard;1        (GuyCode, CardSN, CardPin2, CardPin1, ExpShDate, CardKind, CardType, ChSUser)
//       registers a card; CardPin1 is the PIN as typed (NULL or empty: no PIN) and is kept only as a salted
//       hash.                                                                     NewCardResult
//   GCard_HolderAccount;1 (GuyCode, CardType)
//       the account a purchase ("N", under AutoCode.Acc_GCreditCard) or credit ("M", under
//       Acc_GDebitCard) card of the party is charged and paid from, made when the party has none yet,
//       before such a card is issued to it.                                        HolderAccountResult
//   GCard_Unregister;1 (CardSN)    removes a registration that has no action yet (a chip that could not be
//                                  written after it was registered).               UnregisterResult
//   GCard_SetStatus;1  (CardSN, LastStatus)   "B" revokes, "D" deactivates, "A" re-activates.  StatusResult
//   GCard_SetExpiry;1  (CardSN, ExpShDate)    a new expiry for an active card.                  StatusResult
//   GCard_NewAction;1  (CardSN, TA_NU in/out, TA_ActionKind, TA_ActionType, TA_User, TA_Date, TA_Value,
//                       TA_Desc, TA_ParentNU, LinkID)                                          ActionResult
//       under the card row's lock: the checks, the action row with the balance before and after, the
//       card's LastValue moved with it, the number from the counter "GCard_TAction.TA_NU".
//   GCard_Deduction;1, also Pos_CardDeduction;1
//                      (V_Id, CardSN, TA_Value, TA_Date, TA_User, PIN, Se_Acc, Dt_Acc, TA_Desc)
//       a deduction and its kind-4 line of the temporary money voucher together; Dt_Acc empty: the card's
//       own account. Output TA_NU.                                                 DeductionResult
//   GCard_Charge;1     (CardSN, TA_Value, TA_Date, TA_User, PIN, PayKind, TmpVajhID, NuSanad)
//       a charge, its posting or money receipt, and the link, all or nothing. Outputs TA_NU, Nu_Vajh,
//       Sg_Nu_Sanad, D_Nu_Sg, DS_ID. A gift charge bought with club points (LuNPointID, LuNRPoint, GuyCode)
//       spends them through PointToGiftCard in the same call.                         ChargeResult
//   GCard_ChargeListed;1 (CardSN, TA_Value, TA_Date, TA_User, NuSanad)
//       a purchase or credit card charged without the card (no PIN; a purchase card debits its party), the
//       state and expiry tested on the server. Outputs as GCard_Charge.              ChargeResult
//   GCard_RemoveBalance;1 (CardSN, TA_Date, TA_User, NuSanad)
//       a credit card's whole balance, read under its lock, deducted and posted between the party's control
//       accounts. Outputs TA_NU, TA_Value (what was removed), Sg_Nu_Sanad, D_Nu_Sg, DS_ID. ChargeResult
//   GCard_Cancel;1     (TA_NU, ReaderCardSN, TA_Date, TA_User)
//       the reverse of an uncommitted action of the card presented (on the reader or typed). CancelResult
//   table functions GCardNotCommitRec (CardID, AzDate, TaDate): RowID of the card's uncommitted actions;
//   GCardReaLMandeh (CardID): Mande, the balance from the actions; GCardAccount (CardSN): Acc_Code, the
//   account a deduction from the card debits.
//
// An action is committed when DVajh_LinkID or Pos_RID is set: the issue of a money voucher links the
// action each kind-4 line names (V_No the card, Ch_UserCode the action), a counter sale the actions of
// its kind-4 lines; taking either back clears those links.

#include <QString>

namespace server::cards
{

void registerCardsServer();

enum NewCardResult {
    CardRegistered = 1,
    CardNumberExists = -1,
    CardOwnerUnknown = -2, // ours: no party of that code
    CardBadInput = -3,     // ours: no number, an unknown kind or pay type, an expiry that is no date
};

enum HolderAccountResult {
    HolderAccountReady = 1,
    HolderHeadingUnset = -1,  // the heading of the card's holders is not set in the company's accounts
    HolderAccountFailed = -2, // no party of that code, or its account could not be made under the heading
};

enum UnregisterResult {
    CardUnregistered = 1,
    CardNotUnregistered = -1, // no such card, or it has actions
};

enum StatusResult {
    StatusChanged = 1,
    StatusNoCard = -1,
    StatusRevoked = -2,   // a revoked card is never deactivated nor made active again
    StatusNotActive = -3, // a new expiry needs an active card
    StatusBadInput = -4,
};

enum ActionResult {
    ActionRecorded = 1,
    ActionBadCard = -1,      // no such card, a bad kind or amount, a cancellation naming no open action
    ActionCardInactive = -2, // not active, or expired
    ActionBalanceShort = -3,
    ActionNumberWrong = -4, // a TA_NU passed in that is used
    ActionPending = -5,     // ours: the card has an uncommitted action
    ActionGiftCharged = -6, // ours: a gift card takes one charge
};

enum DeductionResult {
    // 1 and -1 .. -6 as ActionResult
    DeductionLineRefused = -8, // N_TmpVajh_Record refused the line, or the card has no account: no action
    DeductionWrongPin = -7,
};

enum ChargeResult {
    // 1 and -1 .. -7 as ActionResult and DeductionWrongPin
    ChargeNoAccount = -10,       // the party's card account (or control accounts) are missing
    ChargeReceiptMismatch = -11, // no temporary receipt, or its total or counter-party is not the charge's
    ChargePostingRefused = -12,  // Sabte_DirectInSanad refused (output PostCode: its code)
    ChargeReceiptRefused = -13,  // Sodore_vajh_Daryaftee refused (output PostCode: its code)
    ChargeBadPayKind = -14,
    ChargeNoPartyAccount = -15, // the party has no account of its own to debit
    ChargeCardExpired = -16,    // a charge without the card: its expiry has passed
    RemovalNothingLeft = -17,   // the balance to remove is 0 (emptied meanwhile)
    ChargePointsRefused = -18, // the gift charge's points could not be spent (output PointsCode: the
                               // customer club's refusal)
};

enum CancelResult {
    // 1, -1 (no such action) and -3 (a charge already spent) as ActionResult
    CancelIsCancellation = -20,
    CancelDoneBefore = -21,
    CancelCommitted = -22,
    CancelOtherCard = -23,
    CancelNoValue = -24,
};

inline constexpr int kMaxChargeRials = 1'000'000'000;

// What every charge and payment says of a card with an uncommitted action (GCardNotCommitRec, ActionPending).
inline const QString kCardPendingText =
    QStringLiteral("اين کارت داراي يک تراکنش ثبت نشده است. \r\n براي استفاده در ابتدا بايد تراکنش هاي بدون "
                   "ثبت را لغو نمائيد");

} // namespace server::cards
