#pragma once

#include <QString>
#include <QStringList>

namespace platform
{

// The folders where removable USB drives are mounted, in the order the system mounted them (a drive
// letter's root on the other system). A mount counts when its block device, or the disk it is a
// partition of, sits on a USB bus or says it is removable.
QStringList removableDriveFolders();

// The same rule on given system files, for tests: the mount table's text, and the /sys/class/block
// folder of the devices.
QStringList removableDriveFolders(const QString& mountTable, const QString& blockClassFolder);

} // namespace platform
