#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// The geodesic buffer: the polygon of every point within a distance of a
// geometry, measured on the ellipsoid along a geodetic curve (0 geodesic,
// 1 loxodrome, 2 great elliptic arc, 3 normal section, 4 shape preserving).
// Reached through the factory by Operator_type::Geodesic_buffer.
class Operator_geodesic_buffer : public Operator
{
public:
    // The buffer of one geometry; with merge it goes through the union like
    // the cursor's results.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, double distance,
        double max_deviation, bool merge, Progress_tracker* progress_tracker) const = 0;
    // The buffers of the input's geometries one per next(), each at its own
    // distance from the list (the last one once the list is used up); with
    // merge one polygon, the union of them all. A missing or local spatial
    // reference, or an empty distance list, throws Invalid_argument before
    // anything is read. flag is kept by the cursor and changes nothing.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        const std::vector<double>& distances, double max_deviation, bool flag, bool merge,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_geodesic_buffer> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
