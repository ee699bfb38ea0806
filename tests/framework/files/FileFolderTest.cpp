/*
 * Exercises a folder object against real files in a temporary directory. The tests cover listing,
 * size, path changes and their signals, whole-file reading and writing, and copying, renaming and
 * removing. Expected failures are checked twice: by the returned value, and by the message that a
 * log capture, created beforehand, has collected. A table of changing operations is run against a
 * read-only folder and against a folder without a path, and the disk is then inspected to see that
 * nothing happened. File information factory, path variables and working folder are shared by the
 * whole process, so tests that alter them set them back.
 */
#include "files/FileFolder.h"
#include "files/File.h"
#include "files/FileInfo.h"
#include "files/FileUtility.h"
#include "files/Settings.h"

#include "ImageResources.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// File permissions do not stop the superuser, so a test that needs an unreadable file asks here
// first.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Creates the missing parent folders and then the file. The assertion returns from this helper
// alone: it marks the test as failed, but the caller goes on.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(FileUtility::writeFile(path, bytes)) << path.toStdString();
}

// Gives each test an empty temporary folder, removed with its contents when the fixture is
// destroyed.
class FileFolderTest : public ::testing::Test
{
protected:
    QString at(const QString& relative) const { return m_dir.filePath(relative); }

    // a.txt, b.json, B.TXT, .hidden, sub/{c.txt, .h2, deep/d.txt}, data/e.json
    void makeTree()
    {
        // The sizes matter as well as the names: 4, 2, 1, 7, 2, 2, 3 and 2 bytes make the 23 that
        // the size tests expect.
        touch(at(QStringLiteral("a.txt")), "aaaa");
        touch(at(QStringLiteral("b.json")), "{}");
        touch(at(QStringLiteral("B.TXT")), "B");
        touch(at(QStringLiteral(".hidden")), "hidden!");
        touch(at(QStringLiteral("sub/c.txt")), "cc");
        touch(at(QStringLiteral("sub/.h2")), "h2");
        touch(at(QStringLiteral("sub/deep/d.txt")), "ddd");
        touch(at(QStringLiteral("data/e.json")), "[]");
    }

    QTemporaryDir m_dir;
};

TEST_F(FileFolderTest, ListsDepthFirstInNameOrderWithoutHiddenEntries)
{
    makeTree();
    FileFolder folder(m_dir.path());
    // Names are ordered by character code, so the capital B comes before the small a.
    EXPECT_EQ(folder.fileNames(), (QStringList { "B.TXT", "a.txt", "b.json" }));
    EXPECT_EQ(folder.fileNames(QStringLiteral("*"), true),
        (QStringList { "B.TXT", "a.txt", "b.json", "data/e.json", "sub/c.txt", "sub/deep/d.txt" }));
    EXPECT_EQ(folder.folderNames(QStringLiteral("*"), true), (QStringList { "data", "sub", "sub/deep" }));
    EXPECT_EQ(folder.folderNames(), (QStringList { "data", "sub" }));

    // Patterns ignore letter case, apply to folders as well, and recursion
    // only enters folders that match.
    EXPECT_EQ(folder.fileNames(QStringLiteral("*.txt")), (QStringList { "B.TXT", "a.txt" }));
    // The folder data does not match *.json and is not entered, so data/e.json is missing from the
    // result. Naming data as a second pattern, as in the next check, lets the recursion in.
    EXPECT_EQ(folder.fileNames(QStringLiteral("*.json"), true), QStringList { "b.json" });
    EXPECT_EQ(folder.fileNames(QStringList { "*.json", "data" }, true), (QStringList { "b.json", "data/e.json" }));

    FileFolder missing(at(QStringLiteral("missing")));
    EXPECT_TRUE(missing.fileNames().isEmpty());
}

TEST_F(FileFolderTest, RecursionDoesNotFollowLinksToFolders)
{
    makeTree();
    // The link leads back to the top folder, so a recursion that followed it would come round to
    // the same link again.
    ASSERT_TRUE(QFile::link(m_dir.path(), at(QStringLiteral("sub/loop"))));
    FileFolder folder(m_dir.path());
    // The link itself is listed as a folder; only its contents are left out.
    EXPECT_EQ(folder.folderNames(QStringLiteral("*"), true), (QStringList { "data", "sub", "sub/deep", "sub/loop" }));
    // The sum is still 23 bytes, so nothing was counted a second time through the link.
    EXPECT_EQ(folder.size(), 4 + 2 + 1 + 7 + 2 + 2 + 3 + 2);
}

TEST_F(FileFolderTest, SizeCountsHiddenFilesAndIsCached)
{
    makeTree();
    FileFolder folder(m_dir.path());
    QSignalSpy sizeChanged(&folder, &FileFolder::sizeChanged);
    const qint64 expected = 4 + 2 + 1 + 7 + 2 + 2 + 3 + 2;
    EXPECT_EQ(folder.size(), expected);
    touch(at(QStringLiteral("more.bin")), "12345");
    // The new file has 5 bytes, yet the cached 23 is still returned; the folder does not watch the
    // disk.
    EXPECT_EQ(folder.size(), expected);
    // Refreshing drops the cached size and announces it once, after which the next call counts 28
    // bytes.
    folder.refresh();
    EXPECT_EQ(sizeChanged.count(), 1);
    EXPECT_EQ(folder.size(), expected + 5);
}

TEST_F(FileFolderTest, PathChangesAreAnnouncedOnce)
{
    FileFolder folder(m_dir.path());
    QSignalSpy pathChanged(&folder, &FileFolder::pathChanged);
    QSignalSpy existsChanged(&folder, &FileFolder::existsChanged);
    QSignalSpy sizeChanged(&folder, &FileFolder::sizeChanged);
    // Both spellings are reduced to the path the folder already has, so neither is a change. The
    // folder x does not exist; the ".." is resolved in the text alone.
    folder.setPath(m_dir.path() + QStringLiteral("/"));
    folder.setPath(m_dir.path() + QStringLiteral("/x/.."));
    EXPECT_EQ(pathChanged.count(), 0);

    // The new path names a folder that is not there yet, so existence changes along with path and
    // size, and each signal comes once.
    folder.setPath(at(QStringLiteral("new")));
    EXPECT_EQ(pathChanged.count(), 1);
    EXPECT_EQ(existsChanged.count(), 1);
    EXPECT_EQ(sizeChanged.count(), 1);
    EXPECT_FALSE(folder.exists());
    EXPECT_EQ(folder.folderName(), QStringLiteral("new"));

    // Creating the folder changes its existence but not its path, hence a second existsChanged and
    // no further pathChanged.
    EXPECT_TRUE(folder.makeFolder());
    EXPECT_EQ(existsChanged.count(), 2);
    EXPECT_TRUE(folder.makeFolder()); // already there: nothing to announce
    EXPECT_EQ(existsChanged.count(), 2);

    EXPECT_TRUE(folder.cdUp());
    EXPECT_EQ(folder.path(), m_dir.path());
    EXPECT_TRUE(folder.cd(QStringLiteral("new")));
    EXPECT_FALSE(folder.cd(QStringLiteral("none")));
    EXPECT_EQ(folder.path(), at(QStringLiteral("new")));
    // Three changes so far: setPath, cdUp and the successful cd. The failed cd neither moved the
    // folder nor sent a signal.
    EXPECT_EQ(pathChanged.count(), 3);

    folder.setUrl(QUrl::fromLocalFile(m_dir.path()));
    EXPECT_EQ(folder.path(), m_dir.path());
    EXPECT_EQ(folder.url(), QUrl::fromLocalFile(m_dir.path()));
}

TEST_F(FileFolderTest, ConstructionExpandsPathsAndUrls)
{
    // Without an argument the folder stands for the system's temporary directory, not the working
    // folder.
    EXPECT_EQ(FileFolder().path(), QDir::tempPath());
    EXPECT_EQ(FileFolder(QStringLiteral("~/x")).path(), QDir::homePath() + QStringLiteral("/x"));
    // The tilde is expanded for a URL without a scheme just as for a plain path.
    EXPECT_EQ(FileFolder(QUrl(QStringLiteral("~/y"))).path(), QDir::homePath() + QStringLiteral("/y"));
    EXPECT_EQ(FileFolder(QUrl::fromLocalFile(m_dir.path())).path(), m_dir.path());
    EXPECT_EQ(FileFolder(QDir(QStringLiteral("/a/b/../c"))).path(), QStringLiteral("/a/c"));

    initImageResources();
    FileFolder resources(QUrl(QStringLiteral("qrc:/images")));
    // A qrc URL is turned into the ":/" form that Qt's file classes understand, and converted back
    // when a URL is asked for.
    EXPECT_EQ(resources.path(), QStringLiteral(":/images"));
    EXPECT_TRUE(resources.exists());
    EXPECT_EQ(resources.fileNames(), QStringList { "defaultThumbnail.png" });
    EXPECT_EQ(resources.fileUrl(QStringLiteral("a.png")).toString(), QStringLiteral("qrc:/images/a.png"));
    // The text is compared here because the slashes differ: the folder's own URL has three after
    // the scheme, while fileUrl() above gives one.
    EXPECT_EQ(resources.url().toString(), QStringLiteral("qrc:///images"));
}

TEST_F(FileFolderTest, NamesWithinTheFolder)
{
    FileFolder folder(m_dir.path());
    // The name is cleaned as text, so neither the folder a nor the file has to exist.
    EXPECT_EQ(folder.filePath(QStringLiteral("a/../b.txt")), at(QStringLiteral("b.txt")));
    // An absolute name replaces the folder instead of being appended to it.
    EXPECT_EQ(folder.filePath(QStringLiteral("/abs//x")), QStringLiteral("/abs/x"));
    EXPECT_EQ(folder.relativeFilePath(at(QStringLiteral("s/t.txt"))), QStringLiteral("s/t.txt"));
    EXPECT_EQ(folder.fileUrl(QStringLiteral("t.txt")), QUrl::fromLocalFile(at(QStringLiteral("t.txt"))));
    EXPECT_FALSE(folder.fileExists(QStringLiteral("t.txt")));

    // The caller owns the returned object. It has no parent that would delete it, so the smart
    // pointers here have to.
    std::unique_ptr<File> file(folder.file(QStringLiteral("t.txt")));
    EXPECT_EQ(file->path(), at(QStringLiteral("t.txt")));
    // The plugin tells folders how to make file information, as here.
    FileFolder::setFileInfoFactory([](const QString& path) { return new FileInfo(path); });
    // The factory has to be set before this call; a folder without one returns null, as the next
    // test shows.
    std::unique_ptr<FileInfo> info(folder.fileInfo(QStringLiteral("t.txt")));
    EXPECT_EQ(info->filePath(), at(QStringLiteral("t.txt")));
    std::unique_ptr<FileFolder> sub(folder.folder(QStringLiteral("s")));
    EXPECT_EQ(sub->path(), at(QStringLiteral("s")));
    EXPECT_EQ(file->parent(), nullptr);
    // Objects handed to QML are marked as owned by JavaScript, so its garbage collector may delete
    // them once no script refers to them.
    EXPECT_EQ(QQmlEngine::objectOwnership(sub.get()), QQmlEngine::JavaScriptOwnership);
}

TEST_F(FileFolderTest, WithoutAFileInfoFactoryHandsOutNoInformation)
{
    FileFolder folder(m_dir.path());
    // The factory belongs to the class and not to one folder, so clearing it affects every folder
    // in the process.
    FileFolder::setFileInfoFactory(nullptr);
    LogCapture log;
    EXPECT_EQ(folder.fileInfo(QStringLiteral("t.txt")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("No file information type is registered")));

    // Setting it again proves that the folder looks it up on each call, and leaves a working
    // factory for tests that run later.
    FileFolder::setFileInfoFactory([](const QString& path) { return new FileInfo(path); });
    std::unique_ptr<FileInfo> info(folder.fileInfo(QStringLiteral("t.txt")));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->filePath(), at(QStringLiteral("t.txt")));
}

TEST_F(FileFolderTest, ReadsAndWritesWholeFiles)
{
    FileFolder folder(m_dir.path());
    EXPECT_TRUE(folder.writeTextFile(QStringLiteral("t.txt"), QStringLiteral("héllo")));
    EXPECT_EQ(folder.readTextFile(QStringLiteral("t.txt")), QStringLiteral("héllo"));
    // The raw reading returns the UTF-8 bytes: é takes two of them, c3 a9, which appear after 68
    // in the hex text below.
    EXPECT_EQ(folder.readFile(QStringLiteral("t.txt")).toByteArray(), QStringLiteral("héllo").toUtf8());
    EXPECT_EQ(
        folder.readFile(QStringLiteral("t.txt"), { { "encode", "HEX" } }).toByteArray(), QByteArray("68c3a96c6c6f"));
    EXPECT_EQ(folder.readFile(QStringLiteral("t.txt"), { { "encode", "base64" } }).toByteArray(),
        QStringLiteral("héllo").toUtf8().toBase64());

    // The option says how the given text is to be decoded before it is stored. "AAEC/w==" stands
    // for the four bytes 00 01 02 ff. Letter case in the name of the encoding does not matter.
    EXPECT_TRUE(folder.writeFile(QStringLiteral("b.bin"), QStringLiteral("AAEC/w=="), { { "decode", "BASE64" } }));
    // The length is spelled out because the data starts with a NUL byte, where a plain literal
    // would end.
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("b.bin"))), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_TRUE(folder.writeFile(QStringLiteral("h.bin"), QStringLiteral("00ff"), { { "decode", "hex" } }));
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("h.bin"))), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(folder.writeFile(QStringLiteral("raw.bin"), QByteArray("\x01\x02", 2)));
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("raw.bin"))), QByteArray("\x01\x02", 2));

    EXPECT_TRUE(folder.writeJsonFile(QStringLiteral("j.json"), { { "a", 1 }, { "b", QVariantList { 1, "x" } } }));
    EXPECT_EQ(folder.readJsonFile(QStringLiteral("j.json")).value(QStringLiteral("a")).toInt(), 1);
    // A missing file gives an empty map, and so does valid JSON whose top level is an array, as
    // checked below. Callers cannot tell these cases apart from the result.
    EXPECT_TRUE(folder.readJsonFile(QStringLiteral("none.json")).isEmpty());
    EXPECT_TRUE(folder.writeTextFile(QStringLiteral("arr.json"), QStringLiteral("[1]")));
    EXPECT_TRUE(folder.readJsonFile(QStringLiteral("arr.json")).isEmpty());
}

TEST_F(FileFolderTest, SettingsFileOpensIniSettingsInTheFolder)
{
    FileFolder folder(m_dir.path());
    // An empty name selects settings.ini in the folder.
    std::unique_ptr<Settings> settings(folder.settingsFile(QString()));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->path(), at(QStringLiteral("settings.ini")));
    EXPECT_EQ(settings->format(), QSettings::IniFormat);
    settings->setValue(QStringLiteral("Group/key"), QStringLiteral("v"));
    // QSettings keeps changes in memory for a while, so they have to be written out before the
    // file is read directly. The part of the key before the slash becomes the section [Group].
    settings->synchronize();
    EXPECT_TRUE(FileUtility::readTextFile(at(QStringLiteral("settings.ini"))).contains(QStringLiteral("[Group]")));
}

TEST_F(FileFolderTest, MakesAndRemovesFoldersAndPaths)
{
    FileFolder folder(at(QStringLiteral("top")));
    EXPECT_TRUE(folder.makeFolder());
    EXPECT_TRUE(folder.makePath(QStringLiteral("p/q/r")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("top/p/q/r"))).isDir());
    // Removing the path also removes the parents it leaves empty: r goes first, then q and p.
    EXPECT_TRUE(folder.removePath(QStringLiteral("p/q/r")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("top/p"))));

    touch(at(QStringLiteral("top/full/f.txt")));
    // Without the second argument a folder that still has contents is refused and left as it was;
    // with true it goes together with them.
    EXPECT_FALSE(folder.removeFolder(QStringLiteral("full")));
    EXPECT_TRUE(folder.fileExists(QStringLiteral("full/f.txt")));
    EXPECT_TRUE(folder.removeFolder(QStringLiteral("full"), true));
    EXPECT_FALSE(folder.fileExists(QStringLiteral("full")));
    // A folder that is not there counts as removed, so callers need not check for it first.
    EXPECT_TRUE(folder.removeFolder(QStringLiteral("never-there")));

    touch(at(QStringLiteral("top/x/y.txt")));
    QSignalSpy existsChanged(&folder, &FileFolder::existsChanged);
    // Without a name the folder itself is removed with everything in it, here x/y.txt. The object
    // remains usable and reports success again when there is nothing left to remove.
    EXPECT_TRUE(folder.removeFolder());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("top"))));
    EXPECT_EQ(existsChanged.count(), 1);
    EXPECT_TRUE(folder.removeFolder());
}

TEST_F(FileFolderTest, RemovesAndRenamesFiles)
{
    touch(at(QStringLiteral("a.txt")), "a");
    touch(at(QStringLiteral("b.txt")), "b");
    FileFolder folder(m_dir.path());
    EXPECT_TRUE(folder.removeFile(QStringLiteral("none.txt")));

    LogCapture log;
    // Renaming onto an existing file is refused, so b.txt keeps its contents.
    EXPECT_FALSE(folder.renameFile(QStringLiteral("a.txt"), QStringLiteral("b.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("oldFileName: \"a.txt\" newFileName: \"b.txt\"")));
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("b.txt"))), QByteArray("b"));
    // Even an empty folder blocks the new name. The file a.txt is still in place after both
    // refusals, which the successful rename below relies on.
    QDir().mkdir(at(QStringLiteral("empty")));
    EXPECT_FALSE(folder.renameFile(QStringLiteral("a.txt"), QStringLiteral("empty")));
    EXPECT_TRUE(folder.renameFile(QStringLiteral("a.txt"), QStringLiteral("c.txt")));
    EXPECT_TRUE(folder.fileExists(QStringLiteral("c.txt")));

    EXPECT_TRUE(folder.removeFile(QStringLiteral("c.txt")));
    EXPECT_FALSE(folder.fileExists(QStringLiteral("c.txt")));
}

TEST_F(FileFolderTest, CopyFileNeverOverwrites)
{
    touch(at(QStringLiteral("a.txt")), "source");
    touch(at(QStringLiteral("b.txt")), "target");
    FileFolder folder(m_dir.path());

    LogCapture log;
    EXPECT_FALSE(folder.copyFile(QStringLiteral("a.txt"), at(QStringLiteral("b.txt"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Target file already exists: \"%1\"").arg(at(QStringLiteral("b.txt")))));
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("a.txt"))), QByteArray("source"));
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("b.txt"))), QByteArray("target"));

    // The earlier message has to go, because the check below looks at the type of the first entry.
    log.clear();
    EXPECT_FALSE(folder.copyFile(QStringLiteral("none.txt"), at(QStringLiteral("c.txt"))));
    EXPECT_TRUE(log.contains(QStringLiteral("File doesn't exist:")));
    EXPECT_EQ(log.entries().first().type, QtCriticalMsg);

    EXPECT_TRUE(folder.copyFile(QStringLiteral("a.txt"), at(QStringLiteral("c.txt"))));
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("c.txt"))), QByteArray("source"));

    // Path variables are set for the whole process. The target $TF_COPY/d.txt is expanded to
    // var/d.txt, and the empty value at the end takes the variable away again for later tests.
    FileUtility::setPathVariable(QStringLiteral("TF_COPY"), at(QStringLiteral("var")));
    QDir().mkdir(at(QStringLiteral("var")));
    EXPECT_TRUE(folder.copyFile(QStringLiteral("a.txt"), QStringLiteral("$TF_COPY/d.txt")));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("var/d.txt"))));
    FileUtility::setPathVariable(QStringLiteral("TF_COPY"), QString());
}

TEST_F(FileFolderTest, CopyFileOfUnreadableSourceFails)
{
    if (runningAsRoot())
        GTEST_SKIP() << "the superuser reads every file, so nothing is unreadable";
    touch(at(QStringLiteral("secret.txt")));
    // Leaves the owner the right to write but not to read, so the file exists and still cannot be
    // opened as a source.
    QFile::setPermissions(at(QStringLiteral("secret.txt")), QFileDevice::WriteOwner);
    FileFolder folder(m_dir.path());
    LogCapture log;
    EXPECT_FALSE(folder.copyFile(QStringLiteral("secret.txt"), at(QStringLiteral("copy.txt"))));
    EXPECT_TRUE(log.contains(QStringLiteral("File is not readable:")));
    // The refusal comes without leaving an empty target file behind.
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("copy.txt"))));
}

TEST_F(FileFolderTest, CopiesFoldersWithHiddenEntriesAndLinksAsLinks)
{
    makeTree();
    // One relative and one absolute link, because they must behave differently once copied: the
    // first leads to a new place and the second to the same one.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), at(QStringLiteral("sub/up"))));
    ASSERT_TRUE(QFile::link(m_dir.path(), at(QStringLiteral("sub/root"))));
    QTemporaryDir target;
    FileFolder folder(m_dir.path());
    // The parent folder nested does not exist yet, so the copy has to create it.
    const QString copy = target.filePath(QStringLiteral("nested/copy"));

    EXPECT_TRUE(folder.copyFile(QStringLiteral("sub"), copy));
    EXPECT_EQ(FileUtility::readFile(copy + QStringLiteral("/.h2")), QByteArray("h2"));
    EXPECT_EQ(FileUtility::readFile(copy + QStringLiteral("/deep/d.txt")), QByteArray("ddd"));
    // The links are links again, not copies of what they lead to.
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/up")).isSymLink());
    // The link still says "..", which from inside the copy leads to nested and no longer to the
    // source tree.
    EXPECT_EQ(QFileInfo(copy + QStringLiteral("/up")).symLinkTarget(), target.filePath(QStringLiteral("nested")));
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/root")).isSymLink());
    EXPECT_EQ(QFileInfo(copy + QStringLiteral("/root")).symLinkTarget(), m_dir.path());
    // The hidden file was copied, as read above, but listings leave it out. The links are not
    // entered either, which keeps the result to two files.
    EXPECT_EQ(FileFolder(copy).fileNames(QStringLiteral("*"), true), (QStringList { "c.txt", "deep/d.txt" }));
    EXPECT_EQ(FileFolder(copy).folderNames(QStringLiteral("*"), true), (QStringList { "deep", "root", "up" }));

    // Copying a folder into an existing copy stops at the first existing file.
    LogCapture log;
    // The target now holds the files of the first copy, and none of them may be overwritten.
    EXPECT_FALSE(folder.copyFile(QStringLiteral("sub"), copy));
    EXPECT_TRUE(log.contains(QStringLiteral("Target file already exists:")));
}

TEST_F(FileFolderTest, CopyIntoItsOwnSourceIsRefused)
{
    makeTree();
    FileFolder folder(m_dir.path());
    LogCapture log;
    // Copying a folder into itself would keep finding its own output as new source entries. The
    // folder itself is refused as a target too, and nothing may have been created by then.
    EXPECT_FALSE(folder.copyFile(QStringLiteral("sub"), at(QStringLiteral("sub/inner"))));
    EXPECT_FALSE(folder.copyFile(QStringLiteral("sub"), at(QStringLiteral("sub"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Target is inside the source folder:")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("sub/inner"))));
}

using Operation = std::function<bool(FileFolder&)>;

// One changing operation with a name for failure messages, since all cases run inside a single
// loop.
struct RefusalCase
{
    const char* name;
    Operation operation;
};

// Used by the read-only test and by the test of the folder without a path. Names such as a.txt and
// sub match the tree from makeTree(): removing a file that does not exist succeeds even in a
// read-only folder, so that case needs a real one.
const RefusalCase kChanges[] = {
    { "makeFolder", [](FileFolder& f) { return f.makeFolder(); } },
    { "removeFolder", [](FileFolder& f) { return f.removeFolder(); } },
    { "removeFolder(name)", [](FileFolder& f) { return f.removeFolder(QStringLiteral("sub"), true); } },
    { "makePath", [](FileFolder& f) { return f.makePath(QStringLiteral("p/q")); } },
    { "removePath", [](FileFolder& f) { return f.removePath(QStringLiteral("sub")); } },
    { "removeFile", [](FileFolder& f) { return f.removeFile(QStringLiteral("a.txt")); } },
    { "renameFile", [](FileFolder& f) { return f.renameFile(QStringLiteral("a.txt"), QStringLiteral("z.txt")); } },
    { "writeFile", [](FileFolder& f) { return f.writeFile(QStringLiteral("a.txt"), QStringLiteral("new")); } },
    { "writeTextFile", [](FileFolder& f) { return f.writeTextFile(QStringLiteral("a.txt"), QStringLiteral("new")); } },
    { "writeJsonFile",
        [](FileFolder& f) {
            return f.writeJsonFile(QStringLiteral("a.txt"), { { "a", 1 } });
        } },
};

TEST_F(FileFolderTest, ReadOnlyFolderRefusesEveryChange)
{
    makeTree();
    for (const RefusalCase& c : kChanges) {
        // A new folder object and a new log for each case, so that no message from an earlier case
        // can satisfy the checks.
        FileFolder folder(m_dir.path());
        folder.setReadOnly(true);
        LogCapture log;
        EXPECT_FALSE(c.operation(folder)) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("This is a read only folder \"%1\"").arg(m_dir.path()))) << c.name;
        EXPECT_EQ(log.entries().first().category, QStringLiteral("Terrix.Velkit.File")) << c.name;
    }
    // Looks at the disk after the whole table has run: a returned false would not exclude a change
    // made before the refusal.
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("a.txt"))), QByteArray("aaaa"));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("sub/deep/d.txt"))));

    // A name that is not there counts as removed; a copy writes elsewhere.
    FileFolder folder(m_dir.path());
    folder.setReadOnly(true);
    EXPECT_TRUE(folder.removeFile(QStringLiteral("none.txt")));
    // The target lies below the same directory and the copy still succeeds. The flag guards
    // changes made to names within this folder object, not the place on disk.
    EXPECT_TRUE(folder.copyFile(QStringLiteral("a.txt"), m_dir.filePath(QStringLiteral("sub/a2.txt"))));
}

TEST_F(FileFolderTest, ConstantFolderKeepsItsPath)
{
    FileFolder folder(m_dir.path());
    folder.setConstant(true);
    QSignalSpy pathChanged(&folder, &FileFolder::pathChanged);
    LogCapture log;
    folder.setPath(QStringLiteral("/"));
    folder.setUrl(QUrl::fromLocalFile(QStringLiteral("/")));
    EXPECT_FALSE(folder.cdUp());
    EXPECT_FALSE(folder.cd(QStringLiteral("/")));
    EXPECT_EQ(folder.path(), m_dir.path());
    EXPECT_EQ(pathChanged.count(), 0);
    // Four attempts were made, by setPath, setUrl, cdUp and cd, and each must leave its own
    // message.
    EXPECT_EQ(log.text().count(QStringLiteral("This is a constant folder \"%1\"").arg(m_dir.path())), 4);
    // Constant is not read-only.
    EXPECT_TRUE(folder.writeTextFile(QStringLiteral("ok.txt"), QStringLiteral("x")));
}

// A folder named through an undefined variable has no path: it must not
// stand for the working folder or for the file-system root, and refuses
// every change.
TEST_F(FileFolderTest, UnresolvedFolderRefusesEveryChange)
{
    makeTree();
    // The working folder belongs to the process, so it is remembered here and restored at the end.
    const QString workingFolder = QDir::currentPath();
    // Moving into the tree makes a mistake visible: if an empty path were taken for the working
    // folder, the operations would reach the real a.txt and sub.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    for (const RefusalCase& c : kChanges) {
        // The log has to be captured before the folder is constructed, since the complaint about
        // the variable may come from the constructor. The "No path" message belongs to the refused
        // operation.
        LogCapture log;
        FileFolder folder(QStringLiteral("$TF_UNDEFINED/sub"));
        EXPECT_TRUE(folder.path().isEmpty()) << c.name;
        EXPECT_FALSE(c.operation(folder)) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("Nonexistent Path variable"))) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("No path"))) << c.name;
    }
    FileFolder folder(QStringLiteral("$TF_UNDEFINED"));
    EXPECT_FALSE(folder.exists());
    EXPECT_EQ(folder.size(), 0);
    EXPECT_TRUE(folder.fileNames().isEmpty());
    // The result must be empty: "a.txt" would point into the working folder and "/a.txt" into the
    // root of the file system.
    EXPECT_TRUE(folder.filePath(QStringLiteral("a.txt")).isEmpty());
    EXPECT_TRUE(folder.readTextFile(QStringLiteral("a.txt")).isEmpty());
    EXPECT_FALSE(folder.copyFile(QStringLiteral("a.txt"), at(QStringLiteral("copy.txt"))));
    // No settings object is created without a path, so callers have to expect null here.
    EXPECT_EQ(folder.settingsFile(QString()), nullptr);

    FileFolder source(m_dir.path());
    // An unresolved target is refused as well, even though the source folder is valid. A lone $
    // without a name is treated like an undefined variable.
    EXPECT_FALSE(source.copyFile(QStringLiteral("a.txt"), QStringLiteral("$TF_UNDEFINED/a.txt")));
    EXPECT_FALSE(source.copyFile(QStringLiteral("sub"), QStringLiteral("$/sub")));

    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("a.txt"))), QByteArray("aaaa"));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("sub/deep/d.txt"))));
    // A write that joined the empty path and the name with a slash would have left its file here.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/a.txt")));
    QDir::setCurrent(workingFolder);
}

} // namespace
