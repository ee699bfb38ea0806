#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;
class Spatial_reference;

// Cuts geometries to an axis-aligned rectangle (closed bounds). A geometry
// inside the rectangle comes back as the very same object.
class Operator_clip : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_clip> local();

    // The spatial reference and the tracker are accepted for the operator
    // family's sake; the result does not depend on them.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry, const Envelope_2D& extent,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;
    // A cursor clipping the input's geometries one per next(); a null input
    // throws Invalid_argument.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries,
        const Envelope_2D& extent, const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
