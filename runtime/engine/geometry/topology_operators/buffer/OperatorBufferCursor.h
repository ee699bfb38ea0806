#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/topology_operators/buffer/Buffer_distances.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Buffers the input's geometries one per next(), each at its own distance
// from the list: the n-th geometry at the n-th distance, and once the list
// is used up at the last one.
class OperatorBufferCursor final : public Geometry_cursor
{
public:
    // An empty distance list throws Invalid_argument: there would be no
    // distance for the first geometry. The distances and the tracker are
    // copied.
    OperatorBufferCursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> spatial_reference,
        std::vector<double> distances, Progress_tracker* progress_tracker);

    // The buffer polygon of the next input geometry (an empty polygon for
    // an empty one); null at the end of the input, which is asked again on
    // every later call.
    std::shared_ptr<Geometry> next() override;
    // The input's id of the geometry last buffered.
    int get_geometry_id() override { return geometry_id_; }

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Progress_tracker progress_tracker_;
    Buffer_distances distances_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
