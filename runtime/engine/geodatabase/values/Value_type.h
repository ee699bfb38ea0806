#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// Field types; the codes are stored in files and exchanged with the catalog
// XML and the public API. object_id, global_id and xml are field types only:
// their values read as int64, guid and string, and raster is never readable.
enum class Value_type : std::int32_t {
    none = 0,
    int16 = 1,
    int32 = 2,
    int64 = 3,
    guid = 4,
    float32 = 5,
    float64 = 6,
    date = 7,
    string = 8,
    object_id = 9,
    global_id = 10,
    blob = 11,
    geometry = 12,
    raster = 13,
    xml = 14
};

} // namespace Vexa_runtimecore::Geodatabase
