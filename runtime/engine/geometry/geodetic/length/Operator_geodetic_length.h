#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The length of lines and polygon boundaries on the ellipsoid of the spatial
// reference, along a geodetic curve: 0 geodesic, 1 loxodrome, 2 great
// elliptic arc, 3 normal section, 4 shape preserving (the line as drawn),
// any other value the geodesic. In the unit of the ellipsoid's axis.
// Reached through the factory by Operator_type::Geodetic_length.
class Operator_geodetic_length : public Operator
{
public:
    // 0 for points, multipoints and empty geometries; a polygon or envelope
    // gives its perimeter. A missing or local spatial reference throws
    // Invalid_argument, whatever the geometry.
    virtual double execute(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference,
        int curve_type, Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_geodetic_length> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
