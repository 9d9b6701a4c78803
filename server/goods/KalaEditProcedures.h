#pragma once

#include "server/engine/Connection.h"

namespace server::goods
{

// Edit_Kala, Del_Kala and LogOutletKalaEdit.
void registerKalaEditProcedures();

enum EditKalaResult {
    KalaEdited = 1,
    KalaEditMissing = -1,
    KalaEditNameTaken = -2,
    KalaEditBarcodeTaken = -3,
    KalaEditCodeUserTaken = -4,
    KalaEditCodeFaniTaken = -5,
    KalaEditBarcodeIsSecondary = -13,
    KalaEditCodeUserIsSecondary = -14,
    KalaEditCodeFaniIsSecondary = -15,
    KalaEditError = -123,
};

// Del_Kala checks that the item exists, then the in-use checks in the order of their codes (those of
// -1, -2, -3 and -20 are registered here, the others by the subsystems that keep the documents), then
// the movements of the older registry.
enum DelKalaResult {
    KalaDeleted = 1,
    KalaDeleteError = -5,
    KalaHasStock = -1,        // stock on the item's record
    KalaHasStockInAnbar = -2, // stock or opening stock in a warehouse
    KalaHasValue = -3,        // a stock value in a warehouse
    KalaHasAccounting = -4,   // postings of the item
    KalaOnIssueNote = -7,     // a warehouse issue names it
    KalaOnReceiptNote = -8,   // a warehouse receipt names it
    KalaOnDraftInvoice = -9,  // a temporary invoice or a proforma names it
    // The temporary tables of goods, expiry dates, models, colours and serials name it.
    KalaInTempKala = -10,
    KalaInTempExpiry = -11,
    KalaInTempModel = -12,
    KalaInTempColour = -13,
    KalaInTempSerial = -14,
    KalaHasParts = -15,        // it has component items or a production formula uses it
    KalaIsPart = -16,          // it is a component of another item
    KalaInAward = -17,         // an award names it
    KalaOnOutletInvoice = -18, // an invoice of an outlet names it
    KalaOnStocktakeTag = -19,  // a stocktaking tag names it
    KalaHasContract = -20,     // a consignment contract holds it
    KalaHasMovements = -6,
};

// LogOutletKalaEdit always succeeds.
enum LogOutletKalaEditResult {
    OutletKalaEditLogged = 1,
};

// The subject under which the in-use checks of goods are registered (server/core/UsageChecks.h). A check
// answering Del_Kala's code -N is registered with the order 10 * N, so checks keep the order of the codes
// whichever subsystem registers them.
inline constexpr const char* kKalaUsageSubject = "Kala";
inline constexpr int kalaUsageOrder(int code)
{
    return -code * 10;
}

// Registers the in-use checks over the goods tables (stock, opening value) and the consignment contracts.
void registerKalaUsageChecks();

// Records a changed item for every outlet the database lists, so that the head office passes it on:
// one CntEdObject row per Outlet row ("Edt", "Kala", the code). An empty code records every item.
// Nothing when the database lists no outlet (or has not the outlet tables).
void logOutletKalaEdit(engine::Connection& db, const QString& kCode);
// The same for many goods (each named): the outlet tables are looked for once.
void logOutletKalaEdits(engine::Connection& db, const QStringList& kCodes);

} // namespace server::goods
