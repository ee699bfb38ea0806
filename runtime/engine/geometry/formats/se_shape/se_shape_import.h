#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;
struct Shape_storage_parameters;

// Reads the se-shape record in the buffer (from offset 0) on the column's
// grid: a Point, Multi_point, Polyline or Polygon, or null for a type code
// the format does not list. Polygon rings keep their stored orientation. The
// buffer is only read: its byte-order flag is not touched, since the
// record's layout fixes its own byte order. A damaged record, anything read
// past the buffer's end included, is Invalid_argument "c_corrupted_shape";
// a negative size of the curve section Out_of_range "size out of range". A
// record with curves gives the geometry of its shape buffer, whose reader's
// failures pass through.
std::shared_ptr<Geometry> read_se_shape(const Shape_storage_parameters& parameters, const Byte_buffer& buffer);

} // namespace Vexa_runtimecore::Geometry
