/*
 * Checks that ZipWriter produces archives that ZipReader and Info-ZIP's unzip can read, and that a
 * failed call changes nothing on disk. Tests create source files below src/ in a temporary folder,
 * add them to out.zip one call at a time, and read the result back through a new ZipReader. The
 * writer keeps only a path between calls, as far as these tests rely on it; the archive on disk
 * carries the entries from one addFile to the next. Names are cleaned before they are stored, so
 * the expected names can differ from those passed in.
 */
#include "archive/ZipWriter.h"
#include "LogCapture.h"
#include "archive/ZipFileInfo.h"
#include "archive/ZipReader.h"
#include "files/FileUtility.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

class ZipWriterTest : public ::testing::Test
{
protected:
    // Writes a source file, creating its folders first. A file that could not be opened is
    // recorded as a failure, but the path is returned all the same.
    QString source(const QString& name, const QByteArray& data)
    {
        const QString path = temp.filePath(QStringLiteral("src/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    QString archive() const { return temp.filePath(QStringLiteral("out.zip")); }

    // Uses a new reader for each call, so the list reflects the file on disk now and not an
    // archive opened earlier.
    QStringList namesIn(const QString& path)
    {
        ZipReader reader;
        reader.setPath(path);
        return reader.fileNames();
    }

    QByteArray readEntry(const QString& path, const QString& name)
    {
        ZipReader reader;
        reader.setPath(path);
        const QString out = temp.filePath(QStringLiteral("read/") + name);
        QDir().mkpath(QFileInfo(out).path());
        // Removes the result of an earlier call, so old content cannot pass for the entry. An
        // empty result can mean a failed extraction or an empty entry.
        QFile::remove(out);
        if (!reader.extractFile(name, out))
            return QByteArray();
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp;
};

TEST_F(ZipWriterTest, EntryNames)
{
    // An empty archived name falls back to the name of the source file. ".." is resolved while it
    // stays inside, as a/b/../c.txt becomes a/c.txt. An empty expected name means refusal: the
    // path climbs out, is absolute, has a drive letter, or has nothing left, as with ".".
    const struct
    {
        const char* archived;
        const char* expected;
    } cases[] = {
        { "", "plain.txt" },
        { "a/./b//c.txt", "a/b/c.txt" },
        { "a/b/../c.txt", "a/c.txt" },
        { "folder/name/", "folder/name" },
        { "a\\b.txt", "a/b.txt" },
        { "../up.txt", "" },
        { "a/../../up.txt", "" },
        { "/etc/absolute.txt", "" },
        { "C:/drive.txt", "" },
        { ".", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZipWriter::entryName(QStringLiteral("/some/where/plain.txt"), QString::fromUtf8(c.archived)),
            QString::fromUtf8(c.expected))
            << c.archived;
    }
}

TEST_F(ZipWriterTest, WritesNamesDataAndTimesThatTheReaderReadsBack)
{
    const QString a = source(QStringLiteral("a.txt"), "alpha");
    const QString b = source(QStringLiteral("b.txt"), QByteArray(100000, 'b'));
    // The odd second is deliberate: a zip time cannot hold 11, so the entry must come back with
    // 10.
    const QDateTime when(QDate(2017, 3, 31), QTime(13, 45, 11), Qt::LocalTime);
    ASSERT_TRUE(FileUtility::setDateTime(a, when, when));

    ZipWriter writer;
    writer.setPath(archive());
    QSignalSpy changed(&writer, &ZipWriter::pathChanged);
    EXPECT_TRUE(writer.addFile(a));
    // The name is stored in its cleaned form, a/b/c.txt, which is also the name to look it up by.
    EXPECT_TRUE(writer.addFile(b, QStringLiteral("a/./b//c.txt"), QStringLiteral("a comment")));
    EXPECT_TRUE(writer.addFile(a, QStringLiteral("süd/ä.txt")));
    // pathChanged is emitted once for each successful addFile, although the path stays the same.
    // The spy is attached after setPath, so that signal is not among the three.
    EXPECT_EQ(changed.count(), 3);

    EXPECT_EQ(namesIn(archive()), QStringList({ "a.txt", "a/b/c.txt", "süd/ä.txt" }));
    EXPECT_EQ(readEntry(archive(), QStringLiteral("a.txt")), QByteArray("alpha"));
    EXPECT_TRUE(readEntry(archive(), QStringLiteral("a/b/c.txt")) == QByteArray(100000, 'b'));

    ZipReader reader;
    reader.setPath(archive());
    std::unique_ptr<ZipFileInfo> info(reader.fileInfo(QStringLiteral("a.txt")));
    ASSERT_TRUE(info);
    // Zip times have two-second resolution.
    EXPECT_EQ(info->lastModified(), QDateTime(QDate(2017, 3, 31), QTime(13, 45, 10), Qt::LocalTime));
}

TEST_F(ZipWriterTest, AppendAddsAndReplaceStartsAfresh)
{
    const QString a = source(QStringLiteral("a.txt"), "A");
    const QString b = source(QStringLiteral("b.txt"), "B");
    ZipWriter writer;
    writer.setPath(archive());

    EXPECT_TRUE(writer.addFile(a));
    EXPECT_TRUE(writer.addFile(b));
    EXPECT_EQ(namesIn(archive()), QStringList({ "a.txt", "b.txt" }));

    // A name that exists already is added once more, not replaced.
    EXPECT_TRUE(writer.addFile(b, QStringLiteral("a.txt")));
    EXPECT_EQ(namesIn(archive()).count(QStringLiteral("a.txt")), 2);

    // With append false the new archive holds only this entry. The empty name again means the name
    // of the source file, b.txt.
    EXPECT_TRUE(writer.addFile(b, QString(), QString(), false));
    EXPECT_EQ(namesIn(archive()), QStringList({ "b.txt" }));
    // No staging file is left beside the archive.
    EXPECT_EQ(QDir(temp.path()).entryList({ QStringLiteral("*.part") }, QDir::Files), QStringList());
}

TEST_F(ZipWriterTest, FailedCallsLeaveTheArchiveAsItWas)
{
    const QString a = source(QStringLiteral("a.txt"), "A");
    ZipWriter writer;
    writer.setPath(archive());
    ASSERT_TRUE(writer.addFile(a));
    // Comparing the raw bytes also catches a rewrite that keeps the same entries, which a list of
    // names would miss.
    const QByteArray before = fileBytes(archive());
    // Attached after the successful add, so the count of 0 below covers only the failing calls.
    QSignalSpy changed(&writer, &ZipWriter::pathChanged);

    LogCapture log;
    // A missing source, even with append false, does not truncate it.
    EXPECT_FALSE(writer.addFile(temp.filePath(QStringLiteral("missing.txt")), QString(), QString(), false));
    EXPECT_TRUE(log.contains(QStringLiteral("File not found:")));
    EXPECT_FALSE(writer.addFile(temp.filePath(QStringLiteral("missing.txt"))));
    // A folder is no file to add.
    EXPECT_FALSE(writer.addFile(temp.filePath(QStringLiteral("src")), QString(), QString(), false));
    // Names that climb out or are absolute are refused.
    EXPECT_FALSE(writer.addFile(a, QStringLiteral("../evil.txt"), QString(), false));
    EXPECT_FALSE(writer.addFile(a, QStringLiteral("/evil.txt")));

    EXPECT_EQ(fileBytes(archive()), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(QDir(temp.path()).entryList({ QStringLiteral("*.part") }, QDir::Files), QStringList());
}

TEST_F(ZipWriterTest, ArchiveInAMissingFolderFails)
{
    ZipWriter writer;
    writer.setPath(temp.filePath(QStringLiteral("no/such/folder/out.zip")));
    EXPECT_FALSE(writer.addFile(source(QStringLiteral("a.txt"), "A")));
    // The writer does not create missing folders on the way to the archive.
    EXPECT_FALSE(QFileInfo::exists(writer.path()));
}

TEST_F(ZipWriterTest, PathIsResolvedAndChangesOnce)
{
    ZipWriter writer;
    QSignalSpy changed(&writer, &ZipWriter::pathChanged);
    // Only the path is set, so nothing is written to the home folder. "~" is replaced before the
    // path is stored, and the repeated call resolves to the same value without a second signal.
    writer.setPath(QStringLiteral("~/x.zip"));
    writer.setPath(QStringLiteral("~/x.zip"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(writer.path(), QDir::homePath() + QStringLiteral("/x.zip"));
}

// Info-ZIP's unzip, an independent reader, accepts what the writer makes.
TEST_F(ZipWriterTest, InfoZipTestsTheArchive)
{
    ZipWriter writer;
    writer.setPath(archive());
    ASSERT_TRUE(writer.addFile(source(QStringLiteral("a.txt"), "alpha")));
    ASSERT_TRUE(
        writer.addFile(source(QStringLiteral("big.bin"), QByteArray(300000, 'x')), QStringLiteral("d/big.bin")));
    // A file without data is a case of its own: the entry has a size of zero and must still pass
    // the test.
    ASSERT_TRUE(writer.addFile(source(QStringLiteral("e.txt"), ""), QStringLiteral("empty.txt")));

    QProcess unzip;
    // With -t, unzip decompresses each entry and checks its CRC without writing files.
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-t"), archive() });
    // Also false when unzip cannot be started, so the test fails on a machine that lacks it.
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString output = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_EQ(unzip.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No errors detected"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("d/big.bin"))) << output.toStdString();
}

} // namespace
