/*
 * Checks the map source classes on their own, without an engine: how a network source turns its
 * template into tile urls, how the static helpers of MapSource classify text, bytes, paths and
 * projections, and how a package source fills in what its caller left out. Most tests run a table
 * of inputs and print the input on failure, so a new case is a new row. The package tests write
 * real files to a temporary folder, because those sources look at the disk. No tile is fetched
 * from any url used here.
 */
#include "LogCapture.h"
#include "PackageBuilder.h"
#include "MakerloftTiles.h"
#include "sources/NetworkMapSource.h"
#include "sources/TilePackageMapSource.h"
#include "support/Utility.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Negative zoom levels stand for no limit given. The object is built in the return statement
// itself, so it is neither copied nor moved; a named local would need a constructor for that.
NetworkMapSource networkSource(const QString& source, double minimum = -1, double maximum = -1)
{
    return NetworkMapSource(QGeoMapType::StreetMap, QStringLiteral("Streets"), QString(), false, false, 1, source,
        QString(), QString(), QGeoRectangle(), minimum, maximum);
}

} // namespace

TEST(NetworkMapSourceTest, TileUrlsFillTheTemplateByName)
{
    struct Case
    {
        QString source;
        QString token;
        QString expected;
    };
    // Each row is filled for zoom 3, x 5, y 2, three different numbers, so a swapped pair shows in
    // the result. The first row has no markers and gets /tile/zoom/row/column appended, which puts
    // y before x: /tile/3/2/5.
    const Case cases[] = {
        { QStringLiteral("https://maps.example/rest/services/World/MapServer"), QString(),
            QStringLiteral("https://maps.example/rest/services/World/MapServer/tile/3/2/5") },
        { QStringLiteral("https://tiles.example/${z}/${x}/${y}.png"), QString(),
            QStringLiteral("https://tiles.example/3/5/2.png") },
        // Only x and y: each lands where its own marker stood.
        { QStringLiteral("https://tiles.example/tile?x=${x}&y=${y}"), QString(),
            QStringLiteral("https://tiles.example/tile?x=5&y=2") },
        { QStringLiteral("https://tiles.example/${z}/${y}/${x}?token=${token}"), QStringLiteral("abc"),
            QStringLiteral("https://tiles.example/3/2/5?token=abc") },
        { QStringLiteral("https://tiles.example/${z}/${y}/${x}?token=${token}"), QString(),
            QStringLiteral("https://tiles.example/3/2/5?token=") },
        { QStringLiteral("https://tiles.example/${z}/${y}/${x}"), QStringLiteral("ignored"),
            QStringLiteral("https://tiles.example/3/2/5") },
        // Escapes in the template stay as written.
        { QStringLiteral("https://tiles.example/a%2Fb/${z}/${y}/${x}"), QString(),
            QStringLiteral("https://tiles.example/a%2Fb/3/2/5") },
    };
    for (const Case& c : cases) {
        const NetworkMapSource source = networkSource(c.source);
        // Whether a source has a token depends on the marker in its template, not on the token
        // passed in. A token without a marker is ignored, and a marker without a token leaves an
        // empty value.
        EXPECT_EQ(source.hasToken(), c.source.contains(QLatin1String("${token}"))) << qPrintable(c.source);
        EXPECT_EQ(source.tileUrl(makerloftTileSpec(3, 5, 2), c.token).toString(), c.expected) << qPrintable(c.source);
    }
    // The completed template can be read back with its markers, so the tile path is added to the
    // template and not first when a url is built.
    EXPECT_TRUE(networkSource(QStringLiteral("https://x.example/MapServer"))
                    .urlTemplate()
                    .endsWith(QLatin1String("/MapServer/tile/${z}/${y}/${x}")));
}

TEST(NetworkMapSourceTest, NegativeZoomLevelsBecomeTheFullRange)
{
    // Each negative bound is replaced by its own end of the range, 0 or 19.
    const NetworkMapSource open = networkSource(QStringLiteral("https://x.example/MapServer"), -1, -1);
    EXPECT_EQ(open.minimumZoomLevel(), 0);
    EXPECT_EQ(open.maximumZoomLevel(), 19);
    // Zero is a real zoom level and not a sign for no limit. The maximum also stays 0 below a
    // minimum of 2: the two bounds are taken as given and not compared.
    const NetworkMapSource fixed = networkSource(QStringLiteral("https://x.example/MapServer"), 2, 0);
    EXPECT_EQ(fixed.minimumZoomLevel(), 2);
    EXPECT_EQ(fixed.maximumZoomLevel(), 0);
    EXPECT_FALSE(fixed.isLocal());
}

TEST(MapSourceTest, StyleNamesAndNumbers)
{
    // The numbers are the values of QGeoMapType::MapStyle. Names match in any letter case but must
    // be complete, so Streets is unknown. Text may also be a number, but zero, negative numbers
    // and everything unknown end as CustomMap, 100.
    const std::pair<QString, int> cases[] = {
        { QStringLiteral("streetmap"), 1 },
        { QStringLiteral("SatelliteMapNight"), 3 },
        { QStringLiteral("CYCLEMAP"), 10 },
        { QStringLiteral("custommap"), 100 },
        { QStringLiteral("7"), 7 },
        { QStringLiteral("0"), 100 },
        { QStringLiteral("-3"), 100 },
        { QStringLiteral("Streets"), 100 },
        { QString(), 100 },
    };
    for (const auto& [text, style] : cases)
        EXPECT_EQ(int(MapSource::mapStyle(text)), style) << qPrintable(text);
}

TEST(MapSourceTest, ImageFormatsFromTheFirstBytes)
{
    // A format needs its full signature: eight bytes for PNG, three for JPEG, so the two truncated
    // rows give no format. A hex escape in a literal runs on over following hex digits; P and the
    // backslash end the ones here, and a row starting with, say, a letter A after its escape would
    // have to be split.
    const std::pair<QByteArray, QString> cases[] = {
        { QByteArrayLiteral("\x89PNG\r\n\x1a\nrest"), QStringLiteral("png") },
        { QByteArrayLiteral("\xff\xd8\xff\xe0"), QStringLiteral("jpg") },
        { QByteArrayLiteral("GIF89a"), QStringLiteral("gif") },
        { QByteArrayLiteral("\xff\xd8"), QString() },
        { QByteArrayLiteral("\x89PNG"), QString() },
        { QByteArrayLiteral("<html>"), QString() },
        { QByteArray(), QString() },
    };
    // The bytes are printed as hex, since most rows are not readable text.
    for (const auto& [data, format] : cases)
        EXPECT_EQ(MapSource::imageFormat(data), format) << data.toHex().constData();
}

TEST(MapSourceTest, LocalUrlsAndPaths)
{
    // The scheme is compared without regard to case, and a source without a scheme counts as
    // local.
    const std::pair<QString, bool> local[] = {
        { QStringLiteral("QRC:/maps/a.tpk"), true },
        { QStringLiteral("maps/a.tpk"), true },
        { QStringLiteral("file:///data/a.tpk"), true },
        { QStringLiteral("https://maps.example/a.tpk"), false },
    };
    for (const auto& [source, expected] : local)
        EXPECT_EQ(MapSource::isLocal(source), expected) << qPrintable(source);

    // A qrc url becomes a resource path with a leading colon, which QFile understands. Escapes are
    // decoded on the way, so %20 in the third url turns into a blank.
    EXPECT_EQ(MapSource::toLocalFile(QUrl(QStringLiteral("file:///data/a b.tpk"))), QStringLiteral("/data/a b.tpk"));
    EXPECT_EQ(MapSource::toLocalFile(QUrl(QStringLiteral("qrc:/maps/a.tpk"))), QStringLiteral(":/maps/a.tpk"));
    EXPECT_EQ(MapSource::toLocalFile(QUrl(QStringLiteral("maps/a%20b.tpk"))), QStringLiteral("maps/a b.tpk"));
    LogCapture log;
    // A remote url has no local path. The caller gets an empty string and the log gets the reason.
    EXPECT_TRUE(MapSource::toLocalFile(QUrl(QStringLiteral("https://maps.example/a.tpk"))).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Not a local url"))) << qPrintable(log.text());

    // The way back: a plain path turns into a file url, and a leading colon into the qrc scheme.
    EXPECT_EQ(MapSource::toUrl(QStringLiteral("/data/a.tpk")), QUrl(QStringLiteral("file:///data/a.tpk")));
    EXPECT_EQ(
        MapSource::toUrl(QStringLiteral(":/Terrix/NullTile.png")), QUrl(QStringLiteral("qrc:///Terrix/NullTile.png")));

    for (int wkid : { 3857, 102100, 102113 })
        EXPECT_TRUE(MapSource::isWebMercator(wkid)) << wkid;
    for (int wkid : { 4326, 0, -1 })
        EXPECT_FALSE(MapSource::isWebMercator(wkid)) << wkid;
}

TEST(MapSourceTest, ExtentIntersection)
{
    // The corners are top left and bottom right, so this spans latitudes 50 down to 40 and
    // longitudes 0 to 10.
    const QGeoRectangle extent(QGeoCoordinate(50, 0), QGeoCoordinate(40, 10));
    const MapSource source(
        QGeoMapType::StreetMap, QString(), QString(), false, false, 1, QString(), QString(), QString(), extent, 0, 10);
    // The overlap is latitudes 40 to 45 and longitudes 5 to 10; sharing an area is enough, neither
    // has to contain the other.
    EXPECT_TRUE(source.intersects(QGeoRectangle(QGeoCoordinate(45, 5), QGeoCoordinate(30, 20))));
    EXPECT_FALSE(source.intersects(QGeoRectangle(QGeoCoordinate(10, 50), QGeoCoordinate(0, 60))));
    // An invalid rectangle means no restriction, so a filter that was never set lets every source
    // through.
    EXPECT_TRUE(source.intersects(QGeoRectangle()));
}

TEST(TilePackageMapSourceTest, RecognisesPackages)
{
    QTemporaryDir dir;
    // One byte is no valid package, but recognition goes by the suffix, in any letter case, and by
    // the file being there. The contents are not read until the package is opened.
    ASSERT_TRUE(Utility::writeFile(dir.filePath(QStringLiteral("Upper.TPK")), "x"));
    ASSERT_TRUE(Utility::writeFile(dir.filePath(QStringLiteral("other.zip")), "x"));
    // A folder counts as an unpacked package when it has a v101 folder inside; Plain has none and
    // is refused.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Folder/v101")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Plain")));
    const std::pair<QString, bool> cases[] = {
        { QUrl::fromLocalFile(dir.filePath(QStringLiteral("Upper.TPK"))).toString(), true },
        { dir.filePath(QStringLiteral("other.zip")), false },
        { dir.filePath(QStringLiteral("Folder")), true },
        { dir.filePath(QStringLiteral("Plain")), false },
        { dir.filePath(QStringLiteral("missing.tpk")), false },
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(TilePackageMapSource::isTilePackage(source), expected) << qPrintable(source);
    LogCapture log;
    // The suffix would fit, but a remote source is turned down before that matters, with a
    // message.
    EXPECT_FALSE(TilePackageMapSource::isTilePackage(QStringLiteral("https://maps.example/a.tpk")));
    EXPECT_TRUE(log.contains(QStringLiteral("Non local source"))) << qPrintable(log.text());
}

TEST(TilePackageMapSourceTest, CompletesItselfFromSideFileAndPackage)
{
    QTemporaryDir dir;
    PackageBuilder builder;
    // Out of order on purpose: the zoom range must come from the smallest and largest level, 2 and
    // 9, not from the first and last entry, 4 and 9.
    builder.levels = { 4, 2, 9 };
    builder.itemInfoXml = QStringLiteral(
        "<VEXA_ItemInformation><title>Package title</title><description>Package description</description>"
        "<accessinformation>Package credits</accessinformation><extent><xmin>1</xmin><ymin>2</ymin>"
        "<xmax>3</xmax><ymax>4</ymax></extent></VEXA_ItemInformation>");
    const QString folder = dir.filePath(QStringLiteral("Town.data"));
    ASSERT_TRUE(builder.writeFolder(folder));
    ASSERT_TRUE(Utility::writeFile(dir.filePath(QStringLiteral("Town.maptype")),
        "{\"description\": \"From the side file\", \"copyrightImage\": \"qrc:/c.png\"}"));

    TilePackageMapSource source(QGeoMapType::CustomMap, QString(), QString(), false, false, 3,
        QUrl::fromLocalFile(folder).toString(), QString(), QString(), QGeoRectangle());
    EXPECT_EQ(source.localPath(), folder);
    // Neither the caller nor the side file gives a name, so the title inside the package is used.
    EXPECT_EQ(source.name(), QStringLiteral("Package title"));
    // The package has a description too, but the side file ranks above it.
    EXPECT_EQ(source.description(), QStringLiteral("From the side file"));
    EXPECT_EQ(source.copyrightText(), QStringLiteral("Package credits"));
    EXPECT_EQ(source.copyrightImageSource(), QStringLiteral("qrc:/c.png"));
    // x is longitude and y latitude: the top left corner is ymax 4, xmin 1 and the bottom right
    // one ymin 2, xmax 3.
    EXPECT_EQ(source.extent(), QGeoRectangle(QGeoCoordinate(4, 1), QGeoCoordinate(2, 3)));
    EXPECT_EQ(source.minimumZoomLevel(), 2);
    EXPECT_EQ(source.maximumZoomLevel(), 9);
    EXPECT_TRUE(source.package().isOpen());

    // Given arguments win over the side file.
    TilePackageMapSource named(QGeoMapType::CustomMap, QStringLiteral("Given"), QStringLiteral("Given text"), false,
        false, 4, folder, QString(), QString(), QGeoRectangle());
    EXPECT_EQ(named.name(), QStringLiteral("Given"));
    EXPECT_EQ(named.description(), QStringLiteral("Given text"));

    // Nothing there: named after the path, described by it, full zoom range.
    const QString missing = dir.filePath(QStringLiteral("Gone.tpk"));
    // Constructing the source does not fail for an absent package, so its getters must still give
    // usable values.
    TilePackageMapSource absent(
        QGeoMapType::CustomMap, QString(), QString(), false, false, 5, missing, QString(), QString(), QGeoRectangle());
    EXPECT_EQ(absent.name(), QStringLiteral("Gone"));
    EXPECT_EQ(absent.description(), missing);
    EXPECT_EQ(absent.minimumZoomLevel(), 0);
    EXPECT_EQ(absent.maximumZoomLevel(), 19);
}
