/*
 * Builds, moves and tests the one or two boxes of a view. Both factories and offset end in
 * normalise_box, so the tests can compare sides directly and rely on comparisons with NaN being
 * false to reject empty boxes.
 */
#include "map_renderer/labels/Region_pair.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

void normalise_box(Geometry::Envelope_2D& box)
{
    if (box.xmin > box.xmax)
        std::swap(box.xmin, box.xmax);
    if (box.ymax < box.ymin)
        std::swap(box.ymin, box.ymax);
    // A NaN side skips its swap and lands here. All four sides become NaN, which lets xmin alone
    // mark the box as empty.
    if (!(box.xmin <= box.xmax && box.ymin <= box.ymax)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        box.xmin = box.ymin = box.xmax = box.ymax = nan;
    }
}

bool box_contains(const Geometry::Envelope_2D& outer, const Geometry::Envelope_2D& inner)
{
    return inner.xmin >= outer.xmin && inner.xmax <= outer.xmax && inner.ymin >= outer.ymin && inner.ymax <= outer.ymax;
}

Region_pair Region_pair::of(const Geometry::Envelope_2D& box)
{
    Region_pair pair;
    pair.region_1 = box;
    normalise_box(pair.region_1);
    return pair;
}

Region_pair Region_pair::of(const Geometry::Envelope_2D& box_1, const Geometry::Envelope_2D& box_2)
{
    Region_pair pair;
    pair.region_1 = box_1;
    pair.region_2 = box_2;
    pair.region_count = 2;
    normalise_box(pair.region_1);
    normalise_box(pair.region_2);
    return pair;
}

std::int32_t Region_pair::offset(double dxmin, double dymin, double dxmax, double dymax)
{
    // The second bound keeps a count above 2 from moving region 2 again.
    for (std::int32_t i = 0; i < region_count && i < 2; ++i) {
        Geometry::Envelope_2D& box = i == 0 ? region_1 : region_2;
        if (std::isnan(box.xmin))
            continue;
        box.xmin += dxmin;
        box.ymin += dymin;
        box.xmax += dxmax;
        box.ymax += dymax;
        // Uneven offsets can turn a box over: 0 to 10 with dxmin 12 and dxmax 0 gives 12 to 10,
        // stored as 10 to 12.
        normalise_box(box);
    }
    return region_count;
}

bool Region_pair::contains_point(double x, double y) const
{
    const auto inside = [x, y](const Geometry::Envelope_2D& box) {
        return box.xmin <= x && x <= box.xmax && box.ymin <= y && y <= box.ymax;
    };
    return inside(region_1) || (region_count == 2 && inside(region_2));
}

} // namespace Vexa_runtimecore::Map_renderer
