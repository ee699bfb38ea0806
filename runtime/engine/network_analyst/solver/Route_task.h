#pragma once

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/locations/route_barriers.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_attribute_lists.h"
#include "network_analyst/records/Route_result.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/Time_window_table.h"
#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/solver/Directions_generator.h"
#include "network_analyst/solver/Network_attribute_description.h"
#include "network_analyst/solver/Solved_route.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Routes over one opened network: default settings from the network's
// attributes, and solves that check the settings, place stops and barriers,
// search each leg and assemble totals, stop times and geometry. Created
// shared, one per network; solves may run on several threads at once, each
// with its own settings.
class Route_task
{
public:
    explicit Route_task(std::shared_ptr<Geodatabase::Transportation_network> network);
    Route_task(const Route_task&) = delete;
    Route_task& operator=(const Route_task&) = delete;

    // The impedance is the last cost attribute used by default; the
    // restrictions used by default; the network's spatial reference in and
    // out.
    Route_settings make_default_settings() const;

    // The network's cost and restriction attributes with their parameters;
    // descriptors and hierarchies are not for the caller to choose.
    Network_attribute_description describe_network_attributes() const;

    // The directions language document (JSON) of the next solves that ask
    // for directions, parsed at their first leg. The empty text is refused
    // (type 0, "JSON-content is empty.", kind 26).
    void set_directions_language(const std::string& content);

    // Writes the stops' locations, chosen approaches and solve outputs into
    // settings. cancel, set from another thread, stops the solve with type
    // 2 at the next leg or inside a leg's search; null never cancels.
    // Bad settings throw type 0 with every problem found, a leg without a
    // path type 1 (kind 22); directions failures arrive as the directions
    // generator reports them.
    Solved_route solve(Route_settings& settings, const std::atomic<bool>* cancel);
    Solved_route solve(Route_settings& settings);

private:
    struct Solve_context
    {
        Route_settings& settings;
        Geodatabase::Transportation_network_view& view;
        const Junction_set& hierarchy_junctions;
        const Time_window_table& table;
        const std::atomic<bool>& cancel;
        const std::vector<std::int32_t>& order;
        std::vector<Network_analyst_exception::Problem>& warnings;
        Route_attribute_lists& lists;
    };

    Solved_route solve_in_order(const Solve_context& context);
    // The leg's items appended to the result's, under the directions lock.
    void add_leg_directions(
        const Solve_context& context, const Traversal_result& traversal, std::size_t leg, Solved_route& result);
    // Without a start time over a time-aware impedance: each stop's window
    // end pulled back by the leg after it, searched backwards from the
    // next stop's window end.
    static Time_window_table tightened_windows(
        const Solve_context& context, Shortest_path_search& search, Traversal_result& traversal);

    std::shared_ptr<Geodatabase::Transportation_network> network_;
    // Serialises the use of the directions generator.
    std::mutex directions_lock_;
    Directions_generator directions_;
};

} // namespace Vexa_runtimecore::Network_analyst
