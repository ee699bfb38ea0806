#pragma once

#include "geometry/operators/Operator.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Envelope;
class Geometry;
struct Shape_storage_parameters;

// Writes geometries as the se-shape records of a geodatabase spatial column.
// Reached through the factory by Operator_type::Export_to_se_shape.
class Operator_export_to_se_shape : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_export_to_se_shape> local();

    // A new buffer holding exactly the record of a Point, Multi_point,
    // Polyline or Polygon on the column's grid. value: its low 24 bits are
    // stored (the geodatabase passes the column's spatial reference id).
    // default_z (may be null): a geometry without Z is written with Z, every
    // vertex at this z. extent (may be null) receives the stored envelope:
    // the geometry's, moved onto the grid.
    //
    // Invalid_argument "Unsupported geometry type" for envelopes and
    // segments; Empty_geometry for an empty geometry written with Z;
    // Invalid_argument "c_geometry_too_big" for values the grid cannot hold
    // (beyond 64 bits, or at an integer the record keeps for NaN and
    // separators) or records of 2^27 bytes or more after their block (extent
    // may have been filled).
    virtual std::shared_ptr<Byte_buffer> execute(const Geometry& geometry, std::int32_t value,
        const Shape_storage_parameters& parameters, const double* default_z, Envelope* extent) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
