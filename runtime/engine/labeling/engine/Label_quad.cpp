#include "labeling/engine/Label_quad.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

Label_quad quad_on_baseline(Geometry::Point_2D p0, Geometry::Point_2D p1, double height)
{
    Geometry::Point_2D rise(0, height);
    const Geometry::Point_2D d = p1 - p0;
    const double length = std::hypot(d.x, d.y);
    if (length > 0)
        rise = Geometry::Point_2D(-d.y / length * height, d.x / length * height);
    if (height == 0)
        rise = Geometry::Point_2D(0, 0);
    return Label_quad { { p0, p1, p1 + rise, p0 + rise } };
}

Geometry::Envelope_2D quad_envelope(const Label_quad& quad)
{
    Geometry::Envelope_2D envelope;
    envelope.xmin = envelope.xmax = quad.corners[0].x;
    envelope.ymin = envelope.ymax = quad.corners[0].y;
    for (int i = 1; i < 4; ++i) {
        envelope.xmin = std::min(envelope.xmin, quad.corners[i].x);
        envelope.xmax = std::max(envelope.xmax, quad.corners[i].x);
        envelope.ymin = std::min(envelope.ymin, quad.corners[i].y);
        envelope.ymax = std::max(envelope.ymax, quad.corners[i].y);
    }
    return envelope;
}

bool is_axis_aligned(const Label_quad& quad)
{
    return quad.corners[0].y == quad.corners[1].y || quad.corners[0].x == quad.corners[1].x;
}

} // namespace Vexa_runtimecore::Labeling
