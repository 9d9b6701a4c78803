#pragma once

#include "FormRegistry.h"

// The calling contract of the line entry of a correction. The invoice editor (documents folder) changes a
// line of the temporary copy of an issued invoice, or adds an item of a warehouse to it, through the
// item-details dialog of the invoices folder: its prices, quantities, tax and profit, variant rows and the
// company's repeated-item rule. The invoices folder publishes the hook; until it does, the call tells the
// user that the function is not available yet and answers "nothing written".

#include <QString>
#include <QtGlobal>

class QWidget;

struct CorrectionLineRequest {
    int kind = 0;          // the invoice kind: 0 sale, 1 purchase, 2 sales return, 3 purchase return
    qint64 tmpId = 0;      // the correction's temporary header
    qint64 rowId = 0;      // the line changed; 0 adds the item as a new line (or by the repeated-item rule)
    QString aCode, kCode;  // the warehouse and the item
    QString partyAccount;  // the party's account code
    QString partyCode;     // the party's code (its price group)
    int partyGroup = 0;
    QString invoiceDate;   // Solar text
    qint64 issuedId = 0;   // the issued invoice's header id: its own quantities count as available stock
    bool autoTax = false;  // the automatic-tax box is ticked
    bool hideDiscount = false; // the line discount is not offered (returns; a sale in the route-sale edition)
    QWidget* owner = nullptr;
};

struct CorrectionLineAnswer {
    bool written = false; // a line was written or rewritten
    qint64 rowId = 0;     // that line
};

inline FormHook<CorrectionLineAnswer(const CorrectionLineRequest&)> CorrectionLineHook;

// Runs the published line entry for the request; "nothing written" when none is published (told).
inline CorrectionLineAnswer EnterCorrectionLine(const CorrectionLineRequest& request)
{
    bool ok = true;
    const CorrectionLineAnswer answer = CorrectionLineHook.call(ok, request);
    return ok ? answer : CorrectionLineAnswer{};
}
