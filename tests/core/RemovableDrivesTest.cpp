/*
 * Builds a small copy of the kernel's block-device tree in a temporary folder and checks which
 * mounted folders removableDriveFolders picks from a mount table. The mount text and the class
 * folder are both passed in, so the result does not depend on the machine's own drives.
 */
#include "core/platform/RemovableDrives.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A block-device class folder as the kernel lays it out: each entry a link to the device's own folder,
// a partition's folder inside its disk's, "removable" beside the disk.
class RemovableDrivesTest : public ::testing::Test
{
protected:
    void device(const QString& name, const QString& diskFolder, const char* removable)
    {
        const QString devices = dir.filePath(u"devices/"_s) + diskFolder;
        // The partition's folder sits inside the disk's, so this one call also creates the disk
        // folder that the removable file goes into.
        QDir().mkpath(devices + u'/' + name);
        testsupport::writeFile(devices + u"/removable"_s, removable);
        // The class folder has to exist first, since making a link creates no parent folders.
        QDir().mkpath(dir.filePath(u"class"_s));
        QFile::link(devices + u'/' + name, dir.filePath(u"class/"_s) + name);
    }

    QTemporaryDir dir;
};

TEST_F(RemovableDrivesTest, UsbAndRemovableDisksCountInMountOrder)
{
    // Three disks separate the two rules: sda1 is neither on USB nor marked removable, sdb1 counts
    // by the usb2 in its path though its flag is 0, and mmcblk0p1 counts by its flag of 1 alone.
    device(u"sda1"_s, u"pci0000:00/ata1/host0/block/sda"_s, "0");
    device(u"sdb1"_s, u"pci0000:00/usb2/2-1/host6/block/sdb"_s, "0");
    device(u"mmcblk0p1"_s, u"platform/mmc0/block/mmcblk0"_s, "1");
    // The table lists the card before the stick and the stick twice; the result keeps that order,
    // holds the stick once, and turns the octal escape \040 into a space.
    const QString mounts = u"/dev/sda1 / ext4 rw 0 0\n"
                           "proc /proc proc rw 0 0\n"
                           "/dev/mmcblk0p1 /media/card vfat rw 0 0\n"
                           "/dev/sdb1 /media/user/MY\\040STICK vfat rw 0 0\n"
                           "/dev/sdb1 /media/user/MY\\040STICK vfat rw 0 0\n"_s;
    EXPECT_EQ(platform::removableDriveFolders(mounts, dir.filePath(u"class"_s)),
              QStringList({u"/media/card"_s, u"/media/user/MY STICK"_s}));
    EXPECT_TRUE(
        platform::removableDriveFolders(u"/dev/sda1 / ext4 rw 0 0\n"_s, dir.filePath(u"class"_s)).isEmpty());
}

} // namespace
