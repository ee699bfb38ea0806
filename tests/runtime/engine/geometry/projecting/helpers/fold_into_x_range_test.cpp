/*
 * Checks that geometries reaching beyond a range of x are moved by whole widths back into it,
 * mostly with the range from -180 to 180. Points are simply shifted; lines and polygons are cut at
 * the ends of the range, shifted piece by piece and joined again. The tests also cover when the
 * input object itself comes back, how the entry points choose their ranges, and which input is
 * refused. The last test compares random shapes with a reference that GEOS builds strip by strip.
 */
#include "geometry/projecting/helpers/fold_into_x_range.h"

#include "common/errors/Exception.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/support/simple_shapes.h"
#include "support/Geos_context.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace fold_into_x_range_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::box;
using Testing::envelope_of;
using Testing::Geos_context;
using Testing::wgs84;

const double infinity = std::numeric_limits<double>::infinity();
const double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Turns a thrown Exception into its code, with 0 for a call that returns normally. Exceptions of
// other types pass through and fail the test.
int error_code(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Vexa_runtimecore::Common::Exception& e) {
        return e.code();
    }
    return 0;
}

TEST(Fold_into_x_range, points_move_by_whole_widths_into_the_half_open_range)
{
    struct Case
    {
        double x, expected;
    };
    // The lower end belongs to the range and the upper one does not, so 180 becomes -180. Larger
    // values need several widths: 1000 - 3 * 360 = -80 and 540 - 2 * 360 = -180.
    const Case cases[] = { { 180, -180 }, { 540, -180 }, { -180, -180 }, { 190, -170 }, { -190, 170 }, { 1000, -80 },
        { -1000, 80 }, { 179.5, 179.5 } };
    for (const Case& c : cases) {
        auto point = std::make_shared<Point>(c.x, 5);
        auto result = fold_into_x_range(point, wgs84(), false, -180, 360, 0);
        EXPECT_EQ(static_cast<const Point&>(*result).get_x(), c.expected) << c.x;
        EXPECT_EQ(point->get_x(), c.x) << "not in place: the input is unchanged";
    }
    // In place, the same object comes back and is changed itself: 200 - 360 = -160.
    auto point = std::make_shared<Point>(200, 5);
    EXPECT_EQ(fold_into_x_range(point, wgs84(), true, -180, 360, 0), point);
    EXPECT_EQ(point->get_x(), -160);
}

TEST(Fold_into_x_range, multipoints_fold_each_point_and_a_copy_unless_in_place)
{
    auto points = std::make_shared<Multi_point>();
    points->add(Point(170, 0));
    points->add(Point(190, 1));
    points->add(Point(-540, 2));
    auto result = fold_into_x_range(points, wgs84(), false, -180, 360, 0);
    ASSERT_NE(result, points);
    const auto& folded = static_cast<const Multi_point&>(*result);
    EXPECT_EQ(folded.get_xy(0).x, 170);
    EXPECT_EQ(folded.get_xy(1).x, -170);
    EXPECT_EQ(folded.get_xy(2).x, -180);
    // The largest x was 190 before the move, so an envelope kept from then would give 190 here.
    EXPECT_EQ(envelope_of(folded).xmax, 170) << "the cached envelope follows the move";
    EXPECT_EQ(points->get_xy(1).x, 190);
}

TEST(Fold_into_x_range, geometries_inside_and_envelopes_come_back_unchanged)
{
    auto inside = Testing::line({ { -170, 0 }, { 170, 10 } });
    EXPECT_EQ(fold_into_x_range(inside, wgs84(), false, -180, 360, 0), inside);
    // For a line the upper end of the range counts as inside, unlike for a point: it ends at 180
    // and comes back as the same object, with no vertex moved to -180.
    auto touching = Testing::line({ { -170, 0 }, { 180, 10 } });
    EXPECT_EQ(fold_into_x_range(touching, wgs84(), false, -180, 360, 0), touching);
    // An envelope is not folded even when it reaches past 180, as this one does up to 200. The
    // in-place flag only decides whether the caller gets the object itself or an equal copy.
    auto envelope = std::make_shared<Envelope>(170, 0, 200, 10);
    auto copy = fold_into_x_range(envelope, wgs84(), false, -180, 360, 0);
    EXPECT_NE(copy, envelope);
    EXPECT_TRUE(envelope_of(*copy).equals(Envelope_2D(170, 0, 200, 10)));
    EXPECT_EQ(fold_into_x_range(envelope, wgs84(), true, -180, 360, 0), envelope);
}

TEST(Fold_into_x_range, a_polyline_across_180_becomes_two_paths)
{
    auto line = Testing::line({ { 170, 0 }, { 190, 10 } });
    auto result = fold_into_x_range(line, wgs84(), false, -180, 360, 0);
    const auto& folded = static_cast<const Polyline&>(*result);
    ASSERT_EQ(folded.get_path_count(), 2);
    // The line is cut at x = 180. The part from 170 to 180 stays, the part from 180 to 190 moves
    // by -360 to -180 to -170. A path's end index is one past its last vertex, hence the - 1.
    EXPECT_EQ(folded.get_xy(folded.get_path_start(0)).x, 170);
    EXPECT_EQ(folded.get_xy(folded.get_path_end(0) - 1).x, 180);
    EXPECT_EQ(folded.get_xy(folded.get_path_start(1)).x, -180);
    EXPECT_EQ(folded.get_xy(folded.get_path_end(1) - 1).x, -170);
    EXPECT_EQ(line->get_path_count(), 1) << "the input multipath is never changed";
}

TEST(Fold_into_x_range, a_polyline_over_ten_turns_folds_into_range)
{
    auto line = Testing::line({ { -1800, -10 }, { 1800, 10 } });
    auto result = fold_into_x_range(line, wgs84(), false, -180, 360, 0);
    const Envelope_2D e = envelope_of(*result);
    EXPECT_GE(e.xmin, -180);
    EXPECT_LE(e.xmax, 180);
    // The line covers nine full strips of 360 and half a strip at each end, 3600 in all. Cutting
    // and shifting change no length, so a lost or doubled piece would show up in the sum.
    EXPECT_NEAR(result->calculate_length_2D(), line->calculate_length_2D(), 1e-9);
}

TEST(Fold_into_x_range, polygon_pieces_that_touch_are_united_and_slivers_dropped)
{
    // Moved across 180 the two halves touch at -180/180 only through the
    // range's ends, so they stay two rings of one polygon.
    auto result = fold_into_x_range(box(170, 0, 190, 10), wgs84(), false, -180, 360, 0);
    const auto& folded = static_cast<const Polygon&>(*result);
    EXPECT_EQ(folded.get_path_count(), 2);
    EXPECT_NEAR(folded.calculate_area_2D(), 200, 1e-9);
    // A polygon spanning more than a turn overlaps itself once folded: one
    // ring covering the range.
    auto wide = fold_into_x_range(box(-200, 0, 200, 10), wgs84(), false, -180, 360, 0);
    // The box is 400 wide and its overhangs of 20 land on ground already covered: 180 to 200 moves
    // to -180 to -160. United, the pieces give 360 * 10 = 3600 and not the 4000 of the input.
    EXPECT_EQ(static_cast<const Polygon&>(*wide).get_path_count(), 1);
    EXPECT_NEAR(wide->calculate_area_2D(), 3600, 1e-9);
    // A sliver no wider than the tolerance beyond 180 is dropped.
    const double sliver = 180 + wgs84()->get_tolerance(0) / 2;
    auto trimmed = fold_into_x_range(box(170, 0, sliver, 10), wgs84(), false, -180, 360, 0);
    EXPECT_EQ(static_cast<const Polygon&>(*trimmed).get_path_count(), 1);
    EXPECT_LE(envelope_of(*trimmed).xmax, 180);
}

TEST(Fold_into_x_range, entry_points_pick_their_ranges)
{
    auto mercator = Spatial_reference::create(3857);
    const Envelope_2D pannable = mercator->get_pannable_extent();
    // The point lies 1000 beyond the right end of the pannable extent and must come back 1000
    // inside the left end, since the fold is by the width of that extent.
    auto point = std::make_shared<Point>(pannable.xmax + 1000, 0);
    auto folded = fold_into_pannable_range(point, mercator, false, 99, 0);
    EXPECT_NEAR(static_cast<const Point&>(*folded).get_x(), pannable.xmin + 1000, 1e-6);
    // Without a usable meridian the fold is the one round zero: 200 becomes -160.
    auto near_zero = fold_around_meridian(std::make_shared<Point>(200, 0), not_a_number, wgs84(), 0);
    EXPECT_EQ(static_cast<const Point&>(*near_zero).get_x(), -160);
    // A centre of 100 gives the range from -80 to 280. The value -90 lies below it and moves up by
    // 360 to 270.
    auto around_100 = fold_into_longitude_range(std::make_shared<Point>(-90, 0), wgs84(), false, 100, 0);
    EXPECT_EQ(static_cast<const Point&>(*around_100).get_x(), 270);
    auto empty = std::make_shared<Polyline>();
    EXPECT_EQ(fold_into_longitude_range(empty, wgs84(), false, 0, 0), empty);
    EXPECT_EQ(error_code([&] { fold_into_pannable_range(point, Spatial_reference::create(32633), false, 0, 0); }), 3);
}

TEST(Fold_into_x_range, ranges_and_geometries_that_never_end_the_loops_are_refused)
{
    auto line = Testing::line({ { 170, 0 }, { 190, 10 } });
    // A step of zero makes no progress, and an infinite or undefined one never gives a usable
    // position, so these widths must be refused before any stepping begins.
    for (double width : { 0.0, infinity, -infinity, not_a_number })
        EXPECT_EQ(error_code([&] { fold_into_x_range(line, wgs84(), false, -180, width, 0); }), 3) << width;
    auto endless = Testing::line({ { 170, 0 }, { infinity, 10 } });
    EXPECT_EQ(error_code([&] { fold_into_x_range(endless, wgs84(), false, -180, 360, 0); }), 3);
    auto point = std::make_shared<Point>(infinity, 0);
    EXPECT_EQ(error_code([&] { fold_into_x_range(point, wgs84(), true, -180, 360, 0); }), 3);
    // The call was made in place, so this shows that the refusal left the point as it was.
    EXPECT_EQ(point->get_x(), infinity);
}

// GEOS's reference: every strip clipped by rectangle, shifted into the range
// and united; the folded geometry covers the same point set.
TEST(Fold_into_x_range, random_shapes_over_five_turns_match_geos_strips)
{
    Geos_context geos;
    GEOSContextHandle_t h = geos.get();
    // The fixed seed makes each run use the same shapes, so a round number in a failure message
    // can be reproduced.
    std::mt19937 random(93);
    std::uniform_real_distribution<double> x_of(-900, 900);
    std::uniform_real_distribution<double> y_of(-80, 80);
    for (int round = 0; round < 20; ++round) {
        const bool areal = round % 2 == 0;
        std::shared_ptr<Multi_path> shape;
        if (areal) {
            const double x0 = x_of(random);
            const double y0 = y_of(random);
            auto polygon = std::make_shared<Polygon>();
            polygon->start_path(x0, y0);
            // The second vertex lies at least 5 to the right of the first, which keeps the
            // triangle clockwise and its area at 85 or more. It may reach x = 1805, beyond the 900
            // of the distribution.
            polygon->line_to(x0 + 5 + std::fabs(x_of(random)), y0 + 3);
            polygon->line_to(x0 + 40, y0 - 10);
            shape = polygon;
        } else {
            auto line = std::make_shared<Polyline>();
            line->start_path(x_of(random), y_of(random));
            for (int i = 0; i < 4; ++i)
                line->line_to(x_of(random), y_of(random));
            shape = line;
        }
        auto folded = fold_into_x_range(shape, wgs84(), false, -180, 360, 0);
        const Envelope_2D e = envelope_of(*folded);
        EXPECT_GE(e.xmin, -180);
        EXPECT_LE(e.xmax, 180);

        GEOSGeometry* source = Testing::to_geos(h, *shape);
        GEOSGeometry* reference = nullptr;
        // The strips run from -2340 to 1980 and so cover the shapes, which lie between -900 and
        // 1805. Their y range of -90 to 90 also takes in the lowest triangle vertex, at y0 - 10.
        for (int k = -6; k < 6; ++k) {
            GEOSGeometry* strip = GEOSClipByRect_r(h, source, -180 + 360 * k, -90, 180 + 360 * k, 90);
            double shift = 360.0 * k;
            GEOSGeometry* shifted = GEOSGeom_transformXY_r(
                h, strip,
                [](double* x, double*, void* shift) {
                    *x -= *static_cast<double*>(shift);
                    // GEOS takes a nonzero return as success; zero would make the whole
                    // transformation fail.
                    return 1;
                },
                &shift);
            // The transformation returns a new geometry, so the strip is released here. The union
            // below likewise leaves both of its inputs to be destroyed.
            GEOSGeom_destroy_r(h, strip);
            if (reference == nullptr) {
                reference = shifted;
            } else {
                GEOSGeometry* merged = GEOSUnion_r(h, reference, shifted);
                GEOSGeom_destroy_r(h, reference);
                GEOSGeom_destroy_r(h, shifted);
                reference = merged;
            }
        }
        GEOSGeometry* ours = Testing::to_geos(h, *folded);
        if (areal) {
            double area = 0;
            // The area covered by just one of the two results catches missing pieces, extra pieces
            // and shifted ones alike.
            GEOSGeometry* difference = GEOSSymDifference_r(h, ours, reference);
            GEOSArea_r(h, difference, &area);
            EXPECT_LT(area, 1e-6) << round;
            GEOSGeom_destroy_r(h, difference);
        } else {
            // Lines have no area to compare, so two measures are used. The length notices lost or
            // doubled pieces, and the Hausdorff distance notices pieces of the right length in the
            // wrong place.
            double ours_length = 0, reference_length = 0, distance = 0;
            GEOSLength_r(h, ours, &ours_length);
            GEOSLength_r(h, reference, &reference_length);
            GEOSHausdorffDistance_r(h, ours, reference, &distance);
            EXPECT_NEAR(ours_length, reference_length, 1e-6) << round;
            EXPECT_LT(distance, 1e-6) << round;
        }
        GEOSGeom_destroy_r(h, ours);
        GEOSGeom_destroy_r(h, reference);
        GEOSGeom_destroy_r(h, source);
    }
}

} // namespace fold_into_x_range_test
