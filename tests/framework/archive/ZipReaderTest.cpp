/*
 * Checks how ZipReader lists, reads and extracts entries, using archives that Python writes into a
 * temporary folder for each test. A test usually builds an archive, hands its path to a reader,
 * attaches signal spies and a log capture, and then compares return values, signals, log text and
 * the files on disk. The reader opens its archive on first use rather than in setPath, so a
 * capture started after setPath still sees the messages about opening. Later tests cover entry
 * names, links, damaged data and size limits, where a refused entry must leave no file behind
 * while its neighbours are still extracted.
 */
#include "ZipFixture.h"

#include "LogCapture.h"
#include "archive/ZipFileInfo.h"
#include "archive/ZipReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

// The temporary folder is a member, so each test starts with an empty one and it is removed with
// the test object. out() only names a folder; most tests leave it to the extraction to create it.
class ZipReaderTest : public ::testing::Test
{
protected:
    // Returns the path even when writing failed, since ZipFixture::write has failed the test by
    // then. A test that needs two archives at once must pass a name, because the default would
    // reuse the same file.
    QString archive(const QList<ZipFixtureEntry>& entries, const QString& name = QStringLiteral("test.zip"))
    {
        const QString path = temp.filePath(name);
        ZipFixture::write(path, entries);
        return path;
    }

    QString out() const { return temp.filePath(QStringLiteral("out")); }

    QTemporaryDir temp;
};

TEST_F(ZipReaderTest, ListsFilesAndFolders)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("a.txt"), "A" }, { QStringLiteral("b/c.txt"), "C" },
        { QStringLiteral("d/"), "" }, { QStringLiteral("B/e.txt"), "E" } }));

    // The order is that of the archive, not alphabetical, and the folder entry "d/" is left out.
    EXPECT_EQ(reader.fileNames(), QStringList({ "a.txt", "b/c.txt", "B/e.txt" }));
    EXPECT_TRUE(reader.isOpen());
    // Folder names are compared like entry names: without regard to case here.
    EXPECT_EQ(reader.folderNames(), QStringList({ ".", "b", "d" }));
    reader.setCaseSensitive(true);
    EXPECT_EQ(reader.folderNames(), QStringList({ ".", "b", "d", "B" }));
}

TEST_F(ZipReaderTest, ExistsFollowsCaseSensitivity)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("README.TXT"), "x" } }));
    QSignalSpy caseChanged(&reader, &ZipReader::caseSensitiveChanged);

    EXPECT_TRUE(reader.exists(QStringLiteral("readme.txt")));
    EXPECT_FALSE(reader.exists(QStringLiteral("other.txt")));
    // The second call sets the value already held and must not signal again. The change takes
    // effect on the archive that is already open.
    reader.setCaseSensitive(true);
    reader.setCaseSensitive(true);
    EXPECT_EQ(caseChanged.count(), 1);
    EXPECT_FALSE(reader.exists(QStringLiteral("readme.txt")));
    EXPECT_TRUE(reader.exists(QStringLiteral("README.TXT")));
}

TEST_F(ZipReaderTest, FileInfoDescribesTheEntry)
{
    const QByteArray data(5000, 'z');
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("forms/survey.form.json"), data } }));

    // The info object has no parent, so the caller owns it and has to delete it.
    std::unique_ptr<ZipFileInfo> info(reader.fileInfo(QStringLiteral("forms/survey.form.json")));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->parent(), nullptr);
    EXPECT_EQ(info->filePath(), QStringLiteral("forms/survey.form.json"));
    EXPECT_EQ(info->size(), 5000);
    // 5000 equal bytes deflate to far fewer, so this would catch the two sizes being exchanged.
    EXPECT_GT(info->compressedSize(), 0);
    EXPECT_LT(info->compressedSize(), 5000);
    EXPECT_EQ(info->path(), QStringLiteral("forms"));
    EXPECT_EQ(info->fileName(), QStringLiteral("survey.form.json"));
    EXPECT_EQ(info->suffix(), QStringLiteral("json"));
    // This is the default date of a fixture entry. Its seconds are even, so the two-second
    // resolution of zip times keeps it exact.
    EXPECT_EQ(info->lastModified(), QDateTime(QDate(2017, 3, 31), QTime(13, 45, 10)));
    // The CRC-32 of the uncompressed data. The message adds the value found in hexadecimal, to
    // compare with the literal.
    EXPECT_EQ(info->crc(), 0xE89D912Au) << std::hex << info->crc();

    // A snapshot: still valid once the reader let go of the archive.
    reader.close();
    EXPECT_EQ(info->size(), 5000);

    LogCapture log;
    EXPECT_EQ(reader.fileInfo(QStringLiteral("missing.txt")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("File not found \"missing.txt\"")));
}

TEST_F(ZipReaderTest, EmptyFileInfoDescribesNoEntry)
{
    const ZipFileInfo info;
    EXPECT_TRUE(info.filePath().isEmpty());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(info.crc(), 0u);
    // Without an entry the date is invalid, which callers can tell from a real date.
    EXPECT_FALSE(info.lastModified().isValid());
}

TEST_F(ZipReaderTest, ReadsTextAndJsonEntries)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("text.txt"), QString::fromUtf8("Süd").toUtf8() },
        { QStringLiteral("info.json"), R"({"title":"Trees","version":2})" }, { QStringLiteral("list.json"), "[1,2]" },
        { QStringLiteral("empty.txt"), "" } }));

    // The entry holds 4 bytes and the result 3 characters, so the text has been decoded as UTF-8.
    EXPECT_EQ(reader.readTextFile(QStringLiteral("text.txt")), QString::fromUtf8("Süd"));
    EXPECT_EQ(reader.readTextFile(QStringLiteral("empty.txt")), QString());
    const QVariantMap info = reader.readJsonFile(QStringLiteral("info.json"));
    EXPECT_EQ(info.value(QStringLiteral("title")).toString(), QStringLiteral("Trees"));
    EXPECT_EQ(info.value(QStringLiteral("version")).toInt(), 2);
    // An array is valid JSON but has no keys, so the result is an empty map and not an error.
    EXPECT_TRUE(reader.readJsonFile(QStringLiteral("list.json")).isEmpty());

    LogCapture log;
    // An empty entry and a missing one both return an empty string; only the log tells them apart.
    EXPECT_TRUE(reader.readTextFile(QStringLiteral("missing.txt")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to locate file \"missing.txt\"")));
}

TEST_F(ZipReaderTest, MissingArchiveIsNeverOpen)
{
    ZipReader reader;
    QSignalSpy pathChanged(&reader, &ZipReader::pathChanged);
    QSignalSpy fileNamesChanged(&reader, &ZipReader::fileNamesChanged);
    reader.setPath(temp.filePath(QStringLiteral("missing.zip")));
    // Setting the same path again emits neither signal, which keeps both counts below at 1.
    reader.setPath(temp.filePath(QStringLiteral("missing.zip")));
    EXPECT_EQ(pathChanged.count(), 1);
    EXPECT_EQ(fileNamesChanged.count(), 1);

    LogCapture log;
    EXPECT_FALSE(reader.exists(QStringLiteral("a")));
    EXPECT_EQ(reader.fileInfo(QStringLiteral("a")), nullptr);
    EXPECT_FALSE(reader.extractFile(QStringLiteral("a"), out()));
    EXPECT_FALSE(reader.extractAll(out()));
    EXPECT_TRUE(reader.fileNames().isEmpty());
    EXPECT_TRUE(reader.folderNames().isEmpty());
    EXPECT_TRUE(reader.readTextFile(QStringLiteral("a")).isEmpty());
    EXPECT_FALSE(reader.isOpen());
    // One message for each of the seven calls that need the archive: exists, fileInfo,
    // extractFile, extractAll, fileNames, folderNames and readTextFile. isOpen only reports the
    // state and adds none.
    EXPECT_EQ(log.text().count(QStringLiteral("ZIP not open")), 7);
    // This looks at the last message, so readTextFile has to stay the last logging call above.
    EXPECT_EQ(log.entries().last().type, QtCriticalMsg); // readTextFile
}

TEST_F(ZipReaderTest, NotAnArchiveIsReported)
{
    const QString path = temp.filePath(QStringLiteral("fake.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no archive");
    file.close();

    ZipReader reader;
    reader.setPath(path);
    LogCapture log;
    // The first query is what opens the file, so the message falls within the capture.
    EXPECT_FALSE(reader.exists(QStringLiteral("a")));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to open:")));
}

// The survey download: a folder entry followed by a file inside it.
TEST_F(ZipReaderTest, ExtractAllWritesFoldersFilesAndDates)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("vexainfo/"), "" },
        { QStringLiteral("vexainfo/forminfo.json"), R"({"a":1})" }, { QStringLiteral("media/"), "" } }));
    QSignalSpy completed(&reader, &ZipReader::completed);
    QSignalSpy errors(&reader, &ZipReader::error);

    ASSERT_TRUE(reader.extractAll(out()));
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(errors.count(), 0);
    const QString forminfo = out() + QStringLiteral("/vexainfo/forminfo.json");
    const QDateTime stored(QDate(2017, 3, 31), QTime(13, 45, 10));
    EXPECT_EQ(QFileInfo(forminfo).lastModified(), stored);
    // The access time has to be checked before the file's content is read below, since reading may
    // change it.
    EXPECT_EQ(QFileInfo(forminfo).lastRead(), stored);
    EXPECT_EQ(ZipFixture::read(forminfo), QByteArray(R"({"a":1})"));
    // A folder entry without files in it still creates its folder.
    EXPECT_TRUE(QFileInfo(out() + QStringLiteral("/media")).isDir());
}

// An archive far larger than the reader's few cached blocks, its entries
// read in archive order and then backwards: each one whole and its own.
TEST_F(ZipReaderTest, EntriesAcrossALargeArchiveReadInAnyOrder)
{
    QList<ZipFixtureEntry> entries;
    for (int i = 0; i < 300; ++i) {
        QByteArray data;
        // Appends base-36 numbers until there are at least 1500 + i bytes. The start depends on i
        // and the steps on k, so entries differ and a block taken from the wrong place would show.
        for (int k = 0; data.size() < 1500 + i; ++k)
            data += QByteArray::number(i * 7919 + k * 104729, 36);
        // Even entries are stored and odd ones deflated, so both ways of reading alternate across
        // seven folders.
        entries.append({ QStringLiteral("part%1/entry%2.txt").arg(i % 7).arg(i), data, i % 2 == 0 });
    }
    ZipReader reader;
    reader.setPath(archive(entries));
    // Guards the premise of the test: below 6 * 65536 = 393216 bytes the archive might fit into
    // the cache and the order of reading would prove little.
    ASSERT_GT(QFileInfo(reader.path()).size(), 6 * 64 * 1024);

    ASSERT_TRUE(reader.extractAll(out()));
    for (const ZipFixtureEntry& entry : entries)
        ASSERT_EQ(ZipFixture::read(out() + QLatin1Char('/') + entry.name), entry.data) << entry.name.toStdString();
    for (int i = entries.size() - 1; i >= 0; --i)
        ASSERT_EQ(reader.readTextFile(entries.at(i).name).toUtf8(), entries.at(i).data) << i;
}

// Files are written aside and put in place whole: a file replaced keeps its
// permissions, and nothing but the entries is left in the folder.
TEST_F(ZipReaderTest, ExtractionReplacesFilesAndLeavesNoTemporaryFiles)
{
    ASSERT_TRUE(QDir().mkpath(out()));
    const QString replaced = out() + QStringLiteral("/a.txt");
    QFile old(replaced);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // These permissions are set explicitly so that they are unlikely to match what a newly created
    // file gets.
    ASSERT_TRUE(QFile::setPermissions(replaced, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Read back instead of written as a constant, because Qt may also report flags for the current
    // user beside those that were set.
    const QFile::Permissions permissions = QFile::permissions(replaced);

    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("a.txt"), "new" }, { QStringLiteral("sub/b.txt"), "b" } }));
    ASSERT_TRUE(reader.extractAll(out()));

    EXPECT_EQ(ZipFixture::read(replaced), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(replaced), permissions);
    // Hidden entries are listed too, so a temporary file with a leading dot would not go
    // unnoticed.
    EXPECT_EQ(
        QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({ "a.txt", "sub" }));
    EXPECT_EQ(QDir(out() + QStringLiteral("/sub")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "b.txt" }));
}

TEST_F(ZipReaderTest, ExtractAllBelowABaseFolder)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("data/"), "" }, { QStringLiteral("data/a.txt"), "a" },
        { QStringLiteral("data/sub/b.txt"), "b" }, { QStringLiteral("c.txt"), "c" } }));
    LogCapture log;

    // The base folder is cut from the names: data/sub/b.txt is written to sub/b.txt. Entries
    // outside it are skipped and logged without counting as errors, so the result is still true.
    // "data/" itself is skipped too, as nothing remains of its name.
    EXPECT_TRUE(reader.extractAll(out(), QStringLiteral("data")));
    EXPECT_EQ(ZipFixture::read(out() + QStringLiteral("/a.txt")), QByteArray("a"));
    EXPECT_EQ(ZipFixture::read(out() + QStringLiteral("/sub/b.txt")), QByteArray("b"));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("/c.txt")));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("/data")));
    EXPECT_TRUE(log.contains(QStringLiteral("skipped: \"c.txt\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("skipped: \"data/\"")));
}

TEST_F(ZipReaderTest, ProgressReportsTheShareBeforeEachChunk)
{
    // 8292 bytes are read as chunks of 4096, 4096 and 100.
    const QByteArray data(2 * 4096 + 100, 'p');
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("big.bin"), data }, { QStringLiteral("empty.txt"), "" } }));
    QSignalSpy progress(&reader, &ZipReader::progress);

    ASSERT_TRUE(reader.extractAll(out()));
    const double size = data.size();
    // For big.bin that gives 0, about 49.4, about 98.8 and a final 100. The empty file reports 100
    // once, with no share to work out from a size of zero.
    const QList<double> expected { 0.0, 100 * 4096 / size, 100 * 8192 / size, 100.0, 100.0 };
    ASSERT_EQ(progress.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(progress.at(i).at(2).toDouble(), expected.at(i)) << i;
    EXPECT_EQ(progress.at(3).at(0).toString(), QStringLiteral("big.bin"));
    EXPECT_EQ(progress.at(4).at(0).toString(), QStringLiteral("empty.txt"));
    // Argument 1 of the signal is the path of the output file, not the name of the entry.
    EXPECT_EQ(progress.at(4).at(1).toString(), out() + QStringLiteral("/empty.txt"));
    EXPECT_EQ(ZipFixture::read(out() + QStringLiteral("/big.bin")), data);
    EXPECT_TRUE(QFileInfo(out() + QStringLiteral("/empty.txt")).isFile());
}

// Alone or behind a self-extractor stub, an archive without entries is
// walked to its end at once.
TEST_F(ZipReaderTest, EmptyArchiveCompletes)
{
    for (const QByteArray& stub : { QByteArray(), QByteArray("MZ stub\n") }) {
        // Written again in each round, so the stub never lands on an archive that already has one.
        // With the 8-byte stub, the offset recorded in the archive no longer matches its position
        // in the file.
        const QString path = archive({});
        ASSERT_TRUE(ZipFixture::prepend(path, stub));

        ZipReader reader;
        reader.setPath(path);
        QSignalSpy completed(&reader, &ZipReader::completed);
        LogCapture log;

        EXPECT_TRUE(reader.extractAll(out())) << stub.size();
        EXPECT_EQ(completed.count(), 1);
        // minizip returns -100 at the end of the file list. For an empty archive that happens on
        // the first step; it is logged, yet the extraction succeeds.
        EXPECT_TRUE(log.contains(QStringLiteral("Error -100 with zipfile in unzGoToFirstFile")));
        EXPECT_TRUE(reader.fileNames().isEmpty());
    }
}

TEST_F(ZipReaderTest, ExtractFileToAPath)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("a/b.txt"), "bee" } }));
    const QString target = temp.filePath(QStringLiteral("copy.txt"));
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Longer than the new content, so a write that did not replace the whole file would leave a
    // tail behind "bee".
    existing.write("a much longer earlier content");
    existing.close();

    // The lookup ignores case by default. The second argument is the path of the file itself, and
    // the entry's folder "a" plays no part in it.
    EXPECT_TRUE(reader.extractFile(QStringLiteral("A/B.TXT"), target));
    EXPECT_EQ(ZipFixture::read(target), QByteArray("bee"));

    LogCapture log;
    EXPECT_FALSE(reader.extractFile(QStringLiteral("missing"), target));
    EXPECT_TRUE(log.contains(QStringLiteral("Extracting: \"missing\" -> ")));
}

TEST_F(ZipReaderTest, RefreshClosesAndAnnounces)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("a.txt"), "a" } }));
    // Opens the archive first; otherwise the isOpen check after refresh() would prove nothing. The
    // spies come later so that signals from setPath are not counted.
    EXPECT_TRUE(reader.exists(QStringLiteral("a.txt")));
    QSignalSpy files(&reader, &ZipReader::fileNamesChanged);
    QSignalSpy folders(&reader, &ZipReader::folderNamesChanged);
    reader.refresh();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(files.count(), 1);
    EXPECT_EQ(folders.count(), 1);
}

// Entry names come from outside: none may place a file outside the output
// folder, whatever separators or steps it uses.
class ZipSlipTest : public ZipReaderTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ZipSlipTest, EntryOutsideTheFolderIsRefusedAndReported)
{
    const QString outside = temp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    QString name = QString::fromUtf8(GetParam());
    // The test parameters are fixed before a temporary folder exists, so the absolute path can
    // only be filled in here.
    name.replace(QStringLiteral("{outside}"), outside);

    ZipReader reader;
    // The refused entry comes first, so finding ok.txt afterwards shows that extraction goes on
    // past it.
    reader.setPath(archive({ { name, "evil" }, { QStringLiteral("ok.txt"), "ok" } }));
    QSignalSpy errors(&reader, &ZipReader::error);
    QSignalSpy completed(&reader, &ZipReader::completed);
    LogCapture log;

    // Extract one level down, so "../" would land in the temporary folder.
    const QString target = out() + QStringLiteral("/survey");
    EXPECT_FALSE(reader.extractAll(target));
    EXPECT_EQ(completed.count(), 1);
    ASSERT_EQ(errors.count(), 1);
    // The error carries the name as stored in the archive, with its backslashes and steps, not a
    // cleaned path.
    EXPECT_EQ(errors.at(0).at(0).toString(), name);
    EXPECT_EQ(errors.at(0).at(2).toInt(), int(ZipReader::BadZipFile));
    EXPECT_TRUE(log.contains(QStringLiteral("Entries not extracted:")));
    EXPECT_EQ(ZipFixture::read(target + QStringLiteral("/ok.txt")), QByteArray("ok"));
    EXPECT_TRUE(QDir(outside).isEmpty());
    // From out/survey, "../evil.txt" would land here and "../../evil.txt" in the temporary folder
    // checked next.
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("/evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("evil.txt"))));
}

// The names cover plain steps up, steps hidden behind a folder, an absolute path, backslashes,
// drive letters with and without a separator, and a bare "..". Each has to be refused on whatever
// platform the test runs.
INSTANTIATE_TEST_SUITE_P(Names, ZipSlipTest,
    ::testing::Values("../evil.txt", "../../evil.txt", "survey/../../evil.txt", "{outside}/abs.txt", "..\\evil.txt",
        "sub\\..\\..\\..\\evil.txt", "C:/evil.txt", "C:evil.txt", "c:\\evil.txt", ".."));

TEST_F(ZipReaderTest, SymbolicLinksInTheOutputFolderAreNotFollowedOutside)
{
    const QString outside = temp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(out()));
    ASSERT_TRUE(QFile::link(outside, out() + QStringLiteral("/link")));
    // The link's target does not exist. Writing through the link would create it in the outside
    // folder.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target.txt"), out() + QStringLiteral("/dangling.txt")));

    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("link/evil.txt"), "evil" },
        { QStringLiteral("link/deeper/evil.txt"), "evil" }, { QStringLiteral("dangling.txt"), "evil" } }));
    QSignalSpy errors(&reader, &ZipReader::error);

    EXPECT_FALSE(reader.extractAll(out()));
    // One error per entry: a file directly behind the link, one that needs a new folder behind it,
    // and the dangling link itself.
    EXPECT_EQ(errors.count(), 3);
    EXPECT_TRUE(QDir(outside).isEmpty());
}

TEST_F(ZipReaderTest, BackslashesSeparateFolders)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("media\\photo.txt"), "x" } }));
    EXPECT_TRUE(reader.extractAll(out()));
    // The backslash was taken as a separator and not as a character of the file name, which it
    // could be on Unix.
    EXPECT_EQ(ZipFixture::read(out() + QStringLiteral("/media/photo.txt")), QByteArray("x"));
}

TEST_F(ZipReaderTest, DamagedEntryIsReportedAndRemoved)
{
    // The entry is stored, not deflated, so that its text appears literally in the archive and can
    // be found by patch().
    const QString path = archive(
        { { QStringLiteral("good.txt"), "good" }, { QStringLiteral("damaged.txt"), "original content", true } });
    // Both texts are 16 bytes long, so sizes and offsets in the archive stay right and only the
    // checksum fails.
    ASSERT_TRUE(ZipFixture::patch(path, "original content", "tampered content"));
    ZipReader reader;
    reader.setPath(path);
    QSignalSpy errors(&reader, &ZipReader::error);
    LogCapture log;

    EXPECT_FALSE(reader.extractAll(out()));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("damaged.txt"));
    EXPECT_EQ(errors.at(0).at(2).toInt(), int(ZipReader::CrcError));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("/damaged.txt")));
    EXPECT_EQ(ZipFixture::read(out() + QStringLiteral("/good.txt")), QByteArray("good"));
    EXPECT_TRUE(log.contains(QStringLiteral("CRC error: \"damaged.txt\"")));

    // Cleared so that the message found below must come from readTextFile and not from the
    // extraction.
    log.clear();
    EXPECT_TRUE(reader.readTextFile(QStringLiteral("damaged.txt")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("CRC error: \"damaged.txt\"")));
}

TEST_F(ZipReaderTest, EntriesAboveTheSizeLimitAreRefused)
{
    ZipReader reader;
    reader.setPath(archive({ { QStringLiteral("small.txt"), QByteArray(100, 's') },
        { QStringLiteral("large.txt"), QByteArray(101, 'l') } }));
    // The limit is inclusive: 100 bytes pass and 101 are refused. Only the entry above it is left
    // out and small.txt stays, whereas exceeding the total limit takes back what was written.
    reader.setMaximumEntrySize(100);
    QSignalSpy errors(&reader, &ZipReader::error);
    LogCapture log;

    EXPECT_FALSE(reader.extractAll(out()));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("large.txt"));
    EXPECT_TRUE(QFileInfo::exists(out() + QStringLiteral("/small.txt")));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("/large.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Entry too large: \"large.txt\"")));
    // The limit holds for reading into memory as well as for extraction.
    EXPECT_TRUE(reader.readTextFile(QStringLiteral("large.txt")).isEmpty());
}

// An entry that holds more data than its record declares is read only up to
// the declared size, so the limit on declared sizes also bounds what is
// written; the cut content then fails its CRC check.
TEST_F(ZipReaderTest, EntryLargerThanDeclaredIsCutAndRefused)
{
    const QByteArray content(200, 'b');
    const QString path = archive({ { QStringLiteral("bomb.bin"), content, true } });
    // Uncompressed size (200 = C8 00 00 00) in the local and central records.
    QByteArray sizes;
    // The compressed and uncompressed sizes lie side by side as 4-byte little-endian numbers, and
    // both are 200 because the entry is stored. The length 8 has to be given, since a C string
    // would end at the first zero byte.
    sizes.append("\xC8\x00\x00\x00\xC8\x00\x00\x00", 8);
    QByteArray lying = sizes;
    // Byte 4 is the lowest byte of the uncompressed size, which changes from 200 to 10. The
    // compressed size stays 200.
    lying[4] = char(10);
    // patch() changes only the first match. This call alters the local record; the second then
    // finds the one in the central directory.
    ASSERT_TRUE(ZipFixture::patch(path, sizes, lying));
    ASSERT_TRUE(ZipFixture::patch(path, sizes, lying));

    ZipReader reader;
    reader.setPath(path);
    QSignalSpy errors(&reader, &ZipReader::error);
    EXPECT_FALSE(reader.extractAll(out()));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(2).toInt(), int(ZipReader::CrcError));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("/bomb.bin")));
}

} // namespace
