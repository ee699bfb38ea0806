#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Simplifies the input's geometries one per next() by one set of rules,
// the feature or the OGC ones, which the two simplify cursors choose.
// The tracker is copied and called once before each geometry.
class Simplifying_cursor : public Geometry_cursor
{
public:
    using Simplify = std::shared_ptr<Geometry> (*)(
        const std::shared_ptr<Geometry>&, const std::shared_ptr<Spatial_reference>&, bool, Progress_tracker*);

    // A failure leaves with the id of the geometry that failed; the next
    // call goes on with the following one.
    std::shared_ptr<Geometry> next() final;
    int get_geometry_id() final { return geometry_id_; }

protected:
    // A null input throws Invalid_argument.
    Simplifying_cursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> sr, bool force,
        Progress_tracker* progress_tracker, Simplify simplify);

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Progress_tracker progress_tracker_;
    Simplify simplify_;
    bool has_tracker_;
    bool force_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
