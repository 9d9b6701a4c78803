#pragma once

// Instalment plans of parties (TGH_HGhest, TGH_DGhest) and loans of the business (TLo_HLoan, TLo_DLoan), and
// the two lists of the instalments due in a range. No form of this program enters plans or loans yet: the
// tables stand here with the columns their readers need, so the lists and the reminders read them.
//
// Rep_NotPayGhests (AzDate, TaDate Solar texts): the instalments whose Solar due date lies in the range
// (compared as texts, so a from date after the to date lists nothing) with status "NP" or "NC": HGh_Nu,
// Gh_GhestNu, Gh_GhestFDate, Gh_GhestDesc, Gh_GhestPrice, G_Name, Addr, Tel, Gh_GhestDate, mobile,
// Gh_GhestMande, ordered by due date, party and instalment.
// Rep_NotPayLoan (AzDate, TaDate): the loan instalments "NP" in the range: L_Nu, L_GhestNu, L_GhestFDate,
// L_GhestDesc, L_GhestPrice, L_Desc, L_Value, L_Interest, L_SumDaryaftee, LenderAcc, Acc_Name.

namespace server::finreports
{

void registerInstalments();

} // namespace server::finreports
