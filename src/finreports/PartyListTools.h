#pragma once

// The party lists' work that needs no form: the SMS to ticked debtors (the counting pass, then the texts
// handed over at once) and the rows of the list's chart.

#include "PartyStatementTools.h"

#include "core/report/TemplatePrint.h"
#include "server/engine/ResultSet.h"

#include <QStringList>
#include <QVariant>

#include <functional>

namespace finreports
{

// One row of the debtors list as the SMS reads it.
struct DebtorSmsRow {
    bool ticked = false;
    QVariant mobile; // null: none
    QString name;    // G_Name
    QString printTitle;
    Currency balance; // mandeh
};

// The mobile rule: true when the number may be sent to; a refusal shows its own message, if any.
using MobileNumberCheck = std::function<bool(const QString& mobile)>;

// The two arrays of one hand-over, the same length and order.
struct DebtorSmsBatch {
    QStringList mobiles;
    QStringList texts;
};

// The counting pass over the rows in data order (ticked, a mobile, accepted by `check`: each number is
// checked once), then each counted row's text: the template with {GName} the print title (the name when
// it has none) and {Mandeh} the row's balance without separators; `common` gives the date and company.
DebtorSmsBatch DebtorSmsMessages(const QVector<DebtorSmsRow>& rows, const QString& smsTemplate,
                                 const StatementSmsValues& common, const MobileNumberCheck& check);

// The list's rows for its chart (the report kit's): each with "ChartShare", its `moneyField` over the
// largest of the list (1 for the largest, 0 for all when none is above zero), the length of its bar.
using report::chartRows;

} // namespace finreports
