#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Projection_cache;
class UTM_grid;

enum class Polar_kind : std::int32_t { none = 1, north = 2, south = 3 };

// North or south for the polar stereographic systems a map may be drawn in,
// none for every other.
Polar_kind polar_kind_of(const Geometry::Spatial_reference& spatial_reference);

// The polar caps beyond the UTM zones, drawn when the map itself is polar:
// the cap boundary along the end of the zones and the two axes through the
// pole, computed in the UPS system of the cap.
class UPS_grid
{
public:
    virtual ~UPS_grid() = default;

    // Classifies the map once: a later call never changes a polar kind.
    void set_map_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_sr);
    Polar_kind get_kind() const { return kind_; }
    // The UPS system of the cap; null while the kind is none.
    std::shared_ptr<Geometry::Spatial_reference> get_spatial_reference() const;

    // The north edges of the valid band-X zones (south: the south edges of
    // band C, reversed), west to east, built on first request; empty for a
    // map that is not polar.
    const std::vector<Geometry::Point_2D>& get_boundary(UTM_grid& zones, Projection_cache& map_cache);
    // The axis along the 0° and 180° meridians and the one along −90° and
    // 90°, between the points of the cap's limit latitude, in the map when a
    // map cache is given, else in UPS metres; NaN when not polar.
    void get_meridian_axis(Geometry::Point_2D& a, Geometry::Point_2D& b, Projection_cache* map_cache) const;
    void get_cross_axis(Geometry::Point_2D& a, Geometry::Point_2D& b, Projection_cache* map_cache) const;

private:
    void get_axis(double longitude_a, double longitude_b, Geometry::Point_2D& a, Geometry::Point_2D& b,
        Projection_cache* map_cache) const;

    Polar_kind kind_ = Polar_kind::none;
    std::shared_ptr<Projection_cache> ups_cache_;
    std::vector<Geometry::Point_2D> boundary_;
};

} // namespace Vexa_runtimecore::Map_renderer
