#pragma once

// The program's SMS pointed at a loopback gateway: the gateway's address and the test authority in the
// settings file, and the SOAP account as the settings form stores it (the password sealed).

#include "SmsPeer.h"

#include "core/data/SettingsFile.h"
#include "core/data/StoredSecrets.h"
#include "server/engine/Connection.h"

#include <QSettings>

namespace roadtest
{

inline void useSmsGateway(const smspeer::Peer& gateway, engine::Connection& year)
{
    {
        const std::unique_ptr<QSettings> ini = OpenSettingsFile();
        ini->setValue(QStringLiteral("Sms/SoapUrl"), gateway.address());
        ini->setValue(QStringLiteral("Sms/CaFile"),
                      paylinkpeer::certificateFolder() + QStringLiteral("/loopback-ca.pem"));
    }
    year.exec(QStringLiteral(R"sql(
        INSERT INTO Options_SMS (R_ID, SendKind, G_UserName, G_Pass, G_PhoneNum, GetWayName)
        VALUES (1, 'GetWay', 'shop', :P, '3000', 'VexaloomSms'))sql"),
              {{QStringLiteral("P"), ProtectedDatabaseSecret(QStringLiteral("Secret-42"))}});
}

} // namespace roadtest
