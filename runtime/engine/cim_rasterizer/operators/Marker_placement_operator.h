#pragma once

#include "cim_rasterizer/operators/Carto_operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry_cursor;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;
class Transformation_cursor;

// An operator that places markers: its cursor yields one transformation per
// marker on the input cursor's geometries.
class Marker_placement_operator : public Carto_operator
{
public:
    // A new cursor over `input` with the placement's properties, its lengths
    // multiplied by `scale` (the units of the geometries per point).
    virtual std::shared_ptr<Transformation_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale) const = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
