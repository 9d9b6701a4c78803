#pragma once

// The customer club of the year database (each procedure one transaction):
//   New_Loyalty;1       (P_Name, P_Desc, P_IsActive, P_AzDate, P_TaDate, DecisionBase, DecisionQty, Kind,
//   PointQty)
//       an earning method, its priority one past the last; "F" keeps its rule as one "PS" step, "K" takes
//       its steps from the calling connection's TmpKala (kEarningStepsTable).       NewMethodResult
//   Del_LayalPoint;1    (PID)    100 deleted, -2 it earned points, -1 no such method.
//   New_Deductedpoints;1 (NP_Name, NP_Desc, NP_IsActive, NP_AzDate, NP_TaDate, NP_Kind, RequirePoint,
//                        GainedCredit)   a redemption method; "KA" takes its prize goods from the calling
//       connection's TmpKala (kAwardLinesTable).                                    NewMethodResult
//   Del_LayalNPoint;1   (NPID)   100 deleted, -1 points were spent on it, -2 no such method.
//   PointToKala;1       (tempID, GuyCode, NPId, UsedPoint)  the prize goods of the temporary invoice issued
//       as an internal-consumption expense invoice on Acc_Award_Hazineh and the spend row.   SpendResult
//   PointToBestan;1     (GuyCode, NPId, UsedPoint, BestanValue, D_Nu_Sg, Sg_Nu_Sanad)  an automatic posting,
//       Dr Acc_LoyaltiHazineh, Cr the member's creditor account, and the spend row.        SpendResult
//   PointToGiftCard;1   (GuyCode, NPId, UsedPoint, CardSN)  the spend row of a gift charge; GCard_Charge
//       calls it inside its own transaction when it is given LuNPointID.                    SpendResult
//   DOlottery;1         (LDate, LTime, L_MinPoint, L_MaxPoint, L_QtyChance, L_NuOfWiner, NPointID; HID out)
//       the draw and, with a method and a minimum above 0, every participant's spend row.   LotteryResult
//
// Points are earned at the issue of a sales invoice and of a counter sale to a member (active, with a
// membership code): the active methods in force on the document's date are tried by priority and the first
// that gives points applies alone. A correction replaces the document's earned rows; a cancellation or a
// deletion takes them back. A counter sale's points discount (D_OU_F.NPointID, SUsedPoint) is spent with the
// sale (SPointNuRe) and given back when the sale is taken back.

#include "server/engine/Connection.h"
#include "server/pos/CounterSales.h"

#include <QString>

#include <functional>

namespace server::loyalty
{

void registerLoyaltyServer();

enum NewMethodResult {
    MethodCreated = 1,
    MethodBadInput = -1,      // ours: no name, a date that is no date, an unknown base or kind, no points
    MethodDatesReversed = -2, // ours: the end date before the start date (the method would never be in force)
    MethodNoSteps = -3,       // ours: a goods method without a step, a prize method without goods
    MethodStepsOverlap = -4,  // ours: two steps that would both match one item
};

enum DeleteMethodResult {
    EarningMethodUsed = -2,
    EarningMethodFailed = -1,
    RedemptionMethodUsed = -1,
    RedemptionMethodFailed = -2,
    MethodDeleted = 100,
};

enum SpendResult {
    SpendDone = 100,
    SpendFailed = -10,
    SpendAccountMissing = -1, // PointToKala: Acc_Award_Hazineh; PointToBestan: the member's creditor account
    SpendExpenseAccountMissing = -2, // PointToBestan: Acc_LoyaltiHazineh
    SpendPostingFailed = -5,
    SpendBalanceShort = -3, // ours: the member has fewer points than the method asks
    SpendNoGoods = -4,      // ours: a prize method without goods, or a temporary invoice without lines
};

enum LotteryResult {
    LotteryDrawn = 1,
    LotteryBadInput = -1, // the maximum, the points per chance or the number of winners not above 0
};

// The member's balance is short: a counter sale's points discount refused with this.
inline constexpr int kSalePointsShort = pos::SalePointsShort;

// PostgreSQL's storage setting of the party table that lets a draw's balance updates stay on their pages.
inline constexpr const char* kPartyPageRoom = "ALTER TABLE Guys SET (fillfactor = 50);";

// What the forms say for the refusals of ours.
inline const QString kBalanceShortText = QStringLiteral("امتياز اين شخص براي اين روش کافي نمي باشد.");
inline const QString kDatesReversedText = QStringLiteral("تاريخ پايان نبايد قبل از تاريخ شروع باشد");
inline const QString kLotterySpendText = QStringLiteral("کسر امتياز در قرعه کشي");

// The steps of an earning method being defined and the prize goods of a redemption method being defined:
// each dialog drops TmpKala when it exists and creates its own on its connection.
void createEarningSteps(engine::Connection& db);
void createAwardLines(engine::Connection& db);

// The booking routine: every earning and spending row goes through it, under the member's row lock, and
// Guys.LoyaltyScore moves with it. spend refuses (false, nothing written) when the balance is short.
struct SpendRow {
    qint64 method = 0;
    QString guy;
    qint64 points = 0;
    QString desc;
    QVariant nuFo, nuRe, dVajh;
};
bool spendPoints(engine::Connection& db, const SpendRow& row);
// Who takes part in a draw: active members with a membership code and at least :Min points.
inline const QString kDrawMembers = QStringLiteral(
    "G_Active = 1 AND G_RFIDCode IS NOT NULL AND TRIM(G_RFIDCode) <> '' AND LoyaltyScore >= :Min");
// A draw's spending, inside the draw's call with the participants' rows locked: every participant spends
// their balance up to `maxPoint` on `method`.
void spendInDraw(engine::Connection& db, qint64 method, qint64 minPoint, qint64 maxPoint);
qint64 loyaltyBalance(engine::Connection& db, const QString& guy);

// The member ledger's details of one member, oldest first: earned (EPointRowID, EPointDesc, EPointScore,
// P_Name, NuFO, R_Nu, EPoint_Date; a number null when none) and spent (SPointRowID, SPointDesc, SUsedPoint,
// NP_Name, SPoint_Date, SPointDVajh, SPointNuRe, SPointNuFo).
engine::ResultSet ledgerEarned(engine::Connection& db, const QString& guy);
engine::ResultSet ledgerSpent(engine::Connection& db, const QString& guy);

// Earning on an issued document, inside its transaction (the seams of the sales issue and the counter sale
// call these): replaces what the document earned.
void earnOnSaleInvoice(engine::Connection& db, qint64 idFo);
void takeBackSaleInvoice(engine::Connection& db, qint64 idFo);
// A sales return takes back what its goods earn by the methods in force on its date, never more than
// the member's sales invoices earned and kept; a correction or a cancellation of the return gives it
// back.
void takeBackOnSaleReturn(engine::Connection& db, qint64 idBfo);
void giveBackSaleReturn(engine::Connection& db, qint64 idBfo);
void earnOnCounterSale(engine::Connection& db, qint64 rId);
void takeBackCounterSale(engine::Connection& db, qint64 rId);

// The draw's random source: a number in [0, bound). The system's secure generator unless a test sets one
// (an empty function puts the secure one back).
void setLotteryRandom(std::function<quint64(quint64 bound)> random);

} // namespace server::loyalty
