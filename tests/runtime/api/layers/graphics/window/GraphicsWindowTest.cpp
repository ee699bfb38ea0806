// Graphics, static-layer graphics and the position layer drawn by the map
// item in a real window (Xvfb, Mesa's OpenGL ES): the grabbed frame holds
// each graphic's colour where the map puts it, and edits of the layers'
// renderers once made, also while the render thread draws with them.
// TF_SCREENSHOT, when set,
// names a file the frame is saved to for a person to look at.

#include "layers/GraphicsLayer.h"
#include "layers/PositionLayer.h"

#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Polyline.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "map/runtime_start_up.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"
#include "symbology/UniqueValueInfo.h"
#include "symbology/UniqueValueRenderer.h"

#include "Fixture_layer.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGeoPositionInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

class Test_source : public QObject
{
    Q_OBJECT

public:
    void send(double longitude, double latitude)
    {
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc()));
    }

signals:
    void positionUpdated(const QGeoPositionInfo& update);
};

// Turns the event loop for `ms`: the map's pulse timer asks for frames only
// while it turns, so grabs taken without it would see a fade stand still.
void turn_event_loop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The frames until three grabs in a row, 50 ms apart, are the same.
QImage settled_frame(QQuickWindow& window)
{
    QImage last;
    int same = 0;
    QDeadlineTimer deadline(30000);
    while (same < 3 && !deadline.hasExpired()) {
        turn_event_loop(50);
        const QImage frame = window.grabWindow().convertToFormat(QImage::Format_ARGB32);
        same = frame == last ? same + 1 : 0;
        last = frame;
    }
    return last;
}

// Whether a pixel of about that colour lies within `radius` pixels.
bool colour_near(const QImage& frame, QPointF at, QColor colour, int radius)
{
    for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y) {
        for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x) {
            if (!frame.rect().contains(x, y))
                continue;
            const QColor pixel = frame.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    }
    return false;
}

// A 256-pixel window with a map over a Web Mercator base layer and one
// graphics layer of each rendering mode, not yet added to the map.
struct Graphics_window
{
    Graphics_window()
        : map(new Map)
        , item(MapQuickItem::create(map, window.contentItem()))
        , base(fixture_layer(engine_graphics_layer(3857, -2e7, -2e7, 2e7, 2e7)))
    {
        window.resize(256, 256);
        item->setSize(QSizeF(256, 256));
    }
    ~Graphics_window()
    {
        item.reset();
        delete map;
    }

    // Where a map point lies on a grabbed frame, in its device pixels.
    QPointF on_frame(const QImage& frame, const Point& p) const
    {
        const qreal ratio = frame.devicePixelRatio() > 0 ? frame.devicePixelRatio() : 1;
        const Point screen = map->toScreenPoint(p);
        return QPointF(screen.x() * ratio, screen.y() * ratio);
    }

    // The layers drawing with the renderers, one graphic without a symbol
    // of its own in each, on the ready map; false if it never gets ready.
    bool show_renderers(Renderer* dynamic_renderer, Renderer* static_renderer)
    {
        dynamic_layer.setRenderer(dynamic_renderer);
        static_layer.setRenderer(static_renderer);
        if (!map->addLayer(base.get()) || !map->addLayer(&static_layer) || !map->addLayer(&dynamic_layer))
            return false;
        window.show();
        if (!test_support::wait_until([&] { return map->isMapReady(); }, 30000))
            return false;
        map->setExtent(Envelope(0, 0, 2560, 2560, SpatialReference(3857)));
        dynamic_layer.addGraphic(new Graphic(dynamic_at, Symbol()));
        static_layer.addGraphic(new Graphic(static_at, Symbol()));
        return true;
    }

    // Settled frames until one shows what is asked, or the last one after
    // 30 s.
    QImage frame_where(const std::function<bool(const QImage&)>& seen)
    {
        QImage frame = settled_frame(window);
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && !seen(frame))
            frame = settled_frame(window);
        return frame;
    }

    QQuickWindow window;
    Map* map;
    std::unique_ptr<MapQuickItem> item;
    std::unique_ptr<Layer> base;
    GraphicsLayer dynamic_layer { RenderingModeDynamic };
    GraphicsLayer static_layer { RenderingModeStatic };
    const Point dynamic_at { 640, 1920, SpatialReference(3857) };
    const Point static_at { 1920, 640, SpatialReference(3857) };
};

TEST(GraphicsWindowTest, GraphicsAndThePositionDrawWhereTheMapPutsThem)
{
    ASSERT_TRUE(runtime_start_up());
    Graphics_window shown;
    QQuickWindow& window = shown.window;
    Map* map = shown.map;
    ASSERT_TRUE(map->addLayer(shown.base.get()));
    GraphicsLayer& dynamic_layer = shown.dynamic_layer;
    GraphicsLayer& static_layer = shown.static_layer;
    PositionLayer position;
    ASSERT_TRUE(map->addLayer(&static_layer));
    ASSERT_TRUE(map->addLayer(&dynamic_layer));
    ASSERT_TRUE(map->addLayer(&position));
    window.show();
    ASSERT_TRUE(test_support::wait_until([&] { return map->isMapReady(); }, 30000));
    map->setExtent(Envelope(0, 0, 2560, 2560, SpatialReference(3857)));

    const SpatialReference mercator(3857);
    const Point red_at(640, 1920, mercator);
    dynamic_layer.addGraphic(new Graphic(red_at, SimpleMarkerSymbol(Qt::red, 16, SimpleMarkerSymbolStyleCircle)));
    Polyline line;
    line.setSpatialReference(mercator);
    line.startPath(Point(200, 300, mercator));
    line.lineTo(Point(2300, 300, mercator));
    dynamic_layer.addGraphic(new Graphic(line, SimpleLineSymbol(Qt::blue, 4, SimpleLineSymbolStyleSolid)));
    const Point magenta_at(1920, 1920, mercator);
    static_layer.addGraphic(
        new Graphic(magenta_at, SimpleMarkerSymbol(Qt::magenta, 16, SimpleMarkerSymbolStyleSquare)));
    Test_source source;
    position.setPositionSource(&source);
    // Two fixes near the map's centre: a trail segment and a green track
    // point at the first.
    source.send(0.005, 0.005);
    source.send(0.015, 0.015);

    const auto on_frame = [&](const QImage& frame, const Point& p) { return shown.on_frame(frame, p); };
    const Point first_fix(556.6, 556.6, mercator);
    const auto checks = [&](const QImage& frame) {
        return std::vector<bool> { colour_near(frame, on_frame(frame, red_at), Qt::red, 4),
            // The canvas fades its picture in over the map: a settled
            // frame shows it whole.
            colour_near(frame, on_frame(frame, magenta_at), Qt::magenta, 4),
            colour_near(frame, on_frame(frame, Point(1200, 300, mercator)), Qt::blue, 3),
            colour_near(frame, on_frame(frame, first_fix), Qt::green, 5),
            !colour_near(frame, on_frame(frame, Point(2300, 2300, mercator)), Qt::red, 6) };
    };
    // Graphics are built off the GUI thread: frames until all are drawn.
    QImage frame = settled_frame(window);
    QDeadlineTimer drawn(30000);
    while (!drawn.hasExpired()) {
        const std::vector<bool> seen = checks(frame);
        if (std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }))
            break;
        frame = settled_frame(window);
    }
    ASSERT_FALSE(frame.isNull());
    if (!qEnvironmentVariableIsEmpty("TF_SCREENSHOT"))
        frame.save(qEnvironmentVariable("TF_SCREENSHOT"));
    const std::vector<bool> seen = checks(frame);
    EXPECT_TRUE(seen[0]) << "red marker";
    EXPECT_TRUE(seen[1]) << "static layer's square";
    EXPECT_TRUE(seen[2]) << "blue line";
    EXPECT_TRUE(seen[3]) << "track point at the first fix";
    EXPECT_TRUE(seen[4]) << "nothing red where nothing was drawn";
}

// Graphics without symbols of their own drawn by their layer's renderer,
// in both rendering modes: an edit of the renderer the layer hands out is
// drawn with the map standing still.
TEST(GraphicsWindowTest, EditsOfTheRenderersTheLayersHandOutAreDrawnWithoutTheMapMoving)
{
    ASSERT_TRUE(runtime_start_up());
    Graphics_window shown;
    GraphicsLayer& dynamic_layer = shown.dynamic_layer;
    GraphicsLayer& static_layer = shown.static_layer;
    const SimpleMarkerSymbol red_circle(Qt::red, 16, SimpleMarkerSymbolStyleCircle);
    ASSERT_TRUE(shown.show_renderers(
        new SimpleRenderer(red_circle, &dynamic_layer), new SimpleRenderer(red_circle, &static_layer)));
    const Point& dynamic_at = shown.dynamic_at;
    const Point& static_at = shown.static_at;

    const auto on_frame = [&](const QImage& frame, const Point& p) { return shown.on_frame(frame, p); };
    const auto both = [&](const QColor& colour) {
        return [&, colour](const QImage& frame) {
            return colour_near(frame, on_frame(frame, dynamic_at), colour, 4)
                && colour_near(frame, on_frame(frame, static_at), colour, 4);
        };
    };
    EXPECT_TRUE(both(Qt::red)(shown.frame_where(both(Qt::red)))) << "the renderers' red";
    const QString green = QStringLiteral("{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
                                         "\"style\":\"vexaSMSCircle\",\"color\":[0,255,0,255],\"size\":16}}");
    dynamic_layer.renderer()->fromJson(green);
    static_layer.renderer()->fromJson(green);
    const QImage frame = shown.frame_where([&](const QImage& f) { return both(Qt::green)(f) && !both(Qt::red)(f); });
    EXPECT_TRUE(colour_near(frame, on_frame(frame, dynamic_at), Qt::green, 4)) << "dynamic layer";
    EXPECT_TRUE(colour_near(frame, on_frame(frame, static_at), Qt::green, 4)) << "static layer";
    EXPECT_FALSE(colour_near(frame, on_frame(frame, dynamic_at), Qt::red, 4)) << "dynamic layer before the edit";
    EXPECT_FALSE(colour_near(frame, on_frame(frame, static_at), Qt::red, 4)) << "static layer before the edit";
}

// The application's thread edits the renderers over and over while the
// render thread draws with them (the thread sanitizer's build sees any
// access of both to one renderer): the settled frame shows the last edit.
TEST(GraphicsWindowTest, RenderersEditedWhileTheMapDrawsEndDrawnWithTheirLastEdit)
{
    ASSERT_TRUE(runtime_start_up());
    Graphics_window shown;
    auto* values = new UniqueValueRenderer(&shown.dynamic_layer);
    values->setAttributeNames({ QStringLiteral("kind") });
    values->setDefaultSymbol(SimpleMarkerSymbol(Qt::red, 16, SimpleMarkerSymbolStyleCircle));
    auto* simple
        = new SimpleRenderer(SimpleMarkerSymbol(Qt::red, 16, SimpleMarkerSymbolStyleCircle), &shown.static_layer);
    ASSERT_TRUE(shown.show_renderers(values, simple));
    const Point& dynamic_at = shown.dynamic_at;
    const Point& static_at = shown.static_at;

    const auto circle_json = [](const QColor& colour) {
        return QStringLiteral("{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
                              "\"style\":\"vexaSMSCircle\",\"color\":[%1,%2,%3,255],\"size\":16}}")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue());
    };
    const QColor colours[] = { Qt::green, Qt::red, Qt::yellow };
    for (int i = 0; i < 300; ++i) {
        const QColor colour = colours[i % 3];
        values->setDefaultSymbol(SimpleMarkerSymbol(colour, 16, SimpleMarkerSymbolStyleCircle));
        UniqueValueInfo entry;
        entry.setValues({ i });
        entry.setSymbol(SimpleMarkerSymbol(colour, 12, SimpleMarkerSymbolStyleSquare));
        values->addValue(entry);
        simple->fromJson(circle_json(colour));
        // Frames are drawn while the loop turns.
        if (i % 10 == 0)
            turn_event_loop(10);
    }
    values->removeAll();
    values->setDefaultSymbol(SimpleMarkerSymbol(Qt::blue, 16, SimpleMarkerSymbolStyleCircle));
    simple->fromJson(circle_json(Qt::blue));

    const auto on_frame = [&](const QImage& frame, const Point& p) { return shown.on_frame(frame, p); };
    const auto both_blue = [&](const QImage& frame) {
        return colour_near(frame, on_frame(frame, dynamic_at), Qt::blue, 4)
            && colour_near(frame, on_frame(frame, static_at), Qt::blue, 4);
    };
    const QImage frame = shown.frame_where(both_blue);
    EXPECT_TRUE(colour_near(frame, on_frame(frame, dynamic_at), Qt::blue, 4)) << "unique value renderer";
    EXPECT_TRUE(colour_near(frame, on_frame(frame, static_at), Qt::blue, 4)) << "simple renderer";
    for (const QColor& earlier : colours) {
        EXPECT_FALSE(colour_near(frame, on_frame(frame, dynamic_at), earlier, 4)) << earlier.name().toStdString();
        EXPECT_FALSE(colour_near(frame, on_frame(frame, static_at), earlier, 4)) << earlier.name().toStdString();
    }
    // What the wrappers read is the newest edit too.
    EXPECT_TRUE(values->uniqueValues().isEmpty());
    EXPECT_EQ(
        values->defaultSymbol().toJson(), SimpleMarkerSymbol(Qt::blue, 16, SimpleMarkerSymbolStyleCircle).toJson());
    EXPECT_TRUE(simple->toJson().contains(QStringLiteral("[0,0,255,255]"))) << simple->toJson().toStdString();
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

#include "GraphicsWindowTest.moc"
