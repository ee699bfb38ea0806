#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The part the geodetic operator cursors share: each next() reads one input
// geometry, keeps its id and hands it to process() with the geodetic
// reference, the curve type and the tracker the cursor was made with.
class Geodetic_input_cursor : public Geometry_cursor
{
public:
    // The next input geometry processed; null at the end of the input, which
    // is asked again on every later call.
    std::shared_ptr<Geometry> next() final;
    // The input's id of the geometry last processed.
    int get_geometry_id() final { return geometry_id_; }

protected:
    // A missing or local spatial reference throws Invalid_argument. The
    // tracker is copied.
    Geodetic_input_cursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> spatial_reference,
        int curve_type, Progress_tracker* progress_tracker);

    virtual std::shared_ptr<Geometry> process(const std::shared_ptr<Geometry>& geometry) = 0;

    const std::shared_ptr<Spatial_reference>& spatial_reference() const { return spatial_reference_; }
    int curve_type() const { return curve_type_; }
    Progress_tracker* progress_tracker() { return &progress_tracker_; }

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    int curve_type_;
    Progress_tracker progress_tracker_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
