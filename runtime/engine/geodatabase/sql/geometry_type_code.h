#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The geometry type code both blob formats share: 4 x base + 2 x hasZ +
// hasM, base 1 point, 2 multipoint, 3 linestring, 4 polygon,
// 5 multilinestring, 6 multipolygon, 7 collection.
// The code of an ISO WKB type (1-7 and their 1000, 2000, 3000 series), else 0.
int geometry_type_code_from_wkb(std::uint32_t wkb_type);

// "ST_POINT" … "ST_GEOMETRYCOLLECTION" for codes 4 to 31, else "UNKNOWN".
const char* geometry_type_code_name(int code);

} // namespace Vexa_runtimecore::Geodatabase
