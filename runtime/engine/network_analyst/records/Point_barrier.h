#pragma once

#include "network_analyst/records/Network_location.h"

#include "geometry/model/Point.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// A point that blocks the network or adds cost where it lies.
struct Point_barrier
{
    // The point is cloned.
    explicit Point_barrier(const Geometry::Point& point);

    std::shared_ptr<Geometry::Point> point;
    // 0 both directions of travel, 1 and 2 one of them; set through
    // set_curb_approach, which refuses 3.
    std::int32_t curb_approach = 0;
    // 0 blocks, any other value adds cost.
    std::int32_t barrier_type = 0;
    std::map<std::string, double> added_costs;
    std::int32_t located = 0;
    Network_location network_location;
    // When set, the barrier is placed from its given network location.
    std::string source_name;

    // No U-turn (3) has no meaning at a point barrier: a runtime error, the
    // previous value kept.
    void set_curb_approach(std::int32_t approach);
    // 0 for a name without an added cost.
    double added_cost(const std::string& attribute) const;
    void set_added_cost(const std::string& attribute, double value);
};

} // namespace Vexa_runtimecore::Network_analyst
