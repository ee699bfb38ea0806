/*
 * Seeds a label store for each of the two stops, then repeatedly takes a label from the current
 * side, tests it for stopping and expands it over the edges beyond its junction. A path is found
 * when a label reaches the other stop, where it is trimmed to that stop, or, with static costs,
 * when both sides hold a label on the same node. Either way the result lands in best_, best_cost_
 * and best_key_, from which the traversal is built. Paired state is indexed by side, 0 forward and
 * 1 backward, and initialize must reset it before each search.
 */
#include "network_analyst/search/Shortest_path_search.h"

#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/offset_time.h"
#include "network_analyst/search/Adjacency_step.h"
#include "network_analyst/search/Location_entries.h"

#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

constexpr double largest = std::numeric_limits<double>::max();

Search_node node_template(
    std::int64_t junction, std::int64_t edge, std::int64_t turn_context, std::int32_t level, Label_id predecessor)
{
    return { junction, edge, turn_context, level, predecessor };
}

} // namespace

// The view is held by pointer and must outlive this object; the junction set is copied.
Shortest_path_search::Shortest_path_search(
    Gdb::Transportation_network_view& view, const std::unordered_set<std::int64_t>& hierarchy_junctions)
    : view_(&view)
    , given_junctions_(hierarchy_junctions)
{ }

// Returns before build_traversal when a stop cannot be seeded, the flag is set or no meeting was
// recorded, so result and messages then stay as they were.
bool Shortest_path_search::find_path(const Route_stop& first, const Route_stop& second, Route_attribute_lists& lists,
    Traversal_result& result, std::vector<Network_analyst_exception::Problem>& messages, bool forward)
{
    cancelled_ = false;
    if (!initialize(first, second, lists, forward))
        return false;
    // Ends when the side whose turn it is has no labels left, even if the other side still has
    // some.
    while (!stores_[current_].empty()) {
        if (cancel_ != nullptr && cancel_->load(std::memory_order_acquire)) {
            cancelled_ = true;
            return false;
        }
        const Search_label label = stores_[current_].pop();
        if (should_stop(label))
            break;
        update_level_cap(label);
        expand(label);
        // Static costs alternate the sides label by label. In a timed search without hierarchy the
        // time side goes on until its store is empty; with hierarchy the other side goes first and
        // hands over once its cap is down to level 1 or its store is empty.
        if (!time_dependent_ || stores_[current_].empty())
            current_ = 1 - current_;
        else if (!use_hierarchy_ || (current_ == other_side_ && level_cap_[current_] <= 1))
            current_ = time_side_;
    }
    // A meeting at a stop fills one half of best_ and clears the other, so either half alone is a
    // path.
    if (!best_[0] && !best_[1])
        return false;
    build_traversal(lists, result, messages);
    return true;
}

bool Shortest_path_search::initialize(
    const Route_stop& first, const Route_stop& second, const Route_attribute_lists& lists, bool forward)
{
    for (int d = 0; d < 2; ++d) {
        stores_[d].clear();
        priced_[d].clear();
        start_elements_[d].clear();
        location_is_junction_[d] = false;
        location_position_[d] = 0;
        best_[d] = {};
        transitions_[d] = 0;
        examined_[d] = 0;
    }
    hierarchy_junctions_.clear();
    departs_free_ = false;
    best_cost_ = largest;
    best_key_ = largest;

    use_hierarchy_ = lists.use_hierarchy;
    // A network without hierarchy ranges has one level: nothing to cap.
    const auto& ranges = view_->index().schema().edge_hierarchy_ranges;
    top_level_ = use_hierarchy_ && !ranges.empty() ? ranges.back().second : INT_MAX;
    level_cap_ = { top_level_, top_level_ };

    // The first stop is seeded on the time side, so the clock runs from the origin in a forward
    // search and from the destination otherwise.
    time_side_ = forward ? forward_direction : backward_direction;
    other_side_ = 1 - time_side_;
    backward_times_ = time_side_ == backward_direction;
    // With hierarchy and time dependence the other side must run first: it collects the junctions
    // that the time side consults in expand.
    current_ = use_hierarchy_ ? other_side_ : time_side_;

    const bool clocks = lists.clocks_valid && !lists.clocks.empty();
    start_time_ = clocks ? lists.clocks.front() : 0;
    cost_attribute_ = lists.attribute_indices.empty() ? -1 : lists.attribute_indices.front();
    seconds_per_unit_ = lists.seconds_per_unit.empty() ? -1 : lists.seconds_per_unit.front();
    // A clock alone is not enough: an attribute without positive seconds per unit, such as a
    // distance, is priced as static.
    time_dependent_ = clocks && seconds_per_unit_ > 0;

    // The order matters when both stops share a junction or an edge. The meeting is found while
    // the first stop is seeded, so the second one's start elements must already be there, and a
    // timed search accepts meetings on the time side only.
    if (!seed_location(second, other_side_) || !seed_location(first, time_side_))
        return false;
    // Copied because expand adds to the set; given_junctions_ stays unchanged for the next search.
    if (use_hierarchy_)
        hierarchy_junctions_ = given_junctions_;
    return true;
}

// Places one stop on side d, as a junction or as a stretch of each directed edge its curb approach
// admits. The location fields are set before the seeding calls because meet_at_location reads
// them. False means the stop offers no way in, and the search ends before its first label.
bool Shortest_path_search::seed_location(const Route_stop& location, int d)
{
    const Location_entries at(*view_, location.network_location);
    location_is_junction_[d] = at.on_junction;
    location_position_[d] = 0;
    const bool timed = timed_in(d);
    if (at.on_junction)
        seed_junction(at.junction, d, timed);
    // A stop at an edge's end whose junction cannot be passed still has its
    // edge.
    if (at.at_edge_end && stores_[d].empty())
        location_is_junction_[d] = false;
    else
        departs_free_ = at.at_edge_end && d == forward_direction;
    if (!location_is_junction_[d]) {
        location_position_[d] = at.along.position;
        const std::int32_t approach = location.curb_approach == 3 ? location.chosen_approach : location.curb_approach;
        const bool right = location.network_location.side_of_edge;
        if (Location_entries::admits(approach, right, true))
            seed_edge_entry(at.along, d, timed);
        if (Location_entries::admits(approach, right, false))
            seed_edge_entry(at.against, d, timed);
    }
    return !stores_[d].empty() && !start_elements_[d].empty();
}

void Shortest_path_search::seed_junction(std::int64_t junction, int d, bool timed)
{
    const double factor = view_->junction_is_traversable(junction);
    if (factor < 0)
        return;
    const double cost = junction_cost(junction, { timed, 0 });
    if (cost < 0)
        return;
    // The key carries the penalty and the cost does not: cost 2 at factor 1.5 gives key 3 and cost
    // 2. Level INT_MAX lies above any finite cap, so update_level_cap does not count the seed.
    const Search_label label = stores_[d].offer(cost * factor, node_template(junction, -1, -1, INT_MAX, 0));
    if (!label)
        return;
    label.set_cost(cost);
    label.set_predecessor({});
    start_elements_[d].insert(junction);
    // True when the other stop was seeded on this same junction; the path is then this one label.
    if (meet_at_location(label, { -1, 0, 1 }, d))
        record_best(label, d);
}

void Shortest_path_search::seed_edge_entry(const Gdb::Edge_position& entry, int d, bool timed)
{
    const Gdb::Traversable_edge_range stretch = view_->get_traversable_edge_range(entry);
    // A stretch of no length is refused only when it touches neither end of the edge, since a stop
    // exactly at an end may still pass its junction.
    if (stretch.factor < 0
        || (!stretch.reaches_start && !stretch.reaches_end && stretch.from_position == stretch.to_position))
        return;
    const bool forward = d == forward_direction;
    // The end facing away from the search is moved to the stop. With the whole edge open, a stop
    // at 0.3 seeds 0.3 to 1 on the forward side and 0 to 0.3 on the backward side.
    Gdb::Edge_range range { stretch.eid, stretch.from_position, stretch.to_position };
    (forward ? range.from_position : range.to_position) = entry.position;
    const double edge = edge_cost(range, { timed, 0 });
    if (edge < 0)
        return;
    const auto [from_junction, to_junction] = view_->get_from_to_junctions(range.eid);
    std::int64_t junction = forward ? to_junction : from_junction;
    double cost = 0;
    double junction_key = 0;
    // The junction counts only if the open stretch runs up to it; otherwise the factor stays -1.
    const double factor
        = (forward ? stretch.reaches_end : stretch.reaches_start) ? view_->junction_is_traversable(junction) : -1;
    if (factor >= 0)
        cost = junction_cost(junction, { timed, edge });
    // The label is kept without a junction: expand will not continue it, but the other stop may
    // lie on this same stretch.
    if (factor < 0 || cost < 0) {
        junction = -1;
        cost = 0;
    } else {
        junction_key = factor * cost;
    }
    const std::int64_t turn_context = view_->get_turn_participation_type(range.eid) == 1 ? range.eid : -1;
    // Edge and junction are weighted separately: an edge of 10 at factor 2 and a junction of 3 at
    // factor 1 give key 23 and cost 13.
    const Search_label label = stores_[d].offer(
        junction_key + stretch.factor * edge, node_template(junction, range.eid, turn_context, INT_MAX, 0));
    if (!label)
        return;
    label.set_cost(cost + edge);
    label.set_predecessor({});
    start_elements_[d].insert(range.eid);
    if (meet_at_location(label, range, d))
        record_best(label, d);
}

bool Shortest_path_search::should_stop(const Search_label& label) const
{
    // Labels still to come have no lower key, so none can beat the best path. In a timed search
    // this holds for the time side only, as the other side never records a path.
    if ((!time_dependent_ || current_ == time_side_) && label.key() >= best_key_)
        return true;
    if (time_dependent_ || !label.has_predecessor() || label.junction() == -1 || !is_clear_of_turn(label))
        return false;
    // A negative heap position means the other side has already taken its label for this node, so
    // both sides are done with it and best_ stands.
    const Search_label other = stores_[1 - current_].find(label.node());
    return other && other.heap_position() < 0;
}

// Narrows a side to the upper levels once it has found enough of them. A transition is a label
// below the cap whose predecessor is at or above it. With at least 16 transitions and 2000
// examined labels the cap drops by one, say from 3 to 2, and both counts restart. A cap of 1 is
// not lowered further, and no cap is raised during a search.
void Shortest_path_search::update_level_cap(const Search_label& label)
{
    const int d = current_;
    if (!use_hierarchy_ || level_cap_[d] <= 1 || label.level() > level_cap_[d])
        return;
    ++examined_[d];
    if (label.has_predecessor() && label.predecessor().level() >= level_cap_[d] && label.level() < level_cap_[d]
        && is_clear_of_turn(label))
        ++transitions_[d];
    if (transitions_[d] >= transition_threshold && examined_[d] >= examined_threshold) {
        --level_cap_[d];
        transitions_[d] = 0;
        examined_[d] = 0;
    }
}

// Offers a label for each edge beyond the junction to the same side's store, then tests the
// accepted ones against the other stop and, with static costs, against the other side's labels.
// Labels that cannot beat best_key_ or have no junction end here.
void Shortest_path_search::expand(const Search_label& label)
{
    const int d = current_;
    if (label.key() >= best_key_ || label.junction() == -1)
        return;
    // In a timed hierarchical search the other side notes the junctions it expands, and the time
    // side may use every level again at those and at the given ones. Without this a capped time
    // side could fail to leave the main roads near the other stop.
    std::int32_t level_limit = level_cap_[d];
    if (use_hierarchy_ && time_dependent_) {
        if (d == other_side_)
            hierarchy_junctions_.insert(label.junction());
        else if (level_cap_[d] < top_level_ && hierarchy_junctions_.count(label.junction()) != 0)
            level_limit = top_level_;
    }
    const bool timed = timed_in(d);
    // The label's edge and turn context are its node's; its cost, key and
    // junction are read where they are used, as a self-loop may change them.
    const std::int64_t label_turn_context = label.turn_context();
    // With static costs, no turns at the junction and no turn pending, an
    // edge priced from an earlier label on this junction (of no greater
    // key) would be refused now: it is skipped, and a junction whose every
    // place is priced or closed is not queried at all.
    std::uint32_t* priced = !time_dependent_ && label_turn_context == -1 ? &priced_[d].of(label.junction()) : nullptr;
    if (priced != nullptr && Junction_marks::all_settled(*priced))
        return;
    view_->query_traversable_adjacencies(
        label.junction(), label.edge(), label_turn_context, d == forward_direction, level_limit, adjacencies_);
    // A turn makes the price depend on the edge arrived by, so the marks cannot serve here. This
    // is known only after the query.
    if (view_->junction_has_turns())
        priced = nullptr;
    // Read now: a meeting test queries another junction.
    const std::int32_t places = view_->place_count();
    if (priced != nullptr)
        Junction_marks::settle(*priced, view_->closed_places(), -1);
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies_) {
        // Readies the stores for the lookups below; the opposite one is searched only when costs
        // are static.
        stores_[d].prefetch(adjacency.edge_eid);
        if (!time_dependent_)
            stores_[1 - d].prefetch(adjacency.edge_eid);
    }
    // The cost and factor of the label's junction, which a meeting of the
    // two sides counts once; read when a meeting is first tested.
    double shared_cost = 0;
    double shared_factor = -1;
    Adjacency_step step;
    const auto turn = [&](std::int64_t eid, double before) { return turn_cost(eid, { timed, before }); };
    const auto edge = [&](const Gdb::Edge_range& range, double before) { return edge_cost(range, { timed, before }); };
    const auto junction = [&](std::int64_t eid, double before) { return junction_cost(eid, { timed, before }); };
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies_) {
        if (priced != nullptr && Junction_marks::already_priced(*priced, adjacency.record))
            continue;
        if (!step.price(adjacency, label.cost(), turn, edge, junction))
            continue;
        const Gdb::Edge_range range { adjacency.edge_eid, adjacency.from_position, adjacency.to_position };
        const std::int64_t turn_context = next_turn_context(
            view_->get_turn_participation_type(adjacency.edge_eid), adjacency.edge_eid, label_turn_context);
        const Search_label next = stores_[d].offer(step.key_after(label.key()),
            node_template(step.junction, adjacency.edge_eid, turn_context, adjacency.hierarchy_level, label.id()));
        if (!next)
            continue;
        // The node template serves new labels only. An accepted offer may improve an existing
        // label whose junction a meeting had set to -1, so these fields are written each time.
        next.set_junction(step.junction);
        next.set_cost(step.cost_after(label.cost()));
        next.set_predecessor(label);
        if (meet_at_location(next, range, d) && next.key() < best_key_)
            record_best(next, d);
        if (time_dependent_ || next.junction() == -1 || !is_clear_of_turn(next))
            continue;
        const Search_label other = stores_[1 - d].find(next.node());
        // A label trimmed to the other location, or one whose far junction
        // that side could not pass, does not continue this one.
        if (!other || other.junction() == -1)
            continue;
        if (shared_factor < 0) {
            shared_cost = view_->get_junction_cost(label.junction(), cost_attribute_);
            shared_factor = view_->junction_is_traversable(label.junction());
        }
        // The other label already contains this edge, so only the turn onto it is added, and the
        // junction both labels paid for is taken off once: keys 10 and 7, a turn of 1 and a shared
        // junction of 2 give 16.
        const double candidate = other.key() + label.key() + step.turn_key - shared_factor * shared_cost;
        if (candidate < best_key_) {
            best_key_ = candidate;
            best_cost_ = label.cost() + step.turn + other.cost() - shared_cost;
            // The label is kept rather than its successor, because the edge between them belongs
            // to the other half.
            best_[d] = label;
            best_[1 - d] = other;
        }
    }
    // Settled only after the loop, which reads these marks to skip edges; doing it earlier could
    // skip this label's own.
    if (priced != nullptr)
        Junction_marks::settle(*priced, 0, places);
}

// True when the label reaches the other stop. At a junction the label stays as it is; on an edge
// it is cut at the stop and priced again, which changes its cost, key and junction.
bool Shortest_path_search::meet_at_location(const Search_label& label, const Gdb::Edge_range& range, int d)
{
    const int other = 1 - d;
    if (time_dependent_ && d != time_side_)
        return false;
    if (location_is_junction_[other])
        return label.junction() != -1 && start_elements_[other].count(label.junction());
    const std::int64_t e = label.edge();
    if (e == -1 || !start_elements_[other].count(e))
        return false;
    // Only a seed on an edge is cut by both stops: an origin at 0.2 and a destination at 0.7 give
    // f 0.2 and g 0.7. A label that came over a junction keeps its entering end at 0 or 1.
    const bool start_of_edge_location = !label.has_predecessor() && !location_is_junction_[d];
    double f = 0;
    double g = 1;
    if (d == backward_direction || start_of_edge_location) {
        f = position_on(e, forward_direction);
        if (range.from_position > f)
            return false;
    }
    if (d == forward_direction || start_of_edge_location) {
        g = position_on(e, backward_direction);
        if (g > range.to_position)
            return false;
    }
    // The origin lies past the destination in travel direction, so this edge alone cannot join
    // them.
    if (f > g)
        return false;
    const bool timed = timed_in(d);
    double base_cost = 0;
    double base_key = 0;
    // The label's own figures cover the full edge and its far junction, so the sum is rebuilt from
    // the predecessor and the turn. The query uses top_level_ so that a lowered cap cannot hide
    // the edge.
    if (const Search_label predecessor = label.predecessor()) {
        base_cost = predecessor.cost();
        base_key = predecessor.key();
        view_->query_traversable_adjacencies(predecessor.junction(), predecessor.edge(), predecessor.turn_context(),
            d == forward_direction, top_level_, meeting_adjacencies_);
        for (const Gdb::Traversable_adjacency& adjacency : meeting_adjacencies_) {
            if (adjacency.edge_eid != e)
                continue;
            if (adjacency.turn_eid > 0) {
                const double turn = turn_cost(adjacency.turn_eid, { timed, predecessor.cost() });
                base_cost += turn;
                base_key += adjacency.turn_factor * turn;
            }
            break;
        }
    }
    const double partial = edge_cost({ e, f, g }, { timed, base_cost });
    const double factor = view_->get_traversable_edge_range({ e, f }).factor;
    // Junction -1 keeps expand from continuing past the stop. Offering the same node again is how
    // the trimmed key reaches the store.
    label.set_junction(-1);
    label.set_cost(base_cost + partial);
    stores_[d].offer(base_key + factor * partial, label.node());
    return true;
}

// Records a path held by side d alone, hence the cleared other half. On equal keys the earlier
// path stays.
void Shortest_path_search::record_best(const Search_label& label, int d)
{
    if (!(label.key() < best_key_))
        return;
    best_[d] = label;
    best_[1 - d] = {};
    best_cost_ = label.cost();
    best_key_ = label.key();
}

// The stored position runs along the edge's own line: 0.2 becomes 0.8 on the directed edge that
// runs against it.
double Shortest_path_search::position_on(std::int64_t edge, int d) const
{
    return view_->get_edge_direction(edge) ? location_position_[d] : 1 - location_position_[d];
}

// A cost of 5 at 60 seconds per unit lies 300 seconds from start_time_, later in a forward search
// and earlier in a backward one.
std::int64_t Shortest_path_search::time_after(double cost) const
{
    return offset_time(backward_times_, cost, start_time_, seconds_per_unit_);
}

// costing.before is the path's cost up to this element and fixes the time asked for; untimed
// pricing ignores it. edge_cost and turn_cost work the same way.
double Shortest_path_search::junction_cost(std::int64_t junction, Costing costing)
{
    return costing.timed ? view_->get_junction_cost_at_time(
               junction, cost_attribute_, time_after(costing.before), backward_times_ ? 1 : 0)
                         : view_->get_junction_cost(junction, cost_attribute_);
}

double Shortest_path_search::edge_cost(const Gdb::Edge_range& range, Costing costing)
{
    return costing.timed
        ? view_->get_edge_cost_at_time(range, cost_attribute_, time_after(costing.before), backward_times_ ? 1 : 0)
        : view_->get_edge_cost(range, cost_attribute_);
}

double Shortest_path_search::turn_cost(std::int64_t turn, Costing costing)
{
    return costing.timed
        ? view_->get_turn_cost_at_time(turn, cost_attribute_, time_after(costing.before), backward_times_ ? 1 : 0)
        : view_->get_turn_cost(turn, cost_attribute_);
}

} // namespace Vexa_runtimecore::Network_analyst
