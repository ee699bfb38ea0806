#include "geometry/topology_operators/buffer/Operator_geodesic_buffer_cursor.h"

#include "geometry/construction/geodesic/Geodesic_bufferer.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int local_system = 0;

// The reference is checked before the distances: a missing or local one
// throws Invalid_argument.
int checked_curve_type(const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type)
{
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    return curve_type;
}

} // namespace

Operator_geodesic_buffer_cursor::Operator_geodesic_buffer_cursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, std::vector<double> distances,
    double max_deviation, bool flag, Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , curve_type_(checked_curve_type(spatial_reference_, curve_type))
    , distances_(std::move(distances))
    , max_deviation_(max_deviation)
    , flag_(flag)
{
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_geodesic_buffer_cursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    geometry_id_ = input_->get_geometry_id();
    return Geodesic_bufferer::buffer(
        geometry, spatial_reference_, curve_type_, &progress_tracker_, distances_.next(), max_deviation_);
}

} // namespace Vexa_runtimecore::Geometry
