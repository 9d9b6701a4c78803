#pragma once

// The day a report offers to start from, by the company's report options.

#include <QDate>
#include <QDateTime>
#include <QString>

// "BY": the fiscal year's first day; any other kind: `daysBack` days before today. As Solar text.
QString DefaultReportStart(const QString& startKind, int daysBack, const QDate& today,
                           const QDateTime& yearStart);
