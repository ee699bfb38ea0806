#pragma once

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/records/Route_settings.h"
#include "network_analyst/solver/Route_task.h"

#include <memory>
#include <string>
#include <vector>

// A route task over the located grid, and settings that route by
// "Minutes" with "Oneway" prohibiting, through stops given as points.
namespace routed_grid {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

inline Na::Route_stop stop_at(double x, double y)
{
    return Na::Route_stop("stop", Geo::Point(x, y));
}

inline Na::Route_settings settings(Na::Route_task& task, const std::vector<Geo::Point_2D>& stops)
{
    Na::Route_settings settings = task.make_default_settings();
    settings.set_attribute_parameter_value("Oneway", "Restriction Usage", Gdb::Attribute_value::of_double(-1));
    settings.use_hierarchy = false;
    for (const Geo::Point_2D& at : stops)
        settings.stops.push_back(stop_at(at.x, at.y));
    return settings;
}

// Junction j's place moved off the network by (dx, dy) spacings.
inline Geo::Point_2D near_junction(
    const located_grid::Located_grid& grid, std::int64_t junction, double dx = 0.1, double dy = 0.3)
{
    const Geo::Point_2D at = grid.junction_xy(junction);
    return { at.x + dx * located_grid::spacing, at.y + dy * located_grid::spacing };
}

} // namespace routed_grid
