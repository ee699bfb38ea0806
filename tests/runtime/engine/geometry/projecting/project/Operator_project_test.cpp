/*
 * Runs Operator_project from end to end on single geometries, on cursors and on raw 3D points.
 * Most tests build a small shape, project it between two references and compare the result with
 * the Mercator formulas below, with counts worked out by hand or with a second projection back.
 * The first tests cover arguments, identity, empty input and units. The later ones cover shapes
 * whose vertices alone do not decide the result: thin polygons, curves, lines over the seam, and
 * polygons that hold a pole or nearly the whole earth.
 */
#include "geometry/projecting/project/Operator_project.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/geodetic/ellipse_and_sector/create_local_azimuthal_equidistant.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/support/simple_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Operator_project_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::box;
using Testing::envelope_of;
using Testing::line;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// Both arguments are well-known ids, source first. The tests use 4326 for longitude and latitude
// in degrees, 3857 for web Mercator, 32633 for a transverse Mercator zone and 3995 for north polar
// stereographic.
std::shared_ptr<Projection_transformation> transformation(int from, int to)
{
    return Projection_transformation::create(Spatial_reference::create(from), Spatial_reference::create(to));
}

// Spherical Mercator's forward formulas, the reference for 4326 -> 3857.
Point_2D web_mercator(double lon, double lat)
{
    // For (10, 20) this gives about x = 1113194.9 and y = 2273030.9 metres. The latitude must stay
    // short of 90 degrees, where the logarithm grows without bound.
    constexpr double a = 6378137.0;
    constexpr double d = 3.141592653589793 / 180.0;
    return { a * lon * d, a * std::log(std::tan(3.141592653589793 / 4 + lat * d / 2)) };
}

TEST(Operator_project, factory_row_and_argument_checks)
{
    const auto project = Operator_project::local();
    EXPECT_EQ(project->get_type(), Operator_type::Project);
    EXPECT_TRUE(Operator_factory_local::get_instance()->is_operator_supported(Operator_type::Project));
    const auto point = std::make_shared<Point>(1.0, 2.0);
    EXPECT_THROW(project->execute(point, nullptr, nullptr), Invalid_argument_exception);
    // The null cursor is given its type so that the call picks the cursor overload. The exception
    // has to come from execute itself, before next is ever called.
    EXPECT_THROW(project->execute(std::shared_ptr<Geometry_cursor>(), transformation(4326, 3857), nullptr),
        Invalid_argument_exception);
    EXPECT_THROW(project->execute(std::make_shared<Simple_geometry_cursor>(point), nullptr, nullptr),
        Invalid_argument_exception);
}

TEST(Operator_project, identity_and_empty_input_come_back_themselves)
{
    const auto project = Operator_project::local();
    const auto identity = transformation(4326, 4326);
    ASSERT_TRUE(identity->is_identity());
    // Held as a pointer to the base type, so that it can be compared directly with what execute
    // returns.
    const std::shared_ptr<Geometry> line_geometry = line({ { 0, 0 }, { 1, 1 } });
    EXPECT_EQ(project->execute(line_geometry, identity, nullptr), line_geometry);
    const std::shared_ptr<Geometry_cursor> cursor = std::make_shared<Simple_geometry_cursor>(line_geometry);
    // For an identity the input cursor itself is handed back, with no wrapper round it. The caller
    // then shares it, and advancing one advances the other.
    EXPECT_EQ(project->execute(cursor, identity, nullptr), cursor);

    // The transformation used here is a real one, so it is the emptiness alone that makes execute
    // return the same object.
    const std::shared_ptr<Geometry> empties[] = { std::make_shared<Point>(), std::make_shared<Envelope>(),
        std::make_shared<Multi_point>(), std::make_shared<Polyline>(), std::make_shared<Polygon>() };
    for (const auto& empty : empties)
        EXPECT_EQ(project->execute(empty, transformation(4326, 3857), nullptr), empty) << empty->get_type();
}

TEST(Operator_project, local_references_scale_x_and_y_only)
{
    // 9001 is the metre and 9002 the foot of 0.3048 m, so 3.048 becomes 10 and 6.096 becomes 20.
    auto metres = Spatial_reference::create_local(Unit::create(9001));
    auto feet = Spatial_reference::create_local(Unit::create(9002));
    const auto to_feet = Projection_transformation::create(metres, feet);
    const auto point = std::make_shared<Point>(3.048, 6.096, 7.0);
    const auto projected = Operator_project::local()->execute(point, to_feet, nullptr);
    // A change of coordinates must produce a new object; the input is checked for its old x
    // further down.
    ASSERT_NE(projected, point);
    const auto& result = static_cast<const Point&>(*projected);
    EXPECT_NEAR(result.get_x(), 10.0, 1e-12);
    EXPECT_NEAR(result.get_y(), 20.0, 1e-12);
    EXPECT_EQ(result.get_z(), 7.0);
    EXPECT_EQ(point->get_x(), 3.048);

    // Unlike execute, which leaves the z of a point alone, transform on raw 3D points scales z
    // too: 1 metre becomes 1 / 0.3048, about 3.28 feet. It returns the number of points
    // transformed.
    Point_3D in[] = { { 3.048, 0.3048, 1.0 } };
    Point_3D out[1];
    ASSERT_EQ(Operator_project::local()->transform(to_feet, in, 1, out), 1);
    EXPECT_NEAR(out[0].x, 10.0, 1e-12);
    EXPECT_NEAR(out[0].y, 1.0, 1e-12);
    EXPECT_NEAR(out[0].z, 1.0 / 0.3048, 1e-12);
}

TEST(Operator_project, every_type_reaches_web_mercator)
{
    const auto project = Operator_project::local();
    const auto to_3857 = transformation(4326, 3857);
    const Point_2D expected = web_mercator(10.0, 20.0);

    const auto point = project->execute(std::make_shared<Point>(10.0, 20.0), to_3857, nullptr);
    EXPECT_NEAR(static_cast<const Point&>(*point).get_x(), expected.x, 1e-6);
    EXPECT_NEAR(static_cast<const Point&>(*point).get_y(), expected.y, 1e-6);

    auto points = std::make_shared<Multi_point>();
    points->add(Point(10.0, 20.0));
    points->add(Point(-10.0, -20.0));
    const auto projected_points = project->execute(points, to_3857, nullptr);
    ASSERT_EQ(static_cast<const Multi_point&>(*projected_points).get_point_count(), 2);
    // The second point mirrors the first through the origin, so its y is the negative of the
    // expected one.
    EXPECT_NEAR(static_cast<const Multi_point&>(*projected_points).get_xy(1).y, -expected.y, 1e-6);

    const auto projected_line = project->execute(line({ { 10, 20 }, { 11, 21 } }), to_3857, nullptr);
    EXPECT_NEAR(static_cast<const Polyline&>(*projected_line).get_xy(0).x, expected.x, 1e-6);

    const auto projected_box = project->execute(box(10, 20, 11, 21), to_3857, nullptr);
    EXPECT_NEAR(envelope_of(*projected_box).ymin, expected.y, 1e-6);

    // Mercator x depends on longitude alone and y on latitude alone, so the corners of the box map
    // to the corners of the result. The type has to stay Envelope as well and not turn into a
    // polygon.
    const auto envelope = project->execute(std::make_shared<Envelope>(10, 20, 11, 21), to_3857, nullptr);
    ASSERT_EQ(envelope->get_type(), Geometry_type::Envelope);
    EXPECT_NEAR(envelope_of(*envelope).xmin, expected.x, 1e-6);
    EXPECT_NEAR(envelope_of(*envelope).ymax, web_mercator(11, 21).y, 1e-6);
}

TEST(Operator_project, envelopes_of_no_size_or_no_height)
{
    const auto project = Operator_project::local();
    const auto to_3857 = transformation(4326, 3857);
    const auto point_sized = project->execute(std::make_shared<Envelope>(10, 20, 10, 20), to_3857, nullptr);
    const Envelope_2D at = envelope_of(*point_sized);
    EXPECT_NEAR(at.xmin, web_mercator(10, 20).x, 1e-6);
    // Exact equality is meant: the result must again have no size, not merely a very small one.
    EXPECT_EQ(at.xmin, at.xmax);
    EXPECT_EQ(at.ymin, at.ymax);

    // A flat envelope is projected as the segment it is, not dropped as a
    // polygon too thin to keep.
    const auto flat = project->execute(std::make_shared<Envelope>(10, 20, 30, 20), to_3857, nullptr);
    ASSERT_FALSE(flat->is_empty());
    EXPECT_NEAR(envelope_of(*flat).xmin, web_mercator(10, 20).x, 1e-6);
    EXPECT_NEAR(envelope_of(*flat).xmax, web_mercator(30, 20).x, 1e-6);
    EXPECT_NEAR(envelope_of(*flat).ymin, web_mercator(10, 20).y, 1e-6);
    // The same for a width of zero, which is a vertical segment.
    const auto upright = project->execute(std::make_shared<Envelope>(10, 20, 10, 30), to_3857, nullptr);
    ASSERT_FALSE(upright->is_empty());
    EXPECT_NEAR(envelope_of(*upright).ymax, web_mercator(10, 30).y, 1e-6);

    // A point-sized envelope on the far side of a transverse Mercator zone
    // has nowhere to go.
    EXPECT_THROW(project->execute(std::make_shared<Envelope>(-165, 0, -165, 0), transformation(4326, 32633), nullptr),
        Empty_geometry_exception);
}

// Longitude -165 is 180 degrees from the zone's central meridian at 15, so it has no place in the
// output. A Point there comes back empty, whereas the point-sized envelope above throws.
TEST(Operator_project, outside_the_output_horizon_is_dropped)
{
    const auto project = Operator_project::local();
    const auto to_utm = transformation(4326, 32633);
    EXPECT_TRUE(project->execute(std::make_shared<Point>(-165.0, 0.0), to_utm, nullptr)->is_empty());
    auto points = std::make_shared<Multi_point>();
    points->add(Point(15.0, 45.0));
    points->add(Point(-165.0, 0.0));
    const auto kept = project->execute(points, to_utm, nullptr);
    // The lost vertex is removed from the multipoint and leaves no placeholder, so indices after
    // it no longer match the input.
    EXPECT_EQ(static_cast<const Multi_point&>(*kept).get_point_count(), 1);
}

TEST(Operator_project, thin_polygons_from_a_projected_input)
{
    const auto project = Operator_project::local();
    const auto to_4326 = transformation(3857, 4326);
    // The tolerance of 3857 is a millimetre: three of them are nothing.
    EXPECT_TRUE(project->execute(box(1000, 1000, 1100, 1000.003), to_4326, nullptr)->is_empty());
    // Above an aspect ratio of 20 the long sides get pieces as long as the
    // polygon is wide; at exactly 20 they do not.
    const auto long_thin = project->execute(box(0, 0, 25, 1), to_4326, nullptr);
    EXPECT_EQ(static_cast<const Polygon&>(*long_thin).get_point_count(), 52);
    const auto ratio_20 = project->execute(box(0, 0, 20, 1), to_4326, nullptr);
    EXPECT_EQ(static_cast<const Polygon&>(*ratio_20).get_point_count(), 4);
}

TEST(Operator_project, geographic_results_lie_in_the_longitude_range)
{
    // With the input horizon off, a line running past the edge of the world
    // map is folded back instead of cut.
    const std::uint16_t keep_input = 0x0100;
    // This local variable hides the helper function of the same name for the rest of the test. The
    // options are passed by address, so keep_input has to be alive during the call.
    const auto transformation = Projection_transformation::create_with_geographic_transformation(
        Spatial_reference::create(3857), Spatial_reference::create(4326), nullptr, &keep_input);
    // The edge of the world map lies at pi * 6378137, about 20037508 metres. The line runs from
    // about 175.17 to 184.15 degrees, and the part past 180 has to reappear from -180 to about
    // -175.85.
    const auto result
        = Operator_project::local()->execute(line({ { 19.5e6, 1e6 }, { 20.5e6, 1e6 } }), transformation, nullptr);
    ASSERT_FALSE(result->is_empty());
    const Envelope_2D envelope = envelope_of(*result);
    EXPECT_GE(envelope.xmin, -180.0);
    EXPECT_LE(envelope.xmax, 180.0);
    EXPECT_EQ(static_cast<const Polyline&>(*result).get_path_count(), 2);
    // The two paths are about 4.83 and 4.15 degrees long and together make up the full 1000 km, so
    // folding neither loses nor repeats a stretch.
    EXPECT_NEAR(result->calculate_length_2D(), 1e6 / 6378137.0 * 180.0 / 3.141592653589793, 1e-6);
}

TEST(Operator_project, curves_are_densified_before_projecting)
{
    // A half circle of 1000 km radius in web Mercator: its vertices alone
    // would give a straight line.
    auto arcs = std::make_shared<Polyline>();
    Elliptic_arc arc;
    // The third point lies on the arc between the two ends and selects the upper half of the
    // circle.
    arc.construct_three_point({ 1e6, 0 }, { -1e6, 0 }, { 0, 1e6 });
    static_cast<Multi_path_impl&>(*arcs->get_impl()).add_segment(arc, true);
    const auto result = Operator_project::local()->execute(arcs, transformation(3857, 4326), nullptr);
    const auto& projected = static_cast<const Polyline&>(*result);
    // The result holds straight segments alone; the arc is replaced by vertices and not carried
    // over as a curve.
    EXPECT_EQ(static_cast<const Multi_path_impl&>(*projected.get_impl()).get_curve_count(), 0);
    ASSERT_GT(projected.get_point_count(), 10);
    // Every vertex lies on the circle once projected back.
    const auto back = Operator_project::local()->execute(result, transformation(4326, 3857), nullptr);
    const auto& circle = static_cast<const Polyline&>(*back);
    // New vertices have to be taken from the arc and not from its chord, which runs through the
    // centre. Back in web Mercator their distance from the origin is then the radius, here to
    // within a millimetre.
    for (int i = 0; i < circle.get_point_count(); ++i)
        EXPECT_NEAR(std::hypot(circle.get_xy(i).x, circle.get_xy(i).y), 1e6, 1e-3) << i;
}

TEST(Operator_project, polygons_round_a_pole_the_output_shows_inside)
{
    // The cap north of 80 degrees, a vertex every 10 degrees of longitude.
    auto cap = std::make_shared<Polygon>();
    cap->start_path(-180, 80);
    cap->line_to(-180, 90);
    cap->line_to(180, 90);
    // The loop adds 36 vertices, from 180 down to -170. It stops before -180 because the ring
    // started at (-180, 80), and with the first three vertices this makes 39.
    for (int lon = 180; lon > -180; lon -= 10)
        cap->line_to(lon, 80);
    const auto project = Operator_project::local();
    // North pole stereographic shows the pole as an interior point: the
    // edges along the pole collapse onto it and the simplified result is one
    // ring of 36 vertices round it.
    const auto polar = project->execute(cap, transformation(4326, 3995), nullptr);
    ASSERT_FALSE(polar->is_empty());
    const auto& ring = static_cast<const Polygon&>(*polar);
    EXPECT_EQ(ring.get_path_count(), 1);
    // Of the 39 vertices the two at 90 degrees fall together on the pole, and those at -180 and
    // 180 on latitude 80 are the same place in this projection, which leaves 36.
    EXPECT_EQ(ring.get_point_count(), 36);
    // The distance of a projected point at latitude 80 from the origin, where the pole lies, is
    // the radius of the ring.
    const auto rim = project->execute(std::make_shared<Point>(0.0, 80.0), transformation(4326, 3995), nullptr);
    const double r = std::hypot(static_cast<const Point&>(*rim).get_x(), static_cast<const Point&>(*rim).get_y());
    // The ring is a regular polygon of 36 triangles, each with the area r * r * sin(10 degrees) /
    // 2, which gives the factor 18. The tolerance grows with r * r to stay relative.
    EXPECT_NEAR(ring.calculate_area_2D(), 18 * r * r * std::sin(10 * 3.141592653589793 / 180), 1e-6 * r * r);

    // Web Mercator has no pole to show: the cap is cut at its horizon and
    // keeps its vertices, neither densified at 180 degrees nor simplified.
    const auto mercator = project->execute(cap, transformation(4326, 3857), nullptr);
    ASSERT_FALSE(mercator->is_empty());
    // Cutting at the horizon lowers the two pole vertices to the highest latitude the map shows,
    // but adds and removes none.
    EXPECT_EQ(static_cast<const Polygon&>(*mercator).get_point_count(), 39);
}

TEST(Operator_project, a_ring_round_the_pole_of_a_polar_input_becomes_a_cap)
{
    // The 80 degree parallel drawn in north pole stereographic: back in
    // longitude and latitude it is cut at the seam and closed along the pole.
    const auto project = Operator_project::local();
    auto points = std::make_shared<Multi_point>();
    for (int lon = 180; lon > -180; lon -= 5)
        points->add(Point(lon, 80));
    const auto rim = project->execute(points, transformation(4326, 3995), nullptr);
    const auto& projected = static_cast<const Multi_point&>(*rim);
    // 360 / 5 = 72. The ring below reads this many points by index, so none may have been dropped
    // on the way.
    ASSERT_EQ(projected.get_point_count(), 72);
    auto ring = std::make_shared<Polygon>();
    ring->start_path(projected.get_xy(0).x, projected.get_xy(0).y);
    for (int i = 1; i < 72; ++i)
        ring->line_to(projected.get_xy(i).x, projected.get_xy(i).y);
    // The sign of the area gives the winding. An exterior ring has to be positive; with the other
    // winding it would stand for a hole and not for the cap.
    if (ring->calculate_area_2D() < 0)
        ring->reverse_all_paths();
    const auto cap = project->execute(ring, transformation(3995, 4326), nullptr);
    ASSERT_FALSE(cap->is_empty());
    const Envelope_2D envelope = envelope_of(*cap);
    EXPECT_NEAR(envelope.xmin, -180.0, 1e-9);
    EXPECT_NEAR(envelope.xmax, 180.0, 1e-9);
    EXPECT_NEAR(envelope.ymin, 80.0, 1e-6);
    EXPECT_NEAR(envelope.ymax, 90.0, 1e-9);
    // The cap covers 360 by 10 degrees. This area also rules out a thin ring along latitude 80
    // that was never closed along the pole.
    EXPECT_NEAR(cap->calculate_area_2D(), 3600.0, 1.0);
}

TEST(Operator_project, a_disk_reaching_round_the_earth_keeps_all_but_its_far_cap)
{
    // A disk of 19500 km round (0, 0) in the azimuthal equidistant system
    // centred there covers both poles; its rim comes back in longitude and
    // latitude as a small loop round the antipode (180, 0), some 500 km
    // across, which is what the disk leaves out.
    auto local = create_local_azimuthal_equidistant(Spatial_reference::create(4326), Point_2D(0, 0));
    auto disk = std::make_shared<Polygon>();
    const double radius = 19.5e6;
    for (int k = 0; k < 360; ++k) {
        // The minus sign walks the circle clockwise, which gives the disk a positive area as an
        // exterior ring. The assertion after the loop confirms it before projecting.
        const double u = -k * 3.141592653589793 / 180.0;
        if (k == 0)
            disk->start_path(radius * std::cos(u), radius * std::sin(u));
        else
            disk->line_to(radius * std::cos(u), radius * std::sin(u));
    }
    ASSERT_GT(disk->calculate_area_2D(), 0.0);
    const auto world = Operator_project::local()->execute(
        disk, Projection_transformation::create(local, Spatial_reference::create(4326)), nullptr);
    ASSERT_EQ(world->get_type(), Geometry_type::Polygon);
    const auto& result = static_cast<const Polygon&>(*world);
    const Envelope_2D envelope = envelope_of(result);
    // These sides come from closing the polygon along the longitude range and the poles, not from
    // projected rim vertices, so they are compared almost exactly.
    EXPECT_DOUBLE_EQ(envelope.xmin, -180.0);
    EXPECT_DOUBLE_EQ(envelope.xmax, 180.0);
    EXPECT_DOUBLE_EQ(envelope.ymin, -90.0);
    EXPECT_DOUBLE_EQ(envelope.ymax, 90.0);
    // A cap of about 4.5 degrees radius: some 65 square degrees.
    const double missing = 360.0 * 180.0 - result.calculate_area_2D();
    EXPECT_GT(missing, 50.0);
    EXPECT_LT(missing, 80.0);
    // The points at 170 and -170 are 10 degrees from the antipode and so clear of the cap on both
    // sides of the seam. Those at 89.9 and -89.9 check that both poles are covered.
    for (const Point_2D& inside : { Point_2D(0, 0), Point_2D(90, 0), Point_2D(-90, 0), Point_2D(170, 0),
             Point_2D(-170, 0), Point_2D(179, 60), Point_2D(0, 89.9), Point_2D(0, -89.9) })
        EXPECT_EQ(is_point_in_polygon(result, inside, 0.0), 1) << inside.x << ", " << inside.y;
    // These lie 2 to 3 degrees from the antipode, two on each side of the seam, because the cap
    // straddles it and is cut in two there.
    for (const Point_2D& outside : { Point_2D(177, 0), Point_2D(-177, 0), Point_2D(179, 2), Point_2D(-179, -2) })
        EXPECT_EQ(is_point_in_polygon(result, outside, 0.0), 0) << outside.x << ", " << outside.y;
}

// The output cursor projects on demand and reports the id of the input geometry it last returned.
TEST(Operator_project, cursor_ids_follow_the_input)
{
    Simple_geometry_cursor::Geometry_vector geometries { std::make_shared<Point>(1.0, 1.0),
        std::make_shared<Point>(2.0, 2.0) };
    auto input = std::make_shared<Simple_geometry_cursor>(std::move(geometries));
    const auto cursor = Operator_project::local()->execute(input, transformation(4326, 3857), nullptr);
    // Before the first call to next there is no current geometry, which is reported as -1.
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    ASSERT_NE(cursor->next(), nullptr);
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    ASSERT_NE(cursor->next(), nullptr);
    EXPECT_EQ(cursor->get_geometry_id(), 1);
    EXPECT_EQ(cursor->next(), nullptr);
    // Running off the end does not reset the id: it stays at that of the last geometry, so the
    // null from next is what marks the end.
    EXPECT_EQ(cursor->get_geometry_id(), 1);
}

} // namespace Operator_project_test
