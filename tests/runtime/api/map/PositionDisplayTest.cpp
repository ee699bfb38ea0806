/*
 * Feeds position fixes and compass readings to a position display and checks what comes out in map
 * coordinates, in the engine's location display and in the animations. A fix goes from the source
 * to the display, which drops it if it is invalid or a repeat, and otherwise projects it to the
 * map's spatial reference and shows it. Settings made before the display is linked to a map are
 * held and handed to the engine at the link. Most tests share a ready web mercator map with the
 * source already connected; the others build their own map, or none, to cover the unlinked,
 * unready and geographic cases.
 */
#include "map/PositionDisplay.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "map/Position_display_impl.h"
#include "map/load_resource_image.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SymbolType.h"
#include "symbology/Symbol_impl.h"

#include "Fixture_position_source.h"
#include "Navigated_map.h"

#include "map_renderer/graphics_layers/Location_display.h"

#include <QCompass>
#include <QCoreApplication>
#include <QDateTime>
#include <QSensorBackend>
#include <QSensorBackendFactory>
#include <QSensorManager>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <proj.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace VexaRuntimeQt;
using VexaRuntimeQt::test::Fixture_position_source;
using Animator = Vexa_runtimecore::Map_renderer::Map_animator;

namespace {

// A fixed instant, so that no result depends on the wall clock. Tests add whole seconds to it to
// make fixes differ in time.
const QDateTime start = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);

// Takes longitude first, like x before y, although QGeoCoordinate wants latitude first. A NaN
// speed leaves the attribute out altogether, which is not the same as a speed of 0.
QGeoPositionInfo fix(double lon, double lat, int second, double speed = std::numeric_limits<double>::quiet_NaN())
{
    QGeoPositionInfo info(QGeoCoordinate(lat, lon), start.addSecs(second));
    if (!std::isnan(speed))
        info.setAttribute(QGeoPositionInfo::GroundSpeed, speed);
    return info;
}

// A compass backend whose readings the test sets.
class Dummy_compass_backend : public QSensorBackend
{
public:
    explicit Dummy_compass_backend(QSensor* sensor)
        : QSensorBackend(sensor)
    {
        // Registers the member as the reading the sensor is fed from, so send only has to change
        // it and announce it.
        setReading<QCompassReading>(&m_reading);
        addDataRate(1, 100);
    }
    // Starting and stopping have nothing to do, because readings come only from send.
    void start() override { }
    void stop() override { }
    void send(qreal azimuth)
    {
        m_reading.setAzimuth(azimuth);
        // Each reading gets a later timestamp than the one before, so two equal azimuths still
        // count as separate readings.
        m_reading.setTimestamp(m_reading.timestamp() + 1);
        newReadingAvailable();
    }

private:
    QCompassReading m_reading;
};

// The sensor manager asks this factory for a backend when a compass connects. The pointer to the
// newest one is kept so that a test can send through it; the factory never deletes it.
class Dummy_compass_factory : public QSensorBackendFactory
{
public:
    QSensorBackend* createBackend(QSensor* sensor) override
    {
        last = new Dummy_compass_backend(sensor);
        return last;
    }
    Dummy_compass_backend* last = nullptr;
};

} // namespace

// Before a map: the settings are only stored.
TEST(PositionDisplayTest, UnlinkedDisplayStoresItsSettings)
{
    PositionDisplay display;
    EXPECT_TRUE(display.defaultSymbol().isEmpty());
    const MarkerSymbol course = display.courseSymbol();
    EXPECT_EQ(course.type(), SymbolTypePictureMarkerSymbol);
    const QImage navigation = load_resource_image(QStringLiteral("sdk_gps_navigation"), "png", "gps", true);
    // The expected width is worked out from the image itself, so replacing the picture with one of
    // another size does not break the test.
    EXPECT_FLOAT_EQ(course.width(), PictureMarkerSymbol(navigation).width() * 0.72f);
    EXPECT_EQ(display.headingSymbol().type(), SymbolTypePictureMarkerSymbol);

    const SimpleMarkerSymbol ping(display.pingSymbol());
    EXPECT_EQ(ping.color(), QColor(255, 255, 255, 51));
    EXPECT_EQ(ping.size(), 80);
    EXPECT_EQ(ping.outline().color(), QColor(0, 127, 255, 229));
    EXPECT_EQ(ping.outline().width(), 2.0f);
    const SimpleFillSymbol accuracy(display.accuracySymbol());
    EXPECT_EQ(accuracy.color(), QColor(0, 127, 255, 80));
    EXPECT_EQ(accuracy.outline().width(), 0.0f);

    // While unlinked, 1.5 is returned just as it was set; the limit of 1 shows up only at the
    // link, in StoredSettingsReachTheEngineAtLink.
    display.setWanderExtentFactor(1.5f);
    EXPECT_EQ(display.wanderExtentFactor(), 1.5f);
    EXPECT_EQ(display.mode(), AutoPanModeOff);
    EXPECT_EQ(display.zoomScale(), 10000.0f);

    Fixture_position_source source;
    QSignalSpy changed(&display, &PositionDisplay::positionSourceChanged);
    display.setPositionSource(&source);
    // A null source is ignored: the first source stays, and the signal count stays at one.
    display.setPositionSource(nullptr);
    EXPECT_EQ(display.positionSource(), &source);
    EXPECT_EQ(changed.size(), 1);

    QSignalSpy errors(&display, &PositionDisplay::positionDisplayError);
    // Linking to no map is reported through the signal, with the text as its first argument.
    display.get_impl()->attach(nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "Could not initialize position display.");
}

class PositionDisplay_on_map : public VexaRuntimeQt::test::Navigated_map
{
protected:
    void SetUp() override
    {
        // The base must come first, since a map without a view has no position display to give.
        Navigated_map::SetUp();
        display = map.positionDisplay();
        ASSERT_NE(display, nullptr);
        display->setPositionSource(&source);
    }
    Vexa_runtimecore::Map_renderer::Location_display& engine_display() { return *engine().location_display(); }
    // The last accepted fix in map coordinates, empty until there is one.
    Point shown() const { return display->get_impl()->current_location(); }

    PositionDisplay* display = nullptr;
    Fixture_position_source source;
};

TEST_F(PositionDisplay_on_map, MapKeepsOneDisplay)
{
    EXPECT_EQ(map.positionDisplay(), display);
    // The map's implementation is the QObject parent, so it deletes the display and tests must
    // not.
    EXPECT_EQ(display->parent(), map.implementation());
    Map detached;
    EXPECT_EQ(detached.positionDisplay(), nullptr);
    EXPECT_TRUE(detached.mapUnits().isEmpty());
    EXPECT_EQ(map.mapUnits(), "Meter");
}

TEST_F(PositionDisplay_on_map, StoredSettingsReachTheEngineAtLink)
{
    // The map made the display unlinked: settings stay with it until a fix
    // or a reading links it. Link it through a fresh display over the map.
    auto* fresh = new PositionDisplay(&impl());
    fresh->setOpacity(0.5f);
    fresh->setWanderExtentFactor(1.5f);
    fresh->setNavigationPointHeightFactor(0.25f);
    fresh->setMode(AutoPanModeDefault);
    SimpleMarkerSymbol custom(QColor(1, 2, 3), 12, SimpleMarkerSymbolStyleSquare);
    fresh->setDefaultSymbol(custom);
    // The symbol is held but not yet reported: the getter stays empty until the link below.
    EXPECT_TRUE(fresh->defaultSymbol().isEmpty());

    QSignalSpy modes(fresh, &PositionDisplay::modeChanged);
    // The link is the moment when the held settings are pushed to the engine, so everything above
    // has to be set before it.
    fresh->get_impl()->attach(&impl());
    EXPECT_EQ(fresh->mode(), AutoPanModeDefault);
    EXPECT_EQ(modes.size(), 1);
    EXPECT_EQ(engine_display().mode(), 1);
    // 0.5 × 255 = 127.5, and the fraction is cut off.
    EXPECT_EQ(engine_display().opacity(), 127);
    // The 1.5 stored above is limited to 1 at the link, while 0.25 is within range and passes
    // unchanged.
    EXPECT_EQ(fresh->wanderExtentFactor(), 1.0f);
    EXPECT_EQ(fresh->navigationPointHeightFactor(), 0.25f);
    EXPECT_EQ(engine_display().default_symbol(), custom.get_impl()->engine_symbol());
    EXPECT_FALSE(fresh->defaultSymbol().isEmpty());
    // Linking alone shows nothing; the graphics wait for the first fix.
    EXPECT_FALSE(engine_display().show_location());
    EXPECT_FALSE(engine_display().show_accuracy());
    EXPECT_FALSE(engine_display().show_ping());

    // Linked: an empty symbol changes nothing.
    fresh->setDefaultSymbol(MarkerSymbol());
    EXPECT_EQ(engine_display().default_symbol(), custom.get_impl()->engine_symbol());
    // This opacity comes to 300 on the engine's scale, and only the low byte is kept: 300 - 256 =
    // 44.
    fresh->setOpacity(1.0f / 255.0f * 300.0f);
    EXPECT_EQ(engine_display().opacity(), 300 & 0xff);
}

TEST_F(PositionDisplay_on_map, FixesAreProjectedToTheMapAsProjDoes)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
    // EPSG:4326 puts latitude first; normalizing makes PROJ take longitude first, the order used
    // below. It returns a new object, so both this one and raw have to be destroyed.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    int second = 0;
    for (const auto& [lon, lat] :
        { std::pair { 0.001, 0.002 }, std::pair { 10.5, 50.25 }, std::pair { -179.5, -80.0 } }) {
        // A new second for each fix keeps it from being taken for a repeat.
        source.send(fix(lon, lat, ++second));
        const PJ_COORD expected = proj_trans(transformation, PJ_FWD, proj_coord(lon, lat, 0, 0));
        EXPECT_NEAR(shown().x(), expected.xy.x, 1e-6) << lon;
        EXPECT_NEAR(shown().y(), expected.xy.y, 1e-6) << lat;
        EXPECT_EQ(shown().spatialReference().wkid(), 3857);
    }
    proj_destroy(transformation);
    proj_destroy(raw);
    proj_context_destroy(context);
    EXPECT_TRUE(engine_display().show_location());
    EXPECT_TRUE(engine_display().show_accuracy());
}

TEST_F(PositionDisplay_on_map, OnlyTheSameCoordinateAndTimeRepeatAFix)
{
    struct Step
    {
        QGeoPositionInfo info;
        bool accepted;
    };
    // A fix is a repeat only when coordinate and time both equal those of the last accepted one.
    // Speed does not count, so the sixth step is dropped although its speed is new. The later
    // coordinates fail on a NaN, on a latitude above 90 and on an infinite longitude.
    const Step steps[] = {
        { fix(0.001, 0.001, 1, 5.0), true },
        // No speed after a fix with one: still a fix of its own.
        { fix(0.002, 0.002, 2), true },
        { fix(0.002, 0.002, 2), false },
        { fix(0.002, 0.002, 3), true },
        { fix(0.003, 0.002, 3), true },
        { fix(0.003, 0.002, 3, 7.0), false },
        // A height makes another coordinate, as QGeoCoordinate compares.
        { QGeoPositionInfo(QGeoCoordinate(0.002, 0.003, 120), start.addSecs(3)), true },
        { QGeoPositionInfo(QGeoCoordinate(0.002, 0.003, 120), start.addSecs(3)), false },
        { QGeoPositionInfo(QGeoCoordinate(std::nan(""), 1), start), false },
        { QGeoPositionInfo(QGeoCoordinate(95, 1), start), false },
        { QGeoPositionInfo(QGeoCoordinate(1, INFINITY), start), false },
        { QGeoPositionInfo(), false },
        // A good coordinate without an instant is no fix either.
        { QGeoPositionInfo(QGeoCoordinate(0.004, 0.004), QDateTime()), false },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // An accepted fix shows the position graphic again.
        engine_display().set_show_location(false);
        source.send(steps[i].info);
        EXPECT_EQ(engine_display().show_location(), steps[i].accepted) << i;
    }
}

TEST_F(PositionDisplay_on_map, BadAttributesAndFloodsStayBounded)
{
    QGeoPositionInfo info = fix(0.01, 0.01, 1);
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, std::nan(""));
    info.setAttribute(QGeoPositionInfo::Direction, INFINITY);
    info.setAttribute(QGeoPositionInfo::GroundSpeed, -INFINITY);
    source.send(info);
    // Attributes that are not finite must not cost the fix its position.
    EXPECT_FALSE(shown().isEmpty());
    // Times start at second 10 and differ by one second, so none of the 10000 fixes is dropped as
    // a repeat, even though the places recur every 100.
    for (int i = 0; i < 10000; ++i)
        source.send(fix(0.001 * (i % 100), 0.001, 10 + i));
    // The last fix has i = 9999, and 9999 % 100 = 99, so it lies at 0.099 degrees, about 11020.6 m
    // east.
    EXPECT_NEAR(shown().x(), 0.001 * 99 * 111319.49079327357, 1e-3);
}

TEST_F(PositionDisplay_on_map, FixesFromOtherThreadsAreTakenOnTheDisplaysThread)
{
    // The display keeps no lock: whatever thread a fix comes from, the
    // display's own thread takes it, after the fixes before it.
    QThread worker;
    worker.start();
    Fixture_position_source far_source;
    // The source now lives in the worker, so its signals are emitted there and not on the
    // display's thread.
    far_source.moveToThread(&worker);
    display->setPositionSource(&far_source);
    // The blocking call returns only after the fix has been sent, which puts it ahead of the one
    // from the second thread.
    QMetaObject::invokeMethod(
        &far_source, [&] { far_source.send(fix(0.001, 0.002, 1)); }, Qt::BlockingQueuedConnection);
    // Calls the slot straight from a foreign thread, with no signal or connection to move the call
    // across.
    std::thread direct([this] { display->get_impl()->on_position_changed(fix(0.003, 0.004, 2)); });
    direct.join();
    // Both fixes are still queued, as this thread has not handled any events since.
    EXPECT_TRUE(shown().isEmpty());

    // Delivers the queue by hand. The fixes are taken in order, so the second one, at 0.003
    // degrees, is what remains shown.
    QCoreApplication::sendPostedEvents(display->get_impl());
    const double metres_per_degree = 111319.49079327357;
    EXPECT_NEAR(shown().x(), 0.003 * metres_per_degree, 1e-3);
    EXPECT_TRUE(engine_display().show_location());
    // The thread must have ended before it goes out of scope: destroying a running QThread aborts
    // the program.
    worker.quit();
    worker.wait();
}

TEST_F(PositionDisplay_on_map, FirstFixZoomsInOnce)
{
    display->setMode(AutoPanModeDefault);
    // 5000 is already closer in than the zoom scale of 10000, so this fix must not start a zoom.
    map.setScale(5000);
    source.send(fix(0.001, 0.001, 1));
    EXPECT_FALSE(animating(Animator::zoom_to_scale_kind));
    finish_animations();

    map.setScale(50000);
    // The place is the same but the time is new, so the fix is accepted. The earlier fix that had
    // no need to zoom did not use up the one zoom.
    source.send(fix(0.001, 0.001, 2));
    EXPECT_TRUE(animating(Animator::zoom_to_scale_kind));
    advance(0);
    advance(0.5);
    // Partway through, the scale must lie strictly between start and target, which rules out a
    // jump.
    EXPECT_GT(map.scale(), 10000);
    EXPECT_LT(map.scale(), 50000);
    finish_animations();
    EXPECT_NEAR(map.scale(), 10000, 1e-6);
    EXPECT_NEAR(centre().x(), shown().x(), 1e-3);

    // Once: the next fix does not zoom again until the mode goes Off.
    map.setScale(50000);
    source.send(fix(0.001, 0.001, 3));
    EXPECT_FALSE(animating(Animator::zoom_to_scale_kind));
    // Passing through Off is what allows the zoom again, and the fix after it starts one.
    display->setMode(AutoPanModeOff);
    display->setMode(AutoPanModeDefault);
    source.send(fix(0.001, 0.001, 4));
    EXPECT_TRUE(animating(Animator::zoom_to_scale_kind));
}

TEST_F(PositionDisplay_on_map, LeavingTheTurningModesTurnsTheMapBack)
{
    for (const AutoPanMode from : { AutoPanModeNavigation, AutoPanModeCompass })
        for (const AutoPanMode to : { AutoPanModeDefault, AutoPanModeOff }) {
            display->setMode(from);
            // Set on the engine because map.setRotation would itself end auto-pan in modes other
            // than 1, and the change of mode under test would be lost.
            engine().set_rotation(30);
            ASSERT_NEAR(map.rotation(), 30, 1e-9);
            display->setMode(to);
            finish_animations();
            EXPECT_NEAR(map.rotation(), 0, 1e-9) << from << " " << to;
            EXPECT_EQ(display->mode(), to);
        }
    // Default mode does not turn the map, so a rotation found on leaving it belongs to the user
    // and must stay at 30.
    display->setMode(AutoPanModeDefault);
    engine().set_rotation(30);
    display->setMode(AutoPanModeOff);
    finish_animations();
    EXPECT_NEAR(map.rotation(), 30, 1e-9);
}

TEST_F(PositionDisplay_on_map, CompassReadingsReachTheEngine)
{
    // Static because the sensor manager keeps the pointer beyond this test. The check below avoids
    // registering twice when the test is repeated in one process.
    static Dummy_compass_factory factory;
    if (!QSensorManager::isBackendRegistered(QCompass::type, "tf.dummy"))
        QSensorManager::registerBackend(QCompass::type, "tf.dummy", &factory);
    QCompass compass;
    // The identifier must be set before connecting, as it decides which backend the compass gets.
    compass.setIdentifier("tf.dummy");
    ASSERT_TRUE(compass.connectToBackend());
    ASSERT_TRUE(compass.start());
    QSignalSpy changed(display, &PositionDisplay::compassSensorChanged);
    display->setCompass(&compass);
    // As with the source, null is ignored and sends no signal.
    display->setCompass(nullptr);
    EXPECT_EQ(display->compass(), &compass);
    EXPECT_EQ(changed.size(), 1);
    // connectToBackend above made the factory create this backend, so last is set by now.
    factory.last->send(72.5);
    EXPECT_FLOAT_EQ(engine_display().compass_azimuth(), 72.5f);
}

TEST(PositionDisplayTest, FixesBeforeTheMapIsReadyAreDropped)
{
    VexaRuntimeQt::test::Input_view view;
    Map map;
    // A view alone does not make the map ready: there are no graphics and no layer yet.
    map.implementation()->attach_view(&view);
    PositionDisplay* display = map.positionDisplay();
    ASSERT_NE(display, nullptr);
    Fixture_position_source source;
    display->setPositionSource(&source);

    // The message handler is a plain function pointer, so its lambda can capture nothing and needs
    // a static list. Clearing it drops what an earlier run in the same process left behind.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              if (type == QtDebugMsg)
                  messages.append(text);
          });
    source.send(fix(1, 1, 1));
    // The old handler goes back before any check, so failures are reported in the usual way.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(messages.contains("Map not ready"));
    EXPECT_TRUE(display->get_impl()->current_location().isEmpty());
}

TEST(PositionDisplayTest, GeographicMapTakesFixesAsTheyCome)
{
    VexaRuntimeQt::test::Input_view view;
    Map map;
    map.implementation()->attach_view(&view);
    map.implementation()->engine_map()->graphics_ready();
    // This layer's reference makes the map geographic. Being declared after the map, it is
    // destroyed first, the same order that the fixture's TearDown keeps.
    std::unique_ptr<Layer> layer(
        VexaRuntimeQt::test::fixture_layer(VexaRuntimeQt::test::engine_graphics_layer(4326, -180, -90, 180, 90)));
    ASSERT_TRUE(map.addLayer(layer.get()));
    map.implementation()->engine_map()->pulse();
    ASSERT_TRUE(map.isMapReady());
    EXPECT_EQ(map.mapUnits(), "Degree");
    PositionDisplay* display = map.positionDisplay();
    Fixture_position_source source;
    display->setPositionSource(&source);
    for (const auto& [lon, lat] : { std::pair { 10.5, 50.25 }, std::pair { -179.75, 89.5 } }) {
        // int(lon) gives seconds 10 and -179. The second fix is therefore older than the first and
        // is still accepted: times have to differ, not to grow.
        source.send(fix(lon, lat, int(lon)));
        const Point shown = display->get_impl()->current_location();
        // Compared exactly, because no projection takes place and the numbers must come through
        // unchanged.
        EXPECT_EQ(shown.x(), lon);
        EXPECT_EQ(shown.y(), lat);
        EXPECT_EQ(shown.spatialReference().wkid(), 4326);
    }
}
