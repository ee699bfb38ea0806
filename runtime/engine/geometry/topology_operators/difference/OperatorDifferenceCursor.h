#pragma once

#include "geometry/topology_operators/difference/Second_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Subtracts one geometry from each geometry of its input. Empty operands,
// a subtractor of lower dimension or with its envelope apart, and points
// against simple subtractors are answered without the topology engine, a
// line minus an area by the polyline clip against a frame with the area cut
// out of it wherever the clip can answer.
class OperatorDifferenceCursor final : public Second_geometry_cursor
{
public:
    // With a subtractor cursor that gives no geometry, every input comes
    // back unchanged.
    OperatorDifferenceCursor(std::shared_ptr<Geometry_cursor> input, const std::shared_ptr<Geometry_cursor>& subtractor,
        std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker);

private:
    std::shared_ptr<Geometry> meet(const std::shared_ptr<Geometry>& g) const override;
    // g of dimension 1 clipped by a frame polygon that has the area cut out
    // of it, or when the clip gives up, the topology engine's difference.
    std::shared_ptr<Geometry> line_minus_area(const std::shared_ptr<Geometry>& g) const;
};

} // namespace Vexa_runtimecore::Geometry
