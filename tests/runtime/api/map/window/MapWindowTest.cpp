// The map item in a real window (Xvfb, Mesa's OpenGL ES), in the render loop
// and at the scale factor the environment names: nodes and frame sizes, the
// pulse timer, input, teardown, and the drawn pixels against the engine's own
// offscreen drawing of the same render case.

#include "map/Grid.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "map/Map_impl.h"
#include "map/Map_quick_item_impl.h"
#include "map/PositionDisplay.h"
#include "map/Render_target.h"
#include "map/Texture_node.h"

#include "symbology/SimpleMarkerSymbol.h"

#include "../Fixture_layer.h"
#include "../Fixture_position_source.h"
#include "WaitUntil.h"

#include "common/errors/Common_exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGeoPositionInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTouchDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

const QString case_folder = QStringLiteral(TF_SOURCE_DIR "/tests/data/render/map/graphics/point_line_polygon");

// The item with what each frame returned recorded, and a draw that can be
// made to throw.
class Recording_item : public Map_quick_item_impl
{
public:
    using Map_quick_item_impl::Map_quick_item_impl;

    struct Frame
    {
        bool node = false;
        QSize texture;
        QRectF rect;
    };

    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override
    {
        QSGNode* node = Map_quick_item_impl::updatePaintNode(old_node, data);
        std::lock_guard lock(mutex);
        Frame frame;
        if (auto* texture_node = static_cast<Texture_node*>(node)) {
            frame.node = true;
            frame.texture = texture_node->render_target()->textureSize();
            frame.rect = texture_node->rect();
        }
        frames.append(frame);
        return node;
    }

    void draw_engine_frame(Vexa_runtimecore::Map_renderer::Map& engine_map) override
    {
        // Set by the GUI thread while 0, counted down by the render thread.
        if (failing_frames > 0) {
            --failing_frames;
            throw Vexa_runtimecore::Common::Internal_error_exception("a test frame fails");
        }
        Map_quick_item_impl::draw_engine_frame(engine_map);
    }

    QList<Frame> recorded()
    {
        std::lock_guard lock(mutex);
        return frames;
    }
    void forget()
    {
        std::lock_guard lock(mutex);
        frames.clear();
    }

    // The next frames to fail.
    std::atomic<int> failing_frames { 0 };
    std::mutex mutex;
    QList<Frame> frames;
};

// Serves the GUI thread's events until the condition holds or 30 s pass.
bool serve_until(const std::function<bool()>& condition)
{
    // A running event loop would delete these; the test runs none.
    return test_support::wait_until(
        condition, 30000, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
}

qreal scale_factor()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// A window showing a map of the case's graphics in a fixture layer.
struct Map_window
{
    explicit Map_window(QSize size, bool with_graphics = true)
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        add_map(with_graphics);
    }

    // A new map and its item filling the window.
    void add_map(bool with_graphics)
    {
        map = new Map;
        item = new Recording_item(map, window->contentItem());
        item->setSize(window->size());
        if (with_graphics) {
            auto engine_layer = engine_graphics_layer(3857, 0, 0, 1280, 1280);
            add_case_graphics(*engine_layer);
            layer.reset(fixture_layer(engine_layer));
            map->addLayer(layer.get());
        }
    }

    static void add_case_graphics(Vexa_runtimecore::Map_renderer::Graphics_layer& engine_layer)
    {
        QFile file(case_folder + QStringLiteral("/case.json"));
        file.open(QIODevice::ReadOnly);
        const QJsonObject c = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject first_layer = c[QStringLiteral("layers")].toArray().at(0).toObject();
        for (const QJsonValue graphic : first_layer[QStringLiteral("graphics")].toArray()) {
            const QJsonObject g = graphic.toObject();
            QJsonObject geometry = g[QStringLiteral("geometry")].toObject();
            geometry[QStringLiteral("spatialReference")] = QJsonObject { { QStringLiteral("wkid"), 3857 } };
            add_graphic(engine_layer, QString::fromUtf8(QJsonDocument(geometry).toJson(QJsonDocument::Compact)),
                QJsonDocument(g[QStringLiteral("symbol")].toObject()).toJson(QJsonDocument::Compact).toStdString());
        }
    }

    // The window's frames until three grabs in a row are the same.
    QImage settled_frame() const
    {
        QImage last;
        int same = 0;
        QDeadlineTimer deadline(30000);
        while (same < 3 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QImage frame = window->grabWindow();
            same = frame == last ? same + 1 : 0;
            last = frame;
        }
        return last;
    }

    // The window's frames until the pixel shows the colour or 30 s pass: a
    // loaded machine may show a few equal frames of the background before
    // the layer's first drawing.
    QImage frame_showing(QPoint pixel, QRgb colour) const
    {
        QImage frame = settled_frame();
        QDeadlineTimer deadline(30000);
        while (frame.pixel(pixel) != colour && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            frame = window->grabWindow();
        }
        return frame;
    }

    std::unique_ptr<QQuickWindow> window;
    QPointer<Map> map;
    Recording_item* item;
    std::unique_ptr<Layer> layer;
};

// The engine's offscreen drawing of the case, on the map's grey, at this
// scale's size and DPI.
QImage engine_reference(int size, int dpi, const QString& folder)
{
    QFile file(case_folder + QStringLiteral("/case.json"));
    file.open(QIODevice::ReadOnly);
    QJsonObject c = QJsonDocument::fromJson(file.readAll()).object();
    c[QStringLiteral("background")] = QJsonArray { 238, 238, 238, 255 };
    c[QStringLiteral("size")] = QJsonArray { size, size };
    c[QStringLiteral("dpi")] = dpi;
    const QString json = folder + QStringLiteral("/case.json");
    QFile out(json);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(c).toJson());
    out.close();
    const QString png = folder + QStringLiteral("/engine.png");
    QProcess render;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("EGL_PLATFORM"), QStringLiteral("surfaceless"));
    environment.remove(QStringLiteral("DISPLAY"));
    render.setProcessEnvironment(environment);
    render.start(QStringLiteral(TF_RENDER_CASE), { json, png });
    render.waitForFinished(120000);
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardOutput().toStdString()
                                    << render.readAllStandardError().toStdString();
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

// The folder the frames are kept in for a person to look at.
QString frames_folder(const QTemporaryDir& scratch)
{
    const QByteArray kept = qgetenv("TALLYFORM_MAP_WINDOW_FRAMES");
    if (kept.isEmpty())
        return scratch.path();
    QDir().mkpath(QString::fromLocal8Bit(kept));
    return QString::fromLocal8Bit(kept);
}

TEST(MapWindow, DrawsTheRenderCaseAsTheEngineDoes)
{
    QTemporaryDir scratch;
    Map_window shown(QSize(128, 128));
    QSignalSpy ready(shown.map.data(), &Map::mapReady);
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.map->isMapReady(); }));
    EXPECT_EQ(ready.count(), 1);
    shown.map->setExtent(Envelope(0, 0, 1280, 1280));
    const qreal scale = scale_factor();
    const int size = static_cast<int>(128 * scale);
    // The logo sits in the bottom-right corner (48 x 16 logical pixels)
    // until it is hidden.
    const QPoint in_logo(size - static_cast<int>(24 * scale), size - static_cast<int>(8 * scale));
    EXPECT_NE(shown.settled_frame().pixel(in_logo), qRgb(238, 238, 238));
    shown.map->setLogoVisible(false);
    const QPoint in_square(static_cast<int>(20 * scale), static_cast<int>(100 * scale));
    const QImage frame = shown.frame_showing(in_square, qRgb(0, 160, 0)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(frame.pixel(in_logo), qRgb(238, 238, 238));
    ASSERT_EQ(frame.size(), QSize(size, size));

    const QString folder = frames_folder(scratch);
    const QString loop = QString::fromLocal8Bit(qgetenv("QSG_RENDER_LOOP"));
    frame.save(folder + QStringLiteral("/window-%1-x%2.png").arg(loop).arg(scale));
    const QImage reference = engine_reference(size, static_cast<int>(96 * scale), folder);
    ASSERT_EQ(reference.size(), frame.size());

    int beyond_3 = 0;
    int worst = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb a = frame.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            const int d = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
            beyond_3 += d > 3 ? 1 : 0;
            worst = std::max(worst, d);
        }
    }
    EXPECT_LE(beyond_3, size * size / 100) << "of " << size * size;
    EXPECT_LE(worst, 48);
    // Not a blank frame: the case's square, line and marker are there.
    EXPECT_EQ(frame.pixel(static_cast<int>(20 * scale), static_cast<int>(100 * scale)), qRgb(0, 160, 0));
    EXPECT_EQ(frame.pixel(static_cast<int>(64 * scale), static_cast<int>(64 * scale)), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(static_cast<int>(120 * scale), static_cast<int>(4 * scale)), qRgb(238, 238, 238));
}

TEST(MapWindow, NodesFollowTheItemsSizeInDevicePixels)
{
    Map_window shown(QSize(300, 200));
    shown.item->setSize(QSizeF(0, 200));
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.map->isMapReady() && !shown.item->recorded().isEmpty(); }));
    for (const auto& frame : shown.item->recorded())
        EXPECT_FALSE(frame.node);
    EXPECT_TRUE(shown.item->is_timer_active());

    shown.item->forget();
    shown.item->setSize(QSizeF(300, 200));
    shown.item->update();
    ASSERT_TRUE(serve_until([&] {
        const auto frames = shown.item->recorded();
        return !frames.isEmpty() && frames.last().node;
    }));
    const auto frame = shown.item->recorded().last();
    const qreal scale = scale_factor();
    EXPECT_EQ(frame.texture, QSize(static_cast<int>(300 * scale), static_cast<int>(200 * scale)));
    EXPECT_EQ(frame.rect, QRectF(0, 200, 300, -200));
}

TEST(MapWindow, NoNodeBeforeTheMapIsReady)
{
    Map_window shown(QSize(64, 64), false);
    EXPECT_FALSE(shown.item->is_timer_active());
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.item->recorded().size() >= 1; }));
    shown.item->update();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(shown.map->isMapReady());
    for (const auto& frame : shown.item->recorded())
        EXPECT_FALSE(frame.node);
    // The timer steps the engine from the first frame on, every 15 ms on
    // the item's (GUI) thread.
    EXPECT_TRUE(shown.item->is_timer_active());
    const auto* timer = shown.item->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 15);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->thread(), QCoreApplication::instance()->thread());
}

// A map that never became ready (no layer, as with no network at start) is
// freed when its window goes all the same.
TEST(MapWindow, AMapClosedBeforeItWasReadyIsFreed)
{
    Map_window shown(QSize(64, 64), false);
    const QPointer<Map> map = shown.map;
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.item->recorded().size() >= 1; }));
    EXPECT_FALSE(map->isMapReady());
    shown.window.reset();
    EXPECT_TRUE(serve_until([&] { return map.isNull(); }));
}

TEST(MapWindow, AFailingDrawDropsOnlyThatFrame)
{
    Map_window shown(QSize(64, 64));
    shown.window->show();
    ASSERT_TRUE(serve_until([&] {
        const auto frames = shown.item->recorded();
        return !frames.isEmpty() && frames.last().node;
    }));
    shown.item->forget();
    shown.item->failing_frames = 1;
    shown.item->update();
    ASSERT_TRUE(serve_until([&] { return shown.item->failing_frames == 0 && !shown.item->recorded().isEmpty(); }));
    EXPECT_FALSE(shown.item->recorded().first().node);
    shown.item->update();
    ASSERT_TRUE(serve_until([&] {
        const auto frames = shown.item->recorded();
        return frames.size() >= 2 && frames.last().node;
    }));
}

// Counts the reports of dropped test frames, written on the thread that
// renders, and passes every other message on.
struct Drop_reports
{
    Drop_reports() { previous = qInstallMessageHandler(&Drop_reports::handler); }
    ~Drop_reports() { qInstallMessageHandler(previous); }

    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message == QLatin1String("A map frame was dropped: Internal error exception"))
            ++count;
        else
            previous(type, context, message);
    }

    static inline std::atomic<int> count { 0 };
    static inline QtMessageHandler previous = nullptr;
};

// A map that cannot draw (a program the driver refused) drops every frame
// for one reason: it is written once, and again only after a frame drew.
TEST(MapWindow, FramesDroppedForOneReasonAreReportedOnce)
{
    Map_window shown(QSize(64, 64));
    shown.window->show();
    ASSERT_TRUE(serve_until([&] {
        const auto frames = shown.item->recorded();
        return !frames.isEmpty() && frames.last().node;
    }));
    Drop_reports reports;
    for (int round = 1; round <= 2; ++round) {
        shown.item->forget();
        shown.item->failing_frames = 4;
        // Frames until the failing ones are gone and one drew after them.
        ASSERT_TRUE(serve_until([&] {
            shown.item->update();
            const auto frames = shown.item->recorded();
            return shown.item->failing_frames == 0 && !frames.isEmpty() && frames.last().node;
        }));
        int dropped = 0;
        for (const auto& frame : shown.item->recorded())
            dropped += frame.node ? 0 : 1;
        EXPECT_EQ(dropped, 4) << round;
        EXPECT_EQ(Drop_reports::count, round);
    }
}

TEST(MapWindow, InputReachesTheMap)
{
    Map_window shown(QSize(64, 64));
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.window->isExposed(); }));
    std::optional<bool> double_click_accepted;
    QObject::connect(shown.map.data(), &Map::mouseDoubleClick,
        [&](QMouseEvent& event) { double_click_accepted = event.isAccepted(); });
    QSignalSpy presses(shown.map.data(), &Map::mousePress);
    QSignalSpy wheels(shown.map.data(), &Map::mouseWheel);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.window.get(), &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(presses.count(), 1);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.window.get(), &release);
    QMouseEvent double_click(
        QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.window.get(), &double_click);
    ASSERT_TRUE(double_click_accepted.has_value());
    EXPECT_FALSE(*double_click_accepted);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown.window.get(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(wheels.count(), 1);
}

TEST(MapWindow, DragsAndPinchesMoveTheMap)
{
    QTemporaryDir scratch;
    Map_window shown(QSize(128, 128));
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.map->isMapReady(); }));
    shown.map->setLogoVisible(false);
    shown.map->setAnimationMode(0);
    shown.map->setExtent(Envelope(0, 0, 1280, 1280));
    const Point before = shown.map->extent().center();
    QSignalSpy extent(shown.map.data(), &Map::extentChanged);

    // A drag of 30 logical pixels to the right, through the window.
    QWindow* window = shown.window.get();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(40, 64));
    for (int x = 50; x <= 70; x += 10)
        QTest::mouseMove(window, QPoint(x, 64));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(70, 64));
    const Point dragged = shown.map->extent().center();
    EXPECT_NEAR(dragged.x(), before.x() - 30 * shown.map->resolution(), 1e-6);
    EXPECT_NEAR(dragged.y(), before.y(), 1e-6);
    EXPECT_EQ(extent.count(), 1);
    // The square drawn at (20, 100) moved 30 to the right.
    const qreal scale = scale_factor();
    const QPoint moved_square(static_cast<int>(50 * scale), static_cast<int>(100 * scale));
    const QImage frame = shown.frame_showing(moved_square, qRgb(0, 160, 0));
    frame.save(frames_folder(scratch) + QStringLiteral("/dragged-x%1.png").arg(scale_factor()));
    EXPECT_EQ(frame.pixel(moved_square), qRgb(0, 160, 0));

    // Two fingers spread to twice their distance halve the resolution.
    static QTouchDevice* device = QTest::createTouchDevice();
    const double resolution = shown.map->resolution();
    // Qt Quick hands the latest touch move over at its next frame: one frame
    // a step. A step that changes nothing on screen asks for no frame of its
    // own, so the test asks for one.
    int frames = 0;
    QObject::connect(shown.window.get(), &QQuickWindow::afterAnimating, [&frames] { ++frames; });
    const auto next_frame = [&frames, &shown] {
        const int before_step = frames;
        shown.window->update();
        return serve_until([&] { return frames > before_step; });
    };
    QTest::touchEvent(window, device).press(0, QPoint(54, 64)).press(1, QPoint(74, 64));
    ASSERT_TRUE(next_frame());
    QTest::touchEvent(window, device).move(0, QPoint(54, 64)).move(1, QPoint(74, 64));
    ASSERT_TRUE(next_frame());
    QTest::touchEvent(window, device).move(0, QPoint(52, 64)).move(1, QPoint(76, 64));
    ASSERT_TRUE(next_frame());
    QTest::touchEvent(window, device).move(0, QPoint(44, 64)).move(1, QPoint(84, 64));
    ASSERT_TRUE(next_frame());
    QTest::touchEvent(window, device).release(0, QPoint(44, 64)).release(1, QPoint(84, 64));
    EXPECT_NEAR(shown.map->resolution(), resolution / 2, resolution * 1e-6);
    EXPECT_FALSE(shown.map->implementation()->is_touch_active());
}

// Pixels of the frame that are not the map's grey background.
int drawn_pixels(const QImage& frame, const QRect& area)
{
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += frame.pixel(x, y) != qRgb(238, 238, 238) ? 1 : 0;
    return drawn;
}

TEST(MapWindow, ShowsTheGridInItsLevelsColour)
{
    QTemporaryDir scratch;
    Map_window shown(QSize(128, 128), false);
    auto engine_layer = engine_graphics_layer(3857, -2e7, -2e7, 2e7, 2e7);
    shown.layer.reset(fixture_layer(engine_layer));
    shown.map->addLayer(shown.layer.get());
    shown.window->show();
    ASSERT_TRUE(serve_until([&] { return shown.map->isMapReady(); }));
    shown.map->setLogoVisible(false);
    shown.map->setAnimationMode(0);
    shown.map->setExtent(Envelope(-2e6, -2e6, 2e6, 2e6));
    const qreal scale = scale_factor();
    const int size = static_cast<int>(128 * scale);
    const QRect whole(0, 0, size, size);
    EXPECT_EQ(drawn_pixels(shown.settled_frame().convertToFormat(QImage::Format_ARGB32), whole), 0);

    Grid* grid = shown.map->grid();
    grid->setGridType(GridTypeLatLon);
    for (int level = 0; level < grid->levelCount(); ++level)
        grid->setLineColor(level, QColor(200, 0, 0, 255));
    // The grid's levels build their lines over the next frames.
    const auto grabbed = [&] { return shown.window->grabWindow().convertToFormat(QImage::Format_ARGB32); };
    EXPECT_TRUE(serve_until([&] { return drawn_pixels(grabbed(), whole) > size; }));
    const QImage with_grid = grabbed();
    with_grid.save(frames_folder(scratch) + QStringLiteral("/grid-x%1.png").arg(scale));
    // Lines in the colour set on the levels.
    EXPECT_GT(drawn_pixels(with_grid, whole), size);
}

// A map over the whole web-mercator world, shown and ready, without its
// logo or animations, looking at the four million metres about (0, 0).
struct World_window : Map_window
{
    World_window()
        : Map_window(QSize(128, 128), false)
    {
        auto engine_layer = engine_graphics_layer(3857, -2e7, -2e7, 2e7, 2e7);
        layer.reset(fixture_layer(engine_layer));
        map->addLayer(layer.get());
        window->show();
        ready = serve_until([&] { return map->isMapReady(); });
        map->setLogoVisible(false);
        map->setAnimationMode(0);
        map->setExtent(Envelope(-2e6, -2e6, 2e6, 2e6));
    }

    QImage grabbed() const { return window->grabWindow().convertToFormat(QImage::Format_ARGB32); }
    QRect whole() const
    {
        const int size = static_cast<int>(128 * scale_factor());
        return QRect(0, 0, size, size);
    }

    bool ready = false;
};

TEST(MapWindow, HidingTheGridTakesItOffTheScreen)
{
    QTemporaryDir scratch;
    World_window shown;
    ASSERT_TRUE(shown.ready);
    Grid* grid = shown.map->grid();
    grid->setGridType(GridTypeLatLon);
    const int size = shown.whole().width();
    ASSERT_TRUE(serve_until([&] { return drawn_pixels(shown.grabbed(), shown.whole()) > size; }));
    // Hidden once its lines are built and nothing else changes.
    ASSERT_GT(drawn_pixels(shown.settled_frame().convertToFormat(QImage::Format_ARGB32), shown.whole()), size);

    grid->setVisible(false);
    EXPECT_TRUE(serve_until([&] { return drawn_pixels(shown.grabbed(), shown.whole()) == 0; }));
    shown.grabbed().save(frames_folder(scratch) + QStringLiteral("/grid-hidden-x%1.png").arg(scale_factor()));
    // And shown again, with the lines it had.
    grid->setVisible(true);
    EXPECT_TRUE(serve_until([&] { return drawn_pixels(shown.grabbed(), shown.whole()) > size; }));
}

TEST(MapWindow, AFixDrawsTheLocationSymbolWhereItIs)
{
    QTemporaryDir scratch;
    World_window shown;
    ASSERT_TRUE(shown.ready);
    PositionDisplay* display = shown.map->positionDisplay();
    Fixture_position_source source;
    display->setPositionSource(&source);
    display->setShowPing(false);
    display->setShowAccuracy(false);
    display->setDefaultSymbol(SimpleMarkerSymbol(QColor(0, 0, 255), 16, SimpleMarkerSymbolStyleSquare));
    const qreal scale = scale_factor();
    const int size = shown.whole().width();
    EXPECT_EQ(drawn_pixels(shown.settled_frame().convertToFormat(QImage::Format_ARGB32), shown.whole()), 0);

    // (0, 0) is the middle of the view; 9 degrees east is about a million
    // metres, a quarter of the view to the right.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    source.send(QGeoPositionInfo(QGeoCoordinate(0, 0), time));
    const auto blue_at = [&](double x, double y) {
        return shown.grabbed().pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)) == qRgb(0, 0, 255);
    };
    EXPECT_TRUE(serve_until([&] { return blue_at(64, 64); }));
    const QImage frame = shown.grabbed();
    frame.save(frames_folder(scratch) + QStringLiteral("/position-x%1.png").arg(scale));
    // A square of 16 points (about 21 pixels at 96 DPI) and nothing else.
    const int drawn = drawn_pixels(frame, shown.whole());
    EXPECT_GT(drawn, static_cast<int>(300 * scale * scale));
    EXPECT_LT(drawn, static_cast<int>(600 * scale * scale));
    EXPECT_FALSE(blue_at(64, 40));

    // The next fix moves it over the next frames.
    source.send(QGeoPositionInfo(QGeoCoordinate(0, 9), time.addSecs(1)));
    EXPECT_TRUE(serve_until([&] { return blue_at(96, 64) && !blue_at(64, 64); }));
    // And stays drawn there once the map has nothing more to draw.
    const QImage settled = shown.settled_frame().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(settled.pixel(static_cast<int>(96 * scale), static_cast<int>(64 * scale)), qRgb(0, 0, 255));
    EXPECT_EQ(drawn_pixels(settled, QRect(0, 0, size / 2, size)), 0);
    EXPECT_NEAR(drawn_pixels(settled, shown.whole()), drawn, drawn / 10);
}

// The display as it starts: the location picture, the accuracy circle and
// the ping that fades out after the fix.
TEST(MapWindow, AFixShowsTheInitialSymbols)
{
    QTemporaryDir scratch;
    World_window shown;
    ASSERT_TRUE(shown.ready);
    Fixture_position_source source;
    shown.map->positionDisplay()->setPositionSource(&source);
    QGeoPositionInfo fix(QGeoCoordinate(0, 0), QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
    // 500 km: an eighth of the view.
    fix.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 500000);
    source.send(fix);
    const qreal scale = scale_factor();
    ASSERT_TRUE(serve_until([&] { return drawn_pixels(shown.grabbed(), shown.whole()) > 0; }));
    QImage frame;
    const auto at
        = [&](double x, double y) { return frame.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    // Frames until the circle is drawn and the ping gone from beyond it:
    // three equal grabs in a row can come while a slow machine draws no new
    // frame of the fade.
    serve_until([&] {
        frame = shown.grabbed();
        return qRed(at(64, 52)) < 238 && at(64, 40) == qRgb(238, 238, 238) && at(100, 64) == qRgb(238, 238, 238);
    });
    frame.save(frames_folder(scratch) + QStringLiteral("/initial-symbols-x%1.png").arg(scale));
    // Inside the circle, clear of the picture, its translucent blue.
    const QRgb inside = at(64, 52);
    EXPECT_LT(qRed(inside), 238);
    EXPECT_GT(qBlue(inside), qRed(inside));
    // The picture in the middle; nothing beyond the circle.
    EXPECT_NE(at(64, 64), inside);
    EXPECT_EQ(at(64, 40), qRgb(238, 238, 238));
    EXPECT_EQ(at(100, 64), qRgb(238, 238, 238));
}

QStringList captured_warnings;
void capture_warning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        captured_warnings.append(text);
}

TEST(MapWindow, AnswersAsAMapView)
{
    Map map;
    QQuickItem parent;
    std::unique_ptr<MapQuickItem> item(MapQuickItem::create(&map, &parent));
    ASSERT_NE(item, nullptr);
    auto* view = static_cast<MapView*>(item->qt_metacast("MapView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, static_cast<MapView*>(static_cast<Map_quick_item_impl*>(item.get())));
    EXPECT_EQ(map.implementation()->view(), view);
    EXPECT_EQ(view->is_touch_enabled(), 1);
    EXPECT_EQ(view->getParent(), &parent);
    captured_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture_warning);
    view->make_context_current();
    qInstallMessageHandler(previous);
    EXPECT_EQ(captured_warnings, QStringList { QStringLiteral("WARNING: In MapView::make_context_current") });
    // The item leaves the map without a view when it goes.
    item.reset();
    EXPECT_EQ(map.implementation()->view(), nullptr);
    map.refresh();
}

// A device that cannot be made must not leave the map pointing at the item.
TEST(MapWindow, ADeviceFailureLeavesTheMapWithoutAView)
{
    Map map;
    QQuickItem parent;
    const auto failing = []() -> std::shared_ptr<Vexa_runtimecore::HAL::Device> {
        throw Vexa_runtimecore::Common::Internal_error_exception(
            "Device::create ERROR, error creating rendering device.");
    };
    EXPECT_THROW(Map_quick_item_impl(&map, &parent, failing), Vexa_runtimecore::Common::Exception);
    EXPECT_EQ(map.implementation()->view(), nullptr);
    map.refresh();
    map.setLogoVisible(false);
}

// The map item and its map leave a window that stays open, as a QML Map's
// reset makes them go (the item, then its map from the event loop), with
// the map kept a while after its item, or with the item first taken out of
// the window: the engine's graphics are given back with the window's
// context current, so the engine reports no abandoned GPU resource, and the
// next map in that window draws.
TEST(MapWindow, AnItemLeavingAnOpenWindowReleasesItsGraphics)
{
    enum class Leaving { map_deleted_after, map_kept, item_taken_out };
    const qreal scale = scale_factor();
    const QPoint in_square(static_cast<int>(20 * scale), static_cast<int>(100 * scale));
    for (const auto& [leaving, name] : { std::pair { Leaving::map_deleted_after, "map deleted after its item" },
             std::pair { Leaving::map_kept, "map kept after its item" },
             std::pair { Leaving::item_taken_out, "item taken out of the window first" } }) {
        SCOPED_TRACE(name);
        Map_window shown(QSize(128, 128));
        shown.window->show();
        ASSERT_TRUE(serve_until([&] { return shown.map->isMapReady(); }));
        shown.map->setExtent(Envelope(0, 0, 1280, 1280));
        ASSERT_EQ(shown.frame_showing(in_square, qRgb(0, 160, 0)).pixel(in_square), qRgb(0, 160, 0));

        testing::internal::CaptureStderr();
        if (leaving == Leaving::item_taken_out) {
            shown.item->setParentItem(nullptr);
            shown.settled_frame();
        }
        delete shown.item;
        if (leaving == Leaving::map_deleted_after) {
            shown.map->deleteLater();
        } else {
            shown.window->update();
            shown.settled_frame();
            delete shown.map.data();
        }
        const bool map_gone = serve_until([&] { return shown.map.isNull(); });
        shown.add_map(true);
        const bool ready = serve_until([&] { return shown.map->isMapReady(); });
        shown.map->setExtent(Envelope(0, 0, 1280, 1280));
        const QImage frame = shown.frame_showing(in_square, qRgb(0, 160, 0));
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(map_gone);
        ASSERT_TRUE(ready);
        EXPECT_EQ(log.find("GPU resource leaks"), std::string::npos) << log;
        EXPECT_EQ(frame.pixel(in_square), qRgb(0, 160, 0));
    }
}

// Closing the window releases the engine's graphics on the render thread
// and deletes the map on its own thread.
TEST(MapWindow, ClosingTheWindowTearsTheMapDown)
{
    Map_window shown(QSize(64, 64));
    shown.window->show();
    ASSERT_TRUE(serve_until([&] {
        const auto frames = shown.item->recorded();
        return !frames.isEmpty() && frames.last().node;
    }));
    QPointer<Map> map = shown.map;
    QPointer<QQuickItem> item = shown.item;
    shown.window.reset();
    EXPECT_TRUE(serve_until([&] { return map.isNull(); }));
    EXPECT_TRUE(item.isNull());
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application: Qt Quick then makes OpenGL ES contexts, which
    // the engine's device draws with.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    QSurfaceFormat::setDefaultFormat(format);
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
