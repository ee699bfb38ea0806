// The simplicity tests' verdicts and reports on the small shapes that show
// each rule, by the feature, planar and OGC rules.
#include "geometry/simplify/simplify_geometry.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/support/multi_path_of.h"
#include "geometry/topology/calculate_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace simplicity_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::multi_path_of;

using Path = std::vector<Point_2D>;

std::shared_ptr<Geometry> polyline(const std::vector<Path>& paths) { return multi_path_of<Polyline>(paths); }
std::shared_ptr<Geometry> polygon(const std::vector<Path>& paths) { return multi_path_of<Polygon>(paths); }

std::shared_ptr<Geometry> multipoint(const Path& points)
{
    auto g = std::make_shared<Multi_point>();
    // Points are added at the origin and moved, so NaN coordinates can be
    // given too.
    for (std::size_t i = 0; i < points.size(); ++i) {
        g->add(Point(0, 0));
        g->get_impl()->set_xy(int(i), points[i]);
    }
    return g;
}

enum class Rules { feature, planar, ogc };

struct Case
{
    std::string name;
    std::function<std::shared_ptr<Geometry>()> make;
    Rules rules;
    int state;
    Non_simple_result report;
};

int run(const Geometry& g, Rules rules, Non_simple_result& report)
{
    switch (rules) {
    case Rules::feature:
        return is_simple_as_feature(g, nullptr, true, &report, nullptr);
    case Rules::planar:
        return is_simple_planar(g, nullptr, false, &report, nullptr);
    case Rules::ogc:
        break;
    }
    return is_simple_OGC(g, nullptr, false, &report, nullptr);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Geometry> line_with_z_step()
{
    auto g = polyline({ { { 0, 0 }, { 1e-20, 0 }, { 1, 1 } } });
    g->add_attribute(Semantics::z);
    g->get_impl()->set_attribute(Semantics::z, 1, 0, 5.0);
    return g;
}

// A square with a hole touching it at two corners: the hole cuts the
// interior apart.
std::shared_ptr<Geometry> hole_touching_twice()
{
    return polygon({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, { { 0, 0 }, { 7, 3 }, { 10, 10 }, { 3, 7 } } });
}

// One ring through (2, 2) twice, its two lobes touching there.
std::shared_ptr<Geometry> figure_eight()
{
    return polygon({ { { 0, 0 }, { 0, 4 }, { 2, 2 }, { 4, 4 }, { 4, 0 }, { 2, 2 } } });
}

// Ring B leaves the shared corner (0, 0) between ring A's two edges there
// and comes back from outside A: the rings cross at that vertex.
std::shared_ptr<Geometry> rings_crossing_at_vertex()
{
    return polygon({ { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } },
        { { 0, 0 }, { 3, 1 }, { 4, 4 }, { 5, 7 }, { -1, 5 }, { -2, -2 } } });
}

std::vector<Case> cases()
{
    const Path square_cw { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    const Path square_ccw { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    const Path hole { { 2, 2 }, { 4, 2 }, { 4, 4 }, { 2, 4 } };
    return {
        { "one_vertex_path", [] { return polyline({ { { 0, 0 }, { 1, 1 } }, { { 5, 5 } } }); }, Rules::planar, 0,
            { 1, 1, 0 } },
        { "two_vertex_ring", [] { return polygon({ { { 0, 0 }, { 1, 1 } } }); }, Rules::planar, 0, { 1, 0, 0 } },
        { "tiny_segment", [] { return polyline({ { { 0, 0 }, { 1e-20, 0 }, { 1, 1 } } }); }, Rules::feature, 0,
            { 2, 0, -1 } },
        { "tiny_segment_z_step_as_feature", line_with_z_step, Rules::feature, 2, { 0, -1, -1 } },
        { "tiny_segment_z_step_planar", line_with_z_step, Rules::planar, 0, { 2, 0, -1 } },
        { "close_points_as_feature", [] { return multipoint({ { 0, 0 }, { 1e-20, 0 } }); }, Rules::feature, 2,
            { 0, -1, -1 } },
        { "close_points_planar", [] { return multipoint({ { 0, 0 }, { 1e-20, 0 } }); }, Rules::planar, 0,
            { 3, 1, 0 } },
        { "equal_points_as_feature", [] { return multipoint({ { 3, 3 }, { 0, 0 }, { 3, 3 } }); }, Rules::feature,
            0, { 3, 0, 2 } },
        { "equal_points_planar", [] { return multipoint({ { 3, 3 }, { 0, 0 }, { 3, 3 } }); }, Rules::planar, 0,
            { 3, 2, 0 } },
        { "spike_planar", [] { return polyline({ { { 0, 0 }, { 5, 5 }, { 0, 0 } } }); }, Rules::planar, 0,
            { 5, 0, 1 } },
        { "spike_as_feature", [] { return polyline({ { { 0, 0 }, { 5, 5 }, { 0, 0 } } }); }, Rules::feature, 2,
            { 0, -1, -1 } },
        { "self_crossing_line_as_feature", [] { return polyline({ { { 0, 0 }, { 4, 4 }, { 4, 0 }, { 0, 4 } } }); },
            Rules::feature, 2, { 0, -1, -1 } },
        { "self_crossing_line_planar", [] { return polyline({ { { 0, 0 }, { 4, 4 }, { 4, 0 }, { 0, 4 } } }); },
            Rules::planar, 0, { 4, 0, 2 } },
        { "paths_sharing_an_end", [] { return polyline({ { { 0, 0 }, { 1, 1 } }, { { 1, 1 }, { 2, 0 } } }); },
            Rules::ogc, 2, { 0, -1, -1 } },
        { "end_on_interior_vertex_planar",
            [] { return polyline({ { { 0, 0 }, { 1, 1 }, { 2, 0 } }, { { 1, 1 }, { 1, 3 } } }); }, Rules::planar, 0,
            { 5, 3, 1 } },
        { "end_on_interior_vertex_ogc",
            [] { return polyline({ { { 0, 0 }, { 1, 1 }, { 2, 0 } }, { { 1, 1 }, { 1, 3 } } }); }, Rules::ogc, 0,
            { 8, 3, 1 } },
        { "end_on_own_interior_vertex_planar",
            [] { return polyline({ { { 0, 0 }, { 2, 0 }, { 2, 2 }, { 1, 2 }, { 2, 0 } } }); }, Rules::planar, 0,
            { 5, 4, 1 } },
        { "end_on_own_interior_vertex_ogc",
            [] { return polyline({ { { 0, 0 }, { 2, 0 }, { 2, 2 }, { 1, 2 }, { 2, 0 } } }); }, Rules::ogc, 2,
            { 0, -1, -1 } },
        { "counter_clockwise_square", [=] { return polygon({ square_ccw }); }, Rules::planar, 0, { 6, 1, -1 } },
        { "hole_first_planar", [=] { return polygon({ hole, square_cw }); },
            Rules::planar, 1, { 7, 0, -1 } },
        { "hole_first_ogc", [=] { return polygon({ hole, square_cw }); }, Rules::ogc, 0,
            { 7, 0, -1 } },
        { "square_with_hole", [=] { return polygon({ square_cw, hole }); }, Rules::ogc, 2,
            { 0, -1, -1 } },
        { "hole_turned_like_exterior", [=] { return polygon({ square_cw, { hole.rbegin(), hole.rend() } }); }, Rules::planar, 0,
            { 6, 1, -1 } },
        { "squares_sharing_a_corner",
            [] { return polygon({ { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } }, { { 1, 1 }, { 1, 2 }, { 2, 2 }, { 2, 1 } } }); },
            Rules::ogc, 2, { 0, -1, -1 } },
        { "figure_eight_planar", figure_eight, Rules::planar, 2, { 0, -1, -1 } },
        { "figure_eight_ogc", figure_eight, Rules::ogc, 0, { 9, 5, 2 } },
        { "hole_touching_twice_planar", hole_touching_twice, Rules::planar, 2, { 0, -1, -1 } },
        { "hole_touching_twice_ogc", hole_touching_twice, Rules::ogc, 0, { 10, 1, -1 } },
        { "rings_crossing_at_vertex", rings_crossing_at_vertex, Rules::planar, 0, { 5, 0, 4 } },
        { "nan_vertex_of_polyline", [] { return polyline({ { { 0, 0 }, { 1, 1 }, { nan, 2 }, { 3, 3 } } }); },
            Rules::planar, 0, { 2, 2, -1 } },
        { "nan_vertex_of_multipoint", [] { return multipoint({ { 0, 0 }, { 5, nan }, { 1, 1 }, { nan, 1 } }); },
            Rules::planar, 0, { 2, 1, -1 } },
        { "nan_vertex_as_feature", [] { return multipoint({ { 0, 0 }, { 5, nan } }); }, Rules::feature, 0,
            { 2, 1, -1 } },
    };
}

TEST(Simplicity_test, reports_the_first_broken_rule)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto g = c.make();
        Non_simple_result report { 99, 99, 99 };
        EXPECT_EQ(run(*g, c.rules, report), c.state);
        EXPECT_EQ(report.reason, c.report.reason);
        EXPECT_EQ(report.vertex_index1, c.report.vertex_index1);
        EXPECT_EQ(report.vertex_index2, c.report.vertex_index2);
    }
}

TEST(Simplicity_test, empty_geometries_points_and_envelopes)
{
    Non_simple_result report { 9, 9, 9 };
    const Polygon empty;
    EXPECT_EQ(is_simple_as_feature(empty, nullptr, false, &report, nullptr), 1);
    EXPECT_EQ(report.reason, 0);
    EXPECT_EQ(is_simple_planar(Point(1, 2), nullptr, false, &report, nullptr), 2);
    EXPECT_EQ(is_simple_OGC(empty, nullptr, false, &report, nullptr), 2);

    EXPECT_EQ(is_simple_planar(Envelope(0, 0, 5, 1e-20), nullptr, false, &report, nullptr), 0);
    EXPECT_EQ(report.reason, 2);
    EXPECT_EQ(report.vertex_index1, -1);
    EXPECT_EQ(report.vertex_index2, -1);
    EXPECT_EQ(is_simple_OGC(Envelope(0, 0, 5, 1), nullptr, false, &report, nullptr), 2);
    EXPECT_EQ(report.reason, 0);
}

TEST(Simplicity_test, a_lone_line_is_tested_as_a_polyline)
{
    Non_simple_result report;
    EXPECT_EQ(is_simple_planar(Line(0, 0, 1, 1), nullptr, false, &report, nullptr), 2);
    EXPECT_EQ(is_simple_OGC(Line(0, 0, 1e-20, 0), nullptr, false, &report, nullptr), 0);
    EXPECT_EQ(report.reason, 2);
}

TEST(Simplicity_test, the_feature_test_remembers_its_verdict_with_its_tolerance)
{
    const auto line = polyline({ { { 0, 0 }, { 4, 4 }, { 4, 0 } } });
    EXPECT_EQ(is_simple_as_feature(*line, nullptr, false, nullptr, nullptr), 2);
    double at = 0.0;
    const double tolerance = calculate_geometry_tolerance(nullptr, *line, false);
    EXPECT_EQ(line->get_impl()->get_is_known_simple(tolerance, at), 2);
    EXPECT_EQ(at, tolerance);
    // A verdict of 0 is recorded too, and reads as not yet known.
    const auto tiny = polyline({ { { 0, 0 }, { 1e-20, 0 } } });
    EXPECT_EQ(is_simple_as_feature(*tiny, nullptr, false, nullptr, nullptr), 0);
    EXPECT_EQ(tiny->get_impl()->get_is_known_simple(0.0, at), -1);
}

// Extra vertices along the edges make a geometry large enough for the
// sweep: both crack tests give the same reasons.
TEST(Simplicity_test, the_pairwise_and_the_sweep_crack_tests_agree)
{
    const Path bowtie { { 0, 0 }, { 0, 4 }, { 4, 0 }, { 4, 4 } };
    const Path long_bowtie { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 4, 0 }, { 4, 1 }, { 4, 2 }, { 4, 3 },
        { 4, 4 } };
    for (const auto& [name, a, b, reason] :
        std::vector<std::tuple<std::string, Path, Path, int>> { { "crossing", bowtie, long_bowtie, 4 } }) {
        SCOPED_TRACE(name);
        Non_simple_result small;
        Non_simple_result large;
        EXPECT_EQ(is_simple_planar(*polygon({ a }), nullptr, false, &small, nullptr), 0);
        EXPECT_EQ(is_simple_planar(*polygon({ b }), nullptr, false, &large, nullptr), 0);
        EXPECT_EQ(small.reason, reason);
        EXPECT_EQ(large.reason, reason);
    }
    // Two segments with both ends in common, pairwise and by sweep.
    Non_simple_result small;
    Non_simple_result large;
    EXPECT_EQ(is_simple_planar(*polyline({ { { 0, 0 }, { 3, 3 } }, { { 3, 3 }, { 0, 0 } } }), nullptr, false, &small,
                  nullptr),
        0);
    EXPECT_EQ(small.reason, 5);
    EXPECT_EQ(is_simple_planar(*polyline({ { { 0, 0 }, { 3, 3 } }, { { 3, 3 }, { 0, 0 } },
                                   { { 10, 0 }, { 11, 0 }, { 12, 0 }, { 13, 0 }, { 14, 0 }, { 15, 0 } } }),
                  nullptr, false, &large, nullptr),
        0);
    EXPECT_EQ(large.reason, 5);
    EXPECT_EQ(large.vertex_index1, 0);
    EXPECT_EQ(large.vertex_index2, 2);
}

// Each ring with three vertices more per edge, at a quarter and three
// eighths of it and at the halfway of those: collinear, exactly
// representable for integer ends, and never on a touching point of the
// fixtures below, so the point set and every contact stay as they were.
std::vector<Path> padded(const std::vector<Path>& rings)
{
    std::vector<Path> out;
    for (const Path& ring : rings) {
        Path& p = out.emplace_back();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Point_2D a = ring[i];
            const Point_2D b = ring[(i + 1) % ring.size()];
            p.push_back(a);
            for (const double f : { 0.25, 0.3125, 0.375 })
                p.push_back({ a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f });
        }
    }
    return out;
}

// The rings as a polyline: each a path closed by repeating its first vertex.
std::shared_ptr<Geometry> ring_polyline(std::vector<Path> rings)
{
    for (Path& ring : rings)
        ring.push_back(ring.front());
    return polyline(rings);
}

struct Verdict
{
    int state;
    int reason;
};

// Rings that touch or cross in the ways the crack and vertex tests tell
// apart, with what the rules give for them as a polygon and as closed
// polyline paths. A touch at a vertex is no crack under any rules: for a
// polygon it is then the vertex-crossing and OGC touch tests that decide,
// for a polyline the equal-vertex test (only path ends may meet). A vertex
// on another edge's interior is a crack under all rules.
struct Ring_case
{
    std::string name;
    std::vector<Path> rings;
    Verdict polygon_planar;
    Verdict polygon_ogc;
    Verdict polyline_planar;
    Verdict polyline_ogc;
};

std::vector<Ring_case> ring_cases()
{
    return {
        { "self_tangent_at_a_vertex_figure_eight", { { { 0, 0 }, { 0, 4 }, { 2, 2 }, { 4, 4 }, { 4, 0 }, { 2, 2 } } },
            { 2, 0 }, { 0, 9 }, { 0, 5 }, { 0, 8 } },
        { "self_tangent_at_a_vertex_inverted",
            { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 5, 0 }, { 7, 3 }, { 3, 3 }, { 5, 0 } } }, { 2, 0 },
            { 0, 9 }, { 0, 5 }, { 0, 8 } },
        { "self_tangent_at_a_mid_segment", { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 5, 10 } } }, { 0, 4 },
            { 0, 4 }, { 0, 4 }, { 0, 4 } },
        { "exteriors_sharing_a_vertex", { { { 0, 0 }, { 1, 2 }, { 2, 0 } }, { { 3, 2 }, { 4, 0 }, { 2, 0 } } },
            { 2, 0 }, { 2, 0 }, { 0, 5 }, { 0, 8 } },
        { "hole_sharing_a_vertex_with_its_exterior",
            { { { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } }, { { 4, 2 }, { 2, 4 }, { 0, 0 } } }, { 2, 0 }, { 2, 0 },
            { 0, 5 }, { 0, 8 } },
        { "ring_on_another_rings_edge", { { { 0, 0 }, { 2, 4 }, { 4, 0 } }, { { 2, 0 }, { 3, -2 }, { 1, -2 } } },
            { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 } },
        { "clean_exterior_and_hole", { { { 0, 0 }, { 5, 10 }, { 10, 0 } }, { { 4, 2 }, { 6, 2 }, { 5, 4 } } },
            { 2, 0 }, { 2, 0 }, { 2, 0 }, { 2, 0 } },
    };
}

// Below 10 vertices the crack test runs pair by pair, from 10 by sweep: the
// same rings with collinear vertices added must get the same verdict.
TEST(Simplicity_test, the_verdict_does_not_depend_on_the_vertex_count)
{
    for (const Ring_case& c : ring_cases()) {
        for (const bool large : { false, true }) {
            const std::vector<Path> rings = large ? padded(c.rings) : c.rings;
            const std::shared_ptr<Geometry> shapes[] = { polygon(rings), ring_polyline(rings) };
            for (int kind = 0; kind < 2; ++kind) {
                const Geometry& g = *shapes[kind];
                const int vertices = static_cast<const Multi_path_impl&>(*g.get_impl()).get_point_count();
                SCOPED_TRACE(c.name + (kind == 0 ? " polygon" : " polyline") + " of "
                    + std::to_string(vertices) + " vertices");
                ASSERT_EQ(vertices >= 10, large);
                const Verdict planar = kind == 0 ? c.polygon_planar : c.polyline_planar;
                const Verdict ogc = kind == 0 ? c.polygon_ogc : c.polyline_ogc;
                for (const auto& [rules, expected] : { std::pair { Rules::planar, planar }, { Rules::ogc, ogc } }) {
                    SCOPED_TRACE(rules == Rules::planar ? "planar" : "OGC");
                    Non_simple_result report;
                    EXPECT_EQ(run(g, rules, report), expected.state);
                    EXPECT_EQ(report.reason, expected.reason);
                }
            }
        }
    }
}

// Two vertices on one x within the tolerance's reach in y, and a third
// close to the second but only reached after the first left the sweep: the
// first's high event must take its own node out, not the second's.
TEST(Simplicity_test, the_cluster_sweep_removes_the_vertex_that_leaves)
{
    const Point_2D base { 1000, 1000 };
    for (int copies = 1; copies <= 8; ++copies) {
        const double t
            = calculate_tolerance(nullptr, Envelope_2D(base.x, base.y, base.x + 100 * (copies - 1), base.y), false);
        Path points;
        for (int i = 0; i < copies; ++i)
            points.push_back({ base.x + 100 * i, base.y });
        points.push_back({ base.x, base.y + 1.5 * t });
        points.push_back({ base.x + 0.1 * t, base.y + 2.2 * t });
        const auto g = multipoint(points);
        Non_simple_result report;
        EXPECT_EQ(is_simple_planar(*g, nullptr, false, &report, nullptr), 0) << copies;
        EXPECT_EQ(report.reason, 3);
    }
}

} // namespace simplicity_test
