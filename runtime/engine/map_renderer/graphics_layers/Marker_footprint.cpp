/*
 * Tests whether a plain marker, drawn at a given anchor, overlaps a ring. The factory reduces the
 * symbol to a radius or to corner offsets around the anchor, and gives nothing for markers these
 * cannot describe exactly. For circles it also prepares squared distances that bound the doubtful
 * zone, while meets_edges_ does the exact test against the ring's edges. A footprint points to its
 * ring without owning it, so the ring must outlive it.
 */
#include "map_renderer/graphics_layers/Marker_footprint.h"

#include "geometry/topology/ring_segment_separation.h"
#include "map_renderer/graphics_layers/plane_tests.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Geometry::Point_2D;
using Geometry::squared_distance_to_segment;

bool has_visible_outline(const Simple_marker_symbol& marker)
{
    const auto& outline = marker.outline();
    return outline && outline->width() > 0 && outline->style() != Simple_line_symbol::null
        && outline->color().alpha() != 0;
}

} // namespace

std::optional<Marker_footprint> Marker_footprint::of(
    const Symbol& symbol, double angle, double view_rotation, double units_per_point, const Pick_ring& ring)
{
    // The exact type is required, since a derived symbol might draw another shape.
    if (typeid(symbol) != typeid(Simple_marker_symbol))
        return std::nullopt;
    const auto& marker = static_cast<const Simple_marker_symbol&>(symbol);
    const double size = marker.width();
    // The negated comparisons also turn away NaN.
    if (!(size > 0) || !std::isfinite(size) || !(units_per_point > 0) || marker.color().alpha() == 0
        || has_visible_outline(marker) || marker.xoffset() != 0 || marker.yoffset() != 0)
        return std::nullopt;
    const double r = size / 2 * units_per_point;
    Marker_footprint footprint;
    footprint.m_ring = &ring;
    if (marker.style() == Simple_marker_symbol::circle) {
        footprint.m_radius = r;
        // A ring of fewer than three points encloses nothing: no circle meets it.
        if (ring.points.size() < 3)
            return footprint;
        // The margin widens the outer bound and narrows the inner one, leaving near-tangent cases
        // to the exact test.
        const double margin = 1e-9 * (ring.outer + r);
        const double clear = ring.outer + r + margin;
        footprint.m_clear2 = clear * clear;
        const double into = ring.inner + r - margin;
        // Squaring a negative reach would make it positive; no squared distance is below -1.
        footprint.m_into2 = into > 0 ? into * into : -1;
        return footprint;
    }
    // Corner offsets are unrotated; circles, which look the same at any angle, have returned
    // already.
    if (angle != 0 || marker.angle() != 0 || view_rotation != 0)
        return std::nullopt;
    switch (marker.style()) {
    case Simple_marker_symbol::square:
        footprint.m_corners = { { -r, -r }, { -r, r }, { r, r }, { r, -r } };
        break;
    case Simple_marker_symbol::diamond:
        footprint.m_corners = { { -r, 0 }, { 0, r }, { r, 0 }, { 0, -r } };
        break;
    case Simple_marker_symbol::triangle: {
        // The triangle is equilateral with its centroid on the anchor: for d = 3 the base lies at
        // -1 and the tip at 2.
        const double d = size * units_per_point;
        const double f = d / std::sqrt(3.0);
        footprint.m_corners = { { -f, -d / 3 }, { 0, 2 * d / 3 }, { f, -d / 3 } };
        break;
    }
    default:
        return std::nullopt;
    }
    return footprint;
}

bool Marker_footprint::meets_edges_(const Point_2D& anchor) const
{
    const auto& ring = m_ring->points;
    if (ring.size() < 3)
        return false;
    if (m_corners.empty()) {
        // Edges first: a circle left to them lies mostly beyond the inner
        // circle's reach, where its anchor is rarely inside the ring.
        const double r2 = m_radius * m_radius;
        // Starting j at the last point includes the closing edge. A circle that merely touches an
        // edge does not meet it.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            if (squared_distance_to_segment(anchor, ring[j], ring[i]) < r2)
                return true;
        }
        return inside_ring(anchor, ring);
    }
    std::vector<Point_2D> corners;
    corners.reserve(m_corners.size());
    for (const auto& c : m_corners)
        corners.push_back({ anchor.x + c.x, anchor.y + c.y });
    // If no edges cross, the shapes are apart or one contains the other, so one point of each
    // settles containment.
    return inside_ring(corners.front(), ring) || inside_ring(ring.front(), corners) || ring_edges_cross(corners, ring);
}

} // namespace Vexa_runtimecore::Map_renderer
