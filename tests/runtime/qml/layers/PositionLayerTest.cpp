// The position layer from QML's side: its PositionSource element, set once
// per element and refused when it is something else, and the bridge that
// turns the element's positions into Qt Positioning's, with attributes only
// where their flags say so; and a checked-in NMEA log replayed through a
// real PositionSource reaching the bridge.

#include "MapFixture.h"

#include "LogCapture.h"

#include "layers/QmlPositionLayer.h"
#include "layers/QmlPositionSource.h"

#include <QGeoPositionInfo>
#include <QSignalSpy>

namespace {

// A stand-in for the element: the properties and methods the bridge uses,
// with counts of the calls; its "position" property signals positionChanged
// as the element's does.
const char* const fakeSource = R"(
import QtPositioning 5.15
QtObject {
    property bool active: false
    property int updateInterval: 250
    property int supportedPositioningMethods: 1
    property int starts: 0
    property int stops: 0
    property int updates: 0
    property var updateArguments: []
    property QtObject position: QtObject {
        property var coordinate: QtPositioning.coordinate()
        property date timestamp: new Date(Date.UTC(2027, 0, 1, 12, 0, 0))
        property bool directionValid: true
        property real direction: 90
        property bool speedValid: false
        property real speed: 5
        property bool horizontalAccuracyValid: true
        property real horizontalAccuracy: 3
        property bool verticalSpeedValid: false
        property real verticalSpeed: 1
        property bool verticalAccuracyValid: false
        property real verticalAccuracy: 2
    }
    function start() { ++starts }
    function stop() { ++stops }
    function update() { ++updates; updateArguments = Array.prototype.slice.call(arguments) }
})";

} // namespace

// The signal count runs through the whole test: 1 after the element is set twice, 2 after null, 3
// after the refused object. A step added in between shifts the later numbers.
TEST_F(MapFixture, positionSourceElementsOfTheLayer)
{
    auto* layer = make<QmlPositionLayer>(QStringLiteral("PositionLayer {}"));
    auto* element = make(QStringLiteral("import QtPositioning 5.15\nPositionSource { active: false }"));
    ASSERT_TRUE(layer && element);
    QSignalSpy changed(layer, &QmlPositionLayer::positionSourceChanged);
    layer->setDeclarativePositionSource(element);
    // Taken before the element is set again, so that the comparison below is between pointers: a
    // bridge deleted and rebuilt for the same element would show up as a different list.
    const auto bridges = layer->findChildren<QmlPositionSource*>();
    layer->setDeclarativePositionSource(element);
    EXPECT_EQ(changed.count(), 1) << "the same element again changes nothing";
    EXPECT_EQ(layer->positionSource(), element);
    EXPECT_EQ(layer->findChildren<QmlPositionSource*>(), bridges);
    ASSERT_EQ(bridges.size(), 1);

    layer->setDeclarativePositionSource(nullptr);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(layer->positionSource(), nullptr);
    // The bridge has to be gone as soon as the setter returns; no event loop runs here that could
    // carry out a deferred delete.
    EXPECT_TRUE(layer->findChildren<QmlPositionSource*>().isEmpty());

    QObject plain;
    {
        LogCapture log;
        layer->setDeclarativePositionSource(&plain);
        EXPECT_TRUE(log.contains(QStringLiteral("Not a QDeclarativePositionSource")));
    }
    EXPECT_EQ(changed.count(), 3) << "a refused object still signals";
    // The source was null before the refused object and is null after it, so positionSourceChanged
    // does not imply that the value differs.
    EXPECT_EQ(layer->positionSource(), nullptr);

    // Declared inside the layer, the element is its source.
    auto* declared = make<QmlPositionLayer>(
        QStringLiteral("import QtPositioning 5.15\nPositionLayer { PositionSource { active: false } }"));
    ASSERT_TRUE(declared);
    ASSERT_TRUE(declared->positionSource());
    // Checked by class name, which needs no header of the element's class.
    EXPECT_TRUE(declared->positionSource()->inherits("QDeclarativePositionSource"));
}

TEST_F(MapFixture, positionLayerSettersAndSymbols)
{
    QmlPositionLayer layer;
    QSignalSpy trail(&layer, &QmlPositionLayer::showTrailChanged);
    QSignalSpy trailSymbol(&layer, &QmlPositionLayer::trailSymbolChanged);
    // Inverting the current value signals whatever the default is; the next line writes the value
    // already held and must stay silent, which leaves the count at 1.
    layer.setShowTrail(!layer.showTrail());
    layer.setShowTrail(layer.showTrail());
    EXPECT_EQ(trail.count(), 1);
    {
        LogCapture log;
        layer.setTrailSymbol(nullptr);
        layer.setDefaultSymbol(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("trailSymbol")));
        EXPECT_TRUE(log.contains(QStringLiteral("defaultSymbol")));
    }
    EXPECT_EQ(trailSymbol.count(), 1) << "object setters always signal";
    {
        LogCapture log;
        // Two different modes are asked for in turn, so at least one of them differs from the
        // current mode and the message must appear whichever mode the layer starts in.
        layer.setRenderingMode(QmlEnums::RenderingModeStatic);
        layer.setRenderingMode(QmlEnums::RenderingModeDynamic);
        EXPECT_TRUE(log.contains(QStringLiteral("Unable to change the rendering mode")));
    }
    EXPECT_EQ(layer.layerType(), QmlEnums::LayerTypePosition) << "the position layer stays";
}

// The bridge is built directly on the fake element, without a layer, so each value it reports can
// be traced to a property in fakeSource and each call to a counter there.
TEST_F(MapFixture, theBridgeReadsTheElement)
{
    QObject* element = make(QString::fromLatin1(fakeSource));
    ASSERT_TRUE(element);
    QmlPositionSource bridge(element, nullptr);
    // The fake starts with an empty coordinate. Its timestamp is valid, but QGeoPositionInfo is
    // valid only when both are.
    EXPECT_FALSE(bridge.lastKnownPosition().isValid()) << "before any valid position";
    EXPECT_EQ(bridge.minimumUpdateInterval(), 250);
    EXPECT_EQ(int(bridge.supportedPositioningMethods()), 1);
    EXPECT_EQ(bridge.error(), QGeoPositionInfoSource::NoError);

    bridge.startUpdates();
    bridge.stopUpdates();
    bridge.requestUpdate(5000);
    EXPECT_EQ(element->property("starts").toInt(), 1);
    EXPECT_EQ(element->property("stops").toInt(), 1);
    EXPECT_EQ(element->property("updates").toInt(), 1);
    // A QML var that holds a JavaScript array reaches C++ as a QJSValue, hence the conversion
    // before the list can be examined.
    EXPECT_TRUE(element->property("updateArguments").value<QJSValue>().toVariant().toList().isEmpty())
        << "update is called without the timeout";

    QList<QGeoPositionInfo> infos;
    QObject::connect(
        &bridge, &QGeoPositionInfoSource::positionUpdated, [&](const QGeoPositionInfo& info) { infos.append(info); });
    // Signalled by hand, as nothing assigns the "position" property itself: changing a value
    // inside the object it points to, as done further down, does not emit positionChanged.
    QMetaObject::invokeMethod(element, "positionChanged");
    ASSERT_EQ(infos.size(), 1) << "an invalid position is reported too";
    EXPECT_FALSE(infos.first().isValid());
    EXPECT_FALSE(bridge.lastKnownPosition().isValid()) << "but not kept";

    auto* position = element->property("position").value<QObject*>();
    position->setProperty("coordinate", QVariant::fromValue(QGeoCoordinate(34, -117)));
    QMetaObject::invokeMethod(element, "positionChanged");
    ASSERT_EQ(infos.size(), 2);
    // A reference into infos, good only until the next position is appended.
    const QGeoPositionInfo& info = infos.last();
    EXPECT_TRUE(info.isValid());
    EXPECT_EQ(info.coordinate(), QGeoCoordinate(34, -117));
    // JavaScript counts months from 0 and QDate from 1, so month 0 in the fake is month 1 here.
    // Both sides are in UTC, which keeps the result independent of the machine's time zone.
    EXPECT_EQ(info.timestamp(), QDateTime(QDate(2027, 1, 1), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(info.attribute(QGeoPositionInfo::Direction), 90);
    EXPECT_EQ(info.attribute(QGeoPositionInfo::HorizontalAccuracy), 3);
    // The fake gives these three non-zero values (5, 1 and 2) with their flags false, so a bridge
    // that copied values without reading the flags would fail here.
    for (auto attribute :
        { QGeoPositionInfo::GroundSpeed, QGeoPositionInfo::VerticalSpeed, QGeoPositionInfo::VerticalAccuracy })
        EXPECT_FALSE(info.hasAttribute(attribute)) << "flag false: " << attribute;
    EXPECT_EQ(bridge.lastKnownPosition().coordinate(), QGeoCoordinate(34, -117));

    QSignalSpy active(&bridge, &QmlPositionSource::activeChanged);
    element->setProperty("active", true);
    ASSERT_EQ(active.count(), 1);
    EXPECT_TRUE(active.first().first().toBool());
}

// A real PositionSource replaying the checked-in log: its fixes reach the
// bridge at 34 N, 117 W.
TEST_F(MapFixture, anNmeaLogReachesTheBridge)
{
    // TF_SOURCE_DIR has to be a string literal, since it is joined to the rest of the path at
    // compile time. The line break after the import separates it from the element.
    QObject* element = make(QStringLiteral("import QtPositioning 5.15\n"
                                           "PositionSource { updateInterval: 100; nmeaSource: \"file://%1\" }")
                                .arg(QStringLiteral(TF_SOURCE_DIR "/tests/data/runtime/qml/fixes_34n_117w.nmea")));
    ASSERT_TRUE(element);
    QmlPositionSource bridge(element, nullptr);
    QList<QGeoPositionInfo> infos;
    QObject::connect(
        &bridge, &QGeoPositionInfoSource::positionUpdated, [&](const QGeoPositionInfo& info) { infos.append(info); });
    bridge.startUpdates();
    // An invalid position never becomes the last known one, so this waits for a real fix and not
    // merely for the first report.
    ASSERT_TRUE(serveUntil([&] { return bridge.lastKnownPosition().isValid(); }, 15000));
    const QGeoCoordinate fix = bridge.lastKnownPosition().coordinate();
    // NMEA writes angles as degrees and minutes, so the conversion may round; 1e-9 degrees is
    // about a tenth of a millimetre on the ground.
    EXPECT_NEAR(fix.latitude(), 34, 1e-9);
    EXPECT_NEAR(fix.longitude(), -117, 1e-9);
    bridge.stopUpdates();
}

// Lines with wrong checksums, impossible coordinates (95 N, 185 W), cut short
// or not NMEA at all come first in the log: none of them becomes a fix, and
// the good lines after them still do.
TEST_F(MapFixture, badNmeaLinesNeverBecomeFixes)
{
    QObject* element = make(QStringLiteral("import QtPositioning 5.15\n"
                                           "PositionSource { updateInterval: 100; nmeaSource: \"file://%1\" }")
                                .arg(QStringLiteral(TF_SOURCE_DIR "/tests/data/runtime/qml/bad_lines_then_34n_117w.nmea")));
    ASSERT_TRUE(element);
    QmlPositionSource bridge(element, nullptr);
    QList<QGeoCoordinate> fixes;
    QObject::connect(&bridge, &QGeoPositionInfoSource::positionUpdated, [&](const QGeoPositionInfo& info) {
        // The bridge passes invalid positions on as well; those are not fixes and are left out.
        if (info.coordinate().isValid())
            fixes.append(info.coordinate());
    });
    bridge.startUpdates();
    ASSERT_TRUE(serveUntil([&] { return bridge.lastKnownPosition().isValid(); }, 15000));
    bridge.stopUpdates();
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(fixes.isEmpty());
    // Each collected fix is checked, not just the last known position: a wrong one from an early
    // line would be overwritten there by the good ones that follow.
    for (const QGeoCoordinate& fix : fixes) {
        EXPECT_NEAR(fix.latitude(), 34, 1e-9);
        EXPECT_NEAR(fix.longitude(), -117, 1e-9);
    }
}
