#pragma once

// The documents behind a voucher line, as the forms that show voucher lines open them: the accounts folder
// publishes the opener (each document through its form's opening contract), the reports call it.

#include "FormRegistry.h"

#include <QString>

class QWidget;

enum class LinkedDocument : quint8 {
    None,
    SalesReturn,
    PurchaseReturn,
    Sales,
    Purchase,
    ServicePurchase,
    ServiceSales,
    CounterSale,
    DirectPosting,
    Money, // payment or receipt by the voucher's own kind
    ChequeChange,
    Payment, // a money voucher known to be a payment
    Receipt, // a money voucher known to be a receipt
};

// Opens the document `number` of the kind; `owner` owns the modal view and the list it opens.
inline FormHook<void(QWidget& owner, LinkedDocument kind, const QString& number)> LinkedDocumentHook;
