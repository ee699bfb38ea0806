#pragma once

#include "geometry/formats/byte_order.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The layout the WKB reader and writer share: a header of one byte-order
// byte (1 little endian, anything else big endian) and a 32-bit type code,
// the kind plus 1000 for Z, 2000 for M, 3000 for both (the ISO numbering).
namespace Wkb_layout {

constexpr int header_size = 5;
constexpr std::uint8_t little_endian_mark = 1;

constexpr std::uint32_t point = 1;
constexpr std::uint32_t line_string = 2;
constexpr std::uint32_t polygon = 3;
constexpr std::uint32_t multi_point = 4;
constexpr std::uint32_t multi_line_string = 5;
constexpr std::uint32_t multi_polygon = 6;

constexpr std::uint32_t kind(std::uint32_t type)
{
    return type % 1000;
}

constexpr bool is_known_type(std::uint32_t type)
{
    return type < 4000 && kind(type) >= point && kind(type) <= multi_polygon;
}

constexpr bool has_z(std::uint32_t type)
{
    return type / 1000 == 1 || type / 1000 == 3;
}

constexpr bool has_m(std::uint32_t type)
{
    return type / 1000 >= 2;
}

constexpr std::uint32_t type_code(std::uint32_t kind, bool z, bool m)
{
    return kind + (z ? 1000 : 0) + (m ? 2000 : 0);
}

using Byte_order::read_double;
using Byte_order::read_uint32;
using Byte_order::write_double;
using Byte_order::write_uint32;

} // namespace Wkb_layout

} // namespace Vexa_runtimecore::Geometry
