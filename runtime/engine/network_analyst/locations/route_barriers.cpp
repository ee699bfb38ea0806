/*
 * Turns point, line and polygon barriers into blocked elements and cost adjustments of a network.
 * prepare_barriers drives it: the locator places the barriers, apply_point_barriers and
 * apply_line_barriers then read those locations and append to the caller's lists, and
 * build_hierarchy_junctions widens the junctions gathered near the barriers when the hierarchy is
 * used. The near set is shared by the three apply calls and must be filled before it is widened.
 * Unlocated point barriers and names that match no cost attribute end up in errors as barrier
 * indices; a network without elements throws.
 */
#include "network_analyst/locations/route_barriers.h"

#include "network_analyst/locations/Network_locator.h"
#include "network_analyst/locations/problem_lists.h"
#include "network_analyst/network/network_enumerations.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// Problem kinds; those for line and polygon barriers are passed in by prepare_barriers instead, as
// one function serves both.
constexpr std::int32_t unlocated_point_barriers = 4;
constexpr std::int32_t invalid_added_costs = 5;
constexpr std::int32_t no_hierarchy_attribute = 21;
// Bounds of the breadth-first walk around a junction near a barrier, in steps outwards and in
// junctions found.
constexpr std::int32_t hierarchy_levels = 15;
constexpr std::int32_t hierarchy_junctions_per_barrier = 100;

// The index of a cost attribute of that name, -1 for any other name.
std::int32_t cost_attribute_index(const Gdb::Transportation_network_definition& network, const std::string& name)
{
    const std::int32_t index = network.attribute_index(name);
    if (index < 0 || network.attributes[static_cast<std::size_t>(index)].usage_type != Gdb::cost_usage)
        return -1;
    return index;
}

void add_ends(Gdb::Transportation_network_view& view, std::int64_t eid, Junction_set* near)
{
    if (!near)
        return;
    const auto [from, to] = view.get_from_to_junctions(eid);
    near->insert(from);
    near->insert(to);
}

} // namespace

void apply_point_barriers(Gdb::Transportation_network_view& view, const std::vector<Point_barrier>& barriers,
    Gdb::Barrier_elements& blocked, Gdb::Cost_adjustments& adjustments, Junction_set* near, Problems& errors)
{
    const Gdb::Transportation_network_definition& network = view.network().definition();
    std::vector<std::int32_t> unlocated;
    std::vector<std::int32_t> invalid;
    for (std::size_t b = 0; b < barriers.size(); ++b) {
        const Point_barrier& barrier = barriers[b];
        const auto index = static_cast<std::int32_t>(b);
        if (barrier.located == 0) {
            unlocated.push_back(index);
            continue;
        }
        const Network_location& at = barrier.network_location;
        // A source index outside the network's sources counts as not an edge source and goes on to
        // the junction lookup below; the bounds have to be tested before sources is indexed.
        const bool edge_source = at.source_index >= 0
            && static_cast<std::size_t>(at.source_index) < network.sources.size()
            && network.sources[static_cast<std::size_t>(at.source_index)].element_type == Gdb::edge_element;
        // Lists the barrier at most once however many of its names are bad; the good names still
        // take effect.
        bool reported = false;
        // Cost adjustments of the barrier's valid names, in name order.
        const auto for_each_cost = [&](const auto& add) {
            for (const auto& [name, value] : barrier.added_costs) {
                const std::int32_t attribute = cost_attribute_index(network, name);
                if (attribute >= 0)
                    add(attribute, value);
                else if (!reported) {
                    invalid.push_back(index);
                    reported = true;
                }
            }
        };
        if (edge_source) {
            const auto positions
                = view.get_edges_for_source_object({ at.source_index, at.source_object_id, at.position }, true);
            for (const Gdb::Edge_position& position : positions) {
                // Checks the eid, with the view's invalid-argument error.
                const bool along = view.get_edge_direction(position.eid);
                // Ends are gathered before the curb approach is weighed, so an edge the barrier
                // leaves alone still counts as near.
                add_ends(view, position.eid, near);
                // With side_of_edge true, approach 1 acts on the against edge and approach 2 on
                // the along edge; other approaches act on either.
                const bool acts = barrier.curb_approach == 1 ? along != at.side_of_edge
                    : barrier.curb_approach == 2             ? along == at.side_of_edge
                                                             : true;
                if (!acts)
                    continue;
                if (barrier.barrier_type == 0)
                    blocked.edge_points.push_back(position);
                else
                    for_each_cost([&](std::int32_t attribute, double value) {
                        adjustments.edge_points.push_back(
                            { position.eid, position.position, { attribute, Gdb::add_cost, value } });
                    });
            }
            continue;
        }
        // Reached for sources that are not edge sources: the barrier sits on one junction, where
        // curb approach plays no part.
        const std::int64_t junction = view.get_junction_for_source_object({ at.source_index, at.source_object_id });
        if (near)
            near->insert(junction);
        if (barrier.barrier_type == 0)
            blocked.junctions.push_back(junction);
        else
            for_each_cost([&](std::int32_t attribute, double value) {
                adjustments.junctions.push_back({ junction, attribute, Gdb::add_cost, value });
            });
    }
    append_problem(errors, unlocated_point_barriers, std::move(unlocated));
    append_problem(errors, invalid_added_costs, std::move(invalid));
}

// Line and polygon barriers share this, told apart by the problem kinds passed in. A barrier type
// of 0 blocks what is covered; other types scale costs, with one adjustment per valid name and
// covered element. Entries are appended without removing duplicates, so overlapping barriers can
// list an element twice.
void apply_line_barriers(Gdb::Transportation_network_view& view, const std::vector<Line_barrier>& barriers,
    std::int32_t invalid_kind, std::int32_t empty_kind, Gdb::Barrier_elements& blocked,
    Gdb::Cost_adjustments& adjustments, Junction_set* near, Problems& errors, Problems& warnings)
{
    const Gdb::Transportation_network_definition& network = view.network().definition();
    std::vector<std::int32_t> invalid;
    std::vector<std::int32_t> empty;
    for (std::size_t b = 0; b < barriers.size(); ++b) {
        const Line_barrier& barrier = barriers[b];
        const auto index = static_cast<std::int32_t>(b);
        // Near junctions once per barrier, whatever the number of names.
        const auto add_near = [&] {
            if (!near)
                return;
            near->insert(barrier.covered_junctions.begin(), barrier.covered_junctions.end());
            for (const std::int32_t edge : barrier.covered_edges)
                add_ends(view, edge, near);
            for (const Gdb::Edge_range& range : barrier.covered_edge_ranges)
                add_ends(view, range.eid, near);
        };
        if (barrier.barrier_type != 0) {
            // Stays true until a valid name is met, so a scaling barrier without one adds no near
            // junctions, while a second valid name does not repeat the gathering.
            bool first = true;
            bool reported = false;
            for (const auto& [name, factor] : barrier.scaled_costs) {
                const std::int32_t attribute = cost_attribute_index(network, name);
                if (attribute < 0) {
                    if (!reported)
                        invalid.push_back(index);
                    reported = true;
                    continue;
                }
                const Gdb::Cost_adjustment scale { attribute, Gdb::scale_cost, factor };
                for (const std::int32_t junction : barrier.covered_junctions)
                    adjustments.junctions.push_back({ junction, attribute, scale.type, factor });
                for (const std::int32_t edge : barrier.covered_edges)
                    adjustments.edges.push_back({ edge, scale });
                for (const Gdb::Edge_range& range : barrier.covered_edge_ranges)
                    adjustments.edge_ranges.push_back({ range, scale });
                if (first)
                    add_near();
                first = false;
            }
        } else {
            blocked.junctions.insert(
                blocked.junctions.end(), barrier.covered_junctions.begin(), barrier.covered_junctions.end());
            blocked.edges.insert(blocked.edges.end(), barrier.covered_edges.begin(), barrier.covered_edges.end());
            blocked.edge_ranges.insert(
                blocked.edge_ranges.end(), barrier.covered_edge_ranges.begin(), barrier.covered_edge_ranges.end());
            add_near();
        }
        // Tested for both kinds of barrier type; covering nothing gives a warning, not an error.
        if (barrier.covered_junctions.empty() && barrier.covered_edges.empty() && barrier.covered_edge_ranges.empty())
            empty.push_back(index);
    }
    append_problem(errors, invalid_kind, std::move(invalid));
    append_problem(warnings, empty_kind, std::move(empty));
}

// Walks breadth-first from each near junction with its own seen set and limits, then merges the
// result, so a start already reached by another walk still gets its full allowance. The starts
// themselves are part of the result, and earlier contents of hierarchy_junctions are dropped.
void build_hierarchy_junctions(
    Gdb::Transportation_network_view& view, const Junction_set& near, Junction_set& hierarchy_junctions)
{
    hierarchy_junctions.clear();
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    for (const std::int64_t start : near) {
        Junction_set seen { start };
        std::deque<std::int64_t> queue { start };
        std::int32_t level = 0;
        std::int32_t found = 0;
        // Junctions left in the current layer: the start is a layer of 1, and if it yields 3 new
        // junctions, level becomes 1 and layer_left 3.
        std::size_t layer_left = 1;
        while (!queue.empty()) {
            const std::int64_t junction = queue.front();
            queue.pop_front();
            // Checked per junction, not per neighbour, so the count can overshoot: at 99 found, a
            // junction with 4 new neighbours ends at 103. Once a limit is hit the queue merely
            // drains. Levels 0 to 14 expand, which reaches up to 15 steps out.
            if (level < hierarchy_levels && found < hierarchy_junctions_per_barrier) {
                view.query_traversable_adjacencies(
                    junction, -1, -1, true, std::numeric_limits<std::int32_t>::max(), adjacencies);
                for (const Gdb::Traversable_adjacency& adjacency : adjacencies)
                    if (seen.insert(adjacency.far_junction_eid).second) {
                        // Just first sightings are queued, so cycles neither repeat work nor use
                        // up the found limit.
                        queue.push_back(adjacency.far_junction_eid);
                        ++found;
                    }
            }
            if (--layer_left == 0) {
                ++level;
                layer_left = queue.size();
            }
        }
        hierarchy_junctions.insert(seen.begin(), seen.end());
    }
}

void prepare_barriers(const std::shared_ptr<Gdb::Transportation_network>& network, Route_settings& settings,
    Gdb::Barrier_elements& blocked, Gdb::Cost_adjustments& adjustments, Junction_set& hierarchy_junctions,
    Problems& errors, Problems& warnings)
{
    Gdb::Transportation_network_view view(network, 3);
    if (view.junction_count() == 0 && view.edge_eid_count() == 0 && view.turn_count() == 0)
        throw Network_analyst_exception(3, "Invalid network.", errors);
    Network_locator locator(view, settings.impedance_attribute_name, settings.input_spatial_reference,
        settings.output_spatial_reference, settings.bearing, settings.bearing_tolerance,
        { settings.look_ahead[0], settings.look_ahead[1] });
    // Locating comes before applying, because the apply functions read the located flag, the
    // network locations and the covered elements from these same lists.
    if (!settings.point_barriers.empty())
        locator.locate_point_barriers(settings.point_barriers, settings.relocate_barriers);
    if (!settings.polyline_barriers.empty())
        locator.locate_line_and_polygon_barriers(settings.polyline_barriers, settings.relocate_barriers);
    if (!settings.polygon_barriers.empty())
        locator.locate_line_and_polygon_barriers(settings.polygon_barriers, settings.relocate_barriers);
    Junction_set near_set;
    // Null without the hierarchy, which turns off the near gathering in the apply functions.
    Junction_set* near = settings.use_hierarchy ? &near_set : nullptr;
    apply_point_barriers(view, settings.point_barriers, blocked, adjustments, near, errors);
    apply_line_barriers(view, settings.polyline_barriers, 6, 7, blocked, adjustments, near, errors, warnings);
    apply_line_barriers(view, settings.polygon_barriers, 8, 9, blocked, adjustments, near, errors, warnings);
    // hierarchy_junctions keeps whatever the caller passed in here, and likewise when the network
    // has no hierarchy attribute; build_hierarchy_junctions is what clears it.
    if (!settings.use_hierarchy)
        return;
    const auto& attributes = network->definition().attributes;
    const bool has_hierarchy = std::any_of(attributes.begin(), attributes.end(),
        [](const Gdb::Evaluated_network_attribute& attribute) { return attribute.usage_type == Gdb::hierarchy_usage; });
    if (!has_hierarchy)
        warnings.push_back({ no_hierarchy_attribute, {} });
    else
        build_hierarchy_junctions(view, near_set, hierarchy_junctions);
}

} // namespace Vexa_runtimecore::Network_analyst
