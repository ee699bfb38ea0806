// The overlay drivers and dissolve beside GEOS's overlay on random pairs on
// an integer grid, where edges and vertices are shared as often as not; the
// oracle is linked into this test only. Results are measured as point sets,
// as the data suite measures them.
#include "geometry/overlay/dissolve.h"
#include "geometry/overlay/intersect_points.h"
#include "geometry/overlay/topological_overlay.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/xml_runner/point_set_comparison.h"
#include "support/Geos_context.h"
#include "support/Grid_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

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
        EXPECT_TRUE(same_point_set({ topological_difference(a, b, nullptr, nullptr) },
            peer(context, GEOSDifference_r, a_text, b_text), why))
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

} // namespace
