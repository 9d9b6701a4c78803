#pragma once

// The outlet's settings row pointing at a head office (the suites' stand-in): outlet 1, user outlet1,
// warehouse 1, the password sealed as the settings form seals it.

#include "HeadOfficePeer.h"
#include "base/DataProtection.h"
#include "server/core/InstallationKeys.h"
#include "server/engine/Connection.h"

namespace outlettest
{

inline void writeOutletOptions(engine::Connection& year, const QString& ip, const QString& port,
                               const QString& password = QStringLiteral("demo-pass"))
{
    const QByteArray key = server::core::installationSecretKey(year);
    year.exec(QStringLiteral("DELETE FROM Oz_Option"));
    year.exec(QStringLiteral(R"sql(
        INSERT INTO Oz_Option (OzCode, OzName, OzUser, OzPass, CrStaticIP, CrPort, Oz_AnbarID,
                               OzLastState, OzAutoSyncMinute, OzCanTransData, OzLastAutoSyncTime)
        VALUES ('1', 'شعبه یک', 'outlet1', :Pass, :Ip, :Port, '1', 'N', 30, 1, '2026-01-01 08:00:00'))sql"),
              {{QStringLiteral("Pass"), platform::DataProtection::protectForInstallation(key, password)},
               {QStringLiteral("Ip"), ip},
               {QStringLiteral("Port"), port}});
}

// A stand-in that knows outlet 1 alone, with the settings row's user and password, and the settings row
// pointing at it.
inline void pointAtStandIn(engine::Connection& year, headoffice::PeerThread& ho)
{
    ho->withState([](headoffice::State& s) {
        headoffice::Outlet outlet;
        outlet.code = 1;
        outlet.user = QStringLiteral("outlet1");
        outlet.password = QStringLiteral("demo-pass");
        s.outlets = {outlet};
    });
    writeOutletOptions(year, QStringLiteral("127.000.000.001"), QString::number(ho->port()));
}

} // namespace outlettest
