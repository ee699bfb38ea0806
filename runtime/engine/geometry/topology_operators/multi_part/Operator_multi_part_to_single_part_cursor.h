#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The parts of the input's geometries, one per next(), built only when
// asked for. A geometry of one part (a one-path polyline, a one-ring
// polygon after simplify, a point, an envelope, a segment) comes back as
// the very object; an empty geometry gives one part.
class Operator_multi_part_to_single_part_cursor final : public Geometry_cursor
{
public:
    // The tracker is copied; it is polled once per part and once per ring
    // copied into a polygon part.
    Operator_multi_part_to_single_part_cursor(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker);

    std::shared_ptr<Geometry> next() override;
    // The input's id of the geometry the last part came from.
    int get_geometry_id() override { return geometry_id_; }

private:
    // Pulls the next input geometry (a polygon simplified); false at the
    // end of the input.
    bool pull();
    std::shared_ptr<Geometry> extract_part();
    std::shared_ptr<Geometry> extract_polygon_part();

    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Progress_tracker progress_tracker_;
    std::shared_ptr<Geometry> current_;
    int part_index_ = -1;
    int part_count_ = -1;
    int ring_index_ = -1;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
