#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Simplifies the input's geometries one per next() by the feature rules.
// The tracker is copied and called once before each geometry.
class OperatorSimplifyCursor final : public Geometry_cursor
{
public:
    // A null input throws Invalid_argument.
    OperatorSimplifyCursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> sr,
        bool force, Progress_tracker* progress_tracker);
    // A failure leaves with the id of the geometry that failed; the next
    // call goes on with the following one.
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override { return geometry_id_; }

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Progress_tracker progress_tracker_;
    bool has_tracker_;
    bool force_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
