#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Subtracts one geometry from each geometry of its input. Empty operands,
// a subtractor of lower dimension or with its envelope apart, and points
// against simple subtractors are answered without the topology engine, a
// line minus an area by the polyline clip against a frame with the area cut
// out of it wherever the clip can answer.
class OperatorDifferenceCursor final : public Geometry_cursor
{
public:
    // Reads the subtractor cursor's first geometry. Without a subtractor
    // cursor the cursor yields nothing; with one that gives no geometry,
    // every input comes back unchanged. The tracker is borrowed.
    OperatorDifferenceCursor(std::shared_ptr<Geometry_cursor> input, const std::shared_ptr<Geometry_cursor>& subtractor,
        std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker);

    // A failure consumes the input geometry it met.
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    std::shared_ptr<Geometry> difference(const std::shared_ptr<Geometry>& g) const;
    // g of dimension 1 clipped by a frame polygon that has the area cut out
    // of it, or when the clip gives up, the topology engine's difference.
    std::shared_ptr<Geometry> line_minus_area(const std::shared_ptr<Geometry>& g) const;

    std::shared_ptr<Geometry_cursor> input_;
    Progress_tracker* progress_tracker_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Geometry> subtractor_;
    int geometry_id_ = -1;
    bool finished_;
};

} // namespace Vexa_runtimecore::Geometry
