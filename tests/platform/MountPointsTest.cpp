/*
 * Checks how platform finds the mount point holding a path, either from a mount table given as
 * text or from this process's own table.
 */
#include "platform/MountPoints.h"

#include <gtest/gtest.h>

namespace {

// Lines as the kernel writes them: the fifth field is the mount point, with blanks escaped.
constexpr const char* kTable = "22 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
                               "30 22 0:26 / /tmp rw,nosuid shared:5 - tmpfs tmpfs rw\n"
                               "41 22 0:40 / /mnt/share rw - fuse.slowfs slowfs rw\n"
                               "42 41 0:41 / /mnt/share/usb\\040disk rw - vfat /dev/sdb1 rw\n"
                               "43 22 0:42 / /mnt/sharedocs rw - nfs host:/docs rw";

// A mount point holds a path only up to a separator, so /tmpfile lies on / and not on /tmp. The
// escaped blank is read back as a space, so a path still spelled with the escape falls back to
// /mnt/share.
TEST(MountPoints, APathLiesOnTheLongestMountPointThatHoldsIt) {
    const struct {
        const char* path;
        const char* mount;
    } cases[] = {
        {"/home/me/a.txt", "/"},
        {"/tmp", "/tmp"},
        {"/tmp/x/y", "/tmp"},
        {"/tmpfile", "/"},
        {"/mnt/share/a", "/mnt/share"},
        {"/mnt/sharedocs/a", "/mnt/sharedocs"},
        {"/mnt/share/usb disk/photos", "/mnt/share/usb disk"},
        {"/mnt/share/usb\\040disk/photos", "/mnt/share"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::mountPointIn(c.path, kTable), c.mount) << c.path;
}

TEST(MountPoints, ThisProcessFindsTheRootAndItsOwnTable) {
    EXPECT_EQ(platform::mountPointOf("/"), "/");
    EXPECT_EQ(platform::mountPointOf("/proc/self"), "/proc");
}

} // namespace
