// The map's position display from QML's side, fed by a PositionSource that
// replays a checked-in NMEA log (fixes at 34 N, 117 W): the source and the
// compass it accepts, the position as one WGS 84 point and one projected
// point (beside PROJ), auto-pan ending with the source, and its settings.

#include "MapFixture.h"

#include "LogCapture.h"

#include "geometry/QmlPoint.h"
#include "geometry/QmlSpatialReference.h"
#include "map/QmlPositionDisplay.h"

#include <QSignalSpy>

#include <proj.h>

namespace {

// Connects a QML PositionSource that replays a recorded log to the map's position display and
// follows the fixes into geographic and projected points. The first test walks through the
// source's life in order: none, set but without a fix, running, stopped and finally replaced by an
// unsuitable object. At the two stages without a position, geoPoint is null and the log says why.
// The second test needs no position and checks which writes to the display emit signals and which
// values it refuses.
const QString nmeaLog = QStringLiteral("file://" TF_SOURCE_DIR "/tests/data/runtime/qml/fixes_34n_117w.nmea");

// Projects a WGS 84 position to Web Mercator with PROJ, which gives an expected value that does
// not come from the map. Arguments are longitude first.
QPointF mercator(double longitude, double latitude)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* projection = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
    // Without this, PROJ would read the first coordinate as latitude, the order EPSG:4326 defines.
    PJ* normalized = proj_normalize_for_visualization(context, projection);
    const PJ_COORD projected = proj_trans(normalized, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
    proj_destroy(normalized);
    proj_destroy(projection);
    proj_context_destroy(context);
    return { projected.xy.x, projected.xy.y };
}

} // namespace

TEST_F(MapFixture, positionDisplayFollowsAnNmeaPositionSource)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    QmlPositionDisplay* display = map->positionDisplay();
    ASSERT_TRUE(display);
    EXPECT_EQ(map->positionDisplay(), display) << "one display per map item";
    {
        LogCapture log;
        EXPECT_EQ(display->geoPoint(), nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("Null position source")));
    }

    QObject* source = make(QStringLiteral("import QtPositioning 5.15\n"
                                          "PositionSource { updateInterval: 100; nmeaSource: \"%1\" }")
                               .arg(nmeaLog));
    ASSERT_TRUE(source);
    QSignalSpy sourceChanged(display, &QmlPositionDisplay::positionSourceChanged);
    // The second call repeats the first and must be silent, so the count below is 1 and not 2.
    display->setPositionSource(source);
    display->setPositionSource(source);
    EXPECT_EQ(sourceChanged.count(), 1) << "the same source again emits nothing";
    EXPECT_EQ(display->positionSource(), source);
    {
        LogCapture log;
        EXPECT_EQ(display->geoPoint(), nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("Invalid GeoPositionInfo"))) << "before a fix";
    }

    QSignalSpy moved(display, &QmlPositionDisplay::geoPointChanged);
    // The source is known here only as a QObject, so its start method is called by name through
    // the meta-object.
    QMetaObject::invokeMethod(source, "start");
    // The replay delivers its fixes through the event loop, hence a wait with a generous limit in
    // place of a direct check.
    ASSERT_TRUE(serveUntil([&] { return moved.count() > 0; }, 15000));
    QmlPoint* geo = display->geoPoint();
    ASSERT_TRUE(geo);
    EXPECT_NEAR(geo->x(), -117, 1e-9);
    EXPECT_NEAR(geo->y(), 34, 1e-9);
    // The caller owns the spatial reference and frees it. The point it came from is kept by the
    // display, which hands out the same object again, so it must not be deleted here.
    std::unique_ptr<QmlSpatialReference> wgs84(geo->spatialReference());
    ASSERT_TRUE(wgs84);
    EXPECT_EQ(wgs84->wkid(), 4326);
    EXPECT_EQ(display->geoPoint(), geo) << "the same object on every read";
    QmlPoint* projected = display->mapPoint();
    ASSERT_TRUE(projected);
    const QPointF expected = mercator(-117, 34);
    EXPECT_NEAR(projected->x(), expected.x(), 1e-6);
    EXPECT_NEAR(projected->y(), expected.y(), 1e-6);
    EXPECT_EQ(display->mapPoint(), projected);

    // Going inactive ends auto-pan.
    display->setMode(QmlEnums::AutoPanModeDefault);
    EXPECT_EQ(display->mode(), QmlEnums::AutoPanModeDefault);
    QMetaObject::invokeMethod(source, "stop");
    // The mode is not written by the test: it falls back to off once the display notices that the
    // source has stopped.
    ASSERT_TRUE(serveUntil([&] { return display->mode() == QmlEnums::AutoPanModeOff; }, 5000));

    // Anything but a PositionSource drops the source and still signals.
    QObject plain;
    {
        LogCapture log;
        display->setPositionSource(&plain);
        EXPECT_TRUE(log.contains(QStringLiteral("Not a QDeclarativePositionSource")));
    }
    // One signal for the real source and one for dropping it. The refused object is not stored, so
    // the property reads null.
    EXPECT_EQ(sourceChanged.count(), 2);
    EXPECT_EQ(display->positionSource(), nullptr);
}

TEST_F(MapFixture, positionDisplaySettingsCompassAndSymbols)
{
    QmlMap* map = make<QmlMap>(QStringLiteral("Map { width: 100; height: 100 }"));
    ASSERT_TRUE(map);
    QmlPositionDisplay* display = map->positionDisplay();
    QSignalSpy ping(display, &QmlPositionDisplay::showPingChanged);
    // The value written is the one just read, so both signals come from writes that change
    // nothing.
    display->setShowPing(display->showPing());
    display->setShowPing(display->showPing());
    EXPECT_EQ(ping.count(), 2) << "show flags emit on every write";
    QSignalSpy zoom(display, &QmlPositionDisplay::zoomScaleChanged);
    // Again a write of the current value, but this one is compared and stays silent. The single
    // signal counted belongs to 5000, which must therefore differ from the default.
    display->setZoomScale(display->zoomScale());
    display->setZoomScale(5000);
    EXPECT_EQ(zoom.count(), 1) << "numeric settings compare";
    EXPECT_EQ(display->zoomScale(), 5000.0f);

    QObject* compass = make(QStringLiteral("import QtSensors 5.15\nCompass {}"));
    ASSERT_TRUE(compass);
    QSignalSpy compassChanged(display, &QmlPositionDisplay::compassChanged);
    display->setCompass(compass);
    EXPECT_EQ(display->compass(), compass);
    QObject* item = make(QStringLiteral("Item {}"));
    {
        LogCapture log;
        display->setCompass(item);
        EXPECT_TRUE(log.contains(QStringLiteral("Not a QML Compass")));
    }
    EXPECT_EQ(display->compass(), compass) << "a plain item changes nothing";
    // The refused item emits nothing and the old compass stays. This differs from the position
    // source, where a wrong object clears the property and signals.
    EXPECT_EQ(compassChanged.count(), 1);

    QSignalSpy accuracy(display, &QmlPositionDisplay::accuracySymbolChanged);
    {
        LogCapture log;
        display->setAccuracySymbol(nullptr);
        display->setPingSymbol(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("accuracySymbol")));
        EXPECT_TRUE(log.contains(QStringLiteral("pingSymbol")));
    }
    // A null symbol is reported in the log under the property's name, yet the change signal is
    // still emitted.
    EXPECT_EQ(accuracy.count(), 1);

    // A reset gives the next read a new display over the new public map.
    map->reset();
    EXPECT_NE(map->positionDisplay(), nullptr);
}
