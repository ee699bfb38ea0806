#pragma once

#include "geometry/construction/geodesic/Geodetic_input_cursor.h"
#include "geometry/topology_operators/buffer/Buffer_distances.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

// Buffers the input's geometries on the ellipsoid one per next(), each at
// its own distance from the list: the n-th geometry at the n-th distance,
// and once the list is used up at the last one.
class Operator_geodesic_buffer_cursor final : public Geodetic_input_cursor
{
public:
    // A missing or local spatial reference, then an empty distance list,
    // throw Invalid_argument. The distances and the tracker are copied; the
    // flag is taken and changes nothing.
    Operator_geodesic_buffer_cursor(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, std::vector<double> distances,
        double max_deviation, bool flag, Progress_tracker* progress_tracker);

private:
    std::shared_ptr<Geometry> process(const std::shared_ptr<Geometry>& geometry) override;

    Buffer_distances distances_;
    double max_deviation_;
};

} // namespace Vexa_runtimecore::Geometry
