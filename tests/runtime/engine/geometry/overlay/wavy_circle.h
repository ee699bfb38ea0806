#pragma once

#include "geometry/multi_vertex/Polygon.h"

#include <cmath>
#include <memory>

namespace Vexa_runtimecore::Geometry::Testing {

// A clockwise ring of n vertices round (x, y), its radius waving a little.
inline std::shared_ptr<Geometry> wavy_circle(double x, double y, double radius, int n)
{
    auto polygon = std::make_shared<Polygon>();
    for (int i = 0; i < n; ++i) {
        const double a = -2.0 * M_PI * i / n;
        const double r = radius * (1.0 + 0.05 * std::sin(5.0 * a));
        if (i == 0)
            polygon->start_path(x + r * std::cos(a), y + r * std::sin(a));
        else
            polygon->line_to(x + r * std::cos(a), y + r * std::sin(a));
    }
    return polygon;
}

} // namespace Vexa_runtimecore::Geometry::Testing
