#include "MoneyFormCommands.h"

#include "core/base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"

#include <QDateTime>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace payments
{

void RunOtherSubsystemCommand(const QString& name, QWidget* form, qint64 tmpVajhId)
{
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
    if (outcome.abandoned)
        return std::nullopt;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return std::nullopt;
    }
    Currency debit, credit;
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
    CallFormOperation(u"TFPurchasep"_s,
                      {QVariant::fromValue(form), AveragingTable(lines), !lines.isEmpty(), base});
}

} // namespace payments
