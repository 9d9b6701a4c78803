#pragma once

// The program's own functions for report expressions: Solar dates and Persian words of amounts and
// dates. Registered once in report::FunctionRegistry::global(), so every template can call them.

#include <QString>
#include <QVariant>

namespace report
{

// Idempotent.
void registerReportScriptFunctions();

// The functions themselves. A date argument may be a QDateTime, a QDate, an ISO text or a day number
// counted from 1899-12-30 (how date-times are stored as numbers). Word routines' errors propagate.
QString FarsiDate(const QVariant& inDate);
QString SayNumberAtPersian(const QVariant& amount);
QString SayFarsiDateAtPersian(const QString& solarDate);
QString SayEnglishDateAtPersian(const QVariant& inDate);

} // namespace report
