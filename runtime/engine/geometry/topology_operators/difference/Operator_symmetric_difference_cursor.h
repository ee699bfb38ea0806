#pragma once

#include "geometry/topology_operators/difference/Second_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// For each geometry of its input, what it and one second geometry do not
// share. Points are answered point by point; operands of unequal dimension
// give the higher one back; the rest goes to the topology engine.
class Operator_symmetric_difference_cursor final : public Second_geometry_cursor
{
public:
    // With a second cursor that gives no geometry, every input comes back
    // unchanged.
    Operator_symmetric_difference_cursor(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Geometry_cursor>& second, std::shared_ptr<Spatial_reference> spatial_reference,
        Progress_tracker* progress_tracker);

private:
    std::shared_ptr<Geometry> meet(const std::shared_ptr<Geometry>& a) const override;
};

} // namespace Vexa_runtimecore::Geometry
