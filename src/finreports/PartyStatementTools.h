#pragma once

// The party statement's tools that need no form: the statement SMS (its template fill and its movement
// lines) and the amounts handed to the due-date averaging.
// The names of the other subsystems' operations the statement reaches through the form registry.

#include "base/Currency.h"
#include "base/SmsPlaceholders.h"
#include "core/ui/SmsServices.h"

#include <QString>
#include <QVector>
#include <functional>

namespace finreports
{

using ::kSendSingleSmsOperation;
// The averaging form on its cheque page ("TFPurchasep": owner QObject*, QVariantList of QVariantMap
// {"DATE_CH": Solar text, "PRICE_CH": Currency}, compute before showing, base date text), shown modally.
inline const QString kAveragingFormOperation = QStringLiteral("TFPurchasep");

// What the template's placeholders are replaced by.
struct StatementSmsValues {
    QString name;    // {GName}: the print title, or the party's name when it has none
    QString date;    // {Tarikh}
    QString lines;   // {Note}: after a carriage return
    QString balance; // {Mandeh}
    QString company; // {CoName}: after a carriage return
    QString tel;     // {CoTel}: after a carriage return
};

// The template filled: text outside braces is copied; "{Name}" up to the next "}" becomes its value,
// {Tash} and any name the table does not know nothing; a "{" with no "}" after it is copied with what
// follows, as written.
QString FillStatementSmsText(const QString& smsTemplate, const StatementSmsValues& values);

// One statement row as the SMS reads it.
struct StatementSmsRow {
    Currency debit, credit;
    QString date;
};

// The movement lines from the row `current` backwards, at most three, each
// "i- (amount+ date)" (debit greater) or "i- (amount- date)" and a carriage return; amounts without
// thousands separators. A statement of fewer rows gives as many lines as it has.
QString StatementSmsLines(const QVector<StatementSmsRow>& rows, int current);

// The averaging's lines: the selected rows' debit (kind 0) or credit (kind 1) in selection order, the
// zero amounts left out.
struct DueAmount {
    QString date;
    Currency amount;
};
QVector<DueAmount> AveragingAmounts(const QVector<StatementSmsRow>& selected, int kind);

} // namespace finreports
