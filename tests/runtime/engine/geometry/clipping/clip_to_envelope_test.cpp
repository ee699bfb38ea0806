#include "geometry/clipping/clip_to_envelope.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/support/Xml_operand.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace clip_to_envelope_test {

using namespace Vexa_runtimecore::Geometry;

using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;
using Operand = std::shared_ptr<Geometry>;

Operand wkt(const char* text)
{
    return read_xml_operand(text);
}

const Multi_path& as_path(const Operand& g)
{
    return static_cast<const Multi_path&>(*g);
}

std::vector<Point_2D> path_points(const Operand& g, int path)
{
    const Multi_path& m = as_path(g);
    std::vector<Point_2D> points;
    for (int i = m.get_path_start(path); i < m.get_path_end(path); ++i)
        points.push_back(m.get_xy(i));
    return points;
}

int segment_count(const Operand& g)
{
    int count = 0;
    const auto iterator = as_path(g).query_segment_iterator();
    while (iterator->next_path())
        while (iterator->next_segment())
            ++count;
    return count;
}

TEST(Clip_to_envelope, cheap_answers)
{
    const Envelope_2D box(0, 0, 10, 10);
    const Operand inside = wkt("POLYGON ((1 1, 1 2, 2 2, 2 1, 1 1))");
    const Operand far = wkt("POLYGON ((20 20, 20 30, 30 30, 30 20, 20 20))");
    const Operand line = wkt("LINESTRING (20 20, 30 30)");
    const Operand empty = wkt("POLYGON EMPTY");
    EXPECT_EQ(clip_to_envelope(inside, box, 0).get(), inside.get());
    EXPECT_EQ(clip_to_envelope(empty, box, 0).get(), empty.get());
    for (const Operand& g : { far, line }) {
        const Operand clipped = clip_to_envelope(g, box, 0);
        EXPECT_NE(clipped.get(), g.get());
        EXPECT_EQ(clipped->get_type(), g->get_type());
        EXPECT_TRUE(clipped->is_empty());
    }
    const Operand nowhere = clip_to_envelope(inside, Envelope_2D(), 0);
    EXPECT_EQ(nowhere->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(nowhere->is_empty());
    // The clipper takes multipaths only.
    EXPECT_THROW(clip_multi_path_to_envelope(wkt("MULTIPOINT ((1 1), (20 20))"), box, 0), Internal_error_exception);
}

TEST(Clip_to_envelope, points_multipoints_and_envelopes)
{
    const Envelope_2D box(0, 0, 10, 10);
    const Operand on_edge = wkt("POINT (10 5)");
    EXPECT_EQ(clip_to_envelope(on_edge, box, 0).get(), on_edge.get());
    EXPECT_TRUE(clip_to_envelope(wkt("POINT (11 5)"), box, 0)->is_empty());

    const Operand all_in = wkt("MULTIPOINT ((1 1), (2 2), (10 10))");
    EXPECT_EQ(clip_to_envelope(all_in, box, 0).get(), all_in.get());
    const Operand some = clip_to_envelope(wkt("MULTIPOINT ((-1 1), (2 2), (3 3), (11 1), (4 4))"), box, 0);
    const auto& kept = static_cast<const Multi_point&>(*some);
    ASSERT_EQ(kept.get_point_count(), 3);
    EXPECT_EQ(kept.get_xy(0), Point_2D(2, 2));
    EXPECT_EQ(kept.get_xy(2), Point_2D(4, 4));
    const Operand none = clip_to_envelope(wkt("MULTIPOINT ((-1 1), (11 1))"), box, 0);
    EXPECT_EQ(none->get_type(), Geometry_type::Multi_point);
    EXPECT_TRUE(none->is_empty());

    const Operand envelope = std::make_shared<Envelope>(5, -5, 15, 5);
    Envelope_2D bounds;
    clip_to_envelope(envelope, box, 0)->query_envelope_2D(bounds);
    EXPECT_TRUE(bounds.equals(Envelope_2D(5, 0, 10, 5)));
    EXPECT_TRUE(clip_to_envelope(std::make_shared<Envelope>(20, 20, 30, 30), box, 0)->is_empty());
}

TEST(Clip_to_envelope, square_corner_keeps_the_new_edges_on_the_sides)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand clipped = clip_to_envelope(square, Envelope_2D(5, -5, 15, 5), 0);
    ASSERT_EQ(clipped->get_type(), Geometry_type::Polygon);
    EXPECT_DOUBLE_EQ(clipped->calculate_area_2D(), 25.0);
    Envelope_2D bounds;
    clipped->query_envelope_2D(bounds);
    EXPECT_TRUE(bounds.equals(Envelope_2D(5, 0, 10, 5)));
    for (const Point_2D& p : path_points(clipped, 0))
        EXPECT_TRUE((p.x == 5 || p.x == 10) && (p.y == 0 || p.y == 5)) << p.x << " " << p.y;
}

TEST(Clip_to_envelope, u_whose_arms_leave_through_one_side_gives_two_rings)
{
    // A U opening downwards: the arms reach below y = 0, the bridge lies
    // above y = 10 and is cut away.
    const Operand u = wkt("POLYGON ((0 -5, 0 20, 30 20, 30 -5, 20 -5, 20 15, 10 15, 10 -5, 0 -5))");
    const Operand clipped = clip_to_envelope(u, Envelope_2D(-5, 0, 35, 10), 0);
    ASSERT_EQ(as_path(clipped).get_path_count(), 2);
    EXPECT_DOUBLE_EQ(clipped->calculate_area_2D(), 200.0);
    for (int p = 0; p < 2; ++p)
        EXPECT_DOUBLE_EQ(as_path(clipped).calculate_ring_area_2D(p), 100.0);

    // The same U whose bridge lies inside and whose arms leave and come back
    // through the bottom: one ring, each outside run one edge along y = 0.
    const Operand w = wkt("POLYGON ((0 5, 0 20, 30 20, 30 5, 25 5, 25 -5, 20 -5, 20 5, 10 5, 10 -5, 5 -5, 5 5, 0 5))");
    const Operand kept = clip_to_envelope(w, Envelope_2D(-5, 0, 35, 30), 0);
    ASSERT_EQ(as_path(kept).get_path_count(), 1);
    EXPECT_DOUBLE_EQ(kept->calculate_area_2D(), 30.0 * 15.0 + 2 * 5.0 * 5.0);
}

TEST(Clip_to_envelope, back_and_forth_over_one_side_is_cut_out)
{
    // A comb whose teeth reach out through x = 0: each outside run becomes
    // one edge along the side and none runs there twice.
    const Operand comb = wkt("POLYGON ((-10 0, -10 2, 5 2, 5 4, -10 4, -10 6, 5 6, 5 8, -10 8, -10 10, 10 10, 10 0, -10 0))");
    const Operand clipped = clip_to_envelope(comb, Envelope_2D(0, -1, 20, 20), 0);
    EXPECT_DOUBLE_EQ(clipped->calculate_area_2D(), 100.0 - 2 * 5.0 * 2.0);
    ASSERT_EQ(as_path(clipped).get_path_count(), 1);
    // No edge runs along x = 0 twice: its edges there add up to the gaps.
    double along = 0;
    const auto iterator = as_path(clipped).query_segment_iterator();
    while (iterator->next_path())
        while (const Segment* s = iterator->next_segment())
            if (s->get_start_xy().x == 0 && s->get_end_xy().x == 0)
                along += std::abs(s->get_end_xy().y - s->get_start_xy().y);
    EXPECT_DOUBLE_EQ(along, 6.0);
}

TEST(Clip_to_envelope, spike_along_a_side_disappears)
{
    // Of the second ring only its stretch along x = 0 lies inside: closed
    // along the side it is a zero-width spike and goes.
    const Operand spiked = wkt("MULTIPOLYGON (((5 0, 5 10, 10 10, 10 0, 5 0)), "
                               "((-5 0, -10 5, -5 10, 0 8, 0 5, 0 2, -5 0)))");
    const Operand clipped = clip_to_envelope(spiked, Envelope_2D(0, -1, 20, 20), 0);
    ASSERT_EQ(as_path(clipped).get_path_count(), 1);
    EXPECT_EQ(as_path(clipped).get_point_count(), 4);
    EXPECT_DOUBLE_EQ(clipped->calculate_area_2D(), 50.0);
    // A ring lying wholly beyond one side vanishes with it; a ring with a
    // single edge on a side is left as it is.
    const Operand apart = wkt("MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0)), ((-10 0, -10 10, -5 10, -5 0, -10 0)))");
    const Operand one = clip_to_envelope(apart, Envelope_2D(0, -1, 20, 20), 0);
    EXPECT_EQ(as_path(one).get_path_count(), 1);
    EXPECT_EQ(as_path(one).get_point_count(), 4);
}

TEST(Clip_to_envelope, zero_width_rectangles)
{
    const Operand square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const Operand flat = clip_to_envelope(square, Envelope_2D(5, -5, 5, 15), 0);
    EXPECT_EQ(flat->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(flat->is_empty());
    // Of a polyline only what lies on the line survives.
    const Operand line = wkt("LINESTRING (0 0, 5 0, 5 4, 8 4)");
    const Operand on = clip_to_envelope(line, Envelope_2D(5, -5, 5, 15), 0);
    ASSERT_EQ(as_path(on).get_point_count(), 2);
    EXPECT_EQ(path_points(on, 0), (std::vector<Point_2D> { { 5, 0 }, { 5, 4 } }));
}

TEST(Clip_to_envelope, polylines_are_cut_on_the_sides)
{
    const Envelope_2D box(0, 0, 10, 10);
    // In, out through the right side, back in, out again.
    const Operand twice = clip_to_envelope(wkt("LINESTRING (-5 2, 15 2, 15 8, -5 8)"), box, 0);
    ASSERT_EQ(as_path(twice).get_path_count(), 2);
    EXPECT_EQ(path_points(twice, 0), (std::vector<Point_2D> { { 0, 2 }, { 10, 2 } }));
    EXPECT_EQ(path_points(twice, 1), (std::vector<Point_2D> { { 10, 8 }, { 0, 8 } }));
    // Lying along a side it stays.
    const Operand along = clip_to_envelope(wkt("LINESTRING (0 -5, 0 15)"), box, 0);
    EXPECT_EQ(path_points(along, 0), (std::vector<Point_2D> { { 0, 0 }, { 0, 10 } }));
    // Touching a corner leaves no line.
    const Operand corner = clip_to_envelope(wkt("LINESTRING (-5 5, 5 15)"), box, 0);
    EXPECT_EQ(corner->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(corner->is_empty());
}

TEST(Clip_to_envelope, an_arc_is_cut_exactly_on_the_side)
{
    auto polyline = std::make_shared<Polyline>();
    Elliptic_arc arc;
    // Half a circle of radius 5 around (0, 0), from (5, 0) over (0, 5).
    arc.construct_three_point({ 5, 0 }, { -5, 0 }, { 0, 5 });
    static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(arc, true);
    const Operand clipped = clip_to_envelope(polyline, Envelope_2D(-10, -10, 3, 10), 0);
    ASSERT_EQ(segment_count(clipped), 1);
    const auto iterator = as_path(clipped).query_segment_iterator();
    iterator->next_path();
    const Segment* piece = iterator->next_segment();
    ASSERT_EQ(piece->get_type(), Geometry_type::Elliptic_arc);
    EXPECT_EQ(piece->get_start_xy().x, 3.0);
    EXPECT_NEAR(piece->get_start_xy().y, 4.0, 1e-12);
    EXPECT_EQ(piece->get_end_xy(), Point_2D(-5, 0));
    EXPECT_NEAR(piece->get_coord_2D(0.5).x * piece->get_coord_2D(0.5).x
            + piece->get_coord_2D(0.5).y * piece->get_coord_2D(0.5).y,
        25.0, 1e-9);
}

TEST(Clip_to_envelope, a_polygon_with_curves_is_refused)
{
    auto polygon = std::make_shared<Polygon>();
    Elliptic_arc arc;
    arc.construct_three_point({ 5, 0 }, { -5, 0 }, { 0, 5 });
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    impl.add_segment(arc, true);
    Line back;
    back.set_start_xy(-5, 0);
    back.set_end_xy(5, 0);
    impl.add_segment(back, false);
    EXPECT_THROW(clip_to_envelope(polygon, Envelope_2D(-10, -10, 3, 10), 0), Not_implemented_exception);
}

TEST(Clip_to_envelope, new_side_edges_are_densified)
{
    // The clip lays edges of 3.5 along x = 0 and x = 1e6; the edge of 1e6
    // along y = 0 lies on a side too.
    const Operand big = wkt("POLYGON ((-1 0, -1 3.5, 2000000 3.5, 2000000 0, -1 0))");
    struct Case
    {
        double d;
        int vertices;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The four corners, plus 3 on each 3.5 edge along x = 0 and x = 1e6 and
    // 2047 (capped) on the 1e6 edge along y = 0; the top lies on no side.
    for (const Case c : { Case { 1.0, 4 + 3 + 3 + 2047 }, Case { 0.0, 4 }, Case { nan, 4 }, Case { -1.0, 4 } }) {
        const Operand clipped = clip_to_envelope(big, Envelope_2D(0, 0, 1000000, 10), c.d);
        EXPECT_EQ(as_path(clipped).get_point_count(), c.vertices) << c.d;
        EXPECT_DOUBLE_EQ(clipped->calculate_area_2D(), 3.5e6) << c.d;
    }
}

TEST(Clip_to_envelope, the_raster_answers_first)
{
    const Operand square = wkt("POLYGON ((0 0, 0 100, 100 100, 100 0, 0 0))");
    ASSERT_TRUE(square->get_impl()->build_raster_accelerator(0.0, 1));
    const Operand inner = clip_to_envelope(square, Envelope_2D(40, 40, 60, 60), 0);
    ASSERT_EQ(inner->get_type(), Geometry_type::Polygon);
    EXPECT_DOUBLE_EQ(inner->calculate_area_2D(), 400.0);
    EXPECT_EQ(as_path(inner).get_point_count(), 4);
    const Operand holed = wkt("POLYGON ((0 0, 0 100, 100 100, 100 0, 0 0), (20 20, 80 20, 80 80, 20 80, 20 20))");
    ASSERT_TRUE(holed->get_impl()->build_raster_accelerator(0.0, 1));
    const Operand in_hole = clip_to_envelope(holed, Envelope_2D(40, 40, 60, 60), 0);
    EXPECT_EQ(in_hole->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(in_hole->is_empty());
}

} // namespace clip_to_envelope_test
