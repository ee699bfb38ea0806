// The position layer on a public map the engine steps: fixes from Qt's own
// NMEA source over a buffer and from a test source, projected into a web
// Mercator map and not into a geographic one, with the location or the
// turned navigation marker, the trail and the track points.

#include "layers/PositionLayer.h"
#include "layers/Position_layer_impl.h"

#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "map/load_resource_image.h"
#include "map/runtime_start_up.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"

#include "Fixture_layer.h"
#include "Test_view.h"

#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace PositionLayerTest {

// A source of fixes the test emits itself.
class Test_source : public QObject
{
    Q_OBJECT

public:
    // Longitude comes first here, while QGeoCoordinate takes latitude first, so the two swap
    // places below. A negative speed or direction means that the fix lacks the attribute. Zero is
    // a real value: send(10.002, 0, 0, 90) carries a ground speed of 0, whereas send(10, 0)
    // carries no speed at all.
    void send(double longitude, double latitude, double speed = -1, double direction = -1)
    {
        QGeoPositionInfo fix(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
        if (speed >= 0)
            fix.setAttribute(QGeoPositionInfo::GroundSpeed, speed);
        if (direction >= 0)
            fix.setAttribute(QGeoPositionInfo::Direction, direction);
        emit positionUpdated(fix);
    }

signals:
    void positionUpdated(const QGeoPositionInfo& update);
};

// Members are built in the order they are declared and destroyed in reverse. The source therefore
// goes first, then the position layer and the base layer, and the map they were added to only
// after them, with its view last. Keep that order when adding a member.
class PositionLayerTest : public testing::Test
{
protected:
    // Brings the map up step by step: view, engine graphics, base layer, one pulse, and only then
    // the position layer. The source is connected last, so a fix sent by a test meets a map that
    // is ready and whose spatial reference the base layer has settled.
    void open_map(int wkid)
    {
        map.implementation()->attach_view(&view);
        engine().graphics_ready();
        // Half the width of the square base extent, in the units of the map: 90 degrees for wkid
        // 4326, otherwise 2e7 metres, which is nearly the half width of the Web Mercator world.
        const double half = wkid == 4326 ? 90 : 2e7;
        base.reset(fixture_layer(engine_graphics_layer(wkid, -half, -half, half, half)));
        ASSERT_TRUE(map.addLayer(base.get()));
        engine().pulse();
        ASSERT_TRUE(map.isMapReady());
        ASSERT_TRUE(map.addLayer(&layer));
        layer.setPositionSource(&source);
    }

    Vexa_runtimecore::Map_renderer::Map& engine() { return *map.implementation()->engine_map(); }
    Position_layer_impl& impl() { return *layer.position_implementation(); }

    // Looked up anew on each call, because a new fix can replace the marker with a graphic of
    // another id. Don't keep the pointer across a send.
    Graphic* marker() { return layer.graphic(impl().current_graphic_id()); }
    // Counts the trail segments, as the trail is what this layer draws as polylines. The
    // comparison adds 1 or 0 for each graphic.
    int polylines()
    {
        int count = 0;
        for (qint64 id : layer.graphicIds())
            count += layer.graphic(id)->geometry().geometryType() == GeometryTypePolyline;
        return count;
    }

    // The packaged pictures are registered before the layer loads them.
    bool started = runtime_start_up();
    Test_view view;
    Map map;
    std::unique_ptr<Layer> base;
    PositionLayer layer;
    Test_source source;
};

TEST_F(PositionLayerTest, SymbolsOfANewLayer)
{
    // The expected size comes from the packaged picture itself, so a picture of another size needs
    // no change here: one 50 wide would have to give a symbol 36 wide.
    const QImage location
        = load_resource_image(QStringLiteral("sdk_gps_location"), QStringLiteral("png"), QStringLiteral("gps"), true);
    ASSERT_FALSE(location.isNull());
    const PictureMarkerSymbol plain_location(location);
    EXPECT_FLOAT_EQ(layer.defaultSymbol().width(), plain_location.width() * 0.72f);
    EXPECT_FLOAT_EQ(layer.defaultSymbol().height(), plain_location.height() * 0.72f);
    EXPECT_EQ(layer.courseSymbol().alignment(), MarkerAngleAlignmentNorth);
    EXPECT_EQ(layer.defaultSymbol().alignment(), MarkerAngleAlignmentScreen);
    const SimpleMarkerSymbol track(layer.trackPointSymbol());
    EXPECT_EQ(track.color(), QColor(Qt::green));
    EXPECT_EQ(track.size(), 10);
    EXPECT_EQ(track.style(), SimpleMarkerSymbolStyleCircle);
    const SimpleLineSymbol trail(layer.trailSymbol());
    EXPECT_EQ(trail.color(), QColor(Qt::red));
    EXPECT_FLOAT_EQ(trail.width(), 2.0f);
    EXPECT_EQ(trail.style(), SimpleLineSymbolStyleSolid);
    EXPECT_EQ(layer.layerType(), 13);
}

TEST_F(PositionLayerTest, FixesInAWebMercatorMapAreProjectedWithTrailAndTrackPoints)
{
    open_map(3857);
    source.send(10, 0);
    EXPECT_TRUE(impl().projects_fixes());
    ASSERT_EQ(layer.numberOfGraphics(), 1);
    const qint64 first = impl().current_graphic_id();
    // Ten degrees on the equator of the Web Mercator sphere: 6378137 * 10 * pi / 180 =
    // 1113194.9079 metres.
    EXPECT_NEAR(Point(marker()->geometry()).x(), 1113194.9079, 1e-3);
    EXPECT_EQ(MarkerSymbol(marker()->symbol()).alignment(), MarkerAngleAlignmentScreen);

    // Moving at 3 m/s to the east: the navigation marker, turned to 90.
    source.send(10.001, 0, 3, 90);
    // The marker is replaced and not moved: the id of the first one is gone from the layer.
    EXPECT_FALSE(layer.graphicIds().contains(first));
    // The marker, one trail segment and one track point. The first fix alone gave just the marker,
    // as a segment needs two fixes.
    EXPECT_EQ(layer.numberOfGraphics(), 3);
    EXPECT_EQ(polylines(), 1);
    const MarkerSymbol course(marker()->symbol());
    EXPECT_EQ(course.alignment(), MarkerAngleAlignmentNorth);
    EXPECT_FLOAT_EQ(course.angle(), 90);

    // Standing still: the location marker again; no trail this time, the
    // track point still.
    layer.setShowTrail(false);
    // The direction is still 90 but the speed is 0, so it is the speed that picks the marker.
    source.send(10.002, 0, 0, 90);
    EXPECT_EQ(MarkerSymbol(marker()->symbol()).alignment(), MarkerAngleAlignmentScreen);
    // The marker, the old trail segment and two track points. Switching the trail off stops new
    // segments but leaves those already drawn.
    EXPECT_EQ(layer.numberOfGraphics(), 4);
    EXPECT_EQ(polylines(), 1);
}

TEST_F(PositionLayerTest, AGeographicMapTakesFixesUnprojected)
{
    open_map(4326);
    source.send(10, 20);
    EXPECT_FALSE(impl().projects_fixes());
    EXPECT_EQ(Point(marker()->geometry()).x(), 10);
    EXPECT_EQ(Point(marker()->geometry()).y(), 20);
}

TEST_F(PositionLayerTest, ANullSourceKeepsTheOldOneAndInvalidFixesAreIgnored)
{
    open_map(3857);
    // Made after open_map, which sets a source itself and would otherwise be counted.
    QSignalSpy changed(&layer, &PositionLayer::positionSourceChanged);
    layer.setPositionSource(nullptr);
    EXPECT_EQ(changed.count(), 0);
    // A default QGeoPositionInfo has neither a valid coordinate nor a timestamp, so it is not
    // valid.
    emit source.positionUpdated(QGeoPositionInfo());
    EXPECT_EQ(layer.numberOfGraphics(), 0);
    // Absurd coordinates project to nothing or are dropped; no crash.
    source.send(1e308, -1e308, 1e300, -1);
    source.send(std::nan(""), 0, 5, 1e9);
    source.send(10, 0);
    // Only a lower bound, since the absurd fixes above may or may not leave graphics behind. The
    // last fix must give the marker, which also shows that the source set before the null one is
    // still connected.
    EXPECT_GE(layer.numberOfGraphics(), 1);
    EXPECT_EQ(Point(marker()->geometry()).y(), 0);
}

// Frames a sentence as NMEA 0183 asks: the checksum is the exclusive or of the characters between
// the dollar sign and the asterisk, written as two upper-case hex digits. A sum of 7 becomes 07
// through the padding.
QByteArray nmea(const char* body)
{
    unsigned char sum = 0;
    for (const char* c = body; *c; ++c)
        sum ^= static_cast<unsigned char>(*c);
    return QByteArray("$") + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// The speeds are in knots: 5.8 is about 3 m/s, and the second sentence has 0.0 and an empty
// course. The layer must therefore end on the location marker.
TEST_F(PositionLayerTest, QtsNmeaSourceFeedsTheLayer)
{
    open_map(3857);
    // Two fixes a millisecond apart: the simulated source plays them at once.
    QByteArray sentences = nmea("GPRMC,120000.000,A,4807.038,N,01131.000,E,5.8,90.0,010126,,,A")
        + nmea("GPRMC,120000.001,A,4807.138,N,01131.100,E,0.0,,010126,,,A");
    QBuffer buffer(&sentences);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QNmeaPositionInfoSource nmea_source(QNmeaPositionInfoSource::SimulationMode);
    nmea_source.setDevice(&buffer);
    QSignalSpy fixes(&nmea_source, &QGeoPositionInfoSource::positionUpdated);
    layer.setPositionSource(&nmea_source);
    nmea_source.startUpdates();
    QElapsedTimer timer;
    timer.start();
    // A wait returns early when a fix arrives, so the loop ends soon after the second one. The 30
    // seconds only bound a run in which none come.
    while (fixes.count() < 2 && timer.elapsed() < 30000)
        fixes.wait(50);
    ASSERT_EQ(fixes.count(), 2);
    // The test source no longer feeds the layer.
    source.send(0, 0);
    // Two fixes give the marker, one trail segment and one track point. Had the fix at 0, 0 been
    // taken as well, a second segment and a second track point would make it five.
    EXPECT_EQ(layer.numberOfGraphics(), 3);
    EXPECT_EQ(polylines(), 1);
    EXPECT_EQ(MarkerSymbol(marker()->symbol()).alignment(), MarkerAngleAlignmentScreen);
}

} // namespace PositionLayerTest

#include "PositionLayerTest.moc"
