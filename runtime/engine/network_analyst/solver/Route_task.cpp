/*
 * Checks route settings against the network, has the stops put in order and solves that order leg
 * by leg into totals, times, geometry and directions. The public solve prepares the barriers,
 * network view and time windows, then hands them to solve_in_order in one context. There one
 * traversal is refilled for each leg, and the geometry, totals, arrival and directions are taken
 * from it in that order. With time windows but no start time, the schedule is worked out after the
 * legs, which may lead to a second pass. Solves share the directions generator, so it is used
 * under a lock.
 */
#include "network_analyst/solver/Route_task.h"

#include "network_analyst/locations/stop_checks.h"
#include "network_analyst/locations/stop_times.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/route_settings_checks.h"
#include "network_analyst/sequencing/sequence_stops.h"
#include "network_analyst/solver/Route_geometry_builder.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;
using Problem = Network_analyst_exception::Problem;

namespace {

enum : std::int32_t { invalid_settings = 0, no_solution = 1, cancelled = 2 };
constexpr std::int32_t no_path_between_stops = 22;

bool is_set(const std::atomic<bool>& cancel)
{
    return cancel.load(std::memory_order_acquire);
}

void throw_if_cancelled(const std::atomic<bool>& cancel)
{
    if (is_set(cancel))
        throw Network_analyst_exception(cancelled);
}

// A failed search: cancelled, else no path, after which no stop keeps the
// outputs of the legs before.
[[noreturn]] void throw_search_failure(const std::atomic<bool>& cancel, const Shortest_path_search& search,
    std::vector<Route_stop>& stops, std::int32_t from, std::int32_t to)
{
    // Cancellation is tested first because a cancelled search also comes back as a failure and
    // must not be reported as a missing path. In that case the stops keep the outputs written so
    // far.
    if (search.cancelled() || is_set(cancel))
        throw Network_analyst_exception(cancelled);
    for (Route_stop& stop : stops)
        stop.reset_solve_outputs();
    throw Network_analyst_exception(no_solution, std::vector<Problem> { { no_path_between_stops, { from, to } } });
}

std::shared_ptr<Geometry::Spatial_reference> network_spatial_reference(const Gdb::Transportation_network& network)
{
    const std::int32_t wkid = network.definition().spatial_reference_id;
    return wkid > 0 ? Geometry::Spatial_reference::create_from_wkid(wkid) : nullptr;
}

// Checked before the directions generator is built over it.
std::shared_ptr<Gdb::Transportation_network> checked_network(std::shared_ptr<Gdb::Transportation_network> network)
{
    if (!network)
        Gdb::raise<Common::Invalid_argument_exception>("Route_task::Route_task");
    return network;
}

} // namespace

// directions_ is built from the member, as the parameter has been moved from by then; this relies
// on network_ being declared first.
Route_task::Route_task(std::shared_ptr<Gdb::Transportation_network> network)
    : network_(checked_network(std::move(network)))
    , directions_(network_)
{ }

Network_attribute_description Route_task::describe_network_attributes() const
{
    const Gdb::Transportation_network_definition& definition = network_->definition();
    Network_attribute_description description;
    description.network_name = definition.name();
    for (const Gdb::Evaluated_network_attribute& attribute : definition.attributes) {
        // Attributes of other usages, such as hierarchy, are not offered to the caller.
        if (attribute.usage_type != Gdb::cost_usage && attribute.usage_type != Gdb::restriction_usage)
            continue;
        std::vector<Network_attribute_description::Parameter> parameters;
        std::string restriction_usage_parameter;
        for (const Gdb::Network_attribute_parameter& parameter : attribute.parameters) {
            parameters.push_back({ parameter.name, parameter.value });
            if (parameter.usage_type == Gdb::restriction_parameter)
                restriction_usage_parameter = parameter.name;
        }
        if (attribute.usage_type == Gdb::cost_usage)
            description.cost_attributes.push_back({ attribute.name, attribute.units, std::move(parameters) });
        else
            description.restriction_attributes.push_back(
                { attribute.name, std::move(restriction_usage_parameter), std::move(parameters) });
    }
    return description;
}

void Route_task::set_directions_language(const std::string& content)
{
    // The generator is not reentrant, so a change of language waits until a leg being written in
    // another solve is finished.
    const std::lock_guard<std::mutex> hold(directions_lock_);
    directions_.set_language_content(content);
}

Route_settings Route_task::make_default_settings() const
{
    Route_settings settings;
    const Gdb::Transportation_network_definition& definition = network_->definition();
    for (const Gdb::Evaluated_network_attribute& attribute : definition.attributes) {
        if (!attribute.use_by_default)
            continue;
        // Of several default cost attributes the last one in definition order becomes the
        // impedance, while default restrictions add up.
        if (attribute.usage_type == Gdb::cost_usage)
            settings.impedance_attribute_name = attribute.name;
        else if (attribute.usage_type == Gdb::restriction_usage)
            settings.restriction_attribute_names.push_back(attribute.name);
    }
    settings.use_hierarchy = std::any_of(definition.attributes.begin(), definition.attributes.end(),
        [](const Gdb::Evaluated_network_attribute& attribute) {
            return attribute.use_by_default && attribute.usage_type == Gdb::hierarchy_usage;
        });
    settings.relocate_stops = !settings.impedance_attribute_name.empty();
    const std::shared_ptr<Geometry::Spatial_reference> reference = network_spatial_reference(*network_);
    settings.set_input_spatial_reference(reference);
    settings.set_output_spatial_reference(reference);
    settings.directions_time_attribute_name = definition.directions.time_attribute_name;
    return settings;
}

Solved_route Route_task::solve(Route_settings& settings)
{
    const std::atomic<bool> never { false };
    return solve(settings, &never);
}

Solved_route Route_task::solve(Route_settings& settings, const std::atomic<bool>* cancel)
{
    const std::atomic<bool> never { false };
    // From here a missing flag reads as one that is never set, so the leg loop needs no null test.
    // The sequencing call still gets the caller's pointer, which may be null.
    const std::atomic<bool>& cancel_flag = cancel == nullptr ? never : *cancel;
    const Gdb::Transportation_network_definition& definition = network_->definition();
    // The checks add to these lists instead of throwing, so the caller gets the errors of all of
    // them in one exception. Warnings do not stop the solve and end up in the result's messages.
    std::vector<Problem> errors;
    std::vector<Problem> warnings;
    Route_attribute_lists lists;
    lists.use_hierarchy = settings.use_hierarchy;
    lists.return_directions = settings.return_directions;
    std::vector<Gdb::Attribute_parameter_value> parameters;
    check_attribute_parameters(definition, settings, parameters, errors, warnings);
    // The impedance is checked before the accumulated attributes because the front entries of
    // these parallel lists are read later as the impedance's.
    check_impedance(
        definition, settings, lists.attribute_names, lists.attribute_indices, lists.seconds_per_unit, errors);
    check_accumulations(
        definition, settings, lists.attribute_names, lists.attribute_indices, lists.seconds_per_unit, errors);
    check_restrictions(definition, settings, lists.restriction_names, lists.restriction_indices, errors);

    // The view below is given the addresses of these and of the lists above, so they are declared
    // before it and outlive it. They must also be filled before it is built.
    Gdb::Barrier_elements blocked;
    Gdb::Cost_adjustments adjustments;
    Junction_set hierarchy_junctions;
    prepare_barriers(network_, settings, blocked, adjustments, hierarchy_junctions, errors, warnings);
    Gdb::Transportation_network_view view(
        network_, settings.u_turn_policy, &lists.restriction_indices, &parameters, &blocked, &adjustments);
    check_and_locate_stops(settings, view, errors, warnings);
    Time_window_table table;
    // The last argument is the impedance's seconds per unit; -1 stands for an empty list. Later
    // code takes a value above 0 to mean that the impedance is a time.
    build_time_window_table(
        settings, view, table, errors, lists.seconds_per_unit.empty() ? -1.0 : lists.seconds_per_unit.front());
    if (!errors.empty())
        throw Network_analyst_exception(invalid_settings, std::move(errors));

    std::vector<std::int32_t> order;
    sequence_stops(settings, view, hierarchy_junctions, table, cancel, order);
    return solve_in_order({ settings, view, hierarchy_junctions, table, cancel_flag, order, warnings, lists });
}

// Needs a non-empty order, as its first entry is read at once. It writes into the settings' stops
// and the shared lists, so a second pass over the same context overwrites what the first left. It
// calls itself at most once: the second pass has a start time, which makes the clocks valid and
// rules out another.
Solved_route Route_task::solve_in_order(const Solve_context& context)
{
    Route_settings& settings = context.settings;
    Route_attribute_lists& lists = context.lists;
    const std::vector<std::int32_t>& order = context.order;
    std::vector<Route_stop>& stops = settings.stops;
    const std::string& impedance = settings.impedance_attribute_name;
    const double x = lists.seconds_per_unit.empty() ? -1.0 : lists.seconds_per_unit.front();

    Solved_route result;
    result.geometry = std::make_shared<Geometry::Polyline>();
    result.output_lines = settings.output_lines;
    for (const std::string& name : lists.attribute_names)
        result.totals[name] = 0;
    Route_stop& first = stops[static_cast<std::size_t>(order.front())];
    first.reset_solve_outputs();
    // A pass before may have left its clocks in the shared lists.
    lists.clocks.clear();
    std::int64_t utc_start = 0;
    lists.clocks_valid = settings.start_time.has_value();
    if (lists.clocks_valid) {
        // The start time is local to the first stop, while the clocks run in UTC, so legs that
        // cross time zones need no correction on the way. Each attribute gets its own clock, all
        // starting alike.
        utc_start = local_to_utc_at(context.view, first.network_location, *settings.start_time);
        lists.clocks.assign(lists.attribute_names.size(), utc_start);
    }
    Traversal_result traversal(context.view);
    Shortest_path_search search(context.view, context.hierarchy_junctions);
    search.set_cancel_flag(&context.cancel);
    // The route's totals begin with the first stop's own costs, so a later leg's clock already
    // counts the time spent there.
    for (auto& [name, total] : result.totals) {
        total = first.attribute_value(name);
        first.cumulative_costs[name] = total;
    }
    first.sequence = 1;
    if (lists.clocks_valid && x > 0)
        record_arrival(result, first, *settings.start_time, impedance, x);
    // Without a start time over costs that change in the day, this pass
    // only finds the schedule's start and the route is solved again from
    // it: its directions would be thrown away, so only the second pass
    // makes them.
    const bool solved_again = !lists.clocks_valid && x > 0 && context.table.present()
        && context.view.are_attribute_values_time_aware(lists.attribute_indices.front());

    for (std::size_t leg = 1; leg < order.size(); ++leg) {
        const std::int32_t from = order[leg - 1];
        const std::int32_t to = order[leg];
        Route_stop& origin = stops[static_cast<std::size_t>(from)];
        Route_stop& destination = stops[static_cast<std::size_t>(to)];
        destination.reset_solve_outputs();
        destination.sequence = static_cast<std::int32_t>(leg) + 1;
        // Each clock is worked out from the UTC start and the attribute's running total, not from
        // its last value, so rounding to milliseconds does not add up over the legs. Attributes
        // without a time unit stay at the start.
        if (lists.clocks_valid)
            for (std::size_t i = 0; i < lists.attribute_names.size(); ++i)
                if (lists.seconds_per_unit[i] > 0)
                    lists.clocks[i] = utc_start
                        + cost_milliseconds(result.totals[lists.attribute_names[i]], lists.seconds_per_unit[i]);
        throw_if_cancelled(context.cancel);
        if (!search.find_path(origin, destination, lists, traversal, context.warnings, true))
            throw_search_failure(context.cancel, search, stops, from, to);
        // This comes before the totals are raised, since the leg's measures start from them. Only
        // the last leg projects: with three stops, leg 1 gives 2 == 3 and leg 2 gives 3 == 3, so
        // earlier legs are not projected twice.
        if (result.output_lines == 2)
            Route_geometry_builder(network_, settings.output_spatial_reference, leg + 1 == order.size())
                .build(traversal, result, impedance, stops, destination.attribute_value(impedance));
        for (auto& [name, total] : result.totals) {
            const auto k = static_cast<std::size_t>(traversal.get_attribute_index(name));
            // A total of 10, a leg of 3.7 and a stop cost of 2 give 15.7, which is both the stop's
            // cumulative cost and the start of the next leg.
            total += traversal.totals().at(k) + destination.attribute_value(name);
            destination.cumulative_costs[name] = total;
        }
        if (lists.clocks_valid && x > 0) {
            const double leg_cost
                = traversal.totals().at(static_cast<std::size_t>(traversal.get_attribute_index(impedance)));
            // The front clock still holds the departure from the origin, so only the leg's cost is
            // added. The total would be wrong here, as it now includes the destination's own cost.
            // The result is turned into local time at the destination, whose zone may differ from
            // the origin's.
            const std::int64_t utc_arrival = lists.clocks.front() + cost_milliseconds(leg_cost, x);
            record_arrival(result, destination,
                utc_to_local_at(context.view, destination.network_location, utc_arrival), impedance, x);
        }
        throw_if_cancelled(context.cancel);
        if (settings.return_directions && !solved_again)
            add_leg_directions(context, traversal, leg, result);
    }

    if (lists.clocks_valid && x > 0) {
        result.start_time = stops[static_cast<std::size_t>(order.front())].arrive_time;
        result.end_time = stops[static_cast<std::size_t>(order.back())].depart_time;
        result.times_valid = true;
    } else if (solved_again) {
        schedule_without_start_time(
            settings, result, context.view, tightened_windows(context, search, traversal), order, impedance, x);
        // The route again from the start time the schedule found (it always
        // finds one here), with the costs of that time of day.
        if (result.start_time) {
            // The start time is lent to the settings for the second pass only and is taken out
            // again on return and on failure, so the caller's settings are left without one, as
            // they came.
            settings.start_time = result.start_time;
            try {
                Solved_route timed = solve_in_order(context);
                settings.start_time.reset();
                return timed;
            } catch (...) {
                settings.start_time.reset();
                throw;
            }
        }
    } else if (!lists.clocks_valid && x > 0 && context.table.present()) {
        // These costs do not change in the day, so the legs already solved hold for the schedule
        // found and no second pass is needed.
        schedule_without_start_time(settings, result, context.view, context.table, order, impedance, x);
    }
    // Straight lines read the stops' sequences, which are complete only after the last leg, so
    // they are made once here.
    if (result.output_lines == 1)
        Route_geometry_builder(network_, settings.output_spatial_reference, true)
            .build(traversal, result, impedance, stops, 0);
    result.messages.insert(result.messages.end(), context.warnings.begin(), context.warnings.end());
    return result;
}

void Route_task::add_leg_directions(
    const Solve_context& context, const Traversal_result& traversal, std::size_t leg, Solved_route& result)
{
    const std::vector<std::int32_t>& order = context.order;
    const std::int32_t from = order[leg - 1];
    const std::int32_t to = order[leg];
    const std::string& length_name = network_->definition().directions.length_attribute_name;
    // One lock covers setting the starting length, writing the items and the reset, so no other
    // solve can change the length in between.
    const std::lock_guard<std::mutex> hold(directions_lock_);
    if (!length_name.empty())
        directions_.set_starting_length(
            context.settings.stops[static_cast<std::size_t>(from)].cumulative_costs[length_name]);
    // The next leg, or the next solve, starts from 0 whatever this one did.
    struct Length_reset
    {
        Directions_generator& generator;
        // The reset is declared after the lock and so destroyed before it: the length returns to 0
        // while the lock is still held, also when generate throws.
        ~Length_reset() { generator.set_starting_length(0.0); }
    } reset { directions_ };
    std::vector<Directions_item> items = directions_.generate(traversal, from, to, order, context.settings);
    result.directions.insert(
        result.directions.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

// Moves the window ends back from the last stop to the first, so that each end leaves time to
// reach the next stop by its own end. It works on a copy, and the context's table stays as it was.
Time_window_table Route_task::tightened_windows(
    const Solve_context& context, Shortest_path_search& search, Traversal_result& traversal)
{
    Time_window_table table = context.table;
    const Route_attribute_lists& solve_lists = context.lists;
    const double x = solve_lists.seconds_per_unit.front();
    Route_attribute_lists lists;
    // Only the impedance is searched for, so its leg cost is the traversal's total at index 0.
    lists.attribute_names = { solve_lists.attribute_names.front() };
    lists.attribute_indices = { solve_lists.attribute_indices.front() };
    lists.seconds_per_unit = { x };
    lists.restriction_names = solve_lists.restriction_names;
    lists.restriction_indices = solve_lists.restriction_indices;
    lists.use_hierarchy = solve_lists.use_hierarchy;
    lists.clocks_valid = true;
    std::vector<Problem> messages;
    const std::vector<std::int32_t>& order = context.order;
    std::vector<Route_stop>& stops = context.settings.stops;
    // With three stops i takes the values 1 and 0, so the end at b has already been tightened when
    // it is used for a.
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        const auto a = static_cast<std::size_t>(order[i]);
        const auto b = static_cast<std::size_t>(order[i + 1]);
        // The largest double marks an open end, which sets no limit on the stop before.
        if (table.window_ends[b] == std::numeric_limits<double>::max())
            continue;
        lists.clocks = { cost_milliseconds(table.window_ends[b], x) };
        // The pair is given in reverse, b before a, with the clock at the latest arrival at b. A
        // failure still names the stops in travel order.
        if (!search.find_path(stops[b], stops[a], lists, traversal, messages, false))
            throw_search_failure(context.cancel, search, stops, order[i], order[i + 1]);
        const double leg_cost = traversal.totals().at(0);
        // With a window of 0 to 60 at a, an end of 70 at b and a leg of 25, the end at a becomes
        // 45. Had the window started at 50, it would become 50, as an end is not moved before its
        // start.
        table.window_ends[a]
            = std::max(table.window_starts[a], std::min(table.window_ends[a], table.window_ends[b] - leg_cost));
    }
    return table;
}

} // namespace Vexa_runtimecore::Network_analyst
