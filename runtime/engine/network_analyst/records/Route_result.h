#pragma once

#include "network_analyst/errors/Network_analyst_exception.h"

#include "geometry/multi_vertex/Polyline.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// What a route solve returns, but for the directions items: the route task
// adds those in its Solved_route, above the directions packages.
struct Route_result
{
    std::shared_ptr<Geometry::Polyline> geometry;
    std::int32_t output_lines = 2;
    // One entry per cost attribute of the solve.
    std::map<std::string, double> totals;
    bool times_valid = false;
    // Local milliseconds: the first stop's arrival, the last stop's
    // departure.
    std::optional<std::int64_t> start_time;
    std::optional<std::int64_t> end_time;
    double total_wait_time = 0;
    double total_violation_time = 0;
    // The warnings of the solve.
    std::vector<Network_analyst_exception::Problem> messages;

    // A runtime error for a name the solve did not accumulate.
    double total(const std::string& attribute) const;
};

} // namespace Vexa_runtimecore::Network_analyst
