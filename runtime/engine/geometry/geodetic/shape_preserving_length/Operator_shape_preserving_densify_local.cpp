/*
 * Runs the shape-preserving densify by handing geometries to the geodetic densify cursor with a
 * fixed curve type. The single-geometry call wraps its input in a one-item cursor on the stack and
 * takes one result at once; the cursor call returns a heap cursor that the caller advances. Both
 * pass the limits on unchanged.
 */
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_densify_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/densify/Operator_geodetic_densify_cursor.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// The curve type both overloads give the cursor; it alone selects the shape-preserving curve
// there.
constexpr int densify_shape_preserving = 4;

} // namespace

Operator_shape_preserving_densify_local::Operator_shape_preserving_densify_local(Operator_factory* factory)
    : Operator_shape_preserving_densify(factory)
{ }

Operator_type Operator_shape_preserving_densify_local::get_type() const
{
    return Operator_type::Shape_preserving_densify;
}

std::shared_ptr<Geometry> Operator_shape_preserving_densify_local::execute(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double max_segment_length, double max_deviation,
    double max_angle, Progress_tracker* progress_tracker) const
{
    // Declared before the cursor that reads from it, so it is destroyed after it.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    Operator_geodetic_densify_cursor cursor(input.shared(), spatial_reference, densify_shape_preserving,
        progress_tracker, max_segment_length, max_deviation, max_angle);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_shape_preserving_densify_local::execute(
    std::shared_ptr<Geometry_cursor> input, const std::shared_ptr<Spatial_reference>& spatial_reference,
    double max_segment_length, double max_deviation, double max_angle, Progress_tracker* progress_tracker) const
{
    // Tested before the move below, so that a null input fails at this call and not at a later
    // next().
    if (!input)
        throw_invalid_argument();
    return std::make_shared<Operator_geodetic_densify_cursor>(std::move(input), spatial_reference,
        densify_shape_preserving, progress_tracker, max_segment_length, max_deviation, max_angle);
}

} // namespace Vexa_runtimecore::Geometry
