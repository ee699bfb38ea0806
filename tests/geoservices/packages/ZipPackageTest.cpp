/*
 * Checks reading entries from zip archives: whole, cut short, by a differently cased name, and
 * through seeks. The fixture writes a four-byte and a 20000-byte entry to a temporary archive and
 * opens it, and the cases compare what comes back with the bytes written. Stepwise cases call
 * openFile first, then seekCurrentFile and readCurrentFile, which work on one shared position. Two
 * plain tests outside the fixture cover a package that was not opened and an entry over the size
 * cap.
 */
#include "packages/ZipPackage.h"
#include "LogCapture.h"
#include "PackageBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// i * 7 alone would repeat every 256 bytes; i / 251 shifts the sequence, so data from a wrong
// offset shows. Byte 0 is 0, while byte 256 is (1792 + 1) % 256 = 1.
QByteArray pattern(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) % 256);
    return data;
}
} // namespace

// Every case runs on a stored and on a deflated archive.
class ZipPackageTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("entries.zip"));
        ASSERT_TRUE(PackageBuilder::writeZip(m_path,
            { { QStringLiteral("Data/Four.bin"), QByteArrayLiteral("abcd") },
                { QStringLiteral("Data/Pattern.bin"), pattern(20000) } },
            GetParam()));
        ASSERT_TRUE(m_zip.open(m_path));
    }

    // Members are destroyed in reverse order, so m_zip goes before m_dir removes the folder
    // holding its archive.
    QTemporaryDir m_dir;
    QString m_path;
    ZipPackage m_zip;
};

TEST_P(ZipPackageTest, ReadFileGivesTheBytesTheEntryHolds)
{
    EXPECT_EQ(m_zip.readFile(QStringLiteral("Data/Four.bin")), QByteArrayLiteral("abcd"));
    // More than the entry holds: the entry, never zero padding.
    EXPECT_EQ(m_zip.readFile(QStringLiteral("Data/Four.bin"), 10), QByteArrayLiteral("abcd"));
    EXPECT_EQ(m_zip.readFile(QStringLiteral("Data/Four.bin"), 2), QByteArrayLiteral("ab"));
    EXPECT_EQ(m_zip.readFile(QStringLiteral("Data/Pattern.bin")), pattern(20000));
}

TEST_P(ZipPackageTest, NamesAreFoundRegardlessOfCase)
{
    EXPECT_EQ(m_zip.readFile(QStringLiteral("DATA/four.BIN")), QByteArrayLiteral("abcd"));
    ASSERT_TRUE(m_zip.openFile(QStringLiteral("data/pattern.bin")));
    EXPECT_EQ(m_zip.currentFileName(), QStringLiteral("Data/Pattern.bin"));
    EXPECT_EQ(m_zip.currentFileSize(), 20000);
}

TEST_P(ZipPackageTest, ReadsStopAtTheEndOfTheEntry)
{
    ASSERT_TRUE(m_zip.openFile(QStringLiteral("Data/Four.bin")));
    ASSERT_TRUE(m_zip.seekCurrentFile(2));
    char buffer[4];
    // Two bytes are left after the seek, so the count is 2 and only that part of the buffer is
    // compared.
    EXPECT_EQ(m_zip.readCurrentFile(buffer, 4), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArrayLiteral("cd"));

    // Opening the entry again puts the position back at 0; the read before had left it at the end.
    ASSERT_TRUE(m_zip.openFile(QStringLiteral("Data/Four.bin")));
    EXPECT_EQ(m_zip.readCurrentFile(10), QByteArrayLiteral("abcd"));
}

TEST_P(ZipPackageTest, SeeksForwardBackwardAndPastTheEnd)
{
    const QByteArray expected = pattern(20000);
    ASSERT_TRUE(m_zip.openFile(QStringLiteral("Data/Pattern.bin")));
    // Positions out of order, several chunks apart, forcing backward seeks.
    for (int position : { 15000, 15000, 9000, 9003, 0, 19990, 4097 }) {
        // Each pass ends five bytes further on, so the second 15000 steps back from 15005, and
        // 9003 steps back from 9005.
        ASSERT_TRUE(m_zip.seekCurrentFile(quint64(position))) << position;
        EXPECT_EQ(m_zip.readCurrentFile(3), expected.mid(position, 3)) << position;
        // The read moved the position: seeking there again reads nothing.
        EXPECT_TRUE(m_zip.seekCurrentFile(quint64(position + 3)));
        EXPECT_EQ(m_zip.readCurrentFile(2), expected.mid(position + 3, 2)) << position;
    }
    // Seeking beyond the 20000 bytes succeeds; the end shows only in the empty read that follows.
    EXPECT_TRUE(m_zip.seekCurrentFile(30000));
    EXPECT_TRUE(m_zip.readCurrentFile(4).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(StoredAndDeflated, ZipPackageTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? "Deflated" : "Stored"; });

TEST(ZipPackageClosedTest, EveryOperationFailsWithoutAnArchive)
{
    ZipPackage zip;
    LogCapture log;
    EXPECT_FALSE(zip.openFile(QStringLiteral("a")));
    EXPECT_TRUE(zip.readFile(QStringLiteral("a")).isEmpty());
    // Counted before the calls below, so the 2 stands for one message each from openFile and
    // readFile.
    EXPECT_EQ(log.text().count(QStringLiteral("Archive not open")), 2) << qPrintable(log.text());
    EXPECT_FALSE(zip.locateFile(QStringLiteral("a")));
    EXPECT_TRUE(zip.currentFileName().isEmpty());
    EXPECT_FALSE(zip.seekCurrentFile(0));
    EXPECT_FALSE(zip.open(QStringLiteral("/nonexistent/archive.zip")));
}

TEST(ZipPackageLimitTest, AnEntryAboveTheCapIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.zip"));
    // Deflated zeros: a small archive whose entry claims more than the cap.
    ASSERT_TRUE(PackageBuilder::writeZip(
        path, { { QStringLiteral("big.bin"), QByteArray(int(ZipPackage::MaximumEntrySize) + 1, '\0') } }, true));
    ZipPackage zip;
    ASSERT_TRUE(zip.open(path));
    LogCapture log;
    EXPECT_TRUE(zip.readFile(QStringLiteral("big.bin")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Entry too large:"))) << qPrintable(log.text());
    // An explicit size within the cap still reads the start.
    EXPECT_EQ(zip.readFile(QStringLiteral("big.bin"), 16), QByteArray(16, '\0'));
}
