/*
 * Recognises maps drawn in a polar system and supplies the outline and axes of the matching polar
 * cap. set_map_spatial_reference has to find a polar map first; until then the boundary is empty
 * and the axes are NaN. The boundary is stitched together from the zone outlines of a UTM_grid,
 * already in map coordinates, while the axes start as lon/lat, pass through the UPS system and
 * only then go into the map.
 */
#include "map_renderer/grids/UPS_grid.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/UTM_grid.h"
#include "map_renderer/grids/zone_designations.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

// The two UPS systems are in these lists as well, so a map drawn in UPS counts as polar. Keep the
// array size equal to the number of entries: a spare element would be zero and match a wkid of 0.
constexpr std::array<int, 9> south_polar_wkids { 3031, 3409, 3412, 32761, 102019, 102020, 102021, 102036, 102037 };
constexpr std::array<int, 9> north_polar_wkids { 3408, 3411, 3413, 32661, 102016, 102017, 102018, 102034, 102035 };
constexpr int ups_north_wkid = 32661;
constexpr int ups_south_wkid = 32761;

bool listed(const std::array<int, 9>& wkids, int wkid)
{
    return std::find(wkids.begin(), wkids.end(), wkid) != wkids.end();
}

Polar_kind kind_of_wkid(int wkid)
{
    if (listed(south_polar_wkids, wkid))
        return Polar_kind::south;
    if (listed(north_polar_wkids, wkid))
        return Polar_kind::north;
    return Polar_kind::none;
}

} // namespace

Polar_kind polar_kind_of(const Geometry::Spatial_reference& spatial_reference)
{
    const Polar_kind kind = kind_of_wkid(spatial_reference.get_wkid());
    // The latest wkid is consulted only when the first one is in neither list.
    return kind != Polar_kind::none ? kind : kind_of_wkid(spatial_reference.get_latest_wkid());
}

void UPS_grid::set_map_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_sr)
{
    if (kind_ != Polar_kind::none || map_sr == nullptr)
        return;
    const Polar_kind kind = polar_kind_of(*map_sr);
    if (kind == Polar_kind::none)
        return;
    ups_cache_ = make_projection_cache(
        Geometry::Spatial_reference::create(kind == Polar_kind::north ? ups_north_wkid : ups_south_wkid));
    // The result is dropped on purpose: the call puts the 4326 transformation into the cache,
    // ready for get_axis.
    ups_cache_->get_transformation(Geometry::Spatial_reference::create(4326));
    // Set last, so an exception above leaves the kind at none and a later call can try again.
    // get_axis relies on a polar kind to dereference ups_cache_.
    kind_ = kind;
}

std::shared_ptr<Geometry::Spatial_reference> UPS_grid::get_spatial_reference() const
{
    return ups_cache_ != nullptr ? ups_cache_->get_spatial_reference() : nullptr;
}

const std::vector<Point_2D>& UPS_grid::get_boundary(UTM_grid& zones, Projection_cache& map_cache)
{
    // The points are kept from the first call that finds some, in the coordinates of that call's
    // map_cache. An empty result is not remembered and is built again.
    if (kind_ == Polar_kind::none || !boundary_.empty())
        return boundary_;
    const bool north = kind_ == Polar_kind::north;
    const char band = north ? 'X' : 'C';
    for (int zone = 1; zone <= zone_number_count; ++zone) {
        if (!zones.is_valid_zone(zone, band))
            continue;
        const Zone_polygon& outline = zones.get_zone_polygon(zone, band, map_cache);
        if (outline.is_empty())
            continue;
        const auto& points = outline.points;
        if (north) {
            // The + 1 takes in the north-east corner, which is stored as the first point of the
            // east edge.
            boundary_.insert(boundary_.end(), points.begin() + outline.edge_start[Zone_polygon::north],
                points.begin() + outline.edge_start[Zone_polygon::east] + 1);
        } else {
            // The south edge is stored east to west at the end of the ring, so it is read
            // backwards. With 16 points and a south start of 12, this appends points 15, 14, 13
            // and 12.
            boundary_.insert(boundary_.end(), points.rbegin(), points.rend() - outline.edge_start[Zone_polygon::south]);
        }
    }
    return boundary_;
}

void UPS_grid::get_axis(
    double longitude_a, double longitude_b, Point_2D& a, Point_2D& b, Projection_cache* map_cache) const
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (kind_ == Polar_kind::none) {
        a = b = Point_2D(nan, nan);
        return;
    }
    const double limit = kind_ == Polar_kind::north ? 84.0 : -80.0;
    a = Point_2D(longitude_a, limit);
    b = Point_2D(longitude_b, limit);
    // Input and output may be the same point, because the cache writes its result last.
    ups_cache_->wgs84_to_map(a, a);
    ups_cache_->wgs84_to_map(b, b);
    if (map_cache != nullptr) {
        const auto& ups = ups_cache_->get_spatial_reference();
        map_cache->to_map(ups, a, a);
        map_cache->to_map(ups, b, b);
    }
}

void UPS_grid::get_meridian_axis(Point_2D& a, Point_2D& b, Projection_cache* map_cache) const
{
    get_axis(0.0, 180.0, a, b, map_cache);
}

void UPS_grid::get_cross_axis(Point_2D& a, Point_2D& b, Projection_cache* map_cache) const
{
    get_axis(-90.0, 90.0, a, b, map_cache);
}

} // namespace Vexa_runtimecore::Map_renderer
