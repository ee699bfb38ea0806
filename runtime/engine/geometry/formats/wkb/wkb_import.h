#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// The geometry of the ISO WKB at offset 0 of the buffer (Point, LineString,
// Polygon and their multi forms, each plain or with Z, M or ZM, in either
// byte order, elements of a multi form each in their own). geometry_type is
// 0 for any, or the type the WKB must give (else Invalid_shapetype). Rings
// are stored the engine's way. The buffer's byte-order flag follows the
// WKB's first byte during the call and is restored after it. Data that runs
// past the buffer's end throws Invalid_argument "c_corrupted_shape" before
// anything is allocated for it.
std::shared_ptr<Geometry> import_from_wkb(int import_flags, int geometry_type, Byte_buffer& buffer);

} // namespace Vexa_runtimecore::Geometry
