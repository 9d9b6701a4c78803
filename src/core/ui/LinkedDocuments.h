#pragma once

// The linked documents of an issued operation shown from its editor: the voucher view of its voucher
// lines and the warehouse-note editor on its note, both reached through the form registry (each says it
// is not available yet until its form is registered). Shared by the editors of issued documents and the
// temporary-document window.

#include <QString>

class QWidget;

namespace documents
{

// "در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد"
QString TwoNoteEditorsText();

// The voucher view (TFReviewActionSanad) of the operation's voucher lines, freed when closed.
void ShowOperationVoucher(QWidget* owner, double linkId, int actionKind, int operationNumber,
                          bool canEditVoucher);

// The note editor on the note of that number: the note right's FA_View first (a receipt's or an issue's),
// an open note editor brought forward with TwoNoteEditorsText(); with `takeOverOpen` an open editor is
// brought forward and shows that note instead.
void OpenWarehouseNoteEditor(bool receipt, const QString& noteNumber, bool takeOverOpen = false);
// The same, but an open note editor is freed (without a question) and a new one shows the note.
void ReplaceWarehouseNoteEditor(bool receipt, const QString& noteNumber);

} // namespace documents
