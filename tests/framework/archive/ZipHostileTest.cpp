// Archives made to hurt: overlapping entries that inflate one stream many
// times, zip64 records, one name given twice, a cut archive, and kills in the
// middle of an extraction.

#include "ZipFixture.h"

#include "KillLoop.h"
#include "LogCapture.h"
#include "archive/UnZipFile.h"
#include "archive/ZipReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// One deflated stream of zeros and a central directory whose entries all
// point at it: a small archive that writes count times size bytes.
const char* const kOverlapping = R"(
import struct, sys, zlib
path, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = bytes(size)
deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
stream = deflate.compress(data) + deflate.flush()
crc = zlib.crc32(data)
name = b"f0000"
local = struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0, 8, 0, 0x21, crc, len(stream), size, len(name), 0)
central = b""
for i in range(count):
    n = b"f%04d" % i
    central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 20, 20, 0, 8, 0, 0x21, crc, len(stream), size,
                           len(n), 0, 0, 0, 0, 0, 0) + n
end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, count, count, len(central), len(local) + len(name) + len(stream), 0)
open(path, "wb").write(local + name + stream + central + end)
)";

// Runs a helper program to its end, giving it at most 60 seconds. A failure is recorded with the
// program's error output but does not end the test, so a caller that depends on the result must
// assert it. An empty folder leaves the child in the test's own working directory.
bool run(const QString& program, const QStringList& arguments, const QString& folder = QString())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // The wait also returns false when the program could not be started. The exit status is
    // checked before the exit code, because the code says nothing about a process that crashed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Collects file paths by calling itself for each subfolder. Folders add no entry of their own, so
// a tree of empty folders gives an empty list, as does a folder that does not exist. Hidden files
// are included, so a leftover temporary file with a leading dot would show.
QStringList filesBelow(const QString& folder)
{
    QStringList names;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.isDir())
            names += filesBelow(info.filePath());
        else
            names.append(info.filePath());
    }
    return names;
}

class ZipHostileTest : public ::testing::Test
{
protected:
    // Builds the archive by handing the script to Python with -c; the three arguments after the
    // script become sys.argv[1] to sys.argv[3]. The path is returned even when the script fails,
    // with the failure already recorded by run().
    QString overlapping(int count, int size)
    {
        const QString path = temp.filePath(QStringLiteral("bomb.zip"));
        run(QStringLiteral(TALLYFORM_PYTHON3),
            { QStringLiteral("-c"), QString::fromUtf8(kOverlapping), path, QString::number(count),
                QString::number(size) });
        return path;
    }
    QString out() const { return temp.filePath(QStringLiteral("out")); }

    QTemporaryDir temp;
};

TEST_F(ZipHostileTest, OverlappingEntriesStopTheExtractionAndAreRemoved)
{
    // About 20 KB of archive claiming 100 times 20 MB.
    const QString path = overlapping(100, 20 * 1024 * 1024);
    ASSERT_LT(QFileInfo(path).size(), 64 * 1024);
    ZipReader reader;
    reader.setPath(path);
    // The directory itself is well formed, so listing gives 100 names. The archive is only turned
    // down while it is being extracted.
    ASSERT_EQ(reader.fileNames().size(), 100);
    QSignalSpy errors(&reader, &ZipReader::error);
    QSignalSpy completed(&reader, &ZipReader::completed);
    LogCapture log;

    EXPECT_FALSE(reader.extractAll(out()));
    // The completed signal comes once even though the extraction failed; it marks the end, not
    // success.
    EXPECT_EQ(completed.count(), 1);
    ASSERT_GE(errors.count(), 1);
    // Argument 2 of the error signal is the result code. The last error is examined because others
    // may come before the one that stops the run.
    EXPECT_EQ(errors.last().at(2).toInt(), int(ZipReader::BadZipFile));
    EXPECT_TRUE(log.contains(QStringLiteral("Archive writes too much:")));
    EXPECT_TRUE(log.contains(QStringLiteral("Stopped, removing what was written:")));
    EXPECT_EQ(filesBelow(out()), QStringList());

    // The second extractor gets the same archive and its own output folder, so files left by one
    // cannot be mistaken for files of the other.
    UnZipFile unzip;
    ASSERT_TRUE(unzip.open(path));
    const QString unzipOut = temp.filePath(QStringLiteral("unzip"));
    EXPECT_FALSE(unzip.extractAll(unzipOut));
    EXPECT_EQ(filesBelow(unzipOut), QStringList());
}

TEST_F(ZipHostileTest, TotalLimitRefusesAnEntryBeforeInflating)
{
    const QString path = temp.filePath(QStringLiteral("two.zip"));
    ZipFixture::write(path,
        { { QStringLiteral("a.txt"), QByteArray(100, 'a') }, { QStringLiteral("b.bin"), QByteArray(10000, 'b') } });
    ZipReader reader;
    reader.setPath(path);
    // The limit covers the sum over the entries: a.txt brings it to 100, and b.bin would bring it
    // to 10100, above 5000. The small deflated size of b.bin does not help it.
    reader.setMaximumTotalSize(5000);
    QSignalSpy errors(&reader, &ZipReader::error);
    LogCapture log;

    EXPECT_FALSE(reader.extractAll(out()));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("b.bin"));
    // a.txt was written, and taken back when b.bin stopped the extraction.
    EXPECT_EQ(filesBelow(out()), QStringList());

    // 100 + 10000 is exactly 10100, so a total equal to the limit is still accepted. It also shows
    // that the reader can be used again after a stopped extraction.
    reader.setMaximumTotalSize(10100);
    EXPECT_TRUE(reader.extractAll(out()));
    EXPECT_TRUE(ZipFixture::read(out() + QStringLiteral("/b.bin")) == QByteArray(10000, 'b'));
}

TEST_F(ZipHostileTest, Zip64ArchivesAreRead)
{
    const QString source = temp.filePath(QStringLiteral("source"));
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/sub")));
    QFile a(source + QStringLiteral("/a.txt"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("zip64 text");
    a.close();
    QFile b(source + QStringLiteral("/sub/b.bin"));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(QByteArray(70000, 'z'));
    b.close();
    const QString path = temp.filePath(QStringLiteral("zip64.zip"));
    // The -fz option forces zip64 records, so small files are enough to test them. zip runs inside
    // the source folder so that the entries get the relative names a.txt and sub/b.bin.
    ASSERT_TRUE(run(QStringLiteral("zip"),
        { QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-fz"), path, QStringLiteral("a.txt"),
            QStringLiteral("sub") },
        source));

    ZipReader reader;
    reader.setPath(path);
    // Recursing with -r also stores an entry for the folder sub, which must not appear among the
    // file names.
    EXPECT_EQ(reader.fileNames(), QStringList({ "a.txt", "sub/b.bin" }));
    EXPECT_EQ(reader.readTextFile(QStringLiteral("a.txt")), QStringLiteral("zip64 text"));
    EXPECT_TRUE(reader.extractAll(out()));
    EXPECT_TRUE(ZipFixture::read(out() + QStringLiteral("/sub/b.bin")) == QByteArray(70000, 'z'));
}

TEST_F(ZipHostileTest, OfEntriesWithOneNameTheLastWins)
{
    const QString path = temp.filePath(QStringLiteral("twice.zip"));
    // The third name becomes sub/x.txt once its "." step is dropped, so it competes with the
    // first. The fourth joins them only when case is ignored, which is why the expected text
    // changes from "second" to "third" below.
    ZipFixture::write(path,
        { { QStringLiteral("sub/x.txt"), "first" }, { QStringLiteral("other.txt"), "other" },
            { QStringLiteral("sub/./x.txt"), "second" }, { QStringLiteral("SUB/X.TXT"), "third" } });
    ZipReader reader;
    reader.setPath(path);
    reader.setCaseSensitive(true);
    EXPECT_EQ(reader.readTextFile(QStringLiteral("sub/x.txt")), QStringLiteral("second"));
    EXPECT_EQ(reader.readTextFile(QStringLiteral("sub/./x.txt")), QStringLiteral("second"));
    EXPECT_EQ(reader.readTextFile(QStringLiteral("other.txt")), QStringLiteral("other"));
    reader.setCaseSensitive(false);
    EXPECT_EQ(reader.readTextFile(QStringLiteral("sub/x.txt")), QStringLiteral("third"));

    reader.setCaseSensitive(true);
    EXPECT_TRUE(reader.extractAll(out()));
    // Both spellings of sub/x.txt go to one file, written in archive order, so the later content
    // remains. The check relies on a file system that tells SUB/X.TXT from sub/x.txt.
    EXPECT_EQ(ZipFixture::read(out() + QStringLiteral("/sub/x.txt")), QByteArray("second"));
}

TEST_F(ZipHostileTest, CutArchiveIsSignalledAsAnError)
{
    const QString path = temp.filePath(QStringLiteral("cut.zip"));
    ZipFixture::write(path,
        { { QStringLiteral("a.txt"), QByteArray(5000, 'a') }, { QStringLiteral("b.txt"), QByteArray(5000, 'b') } });
    QFile file(path);
    // The central directory and its end record are at the end of a zip file, so dropping the
    // second half loses the end record and the archive cannot be opened, although entry data is
    // still present.
    ASSERT_TRUE(file.resize(file.size() / 2));

    ZipReader reader;
    reader.setPath(path);
    QSignalSpy errors(&reader, &ZipReader::error);
    LogCapture log;
    EXPECT_FALSE(reader.extractAll(out()));
    // One error stands for the archive as a whole, not one per entry. The extractFile call below
    // tries again and adds the second.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(2).toInt(), int(ZipReader::BadZipFile));
    EXPECT_FALSE(reader.extractFile(QStringLiteral("a.txt"), out() + QStringLiteral("/a.txt")));
    EXPECT_EQ(errors.count(), 2);
}

// Each extraction replaces data.bin with the content of the other archive;
// after any kill it holds one of them whole.
TEST_F(ZipHostileTest, ExtractionSurvivesKills)
{
    // Both contents have the same length and differ in each byte, so a file with parts of both
    // equals neither, even when its size is right.
    const int size = 512 * 1024;
    const QString first = temp.filePath(QStringLiteral("first.zip"));
    const QString second = temp.filePath(QStringLiteral("second.zip"));
    ZipFixture::write(first, { { QStringLiteral("data.bin"), QByteArray(size, 'a') } });
    ZipFixture::write(second, { { QStringLiteral("data.bin"), QByteArray(size, 'b') } });
    const QString target = out() + QStringLiteral("/data.bin");

    KillLoop loop(QStringLiteral(TALLYFORM_KILL_CHILD), { QStringLiteral("extract"), out(), first, second });
    const QString problem = loop.run(50, [&] {
        const QByteArray bytes = ZipFixture::read(target);
        // A target that is missing or cannot be read gives no bytes and counts as a problem too,
        // so the file has to exist whenever this check runs. A mixed file is reported with its
        // full size of 524288 bytes.
        if (bytes != QByteArray(size, 'a') && bytes != QByteArray(size, 'b'))
            return QStringLiteral("data.bin holds %1 bytes of a cut or mixed write").arg(bytes.size());
        return QString();
    });
    EXPECT_EQ(problem, QString());
}

} // namespace
