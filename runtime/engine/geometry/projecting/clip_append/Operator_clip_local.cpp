/*
 * Runs single geometries and whole streams through the same OperatorClipCursor, so both forms of
 * execute clip alike. The single form pulls one result at once, while the stream form returns a
 * cursor that clips as it is read.
 */
#include "geometry/projecting/clip_append/Operator_clip_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/projecting/clip_append/OperatorClipCursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_clip_local::Operator_clip_local(Operator_factory* factory)
    : Operator_clip(factory)
{ }

Operator_type Operator_clip_local::get_type() const
{
    return Operator_type::Clip;
}

std::shared_ptr<Geometry> Operator_clip_local::execute(const std::shared_ptr<Geometry>& geometry,
    const Envelope_2D& extent, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* /*progress_tracker*/) const
{
    // The one-geometry cursor lives in the holder's bytes: clipping a single
    // geometry allocates nothing for the stream around it.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    // The cursor shares an object that lives inside `input`, so it must not outlive this call.
    // Declared second, it is destroyed first.
    OperatorClipCursor cursor(input.shared(), extent, spatial_reference);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_clip_local::execute(std::shared_ptr<Geometry_cursor> geometries,
    const Envelope_2D& extent, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* /*progress_tracker*/) const
{
    // The cursor keeps its own copy of the rectangle, so the caller's may go away before the
    // stream is read.
    return std::make_shared<OperatorClipCursor>(std::move(geometries), extent, spatial_reference);
}

} // namespace Vexa_runtimecore::Geometry
