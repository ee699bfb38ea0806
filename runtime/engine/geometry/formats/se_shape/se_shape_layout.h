#pragma once

#include "geometry/base/Geometry_type.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The byte layout the se-shape reader and writer share. A record is a
// 10-byte header (magic, three bytes of the writer's caller, the stored point
// count as a little-endian 32-bit integer, the type code, the entity byte);
// for multi-vertex geometries the envelope (from 11 stored points) and the
// part list; an 8-byte block (the size of what follows it, 0x01, the content
// flags, two zero bytes); the xy, Z and M streams of packed integers; and,
// with curves, the same geometry as a shape buffer.
namespace Se_shape_layout {

constexpr std::uint8_t magic = 0x64; // "d"
constexpr int header_size = 10;
constexpr int count_offset = 4;
constexpr int type_offset = 8;
constexpr int entity_offset = 9;
constexpr int block_size = 8;
constexpr int block_version_offset = 4;
constexpr int block_flags_offset = 5;
// The block's size field is a packed integer of at most four bytes.
constexpr int block_size_field = 4;
constexpr std::int64_t largest_block_data = (std::int64_t(1) << 27) - 1;
// From this many stored points on, the record holds its envelope.
constexpr std::int64_t envelope_from_count = 11;

// Content flags.
constexpr int has_z = 0x1;
constexpr int has_m = 0x2;
constexpr int has_curves = 0x8;

// Entity byte: the low four bits the kind, 0x40 more than one part.
constexpr std::uint8_t entity_point = 1;
constexpr std::uint8_t entity_line = 4;
constexpr std::uint8_t entity_area = 8;
constexpr std::uint8_t entity_kind_mask = 0x0F;
constexpr std::uint8_t entity_multi_part = 0x40;
constexpr std::uint8_t entity_multi_point = 0x41;

// A Z or M section of this single byte ("B", the packed -2) holds no value.
constexpr std::uint8_t absent_section = 0x42;
constexpr std::int64_t absent_section_value = -2;

// Separator slots decode to these xy integers; a vertex with a NaN
// coordinate to (-1, -1), with a NaN z or m to -1.
constexpr std::int64_t separator_x = -1;
constexpr std::int64_t separator_y = 0;
constexpr std::int64_t nan_integer = -1;
// A separator slot of the Z stream holds the stored integer of this z.
constexpr double z_separator_value = -100000.0;

// The geometry a type code stands for, with its Z and M; geometry_type 0 for
// a code outside the table. The writer uses 4-11 and 20-27, the reader also
// accepts the polyline and polygon codes 12-19.
struct Se_shape_type
{
    int geometry_type;
    bool z;
    bool m;
};

constexpr Se_shape_type se_shape_type_info(int code)
{
    const bool m = (code & 1) != 0;
    const bool z = (code & 2) != 0;
    if (code >= 4 && code <= 7)
        return { Geometry_type::Point, z, m };
    if (code >= 8 && code <= 11)
        return { Geometry_type::Multi_point, z, m };
    if ((code >= 12 && code <= 15) || (code >= 20 && code <= 23))
        return { Geometry_type::Polyline, z, m };
    if ((code >= 16 && code <= 19) || (code >= 24 && code <= 27))
        return { Geometry_type::Polygon, z, m };
    return { 0, false, false };
}

// The code the writer gives a geometry type (Point, Multi_point, Polyline or
// Polygon).
constexpr int se_shape_type_code(int geometry_type, bool z, bool m)
{
    const int base = geometry_type == Geometry_type::Point ? 4
        : geometry_type == Geometry_type::Multi_point      ? 8
        : geometry_type == Geometry_type::Polyline         ? 20
                                                           : 24;
    return base + (m ? 1 : 0) + (z ? 2 : 0);
}

} // namespace Se_shape_layout

} // namespace Vexa_runtimecore::Geometry
