/*
 * Checks the arithmetic that lets a map repeat sideways: splitting extents at the antimeridian,
 * copying geometry into neighbouring worlds, wrapping a coordinate and picking the nearest step.
 * Most tests are tables of input and expected output, with rows for widths or steps that are zero,
 * negative or not finite. The copy tests also look at pointer identity, which tells an original
 * that was passed on from a shifted duplicate. Matching of spatial references and the display dpi
 * setting are covered here as well.
 */
#include "map_renderer/display/wrap_around_helpers.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/spatial_reference_matching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wrap_around_helpers_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Flattens the extents into arrays, which compare and print directly in the expectations; the
// order of the pieces counts.
std::vector<std::array<double, 4>> corners(const std::vector<Geometry::Envelope_2D>& extents)
{
    std::vector<std::array<double, 4>> out;
    for (const auto& e : extents)
        out.push_back({ e.xmin, e.ymin, e.xmax, e.ymax });
    return out;
}

// Asks through the base class, since the copies come back as plain Geometry pointers.
double x_of(const Geometry::Geometry& geometry)
{
    Geometry::Envelope_2D e;
    geometry.query_envelope_2D(e);
    return e.xmin;
}

TEST(Wrap_around_helpers, split_at_the_antimeridian)
{
    using Box = std::array<double, 4>;
    struct Case
    {
        Box extent;
        std::vector<Box> expected;
    };
    // The part of 170..190 beyond 180 returns as -180..-170 and is listed first. -400 moves by one
    // world to -40. An extent wider than the world collapses to one full world.
    for (const Case& c : { Case { { 170, 0, 190, 10 }, { { -180, 0, -170, 10 }, { 170, 0, 180, 10 } } },
             Case { { -400, 0, -390, 10 }, { { -40, 0, -30, 10 } } },
             Case { { 0, 0, 400, 10 }, { { -180, 0, 180, 10 } } } }) {
        const Geometry::Envelope_2D extent(c.extent[0], c.extent[1], c.extent[2], c.extent[3]);
        EXPECT_EQ(corners(split_at_antimeridian(extent, 360)), c.expected) << c.extent[0];
    }
    // Widths that are not positive finite numbers leave the extent alone.
    for (const double width :
        { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        EXPECT_EQ(corners(split_at_antimeridian(Geometry::Envelope_2D(170, 0, 190, 10), width)),
            (std::vector<Box> { { 170, 0, 190, 10 } }))
            << width;
}

TEST(Wrap_around_helpers, copies_in_neighbouring_worlds)
{
    const Geometry::Envelope_2D no_margins;
    std::vector<std::shared_ptr<Geometry::Geometry>> copies;
    auto point = std::make_shared<Geometry::Point>(179, 0);
    EXPECT_TRUE(add_wrap_around_copies(copies, point, 360, Geometry::Envelope_2D(-180, -90, 180, 90), no_margins));
    ASSERT_EQ(copies.size(), 1u);
    // A geometry already in view is passed on as the same object, not duplicated.
    EXPECT_EQ(copies[0], point);

    copies.clear();
    auto west = std::make_shared<Geometry::Point>(-175, 0);
    EXPECT_FALSE(add_wrap_around_copies(copies, west, 360, Geometry::Envelope_2D(170, -90, 200, 90), no_margins));

    auto band = std::make_shared<Geometry::Envelope>(170, 0, 190, 10);
    EXPECT_TRUE(add_wrap_around_copies(copies, band, 360, Geometry::Envelope_2D(-180, -90, -160, 90), no_margins));
    ASSERT_EQ(copies.size(), 1u);
    // The view needs the band one world to the west, at -190..-170, so a new geometry is made and
    // the caller's band stays at 170.
    EXPECT_NE(copies[0], band);
    EXPECT_DOUBLE_EQ(x_of(*copies[0]), 170 - 360);
    EXPECT_DOUBLE_EQ(x_of(*band), 170);

    // The function appends, so the list is emptied before each count.
    copies.clear();
    EXPECT_TRUE(add_wrap_around_copies(copies, band, 360, Geometry::Envelope_2D(160, -90, 180, 90), no_margins));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], band);

    // Margins grow the envelope: a point just outside the view is kept.
    copies.clear();
    // The margin moves the left edge from -170 to -180, which takes in the point at -175.
    EXPECT_TRUE(add_wrap_around_copies(
        copies, west, 360, Geometry::Envelope_2D(-170, -90, 0, 90), Geometry::Envelope_2D(-10, -10, 10, 10)));
}

TEST(Spatial_reference_matching, ids_web_mercator_and_texts)
{
    using Geometry::Spatial_reference;
    // Both ids name Web Mercator, so they match although the numbers differ.
    EXPECT_TRUE(spatial_references_match(Spatial_reference::create(3857), Spatial_reference::create(102100)));
    EXPECT_FALSE(spatial_references_match(Spatial_reference::create(4326), Spatial_reference::create(3857)));
    EXPECT_TRUE(spatial_references_match(Spatial_reference::create(4326), Spatial_reference::create(4326)));
    EXPECT_FALSE(spatial_references_match(nullptr, Spatial_reference::create(4326)));
    EXPECT_TRUE(equals_ignoring_case("Local[\"a\"]", "LOCAL[\"A\"]", std::locale::classic()));
    EXPECT_FALSE(equals_ignoring_case("abc", "abcd", std::locale::classic()));
    EXPECT_DOUBLE_EQ(display_dpi(), 96);
    set_display_dpi(120);
    EXPECT_DOUBLE_EQ(display_dpi(), 120);
    // A value that is not positive brings back the default of 96, which also undoes the 120 for
    // later tests.
    set_display_dpi(-1);
    EXPECT_DOUBLE_EQ(display_dpi(), 96);
}

TEST(Wrap_around_helpers, a_huge_envelope_costs_what_the_view_shows)
{
    std::vector<std::shared_ptr<Geometry::Geometry>> copies;
    // This spans more than 5e12 worlds, so a loop over all of them would not finish in practice;
    // the work must be bounded by the view.
    auto wide = std::make_shared<Geometry::Envelope>(-1e15, 0, 1e15, 10);
    EXPECT_TRUE(
        add_wrap_around_copies(copies, wide, 360, Geometry::Envelope_2D(-180, -90, 180, 90), Geometry::Envelope_2D()));
    // Itself, and the shifted copies that still meet the view: a handful.
    EXPECT_GE(copies.size(), 1u);
    EXPECT_LE(copies.size(), 4u);
}

TEST(Wrap_around_helpers, wrap_into_world_moves_by_whole_worlds)
{
    struct Case
    {
        double x;
        double width;
        double expected;
    };
    // Results lie within half a width of zero, and both ends stay put: 5 and -5 are unchanged,
    // while 5.5 becomes -4.5. -27 moves by three worlds to 3. A width that is not positive, or is
    // NaN, returns x as given.
    const Case cases[] = {
        { 13, 10, 3 },
        { 5, 10, 5 },
        { 5.5, 10, -4.5 },
        { -5, 10, -5 },
        { -5.5, 10, 4.5 },
        { -27, 10, 3 },
        { 1e6 + 1, 10, 1 },
        { 13, 0, 13 },
        { 13, -10, 13 },
        { 13, std::numeric_limits<double>::quiet_NaN(), 13 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(wrap_into_world(c.x, c.width), c.expected) << c.x << " in " << c.width;
}

TEST(Wrap_around_helpers, nearest_step_index_rounds_half_up_and_saturates)
{
    struct Case
    {
        double value;
        double step;
        int expected;
    };
    // Halves go towards positive infinity, so 5 gives 1 but -5 gives 0, and 25 gives 3. Steps that
    // are not positive and NaN values give 0. Huge quotients must be clamped before the
    // conversion, because converting an out-of-range double to int is undefined.
    const Case cases[] = {
        { 0, 10, 0 },
        { 4.9, 10, 0 },
        { 5, 10, 1 },
        { -5, 10, 0 },
        { -5.1, 10, -1 },
        { 25, 10, 3 },
        { 7, 0, 0 },
        { 7, -3, 0 },
        { 1e300, 1, 2147483647 },
        { -1e300, 1, -2147483647 - 1 },
        { std::numeric_limits<double>::quiet_NaN(), 1, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest_step_index(c.value, c.step), c.expected) << c.value << " by " << c.step;
}

} // namespace wrap_around_helpers_test
