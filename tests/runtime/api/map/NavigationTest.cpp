/*
 * Checks how a map zooms, pans, turns and converts points by calling the public map and its
 * implementation, then comparing the state of the map and of the engine. Animation is off unless a
 * test turns it on, so a move can be read back right after the call. Tests that turn it on step
 * the clock themselves: advance(0) starts what is queued, and a later advance with a time carries
 * it on. The map begins at resolution 10 centred on (640, 640), and the expected numbers follow
 * from that.
 */
#include "Navigated_map.h"

#include "labeling/values/ease.h"
#include "map_renderer/graphics_layers/Location_display.h"

#include <cmath>
#include <limits>
#include <random>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

class Navigation : public Navigated_map
{
protected:
    void SetUp() override
    {
        // The base set-up must run first: it makes the map ready and sets the extent that the
        // tests count from.
        Navigated_map::SetUp();
        map.setAnimationMode(0);
    }
    // The map point under a view point must stay where it is.
    void expect_anchored(const Point& before, double x, double y)
    {
        // The casts drop any fraction, so callers should pass whole view pixels.
        const Point after = map.toMapPoint(static_cast<int>(x), static_cast<int>(y));
        EXPECT_NEAR(after.x(), before.x(), 1e-6);
        EXPECT_NEAR(after.y(), before.y(), 1e-6);
    }
};

TEST_F(Navigation, ZoomStepsHalveAndDoubleAboutThePoint)
{
    // A point off the view's centre tells a zoom about that point from a zoom about the centre
    // (64, 64).
    const Point under = map.toMapPoint(32, 96);
    impl().zoom_step(QPointF(32, 96), true);
    EXPECT_NEAR(map.resolution(), 5, 1e-9);
    expect_anchored(under, 32, 96);
    // Two steps out take 5 through 10 to 20, past the starting resolution, so this tests doubling
    // and not just an undo.
    impl().zoom_step(QPointF(32, 96), false);
    impl().zoom_step(QPointF(32, 96), false);
    EXPECT_NEAR(map.resolution(), 20, 1e-9);
    expect_anchored(under, 32, 96);
}

TEST_F(Navigation, SnapsToTheResolutionList)
{
    map.setZoomSnapEnabled(true);
    map.resolutionList() = { 100, 50, 25 };
    struct Case
    {
        double from;
        bool step;
        bool in;
        double target; // of a snapped zoom when not a step
        double expected;
    };
    // From 60, a step in takes the next finer level, 50, and a step out the next coarser, 100. At
    // 25, the finest, a step in stays put. 37.5 lies 12.5 from both 50 and 25, while 38 is 12 from
    // 50 and 13 from 25.
    const Case cases[] = {
        { 60, true, true, 0, 50 },
        { 60, true, false, 0, 100 },
        { 25, true, true, 0, 25 },
        { 60, false, false, 37.5, 25 }, // a tie goes to the finer level
        { 60, false, false, 38, 50 },
        { 60, false, false, 50, 50 },
    };
    for (const Case& c : cases) {
        // An explicit resolution is not snapped even with snapping on, so a case can start between
        // levels at 60.
        map.zoomToResolution(c.from);
        ASSERT_NEAR(map.resolution(), c.from, 1e-9);
        if (c.step)
            impl().zoom_step(QPointF(64, 64), c.in);
        else
            map.zoom(c.target / c.from);
        EXPECT_NEAR(map.resolution(), c.expected, 1e-9) << c.from << " " << c.target;
    }
}

TEST_F(Navigation, ZoomByAFactorKeepsTheExtentCentre)
{
    const Point before = centre();
    // The factor multiplies the resolution, so 2.0 shows more ground: 10 becomes 20, and 0.5
    // brings it back to 10.
    map.zoom(2.0);
    EXPECT_NEAR(map.resolution(), 20, 1e-9);
    EXPECT_NEAR(centre().x(), before.x(), 1e-6);
    EXPECT_NEAR(centre().y(), before.y(), 1e-6);
    map.zoom(0.5, Point(320, 320));
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
}

TEST_F(Navigation, ZoomToScaleIgnoresBadScalesAndKeepsTheCentreAtOnce)
{
    const double scale = map.scale();
    for (const double bad : { 0.0, -5.0, nan_value, infinity })
        map.zoomToScale(bad);
    EXPECT_DOUBLE_EQ(map.scale(), scale);
    const Point before = centre();
    // With animation off, the point passed does not become the centre: the scale halves and the
    // centre stays.
    map.zoomToScale(scale / 2, Point(100, 100));
    EXPECT_NEAR(map.scale(), scale / 2, scale * 1e-9);
    EXPECT_NEAR(centre().x(), before.x(), 1e-6);
    EXPECT_NEAR(centre().y(), before.y(), 1e-6);
}

TEST_F(Navigation, NonNumbersReachNothing)
{
    const Point before = centre();
    // State is compared once, after the loop. A NaN that got into the map would still be caught,
    // because EXPECT_NEAR fails on NaN.
    for (const double bad : { nan_value, infinity, -infinity }) {
        map.zoom(bad);
        map.zoom(2, Point(bad, 0));
        map.zoomToResolution(bad);
        map.setRotation(bad);
        map.setRotation(10, static_cast<float>(bad), 0);
        map.panTo(Point(bad, bad));
        map.zoomTo(Point(bad, 3));
    }
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    EXPECT_NEAR(centre().x(), before.x(), 1e-6);
    EXPECT_NEAR(centre().y(), before.y(), 1e-6);
    EXPECT_EQ(map.rotation(), 0);
    // A conversion has no state to protect, so it hands the NaN on instead of making up a pixel.
    EXPECT_TRUE(std::isnan(map.toScreenPoint(Point(nan_value, 1)).x()));
}

TEST_F(Navigation, AnimatedZoomsPassTheirDurationAndCurve)
{
    map.setAnimationMode(1);
    map.setAnimationDuration(0.5);
    impl().zoom_step(QPointF(64, 64), true);
    // The zoom is only queued here; nothing moves until the engine takes a step.
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    EXPECT_TRUE(animating(Vexa_runtimecore::Map_renderer::Map_animator::zoom_by_factor));
    advance(0);
    advance(0.25);
    // The last four arguments are the elapsed time, the start, the change and the duration: 0.25 s
    // into a 0.5 s move from 10 by -5.
    EXPECT_NEAR(engine().resolution(), Vexa_runtimecore::Map_renderer::ease(2, 0.25, 10, -5, 0.5), 1e-6);
    // The total of 0.55 s is past the end, so the zoom must stop at 5 and not overshoot.
    advance(0.3);
    EXPECT_NEAR(map.resolution(), 5, 1e-6);
}

TEST_F(Navigation, RotationTurnsTheShortWay)
{
    // Going from 10 to 350 is 20 degrees one way and 340 the other, so the expected change is -20.
    engine().set_rotation(10);
    map.setAnimationMode(1);
    map.setAnimationDuration(1);
    map.setRotation(350);
    EXPECT_NEAR(map.rotation(), 10, 1e-9);
    advance(0);
    advance(0.5);
    EXPECT_NEAR(engine().rotation(), Vexa_runtimecore::Map_renderer::ease(2, 0.5, 10, -20, 1), 1e-4);
    // Through north, not through the south.
    EXPECT_LT(std::abs(engine().rotation()), 10);
    advance(0.6);
    // The end angle is reported as 350, not as -10.
    EXPECT_NEAR(map.rotation(), 350, 1e-4);
    // The same angle again starts nothing.
    map.setRotation(350);
    EXPECT_FALSE(animating(Vexa_runtimecore::Map_renderer::Map_animator::rotate_to_angle));
}

TEST_F(Navigation, ZeroDurationZoomsAtOnceWhileRotationAndPanStillAnimate)
{
    map.setAnimationMode(1);
    map.setAnimationDuration(0);
    impl().zoom_step(QPointF(64, 64), true);
    EXPECT_NEAR(map.resolution(), 5, 1e-9);
    map.setRotation(30);
    map.panTo(Point(100, 100));
    // Unlike the zoom above, the turn is still waiting for a step.
    EXPECT_EQ(map.rotation(), 0);
    EXPECT_TRUE(animating(Vexa_runtimecore::Map_renderer::Map_animator::rotate_to_angle));
    EXPECT_TRUE(animating(Vexa_runtimecore::Map_renderer::Map_animator::centre_on_point));
    finish_animations();
    EXPECT_NEAR(map.rotation(), 30, 1e-4);
    EXPECT_NEAR(centre().x(), 100, 1e-6);
}

TEST_F(Navigation, ANaNDurationMovesAtTheFirstStep)
{
    map.setAnimationMode(1);
    map.setAnimationDuration(nan_value);
    map.setRotation(30);
    map.panTo(Point(100, 100));
    EXPECT_NEAR(map.rotation(), 30, 1e-9);
    EXPECT_NEAR(centre().x(), 100, 1e-6);
    impl().zoom_step(QPointF(64, 64), true);
    map.zoomToResolution(40);
    // No time passes in these two steps. A NaN duration compares false with any elapsed time, so a
    // plain test for "time is up" would leave the zooms running for ever. The final resolution is
    // not pinned, only that it is finite and positive.
    advance(0);
    advance(0);
    EXPECT_TRUE(std::isfinite(map.resolution()));
    EXPECT_GT(map.resolution(), 0);
    EXPECT_FALSE(engine().is_animating());
}

TEST_F(Navigation, RotationCancelsOnlyTheRotations)
{
    using Animator = Vexa_runtimecore::Map_renderer::Map_animator;
    // These are started on the animator itself, since the map's own moves do not animate in mode
    // 0.
    animator().pan_by(10, 0, 1, 2);
    animator().pan_to({ 5, 5 }, 1, 2);
    animator().rotate_to(90, 1, 2);
    ASSERT_TRUE(animating(Animator::rotate_to_angle));
    map.setRotation(45);
    EXPECT_FALSE(animating(Animator::rotate_to_angle));
    EXPECT_FALSE(animating(Animator::rotate_by_angle));
    EXPECT_TRUE(animating(Animator::pan_by_offset));
    EXPECT_TRUE(animating(Animator::centre_on_point));
    EXPECT_NEAR(map.rotation(), 45, 1e-9);
}

TEST_F(Navigation, StopsAutoPanForItsModes)
{
    const auto display = engine().location_display();
    ASSERT_NE(display, nullptr);
    for (int mode = 0; mode <= 3; ++mode) {
        display->set_mode(mode);
        impl().pan_by(1, 0);
        EXPECT_EQ(display->mode(), 0) << mode;
        display->set_mode(mode);
        // The angles 0, 5, 10 and 15 make every pass after the first a real turn. Turning keeps
        // mode 1 alone, whereas panning above ends every mode.
        map.setRotation(5 * mode);
        EXPECT_EQ(display->mode(), mode == 1 ? 1 : 0) << mode;
    }
    display->set_mode(0);
}

TEST_F(Navigation, ZoomToFitsTheWidthAndPansToTheCentre)
{
    // The width gives 320 / 128 = 2.5, and the height of 100 needs less. The centre is (100 + 420)
    // / 2 = 260 by (100 + 200) / 2 = 150.
    map.zoomTo(Envelope(100, 100, 420, 200));
    EXPECT_NEAR(map.resolution(), 2.5, 1e-9);
    EXPECT_NEAR(centre().x(), 260, 1e-6);
    EXPECT_NEAR(centre().y(), 150, 1e-6);
}

TEST_F(Navigation, ConversionsAgreeWithTheEngineAndRoundTrip)
{
    // The fixed seed repeats the same pixels in every run, so a failure can be reproduced.
    std::mt19937 random(209);
    std::uniform_int_distribution<int> pixel(0, 127);
    for (const float ratio : { 1.0f, 2.0f }) {
        use_ratio(ratio);
        for (const double rotation : { 0.0, 37.0, -120.0 }) {
            engine().set_rotation(rotation);
            for (int i = 0; i < 50; ++i) {
                const int x = pixel(random);
                const int y = pixel(random);
                const Point p = map.toMapPoint(x, y);
                double ex = 0;
                double ey = 0;
                // The engine counts device pixels and the map view pixels: at ratio 2, view pixel
                // 100 is engine pixel 200.
                ASSERT_TRUE(engine().to_map_point(x * ratio, y * ratio, ex, ey));
                EXPECT_DOUBLE_EQ(p.x(), ex);
                EXPECT_DOUBLE_EQ(p.y(), ey);
                EXPECT_EQ(p.spatialReference().wkid(), 3857);
                const Point back = map.toScreenPoint(p);
                EXPECT_NEAR(back.x(), x, 1e-9 * 128) << ratio << " " << rotation;
                EXPECT_NEAR(back.y(), y, 1e-9 * 128) << ratio << " " << rotation;
            }
        }
    }
}

TEST_F(Navigation, PublicResolutionsAreLogicalAtRatioTwo)
{
    use_ratio(2);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    // The same 1280 m cover 256 device pixels, so the engine works at 5 while the public value
    // stays at 10.
    EXPECT_NEAR(engine().resolution(), 5, 1e-9);
    map.zoomToResolution(20);
    EXPECT_NEAR(engine().resolution(), 10, 1e-9);
    const Point under = map.toMapPoint(100, 20);
    impl().zoom_step(QPointF(100, 20), true);
    EXPECT_NEAR(map.resolution(), 10, 1e-9);
    expect_anchored(under, 100, 20);
    const Point before = centre();
    impl().pan_by(8, 0);
    // Eight view pixels at 10 m each move the centre 80 m to the left; mixing in the engine's
    // resolution would give 40.
    EXPECT_NEAR(centre().x(), before.x() - 8 * 10, 1e-6);
}

TEST_F(Navigation, AOneValueListStaysWithinTheLimits)
{
    map.setZoomSnapEnabled(true);
    // A single level has no finer or coarser neighbour, so both steps and the free zoom (20 × 0.25
    // = 5) must end on 20.
    map.resolutionList() = { 20 };
    impl().zoom_step(QPointF(64, 64), true);
    impl().zoom_step(QPointF(64, 64), false);
    map.zoom(0.25);
    EXPECT_NEAR(map.resolution(), 20, 1e-9);
}

} // namespace
