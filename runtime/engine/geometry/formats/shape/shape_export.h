#pragma once

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Envelope;
class Geometry;
class Multi_path_impl;
class Multi_vertex_geometry_impl;
class Point;
class Segment;

// The shape-buffer writer. Each entry measures the record of its geometry
// and, given a buffer, writes it from offset 0 in the buffer's byte order
// and answers its size; without a buffer it only measures. The export flags
// are those of shape_flags.h (the byte-order flag is the operator's
// business). A buffer smaller than the record throws Buffer_is_too_small
// before anything is written; a record above 2147483647 bytes throws
// Invalid_argument "c_geometry_too_big".

// A null geometry is the 4-byte null shape; a kind without a record throws
// Invalid_argument "Not a feature geometry".
int write_shape(int export_flags, const Geometry* geometry, Byte_buffer* buffer);

int write_point_shape(int export_flags, const Point& point, Byte_buffer* buffer);
int write_multi_point_shape(int export_flags, const Multi_vertex_geometry_impl& multi_point, Byte_buffer* buffer);
// Polygon rings are stored closed, as are the closed paths of a polyline.
int write_multi_path_shape(int export_flags, const Multi_path_impl& multi_path, bool polygon, Byte_buffer* buffer);
// A polygon of one five-point ring.
int write_envelope_shape(int export_flags, const Envelope& envelope, Byte_buffer* buffer);
// A polyline of one path holding the segment.
int write_segment_shape(int export_flags, const Segment& segment, Byte_buffer* buffer);

} // namespace Vexa_runtimecore::Geometry
