#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/map/Animation.h"

#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// A point eased from start to end, x and y along the same curve.
class Point_animation : public Animation
{
public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    void continue_to(const Animation& other) override;
    void update(double t) override;

    Geometry::Point_2D start { nan, nan };
    Geometry::Point_2D end { nan, nan };
    Geometry::Point_2D current { nan, nan };
    // The point of the step before; the start at the first step.
    Geometry::Point_2D previous { nan, nan };
};

} // namespace Vexa_runtimecore::Map_renderer
