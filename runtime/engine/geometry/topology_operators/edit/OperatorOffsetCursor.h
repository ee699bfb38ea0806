#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// Offsets the input's geometries one per next(), all with the same
// parameters.
class OperatorOffsetCursor final : public Geometry_cursor
{
public:
    // The input may be null for a cursor that only offsets single
    // geometries. The tracker is copied.
    OperatorOffsetCursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> spatial_reference,
        double distance, int join_type, double bevel_ratio, double flatten_error, Progress_tracker* progress_tracker);

    // Calls the tracker, then offsets the next input geometry; null at the
    // end of the input.
    std::shared_ptr<Geometry> next() override;
    // The input's id of the geometry last offset.
    int get_geometry_id() override { return current_id_; }

    // One geometry with the cursor's parameters; the tracker goes to the
    // offset body only.
    std::shared_ptr<Geometry> offset(const std::shared_ptr<Geometry>& geometry) const;

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    mutable Progress_tracker progress_tracker_;
    double distance_;
    double bevel_ratio_;
    int join_type_;
    double flatten_error_;
    int current_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
