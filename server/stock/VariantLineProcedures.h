#pragma once

// The batch split and the serial list of a temporary document line (Tmp_Exp, Tmp_Serial), each procedure
// one transaction:
//   N_Tmp_FactorExp;1    (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate,
//                         Exp_Date, Exp_ShDate, Qty, Exp_Note)   TmpExpResult; output Id_NIR, the new AutoId.
//                         Gregorian dates arrive as "yyyy/MM/dd" text and are stored as "yyyy-MM-dd".
//   N_Tmp_FactorSerial;1 (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
//                         TmpSerialResult; output Id_NIR, the new AutoID.
// One row per line and batch number (IX_Tmp_Exp_Key) and one per temporary document, item and serial
// number (IX_Tmp_Serial_Key): a second one fails on the index, which the forms phrase.
//
// The rules hold whatever a form let through: a batch number of an item has one manufacture and one
// expiry date in every warehouse (Exp_Inventory, and the other split rows of the same document), and the
// manufacture date is before the expiry date.

#include "server/engine/Connection.h"

namespace server::stock
{

void registerVariantLineProcedures();

enum TmpExpResult {
    TmpExpAdded = 1,
    TmpExpRefused = -1, // in the order checked: a quantity of 0 or less, no batch number, a line id
                        // beyond the limit, the item not in the warehouse, a date missing or not before
                        // the expiry date, a batch number known for the item with other dates
};

enum TmpSerialResult {
    TmpSerialAdded = 1,
    TmpSerialRefused = -1, // no serial number, a line id beyond the limit, the item not in the warehouse,
                           // a warranty start after its end
};

// True when the item has the batch number (in any warehouse, or on another split row of the temporary
// document) with another manufacture or expiry date; Solar texts are compared.
bool batchDatesDiffer(engine::Connection& db, qint64 tmpHeader, const QString& kCode, const QString& batch,
                      const QString& manuShDate, const QString& expShDate);

} // namespace server::stock
