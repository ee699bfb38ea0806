/*
 * Runs File and FileInfo against real files in a temporary folder, so results are checked on disk
 * and not only through the objects. Most tests follow the same path: prepare bytes with the
 * fixture's write(), drive the object, then compare its return values, its signal counts and the
 * bytes read back through FileUtility. Signal spies count from the moment they are created, so
 * where a spy is declared decides which emissions an expected number includes. A LogCapture is
 * likewise declared just before the calls whose message is checked. Expected bytes are spelled out
 * because line endings, encodings and file positions are what the File tests pin down.
 */
#include "files/File.h"
#include "files/FileFolder.h"
#include "files/FileInfo.h"
#include "files/FileUtility.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

namespace {

// Encodes with the StringUtility function directly, so File's own writing has no part in preparing
// its UTF-16 input. The tests rely on two bytes per code unit and no byte order mark.
QByteArray utf16(const QString& text)
{
    return StringUtility::toStringData(text, StringUtility::TextEncodingUtf16);
}

// Googletest builds a new fixture for each test, so each test starts with an empty folder of its
// own and file names can be reused between tests.
class FileTest : public ::testing::Test
{
protected:
    QString at(const QString& name) const { return m_dir.filePath(name); }
    // Replaces the file if it already exists, which the refresh test depends on. The check is an
    // EXPECT because ASSERT macros work only in functions returning void; after a failed write the
    // test therefore carries on.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        EXPECT_TRUE(FileUtility::writeFile(at(name), bytes));
        return at(name);
    }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(FileTest, OpenWithoutArgumentsReadsTextLines)
{
    // Windows line endings make text mode visible: the file holds 15 bytes, and the first line
    // takes five of them.
    File file(write(QStringLiteral("w.txt"), "one\r\ntwo\r\nthree"));
    QSignalSpy openModeChanged(&file, &File::openModeChanged);
    QSignalSpy positionChanged(&file, &File::positionChanged);
    QSignalSpy pathChanged(&file, &File::pathChanged);

    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.openMode(), File::OpenModeReadOnly + File::OpenModeText);
    EXPECT_TRUE(file.isReadable());
    EXPECT_FALSE(file.isWritable());
    EXPECT_TRUE(file.textMode());
    EXPECT_EQ(openModeChanged.count(), 1);
    // Opening announces the path although it is the same as before. Tests that count path changes
    // must clear the spy after open().
    EXPECT_EQ(pathChanged.count(), 1);
    EXPECT_EQ(positionChanged.count(), 1); // every open-mode change reports a position too

    EXPECT_EQ(file.readLine(), QStringLiteral("one\n"));
    // The position counts bytes in the file, not characters returned: "one\n" has four characters,
    // but "one\r\n" moved the position by five.
    EXPECT_EQ(file.position(), 5);
    EXPECT_EQ(file.readLine(), QStringLiteral("two\n"));
    EXPECT_FALSE(file.atEnd());
    EXPECT_EQ(file.readLine(), QStringLiteral("three"));
    EXPECT_TRUE(file.atEnd());
    // One signal from opening and one for each of the three lines read.
    EXPECT_EQ(positionChanged.count(), 4);

    EXPECT_TRUE(file.reset());
    EXPECT_EQ(file.position(), 0);
    // Text mode can be switched while the file is open. It counts as a change of the open mode,
    // and the next read then returns the carriage return untouched.
    file.setTextMode(false);
    EXPECT_EQ(file.readLine(), QStringLiteral("one\r\n"));
    // Offset 5 is just past "one\r\n", so three bytes give "two" and readAll() returns the rest,
    // including the line ending.
    file.setPosition(5);
    EXPECT_EQ(file.read(3).toByteArray(), QByteArray("two"));
    EXPECT_EQ(file.readAll().toByteArray(), QByteArray("\r\nthree"));

    file.close();
    EXPECT_EQ(file.openMode(), File::NotOpen);
    EXPECT_EQ(openModeChanged.count(), 3); // open, text mode off, close
}

struct OpenModeCase
{
    const char* name;
    int mode;
    // A null array means that no file exists before opening, which differs from an existing empty
    // file.
    QByteArray before;
    QByteArray written;
    QByteArray after;
};

TEST_F(FileTest, OpenModesDecideWhatWritingDoes)
{
    // Writing starts at offset 0 unless appending, so plain read-write on "abcdef" replaces two
    // bytes and leaves "XYcdef". With truncation the old tail is gone and "XY" remains.
    const OpenModeCase cases[] = {
        { "write only creates", File::OpenModeWriteOnly, QByteArray(), "new", "new" },
        { "write only truncates", File::OpenModeWriteOnly, "old content", "new", "new" },
        { "append", File::OpenModeWriteOnly + File::OpenModeAppend, "old", "+", "old+" },
        { "read write overwrites in place", File::OpenModeReadWrite, "abcdef", "XY", "XYcdef" },
        { "read write truncate", File::OpenModeReadWrite + File::OpenModeTruncate, "abcdef", "XY", "XY" },
    };
    for (const OpenModeCase& c : cases) {
        const QString path = at(QStringLiteral("mode.bin"));
        // All cases share one file name, so the previous result must go first. The return value is
        // ignored because in the first round there is nothing to remove.
        QFile::remove(path);
        if (!c.before.isNull())
            write(QStringLiteral("mode.bin"), c.before);
        {
            // The enclosing block destroys the File before the content is compared.
            File file(path);
            ASSERT_TRUE(file.open(c.mode)) << c.name;
            EXPECT_TRUE(file.isWritable()) << c.name;
            // Created after open(), which reports a position itself; the single signal expected
            // below is thus the one from write().
            QSignalSpy positionChanged(&file, &File::positionChanged);
            QJSEngine engine;
            file.write(engine.toScriptValue(QString::fromLatin1(c.written)));
            EXPECT_EQ(positionChanged.count(), 1) << c.name;
            EXPECT_TRUE(file.flush()) << c.name;
        }
        EXPECT_EQ(FileUtility::readFile(path), c.after) << c.name;
    }
}

TEST_F(FileTest, FailedOpenReportsTheError)
{
    File file(at(QStringLiteral("missing.txt")));
    QSignalSpy errorChanged(&file, &File::errorChanged);
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.open(File::OpenModeReadOnly));
    EXPECT_EQ(errorChanged.count(), 1);
    EXPECT_EQ(file.error(), File::ErrorOpen);
    EXPECT_FALSE(file.errorString().isEmpty());

    LogCapture log;
    // QString compares null and empty strings as equal, so this accepts either. A read on a closed
    // file returns no text and logs a message.
    EXPECT_EQ(file.readLine(), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("File not open")));
    EXPECT_TRUE(file.read(4).toByteArray().isEmpty());
}

TEST_F(FileTest, PathIsKeptWhileOpen)
{
    const QString first = write(QStringLiteral("a.txt"), "a");
    File file(first);
    QSignalSpy pathChanged(&file, &File::pathChanged);
    // Setting the current path again is not a change and emits nothing.
    file.setPath(first);
    EXPECT_EQ(pathChanged.count(), 0);
    ASSERT_TRUE(file.open());
    // Drops the signal that open() emits, so the counts below cover only later path changes.
    pathChanged.clear();

    LogCapture log;
    // While the file is open a new path is refused: the old one stays, a message names it, and no
    // signal is sent. After close() the same path is accepted, and it does not have to exist.
    file.setPath(at(QStringLiteral("b.txt")));
    EXPECT_EQ(file.path(), first);
    EXPECT_TRUE(log.contains(QStringLiteral("File is open: \"%1\"").arg(first)));
    EXPECT_EQ(pathChanged.count(), 0);

    file.close();
    file.setUrl(QUrl::fromLocalFile(at(QStringLiteral("b.txt"))));
    EXPECT_EQ(file.path(), at(QStringLiteral("b.txt")));
    EXPECT_EQ(file.url(), QUrl::fromLocalFile(at(QStringLiteral("b.txt"))));
    file.setPath(QStringLiteral("~/c.txt"));
    EXPECT_EQ(file.path(), QDir::homePath() + QStringLiteral("/c.txt"));
    // One signal for setUrl() and one for setPath(); close() adds none.
    EXPECT_EQ(pathChanged.count(), 2);
}

struct EncodingCase
{
    const char* name;
    File::TextEncoding encoding;
    QString text;
    QByteArray bytes;
};

TEST_F(FileTest, WriteLineAndReadLineInEachEncoding)
{
    // The literals are split before the "e" because a hex escape takes all hex digits that follow,
    // so "\x9fe" would be read as one escape. The UTF-16 bytes need an explicit length, as the
    // conversion from a plain literal would stop at the first zero byte.
    const EncodingCase cases[] = {
        { "utf-8", File::TextEncodingUtf8, QStringLiteral("grüße"),
            QByteArray("gr\xc3\xbc\xc3\x9f"
                       "e\n") },
        { "latin-1", File::TextEncodingLatin1, QStringLiteral("grüße"),
            QByteArray("gr\xfc\xdf"
                       "e\n") },
        { "utf-16", File::TextEncodingUtf16, QStringLiteral("ab"), QByteArray("a\0b\0\n\0", 6) },
    };
    for (const EncodingCase& c : cases) {
        const QString path = at(QStringLiteral("enc.txt"));
        QFile::remove(path);
        File file(path);
        file.setTextEncoding(c.encoding);
        // Opened without text mode, so the line feed from writeLine() reaches the file unchanged.
        ASSERT_TRUE(file.open(File::OpenModeReadWrite));
        file.writeLine(c.text);
        file.writeLine(c.text);
        EXPECT_TRUE(file.flush());
        EXPECT_EQ(FileUtility::readFile(path), c.bytes + c.bytes) << c.name;
        // Writing left the position at the end; reading has to start again from offset 0.
        ASSERT_TRUE(file.reset());
        EXPECT_EQ(file.readLine(), c.text + QLatin1Char('\n')) << c.name;
        EXPECT_EQ(file.readLine(), c.text + QLatin1Char('\n')) << c.name;
        EXPECT_EQ(file.readLine(), QString()) << c.name;
    }
}

// A line-feed or carriage-return byte can be half of a UTF-16 code unit; a
// line must end only at the unit 0x000A and keep every other unit whole.
TEST_F(FileTest, Utf16LinesEndOnlyAtWholeLineFeedUnits)
{
    // In little-endian order these units are the bytes 0A 41, 41 0A, 41 0D and 0D 0A. A search for
    // single bytes would end the line at the very first one and would take the last pair for a
    // line ending.
    const QString tricky = QStringLiteral("\u410A\u0A41\u0D41\u0A0D x");
    // The extra 7F makes the byte count odd, so the final line ends in half a code unit.
    const QString path = write(QStringLiteral("u16.txt"),
        utf16(tricky + QStringLiteral("\r\n")) + utf16(QStringLiteral("second\n")) + utf16(QStringLiteral("last"))
            + QByteArray("\x7f"));
    for (const bool textMode : { true, false }) {
        File file(path);
        file.setTextEncoding(File::TextEncodingUtf16);
        ASSERT_TRUE(file.open(File::OpenModeReadOnly + (textMode ? File::OpenModeText : 0)));
        // Text mode shortens the real "\r\n" to "\n", yet must leave the 0D and 0A bytes inside
        // the other units alone.
        EXPECT_EQ(file.readLine(), tricky + (textMode ? QStringLiteral("\n") : QStringLiteral("\r\n")));
        EXPECT_EQ(file.readLine(), QStringLiteral("second\n"));
        EXPECT_EQ(file.readLine(), QStringLiteral("last")); // the odd last byte belongs to no unit
        EXPECT_TRUE(file.atEnd());
        // Reading UTF-16 lines must leave the mode as the caller set it.
        EXPECT_EQ(file.textMode(), textMode);
    }
}

TEST_F(FileTest, LongUtf16LinesSpanSeveralReads)
{
    // Each of the 5000 characters has 0A as its low byte, so a false line end is possible at every
    // unit, including where one read stops and the next begins.
    const QString longLine = QString(5000, QChar(0x410A)) + QLatin1Char('\n');
    const QString path = write(QStringLiteral("long.txt"), utf16(longLine + longLine));
    File file(path);
    file.setTextEncoding(File::TextEncodingUtf16);
    ASSERT_TRUE(file.open(File::OpenModeReadOnly));
    EXPECT_EQ(file.readLine(), longLine);
    // 5001 units make 10002 bytes. The position must stop exactly there, however much was read
    // ahead, or the second line would start in the wrong place.
    EXPECT_EQ(file.position(), longLine.size() * 2);
    EXPECT_EQ(file.readLine(), longLine);
}

TEST_F(FileTest, WriteTakesTextAndBytesButNotOtherValues)
{
    const QString path = at(QStringLiteral("w.bin"));
    File file(path);
    ASSERT_TRUE(file.open(File::OpenModeWriteOnly));
    QJSEngine engine;
    LogCapture log;
    // A number is rejected with a message and nothing is written, as the final bytes start with
    // those of the next call.
    file.write(QJSValue(42));
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported data type:")));
    // A byte array is written as it is, without encoding. Its length is given because the first
    // byte is zero.
    file.write(engine.toScriptValue(QByteArray("\x00\x01", 2)));
    file.write(QJSValue(QStringLiteral("é")));
    // The encoding may change while the file is open and applies from the next write on: the same
    // letter is first C3 A9 in UTF-8, then E9 in Latin-1.
    file.setTextEncoding(File::TextEncodingLatin1);
    file.write(QJSValue(QStringLiteral("é")));
    file.close();
    EXPECT_EQ(FileUtility::readFile(path), QByteArray("\x00\x01\xc3\xa9\xe9", 5));
}

TEST_F(FileTest, UndefinedEncodingFallsBackToUtf8)
{
    File file(write(QStringLiteral("u8.txt"), "gr\xc3\xbc\n"));
    QSignalSpy encodingChanged(&file, &File::textEncodingChanged);
    // The value is stored although it names no encoding, and storing it twice emits one signal.
    // The fallback happens later, when readLine() decodes the text and logs the message.
    file.setTextEncoding(File::TextEncoding(9));
    file.setTextEncoding(File::TextEncoding(9));
    EXPECT_EQ(encodingChanged.count(), 1);
    ASSERT_TRUE(file.open());
    LogCapture log;
    EXPECT_EQ(file.readLine(), QStringLiteral("grü\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("Undefined encoding: 9")));
}

TEST_F(FileTest, DestroyingAnOpenFileClosesIt)
{
    // Held by pointer so that the test can choose the moment of destruction and look at the
    // results afterwards.
    auto file = std::make_unique<File>(at(QStringLiteral("d.txt")));
    ASSERT_TRUE(file->open(File::OpenModeWriteOnly));
    file->writeLine(QStringLiteral("kept"));
    QSignalSpy openModeChanged(file.get(), &File::openModeChanged);
    // This is the reset() of the smart pointer, which destroys the File; File::reset() would only
    // go back to the start. The destructor still emits the mode change, and the line written
    // without a flush reaches the disk.
    file.reset();
    EXPECT_EQ(openModeChanged.count(), 1);
    EXPECT_EQ(FileUtility::readFile(at(QStringLiteral("d.txt"))), QByteArray("kept\n"));
}

// Adds nothing to the fixture; the separate class gives the FileInfo tests their own suite name.
class FileInfoTest : public FileTest
{
};

TEST_F(FileInfoTest, DescribesTheFile)
{
    // Two dots tell the name parts apart: the base name ends at the first dot, the suffix begins
    // after the last.
    const QString path = write(QStringLiteral("archive.tar.gz"), "12345");
    FileInfo info(path);
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(info.isFile());
    EXPECT_FALSE(info.isFolder());
    EXPECT_EQ(info.size(), 5);
    EXPECT_EQ(info.fileName(), QStringLiteral("archive.tar.gz"));
    EXPECT_EQ(info.baseName(), QStringLiteral("archive"));
    EXPECT_EQ(info.suffix(), QStringLiteral("gz"));
    // path() is the containing folder, while filePath() includes the file name.
    EXPECT_EQ(info.path(), m_dir.path());
    EXPECT_EQ(info.url(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(info.isNativePath());
    EXPECT_TRUE(info.isReadable());
    EXPECT_TRUE(info.isWritable());
    EXPECT_TRUE(info.lastModified().isValid());
    EXPECT_TRUE(info.created().isValid());
    EXPECT_FALSE(info.isSymLink());
    EXPECT_TRUE(info.symLinkTarget().isEmpty());

    ASSERT_TRUE(QFile::link(path, at(QStringLiteral("link"))));
    FileInfo link(at(QStringLiteral("link")));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), path);

    EXPECT_TRUE(FileInfo(m_dir.path()).isFolder());
    // A leading "~" is expanded on construction, whether or not the file exists.
    EXPECT_EQ(FileInfo(QStringLiteral("~/x.txt")).filePath(), QDir::homePath() + QStringLiteral("/x.txt"));
    EXPECT_EQ(FileInfo(QUrl::fromLocalFile(path)).filePath(), path);
}

TEST_F(FileInfoTest, PathChangesMoveTheFolderAndAreAnnouncedOnce)
{
    const QString first = write(QStringLiteral("a.txt"), "a");
    QDir().mkdir(at(QStringLiteral("sub")));
    const QString second = write(QStringLiteral("sub/b.txt"), "bb");

    FileInfo info(first);
    // The folder object is a child of the info, which therefore deletes it. Repeated calls return
    // the same object, and its path follows when the info moves to another file, so a caller may
    // keep the pointer.
    FileFolder* folder = info.folder();
    EXPECT_EQ(folder->parent(), &info);
    EXPECT_EQ(info.folder(), folder);
    EXPECT_EQ(folder->path(), m_dir.path());

    QSignalSpy filePathChanged(&info, &FileInfo::filePathChanged);
    QSignalSpy permissionsChanged(&info, &FileInfo::permissionsChanged);
    info.setFilePath(first);
    EXPECT_EQ(filePathChanged.count(), 0);

    info.setFilePath(second);
    EXPECT_EQ(filePathChanged.count(), 1);
    EXPECT_EQ(permissionsChanged.count(), 1);
    EXPECT_EQ(info.size(), 2);
    EXPECT_EQ(folder->path(), at(QStringLiteral("sub")));

    // The URL names the file already set, so it is compared as a path and nothing is emitted.
    info.setUrl(QUrl::fromLocalFile(second));
    EXPECT_EQ(filePathChanged.count(), 1);
    info.setUrl(QUrl::fromLocalFile(first));
    EXPECT_EQ(filePathChanged.count(), 2);
    EXPECT_EQ(folder->path(), m_dir.path());
    EXPECT_EQ(info.size(), 1);

    // The information is cached until refreshed.
    write(QStringLiteral("a.txt"), "longer");
    EXPECT_EQ(info.size(), 1);
    info.refresh();
    EXPECT_EQ(info.size(), 6);
    // refresh() announces the path even though it is unchanged, which raises the count from 2 to
    // 3.
    EXPECT_EQ(filePathChanged.count(), 3);
}

TEST_F(FileInfoTest, PermissionsAreReadAfreshAndSet)
{
    const QString path = write(QStringLiteral("p.txt"), "p");
    FileInfo info(path);
    QSignalSpy permissionsChanged(&info, &FileInfo::permissionsChanged);
    const FileInfo::Permissions readOnly = FileInfo::ReadOwner;
    EXPECT_TRUE(info.setPermissions(readOnly));
    EXPECT_EQ(permissionsChanged.count(), 1);
    // The user flags tell what this process may do, which differs for the
    // superuser; the owner flags are the file's own.
    const FileInfo::Permissions owner = FileInfo::ReadOwner | FileInfo::WriteOwner | FileInfo::ExeOwner;
    // The mask leaves out the user, group and other flags, so the comparison covers just the three
    // owner bits.
    EXPECT_EQ(info.permissions() & owner, FileInfo::ReadOwner);
    // Pins the number 0x4000, which is also the value of QFileDevice::ReadOwner.
    EXPECT_EQ(int(FileInfo::ReadOwner), 16384);

    // Changes the permissions behind the object's back. Unlike the size, they must show up without
    // a call to refresh().
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(info.permissions() & FileInfo::WriteOwner, FileInfo::WriteOwner);

    FileInfo missing(at(QStringLiteral("missing")));
    LogCapture log;
    EXPECT_FALSE(missing.setPermissions(readOnly));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to set permissions to")));
}

TEST_F(FileInfoTest, UnreadableFileIsReportedSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file, so nothing is unreadable";
    const QString path = write(QStringLiteral("secret.txt"), "s");
    // Only the owner's write permission remains, so the two checks below must give different
    // answers.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    FileInfo info(path);
    EXPECT_FALSE(info.isReadable());
    EXPECT_TRUE(info.isWritable());
}

TEST_F(FileInfoTest, PlainInfoHasNoExtendedProperties)
{
    FileInfo info(write(QStringLiteral("e.txt"), "e"));
    EXPECT_FALSE(info.hasExtendedProperty(QStringLiteral("x")));
    EXPECT_TRUE(info.getExtendedProperty(QStringLiteral("x")).isUndefined());
    // A plain FileInfo refuses the value and stores nothing, so the property is still absent
    // afterwards.
    EXPECT_FALSE(info.setExtendedProperty(QStringLiteral("x"), QJSValue(1)));
    EXPECT_FALSE(info.hasExtendedProperty(QStringLiteral("x")));
}

TEST_F(FileInfoTest, UnresolvedPathIsNoFile)
{
    // Relies on this variable not being set in the environment. The path then becomes empty
    // instead of keeping the variable's name, and folder() still returns an object, with an empty
    // path.
    FileInfo info(QStringLiteral("$TF_UNDEFINED/a.txt"));
    EXPECT_TRUE(info.filePath().isEmpty());
    EXPECT_FALSE(info.exists());
    EXPECT_FALSE(info.setPermissions(FileInfo::ReadOwner));
    EXPECT_TRUE(info.folder()->path().isEmpty());
}

// A subclass that keeps its own data about the file reloads it whenever the
// path is set, through the property as well.
class CountingInfo : public FileInfo
{
public:
    // Unlike the base class, this does not compare the new path with the old one, so setting the
    // same path again reloads and emits once more.
    void setFilePath(const QString& path) override
    {
        pointAt(FileUtility::resolvedPath(path, true));
        ++loads;
        emit filePathChanged();
    }
    int loads = 0;
};

TEST_F(FileInfoTest, SubclassesHookIntoPathChanges)
{
    const QString path = write(QStringLiteral("s.txt"), "s");
    CountingInfo info;
    // Creates the folder object before any path is set, so the last check shows that it follows a
    // path set through the override.
    info.folder();
    // Goes through the Qt property system, which must end up in the overridden setter. The second
    // call passes the same path and still has to count, giving two loads.
    ASSERT_TRUE(info.setProperty("filePath", path));
    ASSERT_TRUE(info.setProperty("filePath", path));
    EXPECT_EQ(info.loads, 2);
    EXPECT_EQ(info.filePath(), path);
    EXPECT_EQ(info.folder()->path(), m_dir.path());
}

} // namespace
