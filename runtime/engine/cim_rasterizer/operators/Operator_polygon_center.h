#pragma once

#include "cim_rasterizer/operators/Marker_placement_operator.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// One marker per polygon, at the centre of its bounding box or at its label point.
class Operator_polygon_center final : public Marker_placement_operator
{
public:
    static constexpr std::int32_t type = 107;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Transformation_cursor> create_cursor(std::shared_ptr<Geometry::Geometry_cursor> input,
        const Marker_placement& placement, double scale) const override;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
