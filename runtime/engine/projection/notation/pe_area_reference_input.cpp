/*
 * Snaps degrees to their edges before a cell is chosen.
 */
#include "projection/notation/pe_area_reference_input.h"

#include "projection/math/pe_closeness.h"

namespace {

double clamp(double value, double low, double high, double high_value)
{
    if (value < low || pe_near_equal(value, low))
        return low;
    if (value > high || pe_near_equal(value, high))
        return high_value;
    return value;
}

} // namespace

void pe_area_reference_clamp(double& lon, double& lat, double north)
{
    // 180 stays 180: GARS wraps it to band 1, GEOREF keeps it in its last zone.
    lon = clamp(lon, -180.0, 180.0, 180.0);
    lat = clamp(lat, -90.0, 90.0, north);
}
