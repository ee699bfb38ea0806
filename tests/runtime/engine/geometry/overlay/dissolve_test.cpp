#include "geometry/overlay/dissolve.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/Quiet_chains.h"
#include "geometry/overlay/isolated_rings.h"
#include "geometry/overlay/wavy_circle.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/Coincident_vertex_resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dissolve_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Geometry::Testing::wavy_circle;

using Operand = std::shared_ptr<Geometry>;

Operand dissolve(const std::vector<Operand>& operands)
{
    return dissolve_geometries(operands.data(), int(operands.size()), nullptr, nullptr);
}

int known_simple(const Geometry& g, double tolerance, double& at)
{
    return const_cast<Geometry&>(g).get_impl()->get_is_known_simple(tolerance, at);
}

TEST(Dissolve, fewer_than_two_geometries_are_refused)
{
    const Operand square = read_xml_operand("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))");
    try {
        dissolve_geometries(&square, 1, nullptr, nullptr);
        FAIL() << "one geometry dissolved";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "not enough geometries to dissolve");
    }
}

TEST(Dissolve, overlapping_polygons_merge_into_one_ring)
{
    const auto result = dissolve({ read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"),
        read_xml_operand("POLYGON ((5 5, 5 15, 15 15, 15 5, 5 5))") });
    ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
    const auto& polygon = static_cast<const Multi_path&>(*result);
    EXPECT_EQ(polygon.get_path_count(), 1);
    EXPECT_DOUBLE_EQ(polygon.calculate_area_2D(), 175.0);
    // The single sweep can vouch only for the weak sense, at no tolerance.
    double at = -1;
    EXPECT_EQ(known_simple(*result, 0.0, at), 1);
    EXPECT_EQ(at, 0.0);
}

TEST(Dissolve, a_polygon_covering_a_hole_fills_it)
{
    const auto result
        = dissolve({ read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2))"),
            read_xml_operand("POLYGON ((1 1, 1 9, 9 9, 9 1, 1 1))") });
    ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(static_cast<const Multi_path&>(*result).get_path_count(), 1);
    EXPECT_DOUBLE_EQ(result->calculate_area_2D(), 100.0);
}

TEST(Dissolve, fewer_than_two_loaded_give_the_fallback_normalized)
{
    const Operand square = read_xml_operand("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))");
    const Operand first_empty = read_xml_operand("POLYGON EMPTY");
    const Operand second_empty = read_xml_operand("POLYGON EMPTY");
    EXPECT_EQ(dissolve({ square, read_xml_operand("LINESTRING (0 0, 5 5)") }).get(), square.get());
    EXPECT_EQ(dissolve({ first_empty, second_empty }).get(), first_empty.get());
    EXPECT_EQ(dissolve({ first_empty, square, second_empty }).get(), square.get());
    const auto envelope = dissolve({ std::make_shared<Envelope>(0, 0, 2, 3), first_empty });
    EXPECT_EQ(envelope->get_type(), Geometry_type::Polygon);
    EXPECT_DOUBLE_EQ(envelope->calculate_area_2D(), 6.0);
}

// The rings of a polygon, each as its vertices in order, sorted.
std::vector<std::vector<Point_2D>> rings_of(const Geometry& polygon)
{
    const auto& multipath = static_cast<const Multi_path&>(polygon);
    std::vector<std::vector<Point_2D>> rings;
    for (int p = 0; p < multipath.get_path_count(); ++p) {
        rings.emplace_back();
        for (int i = multipath.get_path_start(p); i < multipath.get_path_end(p); ++i)
            rings.back().push_back(multipath.get_xy(i));
    }
    std::sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
            [](const Point_2D& u, const Point_2D& v) { return u.x < v.x || (u.x == v.x && u.y < v.y); });
    });
    return rings;
}

// Under the winding rule a polygon's rings are always the topology's to
// settle: the union keeps none of them, which makes the reference results.
void through_topology_only(Geometry& polygon)
{
    static_cast<Multi_path_impl&>(*polygon.get_impl()).set_fill_rule(1);
}

// Whose rings the union may keep: simple polygons, known so or, of one
// ring, plainly so and clockwise.
TEST(Dissolve, the_union_keeps_rings_of_simple_straight_polygons_only)
{
    const auto marked = [](const std::string& text, int state) {
        Operand polygon = read_xml_operand(text);
        polygon->get_impl()->set_is_known_simple(state, 0.0);
        return polygon;
    };
    const Operand winding = marked("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", 1);
    // Built by hand: the text reader turns rings clockwise.
    auto anticlockwise = std::make_shared<Polygon>();
    anticlockwise->start_path(0, 0);
    anticlockwise->line_to(1, 0);
    anticlockwise->line_to(1, 1);
    anticlockwise->line_to(0, 1);
    through_topology_only(*winding);
    const struct
    {
        Operand polygon;
        bool kept;
    } cases[] = {
        { marked("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0), (5 5, 5 6, 6 6, 6 5, 5 5))", 1), true },
        // Plainly simple but too small to be worth the proof.
        { marked("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", -1), false },
        // Anticlockwise, crossing itself, two rings not known simple, the
        // winding rule.
        { anticlockwise, false },
        { marked("POLYGON ((0 0, 1 1, 1 0, 0 1, 0 0))", -1), false },
        { marked("POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0), (5 5, 5 6, 6 6, 6 5, 5 5))", -1), false },
        { winding, false },
        { wavy_circle(0, 0, 10, 400), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(union_keeps_rings_of(*c.polygon, 1e-12), c.kept) << &c - cases;
}

// Rings of simple operands that no other operand comes near skip the
// topology; the union still holds every ring vertex for vertex as the
// topology gives it, started at its lowest vertex. Holes apart stay holes
// of the merged exterior; an operand not known simple is still cleaned.
TEST(Dissolve, rings_apart_from_the_other_operands_come_back_as_the_topology_gives_them)
{
    const std::vector<std::string> texts {
        // A hole far from the second square, one it covers in part, and a
        // second part far away.
        "MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 4, 2 2), (6 6, 9 6, 9 9, 6 9, 6 6)),"
        " ((50 50, 50 52, 52 52, 52 50, 50 50)))",
        "POLYGON ((8 8, 8 15, 15 15, 15 8, 8 8))",
        // Apart, starting at its highest vertex.
        "POLYGON ((101 1, 101 0, 100 0, 100 1, 101 1))",
        // Apart but crossing itself: not known simple.
        "POLYGON ((200 0, 201 1, 201 0, 200 1, 200 0))",
    };
    std::vector<Operand> known;
    std::vector<Operand> unknown;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        known.push_back(read_xml_operand(texts[i]));
        unknown.push_back(read_xml_operand(texts[i]));
        known.back()->get_impl()->set_is_known_simple(i == 3 ? -1 : 1, 0.0);
        through_topology_only(*unknown.back());
    }
    const Operand through_topology = dissolve(unknown);
    const Operand result = dissolve(known);
    ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(rings_of(*result), rings_of(*through_topology));
    // 100 - 4 - 9 + 49 - (4 - 1), then 4, 1 and the two lobes of 0.25.
    EXPECT_DOUBLE_EQ(result->calculate_area_2D(), 138.5);
    double at = -1;
    EXPECT_EQ(known_simple(*result, 0.0, at), 1);

    // Nothing near at all: no graph, the rings as they are.
    const Operand far_apart = dissolve({ known[0], known[2] });
    EXPECT_EQ(rings_of(*far_apart), rings_of(*dissolve({ unknown[0], unknown[2] })));
}

// Polygons of a few vertices are not proven simple up front, but when every
// ring of every operand lies apart the union proves them and needs no
// topology: the same rings, vertex for vertex, as the topology gives. One
// ring left in for the topology (near another, or not plainly simple)
// sends them all through it, so the rings it shares the work with come out
// as they would beside them.
TEST(Dissolve, short_rings_skip_the_topology_only_when_every_ring_is_apart)
{
    const auto squares = [](const std::vector<std::string>& extra) {
        std::vector<std::string> texts { "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", "POLYGON ((3 0, 3 1, 4 1, 4 0, 3 0))",
            // Starting at its highest vertex.
            "POLYGON ((7 1, 7 0, 6 0, 6 1, 7 1))" };
        texts.insert(texts.end(), extra.begin(), extra.end());
        std::vector<Operand> operands;
        for (const auto& text : texts)
            operands.push_back(read_xml_operand(text));
        return operands;
    };
    const auto split_of = [](const std::vector<Operand>& operands, Ring_split& split) {
        const std::vector<char> simple(operands.size(), 0);
        return split_isolated_rings(operands, simple, 1e-3, split);
    };

    const auto apart = squares({});
    Ring_split split;
    ASSERT_TRUE(split_of(apart, split));
    EXPECT_TRUE(std::all_of(split.near.begin(), split.near.end(), [](const Operand& g) { return !g; }));
    std::vector<Operand> reference = squares({});
    for (const auto& operand : reference)
        through_topology_only(*operand);
    const Operand result = dissolve(apart);
    EXPECT_EQ(rings_of(*result), rings_of(*dissolve(reference)));
    EXPECT_DOUBLE_EQ(result->calculate_area_2D(), 3.0);

    // Overlapping squares, and an anticlockwise square apart.
    auto anticlockwise = std::make_shared<Polygon>();
    anticlockwise->start_path(10, 0);
    anticlockwise->line_to(11, 0);
    anticlockwise->line_to(11, 1);
    anticlockwise->line_to(10, 1);
    std::vector<Operand> with_anticlockwise = squares({});
    with_anticlockwise.push_back(anticlockwise);
    for (const auto& operands :
        { squares({ "POLYGON ((0.5 0.5, 0.5 2, 2 2, 2 0.5, 0.5 0.5))" }), with_anticlockwise }) {
        Ring_split untouched;
        EXPECT_FALSE(split_of(operands, untouched));
        EXPECT_TRUE(untouched.near.empty());
    }
}

// The union's shortcut past the simplicity proofs: only single straight
// rings whose grown boxes all meet another operand's, so that no ring can
// be apart.
TEST(Dissolve, every_ring_meets_another_only_when_no_ring_can_be_apart)
{
    const struct
    {
        const char* name;
        std::vector<std::string> texts;
        bool all_meet;
    } cases[] = {
        { "overlapping squares", { "POLYGON ((0 0, 0 2, 2 2, 2 0, 0 0))", "POLYGON ((1 1, 1 3, 3 3, 3 1, 1 1))" },
            true },
        // Boxes a margin apart still meet once grown by it.
        { "boxes within the margin",
            { "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", "POLYGON ((1.0015 0, 1.0015 1, 2 1, 2 0, 1.0015 0))" }, true },
        { "boxes beyond the margin",
            { "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", "POLYGON ((1.003 0, 1.003 1, 2 1, 2 0, 1.003 0))" }, false },
        // The third meets the second only: each meets another.
        { "a chain of three",
            { "POLYGON ((0 0, 0 2, 2 2, 2 0, 0 0))", "POLYGON ((1 1, 1 3, 3 3, 3 1, 1 1))",
                "POLYGON ((2.5 2.5, 2.5 4, 4 4, 4 2.5, 2.5 2.5))" },
            true },
        { "one far off",
            { "POLYGON ((0 0, 0 2, 2 2, 2 0, 0 0))", "POLYGON ((1 1, 1 3, 3 3, 3 1, 1 1))",
                "POLYGON ((50 50, 50 51, 51 51, 51 50, 50 50))" },
            false },
        // A hole or a second part has a box of its own, which the polygon's
        // box does not speak for.
        { "a hole",
            { "POLYGON ((0 0, 0 9, 9 9, 9 0, 0 0), (4 4, 5 4, 5 5, 4 5, 4 4))", "POLYGON ((1 1, 1 3, 3 3, 3 1, 1 1))" },
            false },
        { "two parts",
            { "MULTIPOLYGON (((0 0, 0 2, 2 2, 2 0, 0 0)), ((1 1, 1 3, 3 3, 3 1, 1 1)))",
                "POLYGON ((1 1, 1 3, 3 3, 3 1, 1 1))" },
            false },
    };
    for (const auto& c : cases) {
        std::vector<Operand> operands;
        for (const auto& text : c.texts)
            operands.push_back(read_xml_operand(text));
        EXPECT_EQ(every_ring_meets_another(operands, 1e-3), c.all_meet) << c.name;
        // Where they all meet, the split finds no ring apart, however simple
        // the operands are said to be.
        if (c.all_meet) {
            Ring_split split;
            EXPECT_FALSE(split_isolated_rings(operands, std::vector<char>(operands.size(), 1), 1e-3, split)) << c.name;
        }
    }
}

// Runs of simple rings that nothing else comes near go through the topology
// as their chords and are put back after: kept where the union keeps them,
// gone with their chords under another operand, vertex for vertex as the
// whole rings would give.
TEST(Dissolve, runs_nothing_comes_near_come_back_as_the_topology_gives_them)
{
    const auto square = [](double x0, double y0, double x1, double y1) {
        auto polygon = std::make_shared<Polygon>();
        polygon->start_path(x0, y0);
        polygon->line_to(x0, y1);
        polygon->line_to(x1, y1);
        polygon->line_to(x1, y0);
        return Operand(polygon);
    };
    const std::vector<std::vector<std::function<Operand()>>> cases {
        // Overlapping circles; a circle inside a square, whose runs go
        // under it; a circle across the square's edge.
        { [&] { return wavy_circle(0, 0, 10, 400); }, [&] { return wavy_circle(12, 3, 8, 300); } },
        { [&] { return wavy_circle(0, 0, 10, 400); }, [&] { return square(-50, -50, 50, 50); } },
        { [&] { return wavy_circle(0, 0, 10, 400); }, [&] { return square(-50, -50, 3, 50); } },
        { [&] { return wavy_circle(0, 0, 10, 400); }, [&] { return wavy_circle(0, 0, 4, 200); },
            [&] { return wavy_circle(9, 0, 3, 100); } },
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<Operand> known;
        std::vector<Operand> unknown;
        for (const auto& make : cases[c]) {
            known.push_back(make());
            unknown.push_back(make());
            through_topology_only(*unknown.back());
        }
        const Operand through_topology = dissolve(unknown);
        const Operand result = dissolve(known);
        EXPECT_EQ(rings_of(*result), rings_of(*through_topology)) << c;
        EXPECT_DOUBLE_EQ(result->calculate_area_2D(), through_topology->calculate_area_2D()) << c;
    }
}

// The stand-ins themselves: far fewer vertices go to the topology, and the
// runs come back without a second dissolve.
TEST(Dissolve, quiet_runs_go_in_as_chords_and_come_back_whole)
{
    std::vector<Operand> operands { wavy_circle(0, 0, 10, 400), wavy_circle(12, 3, 8, 300) };
    std::vector<Operand> unknown { wavy_circle(0, 0, 10, 400), wavy_circle(12, 3, 8, 300) };
    for (const Operand& operand : unknown)
        through_topology_only(*operand);
    const Quiet_chains chains(operands, { 1, 1 }, 1e-10);
    ASSERT_FALSE(chains.empty());
    EXPECT_LT(operands[0]->get_impl()->get_point_count(), 100);
    EXPECT_LT(operands[1]->get_impl()->get_point_count(), 150);
    const auto restored = chains.restore(*dissolve(operands));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(rings_of(*restored), rings_of(*dissolve(unknown)));
}

// A position that is not a number is refused as before, whether the
// polygon holding it is marked simple or not.
TEST(Dissolve, a_position_not_a_number_is_still_refused)
{
    for (const int state : { -1, 1 }) {
        auto broken = wavy_circle(0, 0, 10, 400);
        static_cast<Multi_path&>(*broken).set_xy(7, std::nan(""), 1.0);
        broken->get_impl()->set_is_known_simple(state, 0.0);
        EXPECT_THROW(dissolve({ broken, wavy_circle(12, 3, 8, 300) }), Common::Invalid_argument_exception) << state;
        EXPECT_THROW(dissolve({ wavy_circle(100, 0, 8, 300), broken }), Common::Invalid_argument_exception) << state;
    }
}

TEST(Dissolve, points_collapse_and_lines_split_at_their_crossings)
{
    const auto points
        = dissolve({ read_xml_operand("MULTIPOINT ((0 0), (1 1))"), read_xml_operand("MULTIPOINT ((1 1), (2 2))") });
    ASSERT_EQ(points->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*points).get_point_count(), 3);

    const auto two_points = dissolve({ std::make_shared<Point>(0, 0), std::make_shared<Point>(1, 0) });
    ASSERT_EQ(two_points->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<const Multi_point&>(*two_points).get_point_count(), 2);

    const auto lines = dissolve({ read_xml_operand("LINESTRING (0 0, 10 10)"),
        read_xml_operand("LINESTRING (0 10, 10 0)"), read_xml_operand("LINESTRING (0 0, 5 5)") });
    ASSERT_EQ(lines->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(static_cast<const Multi_path&>(*lines).get_path_count(), 4);
    EXPECT_NEAR(lines->calculate_length_2D(), 2 * std::sqrt(200.0), 1e-12);
}

TEST(Dissolve, with_topology_cleans_one_geometry)
{
    // Two exterior rings overlapping: by winding, one ring round both.
    const Operand looped
        = read_xml_operand("MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0)), ((5 5, 5 15, 15 15, 15 5, 5 5)))");
    const double tolerance = 1e-10;
    const auto area = dissolve_with_topology(looped, true, false, nullptr, tolerance);
    ASSERT_EQ(area->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(static_cast<const Multi_path&>(*area).get_path_count(), 1);
    EXPECT_DOUBLE_EQ(area->calculate_area_2D(), 175.0);
    double at = 0;
    EXPECT_EQ(known_simple(*area, tolerance, at), 2);
    EXPECT_EQ(at, tolerance);

    // Lines: the overlap of a path with itself goes once.
    const auto line = dissolve_with_topology(
        read_xml_operand("LINESTRING (0 0, 10 0, 5 0, 5 5)"), false, false, nullptr, tolerance);
    ASSERT_EQ(line->get_type(), Geometry_type::Polyline);
    EXPECT_DOUBLE_EQ(line->calculate_length_2D(), 15.0);

    const Operand empty = read_xml_operand("POLYGON EMPTY");
    const auto clone = dissolve_with_topology(empty, true, true, nullptr, tolerance);
    EXPECT_NE(clone.get(), empty.get());
    EXPECT_TRUE(clone->is_empty());
}

TEST(Dissolve, ogc_form_splits_self_tangent_rings)
{
    // A ring touching itself at (5 0): two rings under the OGC rules.
    const Operand tangent = read_xml_operand("POLYGON ((0 0, 0 10, 5 0, 10 10, 10 0, 5 0, 0 0))");
    const auto result = dissolve_with_topology_ogc(tangent, nullptr, 1e-10);
    ASSERT_EQ(result->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(static_cast<const Multi_path&>(*result).get_path_count(), 2);
    EXPECT_NEAR(result->calculate_area_2D(), std::abs(tangent->calculate_area_2D()), 1e-9);
}

TEST(Dissolve, ogc_form_whose_resolver_walks_never_settle_fails_at_the_pass_bound)
{
    // Every walk of the resolver counting as a change, as walks that keep
    // relinking would: the clean ends with the resolver's error instead of
    // looping, and with the walks' own answers it gives its two rings.
    const Operand tangent = read_xml_operand("POLYGON ((0 0, 0 10, 5 0, 10 10, 10 0, 5 0, 0 0))");
    Coincident_vertex_resolver::set_unsettled_walks_for_testing(1000);
    try {
        dissolve_with_topology_ogc(tangent, nullptr, 1e-10);
        ADD_FAILURE() << "the clean ended without its resolver settling";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.message(), "");
    }
    Coincident_vertex_resolver::set_unsettled_walks_for_testing(0);
    const auto result = dissolve_with_topology_ogc(tangent, nullptr, 1e-10);
    EXPECT_EQ(static_cast<const Multi_path&>(*result).get_path_count(), 2);
}

} // namespace dissolve_test
