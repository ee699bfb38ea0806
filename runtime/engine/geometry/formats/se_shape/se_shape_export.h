#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Envelope;
class Geometry;
struct Shape_storage_parameters;

// Writes a Point, Multi_point, Polyline or Polygon as an se-shape record on
// the column's grid: a new buffer of exactly the record's bytes. value: its
// low 24 bits go into bytes 1-3. default_z (may be null): a geometry without
// Z is written with Z, every vertex at this z. extent (may be null) receives
// the geometry's envelope moved onto the grid, as stored. A polyline or
// polygon with curves is also stored whole as a shape buffer at the end of
// the record, whose writer's failures pass through.
//
// Fails with Invalid_argument "Unsupported geometry type" for other types,
// Empty_geometry for an empty geometry written with Z, and Invalid_argument
// "c_geometry_too_big" for a value the grid cannot hold: one whose stored
// integer or whose difference from the previous slot's does not fit 64
// bits, one whose stored integer the record keeps for NaN and separators (a
// vertex's x, z or m at -1, a point at (-1, -1)), or 2^27 bytes or more
// after the record's block.
std::shared_ptr<Byte_buffer> write_se_shape(const Geometry& geometry, std::int32_t value,
    const Shape_storage_parameters& parameters, const double* default_z, Envelope* extent);

} // namespace Vexa_runtimecore::Geometry
