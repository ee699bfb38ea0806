/*
 * Pulls one geometry at a time from the input cursor and runs it through a projection pipeline
 * built once in the constructor.
 */
#include "geometry/projecting/project/OperatorProjectCursor.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Projection_transformation.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorProjectCursor::OperatorProjectCursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Projection_transformation> transformation, Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , pipeline_(checked(input_, std::move(transformation)), progress_tracker)
{ }

// Runs while pipeline_ is being initialised, so bad arguments throw before the pipeline exists. It
// is given input_, which is declared first and already set; the constructor's own parameter has
// been moved from by then.
std::shared_ptr<Projection_transformation> OperatorProjectCursor::checked(
    const std::shared_ptr<Geometry_cursor>& input, std::shared_ptr<Projection_transformation> transformation)
{
    if (input == nullptr || transformation == nullptr)
        throw_invalid_argument();
    return transformation;
}

std::shared_ptr<Geometry> OperatorProjectCursor::next()
{
    std::shared_ptr<Geometry> geometry = input_->next();
    if (geometry == nullptr)
        return geometry;
    geometry_id_ = input_->get_geometry_id();
    return pipeline_.project(geometry);
}

int OperatorProjectCursor::get_geometry_id()
{
    return geometry_id_;
}

} // namespace Vexa_runtimecore::Geometry
