#pragma once

// Money received and paid, line by line, over the issued money vouchers.
//
// Rep_Vajh (Type_Vajh 0 receipts / 1 payments, AzDAte, TaDate, TCode, V_kind, V_Price, V_Price_Status,
// DateType): table function of the D_Vajh lines of the direction's vouchers. The dates bound the day
// inclusively (dates, ISO or Solar text; NULL no bound): DateType 0 the line's due date, the voucher's date
// for cash (0) and card (4) lines, which have none of their own; 1 the voucher's date. TCode (NULL or blank
// every party) is the counter-party's account: a voucher whose counter-party (Acc_TarafHesab) is that account
// or another account of its party is kept. V_kind -1 every kind, 0..4 one. V_Price 0 sets no
// amount condition; above 0 V_Price_Status 4 at most, 5 equal (also any other value), 6 at least.
// Columns: Ch_No, V_Price, V_Desc, V_ShDate, ShDate_Vajh, Ch_Place, Acc_Name, Acc_Code (the business's
// side: a receipt's debited account, a payment's credited one), AccTName, AccTCode (the voucher's
// counter-party), Vajh_kind, Note_VAjh, Ch_OzName, Ch_OzCode, Ch_City, Ch_UserCode, Ch_Jary; ordered by
// voucher and line.

namespace server::finreports
{

enum MoneyReportComparison { MoneyAtMost = 4, MoneyEqual = 5, MoneyAtLeast = 6 };

void registerMoneyVoucherReport();

} // namespace server::finreports
