/*
 * Packs the three limits into Densify_parameters and passes them to the densify cursor, which does
 * all the work. The single form pulls from a cursor once; the other returns it for the caller to
 * pull from.
 */
#include "geometry/operators/densify/Operator_densify_local.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/operators/densify/Operator_densify_local_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_densify_local::Operator_densify_local(Operator_factory* factory)
    : Operator_densify(factory)
{ }

Operator_type Operator_densify_local::get_type() const
{
    return Operator_type::Densify;
}

std::shared_ptr<Geometry> Operator_densify_local::execute(std::shared_ptr<Geometry> geometry,
    double max_segment_length, double max_deviation, double max_angle, Progress_tracker* progress_tracker) const
{
    // With all three limits off, straight polylines and polygons come back as the object given.
    return Operator_densify_local_cursor::densify_one(
        std::move(geometry), { max_segment_length, max_deviation, max_angle }, progress_tracker);
}

std::shared_ptr<Geometry_cursor> Operator_densify_local::execute(std::shared_ptr<Geometry_cursor> input_cursor,
    double max_segment_length, double max_deviation, double max_angle, Progress_tracker* progress_tracker) const
{
    // Only the length is checked; a null input is caught by the cursor's constructor.
    if (max_segment_length <= 0.0)
        throw_invalid_argument();
    return std::make_shared<Operator_densify_local_cursor>(
        std::move(input_cursor), Densify_parameters { max_segment_length, max_deviation, max_angle }, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
