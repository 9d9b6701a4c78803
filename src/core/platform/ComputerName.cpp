/*
 * Asks Qt for the host name on each call; nothing is cached.
 */
#include "ComputerName.h"

#include <QSysInfo>

namespace platform
{

QString computerName()
{
    return QSysInfo::machineHostName();
}

} // namespace platform
