#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// The planar buffer: the polygon of every point within a distance of a
// geometry, measured in the plane of its coordinates, circles drawn with
// 96 vertices.
class Operator_buffer : public Operator
{
public:
    // The buffer of one geometry; a null geometry throws Invalid_argument.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double distance,
        Progress_tracker* progress_tracker) const = 0;
    // The buffers of the input's geometries one per next(): the first
    // geometry at the first distance, the second at the second, and every
    // one past the end of the list at the last distance. With merge one
    // polygon, the union of them all. An empty distance list throws
    // Invalid_argument before anything is read. The cursor keeps its own
    // copies of the distances and the tracker.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, const std::vector<double>& distances, bool merge,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
