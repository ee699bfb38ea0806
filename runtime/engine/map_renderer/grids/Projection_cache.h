#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Operator_project;
class Projection_transformation;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// The transformations from every source spatial reference a grid asked for
// into one map spatial reference, each created once, with the project
// operator that applies them. Grids compute in lon/lat (or UTM and UPS
// metres) and draw in the map, so they project many single points. Not
// synchronised: one grid layer updates its renderers one at a time.
class Projection_cache
{
public:
    // A null reference throws Invalid_argument; make_projection_cache
    // answers null for it instead.
    explicit Projection_cache(std::shared_ptr<Geometry::Spatial_reference> map_sr);
    virtual ~Projection_cache() = default;

    // The cached transformation from an equal source, else a new one, kept
    // unless it could not be made (null, tried again next time).
    std::shared_ptr<Geometry::Projection_transformation> get_transformation(
        const std::shared_ptr<Geometry::Spatial_reference>& source);
    // The first cached transformation from 4326; creates nothing.
    std::shared_ptr<Geometry::Projection_transformation> get_transformation_from_wgs84() const;

    // Geometry helpers: null for null, the geometry itself where no
    // projection is needed or possible; projection errors propagate.
    std::shared_ptr<Geometry::Geometry> project_to_map(const std::shared_ptr<Geometry::Spatial_reference>& source,
        const std::shared_ptr<Geometry::Geometry>& geometry);
    std::shared_ptr<Geometry::Geometry> project_from_wgs84(const std::shared_ptr<Geometry::Geometry>& geometry);
    std::shared_ptr<Geometry::Geometry> project_from_map(const std::shared_ptr<Geometry::Spatial_reference>& target,
        const std::shared_ptr<Geometry::Geometry>& geometry);

    // lon/lat degrees into the map; NaN where the projection loses the
    // point. False, with out untouched, when the projection throws.
    bool wgs84_to_map(const Geometry::Point_2D& lon_lat, Geometry::Point_2D& out);
    bool to_map(const std::shared_ptr<Geometry::Spatial_reference>& source, const Geometry::Point_2D& in,
        Geometry::Point_2D& out);

    // The map reference's is_pannable, asked once.
    bool is_pannable();
    const std::shared_ptr<Geometry::Spatial_reference>& get_spatial_reference() const { return map_sr_; }

private:
    std::shared_ptr<Geometry::Geometry> project(const std::shared_ptr<Geometry::Geometry>& geometry,
        const std::shared_ptr<Geometry::Projection_transformation>& transformation) const;

    std::shared_ptr<Geometry::Spatial_reference> map_sr_;
    std::shared_ptr<Geometry::Operator_project> project_operator_;
    std::vector<std::shared_ptr<Geometry::Projection_transformation>> transformations_;
    bool map_is_wgs84_;
    bool pannable_known_ = false;
    bool pannable_ = false;
};

std::shared_ptr<Projection_cache> make_projection_cache(std::shared_ptr<Geometry::Spatial_reference> map_sr);

} // namespace Vexa_runtimecore::Map_renderer
