// FileSystemWatcher made from QML, with its list signals recorded in order.

#include "LogCapture.h"
#include "QmlObject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The log is a property of the watcher itself, so C++ reads it from the root object. Each handler
// pushes its own name, which keeps the order of the signals as well as their number.
const QByteArray kWatcherSource = R"(
import Terrix.Velkit.Desktop 1.0
FileSystemWatcher {
    property var log: []
    onFilesChanged: log.push("files")
    onFoldersChanged: log.push("folders")
    onPathsChanged: log.push("paths")
}
)";

class FileSystemWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(watcher.object) << watcher.errors.toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    // The returned path has the folder's symbolic links resolved, since the tests compare it as
    // text with the paths the watcher lists.
    QString makeFile(const QString& name) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return QDir(dir.path()).canonicalPath() + QLatin1Char('/') + name;
    }

    QString makeFolder(const QString& name) const
    {
        EXPECT_TRUE(QDir(dir.path()).mkdir(name));
        return QDir(dir.path()).canonicalPath() + QLatin1Char('/') + name;
    }

    // invokeMethod() picks the overload by the argument's type, so a URL must be passed as QUrl
    // and text as QString. The result stays false if no call is made.
    bool add(const QVariant& path)
    {
        bool result = false;
        if (path.userType() == QMetaType::QUrl)
            QMetaObject::invokeMethod(
                watcher.object.get(), "addPath", Q_RETURN_ARG(bool, result), Q_ARG(QUrl, path.toUrl()));
        else
            QMetaObject::invokeMethod(
                watcher.object.get(), "addPath", Q_RETURN_ARG(bool, result), Q_ARG(QString, path.toString()));
        return result;
    }

    bool remove(const QString& path)
    {
        bool result = false;
        QMetaObject::invokeMethod(watcher.object.get(), "removePath", Q_RETURN_ARG(bool, result), Q_ARG(QString, path));
        return result;
    }

    // The list signals since the last call.
    QStringList takeLog()
    {
        // Emptying the log after the read leaves the next check with just the signals that follow.
        const QStringList log = watcher.object->property("log").toStringList();
        watcher.object->setProperty("log", QVariantList());
        return log;
    }

    QStringList list(const char* name) const { return watcher.object->property(name).toStringList(); }

    QmlObject watcher { kWatcherSource };
    // Inside HOME, which the test main makes a temporary folder.
    QTemporaryDir dir { QDir::home().filePath(QStringLiteral("watched-XXXXXX")) };
};

} // namespace

TEST_F(FileSystemWatcherTest, HomeVariableFileAndFolderAreWatchedUnderAbsolutePaths)
{
    const QString file = makeFile(QStringLiteral("notes.txt"));
    // Gives something like watched-ab12cd/notes.txt, which with "~/" before it has to be expanded
    // to the absolute path expected below.
    const QString relative = QDir::home().relativeFilePath(file);
    EXPECT_TRUE(add(QStringLiteral("~/") + relative));
    // The signal for the kind of entry comes before the one for paths, and the other kind stays
    // silent: a file does not signal folders.
    EXPECT_EQ(takeLog(), (QStringList { "files", "paths" }));
    EXPECT_EQ(list("files"), QStringList { file });

    const QString folder = makeFolder(QStringLiteral("sub"));
    EXPECT_TRUE(add(folder));
    EXPECT_EQ(takeLog(), (QStringList { "folders", "paths" }));
    EXPECT_EQ(list("folders"), QStringList { folder });
}

TEST_F(FileSystemWatcherTest, MissingPathIsRefusedWithAWarningAndNoSignal)
{
    LogCapture log;
    EXPECT_FALSE(add(dir.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Path not added")));
    // Removing a path that is not watched is refused in the same way, with its own warning and no
    // signal.
    EXPECT_FALSE(remove(dir.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Path not removed")));
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(FileSystemWatcherTest, UrlAndPathNameTheSameWatch)
{
    const QString file = makeFile(QStringLiteral("a.txt"));
    EXPECT_TRUE(add(QUrl::fromLocalFile(file)));
    EXPECT_EQ(list("files"), QStringList { file });
    // The same file as text is already watched.
    EXPECT_FALSE(add(file));
    // The watch was added by URL and is removed by text, so both forms must lead to the same
    // entry.
    EXPECT_TRUE(remove(file));
    EXPECT_TRUE(list("files").isEmpty());
}

TEST_F(FileSystemWatcherTest, PathsListFilesAndFoldersCaseSensitively)
{
    const QString lower = makeFile(QStringLiteral("b.txt"));
    const QString upper = makeFolder(QStringLiteral("C"));
    const QString first = makeFile(QStringLiteral("A.txt"));
    for (const QString& path : { lower, upper, first })
        EXPECT_TRUE(add(path));
    // Added as b.txt, C, A.txt, but listed by character code, where capitals come before small
    // letters: A (65), C (67), b (98). Ignoring case would give A.txt, b.txt, C. Files and folders
    // are mixed in one order.
    EXPECT_EQ(list("paths"), (QStringList { first, upper, lower }));
}

TEST_F(FileSystemWatcherTest, ClearSignalsOnlyWhatItRemoved)
{
    // Nothing is watched yet, so clear() has nothing to remove and must not signal.
    QMetaObject::invokeMethod(watcher.object.get(), "clear");
    EXPECT_TRUE(takeLog().isEmpty());

    EXPECT_TRUE(add(makeFile(QStringLiteral("only.txt"))));
    // Drops the signals of the add, so that the next log holds those of clear() alone. No folder
    // was watched, hence no "folders" there.
    takeLog();
    QMetaObject::invokeMethod(watcher.object.get(), "clear");
    EXPECT_EQ(takeLog(), (QStringList { "files", "paths" }));
    EXPECT_TRUE(list("paths").isEmpty());
}

TEST_F(FileSystemWatcherTest, WritingPathsReplacesTheSetAndAlwaysSignals)
{
    // Even an empty list written over an empty set sends all three signals, unlike clear() and
    // addPath(), which signal only what changed.
    watcher.object->setProperty("paths", QStringList());
    EXPECT_EQ(takeLog(), (QStringList { "files", "folders", "paths" }));

    const QString old = makeFile(QStringLiteral("old.txt"));
    const QString kept = makeFolder(QStringLiteral("kept"));
    EXPECT_TRUE(add(old));
    takeLog();
    // The old file is not in the new list, so its watch ends. The missing path is left out without
    // keeping the folder beside it from being watched.
    watcher.object->setProperty("paths", QStringList { kept, dir.filePath(QStringLiteral("missing")) });
    EXPECT_EQ(takeLog(), (QStringList { "files", "folders", "paths" }));
    EXPECT_EQ(list("paths"), QStringList { kept });
}

TEST_F(FileSystemWatcherTest, WritingAWatchedFileIsReported)
{
    const QString file = makeFile(QStringLiteral("data.csv"));
    EXPECT_TRUE(add(file));
    // The spy has to exist before the write, or an early signal could be missed. The signal is
    // named as text because the object's type is known only at run time.
    QSignalSpy changed(watcher.object.get(), SIGNAL(fileChanged(QString)));
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::Append));
    handle.write("more");
    // Closing flushes the buffered bytes to the file; until then there may be no change to report.
    handle.close();
    // Runs the event loop until the signal comes, for five seconds at most. One write may be
    // reported more than once, so the check below looks at the first report and not at their
    // number.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.first().first().toString(), file);
}
