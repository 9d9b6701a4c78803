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

enum DelKalaResult {
    KalaDeleted = 1,
    KalaDeleteError = -5,
    KalaHasMovements = -6,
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

} // namespace server::goods
