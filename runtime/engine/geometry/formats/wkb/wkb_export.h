#pragma once

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// The ISO WKB of a Point, Multi_point, Polyline, Polygon or Envelope, in the
// form the export flags (format_flags.h) choose. Without a buffer only its
// size is computed; with one it is written from offset 0 in the buffer's
// byte order, after the size was checked (Buffer_is_too_small leaves the
// buffer untouched). Answers the size. Rings are written the OGC way round
// and closed.
int export_to_wkb(int export_flags, const Geometry& geometry, Byte_buffer* buffer);

} // namespace Vexa_runtimecore::Geometry
