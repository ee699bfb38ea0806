/*
 * Maps lon/lat views to UTM zone and band ranges and builds the outlines of zones in map
 * coordinates. An outline is a closed ring that runs west edge, north edge, east edge, south edge,
 * with edge_start marking where each begins; column merging and the polar boundary depend on that
 * order. Outlines are built on first request and kept per grid, and one that cannot be projected
 * is kept as empty, after which is_valid_zone rejects the zone. A single mutex guards the stored
 * outlines of all grids.
 */
#include "map_renderer/grids/UTM_grid.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_line_densification.h"
#include "map_renderer/grids/grid_numbers.h"
#include "map_renderer/grids/zone_designations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

// The three subtracted are 32X, 34X and 36X, which exists_in_utm rejects.
constexpr int utm_zone_count = zone_number_count * band_count - 3;

std::mutex& zone_mutex()
{
    // Not recursive: a function that holds it must not call is_known_empty or is_valid_zone, which
    // lock it themselves. It is never destroyed, so it outlives every static grid.
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

// floor(value) + 1 clamped to low..high before the conversion, so that huge
// extents convert no value outside int.
int clamped_floor(double value, int low, int high)
{
    // A NaN would pass through the clamp into the cast, so get_zone_range turns away non-finite
    // input first.
    return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(low), static_cast<double>(high)));
}

Geometry::Envelope_2D envelope_of(const std::vector<Point_2D>& points)
{
    Geometry::Envelope_2D envelope;
    envelope.set_from_points(points.data(), static_cast<int>(points.size()));
    return envelope;
}

Zone_polygon build_zone_polygon(int zone, char band, Projection_cache& cache)
{
    const double south = band_south_latitude(band);
    const double north = band_north_latitude(band);
    const double west = utm_zone_west_limit(zone, band);
    const double east = utm_zone_east_limit(zone, band);
    const Point_2D sw(west, south);
    const Point_2D nw(west, north);
    const Point_2D ne(east, north);
    const Point_2D se(east, south);

    Zone_polygon polygon;
    const Point_2D map_sw = project_lon_lat(cache, sw);
    const Point_2D map_west_mid = project_lon_lat(cache, { west, (south + north) / 2 });
    const Point_2D map_nw = project_lon_lat(cache, nw);
    // The cross product of the corner-to-corner and corner-to-middle vectors, zero when the three
    // points lie on a line. For (0, 0), (1, 5) and (0, 10) it is 10, so the edge counts as curved.
    // Only the west edge is sampled.
    polygon.straight_edges = std::fabs((map_sw.y - map_nw.y) * (map_sw.x - map_west_mid.x)
                                 - (map_sw.y - map_west_mid.y) * (map_sw.x - map_nw.x))
        <= 0.01;
    const bool vertical
        = std::fabs(map_sw.x - map_west_mid.x) <= grid_epsilon && std::fabs(map_sw.x - map_nw.x) <= grid_epsilon;
    const Point_2D map_south_mid = project_lon_lat(cache, { (west + east) / 2, south });
    const Point_2D map_se = project_lon_lat(cache, se);
    const bool horizontal
        = std::fabs(map_sw.y - map_south_mid.y) <= grid_epsilon && std::fabs(map_sw.y - map_se.y) <= grid_epsilon;
    polygon.axis_aligned = vertical && horizontal;

    std::array<std::vector<Point_2D>, 4> edges;
    // Each edge starts where the one before it ends. The order must match the edge constants of
    // Zone_polygon, which index edge_start.
    const std::array<std::array<Point_2D, 2>, 4> ends { { { sw, nw }, { nw, ne }, { ne, se }, { se, sw } } };
    for (int i = 0; i < 4; ++i) {
        densify_geodetic_segment(ends[i][0], ends[i][1], cache, edges[i], grid_line_tolerance);
        if (edges[i].size() < 2)
            return {};
    }
    const std::size_t count = edges[0].size() + edges[1].size() + edges[2].size() + edges[3].size() - 3;
    if (count < 4)
        return {};
    for (int i = 0; i < 4; ++i) {
        polygon.edge_start[i] = static_cast<std::int32_t>(polygon.points.size());
        // The first three edges leave out their last point, since the next edge starts with it;
        // the south edge keeps its own and closes the ring. With two points per edge the ring is
        // sw, nw, ne, se, sw and the starts are 0, 1, 2, 3.
        polygon.points.insert(polygon.points.end(), edges[i].begin(), edges[i].end() - (i < 3 ? 1 : 0));
        polygon.extent.merge(envelope_of(edges[i]));
    }
    // One lost point discards the whole outline, so users of a non-empty one need not test for
    // NaN.
    if (std::any_of(polygon.points.begin(), polygon.points.end(), has_nan))
        return {};
    return polygon;
}

// The west edge without its north-west corner, and the like: the points of
// edge i of the outline, the last one left out when drop_last.
void append_edge(const Zone_polygon& polygon, int edge, bool drop_last, std::vector<Point_2D>& out)
{
    const auto begin = polygon.points.begin() + polygon.edge_start[edge];
    // The end corner of an edge is stored as the first point of the next, hence the + 1. The south
    // edge has no successor and runs to the end of the ring.
    auto end = edge == Zone_polygon::south ? polygon.points.end()
                                           : polygon.points.begin() + polygon.edge_start[edge + 1] + 1;
    if (drop_last)
        --end;
    out.insert(out.end(), begin, end);
}

} // namespace

bool UTM_grid::get_zone_range(double west, double south, double east, double north, int& zone_min, int& zone_max,
    char& band_min, char& band_max) const
{
    if (!std::isfinite(west) || !std::isfinite(south) || !std::isfinite(east) || !std::isfinite(north))
        return false;
    // West −100 gives 80 / 6 = 13.3, so index 13 and zone 14. Longitudes beyond ±180 are clamped
    // to the first or last zone, not wrapped.
    zone_min = clamped_floor((west + 180) / 6, 0, zone_number_count - 1) + 1;
    zone_max = clamped_floor((east + 180) / 6, 0, zone_number_count - 1) + 1;
    // Latitude 40 gives 120 / 8 = 15, band T. Latitude 82 gives 20.25 and is clamped to the last
    // index, because band X is taller than 8 degrees.
    band_min = band_letter(clamped_floor((south + 80) / 8, 0, band_count - 1));
    band_max = band_letter(clamped_floor((north + 80) / 8, 0, band_count - 1));
    if (band_min <= 'V' && band_max >= 'V') {
        // Zone 32V begins at 3° east, not 6°. The minimum may move up only when V is the sole
        // band, as the other bands still have zone 31 there.
        if (band_min == 'V' && band_max == 'V' && west > 3 && zone_min == 31)
            zone_min = 32;
        if (east > 3 && zone_max == 31)
            zone_max = 32;
    }
    if (band_max == 'X') {
        // These zones do not exist in band X, where their neighbours are wider. The range grows
        // outwards to include them: west 7 gives zone 32, but 31X covers it.
        if (zone_min == 32 || zone_min == 34 || zone_min == 36)
            --zone_min;
        if (zone_max == 32 || zone_max == 34 || zone_max == 36)
            ++zone_max;
    }
    return true;
}

bool UTM_grid::is_column_mergeable(int zone, char /*band_from*/, char band_to) const
{
    // Zone widths change in V and X, so a column reaching them has no straight sides. band_from
    // plays no part: even V alone is refused for zone 31.
    if (band_to >= 'V' && (zone == 31 || zone == 32))
        return false;
    return !(band_to >= 'X' && zone >= 31 && zone <= 37);
}

bool UTM_grid::exists_in_utm(int zone, char band)
{
    if (zone < 1 || zone > zone_number_count || band_index(band) < 0)
        return false;
    return !(band == 'X' && (zone == 32 || zone == 34 || zone == 36));
}

bool UTM_grid::is_valid_zone(int zone, char band) const
{
    // The answer can turn from true to false once get_zone_polygon has failed to build the
    // outline.
    return exists_in_utm(zone, band) && !is_known_empty(zone, band);
}

void UTM_grid::get_missing_neighbours(int zone, char band, bool& west, bool& south, bool& north, bool& east) const
{
    const int index = band_index(band);
    // Zones 1 and 60 count as having no neighbour across the 180° meridian.
    west = zone <= 1 || !is_valid_zone(zone - 1, band);
    east = zone >= zone_number_count || !is_valid_zone(zone + 1, band);
    south = index <= 0 || !is_valid_zone(zone, band_letter(index - 1));
    north = index < 0 || index >= band_count - 1 || !is_valid_zone(zone, band_letter(index + 1));
}

int UTM_grid::zone_count() const
{
    return utm_zone_count;
}

const Zone_polygon& UTM_grid::get_zone_polygon(int zone, char band, Projection_cache& cache)
{
    // Before the lock: the validity test takes it itself.
    if (!is_valid_zone(zone, band))
        return Zone_polygon::empty();
    std::lock_guard<std::mutex> lock(zone_mutex());
    // The key holds zone and band but not the projection, so a grid must be used with one map
    // reference throughout.
    const std::int32_t key = zone_key(zone, band);
    const auto found = zones_.find(key);
    if (found != zones_.end())
        return found->second;
    // Built with the lock held, so no zone is built twice; other threads wait meanwhile.
    return zones_.emplace(key, build_zone_polygon(zone, band, cache)).first->second;
}

bool UTM_grid::get_column_polygon(int zone, char band_from, char band_to, Projection_cache& cache, Zone_polygon& out)
{
    if (!is_column_mergeable(zone, band_from, band_to))
        return false;
    if (band_from == band_to) {
        out = get_zone_polygon(zone, band_from, cache);
        return true;
    }
    std::vector<const Zone_polygon*> parts;
    // The loop also meets letters that are no band; is_valid_zone rejects them and their empty
    // outline is skipped.
    for (int band = band_from; band <= band_to; ++band) {
        const Zone_polygon& part = get_zone_polygon(zone, static_cast<char>(band), cache);
        if (!part.is_empty())
            parts.push_back(&part);
    }
    Zone_polygon merged;
    if (!parts.empty()) {
        merged.axis_aligned = true;
        merged.straight_edges = true;
        // Up the west edges, across the top part, down the east edges in reverse order, then back
        // along the bottom part. Two parts of five points each give seven points, with edge starts
        // 0, 2, 3 and 5.
        for (const Zone_polygon* part : parts) {
            append_edge(*part, Zone_polygon::west, true, merged.points);
            merged.extent.merge(part->extent);
            merged.axis_aligned = merged.axis_aligned && part->axis_aligned;
            merged.straight_edges = merged.straight_edges && part->straight_edges;
        }
        merged.edge_start[Zone_polygon::north] = static_cast<std::int32_t>(merged.points.size());
        append_edge(*parts.back(), Zone_polygon::north, true, merged.points);
        merged.edge_start[Zone_polygon::east] = static_cast<std::int32_t>(merged.points.size());
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            append_edge(**part, Zone_polygon::east, true, merged.points);
        merged.edge_start[Zone_polygon::south] = static_cast<std::int32_t>(merged.points.size());
        append_edge(*parts.front(), Zone_polygon::south, false, merged.points);
    }
    // With no usable part, out becomes an empty polygon and the result is still true; false means
    // only that the column may not be merged.
    out = std::move(merged);
    return true;
}

bool UTM_grid::is_known_empty(int zone, char band) const
{
    std::lock_guard<std::mutex> lock(zone_mutex());
    const auto found = zones_.find(zone_key(zone, band));
    // A zone that was never built is not known to be empty, so this gives false for it.
    return found != zones_.end() && found->second.is_empty();
}

Geometry::Envelope_2D get_utm_valid_extent(Projection_cache& cache)
{
    Geometry::Envelope_2D extent;
    const auto& map_sr = cache.get_spatial_reference();
    if (!map_sr->is_pannable())
        return extent;
    const Point_2D a = project_lon_lat(cache, { -zone_longitude_limit, -80 });
    const Point_2D b = project_lon_lat(cache, { zone_longitude_limit, 84 });
    // Minimum and maximum are taken because the projection may swap the order of the corners. If
    // either corner is lost, the full pannable extent stands in.
    if (!has_nan(a) && !has_nan(b))
        return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
    return map_sr->get_pannable_extent();
}

} // namespace Vexa_runtimecore::Map_renderer
