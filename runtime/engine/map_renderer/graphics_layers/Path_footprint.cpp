/*
 * Settles by geometry whether a stroked or filled path touches a picked ring, without drawing it.
 * A footprint is first made from a symbol, which reduces it to a half width in map units and a
 * filled flag, or to nothing when geometry cannot answer. The meeting test then runs part by part:
 * strokes are measured against the ring's edges at once, while filled rings are gathered and
 * judged together at the end, since a hole in one changes the inside of another.
 */
#include "map_renderer/graphics_layers/Path_footprint.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "map_renderer/graphics_layers/plane_tests.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Geometry::Point_2D;

// The half width of a line drawn solid, 0 for one that draws nothing, none
// for one only drawing tells.
std::optional<double> solid_half_width(const Symbol& symbol, double units_per_point)
{
    // The dynamic type must match exactly: a class derived from the simple line might paint
    // otherwise, so it is left to drawing.
    if (typeid(symbol) != typeid(Simple_line_symbol))
        return std::nullopt;
    const auto& line = static_cast<const Simple_line_symbol&>(symbol);
    // Comes before the style test, so a dashed line with alpha 0 still answers 0 rather than none.
    // The negated comparison also takes a NaN width as nothing drawn.
    if (line.style() == Simple_line_symbol::null || line.color().alpha() == 0 || !(line.width() > 0))
        return 0.0;
    if (line.style() != Simple_line_symbol::solid || !std::isfinite(line.width()))
        return std::nullopt;
    // Points to map units: a width of 3 at 10 units per point gives 15.
    return line.width() / 2.0 * units_per_point;
}

} // namespace

std::optional<Path_footprint> Path_footprint::of(const Symbol& symbol, bool polygon, double units_per_point)
{
    // Refuses zero, negative and NaN scales alike.
    if (!(units_per_point > 0))
        return std::nullopt;
    Path_footprint footprint;
    if (typeid(symbol) == typeid(Simple_fill_symbol)) {
        if (!polygon)
            return std::nullopt;
        const auto& fill = static_cast<const Simple_fill_symbol&>(symbol);
        const bool empty = fill.style() == Simple_fill_symbol::null || fill.color().alpha() == 0;
        // An empty fill passes whatever its style, because its outline may still be pickable.
        if (!empty && fill.style() != Simple_fill_symbol::solid)
            return std::nullopt;
        footprint.m_filled = !empty;
        if (fill.outline()) {
            const auto half = solid_half_width(*fill.outline(), units_per_point);
            // One outline that only drawing can tell makes the whole fill undecidable, even if its
            // inside is solid.
            if (!half)
                return std::nullopt;
            footprint.m_half_width = *half;
        }
        return footprint;
    }
    const auto half = solid_half_width(symbol, units_per_point);
    if (!half)
        return std::nullopt;
    footprint.m_half_width = *half;
    return footprint;
}

bool Path_footprint::meets(const Geometry::Multi_path& paths, const Pick_ring& pick) const
{
    const auto& ring = pick.points;
    // The size check also keeps ring.size() - 1 below from wrapping round.
    if (ring.size() < 3 || (!m_filled && !(m_half_width > 0)))
        return false;
    const bool closed = paths.get_type() == Geometry::Geometry_type::Polygon;
    std::vector<Point_2D> part;
    std::vector<std::vector<Point_2D>> rings;
    const double reach2 = m_half_width * m_half_width;
    for (int p = 0; p < paths.get_path_count(); ++p) {
        part.clear();
        for (int i = paths.get_path_start(p); i < paths.get_path_end(p); ++i)
            part.push_back(paths.get_xy(i));
        // An empty part has no front, and its size less one would wrap to a huge count.
        if (part.empty())
            continue;
        // A vertex inside the pick touches it whatever the width.
        if (m_half_width > 0 && inside_ring(part.front(), ring))
            return true;
        // Four vertices make four segments in a polygon, the last one back to the start, but three
        // in a polyline.
        const std::size_t segments = closed ? part.size() : part.size() - 1;
        for (std::size_t s = 0; s < segments && m_half_width > 0; ++s) {
            const Point_2D& a = part[s];
            const Point_2D& b = part[(s + 1) % part.size()];
            for (std::size_t k = 0, l = ring.size() - 1; k < ring.size(); l = k++) {
                if (squared_segment_distance(a, b, ring[l], ring[k]) < reach2)
                    return true;
            }
        }
        // A polyline part of one vertex has no segments, so its round dot is measured here; in a
        // polygon the loop above already pairs that vertex with itself.
        if (!closed && part.size() == 1 && m_half_width > 0) {
            for (std::size_t k = 0, l = ring.size() - 1; k < ring.size(); l = k++) {
                if (squared_segment_distance(part[0], part[0], ring[l], ring[k]) < reach2)
                    return true;
            }
        }
        if (m_filled && closed)
            rings.push_back(part);
    }
    if (!m_filled || rings.empty())
        return false;
    // The inside, even-odd over every ring: the pick's first vertex inside
    // it, or a ring's vertex inside the pick, or an edge crossing.
    bool in = false;
    // Flips once per ring holding the point: inside an outer ring and its hole, it goes true, then
    // false.
    for (const auto& r : rings)
        in = inside_ring(ring.front(), r) != in;
    if (in)
        return true;
    // With the pick's first vertex outside the fill, an overlap needs either a ring starting
    // within the pick or edges that cross.
    return std::any_of(rings.begin(), rings.end(),
        [&](const auto& r) { return inside_ring(r.front(), ring) || ring_edges_cross(r, ring); });
}

} // namespace Vexa_runtimecore::Map_renderer
