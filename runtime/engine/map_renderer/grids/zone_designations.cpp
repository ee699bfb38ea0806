/*
 * Translates between band indices and letters and gives the longitude and latitude limits of grid
 * zone cells. Latitudes follow from the letter's index, longitudes from the zone number with
 * exceptions for certain bands, and the longitude results are held within the shared limit. All of
 * it is plain arithmetic without state.
 */
#include "map_renderer/grids/zone_designations.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

char band_letter(int index)
{
    if (index < 0 || index >= band_count)
        return '?';
    int code = 'C' + index;
    if (index > 5)
        ++code; // past I
    if (index > 10)
        ++code; // past O
    return static_cast<char>(code);
}

int band_index(char letter)
{
    if (letter < 'C' || letter > 'X' || letter == 'I' || letter == 'O')
        return -1;
    int index = letter - 'C';
    if (letter > 'I')
        --index;
    if (letter > 'O')
        --index;
    return index;
}

// Expects a valid band letter, since band_index answers -1 for others and that would count as a
// band below C.
double band_south_latitude(char letter)
{
    return -80.0 + 8.0 * band_index(letter);
}

double band_north_latitude(char letter)
{
    return band_south_latitude(letter) + (letter == 'X' ? 12.0 : 8.0);
}

namespace {

int clamped_zone(int zone)
{
    return std::clamp(zone, 1, zone_number_count);
}

} // namespace

double utm_zone_west_limit(int zone, char band)
{
    zone = clamped_zone(zone);
    // Zone 32 regularly starts at 6°; in band V it starts at 3°, where utm_zone_east_limit ends
    // 31V, so neighbouring cells meet. The two functions must change together.
    double west = zone * 6.0 - 186.0;
    if (band == 'V' && zone == 32)
        west = 3.0;
    else if (band == 'X' && (zone == 33 || zone == 35 || zone == 37))
        west -= 3.0;
    return std::max(west, -zone_longitude_limit);
}

double utm_zone_east_limit(int zone, char band)
{
    zone = clamped_zone(zone);
    double east = zone * 6.0 - 180.0;
    if (band == 'V' && zone == 31)
        east -= 3.0;
    else if (band == 'X' && (zone == 31 || zone == 33 || zone == 35))
        east += 3.0;
    return std::min(east, zone_longitude_limit);
}

// NaN fails both comparisons and is returned unchanged.
double clamp_grid_longitude(double longitude)
{
    if (longitude >= 180.0 || longitude > zone_longitude_limit)
        return zone_longitude_limit;
    if (longitude < -zone_longitude_limit)
        return -zone_longitude_limit;
    return longitude;
}

} // namespace Vexa_runtimecore::Map_renderer
