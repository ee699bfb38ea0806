/*
 * Densifies by a maximum segment length in two forms, both thin fronts for one cursor class that
 * checks the arguments and does the work. The single-geometry form wraps its geometry in a cursor
 * on the stack and pulls one result from it. The cursor form hands its input over and returns a
 * cursor that densifies as the caller reads it.
 */
#include "geometry/geodetic/densify/Operator_geodetic_densify_by_length_local.h"

#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/densify/Operator_geodetic_densify_cursor.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// The length form has neither a deviation nor an angle limit.
constexpr double off = -1.0;

} // namespace

Operator_geodetic_densify_by_length_local::Operator_geodetic_densify_by_length_local(Operator_factory* factory)
    : Operator_geodetic_densify_by_length(factory)
{ }

Operator_type Operator_geodetic_densify_by_length_local::get_type() const
{
    return Operator_type::Geodetic_densify_by_length;
}

std::shared_ptr<Geometry> Operator_geodetic_densify_by_length_local::execute(const std::shared_ptr<Geometry>& geometry,
    double max_segment_length, const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
    Progress_tracker* progress_tracker) const
{
    // The input wrapper's control block sits in the holder's own bytes.
    Static_shared_ptr<Simple_geometry_cursor> input(geometry);
    // Both off values are negative, so the cursor sees no deviation or angle limit and
    // max_segment_length alone must be positive; 0, a negative number or NaN throws
    // Invalid_argument.
    Operator_geodetic_densify_cursor cursor(
        input.shared(), spatial_reference, curve_type, progress_tracker, max_segment_length, off, off);
    return cursor.next();
}

std::shared_ptr<Geometry_cursor> Operator_geodetic_densify_by_length_local::execute(
    std::shared_ptr<Geometry_cursor> input, double max_segment_length,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
    Progress_tracker* progress_tracker) const
{
    // A null input is refused here, ahead of the checks in the cursor's constructor.
    if (!input)
        throw_invalid_argument();
    return std::make_shared<Operator_geodetic_densify_cursor>(
        std::move(input), spatial_reference, curve_type, progress_tracker, max_segment_length, off, off);
}

} // namespace Vexa_runtimecore::Geometry
