#include "geometry/topology_operators/buffer/Operator_geodesic_buffer_cursor.h"

#include "geometry/construction/geodesic/Geodesic_bufferer.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

// The base checks the reference before the distances are taken, so a missing
// or local reference is the error reported when both are wrong.
Operator_geodesic_buffer_cursor::Operator_geodesic_buffer_cursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, std::vector<double> distances,
    double max_deviation, bool, Progress_tracker* progress_tracker)
    : Geodetic_input_cursor(std::move(input), std::move(spatial_reference), curve_type, progress_tracker)
    , distances_(std::move(distances))
    , max_deviation_(max_deviation)
{ }

std::shared_ptr<Geometry> Operator_geodesic_buffer_cursor::process(const std::shared_ptr<Geometry>& geometry)
{
    return Geodesic_bufferer::buffer(
        geometry, spatial_reference(), curve_type(), progress_tracker(), distances_.next(), max_deviation_);
}

} // namespace Vexa_runtimecore::Geometry
