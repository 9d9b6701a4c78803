#pragma once

// The received cheques that came back unpaid, for the returned-cheques list and the party statement's tab.
//
// Rep_ReturnCheqe (G_Code, AzDate, TaDate, kind; ours also Ch_No, Ch_UserCode, Ch_Price): table function of
// the received cheques whose current row is bounced, or handed back to the payer after a bounce (a
// CheqeReturns row of the chain). G_Code a party code (its accounts) or an account code; NULL or blank
// lists every payer. The dates bound the cheque's due day inclusively (dates, ISO or Solar text; NULL no
// bound). Ch_No and Ch_UserCode compare as given, blanks included; Ch_Price above 0 is an equal amount.
// The kind (0 the statement's tab, 1 the list) selects the same rows. Columns: Ch_AutoId (the current
// row), Nu_Vajh, Ch_No, Ch_UserCode, Ch_ShDate, Ch_Desc, Ch_Price, Ch_SeAcc (the payer's account),
// T_Name, RCheqeState (1 once the return was settled by a receipt), Chr_Place ('U' with its owner, ''
// with us), ordered by due date and row.

namespace server::finreports
{

void registerReturnedCheques();

} // namespace server::finreports
