#pragma once

// The calling contract of the cheque return picker "عودت کردن چک" (TFvajhOdati, src/invoices): the money
// voucher forms prepare the counter-party's returnable cheques (columns Ch_AutoId, Ch_ShDate, Ch_No,
// Ch_Price, Ch_Desc) and the two headings; the picker shows them read only, finds a cheque by its exact
// number and answers the row chosen. It reads and writes nothing. Until the invoices folder publishes the
// hook the user is told that the function is not available yet and nothing is chosen.

#include "FormRegistry.h"

#include "server/engine/ResultSet.h"

#include <QString>

class QWidget;

struct ChequeReturnRequest {
    engine::ResultSet cheques; // the list the opener bound
    QString heading;   // Label1: "ليست چکهاي پرداختي به :" or its receipt counterpart
    QString partyName; // Label3
    QWidget* owner = nullptr;
};

struct ChequeReturnAnswer {
    bool chosen = false; // modal result 1; never for an empty list
    int row = -1;        // the chosen row of `cheques`
    qint64 chAutoId = 0; // its Ch_AutoId
};

inline FormHook<ChequeReturnAnswer(const ChequeReturnRequest&)> ChequeReturnPickerHook;

inline ChequeReturnAnswer PickReturnedCheque(const ChequeReturnRequest& request)
{
    bool ok = true;
    const ChequeReturnAnswer answer = ChequeReturnPickerHook.call(ok, request);
    return ok ? answer : ChequeReturnAnswer{};
}
