// The route traversal of a found path: its labels in travel order become
// elements with the turn taken onto each edge, the plain cost of every
// accumulated attribute per piece, the source features behind them and the
// avoided restrictions they violate.

#include "network_analyst/search/Shortest_path_search.h"

#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/offset_time.h"
#include "network_analyst/view/attribute_value_number.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// One step in travel order: an edge and the junction at its far end. Edge -1 is a start on a
// junction; junction -1 is an end inside the edge.
struct Path_element
{
    std::int64_t junction;
    std::int64_t edge;
    std::int64_t turn_context;
};

// The clocks and totals of a traversal evaluated forward: attribute k is
// costed at its clock plus its total so far when it is a time.
class Accumulation
{
public:
    // Keeps a reference to the lists, which must outlive this object, but owns its clocks.
    Accumulation(const Route_attribute_lists& lists, std::vector<std::int64_t> clocks)
        : lists_(lists)
        , clocks_(std::move(clocks))
        , totals_(lists.attribute_indices.size(), 0.0)
    { }

    // The cost of one piece for every attribute, added to the totals.
    template <typename Plain, typename Timed>
    std::vector<double> add(const Plain& plain, const Timed& timed)
    {
        // Each piece is priced at the totals left by earlier calls, so pieces must be added in
        // travel order.
        std::vector<double> costs(totals_.size(), 0.0);
        for (std::size_t k = 0; k < totals_.size(); ++k) {
            const std::int32_t attribute = lists_.attribute_indices[k];
            const double seconds = k < lists_.seconds_per_unit.size() ? lists_.seconds_per_unit[k] : -1;
            // An attribute without a valid clock or positive seconds per unit is priced plainly.
            // For a timed one, a total of 5 at 60 seconds per unit asks for the cost 300 seconds
            // after its clock.
            costs[k] = lists_.clocks_valid && seconds > 0 && k < clocks_.size()
                ? timed(attribute, offset_time(false, totals_[k], clocks_[k], seconds))
                : plain(attribute);
            totals_[k] += costs[k];
        }
        return costs;
    }
    const std::vector<double>& totals() const noexcept { return totals_; }

private:
    const Route_attribute_lists& lists_;
    std::vector<std::int64_t> clocks_;
    std::vector<double> totals_;
};

} // namespace

// Joins the halves of best_ into one list of steps, then prices each step again from the origin
// onwards: turn, edge, junction. It reads the labels and location fields the search left behind,
// so it must run before the next initialize clears them.
void Shortest_path_search::build_traversal(const Route_attribute_lists& lists, Traversal_result& result,
    std::vector<Network_analyst_exception::Problem>& messages)
{
    std::vector<std::int64_t> clocks = lists.clocks;
    if (lists.clocks_valid && backward_times_) {
        // best_cost_ covers the cost attribute only, so a departure can be derived for just one
        // clock. The throw comes before the result is reset, which leaves the result untouched.
        if (clocks.size() > 1)
            throw std::runtime_error("Shortest_path_search currently supports only a single cost attribute for "
                                     "backward time-dependent shortest paths.");
        // Evaluated forward from the departure the arrival time implies.
        if (!clocks.empty())
            clocks.front() = offset_time(true, best_cost_, start_time_, seconds_per_unit_);
    }

    std::vector<Path_element> path;
    for (Search_label label = best_[forward_direction]; label; label = label.predecessor())
        path.push_back({ label.junction(), label.edge(), label.turn_context() });
    // The walk over predecessors ran from the meeting back to the origin.
    std::reverse(path.begin(), path.end());
    Search_label backward = best_[backward_direction];
    // Without a forward half the backward one reaches the origin by itself. If it did so at a
    // junction, that junction becomes the first step; if it was cut inside an edge, its junction
    // is -1 and the edge comes first.
    if (path.empty() && backward && backward.junction() != -1)
        path.push_back({ backward.junction(), -1, -1 });
    // Predecessors on this side lie towards the destination, so the walk is already in travel
    // order. A seed on a junction has edge -1 and ends the loop; its junction was added with the
    // step before.
    for (; backward && backward.edge() != -1; backward = backward.predecessor()) {
        // Turn contexts recomputed in travel order.
        const std::int32_t participation = view_->get_turn_participation_type(backward.edge());
        // Type 0 leaves no turn pending, type 1 starts one at this edge, and any other type
        // carries on the context of the step before.
        const std::int64_t turn_context = participation == 0
            ? -1
            : (participation == 1 ? backward.edge() : (path.empty() ? -1 : path.back().turn_context));
        // Travel leaves the edge at the junction where the predecessor stands. A seed on an edge
        // has no predecessor, and the path ends inside that edge.
        const Search_label before = backward.predecessor();
        path.push_back({ before ? before.junction() : -1, backward.edge(), turn_context });
    }

    result.reset(lists.attribute_names);
    Accumulation accumulation(lists, std::move(clocks));
    std::set<std::int32_t> traversed;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Path_element& at = path[i];
        Traversal_element element;
        element.junction_eid = at.junction;
        element.edge_eid = at.edge;
        // The first step has no turn onto it. For later ones the adjacencies are queried again, as
        // a step does not carry the turn that led to it.
        if (i > 0) {
            const Path_element& previous = path[i - 1];
            if (previous.junction != -1)
                view_->query_traversable_adjacencies(
                    previous.junction, previous.edge, previous.turn_context, true, top_level_, adjacencies_);
            else
                adjacencies_.clear();
            bool turn_found = false;
            for (const Gdb::Traversable_adjacency& adjacency : adjacencies_) {
                // Only the first match supplies the turn, the same choice meet_at_location makes
                // when it prices one.
                if (adjacency.edge_eid == at.edge && !turn_found) {
                    turn_found = true;
                    if (adjacency.turn_eid > 0)
                        element.turn_eid = adjacency.turn_eid;
                }
                // Edges the route passes without taking are reported as neighbours for directions.
                // The next path edge is left out too, since it can also start at this junction.
                if (lists.return_directions && adjacency.edge_eid != at.edge
                    && (i + 1 == path.size() || adjacency.edge_eid != path[i + 1].edge))
                    result.add_adjacent_source_object(view_->get_source_object_for_edge(adjacency.edge_eid));
            }
        }
        if (element.turn_eid != -1) {
            const std::int64_t turn = element.turn_eid;
            element.turn_source = view_->get_source_object_for_turn(turn);
            element.turn_costs = accumulation.add([&](std::int32_t a) { return view_->get_turn_cost(turn, a); },
                [&](std::int32_t a, std::int64_t time) { return view_->get_turn_cost_at_time(turn, a, time, 0); });
            element.turn_violated_restrictions = violated_restrictions(Gdb::turn_element, turn, lists, traversed);
        } else {
            // Zeros keep one entry per attribute when there is no turn, and the totals stay as
            // they are.
            element.turn_costs.assign(lists.attribute_indices.size(), 0.0);
        }
        // The whole edge, unless a stop lies on it. A path of one edge is cut at both ends: stops
        // at 0.25 and 0.75 give 0.25 to 0.75.
        Gdb::Edge_range range { at.edge, 0, 1 };
        if (i == 0 && !location_is_junction_[forward_direction] && at.edge != -1)
            range.from_position = position_on(at.edge, forward_direction);
        if (i + 1 == path.size() && !location_is_junction_[backward_direction] && at.edge != -1)
            range.to_position = position_on(at.edge, backward_direction);
        if (at.edge != -1) {
            element.from_position = range.from_position;
            element.to_position = range.to_position;
            element.edge_source = view_->get_source_object_range_for_edge(range);
            element.edge_costs = accumulation.add([&](std::int32_t a) { return view_->get_edge_cost(range, a); },
                [&](std::int32_t a, std::int64_t time) { return view_->get_edge_cost_at_time(range, a, time, 0); });
            element.edge_violated_restrictions = violated_restrictions(Gdb::edge_element, at.edge, lists, traversed);
        } else {
            element.edge_costs.assign(lists.attribute_indices.size(), 0.0);
        }
        if (at.junction != -1) {
            const std::int64_t junction = at.junction;
            element.junction_source = view_->get_source_object_for_junction(junction);
            if (i == 0 && at.edge == -1 && departs_free_)
                element.junction_costs.assign(lists.attribute_indices.size(), 0.0);
            else
                element.junction_costs
                    = accumulation.add([&](std::int32_t a) { return view_->get_junction_cost(junction, a); },
                        [&](std::int32_t a, std::int64_t time) {
                            return view_->get_junction_cost_at_time(junction, a, time, 0);
                        });
            element.junction_violated_restrictions
                = violated_restrictions(Gdb::junction_element, junction, lists, traversed);
        } else {
            element.junction_costs.assign(lists.attribute_indices.size(), 0.0);
        }
        // Copied first, because the next line moves the element away.
        const Gdb::Source_object edge_source { element.edge_source.source_index, element.edge_source.object_id };
        result.elements.push_back(std::move(element));
        result.add_traversed_source_object(edge_source);
    }
    // Run once, after the loop has gathered every source object and the totals are final.
    result.run_source_queries(accumulation.totals());
    // The numbers sent are positions in the restriction lists, not attribute indices; the set
    // keeps them unique and ascending.
    if (!traversed.empty())
        messages.push_back({ 20, std::vector<std::int32_t>(traversed.begin(), traversed.end()) });
}

// Returns the names for this one element, while traversed gathers positions over the whole path.
std::vector<std::string> Shortest_path_search::violated_restrictions(
    std::int32_t element_type, std::int64_t eid, const Route_attribute_lists& lists, std::set<std::int32_t>& traversed)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k < lists.restriction_indices.size(); ++k) {
        const std::int32_t attribute = lists.restriction_indices[k];
        const auto value = Gdb::number_of_attribute_value(view_->get_attribute_value(element_type, eid, attribute));
        // A value that is not a number counts as 0, meaning no violation. A non-zero value is
        // listed at a penalty factor of 1.3 but not at 1.0 or below.
        if (value.value_or(0) != 0 && view_->get_restriction_attribute_penalty_factor(attribute) > 1.0) {
            // A restriction without a name still adds an empty string, so the violation is not
            // lost from the list.
            names.push_back(k < lists.restriction_names.size() ? lists.restriction_names[k] : std::string());
            traversed.insert(static_cast<std::int32_t>(k));
        }
    }
    return names;
}

} // namespace Vexa_runtimecore::Network_analyst
