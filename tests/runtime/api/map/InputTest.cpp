/*
 * Feeds hand-made mouse, wheel and key events to the map's handlers and checks the centre, the
 * resolution and the signals that follow. The events go straight to the implementation, and the
 * timers' handlers are called directly, so no test waits for real time. Expected distances rest on
 * the starting resolution of 10 map units per pixel: a drag of 16 pixels moves the centre by 160.
 * A drag shows in the centre with the opposite sign, because the content follows the pointer.
 */
#include "Navigated_map.h"

#include "hal/targets/Magnifier.h"
#include "labeling/values/ease.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QWheelEvent>

#include <climits>
#include <limits>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

class Input : public Navigated_map
{
protected:
    void SetUp() override
    {
        Navigated_map::SetUp();
        // Set after the base class has prepared the map. In this mode the tests read a zoom or key
        // pan right after the event, with no frame stepped.
        map.setAnimationMode(0);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt tells the button that changed from the buttons still held, so a release names its
        // button but holds none.
        QMouseEvent event(type, at, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        switch (type) {
        case QEvent::MouseButtonPress:
            impl().mouse_press_event(event, false);
            break;
        case QEvent::MouseMove:
            impl().mouse_move_event(event, false);
            break;
        case QEvent::MouseButtonRelease:
            impl().mouse_release_event(event, false);
            break;
        // Taken for the double click; any other event type passed in would end here too.
        default:
            impl().mouse_double_click_event(event, false);
            break;
        }
    }
    void wheel(QPointF at, int angle)
    {
        // Only the vertical angle is filled in; the pixel delta stays empty. Qt counts the angle
        // in eighths of a degree, so a usual wheel notch of 15 degrees is 120.
        QWheelEvent event(at, at, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        impl().wheel_event(event, false);
    }
    void key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        impl().key_press_event(event, false);
    }
};

TEST_F(Input, AClickIsReportedAfterTheDoubleClickInterval)
{
    QSignalSpy press(&map, &Map::mousePress);
    QSignalSpy release(&map, &Map::mouseRelease);
    QSignalSpy click(&map, &Map::mousePressRelease);
    QPointF clicked;
    // The event is passed by reference, so its position is copied while the signal is being
    // handled.
    QObject::connect(&map, &Map::mousePressRelease, [&clicked](QMouseEvent& event) { clicked = event.localPos(); });
    mouse(QEvent::MouseButtonPress, QPointF(40, 40));
    mouse(QEvent::MouseButtonRelease, QPointF(40, 40));
    EXPECT_EQ(press.count(), 1);
    EXPECT_EQ(release.count(), 1);
    // The release alone is not yet a click, since a second press may still make it a double click;
    // the running timer decides.
    EXPECT_EQ(click.count(), 0);
    ASSERT_TRUE(impl().click_timer().isActive());
    EXPECT_TRUE(impl().click_timer().isSingleShot());
    EXPECT_EQ(impl().click_timer().interval(), QGuiApplication::styleHints()->mouseDoubleClickInterval());
    impl().on_double_click_timer();
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(clicked, QPointF(40, 40));
}

TEST_F(Input, DoubleClicksZoomAboutThePointerAndAreNoClicks)
{
    QSignalSpy click(&map, &Map::mousePressRelease);
    QSignalSpy double_click(&map, &Map::mouseDoubleClick);
    const struct
    {
        Qt::MouseButton button;
        double resolution;
    } cases[] = { { Qt::LeftButton, 5 }, { Qt::RightButton, 10 } };
    // The second case starts from the first one's result: the left button halves 10 to 5, the
    // right one doubles 5 back to 10.
    for (const auto& c : cases) {
        // The map point under the pointer, which must still be there after the zoom.
        const Point under = map.toMapPoint(30, 90);
        mouse(QEvent::MouseButtonPress, QPointF(30, 90), c.button);
        mouse(QEvent::MouseButtonRelease, QPointF(30, 90), c.button);
        mouse(QEvent::MouseButtonDblClick, QPointF(30, 90), c.button);
        mouse(QEvent::MouseButtonRelease, QPointF(30, 90), c.button);
        // Called as if the interval had run out, to show that the first press and release are no
        // longer waiting to be reported as a click.
        impl().on_double_click_timer();
        EXPECT_NEAR(map.resolution(), c.resolution, 1e-9);
        const Point after = map.toMapPoint(30, 90);
        EXPECT_NEAR(after.x(), under.x(), 1e-6);
    }
    EXPECT_EQ(double_click.count(), 2);
    EXPECT_EQ(click.count(), 0);
}

TEST_F(Input, DragsPanPastTheToleranceAndReportTheExtentAtTheRelease)
{
    map.setPanToleranceEnabled(true);
    map.setPanTolerance(5);
    // The set-up's own extent change is reported first.
    frame();
    frame();
    QSignalSpy extent(&map, &Map::extentChanged);
    const Point before = centre();
    mouse(QEvent::MouseButtonPress, QPointF(50, 50));
    // Three pixels are within the tolerance of five, so the frame after this move leaves the
    // centre where it was.
    mouse(QEvent::MouseMove, QPointF(53, 50));
    frame();
    EXPECT_NEAR(centre().x(), before.x(), 1e-9);
    // Six pixels from the press pass the tolerance, and the pan then covers all six, 60 map units,
    // not just the last three.
    mouse(QEvent::MouseMove, QPointF(56, 50));
    frame();
    EXPECT_NEAR(centre().x(), before.x() - 60, 1e-6);
    EXPECT_TRUE(impl().is_interacting());
    mouse(QEvent::MouseMove, QPointF(66, 50));
    frame();
    // The extent has changed twice by now, but the report is held back while the button is down.
    EXPECT_EQ(extent.count(), 0);
    mouse(QEvent::MouseButtonRelease, QPointF(66, 50));
    frame();
    EXPECT_EQ(extent.count(), 1);
    EXPECT_FALSE(impl().is_interacting());
    EXPECT_NEAR(centre().x(), before.x() - 160, 1e-6);
}

TEST_F(Input, AnAcceptedPressPreventsHoldAndDrag)
{
    // Accepting the event in the slot claims the press: the hold timer does not start, and the
    // move of 30 pixels below does not pan.
    QObject::connect(&map, &Map::mousePress, [](QMouseEvent& event) { event.accept(); });
    const Point before = centre();
    mouse(QEvent::MouseButtonPress, QPointF(50, 50));
    EXPECT_FALSE(impl().press_and_hold_timer().isActive());
    mouse(QEvent::MouseMove, QPointF(80, 80));
    EXPECT_NEAR(centre().x(), before.x(), 1e-9);
}

TEST_F(Input, PressAndHoldShowsTheMagnifierThatPansAtTheEdges)
{
    auto magnifier = engine().magnifier();
    ASSERT_NE(magnifier, nullptr);
    map.setMagnifierOnPressAndHoldEnabled(true);
    QSignalSpy hold(&map, &Map::mousePressAndHold);
    QSignalSpy click(&map, &Map::mousePressRelease);
    mouse(QEvent::MouseButtonPress, QPointF(64, 64));
    ASSERT_TRUE(impl().press_and_hold_timer().isActive());
    EXPECT_EQ(impl().press_and_hold_timer().interval(), 800);
    // Stands for the 800 milliseconds running out.
    impl().on_press_and_hold_timer();
    EXPECT_EQ(hold.count(), 1);
    EXPECT_TRUE(magnifier->is_visible());
    const Point before = centre();
    // Still inside the view and away from its edges, so only the magnifier follows the pointer and
    // the map stays put.
    mouse(QEvent::MouseMove, QPointF(70, 66));
    EXPECT_NEAR(centre().x(), before.x(), 1e-9);
    EXPECT_FALSE(engine().is_animating());
    // Into the left band: the content moves right by the radius over half a
    // second.
    mouse(QEvent::MouseMove, QPointF(1, 64));
    EXPECT_TRUE(animating(Vexa_runtimecore::Map_renderer::Map_animator::pan_by_offset));
    // Half a second on curve 14.
    const double radius = impl().magnifier_radius();
    advance(0);
    advance(0.25);
    // After 0.25 of 0.5 seconds, the eased share of the radius in pixels, times 10 map units per
    // pixel.
    EXPECT_NEAR(before.x() - centre().x(), Vexa_runtimecore::Map_renderer::ease(14, 0.25, 0, radius, 0.5) * 10, 1e-3);
    finish_animations();
    EXPECT_NEAR(centre().x(), before.x() - impl().magnifier_radius() * 10, 1e-3);
    mouse(QEvent::MouseButtonRelease, QPointF(1, 64));
    // After a hold, the release reports the click at once; the double-click timer's handler is not
    // called here.
    ASSERT_EQ(click.count(), 1);
    EXPECT_FALSE(magnifier->is_visible());
}

TEST_F(Input, AMoveAwayAbandonsAPendingHold)
{
    QSignalSpy hold(&map, &Map::mousePressAndHold);
    mouse(QEvent::MouseButtonPress, QPointF(64, 64));
    mouse(QEvent::MouseMove, QPointF(90, 64));
    // The handler is called in spite of the move of 26 pixels, and must find that there is no
    // longer a hold to report.
    impl().on_press_and_hold_timer();
    EXPECT_EQ(hold.count(), 0);
}

TEST_F(Input, ThreeWheelNotchesMakeOneStep)
{
    // Two turns of 40 make 80, short of the 120 for a step, so the resolution stays at 10. The
    // third reaches 120 and halves it.
    for (int i = 0; i < 2; ++i)
        wheel(QPointF(64, 64), 40);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    wheel(QPointF(64, 64), 40);
    EXPECT_NEAR(map.resolution(), 5, 1e-9);
    // Direction 1 reverses the wheel: the same three turns now double the resolution from 5 to 10.
    map.setMouseWheelZoomDirection(1);
    for (int i = 0; i < 3; ++i)
        wheel(QPointF(64, 64), 40);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    // Huge turns and positions outside the view move nothing.
    wheel(QPointF(64, 64), INT_MIN);
    wheel(QPointF(-5, 64), 40 * 9);
    wheel(QPointF(std::numeric_limits<double>::quiet_NaN(), 3), 40 * 9);
    // INT_MIN has no positive counterpart in an int, and NaN fails any range comparison. The
    // result must still be a usable resolution, above zero and finite.
    EXPECT_GT(map.resolution(), 0);
    EXPECT_TRUE(std::isfinite(map.resolution()));
}

TEST_F(Input, TheWheelCountIsEachMapsOwn)
{
    Input_view other_view;
    Map other;
    other.implementation()->attach_view(&other_view);
    // Leaves the other map at 80 of 120. With a shared count, the single turn of 40 below would
    // complete a step and halve this map's resolution.
    for (int i = 0; i < 2; ++i) {
        QWheelEvent event(QPointF(64, 64), QPointF(64, 64), QPoint(), QPoint(0, 40), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        other.implementation()->wheel_event(event, false);
    }
    wheel(QPointF(64, 64), 40);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
}

TEST_F(Input, KeysPanAndZoomOnlyWhenTheKeyboardIsOn)
{
    QSignalSpy keys(&map, &Map::keyPress);
    map.setKeyboardEnabled(false);
    const Point before = centre();
    for (const int code : { int(Qt::Key_Left), int(Qt::Key_Plus), int(Qt::Key_Escape) })
        key(code);
    // The signal is sent for each key even while the keyboard is off; only the map's own reaction
    // is switched.
    EXPECT_EQ(keys.count(), 3);
    EXPECT_NEAR(centre().x(), before.x(), 1e-9);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    map.setKeyboardEnabled(true);
    key(Qt::Key_Left);
    // A quarter of the view's 128 pixels is 32, at 10 map units each: 320.
    EXPECT_NEAR(centre().x(), before.x() - 32 * 10, 1e-6);
    key(Qt::Key_Up);
    EXPECT_NEAR(centre().y(), before.y() + 32 * 10, 1e-6);
    key(Qt::Key_Plus);
    EXPECT_NEAR(map.resolution(), 5, 1e-9);
    key(Qt::Key_Minus);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
}

TEST_F(Input, ArrowsPanAQuarterOfTheDeviceWidthTimesTheRatio)
{
    // The same extent now spans 256 device pixels instead of 128, so each covers 5 map units
    // instead of 10.
    use_ratio(2);
    const Point before = centre();
    key(Qt::Key_Right);
    // A quarter of 256 device pixels, times the ratio again: 128 device
    // pixels of 5 map units.
    EXPECT_NEAR(centre().x(), before.x() + 128 * 5, 1e-6);
}

TEST_F(Input, MovesAreBoundedInDevicePixels)
{
    use_ratio(2);
    const Point before = centre();
    mouse(QEvent::MouseButtonPress, QPointF(100, 100));
    mouse(QEvent::MouseMove, QPointF(120, 100));
    // 20 pixels are 40 device pixels of 5 map units, so the distance is 200, as at ratio 1.
    EXPECT_NEAR(centre().x(), before.x() - 20 * 10, 1e-6);
    // 130 is 260 in device pixels, past the width of 256. This and the three positions after it
    // are ignored, so the centre stays where the move to 120 put it.
    mouse(QEvent::MouseMove, QPointF(130, 100));
    mouse(QEvent::MouseMove, QPointF(-1, 100));
    mouse(QEvent::MouseMove, QPointF(std::numeric_limits<double>::quiet_NaN(), 100));
    mouse(QEvent::MouseMove, QPointF(1e300, -1e300));
    EXPECT_NEAR(centre().x(), before.x() - 20 * 10, 1e-6);
    mouse(QEvent::MouseButtonRelease, QPointF(120, 100));
}

TEST_F(Input, EscapeLeavesTheLayersAlone)
{
    QSignalSpy keys(&map, &Map::keyPress);
    // Kept to show that the very same engine layer is still there, not merely one layer as before.
    const auto engine_layer = engine().layer_at(0);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(keys.count(), 2);
    EXPECT_EQ(engine().layer_count(), 1);
    EXPECT_EQ(engine().layer_at(0), engine_layer);
}

} // namespace
