// The kernels on general operands (crossing, cracked and clustered by
// prepare) beside GEOS's overlay, the oracle linked into this test only.
#include "geometry/topology/Topological_operations.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/calculate_tolerance.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Topological_operations_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Kernel = int (Topological_operations::*)(int, int);
using Geos_overlay = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

// The engine's result for the two operands, read back out of the shape.
std::unique_ptr<Geometry> run(const Geometry& a, const Geometry& b, Kernel kernel)
{
    auto shape = std::make_shared<Edit_shape>();
    const int ga = shape->add_geometry(a);
    const int gb = shape->add_geometry(b);
    Envelope_2D extent;
    a.query_envelope_2D(extent);
    Envelope_2D other;
    b.query_envelope_2D(other);
    extent.merge(other);
    Topological_operations operations;
    Topological_operations::prepare(nullptr, shape, operations, calculate_tolerance(0.0, extent, true));
    return shape->get_geometry((operations.*kernel)(ga, gb));
}

// The area of the symmetric difference of the engine's result and GEOS's.
double area_mismatch(GEOSContextHandle_t context, const Geometry& engine, const GEOSGeometry* expected)
{
    GEOSGeometry* ours = to_geos(context, engine);
    GEOSGeometry* difference = GEOSSymDifference_r(context, ours, expected);
    double area = 0;
    GEOSArea_r(context, difference, &area);
    GEOSGeom_destroy_r(context, difference);
    GEOSGeom_destroy_r(context, ours);
    return area;
}

// The length of each set of lines lying farther than `near` from the other.
// (Crossing points computed apart may differ in the last bit, and a line
// off by that much is no overlap to the peer's own difference.)
double line_mismatch(GEOSContextHandle_t context, const Geometry& engine, const GEOSGeometry* expected, double near)
{
    GEOSGeometry* ours = to_geos(context, engine);
    double length = 0;
    using Pair = std::pair<const GEOSGeometry*, const GEOSGeometry*>;
    for (const auto& [lines, other] : { Pair { ours, expected }, Pair { expected, ours } }) {
        GEOSGeometry* zone = GEOSBuffer_r(context, other, near, 8);
        GEOSGeometry* outside = GEOSDifference_r(context, lines, zone);
        double part = 0;
        GEOSLength_r(context, outside, &part);
        length += part;
        GEOSGeom_destroy_r(context, outside);
        GEOSGeom_destroy_r(context, zone);
    }
    GEOSGeom_destroy_r(context, ours);
    return length;
}

// A star with up to four holes, its centre in the square from low to high.
// One draw per statement, so every compiler makes the same shapes.
std::unique_ptr<Polygon> star(Random_shapes& random, double low, double high)
{
    const int holes = random.integer(0, 4);
    const double radius = random.uniform(3, 6);
    const Point_2D centre { random.uniform(low, high), random.uniform(low, high) };
    return random.polygon_with_holes(centre, radius, holes, false);
}

TEST(Topological_operations_oracle, polygon_pairs_agree_with_the_peer)
{
    Geos_context geos;
    Random_shapes random(7302);
    const struct
    {
        const char* name;
        Kernel kernel;
        Geos_overlay peer;
    } kernels[] = {
        { "intersection", &Topological_operations::intersection, GEOSIntersection_r },
        { "difference", &Topological_operations::difference, GEOSDifference_r },
        { "symmetric difference", &Topological_operations::symmetric_difference, GEOSSymDifference_r },
    };
    for (int trial = 0; trial < 60; ++trial) {
        const auto a = star(random, 0, 10);
        const auto b = star(random, 0, 10);
        GEOSGeometry* peer_a = to_geos(geos.get(), *a);
        GEOSGeometry* peer_b = to_geos(geos.get(), *b);
        for (const auto& k : kernels) {
            const auto ours = run(*a, *b, k.kernel);
            GEOSGeometry* expected = k.peer(geos.get(), peer_a, peer_b);
            double expected_area = 0;
            GEOSArea_r(geos.get(), expected, &expected_area);
            const double scale = std::max({ expected_area, ours->calculate_area_2D(), 1.0 });
            EXPECT_LE(area_mismatch(geos.get(), *ours, expected), 1e-9 * scale) << k.name << ", trial " << trial;
            GEOSGeom_destroy_r(geos.get(), expected);
        }
        GEOSGeom_destroy_r(geos.get(), peer_a);
        GEOSGeom_destroy_r(geos.get(), peer_b);
    }
}

TEST(Topological_operations_oracle, polylines_against_polygons_agree_with_the_peer)
{
    Geos_context geos;
    Random_shapes random(7303);
    const struct
    {
        const char* name;
        Kernel kernel;
        Geos_overlay peer;
    } kernels[] = {
        { "intersection", &Topological_operations::intersection, GEOSIntersection_r },
        { "difference", &Topological_operations::difference, GEOSDifference_r },
    };
    for (int trial = 0; trial < 60; ++trial) {
        const Envelope_2D area(0, 0, 10, 10);
        const int vertices = random.integer(2, 12);
        const int paths = random.integer(1, 3);
        const auto lines = random.polyline(area, paths, vertices, 4.0);
        const auto polygon = star(random, 2, 8);
        GEOSGeometry* peer_lines = to_geos(geos.get(), *lines);
        GEOSGeometry* peer_polygon = to_geos(geos.get(), *polygon);
        for (const auto& k : kernels) {
            const auto ours = run(*lines, *polygon, k.kernel);
            GEOSGeometry* expected = k.peer(geos.get(), peer_lines, peer_polygon);
            // Measured against the extent, 10 wide.
            EXPECT_LE(line_mismatch(geos.get(), *ours, expected, 1e-9 * 10.0), 1e-9 * 10.0)
                << k.name << ", trial " << trial;
            double expected_length = 0;
            GEOSLength_r(geos.get(), expected, &expected_length);
            EXPECT_NEAR(ours->calculate_length_2D(), expected_length, 1e-9 * 10.0) << k.name << ", trial " << trial;
            GEOSGeom_destroy_r(geos.get(), expected);
        }
        GEOSGeom_destroy_r(geos.get(), peer_lines);
        GEOSGeom_destroy_r(geos.get(), peer_polygon);
    }
}

} // namespace Topological_operations_geos_oracle_test
