/*
 * Carries out the actions behind a money form's keys: it calls operations registered by name,
 * reads a party's balance from the server, hands lines to the averaging form and asks about the
 * voucher date. The free functions hold no state and report failures to the user themselves.
 * DescriptionCompletion watches one line edit through two channels, the event filter for keys and
 * focus and the textEdited signal for typing. A flag set by the first tells the second to skip one
 * completion.
 */
#include "MoneyFormCommands.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace payments
{

void RunOtherSubsystemCommand(const QString& name, QWidget* form, qint64 tmpVajhId)
{
    // An operation wins over a form class registered under the same name. The form travels as a
    // QObject pointer, so the operation has to unpack that type, followed by the voucher number.
    if (IsFormOperationRegistered(name))
        CallFormOperation(name, {QVariant::fromValue(static_cast<QObject*>(form)), tmpVajhId});
    else if (IsFormClassRegistered(name))
        CreateFormOrSayUnavailable(name, form);
    else
        SayFunctionNotAvailable();
}

std::optional<SideBalance> ReadPartyReviewBalance(const QString& formName, const QString& guyCode,
                                                  const QString& unknownText)
{
    const CallOutcome outcome = RunServerCall(
        {formName, u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, guyCode}}, [](const engine::EngineError&) {
             return DbOperationErrorText();
         }});
    // An abandoned call ends silently, while a failed one shows its text; both give no value,
    // which differs from a zero balance.
    if (outcome.abandoned)
        return std::nullopt;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return std::nullopt;
    }
    Currency debit, credit;
    // After -1 the message is shown but the sums stay zero, so the caller still receives a balance
    // and goes on.
    if (outcome.returnValue() == -1) {
        ShowInfoMessage(unknownText);
    } else if (outcome.returnValue() == 0) {
        debit = gridkit::moneyValueOf(outcome.output(u"_SumBedeh"_s));
        credit = gridkit::moneyValueOf(outcome.output(u"_SumBestan"_s));
    }
    return BalanceOfSums(debit, credit);
}

QString LineDateSolar(const QVariant& v)
{
    // Text that does not convert directly is read by a fixed pattern; the cut to 19 characters
    // drops fractions of a second, as in "2024-03-20 10:15:00.000".
    QDateTime d = v.toDateTime();
    if (!d.isValid())
        d = QDateTime::fromString(v.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? DateToSolarStr(d) : QString();
}

QVariantList AveragingTable(const QVector<DatedAmount>& lines)
{
    QVariantList table;
    for (const DatedAmount& a : lines)
        table.append(QVariantMap{{u"DATE_CH"_s, a.date}, {u"PRICE_CH"_s, QVariant::fromValue(a.amount)}});
    return table;
}

void OpenAveragingForm(QObject* form, const QVector<DatedAmount>& lines, const QString& base)
{
    // The averaging form computes by AverageDueDate against its own base.
    if (!IsFormOperationRegistered(u"TFPurchasep"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    // The third argument tells whether there are lines at all; an empty list still opens the form.
    CallFormOperation(u"TFPurchasep"_s,
                      {QVariant::fromValue(form), AveragingTable(lines), !lines.isEmpty(), base});
}

QString VoucherOfDateQuestionText(bool print)
{
    return print
               ? u"تاريخ رسيد وجه با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ رسيد هستيد؟"_s
               : u"تاريخ رسيد وجه با تاريخ روز يکسان نمي باشد\rآيا مايل به انتخاب سند با تاريخ رسيد هستيد؟"_s;
}

bool WantsVoucherOfDate(const QString& solarDate, bool print)
{
    // The order matters: the question appears only after the option and the date have both let it
    // through. Dates are compared as text, so solarDate must be written the way DateToSolarStr
    // writes it.
    return !CoOptions.SaveEachActionAtSelfSanad &&
           solarDate != DateToSolarStr(QDateTime::currentDateTime()) &&
           AskMessage(VoucherOfDateQuestionText(print), MsgConfirmation, MbYesNo) == MrYes;
}

// The box is the parent and deletes this object with itself. The signal is textEdited, which
// setText does not emit, so filling in a completion cannot start another one.
DescriptionCompletion::DescriptionCompletion(QLineEdit* box, Type_ResidVajh kind)
    : QObject(box), m_box(box), m_kind(kind)
{
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this](const QString& t) { completeTyped(t); });
}

void DescriptionCompletion::completeTyped(const QString& text)
{
    // Uses the flag up for one edit; otherwise a tail just deleted would be completed again at
    // once.
    if (m_asTyped) {
        m_asTyped = false;
        return;
    }
    if (!FDM2 || text.isEmpty())
        return;
    const QString found = FDM2->Search(text, 8, m_kind == R_DV ? 1 : 2, u"Name"_s);
    // Only a longer find is put in, with the added tail selected so that the next key overwrites
    // it: "ab" finding "abcde" selects three characters from position 2.
    if (found.size() > text.size()) {
        m_box->setText(found);
        m_box->setSelection(text.size(), found.size() - text.size());
    }
}

void DescriptionCompletion::insertPressed()
{
    const QString text = m_box->text();
    bool numeric = false;
    text.trimmed().toLongLong(&numeric);
    // A number that finds nothing leaves the text alone and does not open the picker. Empty text
    // is no number and goes to the picker.
    if (numeric) {
        if (FDM2) {
            const QString found = FDM2->Search(text.trimmed(), 8, m_kind == R_DV ? 1 : 2, u"Num"_s);
            if (!found.isEmpty())
                m_box->setText(found);
        }
        return;
    }
    const QVariant chosen = CallFormOperation(
        kPickDefinedValueOperation,
        {m_kind == R_DV ? 13 : 14, text, QVariant::fromValue(static_cast<QObject*>(m_box->window()))});
    if (!chosen.isNull())
        m_box->setText(chosen.toString());
}

bool DescriptionCompletion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // After the focus settles, as a click would otherwise place the caret.
        QTimer::singleShot(0, m_box, [box = m_box] { box->setCursorPosition(box->text().size()); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert) {
        insertPressed();
        // Insert ends here and never reaches the line edit; the other keys pass through.
        return true;
    }
    // The key press arrives before the text changes, so the flag is ready for the edit it causes.
    // In an empty box no edit would follow, and the flag would suppress the completion of the next
    // typed letter.
    if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && !m_box->text().isEmpty())
        m_asTyped = true;
    return false;
}

} // namespace payments
