#include "Navigated_map.h"

#include "labeling/values/ease.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>

#include <cmath>
#include <limits>
#include <vector>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

// One finger of a touch sequence the test writes by hand.
struct Finger
{
    int id;
    QPointF start;
    QPointF last;
    QPointF now;
    Qt::TouchPointState state;
};

class Touch : public Navigated_map
{
protected:
    void SetUp() override
    {
        Navigated_map::SetUp();
        map.setAnimationMode(0);
    }
    static QTouchDevice* device()
    {
        static QTouchDevice* touch_device = QTest::createTouchDevice();
        return touch_device;
    }
    void send(QEvent::Type type, const std::vector<Finger>& fingers, Map_impl* target = nullptr)
    {
        QList<QTouchEvent::TouchPoint> points;
        Qt::TouchPointStates states;
        for (const Finger& f : fingers) {
            QTouchEvent::TouchPoint point(f.id);
            point.setState(f.state);
            point.setStartPos(f.start);
            point.setLastPos(f.last);
            point.setPos(f.now);
            point.setScenePos(f.now);
            point.setScreenPos(f.now);
            points.append(point);
            states |= f.state;
        }
        QTouchEvent event(type, device(), Qt::NoModifier, states, points);
        (target != nullptr ? target : &impl())->touch_event(&event, false);
    }
    // One finger down at a, moved to b in steps of the given size and
    // milliseconds, then lifted there.
    void swipe(QPointF a, QPointF step, int steps, qint64 milliseconds)
    {
        send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed } });
        QPointF at = a;
        for (int i = 0; i < steps; ++i) {
            input_milliseconds += milliseconds;
            send(QEvent::TouchUpdate, { { 0, a, at, at + step, Qt::TouchPointMoved } });
            at += step;
        }
        send(QEvent::TouchEnd, { { 0, a, at, at, Qt::TouchPointReleased } });
    }
    void tap(QPointF at)
    {
        send(QEvent::TouchBegin, { { 0, at, at, at, Qt::TouchPointPressed } });
        input_milliseconds += 40;
        send(QEvent::TouchEnd, { { 0, at, at, at, Qt::TouchPointReleased } });
    }
    // Two fingers from a0, b0 to a1, b1 in one update.
    void two_fingers(QPointF a0, QPointF b0, QPointF a1, QPointF b1)
    {
        send(QEvent::TouchUpdate, { { 0, a0, a0, a1, Qt::TouchPointMoved }, { 1, b0, b0, b1, Qt::TouchPointMoved } });
    }
};

TEST_F(Touch, ATapIsReportedAsMouseEventsThenAsAClick)
{
    QSignalSpy press(&map, &Map::mousePress);
    QSignalSpy move(&map, &Map::mouseMove);
    QSignalSpy release(&map, &Map::mouseRelease);
    QSignalSpy click(&map, &Map::mousePressRelease);
    const QPointF at(40, 50);
    send(QEvent::TouchBegin, { { 0, at, at, at, Qt::TouchPointPressed } });
    EXPECT_TRUE(impl().is_touch_active());
    send(QEvent::TouchUpdate, { { 0, at, at, at + QPointF(1, 0), Qt::TouchPointMoved } });
    send(QEvent::TouchEnd, { { 0, at, at, at + QPointF(1, 0), Qt::TouchPointReleased } });
    EXPECT_EQ(press.count(), 1);
    EXPECT_EQ(move.count(), 1);
    EXPECT_EQ(release.count(), 1);
    EXPECT_EQ(click.count(), 0);
    EXPECT_FALSE(impl().is_touch_active());
    EXPECT_GE(view.ungrabs, 1);
    ASSERT_TRUE(impl().click_timer().isActive());
    impl().on_double_click_timer();
    EXPECT_EQ(click.count(), 1);
}

TEST_F(Touch, DoubleTapsZoomInByTwo)
{
    QSignalSpy double_click(&map, &Map::mouseDoubleClick);
    QSignalSpy click(&map, &Map::mousePressRelease);
    const struct
    {
        qint64 gap;
        QPointF second;
        bool zooms;
    } cases[] = {
        { 300, QPointF(60, 60), true },
        { 300, QPointF(90, 60), true }, // 30 pixels is still near
        { 600, QPointF(60, 60), false },
        { 300, QPointF(91, 60), false },
    };
    for (const auto& c : cases) {
        map.setExtent(Envelope(0, 0, 1280, 1280));
        input_milliseconds += 10000;
        tap(QPointF(60, 60));
        input_milliseconds += c.gap;
        tap(c.second);
        finish_animations();
        impl().on_double_click_timer();
        EXPECT_NEAR(map.resolution(), c.zooms ? 5 : 10, 1e-9) << c.gap << " " << c.second.x();
    }
    EXPECT_EQ(double_click.count(), 2);
}

TEST_F(Touch, ATwoFingerTapZoomsOutAsARightDoubleClick)
{
    Qt::MouseButton button = Qt::NoButton;
    QObject::connect(&map, &Map::mouseDoubleClick, [&button](QMouseEvent& event) { button = event.button(); });
    const QPointF a(40, 60);
    const QPointF b(80, 60);
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed }, { 1, b, b, b, Qt::TouchPointPressed } });
    input_milliseconds += 100;
    send(QEvent::TouchEnd, { { 0, a, a, a, Qt::TouchPointReleased }, { 1, b, b, b, Qt::TouchPointReleased } });
    EXPECT_EQ(button, Qt::RightButton);
    EXPECT_TRUE(animating(Vexa_runtimecore::Map_renderer::Map_animator::zoom_by_factor));
    finish_animations();
    EXPECT_NEAR(map.resolution(), 20, 1e-9);

    // Too slow: no tap.
    button = Qt::NoButton;
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed }, { 1, b, b, b, Qt::TouchPointPressed } });
    input_milliseconds += 150;
    send(QEvent::TouchEnd, { { 0, a, a, a, Qt::TouchPointReleased }, { 1, b, b, b, Qt::TouchPointReleased } });
    EXPECT_EQ(button, Qt::NoButton);
}

TEST_F(Touch, PinchesStartPastTheirThresholdAndFollowTheSpread)
{
    const QPointF a(44, 64);
    const QPointF b(84, 64);
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed }, { 1, b, b, b, Qt::TouchPointPressed } });
    two_fingers(a, b, a, b);
    // A spread of 1.04 starts nothing.
    two_fingers(a, b, a - QPointF(0.8, 0), b + QPointF(0.8, 0));
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    EXPECT_FALSE(impl().is_interacting());
    // 1.1 starts the pinch, 2 halves the resolution the pinch started with.
    two_fingers(a, b, a - QPointF(2, 0), b + QPointF(2, 0));
    EXPECT_TRUE(impl().is_interacting());
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    two_fingers(a, b, a - QPointF(20, 0), b + QPointF(20, 0));
    EXPECT_NEAR(map.resolution(), 5, 1e-9);
    send(QEvent::TouchEnd,
        { { 0, a, a, a - QPointF(20, 0), Qt::TouchPointReleased },
            { 1, b, b, b + QPointF(20, 0), Qt::TouchPointReleased } });
    EXPECT_FALSE(impl().is_interacting());
}

TEST_F(Touch, RotationsStartAfterTheirThreshold)
{
    map.setRotationByPinchingEnabled(true);
    map.setZoomByPinchingEnabled(false);
    const QPointF centre_point(64, 64);
    const auto finger_at = [&](double degrees, double sign) {
        const double radians = degrees * M_PI / 180;
        return centre_point + sign * QPointF(20 * std::cos(radians), -20 * std::sin(radians));
    };
    const QPointF a = finger_at(0, -1);
    const QPointF b = finger_at(0, 1);
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed }, { 1, b, b, b, Qt::TouchPointPressed } });
    two_fingers(a, b, finger_at(18, -1), finger_at(18, 1));
    EXPECT_NEAR(map.rotation(), 0, 1e-9);
    two_fingers(a, b, finger_at(20, -1), finger_at(20, 1));
    const double first = map.rotation() > 180 ? map.rotation() - 360 : map.rotation();
    EXPECT_NEAR(std::abs(first), 1.5, 1e-4);
    two_fingers(a, b, finger_at(20.3, -1), finger_at(20.3, 1));
    const double second = map.rotation() > 180 ? map.rotation() - 360 : map.rotation();
    EXPECT_NEAR(std::abs(second), 1.8, 1e-4);
    two_fingers(a, b, finger_at(20.4, -1), finger_at(20.4, 1));
    const double third = map.rotation() > 180 ? map.rotation() - 360 : map.rotation();
    EXPECT_NEAR(third, second, 1e-9);
}

TEST_F(Touch, ReleasesSnapNearNorth)
{
    map.setAnimationDuration(0.5);
    for (const double start : { 10.0, 350.0, 20.0 }) {
        engine().set_rotation(start);
        tap(QPointF(10, 10));
        input_milliseconds += 10000;
        finish_animations();
        const double expected = start == 20.0 ? 20.0 : 0.0;
        const double turned = map.rotation() > 180 ? map.rotation() - 360 : map.rotation();
        EXPECT_NEAR(turned, expected, 1e-4) << start;
    }
}

TEST_F(Touch, FastSwipesFlick)
{
    const struct
    {
        float ratio;
        QPointF step;
        qint64 milliseconds;
        double flick; // view pixels
    } cases[] = {
        { 1, QPointF(20, 0), 10, 500 }, { 2, QPointF(20, 0), 10, 500 },
        { 1, QPointF(0, 20), 80, 0 }, // 250 pixels a second
    };
    for (const auto& c : cases) {
        use_ratio(c.ratio);
        const Point before = centre();
        swipe(QPointF(20, 20), c.step, 3, c.milliseconds);
        const Point after_swipe = centre();
        // The first step passes the tolerance only: two steps panned.
        EXPECT_NEAR(before.x() - after_swipe.x(), 2 * c.step.x() * 10, 1e-6);
        EXPECT_NEAR(after_swipe.y() - before.y(), 2 * c.step.y() * 10, 1e-6);
        EXPECT_EQ(animating(Vexa_runtimecore::Map_renderer::Map_animator::pan_by_offset), c.flick > 0);
        // One second on curve 11.
        advance(0);
        advance(0.5);
        const double halfway = std::hypot(centre().x() - after_swipe.x(), centre().y() - after_swipe.y());
        EXPECT_NEAR(halfway, Vexa_runtimecore::Map_renderer::ease(11, 0.5, 0, c.flick, 1) * 10, 1e-3);
        finish_animations();
        const double moved = std::hypot(centre().x() - after_swipe.x(), centre().y() - after_swipe.y());
        EXPECT_NEAR(moved, c.flick * 10, 1e-3) << c.ratio;
    }
}

TEST_F(Touch, ABeginCancelsThePansAndZoomsButNotTheTurns)
{
    using Animator = Vexa_runtimecore::Map_renderer::Map_animator;
    animator().pan_by(10, 0, 1, 2);
    animator().pan_to({ 5, 5 }, 1, 2);
    animator().zoom_to_resolution(3, { 5, 5 }, 1, 2);
    animator().rotate_to(90, 1, 2);
    const QPointF at(30, 30);
    send(QEvent::TouchBegin, { { 0, at, at, at, Qt::TouchPointPressed } });
    EXPECT_FALSE(animating(Animator::pan_by_offset));
    EXPECT_FALSE(animating(Animator::centre_on_point));
    EXPECT_FALSE(animating(Animator::centre_on_location));
    EXPECT_TRUE(animating(Animator::rotate_to_angle));
    send(QEvent::TouchEnd, { { 0, at, at, at, Qt::TouchPointReleased } });
}

TEST_F(Touch, DoubleTapsAnimateOnCurveEight)
{
    map.setAnimationMode(1);
    map.setAnimationDuration(0.5);
    tap(QPointF(64, 64));
    input_milliseconds += 100;
    tap(QPointF(64, 64));
    advance(0);
    advance(0.25);
    EXPECT_NEAR(engine().resolution(), Vexa_runtimecore::Map_renderer::ease(8, 0.25, 10, -5, 0.5), 1e-5);
    finish_animations();
    EXPECT_NEAR(map.resolution(), 5, 1e-6);
}

TEST_F(Touch, ASecondFingerDoesNotJumpThePan)
{
    const QPointF a(30, 30);
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed } });
    send(QEvent::TouchUpdate, { { 0, a, a, a + QPointF(10, 0), Qt::TouchPointMoved } });
    send(QEvent::TouchUpdate, { { 0, a, a + QPointF(10, 0), a + QPointF(20, 0), Qt::TouchPointMoved } });
    const Point before = centre();
    const QPointF b(100, 100);
    send(QEvent::TouchUpdate,
        { { 0, a, a + QPointF(20, 0), a + QPointF(20, 0), Qt::TouchPointStationary },
            { 1, b, b, b, Qt::TouchPointPressed } });
    EXPECT_NEAR(centre().x(), before.x(), 1e-9);
    EXPECT_NEAR(centre().y(), before.y(), 1e-9);
    // Both move 4 right: the midpoint pans 4.
    send(QEvent::TouchUpdate,
        { { 0, a, a + QPointF(20, 0), a + QPointF(24, 0), Qt::TouchPointMoved },
            { 1, b, b, b + QPointF(4, 0), Qt::TouchPointMoved } });
    EXPECT_NEAR(centre().x(), before.x() - 40, 1e-6);
}

TEST_F(Touch, ASequenceTakenOnOneMapIsIgnoredOnThatMapOnly)
{
    Input_view other_view;
    Map other;
    other.implementation()->attach_view(&other_view);
    QObject::connect(&other, &Map::mousePress, [](QMouseEvent& event) { event.accept(); });
    const QPointF a(30, 30);
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed } }, other.implementation());
    send(QEvent::TouchBegin, { { 0, a, a, a, Qt::TouchPointPressed } });
    const Point before = centre();
    send(QEvent::TouchUpdate, { { 0, a, a, a + QPointF(10, 0), Qt::TouchPointMoved } });
    send(QEvent::TouchUpdate, { { 0, a, a + QPointF(10, 0), a + QPointF(20, 0), Qt::TouchPointMoved } });
    EXPECT_NEAR(centre().x(), before.x() - 100, 1e-6);
    send(QEvent::TouchEnd, { { 0, a, a, a + QPointF(20, 0), Qt::TouchPointReleased } });
    send(QEvent::TouchEnd, { { 0, a, a, a, Qt::TouchPointReleased } }, other.implementation());
    EXPECT_FALSE(other.implementation()->is_touch_active());
}

TEST_F(Touch, BadTouchesLeaveTheMapWithinItsLimits)
{
    const double nan_value = std::numeric_limits<double>::quiet_NaN();
    std::vector<Finger> many;
    for (int i = 0; i < 10000; ++i) {
        const QPointF at(i % 128, (i * 7) % 128);
        many.push_back({ i, at, at, at, Qt::TouchPointPressed });
    }
    send(QEvent::TouchBegin, many);
    for (Finger& f : many) {
        f.state = Qt::TouchPointMoved;
        f.now = f.now * 3 - QPointF(1e9, -1e9);
    }
    send(QEvent::TouchUpdate, many);
    send(QEvent::TouchEnd, {});
    const QPointF bad(nan_value, -1e300);
    send(QEvent::TouchBegin,
        { { 0, bad, bad, bad, Qt::TouchPointPressed }, { 1, bad, bad, bad, Qt::TouchPointPressed } });
    two_fingers(bad, bad, bad, QPointF(1e300, 1e300));
    send(QEvent::TouchCancel, {});
    EXPECT_FALSE(impl().is_touch_active());
    EXPECT_FALSE(impl().is_interacting());
    finish_animations();
    EXPECT_TRUE(std::isfinite(map.resolution()));
    EXPECT_GT(map.resolution(), 0);
    EXPECT_TRUE(std::isfinite(centre().x()));
}

} // namespace
