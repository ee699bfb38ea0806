#pragma once

#include "geometry/base/Point_2D.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// The grid references of map points of the reference to their 100 km
// square (zone, band and square letters), one per point. When the
// reference cannot give them (a point outside its domain among them) the
// result is empty and one line on standard error says why: a grid level
// then goes without these labels instead of failing its pass.
std::vector<std::string> mgrs_texts(
    const Geometry::Spatial_reference& reference, const std::vector<Geometry::Point_2D>& points);

} // namespace Vexa_runtimecore::Map_renderer
