#pragma once

// The fiscal-year box of the reports that may read another year of the active company, and the
// connection they read it through.

#include <QString>

#include <memory>

class QComboBox;
class QObject;
class TMSConnection;

namespace engine
{
class Engine;
struct SessionInfo;
} // namespace engine

// The active company's years from the master database, newest first, each shown after six blanks with its
// Year_Id as the item's data, the active year current. With one year (or none) the box stays empty and
// disabled: the active year is used.
void FillFiscalYears(QComboBox& box);

// "امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد"
QString OtherYearUnavailableText();

// A connection on `database` of `engine` as `session`; null, with the user told OtherYearUnavailableText(),
// when the name is not a plain database name, the engine does not hold it, it lacks `requiredTable` (when
// given) or it cannot be opened.
std::unique_ptr<TMSConnection> OpenYearDatabase(engine::Engine* engine, const QString& database,
                                                const engine::SessionInfo& session,
                                                const QString& requiredTable = QString());

// A connection on the database of the year `yearId` of the installation, as the logged-in user's session;
// null, with the user told OtherYearUnavailableText(), when the year has no plain database name, its
// database is not in the installation or cannot be opened, or it lacks `requiredTable` (when given).
std::unique_ptr<TMSConnection> OpenOtherYear(int yearId, const QString& requiredTable = QString());
