#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/topology_operators/buffer/Buffer_distances.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Buffers the input's geometries on the ellipsoid one per next(), each at
// its own distance from the list: the n-th geometry at the n-th distance,
// and once the list is used up at the last one.
class Operator_geodesic_buffer_cursor final : public Geometry_cursor
{
public:
    // A missing or local spatial reference, then an empty distance list,
    // throw Invalid_argument. The distances and the tracker are copied.
    Operator_geodesic_buffer_cursor(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, std::vector<double> distances,
        double max_deviation, bool flag, Progress_tracker* progress_tracker);

    // The buffer of the next input geometry; null at the end of the input,
    // which is asked again on every later call.
    std::shared_ptr<Geometry> next() override;
    // The input's id of the geometry last buffered.
    int get_geometry_id() override { return geometry_id_; }

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    int curve_type_;
    Progress_tracker progress_tracker_;
    Buffer_distances distances_;
    double max_deviation_;
    // The caller's flag, kept as given; nothing reads it.
    bool flag_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
