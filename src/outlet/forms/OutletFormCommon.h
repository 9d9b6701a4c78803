#pragma once

// What the outlet's settings, console and payment list share: the settings row's head-office account,
// the address typed as four groups, and a proxy of the head-office service with the settings file's
// namespaces and time-out.

#include "outlet/soap/Service.h"

#include <QString>
#include <optional>

namespace outlet
{

// The head-office account of the settings row. `codeOk` is false when the stored code is not a whole
// number from 1 to 32767 (the wire carries it as a 16-bit number).
struct OutletAccount {
    bool hasRow = false;
    qint16 code = 0;
    bool codeOk = false;
    QString name, user, password, warehouse;
};

// Reads the first settings row; the password opened from its sealed form (a value stored unsealed is
// the password itself). Throws platform::DataProtectionError when a sealed value does not open.
OutletAccount readOutletAccount();

// An outlet code as the wire carries it: a whole number from 1 to 32767; nullopt otherwise.
std::optional<qint16> outletCodeOf(const QString& text);

// The four groups of an address typed in the "000.000.000.000" mask, each 0..255; empty when the mask is
// blank; nullopt when a group is missing, not a number or above 255.
std::optional<QList<int>> addressGroups(const QString& typed);
// The groups written zero-padded, as the settings row keeps them ("010.000.000.005").
QString paddedAddress(const QList<int>& groups);
// "http://10.0.0.5:80/Service.svc?wsdl": leading zeros dropped, an empty port taken as 80.
QString descriptionUrlOf(const QList<int>& groups, const QString& port);

// A proxy of the service at `descriptionUrl` (the description is read now) with the identity given.
// Throws soap::CallFailure.
soap::Service makeHeadOfficeProxy(const QString& descriptionUrl, const soap::Identity& identity);

} // namespace outlet
