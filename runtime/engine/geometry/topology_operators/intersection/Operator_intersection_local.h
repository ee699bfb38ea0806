#pragma once

#include "geometry/operators/intersection/Operator_intersection.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's intersection operator: its work is done by
// Operator_intersection_cursor. It also builds the accelerators that the
// cursor and the relations read.
class Operator_intersection_local final : public Operator_intersection
{
public:
    explicit Operator_intersection_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // A polyline or polygon gets a raster at the plain tolerance of its
    // envelope (degree 0, 1 or 2; another throws Internal_error), and a
    // polygon of at least 20 vertices above degree 0 a quad tree of its
    // segments. True when it has one of them afterwards.
    bool accelerate_geometry(Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Acceleration_degree degree) const override;
    // A non-empty Polyline or Polygon.
    bool can_accelerate_geometry(const Geometry& geometry) const override;

    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry_a,
        const std::shared_ptr<Geometry>& geometry_b, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Geometry_cursor> intersector, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker, int dimension_mask) const override;
};

} // namespace Vexa_runtimecore::Geometry
