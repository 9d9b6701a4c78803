#pragma once

// From a voucher line to the document that made it: the document kind by the line's link columns, the
// view right and the default-account check of the kind, then the document's form, reached by its class
// name through the form registry and placed through the main form's MDI host (core/ui/MdiHost.h). The
// settings each form is given are its opening contract, written down in docs/design/accounts.md ("Drill-down
// from voucher lines"). A manual line opens nothing.

#include "core/ui/LinkedDocument.h"
#include "server/engine/Connection.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <utility>

class QWidget;

namespace accounts
{

using LineDocument = ::LinkedDocument;

// The link columns of the voucher lines in the order they are tested, each with the document it names.
const QVector<std::pair<QString, LineDocument>>& lineLinkColumns();

struct LineDocumentLink {
    LineDocument kind = LineDocument::None;
    QString value; // the column's text: the document's number or id
};

// The first link column whose text is not empty; None for a manual line (or no line: `field` answers null).
LineDocumentLink lineDocumentOf(const std::function<QVariant(const QString& field)>& field);

// Opens the document of the link. `editor` is the voucher editor: it owns the counter-sale view and the
// cheque list it opens. Every refusal is a message (or, for the cheque list without its right, silence);
// nothing of the voucher changes.
void OpenLineDocument(engine::Connection& db, QWidget& editor, const LineDocumentLink& link);

// The messages shown after an open correction form was brought forward.
QString TwoInvoicesText();
QString TwoMoneyVouchersText();

} // namespace accounts
