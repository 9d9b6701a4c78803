#pragma once

// Receivables by sales invoice: the list of issued sales with their settlement (one row per H_Fo_Liqui),
// the settlement lines of one sale, settling without money, the settlement due date, and the settlement
// kinds of the distribution receipt.
//
// Year module "payments_receivables" (after the money vouchers): Rts_BalanceKind (CB_ID, CB_Name,
// DVajhKind_ID 1 or 2 the cash lines, 3 the term cheques; GG_ID the party group, NULL every group;
// AffectBY, AffectValue), the sale's kind H_FO.RtsBalanceKind, and the marketers' commission lines D_Wage
// (F_LinkID = the sale's IdLinkNumber, K_VCode the marketer) that name a sale's marketer.
//
// Procedures, one transaction each:
//   Settle_Fo_WithoutVajh;1 (InAdditionDesc, table Factors (Nu_Fo))  ReceivablesResult
//       every listed sale still open gets one line of Nu_Vajh 0 for what it lacks (Fo_Pure - Fo_Vajh),
//       through the settlement routine; a settled sale is passed over; all or nothing.
//   Set_Fo_Usance;1 (Nu_Fo, Usance)  ReceivablesResult
//       the sale's settlement due date, on H_FO and its H_Fo_Liqui row together.
// Table function CalcRoutesaleBalance (Id_Fo, GAccCode, DVajhKind = CB_ID): one row, VajhTakhfif, the
// receipt's discount for the sale under the kind; no row when the kind is unknown or the sale is not the
// party's.

#include "server/engine/Connection.h"

#include <QString>

namespace server::payments
{

void registerReceivables();

enum ReceivablesResult {
    ReceivablesDone = 1,
    ReceivablesNoDesc = -1,      // Settle_Fo_WithoutVajh: an empty description
    ReceivablesNoSale = -2,      // a listed sale has no settlement row
    ReceivablesBadDate = -3,     // Set_Fo_Usance: not a valid Solar date
    ReceivablesNothingDone = -4, // Settle_Fo_WithoutVajh: no listed sale was open
};

struct ReceivablesFilter {
    enum View { All = 0, Settled = 1, Unsettled = 2 };
    View view = Unsettled;
    // Settled view only: 0 every settled sale, 1 those without a line of Nu_Vajh 0, 2 those with one.
    int settledKind = 0;
    QString visitor;              // the marketer's V_Code; empty: any
    QString fromDate, toDate;     // invoice dates: applied only when both are valid Solar dates
    QString fromUsance, toUsance; // due dates: likewise
    QString exitNote;             // the warehouse exit document; empty: any
};

// The list, ordered by Nu_Fo. Columns: Nu_Fo, FO_ShDate, Customer, G_Code, G_Mobile, Fo_Pure, Fo_Vajh,
// V_Name, K_VCode, Sum_Karmozd, FO_Desc, Note, NuSanad, Usance, CB_Name, G_Mandeh (absolute), tash ("بد",
// "بس" or empty), Acc_Code, RtsBalanceKind, G_Group, Id_FO. The party balances come from one grouped
// aggregate for the whole list (server/parties/PartyBalances.h).
engine::ResultSet readReceivables(engine::Connection& db, const ReceivablesFilter& filter);

// The list as the print reads it: no balance, mobile, group or settlement kind; the same conditions.
QString receivablesPrintStatement();
engine::Params receivablesParams(const ReceivablesFilter& filter);

// The settlement lines of one sale: InAdditionDesc, MKind ("بس", "بد" or empty), InAdditionValue,
// HowMoney, PureVajh, Nu_Vajh, DL_ID.
engine::ResultSet readSettlementLines(engine::Connection& db, qint64 nuFo);

// The discount of CalcRoutesaleBalance: 'P' AffectValue percent of the sale's amount to settle, to whole
// rials half to even; 'A' AffectValue itself; any other rule 0. Amounts in ten-thousandths.
qint64 routesaleDiscount(const QString& affectBy, qint64 affectValue, qint64 saleAmount);

} // namespace server::payments
