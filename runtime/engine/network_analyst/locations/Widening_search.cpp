#include "network_analyst/locations/Widening_search.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {

double Widening_search::maximum_distance()
{
    return std::numeric_limits<double>::max() / 4;
}

double Widening_search::next_distance(double g)
{
    const double maximum = maximum_distance();
    if (g + doubling_limit > maximum)
        return maximum;
    return g <= doubling_limit ? 2 * g : g + doubling_limit;
}

Widening_search::Widening_search(double map_units_per_metre, const Geometry::Envelope_2D& searched_extent)
    : map_units_per_metre_(map_units_per_metre)
    , searched_extent_(searched_extent)
{ }

bool Widening_search::run(const Geometry::Point_2D& point, const std::function<Round(double h)>& search) const
{
    if (std::isnan(point.x) || std::isnan(point.y) || searched_extent_.is_empty())
        return false;
    const double largest = std::numeric_limits<double>::max();
    for (double g = first_distance;;) {
        const double h = g * map_units_per_metre_;
        const Round round = search(h);
        if (round.located)
            return true;
        if (round.nearest_seen < largest)
            g = round.nearest_seen / map_units_per_metre_;
        const Geometry::Envelope_2D searched(point.x - h, point.y - h, point.x + h, point.y + h);
        if (g >= maximum_distance() || (round.complete && searched.contains(searched_extent_)))
            return false;
        g = next_distance(g);
    }
}

} // namespace Vexa_runtimecore::Network_analyst
