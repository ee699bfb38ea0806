#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Polyline;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Projection_cache;

// The relative chord tolerance of every grid line: a sagitta of 0.1 % of the
// chord, so the vertex count does not depend on the map scale.
constexpr double grid_line_tolerance = 0.001;
// A piece still bent after this many halvings (a line across a projection's
// singularity) is dropped instead of halved again.
constexpr int max_densification_depth = 24;

// A lon/lat point, its longitude clamped to ±179.9999, in the map; NaN when
// it cannot be projected.
Geometry::Point_2D project_lon_lat(Projection_cache& cache, const Geometry::Point_2D& lon_lat);

// The lon/lat segment p0→p1 as map points, halved at lon/lat midpoints until
// every projected midpoint lies within tolerance × chord of its chord. Empty
// when an end cannot be projected; pieces whose midpoint cannot be projected
// are dropped. Pannable maps get the two ends only.
void densify_geodetic_segment(const Geometry::Point_2D& p0, const Geometry::Point_2D& p1, Projection_cache& cache,
    std::vector<Geometry::Point_2D>& out, double tolerance);

// The same points as one path; null with fewer than two.
std::shared_ptr<Geometry::Polyline> make_densified_polyline(
    const Geometry::Point_2D& p0, const Geometry::Point_2D& p1, Projection_cache& cache, double tolerance);

// Where along the visible part of a two-point line its label goes: at the
// fraction of the part clipped to the visible extent, or of the screen's
// diagonal in a wrapping view; a rotated view moves it towards the middle
// (all the way at 45°). NaN when there is no such point.
void label_point_on_visible_line(const Display_properties& display, const std::vector<Geometry::Point_2D>& line,
    Geometry::Point_2D& out, const Geometry::Envelope_2D& visible_extent, double fraction);

} // namespace Vexa_runtimecore::Map_renderer
