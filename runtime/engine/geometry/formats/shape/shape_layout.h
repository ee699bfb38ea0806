#pragma once

#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geometry {

// The bytes of a shape buffer, shared by its reader and writer: a shape type
// word whose low byte names the kind (with Z and M for the basic codes, with
// modifier flags in the top four bits for the general codes 50 to 53), then
// the kind's fields without padding, all words of a record in one byte order.
namespace Shape_layout {

// Shape type codes (the low byte of the type word).
constexpr int null_shape = 0;
constexpr int point = 1;
constexpr int polyline = 3;
constexpr int polygon = 5;
constexpr int multi_point = 8;
constexpr int point_z = 9;
constexpr int polyline_z = 10;
constexpr int point_zm = 11;
constexpr int polyline_zm = 13;
constexpr int polygon_zm = 15;
constexpr int multi_point_zm = 18;
constexpr int polygon_z = 19;
constexpr int multi_point_z = 20;
constexpr int point_m = 21;
constexpr int polyline_m = 23;
constexpr int polygon_m = 25;
constexpr int multi_point_m = 28;
constexpr int general_polyline = 50;
constexpr int general_polygon = 51;
constexpr int general_point = 52;
constexpr int general_multi_point = 53;

// Modifier flags of the general codes.
constexpr std::uint32_t has_z_flag = 0x80000000u;
constexpr std::uint32_t has_m_flag = 0x40000000u;
constexpr std::uint32_t has_curves_flag = 0x20000000u;
constexpr std::uint32_t has_ids_flag = 0x10000000u;

// Fixed sizes.
constexpr int null_size = 4;
constexpr int point_size = 20; // type, x, y
constexpr int multi_point_header = 40; // type, box, n
constexpr int multi_path_header = 44; // type, box, p, n
constexpr int range_size = 16; // minimum and maximum of a Z or M section

// Curve records: start index and segment type, then the type's data.
constexpr int curve_record_header = 8;
constexpr int circular_arc_type = 1;
constexpr int bezier_type = 4;
constexpr int elliptic_arc_type = 5;
constexpr int circular_arc_data = 20;
constexpr int bezier_data = 32;
constexpr int elliptic_arc_data = 44;
// The smallest record, which bounds how many records a section can hold.
constexpr int smallest_curve_record = curve_record_header + circular_arc_data;

// Circular arc bits.
constexpr int arc_empty = 0x01;
constexpr int arc_counterclockwise = 0x08;
constexpr int arc_minor = 0x10;
constexpr int arc_line = 0x20;
constexpr int arc_point = 0x40;
constexpr int arc_interior_point = 0x80;

// Elliptic arc bits.
constexpr int ellipse_empty = 0x0001;
constexpr int ellipse_written = 0x0002; // set on every elliptic record
constexpr int ellipse_degenerate = 0x0008; // set on the degenerate forms
constexpr int ellipse_point = 0x0040;
constexpr int ellipse_line = 0x0080;
constexpr int ellipse_point_2 = 0x0200; // read like ellipse_point
constexpr int ellipse_point_3 = 0x0400; // read like ellipse_point
constexpr int ellipse_counterclockwise = 0x0800;
constexpr int ellipse_minor = 0x1000;

// A missing Z, M or point coordinate: the most negative finite double. Any
// value below no_data_limit reads as NaN.
constexpr double no_data = -1.7976931348623157e308;
constexpr double no_data_limit = -1e38;

// The largest record: sizes are signed 32-bit.
constexpr std::int64_t largest_record = 2147483647;

inline std::int32_t read_int32(const std::uint8_t* bytes, bool little_endian)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, 4);
    if (!little_endian)
        value = __builtin_bswap32(value);
    return std::int32_t(value);
}

inline double read_double(const std::uint8_t* bytes, bool little_endian)
{
    std::uint64_t bits;
    std::memcpy(&bits, bytes, 8);
    if (!little_endian)
        bits = __builtin_bswap64(bits);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

inline void write_int32(std::uint8_t* bytes, std::int32_t value, bool little_endian)
{
    auto bits = std::uint32_t(value);
    if (!little_endian)
        bits = __builtin_bswap32(bits);
    std::memcpy(bytes, &bits, 4);
}

inline void write_double(std::uint8_t* bytes, double value, bool little_endian)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    if (!little_endian)
        bits = __builtin_bswap64(bits);
    std::memcpy(bytes, &bits, 8);
}

} // namespace Shape_layout

} // namespace Vexa_runtimecore::Geometry
