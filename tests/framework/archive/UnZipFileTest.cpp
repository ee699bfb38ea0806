#include "ZipFixture.h"

#include "LogCapture.h"
#include "archive/UnZipFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(UnZipFile, ExtractsFoldersAndFilesWithoutErrors)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("package.zip"));
    ZipFixture::write(path,
        { { QStringLiteral("vexainfo/"), "" }, { QStringLiteral("vexainfo/iteminfo.json"), "{}" },
            { QStringLiteral("data/tiles/"), "" } });
    const QString out = temp.filePath(QStringLiteral("item"));

    UnZipFile unzip;
    ASSERT_TRUE(unzip.open(path));
    EXPECT_EQ(unzip.fileNames(), QStringList({ "vexainfo/", "vexainfo/iteminfo.json", "data/tiles/" }));
    LogCapture log;
    EXPECT_TRUE(unzip.extractAll(out));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/vexainfo/iteminfo.json")).isFile());
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/data/tiles")).isDir());
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/vexainfo/iteminfo.json")).lastModified(),
        QDateTime(QDate(2017, 3, 31), QTime(13, 45, 10)));
    for (const LogCapture::Entry& entry : log.entries())
        EXPECT_LT(entry.type, QtWarningMsg) << entry.text.toStdString();
}

TEST(UnZipFile, RefusesUnsafeAndDamagedEntries)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("package.zip"));
    ZipFixture::write(path,
        { { QStringLiteral("../evil.txt"), "evil" }, { QStringLiteral("damaged.txt"), "original", true },
            { QStringLiteral("ok.txt"), "ok" } });
    ASSERT_TRUE(ZipFixture::patch(path, "original", "tampered"));
    const QString out = temp.filePath(QStringLiteral("item/sub"));

    UnZipFile unzip;
    ASSERT_TRUE(unzip.open(path));
    LogCapture log;
    EXPECT_FALSE(unzip.extractAll(out));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("item/evil.txt"))));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/damaged.txt")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/ok.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Entries not extracted: (\"../evil.txt\", \"damaged.txt\")")));
}

// Alone or behind a self-extractor stub (the archive's offsets then count
// from the stub's end), an archive without entries extracts nothing.
TEST(UnZipFile, EmptyArchiveExtractsNothing)
{
    for (const QByteArray& stub : { QByteArray(), QByteArray("MZ stub\n") }) {
        QTemporaryDir temp;
        const QString path = temp.filePath(QStringLiteral("empty.zip"));
        ZipFixture::write(path, {});
        ASSERT_TRUE(ZipFixture::prepend(path, stub));

        UnZipFile unzip;
        ASSERT_TRUE(unzip.open(path)) << stub.size();
        EXPECT_TRUE(unzip.fileNames().isEmpty());
        EXPECT_TRUE(unzip.extractAll(temp.filePath(QStringLiteral("out")))) << stub.size();
    }
}

TEST(UnZipFile, OpenFailsForMissingArchive)
{
    UnZipFile unzip;
    EXPECT_FALSE(unzip.open(QStringLiteral("/nonexistent/package.zip")));
    EXPECT_TRUE(unzip.fileNames().isEmpty());
    EXPECT_FALSE(unzip.extractAll(QStringLiteral("/nonexistent/out")));
}

} // namespace
