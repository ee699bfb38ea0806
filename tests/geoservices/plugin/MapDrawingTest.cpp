// A QML Map in a real window (under Xvfb) draws the provider's tiles: first a
// tile package's, then, after switching the map type, a tile server's. Every
// tile is one colour that names its source, column and row, so the window's
// pixels tell which tiles were drawn and where.

#include "PackageBuilder.h"
#include "ProviderPluginPaths.h"
#include "TestHttpServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Zoom 3 has 1 << 3 = 8 columns and 8 rows, 64 tiles per source.
constexpr int Zoom = 3;
constexpr int TilesPerSide = 1 << Zoom;

enum class Source { Package, Server };

// Red gives the column, green the row and blue the source. Package tile column 3, row 4 is (115,
// 140, 255). The highest index, 7, gives 40 + 175 = 215; from index 9 on the value would pass 255
// and the colour would be invalid.
QColor tileColour(Source source, int column, int row)
{
    return QColor(40 + 25 * column, 40 + 25 * row, source == Source::Package ? 255 : 0);
}

// PNG is lossless, so the drawn pixels can be compared with tileColour exactly.
QByteArray solidPng(QColor colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Samples the window until fits() holds for the grabbed picture or 20 s pass;
// returns the last picture.
template <typename Predicate> QImage waitForPicture(QQuickView& view, Predicate fits)
{
    QImage picture;
    QDeadlineTimer deadline(20000);
    do {
        // The event loop has to run here, or the map would get no chance to load and show its
        // tiles between two grabs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        picture = view.grabWindow();
        if (fits(picture))
            break;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return picture;
}

// The map is centred on (0, 0) at zoom 3 in a 300-pixel window, so the
// window's quarters show the tiles around the middle: columns and rows 3 and 4.
bool showsTilesOf(const QImage& picture, Source source)
{
    // A null or undersized picture counts as not drawn yet, so waitForPicture keeps trying and
    // pixelColor is not asked for a point outside the image.
    if (picture.width() < 300 || picture.height() < 300)
        return false;
    // At 256 pixels a tile the world is 2048 wide and its middle, 1024, is the border of tiles 3
    // and 4. Window x 75 is world 1024 - 150 + 75 = 949, in column 3; x 225 is 1099, in column 4.
    // Rows work the same way.
    const struct
    {
        int x, y, column, row;
    } samples[] = { { 75, 75, 3, 3 }, { 225, 75, 4, 3 }, { 75, 225, 3, 4 }, { 225, 225, 4, 4 } };
    for (const auto& sample : samples) {
        // The match is exact, so a tile still blended with the background or another tile fails
        // and the wait goes on.
        if (picture.pixelColor(sample.x, sample.y).rgb() != tileColour(source, sample.column, sample.row).rgb())
            return false;
    }
    return true;
}

class MapDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useOnlyBuiltProviders(); }
};
} // namespace

TEST_F(MapDrawing, QmlMapDrawsPackageTilesAndThenServerTiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    PackageBuilder builder;
    builder.levels = { 0, 1, 2, 3 };
    // addTile takes the row before the column, tileColour the column before the row. Swapping one
    // of them would exchange tiles (3, 4) and (4, 3), which the samples would reveal.
    for (int row = 0; row < TilesPerSide; ++row)
        for (int column = 0; column < TilesPerSide; ++column)
            builder.addTile(Zoom, row, column, solidPng(tileColour(Source::Package, column, row)));
    const QString package = dir.filePath(QStringLiteral("tiles.tpk"));
    ASSERT_TRUE(builder.writeFolder(dir.filePath(QStringLiteral("tiles")))
        && PackageBuilder::zipFolder(dir.filePath(QStringLiteral("tiles")), package, false, false));

    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    // Here x is the column and y the row: /tiles/3/4/3.png answers with (140, 115, 0).
    for (int x = 0; x < TilesPerSide; ++x)
        for (int y = 0; y < TilesPerSide; ++y)
            server.addRoute({ { QStringLiteral("method"), QStringLiteral("GET") },
                { QStringLiteral("path"), QStringLiteral("/tiles/%1/%2/%3.png").arg(Zoom).arg(x).arg(y) },
                { QStringLiteral("headers"), QVariantMap { { QStringLiteral("Content-Type"), QStringLiteral("image/png") } } },
                { QStringLiteral("bodyBase64"), QString::fromLatin1(solidPng(tileColour(Source::Server, x, y)).toBase64()) } });

    QQuickView view;
    // The QML below reads these three names while it is being created, so they must be set before
    // setSource.
    view.engine()->rootContext()->setContextProperty(QStringLiteral("cachePath"), dir.filePath(QStringLiteral("cache")));
    view.engine()->rootContext()->setContextProperty(QStringLiteral("packageUrl"), QUrl::fromLocalFile(package).toString());
    view.engine()->rootContext()->setContextProperty(
        QStringLiteral("serverTiles"), server.httpUrl().toString() + QStringLiteral("/tiles/${z}/${x}/${y}.png"));
    const QString qml = dir.filePath(QStringLiteral("Map.qml"));
    QFile file(qml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(
import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
Map {
    width: 300; height: 300
    zoomLevel: 3
    center: QtPositioning.coordinate(0, 0)
    copyrightsVisible: false
    function useType(index) { activeMapType = supportedMapTypes[index] }
    plugin: Plugin {
        name: "Makerloft"
        PluginParameter { name: "Terrix.mapping.mapTypes.append"; value: false }
        PluginParameter { name: "Terrix.mapping.cache.path"; value: cachePath }
        PluginParameter {
            name: "Terrix.mapping.mapTypes.mapSources"
            value: [ { url: packageUrl, name: "Package" }, { url: serverTiles, name: "Server" } ]
        }
    }
}
)");
    // Closing flushes the buffered text; the view reads the file by its path right afterwards.
    file.close();
    view.setSource(QUrl::fromLocalFile(qml));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    view.show();

    // A timeout also returns a picture, so the result is tested once more below.
    const QImage packageTiles = waitForPicture(view, [](const QImage& p) { return showsTilesOf(p, Source::Package); });
    EXPECT_TRUE(showsTilesOf(packageTiles, Source::Package));
    // Must come before the switch: the first source, the package, is active, and drawing it may
    // not touch the server.
    EXPECT_TRUE(server.requests().isEmpty());

    // Index 1 is the second entry of mapSources, the server. The untyped QML parameter is passed
    // as a QVariant.
    QMetaObject::invokeMethod(view.rootObject(), "useType", Q_ARG(QVariant, 1));
    const QImage serverTiles = waitForPicture(view, [](const QImage& p) { return showsTilesOf(p, Source::Server); });
    EXPECT_TRUE(showsTilesOf(serverTiles, Source::Server));
    const auto requests = server.requests();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(requests.isEmpty());
    for (const auto& request : requests) {
        EXPECT_TRUE(request.path.startsWith(QStringLiteral("/tiles/3/"))) << request.path.toStdString();
        EXPECT_EQ(request.header("User-Agent"), QByteArrayLiteral("Makerloft/1.3.4"));
    }

    // Kept for a person to look at; the build's test folder is the place.
    const QString shots = qEnvironmentVariable("TF_SCREENSHOT_DIR");
    // An unset or empty variable skips the pictures, and a failed save does not fail the test.
    if (!shots.isEmpty()) {
        packageTiles.save(QDir(shots).filePath(QStringLiteral("map-package-tiles.png")));
        serverTiles.save(QDir(shots).filePath(QStringLiteral("map-server-tiles.png")));
    }
}
