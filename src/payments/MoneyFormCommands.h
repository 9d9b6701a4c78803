#pragma once

// What the money voucher form and the distribution receipt share beyond their lines: the commands of
// other subsystems (the line editor and the like), the counter-party's balance and the due-date
// averaging of the lines.

#include "MoneyVoucherRules.h"

#include "base/DueDateAverage.h"
#include "core/ui/UShareFormVoucher.h"

#include <QObject>
#include <QVariant>
#include <QVector>

#include <optional>

class QLineEdit;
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

// Issuing into a chosen accounting voucher (the shared input form's question, core's).
using ::AskAccountingVoucherNumber;
// The question of Ctrl+S (Ctrl+P: `print`) when the voucher is not dated today; true when the user wants
// to choose the accounting voucher of that date. Never asked when each action has its own voucher.
bool WantsVoucherOfDate(const QString& solarDate, bool print);
QString VoucherOfDateQuestionText(bool print);

// The description box of a money voucher: completed from the defined values of kind 8 (type 1 for a
// receipt, 2 for a payment) as the user types; Insert takes a numbered value or opens the defined-values
// picker (13 / 14); Delete or Backspace let the next change stand as typed; entering it puts the caret
// at the end.
class DescriptionCompletion : public QObject
{
public:
    DescriptionCompletion(QLineEdit* box, Type_ResidVajh kind);
    void completeTyped(const QString& text);
    void insertPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    Type_ResidVajh m_kind;
    bool m_asTyped = false; // the next change stands as typed
};

} // namespace payments
