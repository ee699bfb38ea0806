#include "geometry/topology_operators/buffer/Operator_geodesic_buffer_cursor.h"

#include "geometry/construction/geodesic/Geodesic_bufferer.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int local_system = 0;

} // namespace

Operator_geodesic_buffer_cursor::Operator_geodesic_buffer_cursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, std::vector<double> distances,
    double max_deviation, bool flag, Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , curve_type_(curve_type)
    , distances_(std::move(distances))
    , max_deviation_(max_deviation)
    , flag_(flag)
{
    if (spatial_reference_ == nullptr || spatial_reference_->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    // Without a distance the first geometry would read past the list.
    if (distances_.empty())
        throw_invalid_argument();
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_geodesic_buffer_cursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    geometry_id_ = input_->get_geometry_id();
    if (distance_index_ + 1 < int(distances_.size()))
        ++distance_index_;
    return Geodesic_bufferer::buffer(geometry, spatial_reference_, curve_type_, &progress_tracker_,
        distances_[std::size_t(distance_index_)], max_deviation_);
}

} // namespace Vexa_runtimecore::Geometry
