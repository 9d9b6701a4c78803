#pragma once

// The documents' reports of the year database: totals of the issued invoices per party, the lines of the
// expense invoices (consumption, waste, shortage) and the drafts not yet turned into invoices. Arguments are
// taken by name; an argument not given (or null) is no condition. Dates are Solar texts, dates or ISO texts.
//
// Rep_SummeryFactor (Kind, AzDate, TaDate): per party account of the kind's invoices in the range (0
//   purchases, 1 sales with the counter sales, 2 purchase returns, 3 sales returns; another kind lists
//   nothing): AccCode, SumPrice (line amounts), SumTakhfif (line discounts), SumUnTakhfif (invoice
//   discounts), SumTax, SumKosorat (deductions), SumEzafat (additions), money as stored.
// Rep_FZ (Tot, TCode, KCode, AzDate, TaDate, K_Sazandeh, K_Group, K_GroupItem, K_Prop1 .. K_Prop4, ProKind,
//   ExhRID, Fz_Kind): the expense invoices' lines of the kind (0 or none all, 1 consumption, 2 waste, 3
//   shortage; another kind lists nothing), TCode the counter-account (Acc_Hazineh), the goods filters and
//   the supplier as D_Mojodi_OnDate takes them. Columns PriceKoll, Price, Qty, K_Code, K_Name, A_Name,
//   T_Code, T_Name, shdate, Fz_Kind, FzKind (the kind's name), NuFactor, NuGhabz; by date, number and line.
//   Tot 1: one row per item (by item code), quantity and amount summed, the account's name when all its
//   lines share one account; the invoice columns null.
// Rep_Draft (Tot, TCode, D_Kind, D_Type, AzDate, TaDate, K_Sazandeh, K_Group, K_GroupItem, K_Prop1 ..
//   K_Prop4, ProKind, ExhRID; ours CodeKind, the company's goods-code kind "AC", "UC", "FC", "BC"): the lines
//   of the drafts not yet converted (no NextStatusKind) of the kind (1 proformas, 2 orders; another kind
//   lists nothing) and type (0 purchase, 1 sale; none every type), TCode the party's account
//   (Draftt_AccCode). Columns NuDraft, shdate, T_Code, T_Name, A_Name, K_UserCode, K_Code, K_Name, Qty,
//   Price, Takhfif, PriceKoll (the line less its discount), Note; by date, number and line. Tot 1: one row
//   per item, quantity and amount summed, the draft columns null.

#include <QString>

namespace server::tradereports
{

// The names of the expense invoices' kinds, 1 to 3.
QString expenseKindName(int kind);

void registerDocumentReports();

} // namespace server::tradereports
