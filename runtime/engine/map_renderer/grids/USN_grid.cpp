/*
 * Narrows the UTM zones to the national grid area. The range query lets UTM_grid work out zones
 * and bands and then cuts them to a rectangle, which can still hold zones outside the area, so
 * each zone has to pass is_valid_zone as well.
 */
#include "map_renderer/grids/USN_grid.h"

#include "map_renderer/grids/zone_designations.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr int usn_zone_max = 22;
// Bands P to W hold 9 + 14 + 11 + 11 + 14 + 20 + 22 + 22 = 123 zones; change this together with
// in_band_list.
constexpr int usn_zone_count = 123;

// The zones of bands P to U that the national grid area holds; V and W hold
// every zone 1..22.
bool in_band_list(int zone, char band)
{
    switch (band) {
    case 'P':
        return zone == 12 || (zone >= 14 && zone <= 21);
    case 'Q':
        return (zone >= 2 && zone <= 5) || (zone >= 11 && zone <= 20);
    case 'R':
        return (zone >= 1 && zone <= 3) || (zone >= 11 && zone <= 18);
    case 'S':
        return zone >= 10 && zone <= 20;
    case 'T':
        return zone >= 9 && zone <= 22;
    case 'U':
        return zone != 6 && zone != 7;
    // Right for V and W only because is_valid_zone has already checked the band and zone limits.
    default:
        return true;
    }
}

} // namespace

bool USN_grid::get_zone_range(double west, double south, double east, double north, int& zone_min, int& zone_max,
    char& band_min, char& band_max) const
{
    if (!UTM_grid::get_zone_range(west, south, east, north, zone_min, zone_max, band_min, band_max))
        return false;
    // Must precede the clamping, which would otherwise pull zones 40 to 45 onto zone 22.
    if (zone_min > usn_zone_max || band_min > 'W' || band_max < 'P')
        return false;
    zone_min = std::clamp(zone_min, 1, usn_zone_max);
    zone_max = std::clamp(zone_max, 1, usn_zone_max);
    band_min = std::clamp(band_min, 'P', 'W');
    band_max = std::clamp(band_max, 'P', 'W');
    return true;
}

bool USN_grid::is_column_mergeable(int zone, char band_from, char band_to) const
{
    // One gap is enough to refuse: zone 13 merges over Q to S, but not over P to S.
    for (int band = band_from; band <= band_to; ++band)
        if (!is_valid_zone(zone, static_cast<char>(band)))
            return false;
    return true;
}

bool USN_grid::is_valid_zone(int zone, char band) const
{
    if (band < 'P' || band > 'W' || zone < 1 || zone > usn_zone_max)
        return false;
    return in_band_list(zone, band) && !is_known_empty(zone, band);
}

int USN_grid::zone_count() const
{
    return usn_zone_count;
}

} // namespace Vexa_runtimecore::Map_renderer
