/*
 * Pulls one geometry per call from the input cursor, notes its id and returns it clipped to the
 * cursor's own copy of the rectangle.
 */
#include "geometry/projecting/clip_append/OperatorClipCursor.h"

#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorClipCursor::OperatorClipCursor(
    std::shared_ptr<Geometry_cursor> input, const Envelope_2D& extent, std::shared_ptr<Spatial_reference> sr)
    : input_(std::move(input))
    , spatial_reference_(std::move(sr))
    , extent_(extent)
{
    if (input_ == nullptr)
        throw_invalid_argument();
}

std::shared_ptr<Geometry> OperatorClipCursor::next()
{
    std::shared_ptr<Geometry> geometry = input_->next();
    if (geometry == nullptr)
        return geometry;
    geometry_id_ = input_->get_geometry_id();
    // The last argument is where fold_into_x_range passes its densify_length; this cursor fixes it
    // at zero.
    return clip_to_envelope(geometry, extent_, 0.0);
}

int OperatorClipCursor::get_geometry_id()
{
    return geometry_id_;
}

} // namespace Vexa_runtimecore::Geometry
