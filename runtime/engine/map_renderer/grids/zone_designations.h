#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// UTM grid zone designations: zones 1 to 60 of 6° longitude and the 20
// latitude bands C to X (no I, no O), with the irregular cells around
// Norway (31V, 32V) and Svalbard (31X, 33X, 35X, 37X; no 32X, 34X, 36X).

constexpr int band_count = 20;
constexpr int zone_number_count = 60;
// Zone edges stop short of the antimeridian so that they project into the
// map's own side of it.
constexpr double zone_longitude_limit = 179.9999;

// The letter of band index 0..19, '?' for any other index.
char band_letter(int index);
// The index of an upper-case band letter, -1 for any other character.
int band_index(char letter);
// The band's southern and northern latitude (X reaches 84°N).
double band_south_latitude(char letter);
double band_north_latitude(char letter);

// The cache key of a designation: zone × 100 + the letter's code (32V is
// 3286).
constexpr std::int32_t zone_key(int zone, char band)
{
    return zone * 100 + static_cast<unsigned char>(band);
}

// The western and eastern longitude of a zone cell, with the irregular
// cells and the ±179.9999 limits. Zones outside 1..60 answer the clamped
// zone's regular limits; letters are compared upper-case only.
double utm_zone_west_limit(int zone, char band);
double utm_zone_east_limit(int zone, char band);

// Longitudes handed to a projection: at most 179.9999 in magnitude.
double clamp_grid_longitude(double longitude);

} // namespace Vexa_runtimecore::Map_renderer
