/*
 * Fills the matrix in two phases that share this object's state. The backward phase registers
 * where each destination can be met (junction targets, edge targets and, with a hierarchy,
 * buckets), and then one forward search per origin tests each label it pops against those maps.
 * Labels carry two sums: the key, weighted by traversal factors, orders the search and picks the
 * winner, while the plain cost is what reaches the matrix. The backward phase has to finish first,
 * because it also counts the reachable destinations that let a forward search end early.
 */
#include "network_analyst/sequencing/Cost_matrix_calculator.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/offset_time.h"
#include "network_analyst/search/Adjacency_step.h"
#include "network_analyst/search/Location_entries.h"
#include "network_analyst/sequencing/no_path.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

Search_node label_template(
    std::int64_t junction, std::int64_t edge, std::int64_t turn_context, std::int32_t level, Label_id predecessor)
{
    return { junction, edge, turn_context, level, predecessor };
}

} // namespace

Cost_matrix_calculator::Cost_matrix_calculator(Gdb::Transportation_network_view& view, const std::atomic<bool>* cancel)
    : view_(&view)
    , cancel_(cancel)
    , bound_(no_path)
{ }

void Cost_matrix_calculator::compute(const std::vector<Route_stop>& origins,
    const std::vector<Route_stop>& destinations, const Cost_matrix_settings& settings,
    const std::unordered_set<std::int64_t>& hierarchy_junctions, Matrix<double>& matrix)
{
    if (origins.size() != static_cast<std::size_t>(matrix.rows())
        || destinations.size() != static_cast<std::size_t>(matrix.columns()))
        throw std::runtime_error(
            "The size of the cost matrix does not match the number of the origins and/or destinations.");
    labels_.clear();
    destination_positions_.clear();
    junction_targets_.clear();
    edge_targets_.clear();
    buckets_.clear();
    hierarchy_junctions_.clear();
    cost_attribute_ = settings.cost_attribute;
    start_time_ = settings.start_time;
    seconds_per_cost_unit_ = settings.seconds_per_cost_unit;
    // Without a positive unit a cost cannot be turned into a clock time, so a request with the
    // default of -1 is priced statically.
    time_dependent_ = settings.time_dependent && seconds_per_cost_unit_ > 0;
    // A network without hierarchy ranges has no level to cap: its top level
    // (-1) is no limit the view takes, so such a computation runs flat.
    top_level_ = settings.use_hierarchy ? view_->index().schema().max_hierarchy_level() : INT_MAX;
    use_hierarchy_ = settings.use_hierarchy && top_level_ >= 1;
    if (!use_hierarchy_)
        top_level_ = INT_MAX;
    else
        hierarchy_junctions_ = hierarchy_junctions;
    // Counted up by run_backward and copied into the countdown of each forward search.
    reachable_destinations_ = 0;
    best_keys_.assign(destinations.size(), no_path);

    run_backward(destinations);
    // From here timed() may hold. Backward searches are priced statically because the time of
    // arrival at a destination is not known yet.
    phase_ = forward_phase;
    for (std::size_t r = 0; r < origins.size(); ++r)
        run_forward(static_cast<std::int32_t>(r), origins[r], matrix);
}

void Cost_matrix_calculator::check_cancel() const
{
    if (cancel_ != nullptr && cancel_->load(std::memory_order_acquire))
        throw Network_analyst_exception(2);
}

// Runs for a flat computation too: seed then registers the targets without making labels, so the
// inner loop finds an empty store and ends at once.
void Cost_matrix_calculator::run_backward(const std::vector<Route_stop>& destinations)
{
    phase_ = backward_phase;
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        check_cancel();
        const auto destination = static_cast<std::int32_t>(i);
        level_cap_ = top_level_;
        transitions_ = 0;
        examined_ = 0;
        // Makes the slot that seed writes through the destination's index. It stays 0 for a
        // destination met at a junction, where no position is read.
        destination_positions_.push_back(0);
        labels_.clear();
        priced_.clear();
        if (seed(destinations[i], destination, use_hierarchy_))
            ++reachable_destinations_;
        while (!labels_.empty()) {
            const Search_label label = labels_.pop();
            // Once the cap has come down to 1 nothing is expanded any more; the labels still
            // queued only leave their buckets, which drains the store.
            if (level_cap_ < 2) {
                add_bucket(label, destination);
                continue;
            }
            // Has to come before expand, since it may lower the cap that expand takes as its level
            // limit.
            if (level_rule(label))
                add_bucket(label, destination);
            expand(label);
        }
    }
}

void Cost_matrix_calculator::run_forward(std::int32_t origin, const Route_stop& stop, Matrix<double>& matrix)
{
    check_cancel();
    current_origin_ = origin;
    level_cap_ = top_level_;
    transitions_ = 0;
    examined_ = 0;
    remaining_destinations_ = reachable_destinations_;
    bound_ = no_path;
    std::fill(best_keys_.begin(), best_keys_.end(), no_path);
    labels_.clear();
    priced_.clear();
    // The result is not needed: an origin without a traversable direction leaves the store empty,
    // and its row keeps the values it had.
    seed(stop, -1, true);
    while (!labels_.empty()) {
        // The bound stays at no_path until every reachable destination has a cell. The test is
        // strict, so labels with a key equal to the bound are still scanned.
        if (labels_.least_key() > bound_)
            break;
        const Search_label label = labels_.pop();
        // Called for its effect on the level cap only; the result matters to backward labels.
        level_rule(label);
        scan(label, matrix);
        // With no reachable destination this holds at the first label: the bound becomes 0, and
        // the search ends at the first key above it.
        if (remaining_destinations_ == 0)
            fix_bound(matrix);
        expand(label);
    }
}

bool Cost_matrix_calculator::seed(const Route_stop& stop, std::int32_t destination, bool labels)
{
    const Location_entries at(*view_, stop.network_location);
    // An origin at an edge's end leaves its junction without its cost.
    if (at.on_junction && seed_junction(at.junction, destination, labels, !(at.at_edge_end && destination < 0)))
        return true;
    // Inside this branch the junction was refused. Only a location at an edge's end may still be
    // entered through the edge itself.
    if (at.on_junction && !at.at_edge_end)
        return false;
    if (destination >= 0)
        destination_positions_[static_cast<std::size_t>(destination)] = at.along.position;
    else
        origin_position_ = at.along.position;
    bool traversable = false;
    // Both directions are tried, so a stop on a two-way edge can yield two labels or two targets.
    // The curb approach may rule out either one.
    for (const bool along : { true, false }) {
        const Gdb::Edge_position& entry = along ? at.along : at.against;
        if (!Location_entries::admits(stop.curb_approach, stop.network_location.side_of_edge, along)
            || !seed_edge(entry, destination, labels))
            continue;
        traversable = true;
        if (destination >= 0)
            edge_targets_.emplace(entry.eid, destination);
    }
    return traversable;
}

// Prices the part of the edge between the stop and the junction the search goes on from. With an
// open stretch from 0 to 1 and a stop at 0.25, a forward seed pays for 0.25 to 1 and a backward
// seed for 0 to 0.25.
bool Cost_matrix_calculator::seed_edge(const Gdb::Edge_position& entry, std::int32_t destination, bool labels)
{
    const Gdb::Traversable_edge_range stretch = view_->get_traversable_edge_range(entry);
    // A negative factor closes the edge. A stretch of no length is refused only when it touches
    // neither end, so a stop right at an end stays usable.
    if (stretch.factor < 0
        || (!stretch.reaches_start && !stretch.reaches_end && stretch.from_position == stretch.to_position))
        return false;
    const bool forward = destination < 0;
    const Gdb::Edge_range range = forward ? Gdb::Edge_range { stretch.eid, entry.position, stretch.to_position }
                                          : Gdb::Edge_range { stretch.eid, stretch.from_position, entry.position };
    const double edge = edge_cost(range, 0);
    if (edge < 0)
        return false;
    if (!labels)
        return true;
    const auto [from_junction, to_junction] = view_->get_from_to_junctions(range.eid);
    std::int64_t junction = forward ? to_junction : from_junction;
    // A stretch that stops short of the junction counts like a closed junction. The label then
    // gets junction -1: expand ignores it, but a forward scan can still meet destinations on the
    // edge.
    const double factor
        = (forward ? stretch.reaches_end : stretch.reaches_start) ? view_->junction_is_traversable(junction) : -1;
    const double cost = factor >= 0 ? junction_cost(junction, edge) : -1;
    double junction_part = 0;
    double junction_key = 0;
    if (factor < 0 || cost < 0) {
        junction = -1;
    } else {
        junction_part = cost;
        junction_key = factor * cost;
    }
    const std::int64_t turn_context = view_->get_turn_participation_type(range.eid) == 1 ? range.eid : -1;
    // Edge and junction are weighted separately. An edge cost of 10 with factor 1.5 and a junction
    // cost of 2 with factor 1 give a key of 17 and a plain cost of 12. The level INT_MAX puts a
    // seed above any hierarchy cap, so a first step below the cap counts as a transition.
    const Search_label label = labels_.offer(
        junction_key + stretch.factor * edge, label_template(junction, range.eid, turn_context, INT_MAX, 0));
    if (label) {
        label.set_cost(junction_part + edge);
        label.set_predecessor({});
    }
    return true;
}

bool Cost_matrix_calculator::seed_junction(std::int64_t junction, std::int32_t destination, bool labels, bool paid)
{
    const double factor = view_->junction_is_traversable(junction);
    if (factor < 0)
        return false;
    double cost = junction_cost(junction, 0);
    if (cost < 0)
        return false;
    // Cleared only after the tests above, so a closed junction is refused even when its cost would
    // not be charged.
    if (!paid)
        cost = 0;
    if (destination >= 0)
        junction_targets_.emplace(junction, destination);
    if (labels) {
        const Search_label label = labels_.offer(cost * factor, label_template(junction, -1, -1, INT_MAX, 0));
        if (label) {
            label.set_cost(cost);
            label.set_predecessor({});
        }
    }
    return true;
}

// Offers a label for each edge that can follow this one, or precede it in the backward phase, and
// links it to this label. Labels with junction -1 are dead ends.
void Cost_matrix_calculator::expand(const Search_label& label)
{
    if (label.junction() == -1)
        return;
    const bool forward = phase_ == forward_phase;
    std::int32_t level_limit = level_cap_;
    if (use_hierarchy_) {
        // Lets a forward search leave the main roads. The set holds the caller's junctions and
        // those recorded below by backward searches: junctions of labels at level 2 or less, or
        // all expanded ones when time dependent. The latter is needed because such runs leave no
        // buckets, so the forward search itself must come down to the destination.
        if (forward && level_cap_ < top_level_ && hierarchy_junctions_.count(label.junction()) != 0)
            level_limit = top_level_;
        else if (!forward && (label.level() <= 2 || time_dependent_))
            hierarchy_junctions_.insert(label.junction());
    }
    const std::int64_t label_turn_context = label.turn_context();
    // With static costs, no turns at the junction and no turn pending, an
    // edge priced from an earlier label on this junction (of no greater
    // key) would be refused now: it is skipped, and a junction whose every
    // place is priced or closed is not queried at all.
    std::uint32_t* priced = !timed() && label_turn_context == -1 ? &priced_.of(label.junction()) : nullptr;
    if (priced != nullptr && Junction_marks::all_settled(*priced))
        return;
    view_->query_traversable_adjacencies(
        label.junction(), label.edge(), label_turn_context, forward, level_limit, adjacencies_);
    // With turns the price depends on the edge of arrival, so one label's pricing does not settle
    // the junction for others. This is asked after the query because it concerns the junction just
    // queried.
    if (view_->junction_has_turns())
        priced = nullptr;
    // Read now: a meeting test queries another junction.
    const std::int32_t places = view_->place_count();
    if (priced != nullptr)
        Junction_marks::settle(*priced, view_->closed_places(), -1);
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies_)
        labels_.prefetch(adjacency.edge_eid);
    Adjacency_step step;
    const auto turn = [&](std::int64_t eid, double before) { return turn_cost(eid, before); };
    const auto edge = [&](const Gdb::Edge_range& range, double before) { return edge_cost(range, before); };
    const auto junction = [&](std::int64_t eid, double before) { return junction_cost(eid, before); };
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies_) {
        if (priced != nullptr && Junction_marks::already_priced(*priced, adjacency.record))
            continue;
        if (!step.price(adjacency, label.cost(), turn, edge, junction))
            continue;
        const std::int64_t turn_context = next_turn_context(
            view_->get_turn_participation_type(adjacency.edge_eid), adjacency.edge_eid, label_turn_context);
        const Search_label next = labels_.offer(step.key_after(label.key()),
            label_template(step.junction, adjacency.edge_eid, turn_context, adjacency.hierarchy_level, label.id()));
        if (!next)
            continue;
        next.set_junction(step.junction);
        next.set_cost(step.cost_after(label.cost()));
        next.set_predecessor(label);
    }
    // Marked after the loop, as already_priced reads the same marks and would otherwise skip edges
    // that were not priced yet.
    if (priced != nullptr)
        Junction_marks::settle(*priced, 0, places);
}

// Counts drops below the cap: with a cap of 3, a level 2 label whose predecessor has level 3 or
// more is a transition if it is clear of turns. Labels above the cap return true without being
// counted.
bool Cost_matrix_calculator::level_rule(const Search_label& label)
{
    if (!use_hierarchy_ || level_cap_ <= 1)
        return false;
    if (label.level() > level_cap_)
        return true;
    ++examined_;
    bool transition = false;
    if (label.has_predecessor() && label.predecessor().level() >= level_cap_ && label.level() < level_cap_
        && is_clear_of_turn(label)) {
        ++transitions_;
        transition = true;
    }
    // Both counts must be reached, 16 transitions and 2000 examined labels, before the cap falls
    // by one. They then start again for the next level, and the cap never goes below 1.
    if (transitions_ >= transition_threshold && examined_ >= examined_threshold) {
        --level_cap_;
        transitions_ = 0;
        examined_ = 0;
    }
    return transition;
}

// Stores what remains after the label's edge and its end junction. The predecessor is the next
// step towards the destination, and its cost includes that shared junction, which a forward label
// also pays, so it is taken out and the turn between the two edges is added. With 30 for the
// predecessor, 2 for the junction and 5 for the turn, the entry holds 33.
void Cost_matrix_calculator::add_bucket(const Search_label& label, std::int32_t destination)
{
    if (time_dependent_ || !is_clear_of_turn(label) || !label.has_predecessor())
        return;
    const Search_label next = label.predecessor();
    const double junction = view_->get_junction_cost(next.junction(), cost_attribute_);
    const double junction_factor = view_->junction_is_traversable(next.junction());
    double turn = 0;
    double turn_factor = 0;
    // Queried without a level cap so that the label's own edge is among the results; only its turn
    // is wanted.
    view_->query_traversable_adjacencies(
        next.junction(), next.edge(), next.turn_context(), false, INT_MAX, turn_adjacencies_);
    for (const Gdb::Traversable_adjacency& adjacency : turn_adjacencies_) {
        if (adjacency.edge_eid != label.edge())
            continue;
        if (adjacency.turn_eid > 0) {
            turn = view_->get_turn_cost(adjacency.turn_eid, cost_attribute_);
            turn_factor = adjacency.turn_factor;
        }
        break;
    }
    buckets_.emplace(label.edge(),
        Bucket_entry {
            destination, next.cost() - junction + turn, next.key() - junction_factor * junction + turn_factor * turn });
}

void Cost_matrix_calculator::scan(const Search_label& label, Matrix<double>& matrix)
{
    // Most labels meet no target: the maps, often empty, are not looked
    // into then.
    if (label.edge() != -1 && !edge_targets_.empty())
        scan_edge_targets(label, matrix);
    if (label.junction() == -1)
        return;
    const auto [first, last] = junction_targets_.equal_range(label.junction());
    // The label already includes this junction's cost, so its sums are the final ones for the
    // destination.
    for (auto target = first; target != last; ++target)
        offer_cell(target->second, label.key(), label.cost(), matrix);
    if (buckets_.empty())
        return;
    // A bucket continues past the edge's end junction, which a label that
    // cannot pass it (one ending at a barrier) never reaches.
    const auto [bucket, end] = buckets_.equal_range(label.edge());
    // Neither half repeats the junction: a forward label of 40 meeting an entry of 33 offers 73.
    for (auto entry = bucket; entry != end; ++entry)
        offer_cell(
            entry->second.destination, entry->second.key + label.key(), entry->second.cost + label.cost(), matrix);
}

// Prices arrival part way along the edge. The label's own sums cover the edge as far as it can be
// travelled and perhaps its end junction, so the cost is rebuilt from the predecessor, the turn
// and the part driven.
void Cost_matrix_calculator::scan_edge_targets(const Search_label& label, Matrix<double>& matrix)
{
    const std::int64_t eid = label.edge();
    const auto [first, last] = edge_targets_.equal_range(eid);
    if (first == last)
        return;
    const bool along = view_->get_edge_direction(eid);
    double start = 0;
    double cost_before = 0;
    double key_before = 0;
    if (const Search_label previous = label.predecessor()) {
        cost_before = previous.cost();
        key_before = previous.key();
        // Uses the top level rather than the current cap, which may have dropped since this edge
        // was reached.
        view_->query_traversable_adjacencies(
            previous.junction(), previous.edge(), previous.turn_context(), true, top_level_, turn_adjacencies_);
        for (const Gdb::Traversable_adjacency& adjacency : turn_adjacencies_) {
            if (adjacency.edge_eid != eid)
                continue;
            if (adjacency.turn_eid > 0) {
                const double turn = turn_cost(adjacency.turn_eid, previous.cost());
                cost_before += turn;
                key_before += adjacency.turn_factor * turn;
            }
            break;
        }
    } else {
        // A label without a predecessor starts at the origin itself, mirrored when the edge runs
        // against the digitized direction.
        start = along ? origin_position_ : 1 - origin_position_;
    }
    const Gdb::Traversable_edge_range stretch = view_->get_traversable_edge_range({ eid, start });
    for (auto target = first; target != last; ++target) {
        const std::int32_t destination = target->second;
        const double recorded = destination_positions_[static_cast<std::size_t>(destination)];
        const double position = along ? recorded : 1 - recorded;
        // Rejects destinations behind the start or beyond the open stretch. With the origin at 0.6
        // and the destination at 0.3, travel along the edge is refused, while against it the start
        // is 0.4 and the position 0.7, which is accepted.
        if (position < start || position > stretch.to_position)
            continue;
        const double part = edge_cost({ eid, start, position }, cost_before);
        if (part < 0)
            continue;
        offer_cell(destination, stretch.factor * part + key_before, part + cost_before, matrix);
    }
}

void Cost_matrix_calculator::offer_cell(std::int32_t destination, double key, double cost, Matrix<double>& matrix)
{
    double& best = best_keys_[static_cast<std::size_t>(destination)];
    // Keys decide, not costs: a path with key 12 and cost 10 stays ahead of one with key 15 and
    // cost 8.
    if (!(key < best))
        return;
    // Only the first path to a destination counts down. The second test keeps the -1 set by
    // fix_bound unchanged.
    if (best == no_path && remaining_destinations_ > 0)
        --remaining_destinations_;
    best = key;
    matrix.set(current_origin_, destination, cost);
}

// Sets the key above which no label can improve this row: the largest best key over all targets,
// plus a slack for those on edges. A best key of 50 on an edge of 8 with an end junction of 2, all
// at factor 1, gives 60.
void Cost_matrix_calculator::fix_bound(const Matrix<double>& matrix)
{
    double bound = 0;
    for (const auto& [junction, destination] : junction_targets_)
        bound = std::max(bound, best_keys_[static_cast<std::size_t>(destination)]);
    // A path that enters a destination's edge ends its edge label past the
    // destination by at most the edge and its end junction, in either
    // direction of travel: labels above that slack cannot improve the
    // destination.
    for (const auto& [eid, destination] : edge_targets_) {
        const double best = best_keys_[static_cast<std::size_t>(destination)];
        if (best == no_path)
            continue;
        const double before = matrix.get(current_origin_, destination);
        double slack = 0;
        for (const std::int64_t direction : { eid, view_->get_edge_in_other_direction(eid) }) {
            const double edge = timed()
                ? view_->get_edge_cost_at_time(direction, cost_attribute_, time_after(before), 0)
                : view_->get_edge_cost(direction, cost_attribute_);
            const double factor = view_->get_traversable_edge_range({ direction, 0 }).factor;
            const std::int64_t end = view_->get_from_to_junctions(direction).second;
            // A negative edge cost means impassable and must not move the time backwards, hence
            // the zero. Impassable parts likewise add nothing to the slack below.
            const double junction = junction_cost(end, before + std::max(edge, 0.0));
            const double junction_factor = view_->junction_is_traversable(end);
            double full = edge >= 0 && factor >= 0 ? factor * edge : 0;
            if (junction >= 0 && junction_factor >= 0)
                full += junction_factor * junction;
            slack = std::max(slack, full);
        }
        bound = std::max(bound, best + slack);
    }
    bound_ = bound;
    // No longer 0, so run_forward does not compute the bound again for this origin. Cells can
    // still improve until the bound is passed.
    remaining_destinations_ = -1;
}

// Used only when timed() holds, for which compute has made sure that the unit is positive.
std::int64_t Cost_matrix_calculator::time_after(double cost) const
{
    return offset_time(false, cost, start_time_, seconds_per_cost_unit_);
}

// The cost gathered before the junction matters only in a timed search, where it gives the moment
// of arrival. Callers take a negative result as impassable.
double Cost_matrix_calculator::junction_cost(std::int64_t junction, double before)
{
    return timed() ? view_->get_junction_cost_at_time(junction, cost_attribute_, time_after(before), 0)
                   : view_->get_junction_cost(junction, cost_attribute_);
}

double Cost_matrix_calculator::edge_cost(const Gdb::Edge_range& range, double before)
{
    return timed() ? view_->get_edge_cost_at_time(range, cost_attribute_, time_after(before), 0)
                   : view_->get_edge_cost(range, cost_attribute_);
}

double Cost_matrix_calculator::turn_cost(std::int64_t turn, double before)
{
    return timed() ? view_->get_turn_cost_at_time(turn, cost_attribute_, time_after(before), 0)
                   : view_->get_turn_cost(turn, cost_attribute_);
}

} // namespace Vexa_runtimecore::Network_analyst
