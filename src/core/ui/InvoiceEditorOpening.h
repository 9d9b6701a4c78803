#pragma once

// How every opener shows an issued goods invoice in the invoice editor "TFEditBill" (instance
// "FEditBill"): the report drill-downs, the statements, the voucher form and the main form call this one
// routine. In order: the view right of the kind, the default-account check, the open editor (replaced or
// refused by the opener's rule), the editor created owned by the main form and placed, its kind, for the
// returns UnVisibleTakhfif(), the party label, the caption, then the number in Edit1 with Edit1Change() and
// Edit1KeyDown(Enter) (which loads it), SetFactorAccess() and the editor shown. The editor is reached by
// its class name through the form registry: until it is registered the user is told that it is not
// available.

#include <QString>

class QWidget;

enum class InvoiceEditorKind { Sale, Purchase, SaleReturn, PurchaseReturn };

// What an opener does with an editor that is already open.
enum class OpenEditorRule {
    // The report drill-downs: the open editor is closed and a new one opened, unless it holds an unsaved
    // correction (its save is enabled): then it comes to the front with the main form's refusal message.
    Replace,
    // The voucher form and the main form: the open editor comes to the front with the opener's refusal
    // message and nothing else changes.
    Refuse,
};

struct InvoiceEditorRequest {
    InvoiceEditorKind kind = InvoiceEditorKind::Sale;
    QString number; // the invoice number; empty opens the editor empty for the user to type one
    OpenEditorRule rule = OpenEditorRule::Replace;
    QString refusalText; // shown by a refusing opener; empty: the main form's message
};

// The opened editor, or null when the user was refused (every refusal is a message).
QWidget* OpenInvoiceEditor(const InvoiceEditorRequest& request);

// The editor's class and instance names.
inline constexpr const char* kInvoiceEditorClass = "TFEditBill";
inline constexpr const char* kInvoiceEditorInstance = "FEditBill";
// The kind's value of the editor's Ed_Bill_Kind property ("TEB_FO", "TEB_KH", "TEB_BFO", "TEB_BKH").
QString invoiceEditorKindName(InvoiceEditorKind kind);
// The kind's caption and party label as the openers set them.
QString invoiceEditorCaption(InvoiceEditorKind kind);
QString invoiceEditorPartyLabel(InvoiceEditorKind kind);
// The main form's message while an editor is open.
QString InvoiceEditorOpenText();
