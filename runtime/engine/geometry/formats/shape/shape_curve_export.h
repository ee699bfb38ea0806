#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

class Cubic_bezier;
class Elliptic_arc;
class Segment;

// The curve-record type of a curve segment: 4 for a cubic Bezier, 5 for an
// elliptic arc with its elliptic bit, 1 (circular) for any other arc.
int curve_record_type(const Segment& curve);
// The whole record of a curve segment: start index, type and data.
int curve_record_size(const Segment& curve);

// The data of a curve record (after its start index and type) written at
// out, in the byte order given.
void write_circular_arc_record(const Elliptic_arc& arc, std::uint8_t* out, bool little_endian);
void write_elliptic_arc_record(const Elliptic_arc& arc, std::uint8_t* out, bool little_endian);
void write_bezier_record(const Cubic_bezier& bezier, std::uint8_t* out, bool little_endian);

} // namespace Vexa_runtimecore::Geometry
