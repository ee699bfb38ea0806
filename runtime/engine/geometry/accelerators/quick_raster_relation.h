#pragma once

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_vertex_geometry_impl;
class Rasterized_geometry_2D;

// Answers of the raster relation tests.
namespace Raster_relation {
constexpr int undecided = 0;
constexpr int a_within_b = 1;
constexpr int b_within_a = 2;
constexpr int disjoint = 4;
// A vertex of one lies in the interior of the other.
constexpr int interiors_meet = 0x40000000;
} // namespace Raster_relation

// What the rasters of a and b (when they have them) tell about the two
// without touching a segment: b's raster asked for a's point or envelope
// first, then a's raster for b's. interior_test also looks for a vertex of
// the asked geometry on an inside cell when its envelope meets the border.
// A raster decides only when the call's tolerance is within what its border
// cells cover (Rasterized_geometry_2D::is_final_for); otherwise, or on a
// border answer, the test goes on, and ends undecided. An empty point asked
// of a raster throws Empty_geometry.
int quick_raster_relation(const Geometry& a, const Geometry& b, bool interior_test, double tolerance);

// The same question put the other way round: 1 when b lies inside a, 2 when
// a lies inside b, 4 when they are apart, 0 undecided.
int test_containment_by_raster(const Geometry& a, const Geometry& b, double tolerance);

// Whether some vertex of the geometry lies on an inside cell.
bool any_vertex_inside_raster(const Multi_vertex_geometry_impl& geometry, const Rasterized_geometry_2D& raster);

} // namespace Vexa_runtimecore::Geometry
