#include "network_analyst/locations/Widening_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {
namespace {

// The half width of the smallest square around the point that meets the
// extent, and of the smallest that holds it (map units).
double reach_of(const Geometry::Point_2D& point, const Geometry::Envelope_2D& extent, bool whole)
{
    const double dx = whole ? std::max(point.x - extent.xmin, extent.xmax - point.x)
                            : std::max({ extent.xmin - point.x, point.x - extent.xmax, 0.0 });
    const double dy = whole ? std::max(point.y - extent.ymin, extent.ymax - point.y)
                            : std::max({ extent.ymin - point.y, point.y - extent.ymax, 0.0 });
    return std::max(dx, dy);
}

} // namespace

double Widening_search::maximum_distance()
{
    return std::numeric_limits<double>::max() / 4;
}

double Widening_search::next_distance(double g)
{
    const double maximum = maximum_distance();
    if (g <= doubling_limit)
        return 2 * g;
    // A step of an eighth of the distance once that exceeds 1600 m: the
    // rounds to any distance stay few, and a step is never lost to rounding.
    const double step = std::max(doubling_limit, g / 8);
    return g + step > maximum ? maximum : g + step;
}

Widening_search::Widening_search(double map_units_per_metre, const Geometry::Envelope_2D& searched_extent)
    : map_units_per_metre_(map_units_per_metre)
    , searched_extent_(searched_extent)
{ }

bool Widening_search::run(const Geometry::Point_2D& point, const std::function<Round(double h)>& search) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || searched_extent_.is_empty()
        || !(map_units_per_metre_ > 0) || !std::isfinite(map_units_per_metre_))
        return false;
    // No round whose square misses the extent can find anything: the rounds
    // start at the first distance of the sequence that reaches it, and the
    // round whose square holds the whole extent has seen everything.
    const double meets = reach_of(point, searched_extent_, false) / map_units_per_metre_;
    const double covers = reach_of(point, searched_extent_, true);
    if (!(meets <= maximum_distance()))
        return false;
    const double largest = std::numeric_limits<double>::max();
    for (double g = first_distance;;) {
        while (g < meets && g < maximum_distance())
            g = next_distance(g);
        const double h = g * map_units_per_metre_;
        const Round round = search(h);
        if (round.located)
            return true;
        if (round.nearest_seen < largest)
            g = std::max(g, round.nearest_seen / map_units_per_metre_);
        else if (round.complete && h >= covers)
            return false;
        if (g >= maximum_distance())
            return false;
        g = next_distance(g);
    }
}

} // namespace Vexa_runtimecore::Network_analyst
