#pragma once

// What the money voucher form and the distribution receipt share beyond their lines: the commands of
// other subsystems (the line editor and the like), the counter-party's balance and the due-date
// averaging of the lines.

#include "MoneyVoucherRules.h"

#include "core/base/DueDateAverage.h"

#include <QObject>
#include <QVariant>
#include <QVector>

#include <optional>

class QWidget;

namespace payments
{

// A registered operation runs with the form and its temporary voucher, else a registered form opens,
// else the user is told that the function is not available yet.
void RunOtherSubsystemCommand(const QString& name, QWidget* form, qint64 tmpVajhId);

// The party's balance by usp_Guy_ReView; an unknown party shows `unknownText` and answers no balance.
// Nothing after a database error (shown) or an abandoned call.
std::optional<SideBalance> ReadPartyReviewBalance(const QString& formName, const QString& guyCode,
                                                  const QString& unknownText);

// A line's date (a date-time or its text) as a Solar date; empty when it is none.
QString LineDateSolar(const QVariant& v);
// The averaging form's table: one row per line.
QVariantList AveragingTable(const QVector<DatedAmount>& lines);
// The averaging form (it belongs to the invoice commands) on the lines against `base`.
void OpenAveragingForm(QObject* form, const QVector<DatedAmount>& lines, const QString& base);

} // namespace payments
