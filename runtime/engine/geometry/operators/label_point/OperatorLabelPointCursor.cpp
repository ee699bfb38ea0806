/*
 * Turns a stream of geometries into their label points, one pull of the input per call.
 */
#include "geometry/operators/label_point/OperatorLabelPointCursor.h"

#include "geometry/operators/label_point/label_point.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorLabelPointCursor::OperatorLabelPointCursor(std::shared_ptr<Geometry_cursor> input)
    : input_(std::move(input))
{ }

std::shared_ptr<Geometry> OperatorLabelPointCursor::next()
{
    auto geometry = input_->next();
    if (!geometry)
        return nullptr;
    // Stored before the calculation, so that if it throws, the id already names the geometry that
    // failed.
    geometry_id_ = input_->get_geometry_id();
    return calculate_label_point(std::move(geometry));
}

int OperatorLabelPointCursor::get_geometry_id()
{
    return geometry_id_;
}

} // namespace Vexa_runtimecore::Geometry
