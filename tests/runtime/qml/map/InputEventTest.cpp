// The map's input events: the four uncreatable types, positions, the map
// point, modifiers and accepted, fed to the public map as the view item
// feeds it, and the event objects' short life.

#include "MapFixture.h"

#include "geometry/QmlPoint.h"
#include "map/QmlKeyEvent.h"
#include "map/QmlMouseEvent.h"
#include "map/QmlWheelEvent.h"

#include "geometry/Envelope.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlProperty>
#include <QWheelEvent>

namespace InputEventTest {

// Feeds hand-built Qt mouse, wheel and key events to the QML event wrappers, and to the map's
// implementation so that the handlers of a QML Map run. The small helpers build the events of one
// left-button drag, which a test sends as press, move and release before it steps the map and
// compares the extent's centre or the resolution. What a handler writes to accepted decides
// whether the map goes on to pan or zoom, so the tests run the same gesture once taken and once
// untaken.
QWheelEvent wheelAt(QPointF at, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QWheelEvent(at, at, QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
}

void press(VexaRuntimeQt::Map_impl& impl, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    impl.mouse_press_event(event, false);
}

void move(VexaRuntimeQt::Map_impl& impl, QPointF at)
{
    // A move is caused by no button, but the left one is listed as held, which is what makes it
    // part of a drag.
    QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    impl.mouse_move_event(event, false);
}

void release(VexaRuntimeQt::Map_impl& impl, QPointF at)
{
    // Qt reports a release with the released button as the cause and already absent from the held
    // ones, hence NoButton as the second value.
    QMouseEvent event(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    impl.mouse_release_event(event, false);
}

// Horizontal middle of the visible extent in map units. A sideways pan shows up here as a plain
// shift.
double centreX(const VexaRuntimeQt::Map& map)
{
    const VexaRuntimeQt::Envelope extent = map.extent();
    return (extent.xMin() + extent.xMax()) / 2;
}

} // namespace InputEventTest

using namespace InputEventTest;

TEST_F(MapFixture, inputEventTypesAreNotCreatable)
{
    for (const char* type : { "InputEvent", "MouseEvent", "WheelEvent", "KeyEvent" }) {
        QQmlComponent component(engine.get());
        component.setData(QByteArray("import Terrix.Velkit.Runtime 1.0\n") + type + " {}", QUrl("qrc:/t.qml"));
        // create() returns null when the document has errors, and the reason is then in
        // errorString().
        std::unique_ptr<QObject> object(component.create());
        EXPECT_FALSE(object) << type;
        EXPECT_TRUE(component.errorString().contains(QStringLiteral("The Terrix type %1 is not creatable").arg(type)))
            << qPrintable(component.errorString());
    }
}

TEST_F(MapFixture, mousePositionsRoundAndWheelPositionsTruncate)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(10.6, 20.4), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QmlMouseEvent mouseEvent(mouse, map);
    // 10.6 becomes 11 and 20.4 becomes 20, while the wheel event further down turns the same 10.6
    // into 10. The map coordinates follow the whole pixel, not the fractional position, so the
    // expected point is taken at (11, 20).
    EXPECT_EQ(mouseEvent.x(), 11);
    EXPECT_EQ(mouseEvent.y(), 20);
    EXPECT_EQ(mouseEvent.button(), int(Qt::LeftButton));
    EXPECT_TRUE(mouseEvent.modifiers() & Qt::ShiftModifier);
    const VexaRuntimeQt::Point expected = map->rtMap()->toMapPoint(11, 20);
    EXPECT_DOUBLE_EQ(mouseEvent.mapX(), expected.x());
    EXPECT_DOUBLE_EQ(mouseEvent.mapY(), expected.y());
    // Two calls give two distinct objects with equal values. The test owns both and has to free
    // them.
    std::unique_ptr<QmlPoint> first(mouseEvent.mapPoint());
    std::unique_ptr<QmlPoint> second(mouseEvent.mapPoint());
    EXPECT_NE(first.get(), second.get());
    EXPECT_DOUBLE_EQ(first->x(), second->x());
    EXPECT_EQ(first->pointValue().spatialReference().wkid(), 3857);

    QWheelEvent wheel = wheelAt(QPointF(10.6, 20.4), 120);
    QmlWheelEvent wheelEvent(wheel, map);
    EXPECT_EQ(wheelEvent.x(), 10);
    EXPECT_EQ(wheelEvent.y(), 20);
    EXPECT_EQ(wheelEvent.angleDelta(), QPoint(0, 120));
    EXPECT_DOUBLE_EQ(wheelEvent.mapX(), map->rtMap()->toMapPoint(10, 20).x());

    // accepted is the wrapped event's own flag, both ways.
    mouse.setAccepted(false);
    // The wrapper was built before this change and still sees it, so it reads the event itself and
    // keeps no copy of the flag. The event must therefore outlive the wrapper.
    EXPECT_FALSE(mouseEvent.isAccepted());
    mouseEvent.setAccepted(true);
    EXPECT_TRUE(mouse.isAccepted());

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"), true, 2);
    QmlKeyEvent keyEvent(key);
    EXPECT_EQ(keyEvent.key(), int(Qt::Key_Plus));
    EXPECT_EQ(keyEvent.text(), QStringLiteral("+"));
    EXPECT_TRUE(keyEvent.isAutoRepeat());
    EXPECT_EQ(keyEvent.count(), 2);

    // Without a map item the point is empty.
    QmlMouseEvent alone(mouse, nullptr);
    // Without a map there is nothing to convert the pixel with, so the coordinate is NaN and not
    // 0, which would be a real place.
    EXPECT_TRUE(std::isnan(alone.mapX()));
}

TEST_F(MapFixture, handlersSeeTheEventAndMayTakeIt)
{
    // Animation is off because the zoom check at the end stops at the first changed resolution,
    // and an animated zoom would stop it at a value in between. The handler copies what it needs
    // into plain properties, since the event object itself does not last. wasAccepted starts as
    // true and x0 as -1, so a handler that never ran cannot pass for one that did.
    auto* map = make<QmlMap>(QStringLiteral(
        "Map { width: 400; height: 300; animationMode: Enums.AnimationModeNoAnimation\n"
        "  property bool takePress: false\n property bool takeWheel: false\n"
        "  property var kept: null\n property int presses: 0\n property int wheels: 0\n"
        "  property bool wasAccepted: true\n property bool shift: false\n property double mapX: 0\n"
        "  property int x0: -1\n"
        "  onMousePressed: { kept = mouse; presses++; wasAccepted = mouse.accepted; mouse.accepted = takePress;\n"
        "      shift = (mouse.modifiers & Qt.ShiftModifier) !== 0; mapX = mouse.mapPoint.x; x0 = mouse.x }\n"
        "  onMouseWheel: { wheels++; wheel.accepted = takeWheel }\n"
        "  TerrixLocalTiledLayer { path: \"%1\" } }")
                                 .arg(package(3857)));
    ASSERT_TRUE(map && makeReady(map));
    VexaRuntimeQt::Map_impl& impl = *map->rtMap()->implementation();

    // A taken press starts no pan.
    map->setProperty("takePress", true);
    // Both pans are measured from this centre. That works for the second one because the first
    // must leave it unchanged.
    const double start = centreX(*map->rtMap());
    press(impl, QPointF(100, 100), Qt::ShiftModifier);
    move(impl, QPointF(160, 100));
    release(impl, QPointF(160, 100));
    step(map);
    EXPECT_EQ(map->property("presses").toInt(), 1);
    // Qt constructs a mouse event as accepted, so false here means the flag was cleared before the
    // handler ran. A handler that leaves it alone does not take the press.
    EXPECT_FALSE(map->property("wasAccepted").toBool());
    EXPECT_TRUE(map->property("shift").toBool());
    EXPECT_EQ(map->property("x0").toInt(), 100);
    EXPECT_DOUBLE_EQ(map->property("mapX").toDouble(), map->rtMap()->toMapPoint(100, 100).x());
    EXPECT_DOUBLE_EQ(centreX(*map->rtMap()), start);
    // The kept event is gone with its emission.
    EXPECT_TRUE(map->property("kept").isNull() || !map->property("kept").value<QObject*>());

    // An untaken press pans by the drag.
    map->setProperty("takePress", false);
    const double resolution = map->resolution();
    press(impl, QPointF(100, 100));
    move(impl, QPointF(160, 100));
    release(impl, QPointF(160, 100));
    step(map);
    // The map follows the pointer: dragging 60 pixels to the right moves the centre 60 *
    // resolution to the left. One pixel of error is allowed.
    EXPECT_NEAR(centreX(*map->rtMap()), start - 60 * resolution, resolution);

    // A taken wheel event does not zoom; an untaken one does.
    map->setProperty("takeWheel", true);
    QWheelEvent taken = wheelAt(QPointF(200, 150), 120);
    impl.wheel_event(taken, false);
    step(map);
    EXPECT_EQ(map->property("wheels").toInt(), 1);
    EXPECT_DOUBLE_EQ(map->resolution(), resolution);
    map->setProperty("takeWheel", false);
    QWheelEvent untaken = wheelAt(QPointF(200, 150), 120);
    impl.wheel_event(untaken, false);
    ASSERT_TRUE(serveUntil([&] {
        step(map);
        return map->resolution() != resolution;
    }));
    // An angle of 120 is one notch of a common wheel, and one notch halves the resolution, which
    // is a zoom in by a factor of two.
    EXPECT_NEAR(map->resolution(), resolution / 2, resolution * 1e-6);
}
