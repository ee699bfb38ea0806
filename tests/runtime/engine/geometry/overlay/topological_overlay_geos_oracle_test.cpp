// The overlay drivers and dissolve beside GEOS's overlay on random pairs on
// an integer grid, where edges and vertices are shared as often as not; the
// oracle is linked into this test only. Results are measured as point sets,
// as the data suite measures them.
#include "geometry/overlay/dissolve.h"
#include "geometry/overlay/intersect_points.h"
#include "geometry/overlay/topological_overlay.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/Quiet_chains.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/xml_runner/point_set_comparison.h"
#include "support/Geos_context.h"
#include "support/Grid_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace topological_overlay_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Operand = std::shared_ptr<Geometry>;

using Geos_overlay = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

// GEOS's overlay of the two texts, as text.
std::string peer(GEOSContextHandle_t context, Geos_overlay overlay, const std::string& a, const std::string& b)
{
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
    GEOSGeometry* ga = GEOSWKTReader_read_r(context, reader, a.c_str());
    GEOSGeometry* gb = GEOSWKTReader_read_r(context, reader, b.c_str());
    GEOSWKTReader_destroy_r(context, reader);
    GEOSGeometry* result = overlay(context, ga, gb);
    GEOSWKTWriter* writer = GEOSWKTWriter_create_r(context);
    char* text = GEOSWKTWriter_write_r(context, writer, result);
    std::string out(text);
    GEOSFree_r(context, text);
    GEOSWKTWriter_destroy_r(context, writer);
    for (GEOSGeometry* g : { ga, gb, result })
        GEOSGeom_destroy_r(context, g);
    return out;
}

double tolerance_of(const Geometry& a, const Geometry& b)
{
    Envelope_2D extent;
    a.query_envelope_2D(extent);
    Envelope_2D other;
    b.query_envelope_2D(other);
    extent.merge(other);
    return calculate_tolerance(nullptr, extent, true);
}

// The four overlays of one pair, each beside the peer's.
void expect_overlays_agree(GEOSContextHandle_t context, const std::string& a_text, const std::string& b_text)
{
    const Operand a = read_xml_operand(a_text);
    const Operand b = read_xml_operand(b_text);
    const std::string pair = a_text + " and " + b_text;
    std::string why;

    std::vector<Operand> intersection;
    if (a->get_dimension() == 0 && b->get_dimension() > 0) {
        intersection = { intersect_multi_point(std::static_pointer_cast<Multi_point>(a), tolerance_of(*a, *b), *b) };
    } else {
        const auto by_dimension = topological_intersection_by_dimension(a, b, nullptr, nullptr);
        intersection.assign(by_dimension.begin(), by_dimension.end());
    }
    EXPECT_TRUE(same_point_set(intersection, peer(context, GEOSIntersection_r, a_text, b_text), why))
        << "intersection of " << pair << ": " << why;

    // Points minus lines and areas follow the difference operator's rules.
    if (a->get_dimension() <= b->get_dimension() && !(a->get_dimension() == 0 && b->get_dimension() > 0)) {
        EXPECT_TRUE(same_point_set(
            { topological_difference(a, b, nullptr, nullptr) }, peer(context, GEOSDifference_r, a_text, b_text), why))
            << "difference of " << pair << ": " << why;
    }

    if (a->get_dimension() != b->get_dimension())
        return;
    EXPECT_TRUE(same_point_set({ topological_symmetric_difference(a, b, nullptr, nullptr) },
        peer(context, GEOSSymDifference_r, a_text, b_text), why))
        << "symmetric difference of " << pair << ": " << why;
    const Operand operands[] = { a, b };
    EXPECT_TRUE(same_point_set(
        { dissolve_geometries(operands, 2, nullptr, nullptr) }, peer(context, GEOSUnion_r, a_text, b_text), why))
        << "union of " << pair << ": " << why;
}

TEST(Topological_overlay_oracle, random_grid_pairs_agree_with_the_peer)
{
    Geos_context geos;
    Grid_shapes shapes(geos.get(), 7304);
    for (int trial = 0; trial < 40; ++trial) {
        const std::string polygon_a = shapes.polygon();
        const std::string polygon_b = shapes.polygon();
        const std::string line_a = shapes.polyline();
        const std::string line_b = shapes.polyline();
        const std::string points_a = shapes.multi_point();
        const std::string points_b = shapes.multi_point();
        expect_overlays_agree(geos.get(), polygon_a, polygon_b);
        expect_overlays_agree(geos.get(), line_a, polygon_b);
        expect_overlays_agree(geos.get(), polygon_a, line_b);
        expect_overlays_agree(geos.get(), line_a, line_b);
        expect_overlays_agree(geos.get(), points_a, polygon_b);
        expect_overlays_agree(geos.get(), points_a, line_b);
        expect_overlays_agree(geos.get(), points_a, points_b);
    }
}

// Many operands in one union stack their windings several deep: the fill
// meets nested, overlapping and crossing rings at every height of its sweep.
TEST(Topological_overlay_oracle, unions_of_many_operands_agree_with_the_peer)
{
    Geos_context geos;
    Grid_shapes shapes(geos.get(), 7306);
    for (int trial = 0; trial < 12; ++trial) {
        const int count = 3 + trial % 6;
        std::vector<Operand> operands;
        std::string united;
        for (int i = 0; i < count; ++i) {
            const std::string text = shapes.polygon();
            operands.push_back(read_xml_operand(text));
            united = i == 0 ? text : peer(geos.get(), GEOSUnion_r, united, text);
        }
        std::string why;
        EXPECT_TRUE(same_point_set({ dissolve_geometries(operands.data(), count, nullptr, nullptr) }, united, why))
            << "union of " << count << " operands, trial " << trial << ": " << why;
    }
}

TEST(Topological_overlay_oracle, areas_add_up)
{
    Geos_context geos;
    Grid_shapes shapes(geos.get(), 7305);
    for (int trial = 0; trial < 40; ++trial) {
        const Operand a = read_xml_operand(shapes.polygon());
        const Operand b = read_xml_operand(shapes.polygon());
        const Operand operands[] = { a, b };
        const double area_a = a->calculate_area_2D();
        const double area_b = b->calculate_area_2D();
        const double both = topological_intersection(a, b, nullptr, nullptr)->calculate_area_2D();
        const double a_only = topological_difference(a, b, nullptr, nullptr)->calculate_area_2D();
        const double either = dissolve_geometries(operands, 2, nullptr, nullptr)->calculate_area_2D();
        const double one = topological_symmetric_difference(a, b, nullptr, nullptr)->calculate_area_2D();
        const double scale = 1e-9 * std::max(area_a + area_b, 1.0);
        EXPECT_NEAR(both + a_only, area_a, scale) << trial;
        EXPECT_NEAR(either, area_a + area_b - both, scale) << trial;
        EXPECT_NEAR(one, either - both, scale) << trial;
    }
}

// A ring of n vertices round (x, y), waved five times, as WKT: clockwise
// for an exterior, the other way for a hole; with a z of 1 when asked.
// With noise, the radius jumps from vertex to vertex by up to that part of
// it.
std::string wavy_ring(double x, double y, double radius, int n, bool exterior, bool z = false, double noise = 0)
{
    std::ostringstream text;
    text.precision(17);
    text << "(";
    for (int i = 0; i <= n; ++i) {
        const double a = (exterior ? -2.0 : 2.0) * M_PI * (i % n) / n;
        const double jump = std::sin((i % n) * 12.9898) * 43758.5453;
        const double r = radius * (1.0 + 0.05 * std::sin(5.0 * a) + noise * (jump - std::floor(jump) - 0.5));
        text << x + r * std::cos(a) << " " << y + r * std::sin(a) << (z ? " 1" : "") << (i < n ? ", " : ")");
    }
    return text.str();
}

const char* const frame = "(-20 -20, -20 20, 20 20, 20 -20, -20 -20)";

std::vector<std::vector<Point_2D>> rings_in_order(const Geometry& polygon)
{
    const auto& multipath = static_cast<const Multi_path&>(polygon);
    std::vector<std::vector<Point_2D>> rings(std::size_t(multipath.get_path_count()));
    for (int p = 0; p < multipath.get_path_count(); ++p)
        for (int i = multipath.get_path_start(p); i < multipath.get_path_end(p); ++i)
            rings[std::size_t(p)].push_back(multipath.get_xy(i));
    return rings;
}

// Ring by ring and vertex by vertex the same, but for the last bits of
// points where edges cross: the topology cracks segments in the order its
// sweep meets them, which the edges left out of it change.
void expect_same_rings(const Geometry& result, const Geometry& expected, const std::string& what)
{
    const auto rings = rings_in_order(result);
    const auto expected_rings = rings_in_order(expected);
    ASSERT_EQ(rings.size(), expected_rings.size()) << what;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        ASSERT_EQ(rings[r].size(), expected_rings[r].size()) << what << ", ring " << r;
        for (std::size_t k = 0; k < rings[r].size(); ++k) {
            const Point_2D& p = rings[r][k];
            const Point_2D& q = expected_rings[r][k];
            ASSERT_TRUE(std::abs(p.x - q.x) <= 1e-12 && std::abs(p.y - q.y) <= 1e-12)
                << what << ", ring " << r << ", vertex " << k;
        }
    }
}

// Read with the winding rule, which the chords' stand-in leaves to the
// topology alone: for these simple polygons the same areas.
Operand through_topology_only(const std::string& text)
{
    Operand polygon = read_xml_operand(text);
    static_cast<Multi_path_impl&>(*polygon->get_impl()).set_fill_rule(1);
    return polygon;
}

// Polygons of long quiet runs, against each other both ways: the overlays
// send those runs in as chords and put them back, and must give what the
// peer gives and, ring by ring and vertex by vertex, what the topology
// gives with every vertex.
TEST(Topological_overlay_oracle, quiet_runs_come_back_as_the_topology_and_the_peer_give_them)
{
    Geos_context geos;
    const std::string circle = "POLYGON (" + wavy_ring(0, 0, 10, 400, true) + ")";
    const std::string small = "POLYGON (" + wavy_ring(1, 0, 4, 200, true) + ")";
    const struct
    {
        const char* what;
        std::string a;
        std::string b;
    } cases[] = {
        { "crossing", circle, "POLYGON (" + wavy_ring(12, 3, 8, 300, true) + ")" },
        // Noise far wider than the steps between vertices: runs zigzag
        // about their chords.
        { "noisy, crossing", "POLYGON (" + wavy_ring(0, 0, 10, 2000, true, false, 0.02) + ")",
            "POLYGON (" + wavy_ring(12, 3, 8, 1500, true, false, 0.02) + ")" },
        // The difference keeps the chords of b backwards, as a hole.
        { "b inside a", circle, small },
        // Runs of b in a's hole, where nothing of a is.
        { "b across a's hole", "POLYGON (" + std::string(frame) + ", " + wavy_ring(0, 0, 10, 400, false) + ")",
            "POLYGON (" + wavy_ring(9, 0, 4, 200, true) + ")" },
        { "a inside b's hole", small, "POLYGON (" + std::string(frame) + ", " + wavy_ring(0, 0, 10, 400, false) + ")" },
    };
    using Driver
        = Operand (*)(const Operand&, const Operand&, const std::shared_ptr<Spatial_reference>&, Progress_tracker*);
    const struct
    {
        const char* name;
        Driver engine;
        Geos_overlay peer_overlay;
    } overlays[] = {
        { "intersection", topological_intersection, GEOSIntersection_r },
        { "difference", topological_difference, GEOSDifference_r },
        { "symmetric difference", topological_symmetric_difference, GEOSSymDifference_r },
    };
    for (const auto& c : cases)
        for (const bool swapped : { false, true }) {
            const std::string& a_text = swapped ? c.b : c.a;
            const std::string& b_text = swapped ? c.a : c.b;
            const Operand a = read_xml_operand(a_text);
            const Operand b = read_xml_operand(b_text);
            std::vector<Operand> shortened { a, b };
            const Quiet_chains chains(
                shortened, { 1, 1 }, 32.0 * tolerance_of(*a, *b), Quiet_chains::Run_test::along_chord);
            ASSERT_FALSE(chains.empty()) << c.what;
            for (const auto& overlay : overlays) {
                const std::string what = std::string(overlay.name) + ", " + c.what + (swapped ? ", swapped" : "");
                const Operand result = overlay.engine(a, b, nullptr, nullptr);
                // The runs go back into the overlay of the chords as they
                // are, not by a second overlay of the whole operands.
                const auto put_back = chains.restore_overlay(
                    *overlay.engine(shortened[0], shortened[1], nullptr, nullptr), tolerance_of(*a, *b));
                ASSERT_NE(put_back, nullptr) << what;
                expect_same_rings(*put_back, *result, what);
                const Operand whole
                    = overlay.engine(through_topology_only(a_text), through_topology_only(b_text), nullptr, nullptr);
                expect_same_rings(*result, *whole, what);
                std::string why;
                EXPECT_TRUE(same_point_set({ result }, peer(geos.get(), overlay.peer_overlay, a_text, b_text), why))
                    << what << ": " << why;
                double at = 0;
                EXPECT_EQ(result->get_impl()->get_is_known_simple(0.0, at), 2) << what;
            }
        }
}

// Attributes to carry take the whole operands through the topology: the
// result keeps a's z.
TEST(Topological_overlay_oracle, operands_with_attributes_keep_them_through_the_quiet_runs)
{
    Geos_context geos;
    const std::string a_text = "POLYGON Z (" + wavy_ring(0, 0, 10, 400, true, true) + ")";
    const std::string b_text = "POLYGON (" + wavy_ring(12, 3, 8, 300, true) + ")";
    const Operand a = read_xml_operand(a_text);
    const Operand b = read_xml_operand(b_text);
    const Operand result = topological_intersection(a, b, nullptr, nullptr);
    EXPECT_TRUE(result->get_description()->has_attribute(Semantics::z));
    std::string why;
    EXPECT_TRUE(same_point_set({ result }, peer(geos.get(), GEOSIntersection_r, a_text, b_text), why)) << why;
    const Operand rest = topological_difference(b, a, nullptr, nullptr);
    EXPECT_TRUE(same_point_set({ rest }, peer(geos.get(), GEOSDifference_r, b_text, a_text), why)) << why;
}

} // namespace topological_overlay_geos_oracle_test
