#pragma once

// The visitor box of document forms: an empty first row, then the active visitors whose agreement runs
// today (an 'OT' agreement with a wage kind, or an 'OC' one; none before the distribution network's tables
// exist). With a region, only the visitor that region names. Shared by the draft entry form and editor.

#include <optional>

#include <qnamespace.h>

class QComboBox;

void FillActiveVisitors(QComboBox& box, std::optional<int> region = std::nullopt);

// The visitor box of an invoice: an empty first row, then every active visitor with an agreement in
// force on `today` whose wage is decided by the invoice ('OT' with a wage kind) or by its customers ('OC');
// with `allVisitors` false only the visitors of the party's region `regionId` (none without a region).
// Each row's data is the visitor's code, its kVisitorAgreementRole the agreement's id.
inline constexpr int kVisitorAgreementRole = Qt::UserRole + 1;
void FillAgreementVisitors(QComboBox& box, int regionId, bool allVisitors, const QString& today);
