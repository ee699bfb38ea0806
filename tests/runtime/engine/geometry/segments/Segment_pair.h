#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdio>
#include <string>

namespace Vexa_runtimecore::Geometry::Testing {

// Two segments of an oracle comparison, a0-a1 and b0-b1.
struct Segment_pair
{
    Point_2D a0, a1, b0, b1;
};

// The pair with every digit, for the message of a disagreement.
inline std::string describe(const Segment_pair& p)
{
    char text[256];
    std::snprintf(text, sizeof text, "(%.17g %.17g, %.17g %.17g) x (%.17g %.17g, %.17g %.17g)", p.a0.x, p.a0.y, p.a1.x,
        p.a1.y, p.b0.x, p.b0.y, p.b1.x, p.b1.y);
    return text;
}

} // namespace Vexa_runtimecore::Geometry::Testing
