/*
 * Writes small tile packages with PackageBuilder, opens them with TilePackage and compares tiles,
 * offsets, metadata and log lines with what was written. The parameterised tests go through
 * make(), which always writes a folder and, for the zip layouts, packs that folder into an
 * archive. The plain tests at the end cover reopening a path and the in-memory copy of a
 * compressed bundle. Throughout, readTile() has two different empty outcomes: the caller's own
 * empty tile for a tile of zero length, and an empty byte array when nothing can be read.
 */
#include "packages/TilePackage.h"
#include "LogCapture.h"
#include "PackageBuilder.h"
#include "support/Utility.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {
enum class Layout { Folder, StoredZip, DeflatedZip };

// The result becomes the last part of the test names, where GoogleTest accepts only letters,
// digits and, in some versions, underscores.
const char* layoutName(Layout layout)
{
    switch (layout) {
    case Layout::Folder:
        return "Folder";
    case Layout::StoredZip:
        return "StoredZip";
    case Layout::DeflatedZip:
        return "DeflatedZip";
    }
    return "";
}

// Deliberately not empty, so that a test can tell "this tile has no content" from the empty array
// that stands for a failed read.
const QByteArray EmptyTile = QByteArrayLiteral("caller's empty tile");
} // namespace

// Every case runs on a folder package and on stored and deflated archives
// whose entry names differ in letter case from what the reader asks for.
class TilePackageLayoutTest : public ::testing::TestWithParam<Layout>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Writes the builder's package in the test's layout and returns its path.
    QString make(PackageBuilder& builder, const QString& name = QStringLiteral("Topo"))
    {
        // The folder stays on disk for the zip layouts too, so a test can look at the written
        // files directly, as the index check below does. An empty return value means that writing
        // or packing failed, and callers check for it before opening.
        const QString folder = m_dir.filePath(name);
        if (!builder.writeFolder(folder))
            return QString();
        if (GetParam() == Layout::Folder)
            return folder;
        const QString zip = m_dir.filePath(name + QStringLiteral(".tpk"));
        if (!PackageBuilder::zipFolder(folder, zip, GetParam() == Layout::DeflatedZip, true))
            return QString();
        return zip;
    }

    // GoogleTest makes a new fixture for every test, so each one works in its own directory, which
    // is removed with the fixture.
    QTemporaryDir m_dir;
};

TEST_P(TilePackageLayoutTest, ReadsExactTileBytesInAnyOrder)
{
    PackageBuilder builder;
    QList<std::tuple<int, int, int>> keys;
    // Three levels of 6 by 5 tiles make 90 tiles, all in the first bundle of their level. The tile
    // added after the loop, row 200 and column 131, lies in another one: both numbers are past
    // 127.
    for (int level : { 0, 3, 7 }) {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 5; ++column) {
                builder.addTile(level, row, column, PackageBuilder::fakeTileBytes(level, row, column));
                keys.append({ level, row, column });
            }
        }
    }
    // A second bundle of one level.
    builder.addTile(7, 200, 131, PackageBuilder::fakeTileBytes(7, 200, 131));
    keys.append({ 7, 200, 131 });
    const QString path = make(builder);
    ASSERT_FALSE(path.isEmpty());

    TilePackage package;
    ASSERT_TRUE(package.open(path));
    EXPECT_EQ(package.isArchive(), GetParam() != Layout::Folder);
    // The fixed seed repeats the same order on every run. Shuffling makes reads jump between
    // levels and bundles, so a reader that kept using the previous bundle would return wrong
    // bytes.
    std::mt19937 random(40);
    std::shuffle(keys.begin(), keys.end(), random);
    for (const auto& [level, row, column] : keys) {
        EXPECT_EQ(package.readTile(level, row, column, EmptyTile), PackageBuilder::fakeTileBytes(level, row, column))
            << level << "/" << row << "/" << column;
    }
    // Never written: the index entry points at a zero length.
    EXPECT_EQ(package.readTile(3, 100, 100, EmptyTile), EmptyTile);
    // No bundle at all.
    EXPECT_TRUE(package.readTile(5, 0, 0, EmptyTile).isEmpty());
}

TEST_P(TilePackageLayoutTest, RowAndColumnFindTheirBundleAndIndexEntry)
{
    PackageBuilder builder;
    // A bundle covers 128 by 128 tiles and its name holds its first row and column in hexadecimal.
    // Row 130 belongs to the bundle that starts at 128, which is 0x80, and column 5 to the one
    // that starts at 0, hence R0080C0000.
    builder.levels = { 12 };
    // The neighbour in row 129 sits directly before row 130 in the index, so an entry that is off
    // by one finds a real but different tile.
    builder.addTile(12, 129, 5, PackageBuilder::fakeTileBytes(12, 129, 5));
    builder.addTile(12, 130, 5, PackageBuilder::fakeTileBytes(12, 130, 5));
    EXPECT_EQ(PackageBuilder::bundleName(12, 130, 5), QStringLiteral("L12/R0080C0000"));
    const QString path = make(builder);
    ASSERT_FALSE(path.isEmpty());

    TilePackage package;
    ASSERT_TRUE(package.open(path));
    // The offset is asked for first, which also opens the bundle that bundlePath() then reports.
    EXPECT_EQ(package.tileOffset(12, 130, 5), builder.writtenOffset(12, 130, 5));
    EXPECT_TRUE(package.bundlePath().endsWith(QStringLiteral("v101/Layers/_alllayers/L12/R0080C0000.bundle")))
        << qPrintable(package.bundlePath());
    EXPECT_EQ(package.tileLength(12, 130, 5), PackageBuilder::fakeTileBytes(12, 130, 5).size());
    EXPECT_EQ(package.readTile(12, 130, 5), PackageBuilder::fakeTileBytes(12, 130, 5));

    // Entry 642 = 5·128 + 2, counted from the index file itself.
    const QString index = QDir(m_dir.filePath(QStringLiteral("Topo")))
                              .filePath(QStringLiteral("v101/Layers/_alllayers/L12/R0080C0000.bundlx"));
    const QByteArray bytes = Utility::readFile(index);
    // The index has 128 · 128 entries of five bytes plus 32 more: 81920 + 32 = 81952. Sixteen of
    // those 32 come before the first entry.
    ASSERT_EQ(bytes.size(), 5 * 128 * 128 + 32);
    qint64 offset = 0;
    // Entries are little-endian, so the loop starts with the highest of the five bytes. Row 130 is
    // row 2 of its bundle and columns come first in the index, so entry 642 starts at byte 16 + 5
    // · 642 = 3226. The uchar conversion keeps bytes above 127 from turning negative.
    for (int i = 4; i >= 0; --i)
        offset = (offset << 8) | uchar(bytes.at(16 + 5 * 642 + i));
    EXPECT_EQ(offset, builder.writtenOffset(12, 130, 5));
}

// A tile's length is stored in front of its data. Zero means an empty tile and returns the
// caller's replacement; a length that cannot be right returns an empty array.
TEST_P(TilePackageLayoutTest, LengthPrefixesDecideTheResult)
{
    PackageBuilder builder;
    builder.addTile(3, 0, 0, QByteArray());
    // The fourth value replaces the real length in the written prefix. Read as a signed 32-bit
    // number, 0x80000010 is -2147483632.
    builder.tiles.append({ 3, 1, 0, QByteArrayLiteral("xxxx"), 0x80000010 }); // top bit: negative
    builder.tiles.append({ 3, 2, 0, QByteArrayLiteral("short"), 5000 }); // beyond the bundle
    // 20 · 1024 · 1024 is 20971520, above the limit of 16777216.
    builder.tiles.append({ 3, 3, 0, QByteArrayLiteral("huge"), 20 * 1024 * 1024 }); // above 16 MiB
    builder.addTile(3, 4, 0, PackageBuilder::fakeTileBytes(3, 4, 0));
    const QString path = make(builder);
    ASSERT_FALSE(path.isEmpty());

    TilePackage package;
    ASSERT_TRUE(package.open(path));
    // Created after open(), so only lines logged by the tile reads are counted.
    LogCapture log;
    EXPECT_EQ(package.readTile(3, 0, 0, EmptyTile), EmptyTile);
    EXPECT_TRUE(package.readTile(3, 1, 0, EmptyTile).isEmpty());
    EXPECT_TRUE(package.readTile(3, 2, 0, EmptyTile).isEmpty());
    EXPECT_TRUE(package.readTile(3, 3, 0, EmptyTile).isEmpty());
    // Three reads were refused, but only two of them log this text.
    EXPECT_EQ(log.text().count(QStringLiteral("Tile length out of range")), 2) << qPrintable(log.text());
    // The bundle stays usable after the damaged entries.
    EXPECT_EQ(package.readTile(3, 4, 0, EmptyTile), PackageBuilder::fakeTileBytes(3, 4, 0));
}

// Both tiles are in row 0 of level 3 but in different bundles: column 0 in the one starting at
// column 0, column 200 in the one starting at 128. Only the first gets a shortened index.
TEST_P(TilePackageLayoutTest, AShortIndexFailsItsBundle)
{
    PackageBuilder builder;
    builder.addTile(3, 0, 0, PackageBuilder::fakeTileBytes(3, 0, 0));
    builder.addTile(3, 0, 200, PackageBuilder::fakeTileBytes(3, 0, 200));
    builder.shortIndexes = QStringList { PackageBuilder::bundleName(3, 0, 0) };
    const QString path = make(builder);
    ASSERT_FALSE(path.isEmpty());

    TilePackage package;
    ASSERT_TRUE(package.open(path));
    EXPECT_FALSE(package.openBundle(3, 0, 0));
    EXPECT_TRUE(package.readTile(3, 0, 0, EmptyTile).isEmpty());
    // Row 5, column 7 belongs to the bundle with the short index, so there is no offset to give
    // and -1 is returned.
    EXPECT_EQ(package.tileOffset(3, 5, 7), -1);
    // The damage stays with its own bundle: after the failure the reader can still switch to the
    // next one.
    EXPECT_EQ(package.readTile(3, 0, 200, EmptyTile), PackageBuilder::fakeTileBytes(3, 0, 200));
}

TEST_P(TilePackageLayoutTest, MetadataFallsBackInOrder)
{
    PackageBuilder builder;
    // The text "nonsense" for xmin reads as 0 and does not discard the extent, so its western edge
    // is at longitude 0.
    builder.itemInfoXml = QStringLiteral(
        "<VEXA_ItemInformation><title>Item title</title><description>Item description</description>"
        "<accessinformation>Item credits</accessinformation><extent><xmin>nonsense</xmin><ymin>40</ymin>"
        "<xmax>5</xmax><ymax>50</ymax></extent></VEXA_ItemInformation>");
    // The same facts are given in several places with different texts, so every expected value
    // below shows which source was used.
    builder.mapServer = {
        { QStringLiteral("mapName"), QStringLiteral("Outer") },
        { QStringLiteral("contents"),
            QVariantMap { { QStringLiteral("mapName"), QStringLiteral("Inner") },
                { QStringLiteral("description"), QStringLiteral("Service description") },
                { QStringLiteral("copyrightText"), QStringLiteral("Service credits") },
                { QStringLiteral("documentInfo"),
                    QVariantMap { { QStringLiteral("Title"), QStringLiteral("Document title") },
                        { QStringLiteral("Author"), QStringLiteral("Surveyor") },
                        { QStringLiteral("Comments"), QStringLiteral("Notes") } } } } },
    };
    builder.mapName = QStringLiteral("Inner"); // "contents" wins over the top level
    builder.addTile(0, 0, 0, PackageBuilder::fakeTileBytes(0, 0, 0));
    const QString path = make(builder);
    ASSERT_FALSE(path.isEmpty());
    // The side file beside the package wins over everything, key by key.
    ASSERT_TRUE(Utility::writeFile(
        m_dir.filePath(QStringLiteral("Topo.iteminfo")), QByteArrayLiteral("{\"title\": \"Side title\"}")));

    TilePackage package;
    ASSERT_TRUE(package.open(path));
    EXPECT_EQ(package.mapName(), QStringLiteral("Inner"));
    // The side file holds only a title, so it replaces just that. Description and credits come
    // from the item information, and author and comments, which that lacks, from the document
    // information.
    EXPECT_EQ(package.title(), QStringLiteral("Side title"));
    EXPECT_EQ(package.description(), QStringLiteral("Item description"));
    EXPECT_EQ(package.accessInformation(), QStringLiteral("Item credits"));
    EXPECT_EQ(package.author(), QStringLiteral("Surveyor"));
    EXPECT_EQ(package.comments(), QStringLiteral("Notes"));
    // The top left corner is built from ymax and xmin, the bottom right one from ymin and xmax.
    EXPECT_EQ(package.extent().topLeft(), QGeoCoordinate(50, 0));
    EXPECT_EQ(package.extent().bottomRight(), QGeoCoordinate(40, 5));
    EXPECT_EQ(package.readTile(0, 0, 0), PackageBuilder::fakeTileBytes(0, 0, 0));

    // Without item information the service description fills in.
    QFile::remove(m_dir.filePath(QStringLiteral("Topo.iteminfo")));
    builder.itemInfoXml.clear();
    const QString second = make(builder, QStringLiteral("Second"));
    TilePackage fallback;
    ASSERT_TRUE(fallback.open(second));
    EXPECT_EQ(fallback.title(), QStringLiteral("Document title"));
    EXPECT_EQ(fallback.description(), QStringLiteral("Service description"));
    EXPECT_EQ(fallback.accessInformation(), QStringLiteral("Service credits"));
}

TEST_P(TilePackageLayoutTest, ConfigurationGivesLevelsSizesAndReference)
{
    PackageBuilder builder;
    builder.tileSize = 512;
    const QString path = make(builder);
    ASSERT_FALSE(path.isEmpty());
    TilePackage package;
    ASSERT_TRUE(package.open(path));
    // Nothing in this package names a map, so the name falls back to "Layers".
    EXPECT_EQ(package.mapName(), QStringLiteral("Layers"));
    // No metadata at all: the package's file name, with its extension.
    EXPECT_EQ(package.title(), QFileInfo(path).fileName());
    EXPECT_EQ(package.wkid(), 3857);
    EXPECT_EQ(package.wkt(), QStringLiteral("PROJCS[\"test\"]"));
    EXPECT_EQ(package.lowestLevel(), 0);
    EXPECT_EQ(package.highestLevel(), 7);
    EXPECT_EQ(package.tileWidth(), 512);
    EXPECT_EQ(package.tileHeight(), 512);
    EXPECT_EQ(package.packetSize(), 128);
    EXPECT_EQ(package.tileFormat(), QStringLiteral("PNG"));
    EXPECT_EQ(package.storageFormat(), QStringLiteral("vexaMapCacheStorageModeCompact"));

    // Neither levels nor a spatial reference are configured, and the package still opens. The
    // reference reads as 0. The lowest level, 9999, is above the highest, -1, so a loop from
    // lowest to highest does not run at all.
    PackageBuilder bare;
    bare.levels.clear();
    bare.wkid.clear();
    TilePackage other;
    ASSERT_TRUE(other.open(make(bare, QStringLiteral("Bare"))));
    EXPECT_EQ(other.wkid(), 0);
    EXPECT_EQ(other.lowestLevel(), 9999);
    EXPECT_EQ(other.highestLevel(), -1);
}

TEST_P(TilePackageLayoutTest, UnsafeOrUnsupportedPackagesDoNotOpen)
{
    // Each case has exactly one reason to be refused: the first three have a valid packet size,
    // and the last has a valid map name. The message shows that open() stopped for that reason and
    // not another.
    struct Case
    {
        const char* name;
        QString mapName;
        int packetSize;
        const char* message;
    };
    const Case cases[] = {
        { "Parent", QStringLiteral(".."), 128, "Invalid map name:" },
        { "Slash", QStringLiteral("a/b"), 128, "Invalid map name:" },
        { "Backslash", QStringLiteral("a\\b"), 128, "Invalid map name:" },
        { "Packet64", QStringLiteral("Layers"), 64, "Unsupported packet size:" },
    };
    for (const Case& c : cases) {
        PackageBuilder builder;
        builder.packetSize = c.packetSize;
        builder.mapServer
            = { { QStringLiteral("contents"), QVariantMap { { QStringLiteral("mapName"), c.mapName } } } };
        // The layer is written where a map name of the same text would lead.
        builder.mapName = c.mapName;
        const QString path = make(builder, QString::fromLatin1(c.name));
        ASSERT_FALSE(path.isEmpty()) << c.name;
        TilePackage package;
        LogCapture log;
        EXPECT_FALSE(package.open(path)) << c.name;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.message))) << c.name << qPrintable(log.text());
        // A refused package must not count as open afterwards.
        EXPECT_FALSE(package.isOpen());
    }
}

// Levels of detail outside 0 to 30 are refused when the package opens: the
// map's oversampling walks down them one by one.
TEST_P(TilePackageLayoutTest, LevelsOutsideTheRangeDoNotOpen)
{
    struct Case
    {
        const char* name;
        std::vector<int> levels;
        bool opens;
    };
    // The limits are tested on both sides: 30 opens, 31 does not, and -1 fails although the other
    // level, 3, is allowed. The huge values still fit in an int, and walking through so many
    // levels one by one would take very long.
    const Case cases[] = {
        { "Deepest", { 0, 30 }, true },
        { "Past30", { 0, 31 }, false },
        { "Negative", { -1, 3 }, false },
        { "Huge", { 0, 2000000000 }, false },
        { "HugelyNegative", { -2000000000, 5 }, false },
    };
    for (const Case& c : cases) {
        PackageBuilder builder;
        builder.levels = c.levels;
        builder.addTile(0, 0, 0, PackageBuilder::fakeTileBytes(0, 0, 0));
        TilePackage package;
        LogCapture log;
        EXPECT_EQ(package.open(make(builder, QString::fromLatin1(c.name))), c.opens) << c.name;
        // The log line must appear exactly when opening is refused, so the successful case checks
        // that it is absent.
        EXPECT_EQ(log.contains(QStringLiteral("Levels out of range:")), !c.opens) << c.name;
    }
}

// Every parameterised test above runs once per layout, three times in all, and carries the
// layout's name in its own.
INSTANTIATE_TEST_SUITE_P(Layouts, TilePackageLayoutTest,
    ::testing::Values(Layout::Folder, Layout::StoredZip, Layout::DeflatedZip),
    [](const auto& info) { return layoutName(info.param); });

TEST(TilePackageTest, OpeningTheOpenPathReadsNothingAndABrokenOneFailsEveryTime)
{
    QTemporaryDir dir;
    PackageBuilder builder;
    const QString path = dir.filePath(QStringLiteral("Topo"));
    ASSERT_TRUE(builder.writeFolder(path));
    TilePackage package;
    ASSERT_TRUE(package.open(path));
    // With its configuration gone, only a second read could notice.
    ASSERT_TRUE(QFile::remove(path + QStringLiteral("/v101/Layers/conf.xml")));
    // The path is already open, so this succeeds without reading the configuration that was just
    // deleted.
    EXPECT_TRUE(package.open(path));

    // A new object has nothing to reuse and must read the missing file. Two calls give two log
    // lines, which shows that a failed path is not remembered as open.
    TilePackage broken;
    LogCapture log;
    EXPECT_FALSE(broken.open(path));
    EXPECT_FALSE(broken.open(path));
    EXPECT_EQ(log.text().count(QStringLiteral("Unable to read configuration:")), 2) << qPrintable(log.text());
    EXPECT_FALSE(broken.open(dir.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Not a file:")));
    // With no package open, the result is an empty array and not the caller's empty tile.
    EXPECT_TRUE(broken.readTile(0, 0, 0, EmptyTile).isEmpty());
}

// A compressed bundle is inflated once, when it opens: the tiles after the
// first come from memory (here the archive is cut off after the first read),
// and a bundle above the limit is refused with a log line.
TEST(TilePackageTest, CompressedBundleInflatedOnceOrRefused)
{
    QTemporaryDir dir;
    PackageBuilder builder;
    for (int column = 0; column < 40; ++column)
        builder.addTile(3, 1, column, PackageBuilder::fakeTileBytes(3, 1, column));
    const QString folder = dir.filePath(QStringLiteral("Topo"));
    ASSERT_TRUE(builder.writeFolder(folder));
    const QString zip = dir.filePath(QStringLiteral("Topo.tpk"));
    ASSERT_TRUE(PackageBuilder::zipFolder(folder, zip, true, false));

    TilePackage package;
    ASSERT_TRUE(package.open(zip));
    // This first read opens the bundle and inflates it; all forty tiles lie in row 1 of that one
    // bundle.
    EXPECT_EQ(package.readTile(3, 1, 39), PackageBuilder::fakeTileBytes(3, 1, 39));
    // With the archive cut to zero bytes, the remaining 39 tiles can only come from what is
    // already in memory. Dropping the inflated bundle between reads would fail here.
    ASSERT_TRUE(QFile::resize(zip, 0));
    for (int column = 38; column >= 0; --column)
        EXPECT_EQ(package.readTile(3, 1, column), PackageBuilder::fakeTileBytes(3, 1, column)) << column;

    // The archive was emptied above, so it is packed again from the folder, which is still
    // complete.
    ASSERT_TRUE(PackageBuilder::zipFolder(folder, zip, true, false));
    TilePackage limited;
    // The limit must be set before the bundle is opened. Opening the package still succeeds,
    // because bundles are inflated only when a tile is read; the refusal comes with the first
    // read, as an empty array and a log line.
    limited.setInflatedBundleLimit(1000);
    ASSERT_TRUE(limited.open(zip));
    LogCapture log;
    EXPECT_TRUE(limited.readTile(3, 1, 0).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Compressed bundle too large to read:"))) << qPrintable(log.text());
}
