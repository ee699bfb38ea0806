/*
 * Checks StorageInfo against QStorageInfo on the machine's real volumes: which volume a path
 * selects, when changes are announced, and who owns the objects handed out. The expected values
 * are read from the system at run time, and the part that switches volumes is skipped where no
 * second one is mounted.
 */
#include "files/StorageInfo.h"
#include "files/FileFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A mounted volume other than the root one, for switching volumes; empty when
// the machine mounts nothing else that is ready.
QString otherVolumeRoot()
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The folder check comes last and drops volumes whose mount point this process cannot see
        // as an existing folder.
        if (volume.isValid() && volume.isReady() && !volume.isRoot() && QDir(volume.rootPath()).exists())
            return volume.rootPath();
    }
    return {};
}

} // namespace

TEST(StorageInfoTest, NewObjectDescribesTheRootVolume)
{
    StorageInfo info;
    EXPECT_TRUE(info.isRoot());
    EXPECT_TRUE(info.isValid());
    EXPECT_EQ(info.path(), QStorageInfo::root().rootPath());
    EXPECT_EQ(info.url(), QUrl::fromLocalFile(info.path()));
    EXPECT_GT(info.bytesTotal(), 0);
    ASSERT_NE(info.folder(), nullptr);
    EXPECT_EQ(info.folder()->path(), QDir(info.path()).absolutePath());
    // Asking twice gives the same object, so the folder is kept and not rebuilt for each call.
    EXPECT_EQ(info.folder(), info.folder());
}

TEST(StorageInfoTest, PathSelectsTheVolumeThatHoldsIt)
{
    StorageInfo info;
    QSignalSpy changed(&info, &StorageInfo::pathChanged);

    // The root path itself is no change.
    info.setPath(info.path());
    EXPECT_EQ(changed.count(), 0);

    // A folder names the root of its volume, yet counts as a change, since
    // it is not the root path itself.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    info.setPath(folder.path());
    // The object reports the root of the volume, not the folder it was given.
    EXPECT_EQ(info.path(), QStorageInfo(folder.path()).rootPath());
    EXPECT_EQ(changed.count(), 1);

    const QString other = otherVolumeRoot();
    if (other.isEmpty())
        GTEST_SKIP() << "No second volume is mounted";
    // A QPointer turns null if the old folder is deleted, so the comparison below never depends on
    // a dangling pointer.
    QPointer<FileFolder> oldFolder = info.folder();
    changed.clear();
    // setUrl has to lead to the same change as setPath, with one signal.
    info.setUrl(QUrl::fromLocalFile(other));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(info.path(), other);
    EXPECT_FALSE(info.isRoot());
    ASSERT_NE(info.folder(), nullptr);
    EXPECT_NE(info.folder(), oldFolder.data());
    EXPECT_EQ(info.folder()->path(), QDir(other).absolutePath());
}

TEST(StorageInfoTest, MountedVolumesAreNewObjectsOwnedByTheScriptEngine)
{
    StorageInfo info;
    QQmlListProperty<StorageInfo> volumes = info.mountedVolumes();
    const int count = volumes.count(&volumes);
    ASSERT_EQ(count, QStorageInfo::mountedVolumes().size());
    ASSERT_GT(count, 0);

    // Each access builds a new object, so two reads of index 0 differ as pointers but describe the
    // same volume.
    StorageInfo* first = volumes.at(&volumes, 0);
    StorageInfo* again = volumes.at(&volumes, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, again);
    EXPECT_EQ(first->path(), again->path());
    EXPECT_EQ(first->displayName(), again->displayName());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(QQmlEngine::objectOwnership(first), QQmlEngine::JavaScriptOwnership);
    // Valid indexes run from 0 to count - 1; an index on either side of that range gives null.
    EXPECT_EQ(volumes.at(&volumes, count), nullptr);
    EXPECT_EQ(volumes.at(&volumes, -1), nullptr);
    // The objects have no parent and no engine has taken them, so the test deletes them itself.
    delete first;
    delete again;
}

TEST(StorageInfoTest, RefreshAnnouncesTheVolumeList)
{
    StorageInfo info;
    QSignalSpy changed(&info, &StorageInfo::mountedVolumesChanged);
    // The signal comes with every refresh, even if the set of volumes is unchanged.
    info.refresh();
    EXPECT_EQ(changed.count(), 1);
}
