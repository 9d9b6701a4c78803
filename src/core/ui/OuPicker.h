#pragma once

// The calling contract of the additions-and-deductions picker (TFSearchOu, src/invoices): the payment
// step of goods invoices, the proforma and order forms and the correction forms open it for one temporary
// document, one invoice kind and one direction. The picker writes TmpFOU rows at once; the opener re-reads
// its header afterwards (the database keeps its totals). Until the invoices folder publishes the hook the
// user is told that the function is not available yet.

#include "FormRegistry.h"
#include "base/Currency.h"

#include <QString>

class QWidget;

struct OuPickRequest {
    qint64 tmpFactorId = 0; // TMP_FACTOR_ID: the temporary header (TmpHFactor.Id, or a service header)
    int nJadval = 0;        // 100 + 10 x invoice kind (0 purchase .. 3 sales return) + direction (1 addition)
    Currency documentAmount;  // M_KOL_FACTOR: the goods or service amount of the document
    Currency chosenTotal;     // M_KOL_ANTEKHB: the document's current total of this direction
    QString availableCaption; // P_T_KOL
    QString chosenCaption;    // P_T_ANTEKHB
    QWidget* owner = nullptr;
};

struct OuPickAnswer {
    bool available = true; // false when no picker is registered (the user has been told)
    Currency chosenTotal;  // the picker's running total when it closed
};

inline FormHook<void(const OuPickRequest&, OuPickAnswer&)> OuPickerHook;

inline OuPickAnswer PickInvoiceAdditions(const OuPickRequest& request)
{
    OuPickAnswer answer;
    answer.chosenTotal = request.chosenTotal;
    bool ok = false;
    OuPickerHook.call(ok, request, answer);
    answer.available = ok;
    return answer;
}
