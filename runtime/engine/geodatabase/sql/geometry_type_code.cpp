#include "geodatabase/sql/geometry_type_code.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// WKB base types 1-7 as the shared code's base (point, linestring, polygon,
// multipoint, multilinestring, multipolygon, collection).
constexpr int base_of_wkb[] = { 0, 1, 3, 4, 2, 5, 6, 7 };

// The shared code's dimension bits per WKB series (none, Z, M, ZM).
constexpr int dimension_bits[] = { 0, 2, 1, 3 };

} // namespace

int geometry_type_code_from_wkb(std::uint32_t wkb_type)
{
    const std::uint32_t series = wkb_type / 1000;
    const std::uint32_t base = wkb_type % 1000;
    if (series > 3 || base < 1 || base > 7)
        return 0;
    return 4 * base_of_wkb[base] + dimension_bits[series];
}

const char* geometry_type_code_name(int code)
{
    constexpr const char* names[] = { "ST_POINT", "ST_MULTIPOINT", "ST_LINESTRING", "ST_POLYGON", "ST_MULTILINESTRING",
        "ST_MULTIPOLYGON", "ST_GEOMETRYCOLLECTION" };
    if (code < 4 || code > 31)
        return "UNKNOWN";
    return names[code / 4 - 1];
}

} // namespace Vexa_runtimecore::Geodatabase
