#pragma once

#include "projection/math/pe_angles.h"
#include "projection/math/pe_ellipsoid.h"

// The road of the geocentric methods: each point to Earth-centred
// coordinates on one ellipsoid {a, e2} (height 0 without heights), through a
// linear map, and back to geodetic coordinates on the other, the latitude
// clamped, the longitude reduced and the height written only when there are
// heights. Every point is converted; the count is returned.
template <class Map>
int pe_geocentric_pipeline(
    const double* from, const double* to, int count, double* points, double* heights, const Map& map)
{
    constexpr double half_pi = 1.5707963267948966;
    for (int i = 0; i < count; ++i) {
        double* point = points + 2 * i;
        double xyz[3];
        pe_geodetic_to_geocentric(
            from[0], from[1], point[1], point[0], heights != nullptr ? heights[i] : 0.0, &xyz[0], &xyz[1], &xyz[2]);
        map(xyz);
        double lat = 0.0;
        double lon = 0.0;
        double h = 0.0;
        pe_geocentric_to_geodetic(to[0], to[1], xyz[0], xyz[1], xyz[2], &lat, &lon, &h);
        point[0] = pe_normalize_angle(lon);
        point[1] = lat > half_pi ? half_pi : lat < -half_pi ? -half_pi : lat;
        if (heights != nullptr)
            heights[i] = h;
    }
    return count;
}
