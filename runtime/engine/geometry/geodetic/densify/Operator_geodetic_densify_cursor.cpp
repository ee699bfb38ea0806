/*
 * Feeds each input geometry to the densify routine with the limits fixed at construction. The base
 * class holds the input, reference, curve type and tracker, and process() reads the last three
 * back through its accessors. The curve check runs inside the base initializer, so unsupported
 * combinations throw before the base is built, and the limits are tested last.
 */
#include "geometry/geodetic/densify/Operator_geodetic_densify_cursor.h"

#include "geometry/construction/geodesic/Geodetic_densify.h"
#include "geometry/errors/geometry_errors.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int shape_preserving = 4;

// What is not implemented is refused before the reference is looked at.
int supported_curve_type(int curve_type, double max_deviation, double max_angle)
{
    if (max_angle > 0.0)
        throw_not_implemented();
    if (curve_type != shape_preserving && max_deviation > 0.0)
        throw_not_implemented();
    return curve_type;
}

} // namespace

Operator_geodetic_densify_cursor::Operator_geodetic_densify_cursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, Progress_tracker* progress_tracker,
    double max_segment_length, double max_deviation, double max_angle)
    : Geodetic_input_cursor(std::move(input), std::move(spatial_reference),
        supported_curve_type(curve_type, max_deviation, max_angle), progress_tracker)
    , max_segment_length_(max_segment_length)
    , max_deviation_(max_deviation)
{
    // The negated comparisons make NaN fail, which a plain <= 0.0 would let through. One positive
    // limit is enough: length -1 with deviation 5 passes for curve type 4.
    if (!(max_segment_length_ > 0.0) && !(max_deviation_ > 0.0))
        throw_invalid_argument();
}

std::shared_ptr<Geometry> Operator_geodetic_densify_cursor::process(const std::shared_ptr<Geometry>& geometry)
{
    return Geodetic_densify::densify(
        geometry, spatial_reference(), curve_type(), progress_tracker(), max_segment_length_, max_deviation_);
}

} // namespace Vexa_runtimecore::Geometry
