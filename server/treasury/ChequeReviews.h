#pragma once

// What the status panel and the issued-cheques form read of the cheques, banks and cash boxes (one
// transaction per call, nothing written):
//
//   usp_VajhNaghd_ReView;1 (AtDAte date-time, AccCodeBAnk: a bank's current account, NULL for every bank)
//     -> _BankMojodi (the bank accounts' balance), _BankInFlow (its received cheques in collection),
//     _SandoghMojodi (every cash box's balance), _SumCh_Dar (received cheques in hand), _SumCh_Par (its
//     issued cheques not cleared); the cheques due by the end of AtDAte's day, current rows only.
//     RETURN_VALUE BankReviewRead, or BankReviewUnknownBank for a code that is no bank's current account.
//   usp_Guy_ReView;1 gains, beside the party's totals: _SumCh_Dar (received cheques whose first payer is one
//     of the party's accounts, still in hand, in collection or endorsed), _SumCh_Par (issued cheques to one
//     of its accounts still open), _SumRCheqe and _CountRCheqe (its bounced cheques handed back to it and not
//     settled: the open CheqeReturns rows).
//   LessB_O_CSC (Tmp_CSC_ID) table function: each bank a temporary issued-cheques document clears cheques
//     from that its balance would not cover: B_Name, B_Acc, B_Mandeh (balance), Sum_Cheqe (the cheques it
//     clears), B_Kasry (the shortage). The rule of the issue's −6.

#include "server/engine/Connection.h"

namespace server::treasury
{

void registerChequeReviewProcedures();

enum BankReviewResult { BankReviewRead = 0, BankReviewUnknownBank = -1 };

} // namespace server::treasury
