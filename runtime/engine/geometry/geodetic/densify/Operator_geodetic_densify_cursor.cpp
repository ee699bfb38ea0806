#include "geometry/geodetic/densify/Operator_geodetic_densify_cursor.h"

#include "geometry/construction/geodesic/Geodetic_densify.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int shape_preserving = 4;
constexpr int local_system = 0;

} // namespace

Operator_geodetic_densify_cursor::Operator_geodetic_densify_cursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, Progress_tracker* progress_tracker,
    double max_segment_length, double max_deviation, double max_angle)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , curve_type_(curve_type)
    , max_segment_length_(max_segment_length)
    , max_deviation_(max_deviation)
{
    if (max_angle > 0.0)
        throw_not_implemented();
    if (curve_type_ != shape_preserving && max_deviation_ > 0.0)
        throw_not_implemented();
    if (spatial_reference_ == nullptr || spatial_reference_->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    if (!(max_segment_length_ > 0.0) && !(max_deviation_ > 0.0))
        throw_invalid_argument();
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_geodetic_densify_cursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    geometry_id_ = input_->get_geometry_id();
    return Geodetic_densify::densify(
        geometry, spatial_reference_, curve_type_, &progress_tracker_, max_segment_length_, max_deviation_);
}

} // namespace Vexa_runtimecore::Geometry
