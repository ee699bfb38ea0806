/*
 * Runs the projection operator on raw point arrays and on geometries whose longitudes pass or
 * straddle the 180 degree seam. The tests take the operator from local() and build their own
 * references, WGS84 (4326) in degrees and UTM zone 33N (32633) in metres, so no test depends on
 * another having run. Where no work is needed the returned pointer is compared with the one passed
 * in; otherwise the result is downcast and its coordinates, envelope, length or area are checked.
 */
#include "geometry/projecting/project/Operator_project.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/support/simple_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace longitude_folding_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::box;
using Testing::envelope_of;
using Testing::line;
using Vexa_runtimecore::Common::Invalid_argument_exception;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Scans the vertices of the paths together, so a seam vertex is found whichever piece holds it; an
// empty geometry gives false.
bool has_x(const Multi_vertex_geometry& geometry, double x)
{
    for (int i = 0; i < geometry.get_point_count(); ++i)
        if (std::fabs(geometry.get_xy(i).x - x) < 1e-9)
            return true;
    return false;
}

TEST(Project_point_arrays, identity_copies_and_horizons_pack_the_survivors)
{
    const auto project = Operator_project::local();
    const auto wgs84 = Spatial_reference::create(4326);
    const Point_2D input[] = { { 15, 45 }, { 16, 46 }, { -165, 0 }, { -170, 10 } };
    Point_2D output[4];
    EXPECT_EQ(project->transform(Projection_transformation::create(wgs84, wgs84), input, 4, output), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(output[i], input[i]);

    // The last two lie on the far side of the zone: only two are written.
    Point_2D projected[4] = { { -1, -1 }, { -1, -1 }, { -1, -1 }, { -1, -1 } };
    // Zone 33N has its central meridian at 15 E and a false easting of 500000 m, so longitude 15
    // lands on x = 500000 and 16 to the east of it; -165 is the opposite meridian.
    const auto to_utm = Projection_transformation::create(wgs84, Spatial_reference::create(32633));
    EXPECT_EQ(project->transform(to_utm, input, 4, projected), 2);
    EXPECT_NEAR(projected[0].x, 500000.0, 1e-6);
    EXPECT_GT(projected[1].x, 500000.0);
    // The -1 fill shows that the slot after the returned count is left untouched.
    EXPECT_EQ(projected[2], Point_2D(-1, -1));

    // z passes through projection unchanged.
    const Point_3D with_z[] = { { 15, 45, 123.5 } };
    Point_3D out_z[1];
    EXPECT_EQ(project->transform(to_utm, with_z, 1, out_z), 1);
    EXPECT_NEAR(out_z[0].x, 500000.0, 1e-6);
    EXPECT_EQ(out_z[0].z, 123.5);
}

TEST(Project_folding, fold_into_range_keeps_longitudes_in_range)
{
    const auto project = Operator_project::local();
    const auto wgs84 = Spatial_reference::create(4326);
    // The piece before the seam ends on it; the one after starts at -180.
    const auto folded = project->fold_into_range(line({ { 170, 0 }, { 190, 10 } }), wgs84);
    // The x of 190 folds to 190 - 360 = -170, so the pieces run 170 to 180 and -180 to -170; the
    // seam values are compared exactly.
    const Envelope_2D envelope = envelope_of(*folded);
    EXPECT_EQ(envelope.xmin, -180.0);
    EXPECT_EQ(envelope.xmax, 180.0);
    const auto& pieces = static_cast<const Polyline&>(*folded);
    ASSERT_EQ(pieces.get_path_count(), 2);
    for (int i = 0; i < pieces.get_point_count(); ++i)
        EXPECT_TRUE(pieces.get_xy(i).x >= 170.0 || pieces.get_xy(i).x <= -170.0) << i;
    // Shifting a piece by 360 keeps its length, so the pieces still add up to the 20 by 10
    // diagonal.
    EXPECT_NEAR(pieces.calculate_length_2D(), std::hypot(20.0, 10.0), 1e-9);

    // An envelope folds as its polygon; latitudes past the pole are cut.
    const auto from_envelope = project->fold_into_range(std::make_shared<Envelope>(170, 80, 190, 100), wgs84);
    EXPECT_EQ(from_envelope->get_type(), Polygon().get_type());
    EXPECT_LE(envelope_of(*from_envelope).ymax, 90.0);

    const auto empty = std::make_shared<Polyline>();
    // An empty geometry comes back as the same pointer, yet the checks below show that its
    // reference is still validated.
    EXPECT_EQ(project->fold_into_range(empty, wgs84), empty);
    EXPECT_THROW(project->fold_into_range(nullptr, wgs84), Invalid_argument_exception);
    EXPECT_THROW(project->fold_into_range(empty, nullptr), Invalid_argument_exception);
    EXPECT_THROW(project->fold_into_range(empty, Spatial_reference::create(32633)), Invalid_argument_exception);
    EXPECT_THROW(project->cut_and_fold_into_range(empty, nullptr, 0), Invalid_argument_exception);
}

TEST(Project_folding, cut_and_fold_cuts_at_the_seam_but_not_within_the_tolerance)
{
    const auto project = Operator_project::local();
    const auto wgs84 = Spatial_reference::create(4326);
    // Along loxodromes the parallels are crossed where they are.
    const auto cut = project->cut_and_fold_into_range(box(170, 0, 200, 10), wgs84, 1);
    const auto& pieces = static_cast<const Polygon&>(*cut);
    EXPECT_EQ(pieces.get_path_count(), 2);
    EXPECT_TRUE(has_x(pieces, -180.0));
    EXPECT_TRUE(has_x(pieces, 170.0));
    EXPECT_EQ(envelope_of(pieces).xmax, 180.0);
    EXPECT_EQ(envelope_of(pieces).ymax, 10.0);
    // 170 to 180 gives 10 x 10, and 180 to 200, now -180 to -160, gives 20 x 10: 300 together.
    EXPECT_NEAR(pieces.calculate_area_2D(), 300.0, 1e-9);
    // Along the geodesic the northern edge bulges poleward at the seam.
    const auto geodesic = project->cut_and_fold_into_range(box(170, 0, 200, 10), wgs84, 0);
    // On a sphere the great circle between (170, 10) and (200, 10) is at about 10.3 degrees where
    // it meets 180, clear of the 10.1 asked for.
    EXPECT_GT(envelope_of(*geodesic).ymax, 10.1);

    // An edge a hair past 180 (inside the tolerance) is not cut there.
    const auto hair = project->cut_and_fold_into_range(box(170, 0, 180 + 1e-12, 10), wgs84, 0);
    // Doubles near 180 are about 3e-14 apart, so 180 + 1e-12 is a distinct value and it is the
    // tolerance that leaves a single path.
    EXPECT_EQ(static_cast<const Polygon&>(*hair).get_path_count(), 1);

    // Points go straight to the fold.
    const auto point = project->cut_and_fold_into_range(std::make_shared<Point>(190.0, 0.0), wgs84, 1);
    EXPECT_EQ(static_cast<const Point&>(*point).get_x(), -170.0);
}

TEST(Project_folding, shift_near_longitude)
{
    const auto project = Operator_project::local();
    const auto wgs84 = Spatial_reference::create(4326);
    const auto far = project->shift_near_longitude(std::make_shared<Point>(350.0, 5.0), wgs84, 0.0);
    EXPECT_EQ(static_cast<const Point&>(*far).get_x(), -10.0);

    const std::shared_ptr<Geometry> narrow = line({ { 10, 0 }, { 20, 0 } });
    EXPECT_EQ(project->shift_near_longitude(narrow, wgs84, nan), narrow);
    EXPECT_EQ(project->shift_near_longitude(narrow, wgs84, 15.0), narrow);

    // Across the antimeridian: unwrapped to 179 and 181 with x NaN or 0.
    for (double x : { nan, 0.0 }) {
        // 179 and -179 differ by 358, more than half a turn, so the second becomes -179 + 360 =
        // 181. The middle is then 180, and a shift to -180 would come no nearer to 0.
        const auto across = project->shift_near_longitude(line({ { 179, 0 }, { -179, 0 } }), wgs84, x);
        const auto& unwrapped = static_cast<const Polyline&>(*across);
        EXPECT_EQ(unwrapped.get_xy(0).x, 179.0) << x;
        EXPECT_EQ(unwrapped.get_xy(1).x, 181.0) << x;
    }

    // A later path follows the middle of the first one when x is NaN.
    auto two_paths = line({ { 179, 0 }, { -179, 0 } });
    two_paths->start_path(-178, 5);
    two_paths->line_to(-177, 5);
    const auto shifted = project->shift_near_longitude(two_paths, wgs84, nan);
    const auto& both = static_cast<const Polyline&>(*shifted);
    // Vertices are numbered across paths, so 2 and 3 belong to the second path. The first path's
    // middle is 180; -178 lies 358 away from it but 182 just 2, hence the added 360.
    EXPECT_EQ(both.get_xy(2).x, 182.0);
    EXPECT_EQ(both.get_xy(3).x, 183.0);

    // A reference that does not pan leaves the geometry alone.
    const auto projected = Spatial_reference::create(32633);
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(350.0, 0.0);
    EXPECT_EQ(project->shift_near_longitude(point, projected, 0.0), point);
}

} // namespace longitude_folding_test
