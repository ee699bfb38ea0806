#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// What a record's type word says beside its kind: its sections.
struct Shape_modifiers
{
    bool z;
    bool m;
    bool ids;
    bool curves;
};

// The shape-buffer reader. read_shape reads the record at offset 0: the null
// shape gives no geometry; otherwise the record's own kind (geometry_type 0)
// or the kind asked for: a point record gives a Point, a Multi_point or an
// Envelope, a multipoint record a Multi_point or an Envelope, a polyline
// record a Polyline or an Envelope, a polygon record a Polygon or an
// Envelope. A polyline record asked for as another kind throws
// Invalid_shapetype, any other record asked for so Invalid_argument "invalid
// shape type", as does an unknown type code. A damaged record throws
// Invalid_argument "c_corrupted_shape" and nothing is read past the buffer's
// end. Without shape_import_keep_byte_order the record is read as
// little-endian; the buffer's byte-order flag is given back however the
// call ends. A record of a basic Z code (11, 13, 15, 18) that ends right
// after its Z values has no M section and reads without M.
std::shared_ptr<Geometry> read_shape(int import_flags, int geometry_type, Byte_buffer& buffer);

// The kind readers, in the buffer's byte order, for a request the kind can
// give.
std::shared_ptr<Geometry> read_point_shape(int geometry_type, Shape_modifiers modifiers, const Byte_buffer& buffer);
std::shared_ptr<Geometry> read_multi_point_shape(
    int geometry_type, Shape_modifiers modifiers, const Byte_buffer& buffer);
std::shared_ptr<Geometry> read_multi_path_shape(
    int geometry_type, Shape_modifiers modifiers, bool polygon, int import_flags, const Byte_buffer& buffer);

} // namespace Vexa_runtimecore::Geometry
