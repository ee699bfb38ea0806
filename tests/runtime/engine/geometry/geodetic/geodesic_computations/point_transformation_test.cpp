/*
 * Checks two ways of projecting coordinates. transform_point_in_place works on an array and
 * returns how many points came through, leaving NaN at the position of those that did not.
 * project_vertices_fast takes a whole polyline and returns false, with the output untouched, when
 * the shortcut does not apply. Its accepted result is compared with the vertices that
 * project_vertices_inverse gives.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/geodetic/geodesic_computations/transform_point_in_place.h"
#include "geometry/geodetic/vertex_projection/project_vertices_fast.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <cmath>
#include <limits>

namespace point_transformation_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

const double not_a_number = std::numeric_limits<double>::quiet_NaN();

TEST(Transform_point_in_place, identity_copies_and_local_systems_scale_by_their_unit_ratio)
{
    auto wgs84 = Spatial_reference::create(4326);
    const Point_2D in[2] = { { 10.5, 20.25 }, { not_a_number, 3.0 } };
    Point_2D out[2];
    // Between equal references both points are counted, the one with NaN included: nothing is
    // projected, so nothing can be lost.
    EXPECT_EQ(transform_point_in_place(Projection_transformation::create(wgs84, wgs84), in, 2, out), 2);
    // Exact equality, as the values are copied and never pass through a projection.
    EXPECT_EQ(out[0], in[0]);
    EXPECT_TRUE(std::isnan(out[1].x));

    auto feet = Spatial_reference::create_local(Unit::create(9002));
    auto metres = Spatial_reference::create_local(Unit::create(9001));
    const Point_2D one_foot[1] = { { 1.0, 10.0 } };
    // Local systems differ by unit only: 1 foot is 0.3048 m, and 10 feet are 3.048 m.
    EXPECT_EQ(transform_point_in_place(Projection_transformation::create(feet, metres), one_foot, 1, out), 1);
    EXPECT_DOUBLE_EQ(out[0].x, 0.3048);
    EXPECT_DOUBLE_EQ(out[0].y, 3.048);
}

TEST(Transform_point_in_place, a_point_that_does_not_come_through_is_nan_and_not_counted)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinite coordinates in either place: none is a point.
    const Point_2D in[6]
        = { { 0.0, 0.0 }, { not_a_number, 10.0 }, { inf, 10.0 }, { 5.0, -inf }, { -inf, inf }, { 170.0, 45.0 } };
    Point_2D out[6];
    // Only the first and the last point are counted. Results keep their input positions, so the
    // good last point is still found at index 5 and is not moved up.
    EXPECT_EQ(transform_point_in_place(Projection_transformation::create(wgs84, mercator), in, 6, out), 2);
    EXPECT_NEAR(out[0].x, 0.0, 1e-9);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(std::isnan(out[i].x) && std::isnan(out[i].y)) << i;
    // The x value is 170 degrees in radians times the radius 6378137 m.
    EXPECT_NEAR(out[5].x, 18924313.434856504, 1e-6);
    EXPECT_NEAR(out[5].y, 5621521.486192066, 1e-6);

    // Written in place, back to degrees.
    EXPECT_EQ(transform_point_in_place(Projection_transformation::create(mercator, wgs84), out, 6, out), 2);
    EXPECT_NEAR(out[5].y, 45.0, 1e-12);
    EXPECT_TRUE(std::isnan(out[2].x) && std::isnan(out[2].y));
}

TEST(Transform_point_in_place, a_negative_count_is_refused)
{
    auto wgs84 = Spatial_reference::create(4326);
    Point_2D point;
    // The two references are equal here, so the count has to be checked even where no projection
    // takes place.
    expect_engine_error(
        [&] { transform_point_in_place(Projection_transformation::create(wgs84, wgs84), &point, -1, &point); },
        invalid_argument, "transform_point_in_place");
}

TEST(Project_vertices_fast, takes_a_pannable_polyline_vertex_by_vertex_with_its_paths)
{
    auto mercator = Spatial_reference::create(3857);
    auto wgs84 = Spatial_reference::create(4326);
    auto line = polyline({ { -1e6, 2e6 }, { 3e6, -4e6 }, { 5e6, 1e6 } });
    // A second path of two vertices, so the path structure has to survive too: 3 + 2 = 5 vertices
    // in 2 paths.
    line->start_path(7e6, 7e6);
    line->line_to(8e6, 6e6);
    Polyline projected;
    ASSERT_TRUE(project_vertices_fast(*Projection_transformation::create(mercator, wgs84), *line, projected, nullptr));
    auto expected = std::shared_ptr<Geometry>(line->clone());
    // The clone is projected in place as the reference result. The comparison below is exact, so
    // both routes must yield identical doubles.
    project_vertices_inverse(mercator, *expected, 0.0);
    ASSERT_EQ(projected.get_path_count(), 2);
    ASSERT_EQ(projected.get_point_count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(projected.get_xy(i), static_cast<const Polyline&>(*expected).get_xy(i));
    EXPECT_EQ(line->get_xy(0), Point_2D(-1e6, 2e6)) << "the input keeps its coordinates";
}

TEST(Project_vertices_fast, refuses_what_the_point_set_cannot_carry)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    auto utm = Spatial_reference::create(32633);
    // Shared by the refusals below, so that the later emptiness check covers all three of them.
    Polyline out;

    // Not pannable.
    auto in_utm = polyline({ { 400000, 5000000 }, { 600000, 5100000 } });
    EXPECT_FALSE(project_vertices_fast(*Projection_transformation::create(utm, wgs84), *in_utm, out, nullptr));
    // A vertex that does not come through (the pole has no Mercator image)
    // changes the count.
    auto to_pole = polyline({ { 0, 0 }, { 10, 90 }, { 20, 10 } });
    EXPECT_FALSE(project_vertices_fast(*Projection_transformation::create(wgs84, mercator), *to_pole, out, nullptr));
    // Past the wrap line the unprojected width no longer scales like the
    // pannable widths.
    auto past_wrap = polyline({ { 1e7, 0 }, { 2.5e7, 1e6 } });
    // 2.5e7 m lies beyond Mercator's half width of about 20037508 m. As a longitude it is 224.6
    // degrees, or -135.4 once wrapped, so the line would become about 225 degrees wide instead of
    // 135.
    EXPECT_FALSE(project_vertices_fast(*Projection_transformation::create(mercator, wgs84), *past_wrap, out, nullptr));
    // A vertical line has no width on either side: accepted.
    EXPECT_TRUE(out.is_empty()) << "a refusal leaves the instance alone";
    auto vertical = polyline({ { 1e6, 0 }, { 1e6, 1e6 } });
    // Both widths are zero, so comparing them as a ratio would give 0 / 0; the case has to be
    // accepted on its own.
    EXPECT_TRUE(project_vertices_fast(*Projection_transformation::create(mercator, wgs84), *vertical, out, nullptr));
    EXPECT_EQ(out.get_point_count(), 2);
}

} // namespace point_transformation_test
