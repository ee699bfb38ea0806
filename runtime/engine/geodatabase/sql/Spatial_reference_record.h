#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The grid of one spatial reference id as the spatial SQL functions need it:
// a stored integer x of the spatial-type blob is x / xy_units + false_x (y,
// z and m likewise).
struct Spatial_reference_record
{
    std::int32_t srid = 0;
    double false_x = 0;
    double false_y = 0;
    double xy_units = 1;
    double false_z = 0;
    double z_units = 1;
    double false_m = 0;
    double m_units = 1;
    std::int32_t object_flags = 0;
    double xy_tolerance = 0;
    double z_tolerance = 0;
    double m_tolerance = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
