#pragma once

// The procedures of the temporary invoice store (each one transaction, registered by name):
//   New_TmpHFactor;1      ()                                  RETURN_VALUE: the new header Id
//   N_TmpBill_Record;1    (Tmp_Id, A_Code, K_Code, K_Desc, K_Qty, K_Qty2, Price, Takhfif, K_Profit, K_Tax,
//                          K_Duty, Hazineh, K_Kind, K_Width, K_Height, K_Num, K_Weight, KAward_PId,
//                          Id_NIR out)                          TmpBillRecordResult
//   Set_TmpModelRowId_ToParent;1, Set_TmpExpRowId_ToParent;1, Set_TmpSerialRowId_ToParent;1,
//   Set_TmpGhabzErsalRowId_ToParent;1
//                         (TmpHeader_id, A_Code, K_Code, Parent_RowId)   SetParentResult, output Rows
//   Del_Non_Selected_Model;1, Del_Non_Selected_Exp;1, Del_Non_Selected_Serial;1
//                         (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code) 1, output Rows
//   N_TmpBill_OU;1        (Tmp_Id, OU_Id, OU_Price, OU_SanadDesc)         TmpBillOuResult
//   Hold_TmpHFactor;1     (Id, Hold 1 take / 0 release)                   HoldTmpFactorResult
//   Del_TmpHFactor;1      (Id)                                            DelTmpFactorResult
//
// A header is held open by the connection that created it and by one that took it up (Hold 1); another
// workstation (host and process) may neither take nor delete it while that connection is a live session.
// A held refusal answers the holder's Host and UserCode as outputs.

#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"

#include <QString>
#include <QVariant>

namespace server::invoices
{

void registerTmpInvoiceProcedures();

// A new empty temporary invoice header of this session, dated today; its id. Inside the caller's transaction.
qint64 createTmpHeader(engine::Connection& db);

enum TmpBillRecordResult {
    TmpLineAdded = 1,
    TmpLineRefused = -1,     // no such header, warehouse or item, a kind other than F/A, no award parent
    TmpLineIdExhausted = -2, // the next RowID is beyond kMaxLineRowId: no line is made
};

enum SetParentResult {
    SubRowsAttached = 1,
    ParentLineNotFound = -1, // no line of that header, warehouse and item has that RowID
};

enum TmpBillOuResult {
    TmpOuAdded = 1,
    TmpOuRefused = -1, // no such header or active definition, no description, a negative amount
};

enum HoldTmpFactorResult {
    TmpFactorReleased = 0,
    TmpFactorHeld = 1,
    TmpFactorNotFound = -1,
    TmpFactorHeldElsewhere = -2,
};

enum DelTmpFactorResult {
    TmpFactorDeleted = 1,
    TmpFactorDeleteNotFound = -1,
    TmpFactorDeleteHeldElsewhere = -2,
};

// The session holding a temporary document (its Holder_Session) when that is a live connection of
// another workstation (host and process) than the caller's; spid 0 otherwise. Every procedure that
// changes, drops or issues a temporary document refuses one held elsewhere. `table` is program-made (the
// header table of the temporary document and its key: TmpHFactor by Id, TmpH_FS by FS_Id).
engine::SessionRow heldElsewhere(engine::Connection& db, const QVariant& holder);
engine::SessionRow tmpHeaderHeldElsewhere(engine::Connection& db, const QString& table, qint64 id,
                                          const QString& idColumn = QStringLiteral("Id"));
// Refuses the call with `code`, the holder's Host and UserCode as outputs.
[[noreturn]] void refuseHeld(engine::ProcedureContext& ctx, const engine::SessionRow& held, int code);

// One line as N_TmpBill_Record;1 writes it (money in ten-thousandths); other procedures of the store
// that make a line in their own transaction write it through insertTmpBillLine.
struct NewTmpLine {
    qint64 header = 0;
    QString anbar, kala;
    QString kind = QStringLiteral("F");
    QVariant desc; // null: none
    double qty = 0;
    qint64 price = 0, takhfif = 0, profit = 0, tax = 0, duty = 0, hazineh = 0;
    double width = 0, height = 0, num = 0, weight = 0;
    double awardParent = 0; // the parent line of an award line
};
// TmpLineAdded with the new RowID, or the refusal (nothing written).
int insertTmpBillLine(engine::Connection& db, const NewTmpLine& line, qint64& rowId);

// K_Qty2 of a line: the quantity in packages to three decimals (the same rounding as the gross), 0 when
// the item has no box size.
double packageCount(double quantity, double boxSize);

} // namespace server::invoices
