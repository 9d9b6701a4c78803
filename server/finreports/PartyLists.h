#pragma once

// The party lists over the parties' grouped totals (parties::partyTotalsStatement): each is one statement
// over every party, never a query per party. The balances leave the closing vouchers out, as the party
// statement does, and count every voucher state. Money columns are ten-thousandths.
//
// usp_List_Hesab (List_Kind 0 debtors / 1 creditors, RepKind "ACC"/"All", BillWithAghsat): G_Code, G_Name,
//   mandeh, Tel, mobile, Addr, NOTE, by party code. A debtor's balance (debit − credit) is above zero, a
//   creditor's below; a zero balance is in neither list; mandeh is the magnitude.
// usp_RepGuysCredit (List_Kind "L"/"S"/"", RepKind, BillWithAghsat): Guy_Code, G_Name, mandeh (signed:
//   debit − credit, so a creditor never stands above a limit), Credit (no limit counts as 0), InFlowCheqe
//   (received cheques in collection), ExistsCheqe (received cheques on hand), Addr, mobile, Tel, Note. "L"
//   the parties whose balance is above their limit, "S" below it (equality in neither), "" every party with
//   a balance that is not zero. A cheque is the party's by its chain's first payer.
// GuyMandeh_AllCode (Kind "D"/"S", GuyCode; NULL or left out: every party): every account of the party
//   (all of Guys_Acc) with lines. "D": Guy_Code, Acc_Code, Acc_Name, P_Name (the heading's name), SumBedeh,
//   SumBestan, G_Name, by party and account; "S": one row per party, the account columns NULL.
// usp_List_Guys (List_Kind 0 debtors / 1 creditors / 2 every party with an account, CompareKind "L" ≥, "E" =,
//   "S" ≤ over the magnitude, CompareBy (NULL or 0: no amount condition), Guy_Region, Guy_Group (0: none;
//   the group is the price group G_Group), Rep_Kind): Guy_Code, G_Name, mandeh (magnitude), tash ("بد",
//   "-", "بس"), L_ActDate (Solar date of the party's last voucher line of the choice, NULL without one),
//   Tel, Addr, mobile, Note, by party code.

namespace server::finreports
{

enum PartyListResult { PartyListComputed = 0 };

void registerPartyLists();

} // namespace server::finreports
