/*
 * Builds a small tile package on disk and a local HTTP server, then checks what the package reply
 * and the network reply hand back for good, empty, damaged and absent tiles. A reply is created
 * first and its result read after waitForReply has run the event loop, so each test asserts on a
 * finished reply. Package tests share the folder and map source set up by their fixture, and the
 * tile that was stored there decides what a request must return. Network tests share a server and
 * an access manager, and the requested path picks the answer. Messages are checked through a
 * LogCapture that has to exist before the reply does its work.
 */
#include "LogCapture.h"
#include "PackageBuilder.h"
#include "TestHttpServer.h"
#include "MakerloftTiles.h"
#include "ServiceReplyWait.h"
#include "replies/NetworkGeoTiledMapReply.h"
#include "replies/TilePackageGeoTiledMapReply.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A 256 × 256 PNG whose four quadrants have their own colours.
QByteArray quadrantPng()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    // The colours run row by row: top left red, top right green, bottom left blue, bottom right
    // yellow. Pixel x 200, y 10 has index 0 * 2 + 1 = 1 and is green; x 10, y 200 has index 1 * 2
    // + 0 = 2 and is blue.
    const QRgb colours[4] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0) };
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, colours[(y / 128) * 2 + x / 128]);
    }
    QByteArray png;
    // The buffer writes straight into png and must be open before the image is saved to it. Tests
    // call this function again to get the expected bytes, so its output has to be the same on
    // every call.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class TilePackageReplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        PackageBuilder builder;
        // Levels 11 and 13 are listed but hold no tile, so a request at level 14 has to pass over
        // 13 to reach the one picture at level 12.
        builder.levels = { 10, 11, 12, 13, 14 };
        // addTile takes level, row, column, whereas reply() below takes zoom, x, y, which is
        // column before row. Row 0, column 1 stored here is therefore requested as x 1, y 0.
        builder.addTile(12, 1, 1, quadrantPng());
        builder.addTile(14, 0, 0, PackageBuilder::fakeTileBytes(14, 0, 0)); // not a decodable PNG, but "png"
        builder.addTile(14, 0, 1, QByteArrayLiteral("garbage bytes"));
        // A zero-length entry is present in the package but counts as no tile.
        builder.addTile(14, 0, 2, QByteArray());
        builder.addTile(10, 0, 0, QByteArray());
        const QString folder = m_dir.filePath(QStringLiteral("Quads"));
        ASSERT_TRUE(builder.writeFolder(folder));
        m_source = std::make_unique<TilePackageMapSource>(QGeoMapType::CustomMap, QString(), QString(), false, false, 1,
            folder, QString(), QString(), QGeoRectangle());
    }

    std::unique_ptr<QGeoTiledMapReply> reply(int zoom, int x, int y, bool oversample = true, bool debug = false)
    {
        // The reply gets a plain pointer and does not own the source; a test below deletes the
        // source while its reply is still waiting.
        return std::make_unique<TilePackageGeoTiledMapReply>(
            m_source.get(), makerloftTileSpec(zoom, x, y), oversample, debug);
    }

    // Declared before the source so that it is destroyed after it: the folder is still there while
    // the source, which may have files open in it, goes away.
    QTemporaryDir m_dir;
    std::unique_ptr<TilePackageMapSource> m_source;
};

TEST_F(TilePackageReplyTest, FinishesInTheNextTurnOfTheEventLoop)
{
    auto tile = reply(12, 1, 1);
    // The reply must not be finished when its constructor returns; otherwise a caller could not
    // connect to its signals in time to hear of the end.
    EXPECT_FALSE(tile->isFinished());
    ASSERT_TRUE(waitForReply(tile.get()));
    EXPECT_EQ(tile->error(), QGeoTiledMapReply::NoError);
    EXPECT_TRUE(tile->isCached());
    EXPECT_EQ(tile->mapImageFormat(), QStringLiteral("png"));
    EXPECT_EQ(tile->mapImageData(), quadrantPng());
}

TEST_F(TilePackageReplyTest, MissingAndUnknownTilesGetTheBuiltInImages)
{
    const QByteArray nullTile = TilePackageGeoTiledMapReply::nullTileData();
    const QByteArray errorTile = TilePackageGeoTiledMapReply::errorTileData();
    // Were both images empty, the comparisons below would hold for replies without any data, so
    // this has to stop the test.
    ASSERT_FALSE(nullTile.isEmpty());
    ASSERT_FALSE(errorTile.isEmpty());
    EXPECT_EQ(TilePackageGeoTiledMapReply::nullTileImage().size(), QSize(256, 256));
    EXPECT_EQ(QImage::fromData(errorTile).size(), QSize(256, 256));

    // Lowest level, nothing below: the NullTile at once, logged with debug on.
    {
        LogCapture log;
        // Oversampling is on, yet level 10 is the lowest of the package and there is nothing to
        // enlarge. The last argument turns on the debug output that the log check needs.
        auto tile = reply(10, 5, 5, true, true);
        ASSERT_TRUE(waitForReply(tile.get()));
        EXPECT_EQ(tile->mapImageData(), nullTile);
        EXPECT_EQ(tile->mapImageFormat(), QStringLiteral("png"));
        EXPECT_TRUE(log.contains(QStringLiteral("Empty tile:"))) << qPrintable(log.text());
    }
    // Bytes that are no known image.
    {
        LogCapture log;
        // Column 1, row 0 is the entry with the garbage bytes. It is found, so no lower level is
        // tried, and the error image takes its place.
        auto tile = reply(14, 1, 0);
        ASSERT_TRUE(waitForReply(tile.get()));
        EXPECT_EQ(tile->mapImageData(), errorTile);
        EXPECT_TRUE(log.contains(QStringLiteral("Unrecognized tile format:"))) << qPrintable(log.text());
    }
    // Without oversampling, a zero-length tile and a missing bundle give the NullTile.
    for (const QGeoTileSpec& missing : { makerloftTileSpec(14, 2, 0), makerloftTileSpec(13, 300, 300) }) {
        // The first spec hits the zero-length entry at row 0, column 2; the second asks for level
        // 13, which is listed but has no tiles.
        auto tile = reply(missing.zoom(), missing.x(), missing.y(), false);
        ASSERT_TRUE(waitForReply(tile.get()));
        EXPECT_EQ(tile->mapImageData(), nullTile) << missing.zoom();
        // A tile the package lacks is an ordinary result with an image, not a failure of the
        // reply.
        EXPECT_EQ(tile->error(), QGeoTiledMapReply::NoError);
    }
}

TEST_F(TilePackageReplyTest, OversamplesFromTheNearestLowerLevel)
{
    // Level 14, row 5, column 6: level 13 lacks it, level 12 row 1 column 1
    // holds it as the 64 × 64 part at x 128, y 64, inside the green quadrant.
    // Other rows and columns of the same level-12 tile land in the others.
    struct Case
    {
        int row;
        int column;
        QColor colour;
    };
    // Two levels apart, one tile covers 4 × 4 smaller ones of 256 / 4 = 64 pixels. Row 7 gives 7 /
    // 4 = 1 with remainder 3, so y is 3 * 64 = 192; column 6 gives 1 with remainder 2, so x is
    // 128, in the yellow quadrant. All cases divide to row 1, column 1, the stored tile.
    const Case cases[] = {
        { 5, 6, QColor(0, 255, 0) }, // x 128, y 64
        { 7, 6, QColor(255, 255, 0) }, // x 128, y 192
        { 4, 5, QColor(255, 0, 0) }, // x 64, y 0
        { 6, 4, QColor(0, 0, 255) }, // x 0, y 128
    };
    for (const Case& c : cases) {
        // Column goes first, because the spec counts x before y.
        auto tile = reply(14, c.column, c.row);
        ASSERT_TRUE(waitForReply(tile.get()));
        EXPECT_EQ(tile->mapImageFormat(), QStringLiteral("png"));
        const QImage image = QImage::fromData(tile->mapImageData());
        ASSERT_EQ(image.size(), QSize(256, 256));
        // The whole tile is the part scaled up: one colour from edge to edge.
        for (const QPoint& point : { QPoint(2, 2), QPoint(128, 128), QPoint(253, 253) })
            EXPECT_EQ(image.pixelColor(point), c.colour) << c.row << "/" << c.column << " at " << point.x();
    }

    // Nothing at any lower level: empty.
    EXPECT_TRUE(TilePackageGeoTiledMapReply::oversampledTile(m_source->package(), 14, 400, 400).isEmpty());
}

TEST_F(TilePackageReplyTest, OversamplingKeepsAOnePixelSourceDeepDown)
{
    PackageBuilder builder;
    // Ten levels apart, a tile covers 256 / 1024 of a pixel of its source. Plain integer division
    // would give a part of size 0 and no image, so the part has to be at least one pixel wide and
    // high.
    builder.levels = { 0, 10 };
    builder.addTile(0, 0, 0, quadrantPng());
    const QString folder = m_dir.filePath(QStringLiteral("Deep"));
    ASSERT_TRUE(builder.writeFolder(folder));
    TilePackage package;
    ASSERT_TRUE(package.open(folder));
    // Level 10, the last row and column: the bottom-right pixel of level 0.
    const QImage image = QImage::fromData(TilePackageGeoTiledMapReply::oversampledTile(package, 10, 1023, 1023));
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(image.pixelColor(128, 128), QColor(255, 255, 0));
}

// A tile asked for far above the package's levels is oversampled from its
// own levels alone: no bundle of a level it does not have is looked for.
TEST_F(TilePackageReplyTest, OversamplingReadsOnlyThePackagesLevels)
{
    PackageBuilder builder;
    // Level 1 is declared without a tile, so the search has to read it, find nothing and go on to
    // level 0.
    builder.levels = { 0, 1 };
    builder.addTile(0, 0, 0, quadrantPng());
    const QString folder = m_dir.filePath(QStringLiteral("Shallow"));
    ASSERT_TRUE(builder.writeFolder(folder));
    TilePackage package(true);
    ASSERT_TRUE(package.open(folder));
    // Capturing starts after the package is opened, so that messages from opening it do not enter
    // the count below.
    LogCapture log;
    // Eight levels above the source, the part is exactly 256 / 256 = 1 pixel; row and column 255
    // pick the bottom right one, which is yellow.
    const QImage image = QImage::fromData(TilePackageGeoTiledMapReply::oversampledTile(package, 8, 255, 255));
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(image.pixelColor(128, 128), QColor(255, 255, 0));
    // Only levels 1 and 0 were opened; level 1 has no bundle there.
    EXPECT_EQ(log.text().count(QStringLiteral("Error reading index data:")), 1) << qPrintable(log.text());
}

TEST_F(TilePackageReplyTest, UnopenablePackageOrDeletedSourceIsAnError)
{
    auto tile = reply(12, 1, 1);
    // The source goes away between the creation of the reply and its deferred work. The reply has
    // to notice this instead of following a dangling pointer, and still finish, or the wait would
    // fail.
    m_source.reset();
    ASSERT_TRUE(waitForReply(tile.get()));
    EXPECT_EQ(tile->error(), QGeoTiledMapReply::UnknownError);
    EXPECT_TRUE(tile->errorString().startsWith(QStringLiteral("Error opening: ")));

    const QString missing = m_dir.filePath(QStringLiteral("missing.tpk"));
    // Constructing a source for an absent file succeeds; the failure shows up in the reply that
    // tries to read from it. The source is declared before the reply and so outlives it.
    TilePackageMapSource broken(
        QGeoMapType::CustomMap, QString(), QString(), false, false, 2, missing, QString(), QString(), QGeoRectangle());
    TilePackageGeoTiledMapReply failing(&broken, makerloftTileSpec(1, 0, 0), true, false);
    ASSERT_TRUE(waitForReply(&failing));
    EXPECT_EQ(failing.error(), QGeoTiledMapReply::UnknownError);
    EXPECT_EQ(failing.errorString(), QStringLiteral("Error opening: %1").arg(missing));
}

class NetworkReplyTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_server.isRunning()); }

    std::unique_ptr<NetworkGeoTiledMapReply> get(const QString& path)
    {
        // The tile spec is the same for every request, since the path alone selects the answer.
        return std::make_unique<NetworkGeoTiledMapReply>(
            m_manager.get(QNetworkRequest(m_server.httpUrl(path))), makerloftTileSpec(3, 5, 2));
    }

    // The server is declared first and thus outlives the access manager and its connections.
    // Replies are locals of the tests and are gone before either.
    TestHttpServer m_server;
    QNetworkAccessManager m_manager;
};

TEST_F(NetworkReplyTest, KnownImagesGiveDataOthersNone)
{
    // The picture is passed as Base64 because its bytes are not text.
    m_server.addRoute({ { QStringLiteral("method"), QStringLiteral("GET") },
        { QStringLiteral("path"), QStringLiteral("/tile.png") }, { QStringLiteral("status"), 200 },
        { QStringLiteral("bodyBase64"), QString::fromLatin1(quadrantPng().toBase64()) } });
    auto png = get(QStringLiteral("/tile.png"));
    ASSERT_TRUE(waitForReply(png.get()));
    EXPECT_EQ(png->error(), QGeoTiledMapReply::NoError);
    EXPECT_EQ(png->mapImageFormat(), QStringLiteral("png"));
    EXPECT_EQ(png->mapImageData(), quadrantPng());

    LogCapture log;
    // The answer arrives without a network error but is no image. The reply then ends without an
    // error and without data, and the log is the one place that tells why.
    auto garbage = get(QStringLiteral("/echo"));
    ASSERT_TRUE(waitForReply(garbage.get()));
    EXPECT_EQ(garbage->error(), QGeoTiledMapReply::NoError);
    EXPECT_TRUE(garbage->mapImageData().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unrecognized tile format"))) << qPrintable(log.text());
}

TEST_F(NetworkReplyTest, FailuresAndAborts)
{
    auto missing = get(QStringLiteral("/status/404"));
    ASSERT_TRUE(waitForReply(missing.get()));
    EXPECT_EQ(missing->error(), QGeoTiledMapReply::CommunicationError);
    EXPECT_FALSE(missing->errorString().isEmpty());
    EXPECT_TRUE(missing->mapImageData().isEmpty());

    auto slow = get(QStringLiteral("/bytes/100000?delay=2000&chunk=1000"));
    // Aborting before the event loop has run means that no byte has been taken in. An aborted
    // reply must still finish, and it reports no error, because giving up a tile is not a failed
    // transfer.
    slow->abort();
    ASSERT_TRUE(waitForReply(slow.get()));
    EXPECT_EQ(slow->error(), QGeoTiledMapReply::NoError);
    EXPECT_TRUE(slow->mapImageData().isEmpty());
}
