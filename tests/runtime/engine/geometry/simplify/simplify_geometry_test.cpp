// The simplify repairs: what comes back as the same object, what the
// remembered verdict saves, and the multipoint, polyline and polygon
// repairs.
#include "geometry/simplify/simplify_geometry.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace simplify_geometry_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

using Path = std::vector<Point_2D>;

// Builds a polyline with one path for each list of points. Every list needs at least one point,
// because path[0] is read without a check; a list of one gives a path with a start and no segment.
// Closing sets a flag on the path and repeats no vertex, so a closed square is written with four
// points, not five.
std::shared_ptr<Geometry> polyline(const std::vector<Path>& paths, bool closed = false)
{
    auto g = std::make_shared<Polyline>();
    auto& impl = static_cast<Multi_path_impl&>(*g->get_impl());
    for (const Path& path : paths) {
        impl.start_path(path[0]);
        for (std::size_t i = 1; i < path.size(); ++i)
            impl.line_to(path[i]);
        if (closed)
            impl.close_path(impl.get_path_count() - 1);
    }
    return g;
}

// Flattens all paths into one list, so where one path ends and the next begins is lost. Tests that
// care about this check the path count as well.
Path vertices(const Geometry& g)
{
    Path out;
    for (int i = 0, n = g.get_impl()->get_point_count(); i < n; ++i)
        out.push_back(g.get_impl()->get_xy(i));
    return out;
}

// The cast is unchecked: the caller must know that g is a polyline or polygon, which is why
// several tests assert the type first. The reference is valid no longer than g itself.
const Multi_path_impl& paths_of(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

// Reads the verdict stored on the geometry without running a test. The tolerance it was reached at
// comes back through at; asking with 0.0 sets no demand on that tolerance.
int known_state(const Geometry& g, double& at)
{
    return g.get_impl()->get_is_known_simple(0.0, at);
}

TEST(Simplify_geometry, empty_geometries_and_points_come_back_as_they_are)
{
    for (const std::shared_ptr<Geometry>& g : std::vector<std::shared_ptr<Geometry>> {
             std::make_shared<Point>(1, 2), std::make_shared<Polygon>(), std::make_shared<Multi_point>() }) {
        // These compare pointers, not coordinates: the very same object must come back, and in the
        // OGC call even when the third argument tells it to disregard a remembered verdict.
        EXPECT_EQ(simplify_geometry(g, nullptr, false, nullptr), g);
        EXPECT_EQ(simplify_geometry_OGC(g, nullptr, true, nullptr), g);
    }
}

TEST(Simplify_geometry, a_flat_envelope_becomes_empty)
{
    // The height is 1e-20, not zero, so the envelope counts as flat by tolerance and not by an
    // exact comparison. The box below, with height 1, passes through untouched.
    const std::shared_ptr<Geometry> flat = std::make_shared<Envelope>(0, 0, 5, 1e-20);
    const auto result = simplify_geometry(flat, nullptr, false, nullptr);
    EXPECT_NE(result, flat);
    EXPECT_EQ(result->get_type(), Geometry_type::Envelope);
    EXPECT_TRUE(result->is_empty());
    const std::shared_ptr<Geometry> box = std::make_shared<Envelope>(0, 0, 5, 1);
    EXPECT_EQ(simplify_geometry(box, nullptr, false, nullptr), box);
    EXPECT_EQ(simplify_geometry_OGC(box, nullptr, false, nullptr), box);
}

TEST(Simplify_geometry, a_line_becomes_a_polyline)
{
    const auto result = simplify_geometry(std::make_shared<Line>(0, 0, 3, 4), nullptr, false, nullptr);
    ASSERT_EQ(result->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(paths_of(*result).get_path_count(), 1);
    EXPECT_EQ(vertices(*result), (Path { { 0, 0 }, { 3, 4 } }));
    // A length of 1e-20 is below the tolerance. The type still changes to polyline, but no path is
    // left in it.
    const auto tiny = simplify_geometry(std::make_shared<Line>(0, 0, 1e-20, 0), nullptr, false, nullptr);
    ASSERT_EQ(tiny->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(tiny->is_empty());
}

TEST(Simplify_geometry, the_remembered_verdict_spares_a_second_repair)
{
    const auto line = polyline({ { { 0, 0 }, { 1, 1 }, { 2, 0 } } });
    const auto once = simplify_geometry(line, nullptr, false, nullptr);
    // Nothing in this line needs repair, yet a new object comes back, since no verdict was stored
    // on the input. The verdict sits on the result, so a second call returns that result itself,
    // and true as third argument forces the work again.
    EXPECT_NE(once, line);
    EXPECT_EQ(simplify_geometry(once, nullptr, false, nullptr), once);
    EXPECT_NE(simplify_geometry(once, nullptr, true, nullptr), once);
    // An edit makes the verdict stale.
    once->get_impl()->set_xy(1, 1, 2);
    EXPECT_NE(simplify_geometry(once, nullptr, false, nullptr), once);
}

TEST(Simplify_geometry, a_known_simple_polygon_under_the_winding_rule_is_copied_with_the_rule_reset)
{
    const auto polygon = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    impl.set_fill_rule(1);
    // Plants the verdict by hand at tolerance 1.0, far coarser than coordinates up to 10 need, so
    // the repair takes the polygon as already simple and has just the fill rule left to change.
    impl.set_is_known_simple(2, 1.0);
    const auto result = simplify_geometry(polygon, nullptr, false, nullptr);
    EXPECT_NE(result, polygon);
    EXPECT_EQ(paths_of(*result).get_fill_rule(), 0);
    EXPECT_EQ(vertices(*result), vertices(*polygon));
    // Not known simple, the winding rule gives the rings to the topology
    // graph: a ring wound twice stays one area.
    const auto twice = std::make_shared<Polygon>();
    auto& twice_impl = static_cast<Multi_path_impl&>(*twice->get_impl());
    const Path ring { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    // An index of -1 appends the ring. The same four corners go in twice, giving every inner point
    // a winding number of 2.
    twice_impl.insert_path(-1, ring.data(), 0, 4, true);
    twice_impl.insert_path(-1, ring.data(), 0, 4, true);
    twice_impl.set_fill_rule(1);
    const auto merged = simplify_geometry(twice, nullptr, false, nullptr);
    EXPECT_EQ(paths_of(*merged).get_fill_rule(), 0);
    // One 10 by 10 square gives 100. Counting both rings would give 200, and an even-odd reading
    // would cancel them to 0.
    EXPECT_DOUBLE_EQ(merged->calculate_area_2D(), 100.0);
}

TEST(Simplify_geometry, a_repaired_polygon_is_strongly_simple_at_the_enlarged_tolerance)
{
    // A bowtie: cracked at its crossing, two triangles.
    const auto bowtie = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*bowtie->get_impl());
    // The edge from (0,4) to (4,0) crosses the closing edge from (4,4) to (0,0) at (2,2). Each
    // triangle has base 4 and height 2, so area 4, and together they make 8; the signed area of
    // the uncut ring would be 0.
    impl.start_path(0, 0);
    impl.line_to(0, 4);
    impl.line_to(4, 0);
    impl.line_to(4, 4);
    const auto result = simplify_geometry(bowtie, nullptr, false, nullptr);
    ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
    EXPECT_DOUBLE_EQ(result->calculate_area_2D(), 8.0);
    double at = 0.0;
    EXPECT_EQ(known_state(*result, at), 2);
    // The stored tolerance must equal, bit for bit, the one computed from the input, not from the
    // repaired result.
    EXPECT_EQ(at, calculate_geometry_tolerance(nullptr, *bowtie, true));
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(*result, nullptr, false, &report, nullptr), 2) << report.reason;
    EXPECT_EQ(paths_of(*result).get_exterior_ring_count(), 2);
}

TEST(Simplify_geometry, a_counter_clockwise_ring_is_turned)
{
    const auto ring = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*ring->get_impl());
    // These corners run counter-clockwise, against the direction of the square rings used above.
    // The repair has to reverse the ring and keep it, so the area is 100 and the verdict is 2.
    impl.start_path(0, 0);
    impl.line_to(10, 0);
    impl.line_to(10, 10);
    impl.line_to(0, 10);
    const auto result = simplify_geometry(ring, nullptr, false, nullptr);
    EXPECT_DOUBLE_EQ(result->calculate_area_2D(), 100.0);
    EXPECT_EQ(is_simple_planar(*result, nullptr, false, nullptr, nullptr), 2);
}

// Each path is thinned from both ends; where the two walks meet the rules
// for F < G, F = G and F > G decide which kept vertex goes.
TEST(Simplify_geometry, polylines_lose_vertices_too_close_to_their_kept_neighbours)
{
    // Small enough to fall within the tolerance for these coordinates, but not zero, so the cases
    // cannot pass through exact equality alone.
    const double near = 1e-15;
    struct Case
    {
        // The name labels a failure. The closed flag goes to all input paths and is expected on
        // all surviving ones; expected lists the survivors in input order.
        const char* name;
        std::vector<Path> input;
        bool closed;
        std::vector<Path> expected;
    };
    // Only neighbours along a path are compared: spike_kept starts and ends at the same point and
    // loses nothing. In a closed path the last vertex is also a neighbour of the first, so
    // closed_near_end drops (near, 0).
    const std::vector<Case> cases {
        { "three_vertices", { { { 0, 0 }, { 1, 0 }, { 2, 0 } } }, false, { { { 0, 0 }, { 1, 0 }, { 2, 0 } } } },
        { "four_vertices", { { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 0 } } }, false,
            { { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 0 } } } },
        { "near_second", { { { 0, 0 }, { near, 0 }, { 2, 0 } } }, false, { { { 0, 0 }, { 2, 0 } } } },
        // The walks meet past each other: the back walk's kept vertices go,
        // and the path ends at the last vertex the front walk kept.
        { "near_last", { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, near } } }, false,
            { { { 0, 0 }, { 1, 0 }, { 2, 0 } } } },
        { "spike_kept", { { { 0, 0 }, { 5, 5 }, { 0, 0 } } }, false, { { { 0, 0 }, { 5, 5 }, { 0, 0 } } } },
        { "short_path_dropped", { { { 0, 0 }, { near, 0 } }, { { 1, 1 }, { 2, 2 } } }, false,
            { { { 1, 1 }, { 2, 2 } } } },
        { "one_vertex_dropped", { { { 1, 1 } }, { { 1, 1 }, { 2, 2 } } }, false, { { { 1, 1 }, { 2, 2 } } } },
        { "closed", { { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } } }, true,
            { { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } } } },
        { "closed_near_end", { { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { near, 0 } } }, true,
            { { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = simplify_geometry(polyline(c.input, c.closed), nullptr, false, nullptr);
        const Multi_path_impl& mp = paths_of(*result);
        // This must stop the test on a mismatch, because the loop below indexes expected by the
        // result's path number.
        ASSERT_EQ(mp.get_path_count(), int(c.expected.size()));
        for (int p = 0; p < mp.get_path_count(); ++p) {
            Path got;
            // The path end is exclusive: it is one past the last vertex of the path.
            for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
                got.push_back(mp.get_xy(v));
            EXPECT_EQ(got, c.expected[std::size_t(p)]);
            EXPECT_EQ(mp.has_closed_flag(p), c.closed);
        }
        double at = 0.0;
        EXPECT_EQ(known_state(*result, at), 2);
    }
}

TEST(Simplify_geometry, multipoints_keep_the_earliest_of_equal_points_in_input_order)
{
    auto g = std::make_shared<Multi_point>();
    // The last point lies 1e-20 from (0, 0) and still survives, so multipoints drop exact
    // duplicates and use no tolerance. Of six points, the third and the fifth go.
    for (const Point_2D& p : Path { { 1, 1 }, { 0, 0 }, { 1, 1 }, { 2, 2 }, { 0, 0 }, { 1e-20, 0 } })
        g->add(Point(p.x, p.y));
    const auto result = simplify_geometry(g, nullptr, false, nullptr);
    EXPECT_EQ(vertices(*result), (Path { { 1, 1 }, { 0, 0 }, { 2, 2 }, { 1e-20, 0 } }));
    EXPECT_EQ(is_simple_as_feature(*result, nullptr, true, nullptr, nullptr), 2);
}

TEST(Simplify_geometry, a_nan_coordinate_is_refused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto points = std::make_shared<Multi_point>();
    points->add(Point(0, 0));
    points->add(Point(0, 0));
    // The point is added with finite coordinates and then overwritten. NaN stands in x here and in
    // y in the polyline below, so both ordinates are covered.
    points->get_impl()->set_xy(1, nan, 1);
    const std::vector<std::shared_ptr<Geometry>> inputs { points, polyline({ { { 0, 0 }, { 1, nan }, { 2, 2 } } }) };
    for (const auto& g : inputs) {
        EXPECT_THROW(simplify_geometry(g, nullptr, false, nullptr), Common::Invalid_argument_exception);
        EXPECT_THROW(simplify_geometry_OGC(g, nullptr, false, nullptr), Common::Invalid_argument_exception);
    }
}

TEST(Simplify_geometry, the_OGC_repair_splits_a_ring_touching_itself)
{
    const auto eight = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*eight->get_impl());
    // The ring passes (2,2) twice without crossing itself. Split there, it gives the triangles
    // (0,0) (0,4) (2,2) and (2,2) (4,4) (4,0), each of area 4.
    impl.start_path(0, 0);
    for (const Point_2D& p : Path { { 0, 4 }, { 2, 2 }, { 4, 4 }, { 4, 0 }, { 2, 2 } })
        impl.line_to(p);
    const auto result = simplify_geometry_OGC(eight, nullptr, false, nullptr);
    EXPECT_EQ(paths_of(*result).get_path_count(), 2);
    EXPECT_DOUBLE_EQ(result->calculate_area_2D(), 8.0);
    Non_simple_result report;
    EXPECT_EQ(is_simple_OGC(*result, nullptr, false, &report, nullptr), 2) << report.reason;
    double at = 0.0;
    EXPECT_EQ(known_state(*result, at), 2);
}

} // namespace simplify_geometry_test
