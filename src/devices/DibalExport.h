#pragma once

// The weighed and counted goods copied into the scale software's own database (its table Items) over ODBC.
// The connection comes from the settings file's section Dibal with its own login only: the master
// connection's login and password never go to that server. Every command uses the one connection, and each
// transfer is one transaction there, rolled back whole when any goods cannot be written.

#include "core/data/SettingsFile.h"

#include <QSqlDatabase>
#include <QString>

class QSettings;

namespace devices
{

inline constexpr const char* kDibalConnectError = "خطا در برقراري ارتباط با داده هاي ترازو";

// The ODBC connection text of the section: the driver named by `driver`, the server, the database and the
// section's login, each value braced so that no ";" in it adds a key. Empty with `error` when the kind is
// neither "2000" nor "2008" or the section names no login.
QString DibalConnectionString(const DibalSettings& settings, const QString& driver, QString* error);
// The section read from the settings file with no master login to fall back on; `driver` gets the key
// Driver (default "FreeTDS").
DibalSettings ReadDibalSection(const QSettings& ini, QString* driver);

enum class DibalKind { Weighed = 1, Counted = 2 };

struct DibalOutcome {
    bool ok = false;
    int written = 0;
    QString message; // what the user is told
};

class DibalExport
{
public:
    DibalExport();
    ~DibalExport();
    DibalExport(const DibalExport&) = delete;
    DibalExport& operator=(const DibalExport&) = delete;

    // Opens the connection from a connection text; false with the message of a failed connection.
    bool open(const QString& connectionString, QString* error);
    void close();
    bool isOpen() const;
    // The driver's own text of the last failed connection, for the error log.
    QString driverError() const { return m_driverError; }

    // Clean-up of codes no goods carries, then the goods of the kind (read from the active year): a price
    // update for a code already there, else a new row numbered after the greatest Id (2 for an empty table).
    DibalOutcome transfer(DibalKind kind);
    // Empties Sales, SalesCopy, SalesView, Items_Back and Items.
    DibalOutcome clearAll();

private:
    QString m_name;
    QString m_driverError;
};

// Registers TFExportToDataTarazo.
void registerDibalForms();

} // namespace devices
