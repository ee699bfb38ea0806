// Tiles in a real window (Xvfb, Mesa's OpenGL ES): an application-fed tiled
// layer answered with tile files of three colours, and a local cache, drawn
// by the map item in the render loop the environment names; the frame shows
// each tile's colour in its place (before the item made the device forget
// its bindings after each frame, the second frame drew every tile onto the
// one middle pixel). TALLYFORM_MAP_WINDOW_FRAMES keeps the frames.

#include "layers/TerrixLocalTiledLayer.h"
#include "layers/TiledMapServiceLayer.h"
#include "layers/Tiled_map_service_layer_impl.h"
#include "map_renderer/tiles/Service_tile_layer.h"
#include "map/Map.h"
#include "map/Map_quick_item_impl.h"

#include "Cache_writer.h"
#include "Tile_fixtures.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

// Polls the condition through wait_until with a limit of 60000. The third argument delivers
// pending deleteLater() calls by hand, because main() never calls exec() and Qt leaves such
// deletions to a running event loop.
bool serve_until(const std::function<bool()>& condition)
{
    return test_support::wait_until(
        condition, 60000, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
}

// The grabbed frame is measured in device pixels, while window and tile sizes are given in logical
// ones, so areas in the frame must be multiplied by this factor. Unset or empty counts as 1. Text
// that is no number gives 0, which leaves mostly() nothing to sample and so makes it answer false.
qreal scale_factor()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// By default the frames land in the scratch folder and disappear with it. When the variable names
// a folder, it is created with its parents, so the frames outlive the run.
QString frames_folder(const QTemporaryDir& scratch)
{
    const QByteArray kept = qgetenv("TALLYFORM_MAP_WINDOW_FRAMES");
    if (kept.isEmpty())
        return scratch.path();
    QDir().mkpath(QString::fromLocal8Bit(kept));
    return QString::fromLocal8Bit(kept);
}

// Whether most pixels of the rectangle (inset by a few pixels) have the
// colour, within a small tolerance.
bool mostly(const QImage& frame, const QRect& area, QRgb colour)
{
    int matching = 0;
    int total = 0;
    // The inset keeps blended pixels at tile borders out of the count. An area of 256 x 256 at the
    // origin becomes 4 to 251 on each axis; QRect's right() and bottom() are inclusive, hence the
    // <= below, and steps of 2 give 124 x 124 = 15376 samples.
    const QRect inner = area.adjusted(4, 4, -4, -4);
    for (int y = inner.top(); y <= inner.bottom(); y += 2) {
        for (int x = inner.left(); x <= inner.right(); x += 2) {
            const QRgb pixel = frame.pixel(x, y);
            ++total;
            // The tolerance holds per channel, so a red of 220 accepts 212 to 228. Alpha is not
            // compared.
            if (std::abs(qRed(pixel) - qRed(colour)) <= 8 && std::abs(qGreen(pixel) - qGreen(colour)) <= 8
                && std::abs(qBlue(pixel) - qBlue(colour)) <= 8)
                ++matching;
        }
    }
    // Nine tenths is tested in integers: of 15376 samples, 13839 must match. An area 8 pixels wide
    // or less is empty after the inset, and total > 0 makes it fail rather than pass with 0 >= 0.
    return total > 0 && matching * 10 >= total * 9;
}

TEST(TiledWindow, ApplicationTilesAreDrawnInTheirPlaces)
{
    QTemporaryDir scratch;
    // Any two of these colours differ by far more than the tolerance of mostly(), so a tile drawn
    // in another's place cannot pass for it.
    const QRgb colours[3] = { qRgb(220, 40, 40), qRgb(40, 200, 60), qRgb(50, 70, 230) };
    QStringList files;
    for (QRgb colour : colours) {
        files << scratch.filePath(QString::number(colour, 16) + QStringLiteral(".png"));
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes at the end of each round, so the bytes are on disk before the layer is
        // told of the file.
        file.write(png_bytes(colour));
    }
    // Three tiles of 256 pixels side by side, one row high.
    const QSize size(768, 256);
    QQuickWindow window;
    window.resize(size);
    auto* map = new Map;
    auto* item = new Map_quick_item_impl(map, window.contentItem());
    item->setSize(size);
    // Declared after the window, the layer is destroyed before it; removeLayer() at the end takes
    // it off the map while both still exist.
    TiledMapServiceLayer layer;
    layer.setTileInfo(scheme());
    layer.setDefaultSpatialReference(SpatialReference(3857));
    layer.setFullExtent(scheme_extent());
    int requests = 0;
    // Answers each request at once. Columns 0 to 2 of row 0 at level 0 get their file, everything
    // else an empty URL; the range check also keeps files.at(col) within the list, since the map
    // may ask for a neighbouring tile.
    QObject::connect(&layer, &TiledMapServiceLayer::requestTile, &layer, [&](int level, int col, int row) {
        ++requests;
        layer.setTile(level, col, row, level == 0 && row == 0 && col >= 0 && col < 3
                ? QUrl::fromLocalFile(files.at(col))
                : QUrl());
    });
    ASSERT_TRUE(map->addLayer(&layer));
    window.show();
    ASSERT_TRUE(serve_until([&] { return map->isMapReady(); }));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    map->setExtent(top_row());
    const qreal scale = scale_factor();
    // The width of one tile in device pixels: at a factor of 1.5 it is 384, and the second tile is
    // looked for from x = 384 to 767.
    const int third = static_cast<int>(256 * scale);
    const auto grabbed = [&] { return window.grabWindow().convertToFormat(QImage::Format_ARGB32); };
    // Each poll grabs a new frame, as tiles may arrive after the first ones, and all three colours
    // must be right in the same frame. The outcome is only kept here and checked at the end, so
    // that the frame is saved for a failed run too.
    const bool drawn = serve_until([&] {
        const QImage frame = grabbed();
        return mostly(frame, QRect(0, 0, third, third), colours[0])
            && mostly(frame, QRect(third, 0, third, third), colours[1])
            && mostly(frame, QRect(2 * third, 0, third, third), colours[2]);
    });
    const QString loop = QString::fromLocal8Bit(qgetenv("QSG_RENDER_LOOP"));
    // The render loop and the scale are part of the name, so runs under different settings do not
    // overwrite each other: the basic loop at factor 1 gives tiles-basic-x1.png.
    grabbed().save(frames_folder(scratch) + QStringLiteral("/tiles-%1-x%2.png").arg(loop).arg(scale));
    // The handler counts refused tiles as well, so 3 also means that nothing outside the row was
    // asked for and no tile was asked for twice.
    EXPECT_EQ(requests, 3);
    const auto engine = static_cast<Tiled_map_service_layer_impl*>(layer.implementation())->service_tile_layer();
    EXPECT_EQ(engine->drawable_keys().size(), 3u) << "the three tiles are textures";
    EXPECT_TRUE(drawn);
    map->removeLayer(&layer);
}

TEST(TiledWindow, LocalTilesAreDrawnInTheirPlaces)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(write_cache(scratch.filePath(QStringLiteral("c")), QStringLiteral("full5")));
    const QSize size(64, 32);
    QQuickWindow window;
    window.resize(size);
    auto* map = new Map;
    auto* item = new Map_quick_item_impl(map, window.contentItem());
    item->setSize(size);
    TerrixLocalTiledLayer layer;
    layer.setPath(cache_folder(scratch.filePath(QStringLiteral("c"))));
    ASSERT_TRUE(map->addLayer(&layer));
    window.show();
    ASSERT_TRUE(serve_until([&] { return map->isMapReady(); }));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    // Level 1 (resolution 1): tiles (row 0, columns 0 and 1) of 16 pixels,
    // the view 32 x 16 map units at 2 pixels per unit.
    map->setExtent(Envelope(0, 8192 - 16, 32, 8192, SpatialReference(3857)));
    const auto grabbed = [&] { return window.grabWindow().convertToFormat(QImage::Format_ARGB32); };
    // At one map unit per pixel, tile column 0 covers 16 units, which 2 window pixels per unit
    // stretch to 32 x 32. After the inset 12 x 12 = 144 points are sampled and 130 must match.
    // Only this first tile is checked.
    const bool drawn = serve_until([&] { return mostly(grabbed(), QRect(0, 0, 32, 32), qRgb(40, 0, 0)); });
    const QString loop = QString::fromLocal8Bit(qgetenv("QSG_RENDER_LOOP"));
    grabbed().save(frames_folder(scratch) + QStringLiteral("/local-%1.png").arg(loop));
    EXPECT_TRUE(drawn);
    map->removeLayer(&layer);
}

} // namespace

int main(int argc, char** argv)
{
    // The default format must be in place before the application and its window create their
    // OpenGL contexts; set later, it would not reach contexts that already exist.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    QSurfaceFormat::setDefaultFormat(format);
    // Qt reads this while the application object starts, so it has to come first too. A value
    // given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
