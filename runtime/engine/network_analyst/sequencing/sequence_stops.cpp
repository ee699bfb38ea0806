/*
 * Decides the visiting order of a route's stops and the direction of travel through those that
 * have two matrix entries. With reordering requested, one matrix over all entries goes to
 * Tsp_solver, which settles both. Otherwise the order stays as given and just the directions are
 * chosen from the costs between consecutive stops, by dynamic programming or, with time windows,
 * by the solver in static mode. The results are the order vector and chosen_approach in the
 * settings' stops, which themselves are not rearranged.
 */
#include "network_analyst/sequencing/sequence_stops.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/sequencing/Cost_matrix_calculator.h"
#include "network_analyst/sequencing/Dense_matrix.h"
#include "network_analyst/sequencing/Sparse_matrix.h"
#include "network_analyst/sequencing/Tsp_solver.h"
#include "network_analyst/sequencing/no_path.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

constexpr std::int32_t no_u_turn = 3;

bool two_entries(const Route_stop& stop)
{
    return stop.curb_approach == no_u_turn;
}

// Takes the impedance attribute's index and its unit from the network definition. Hours give 3600
// seconds per cost unit, minutes 60 and other units -1.
Cost_matrix_settings cost_settings(const Route_settings& settings, const Gdb::Transportation_network_view& view)
{
    const Gdb::Transportation_network_definition& definition = view.network().definition();
    Cost_matrix_settings costs;
    costs.use_hierarchy = settings.use_hierarchy;
    costs.cost_attribute = definition.attribute_index(settings.impedance_attribute_name);
    // A negative index must not reach the attribute list, where the cast would turn it into a huge
    // position; it yields unit -1 and so a factor of -1.
    const std::int32_t units
        = costs.cost_attribute >= 0 ? definition.attributes[static_cast<std::size_t>(costs.cost_attribute)].units : -1;
    costs.seconds_per_cost_unit = units == Gdb::minutes_units ? 60 : (units == Gdb::hours_units ? 3600 : -1);
    return costs;
}

// Clears the solve outputs of all stops before throwing, so that approaches already assigned do
// not remain in the settings. a and b are positions in the stop list.
[[noreturn]] void fail_no_path(Route_settings& settings, std::int32_t a, std::int32_t b)
{
    for (Route_stop& stop : settings.stops)
        stop.reset_solve_outputs();
    constexpr std::int32_t no_path_found = 22;
    throw Network_analyst_exception(1, std::vector<Network_analyst_exception::Problem> { { no_path_found, { a, b } } });
}

// The solver reports approaches by stop and not by tour position, so they can be copied straight
// across even after the order has changed.
void take_approaches(Route_settings& settings, const Tsp_solver& solver)
{
    const std::vector<std::int32_t> approaches = solver.approaches();
    for (std::size_t s = 0; s < settings.stops.size(); ++s)
        settings.stops[s].chosen_approach = approaches[s];
}

// The costs between the entries of two consecutive stops.
class Pair_costs
{
public:
    // The settings and the junction set are held by address and must outlive this object. One
    // calculator serves all pairs.
    Pair_costs(Route_settings& settings, Gdb::Transportation_network_view& view,
        const std::unordered_set<std::int64_t>& hierarchy_junctions, const std::atomic<bool>* cancel)
        : settings_(&settings)
        , calculator_(view, cancel)
        , costs_(cost_settings(settings, view))
        , hierarchy_junctions_(&hierarchy_junctions)
    { }

    // From stop i - 1 to stop i; no finite cell fails with no path.
    Dense_matrix<double> between(std::int32_t i)
    {
        // Needs i of at least 1. A no-U-turn stop expands to two entries, so the matrix measures
        // from 1 x 1 to 2 x 2, with rows for the stop left and columns for the stop reached.
        const std::vector<Route_stop> from = matrix_entries({ stop(i - 1) });
        const std::vector<Route_stop> to = matrix_entries({ stop(i) });
        Dense_matrix<double> matrix(
            static_cast<std::int32_t>(from.size()), static_cast<std::int32_t>(to.size()), no_path);
        calculator_.compute(from, to, costs_, *hierarchy_junctions_, matrix);
        bool any = false;
        for (std::int32_t r = 0; r < matrix.rows(); ++r)
            for (std::int32_t c = 0; c < matrix.columns(); ++c)
                any = any || matrix.get(r, c) < no_path;
        if (!any)
            fail_no_path(*settings_, i - 1, i);
        return matrix;
    }

private:
    const Route_stop& stop(std::int32_t i) const { return settings_->stops[static_cast<std::size_t>(i)]; }

    Route_settings* settings_;
    Cost_matrix_calculator calculator_;
    Cost_matrix_settings costs_;
    const std::unordered_set<std::int64_t>* hierarchy_junctions_;
};

void reorder(Route_settings& settings, Gdb::Transportation_network_view& view,
    const std::unordered_set<std::int64_t>& hierarchy_junctions, const Time_window_table& table,
    const std::atomic<bool>* cancel, std::vector<std::int32_t>& order)
{
    const std::vector<Route_stop> entries = matrix_entries(settings.stops);
    const auto count = static_cast<std::int32_t>(entries.size());
    Dense_matrix<double> matrix(count, count, no_path);
    Cost_matrix_calculator(view, cancel)
        .compute(entries, entries, cost_settings(settings, view), hierarchy_junctions, matrix);
    Tsp_solver solver(matrix, cancel, settings);
    // The time windows have to be set before solve, because they change what a tour costs.
    if (table.present())
        solver.set_time_windows(table, false);
    order = solver.solve();
    take_approaches(settings, solver);
}

// cost[i][l] is the least cost of arriving at stop i in direction l, and back[i][l] the direction
// at stop i - 1 that gave it. A forward pass fills both, and a backward pass reads off the
// directions. A one-entry stop uses index 0 alone, which leaves its index 1 at no_path after the
// first stop.
void directions_by_dynamic_programming(Route_settings& settings, Pair_costs& pairs)
{
    const auto n = static_cast<std::int32_t>(settings.stops.size());
    const auto stop = [&](std::int32_t i) -> Route_stop& { return settings.stops[static_cast<std::size_t>(i)]; };
    std::vector<std::array<double, 2>> cost(static_cast<std::size_t>(n), { no_path, no_path });
    std::vector<std::array<std::int32_t, 2>> back(static_cast<std::size_t>(n), { -1, -1 });
    cost[0] = { 0, 0 };
    for (std::int32_t i = 1; i < n; ++i) {
        auto& here = cost[static_cast<std::size_t>(i)];
        // The link between two one-entry stops costs the same whatever is chosen elsewhere, so the
        // sum can restart at 0 without changing which directions win, and no matrix is computed
        // for it.
        if (!two_entries(stop(i - 1)) && !two_entries(stop(i))) {
            // Such a stop separates the choices before it from those after.
            here[0] = 0;
            back[static_cast<std::size_t>(i)][0] = 0;
            continue;
        }
        const Dense_matrix<double> matrix = pairs.between(i);
        const auto& before = cost[static_cast<std::size_t>(i - 1)];
        bool linked = false;
        for (std::int32_t k = 0; k < matrix.rows(); ++k)
            for (std::int32_t l = 0; l < matrix.columns(); ++l) {
                // States without a path are skipped so that no_path, the largest double, never
                // enters a sum.
                if (before[static_cast<std::size_t>(k)] >= no_path || matrix.get(k, l) >= no_path)
                    continue;
                linked = true;
                // If stop i - 1 costs 5 and 8 in its two directions and the cells into l are 10
                // and 6, the candidates are 15 and 14: l gets 14 and points back to direction 1.
                const double candidate = before[static_cast<std::size_t>(k)] + matrix.get(k, l);
                if (candidate < here[static_cast<std::size_t>(l)]) {
                    here[static_cast<std::size_t>(l)] = candidate;
                    back[static_cast<std::size_t>(i)][static_cast<std::size_t>(l)] = k;
                }
            }
        // between has already ruled out a matrix without finite cells, but those cells may all
        // start from a direction in which stop i - 1 was not reachable.
        if (!linked)
            fail_no_path(settings, i - 1, i);
    }
    const auto& last = cost[static_cast<std::size_t>(n - 1)];
    // Equal costs pick the first direction. For a one-entry last stop reached over a computed
    // link, index 1 is still no_path, so state is 0.
    std::int32_t state = last[1] < last[0] ? 1 : 0;
    for (std::int32_t i = n - 1; i >= 0; --i) {
        Route_stop& s = stop(i);
        // State 0 and 1 become approach 1 and 2, the order in which matrix_entries lays out the
        // two entries.
        s.chosen_approach = two_entries(s) ? (state == 0 ? 1 : 2) : s.curb_approach;
        // The clamp keeps the state a valid index where back holds -1.
        if (i > 0)
            state = std::max(back[static_cast<std::size_t>(i)][static_cast<std::size_t>(state)], 0);
    }
}

// Keeps the order and leaves the directions to the solver, as time windows make the tour's cost a
// schedule's and no longer a plain sum of links.
void directions_under_time_windows(
    Route_settings& settings, Pair_costs& pairs, const Time_window_table& table, const std::atomic<bool>* cancel)
{
    const auto n = static_cast<std::int32_t>(settings.stops.size());
    std::vector<std::int32_t> first_entry;
    std::int32_t count = 0;
    for (const Route_stop& stop : settings.stops) {
        // Running positions of the stops' first rows: stops with 1, 2 and 1 entries start at 0, 1
        // and 3, and count ends at 4. The numbering must agree with the solver's, where a second
        // entry directly follows the first.
        first_entry.push_back(count);
        count += two_entries(stop) ? 2 : 1;
    }
    Sparse_matrix<double> matrix(count, count, no_path);
    matrix.reserve_rows(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i < n; ++i) {
        const Dense_matrix<double> pair = pairs.between(i);
        // Links between consecutive stops are the only ones filled in; the other cells stay at
        // no_path, so the given order is the one that can have a finite cost.
        for (std::int32_t k = 0; k < pair.rows(); ++k)
            for (std::int32_t l = 0; l < pair.columns(); ++l)
                if (pair.get(k, l) < no_path)
                    matrix.set(first_entry[static_cast<std::size_t>(i - 1)] + k,
                        first_entry[static_cast<std::size_t>(i)] + l, pair.get(k, l));
    }
    Tsp_solver solver(matrix, cancel, settings);
    solver.set_time_windows(table, true);
    // The returned tour is dropped because sequence_stops has already written the given order; the
    // directions are then read from the solver.
    solver.anneal();
    take_approaches(settings, solver);
}

} // namespace

// Entries follow the stop order, and a no-U-turn stop becomes two neighbouring copies, approach 1
// before approach 2. Approaches {1, 3, 2} thus give four entries with approaches 1, 1, 2, 2. Row
// and column numbers elsewhere rely on this layout.
std::vector<Route_stop> matrix_entries(const std::vector<Route_stop>& stops)
{
    std::vector<Route_stop> entries;
    for (const Route_stop& stop : stops) {
        if (!two_entries(stop)) {
            entries.push_back(stop);
            continue;
        }
        for (const std::int32_t approach : { 1, 2 }) {
            entries.push_back(stop);
            entries.back().curb_approach = approach;
            entries.back().chosen_approach = approach;
        }
    }
    return entries;
}

void sequence_stops(Route_settings& settings, Gdb::Transportation_network_view& view,
    const std::unordered_set<std::int64_t>& hierarchy_junctions, const Time_window_table& table,
    const std::atomic<bool>* cancel, std::vector<std::int32_t>& order)
{
    if (settings.find_best_sequence) {
        reorder(settings, view, hierarchy_junctions, table, cancel, order);
        return;
    }
    order.resize(settings.stops.size());
    std::iota(order.begin(), order.end(), 0);
    const auto first_no_u_turn = std::find_if(settings.stops.begin(), settings.stops.end(), two_entries);
    // Stops ahead of the first no-U-turn stop have no choice to make. Without such a stop the loop
    // covers the whole list, and the function returns before any cost is computed. Otherwise the
    // functions below assign the approaches of all stops, these included.
    for (auto stop = settings.stops.begin(); stop != first_no_u_turn; ++stop)
        stop->chosen_approach = stop->curb_approach;
    if (first_no_u_turn == settings.stops.end())
        return;
    Pair_costs pairs(settings, view, hierarchy_junctions, cancel);
    if (table.present())
        directions_under_time_windows(settings, pairs, table, cancel);
    else
        directions_by_dynamic_programming(settings, pairs);
}

} // namespace Vexa_runtimecore::Network_analyst
