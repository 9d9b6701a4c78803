#pragma once

#include "FormRegistry.h"

// The expense line dialog's calling contract. An expense-invoice form of any subsystem asks for one line's
// quantity (for goods measured by dimensions its length, width and count) and, through the variant
// pickers, its models, batches and serial numbers by EditExpenseLine(): it names the expense kind, the
// temporary invoice and line, the warehouse and the item as its goods list shows it, and the values a
// changed line starts from. The dialog is the stock folder's line dialog of stock movements, which checks
// the quantity against the stock and the variants against the quantity; the caller writes the line. Until
// it is published the call says the function is not available yet.
//
//     ExpenseLineRequest r;
//     r.expenseKind = 0; r.tmpId = tmpId; r.aCode = ...; r.anbarName = ...; r.kCode = ...; r.kName = ...;
//     r.unitValue = GetKalaUnitValue(kCode, 1).raw(); r.nuInBox = ...; r.decimals = pointFlag ? 3 : 0;
//     r.model = ...; r.expiry = ...; r.serial = ...;
//     const ExpenseLineAnswer a = EditExpenseLine(r);
//     if (a.confirmed) ... write a.qty, a.width, a.height, a.num

#include <QString>
#include <QtGlobal>

class QWidget;

struct ExpenseLineRequest {
    int expenseKind = 0; // 0 internal use, 1 waste, 2 missing goods (the dialog's heading)
    qint64 tmpId = 0;    // the temporary invoice
    double recordId = 0; // the line's row id, 0 for a new line (its variant rows wait for it)
    QString aCode, anbarName, kCode, kName;
    qint64 unitValue = 0; // ten-thousandths: the item's value of one unit
    double nuInBox = 0;
    bool hasDimension = false;
    double thickness = 0;
    int decimals = 0; // of the quantity box
    bool model = false, expiry = false, serial = false;
    // A line being changed: its values and its quantity before the change.
    double qty = 0, width = 0, height = 0, num = 0;
    double ownQty = 0;
    bool variantsChosen = false; // the line's variant rows are taken as they stand
    QWidget* owner = nullptr;
};

struct ExpenseLineAnswer {
    bool available = false; // false when no dialog is published (the user has been told)
    bool confirmed = false;
    double qty = 0, width = 0, height = 0, num = 0;
};

inline FormHook<ExpenseLineAnswer(const ExpenseLineRequest&)> ExpenseLineDialogHook;

inline ExpenseLineAnswer EditExpenseLine(const ExpenseLineRequest& request)
{
    bool ok = true;
    ExpenseLineAnswer a = ExpenseLineDialogHook.call(ok, request);
    a.available = ok;
    return a;
}
