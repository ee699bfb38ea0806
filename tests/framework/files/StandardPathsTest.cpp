/*
 * Checks that StandardPaths reports the platform's folders, finds entries in them, and hands out
 * FileFolder objects that a script engine may own. The tests create entries below the
 * configuration folder, so they expect to run with a home folder set aside for them.
 */
#include "files/StandardPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <memory>

namespace {

TEST(StandardPaths, FollowsThePlatformInTheTestHome)
{
    StandardPaths paths;
    const QString home = QDir::homePath();
    EXPECT_EQ(paths.writableLocation(StandardPaths::HomeLocation), home);
    // This is the XDG default, so it holds only while XDG_CONFIG_HOME does not point elsewhere.
    EXPECT_EQ(paths.writableLocation(StandardPaths::GenericConfigLocation), home + QStringLiteral("/.config"));
    EXPECT_EQ(paths.standardLocations(StandardPaths::GenericConfigLocation).first(), home + QStringLiteral("/.config"));
    EXPECT_FALSE(paths.displayName(StandardPaths::DocumentsLocation).isEmpty());
    EXPECT_EQ(int(StandardPaths::AppLocalDataLocation), int(StandardPaths::DataLocation));
}

TEST(StandardPaths, LocatesFilesAndFolders)
{
    StandardPaths paths;
    const QString config = paths.writableLocation(StandardPaths::GenericConfigLocation);
    QDir().mkpath(config + QStringLiteral("/tfolder"));
    QFile file(config + QStringLiteral("/tfile.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(paths.locate(StandardPaths::GenericConfigLocation, QStringLiteral("tfile.ini")), file.fileName());
    // Without an option, locate looks for files only, so an existing folder is not found until
    // LocateDirectory is passed.
    EXPECT_TRUE(paths.locate(StandardPaths::GenericConfigLocation, QStringLiteral("tfolder")).isEmpty());
    EXPECT_EQ(
        paths.locate(StandardPaths::GenericConfigLocation, QStringLiteral("tfolder"), StandardPaths::LocateDirectory),
        config + QStringLiteral("/tfolder"));
    EXPECT_TRUE(paths.locateAll(StandardPaths::GenericConfigLocation, QStringLiteral("none")).isEmpty());
}

TEST(StandardPaths, HandsOutFoldersToScripts)
{
    StandardPaths paths;
    std::unique_ptr<FileFolder> writable(paths.writableFolder(StandardPaths::GenericConfigLocation));
    ASSERT_NE(writable, nullptr);
    EXPECT_EQ(writable->path(), paths.writableLocation(StandardPaths::GenericConfigLocation));
    // With no parent and JavaScript ownership, the engine's garbage collector may delete the
    // object. No engine holds it here, so the unique_ptr does that.
    EXPECT_EQ(writable->parent(), nullptr);
    EXPECT_EQ(QQmlEngine::objectOwnership(writable.get()), QQmlEngine::JavaScriptOwnership);

    std::unique_ptr<FileFolder> first(paths.defaultFolder(StandardPaths::GenericDataLocation));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path(), paths.standardLocations(StandardPaths::GenericDataLocation).first());

    // Locations the platform does not have give no folder.
    EXPECT_EQ(paths.writableFolder(StandardPaths::ApplicationsLocation) == nullptr,
        paths.writableLocation(StandardPaths::ApplicationsLocation).isEmpty());
}

} // namespace
