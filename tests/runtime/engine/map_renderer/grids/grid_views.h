#pragma once

#include "map_renderer/display/Display_properties.h"

#include <cmath>
#include <memory>

namespace grid_views {

// Inches per map unit of metre maps and of degree maps on the WGS 84
// ellipsoid's equatorial radius, as the map computes them.
constexpr double inches_per_metre = 39.37007874015748;
inline double inches_per_degree()
{
    return 6378137.0 * M_PI / 180 * inches_per_metre;
}

// A 96-dpi view of the size at the resolution (map units per pixel).
inline std::shared_ptr<Vexa_runtimecore::Map_renderer::Display_properties> view(int width, int height,
    double inches_per_unit, const Vexa_runtimecore::Geometry::Point_2D& center, double resolution)
{
    return Vexa_runtimecore::Map_renderer::Display_properties::create(
        width, height, 96, inches_per_unit, center, resolution * 96 * inches_per_unit, 0);
}

} // namespace grid_views
