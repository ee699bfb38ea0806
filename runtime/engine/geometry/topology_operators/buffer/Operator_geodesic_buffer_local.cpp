/*
 * Answers both forms of geodesic buffering by one path: a single geometry is wrapped as a cursor
 * with a one-entry distance list and handed to the cursor form. That form returns a cursor giving
 * one buffer per geometry or, with merge, a Merged_buffer_cursor fed by a callback that makes the
 * same buffers. The geometric work starts when a result cursor calls into
 * Operator_geodesic_buffer_cursor.
 */
#include "geometry/topology_operators/buffer/Operator_geodesic_buffer_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/buffer/Merged_buffer_cursor.h"
#include "geometry/topology_operators/buffer/Operator_geodesic_buffer_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_geodesic_buffer_local::Operator_geodesic_buffer_local(Operator_factory* factory)
    : Operator_geodesic_buffer(factory)
{ }

Operator_type Operator_geodesic_buffer_local::get_type() const
{
    return Operator_type::Geodesic_buffer;
}

std::shared_ptr<Geometry> Operator_geodesic_buffer_local::execute(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, double distance, double max_deviation,
    bool merge, Progress_tracker* progress_tracker) const
{
    if (!geometry)
        throw_invalid_argument();
    // The input wrapper's control block sits in the holder's own bytes.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    // Being declared after input, the cursor is destroyed before it, so a reference it holds is
    // dropped while the bytes holding the count still exist. Keep this order, and do not let the
    // cursor outlive this call.
    const auto cursor = execute(input.shared(), spatial_reference, curve_type, std::vector<double> { distance },
        max_deviation, false, merge, progress_tracker);
    return cursor->next();
}

std::shared_ptr<Geometry_cursor> Operator_geodesic_buffer_local::execute(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, const std::vector<double>& distances,
    double max_deviation, bool flag, bool merge, Progress_tracker* progress_tracker) const
{
    if (!input)
        throw_invalid_argument();
    // Captures this call's parameters by reference and moves input out, so it can be run just
    // once, and only before execute returns.
    auto make_buffers = [&](Progress_tracker* tracker) -> std::shared_ptr<Geometry_cursor> {
        return std::make_shared<Operator_geodesic_buffer_cursor>(
            std::move(input), spatial_reference, curve_type, distances, max_deviation, flag, tracker);
    };
    // The merging cursor gets the callback rather than a finished cursor, so the tracker given to
    // the inner cursor is its choice.
    if (merge)
        return std::make_shared<Merged_buffer_cursor>(make_buffers, spatial_reference, progress_tracker);
    return make_buffers(progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
