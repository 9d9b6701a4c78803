#pragma once

// A composite barcode read by the invoice form's barcode-reader box becomes a line in one transaction:
//   N_TmpBill_Record_BAB;1 (Tmp_Id, A_Code, BAB_Kind, BAB_Code, K_Qty, Price, and the other inputs of
//                           N_TmpBill_Record;1; Id_NIR out)           CompositeBarcodeResult
// Layout of kind "E": the item's user code (K_CodeUser) in the first BABE_UserCodeLen characters, then
// the serial number of a serial-tracked item or the batch number of a batch-tracked one; an item of
// neither kind is the user code alone. A serial adds 1, a batch the quantity given (1 when none); the
// line of the warehouse and item is added to when the invoice has one, with the serial or batch row
// under it.

#include <QString>

namespace engine
{
class Connection;
}

namespace server::invoices
{

// The composite barcode's settings. The store settings will keep them; until then the defaults stand.
struct CompositeBarcodeSettings {
    int BABE_UserCodeLen = 6; // characters of the item's user code
    int BABE_BarLen = 0;      // total length of a barcode; 0: any length
};
CompositeBarcodeSettings readCompositeBarcodeSettings(engine::Connection& db);

enum CompositeBarcodeResult {
    CompositeLineAdded = 1,
    CompositeInsertFailed = -1,   // no such header or warehouse, or the store refused the line
    CompositeBadSettings = -2,    // a kind other than "E", or settings that cannot split a code
    CompositeBadLength = -3,      // the code's length is not the settings' (or has a part the item lacks)
    CompositeNoUserCode = -4,     // no item has that user code
    CompositeNotInWarehouse = -5, // the item is inactive or not held in the warehouse
    CompositeNoSerial = -6,       // the serial is not in the warehouse's stock of the item
    CompositeNoBatch = -7,        // the batch is not in the warehouse's stock of the item
    CompositeSerialTaken = -8,    // the serial is already on this invoice
};

void registerCompositeBarcode();

} // namespace server::invoices
