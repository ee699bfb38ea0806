#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Geometry_cursor;

// Densifies lines and polygon boundaries so that no piece is longer, on the
// ellipsoid along the geodetic curve (0 geodesic, 1 loxodrome, 2 great
// elliptic arc, 3 normal section, 4 shape preserving), than
// max_segment_length (in the unit of the ellipsoid's axis). Reached through
// the factory by Operator_type::Geodetic_densify_by_length.
class Operator_geodetic_densify_by_length : public Operator
{
public:
    // A max_segment_length that is not positive (NaN included) or a missing
    // or local spatial reference throws Invalid_argument; points,
    // multipoints and empty geometries come back themselves.
    virtual std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry, double max_segment_length,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker) const = 0;
    // The same one geometry per next(); the checks fire here, before the
    // input is read.
    virtual std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input, double max_segment_length,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_geodetic_densify_by_length> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
