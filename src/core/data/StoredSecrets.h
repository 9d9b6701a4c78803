#pragma once

// Secrets stored in the databases (a party's card and loyalty-site passwords, the outlet's head-office
// password): sealed with the installation's key, so that every workstation opens what another wrote.

#include "server/engine/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// What a form writes for a typed secret: null for an empty text, the protected form otherwise. A value
// already sealed with the installation's key is kept; one sealed with this workstation's key is sealed
// again with the installation's. Throws platform::DataProtectionError when the installation's key is not
// loaded or an old value does not open.
QVariant ProtectedDatabaseSecret(const QString& text);
// The secret of a stored value (empty for none); throws platform::DataProtectionError when it does not
// open with the installation's key (or, for an old value, this workstation's).
QString OpenedDatabaseSecret(const QString& stored);

// A column of a year-database table that holds secrets, named with the column that identifies its rows.
struct StoredSecretColumn {
    QString table;
    QString column;
    QString keyColumn;
    QString caption; // what the user calls it, in the report of secrets that do not open
};

// The secret columns the subsystems declare; the list is fixed in code, never taken from input.
const QVector<StoredSecretColumn>& StoredSecretColumns();

// The secrets of a year database that do not open on this installation (a database restored from
// another installation, whose key differs): one line per value, "<caption>: <row key>". Nothing is
// changed; a table the database does not have yet is passed over.
QStringList SecretsThatDoNotOpen(engine::Connection& year);
// The message that names them, empty when every secret opens.
QString SecretsThatDoNotOpenText(const QStringList& lines);
