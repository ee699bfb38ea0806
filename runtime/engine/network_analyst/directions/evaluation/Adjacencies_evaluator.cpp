/*
 * Sorts the edges met at the junction after a route element into continuations and entries, each
 * split into open and restricted. The list and count reads both go through lists, which keeps the
 * result for one element at a time and recomputes when another is asked for. The entries are
 * reached only through lists itself. prime has to run at the start of each leg, since it drops the
 * kept element and reloads the restriction indexes that compute relies on.
 */
#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"

#include "network_analyst/directions/evaluation/restriction_attribute_indexes.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Per source object, whether its along and its against direction were seen.
using Seen_directions = std::unordered_map<std::int64_t, std::pair<bool, bool>>;

} // namespace

Adjacencies_evaluator::Adjacencies_evaluator()
    : Traversal_result_access_evaluator("ADJACENCIES", 0)
{ }

void Adjacencies_evaluator::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    // Element numbers start again at 0 in each leg, so without this reset a new leg could be
    // answered from the previous leg's lists.
    element_ = -1;
    restrictions_ = restriction_attribute_indexes(context);
}

void Adjacencies_evaluator::integer_list_value(std::int32_t i, Integers& out)
{
    const Lists& found = lists(i);
    out.insert(out.end(), found.continuations_open.begin(), found.continuations_open.end());
    out.insert(out.end(), found.continuations_restricted.begin(), found.continuations_restricted.end());
    // Each list is ascending by itself but the two joined are not: open {0, 3} and restricted {1}
    // arrive as 0, 3, 1 and leave as 0, 1, 3. The values are appended and the sort covers the
    // whole of out, so anything already in it is sorted in as well.
    std::sort(out.begin(), out.end());
}

void Adjacencies_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    const Lists& found = lists(i);
    out = static_cast<std::int32_t>(found.continuations_open.size() + found.continuations_restricted.size());
}

// The reference is to the one shared member, so its content changes when another element is asked
// for; copy the lists to keep them longer.
const Adjacencies_evaluator::Lists& Adjacencies_evaluator::lists(std::int32_t i)
{
    check_element(i);
    if (i != element_) {
        compute(i);
        element_ = i;
    }
    return lists_;
}

void Adjacencies_evaluator::compute(std::int32_t i)
{
    lists_ = Lists {};
    Traversal_result& route = traversal();
    const std::vector<Traversal_element>& elements = route.elements;
    const std::int64_t e = elements[static_cast<std::size_t>(i)].edge_eid;
    const std::int64_t n
        = static_cast<std::size_t>(i) + 1 < elements.size() ? elements[static_cast<std::size_t>(i) + 1].edge_eid : -1;
    // An element on no edge has no reverse edge to look up, and its four lists stay empty.
    if (e < 0)
        return;
    Geodatabase::Transportation_network_view& view = route.view();
    const std::int64_t e_reverse = view.get_edge_in_other_direction(e);
    // After the last element there is no next edge, and the view is not asked for the reverse of
    // one.
    const std::int64_t n_reverse = n == -1 ? -1 : view.get_edge_in_other_direction(n);
    Seen_directions seen_continuations;
    Seen_directions seen_entries;
    const std::int32_t count = route.get_adjacency_count(i);
    for (std::int32_t a = 0; a < count; ++a) {
        const Geodatabase::Traversable_adjacency& adjacency = route.get_traversable_adjacency(i, a);
        const bool continuation = route.is_adjacency_of_own_edge(i, a);
        if (adjacency.edge_eid == (continuation ? e_reverse : n_reverse))
            continue;
        const Geodatabase::Source_object source = view.get_source_object_for_edge(adjacency.edge_eid);
        const bool along = view.get_edge_direction(adjacency.edge_eid);
        // Continuations and entries are tracked apart, so a feature seen in one direction as an
        // entry can still be listed as a continuation.
        std::pair<bool, bool>& seen = (continuation ? seen_continuations : seen_entries)[source.object_id];
        bool& direction_seen = along ? seen.first : seen.second;
        if (direction_seen)
            continue;
        // Marked before the restriction is known, so the first edge of a feature and direction
        // decides: if adjacencies 2 and 5 are the same feature along and only 2 is restricted, 2
        // is listed as restricted and 5 is dropped.
        direction_seen = true;
        const bool restricted = is_restricted(adjacency.edge_eid, adjacency.turn_eid);
        Integers& list = continuation ? (restricted ? lists_.continuations_restricted : lists_.continuations_open)
                                      : (restricted ? lists_.entries_restricted : lists_.entries_open);
        // What is stored is the adjacency's index at this junction, not its edge identifier.
        list.push_back(a);
    }
}

bool Adjacencies_evaluator::is_restricted(std::int64_t edge_eid, std::int64_t turn_eid) const
{
    Geodatabase::Transportation_network_view& view = traversal().view();
    const auto restricts = [&](std::int32_t element_type, std::int64_t eid, std::int32_t attribute) {
        const Geodatabase::Attribute_value value = view.get_attribute_value(element_type, eid, attribute);
        if (value.type != Geodatabase::Attribute_value::boolean)
            throw std::runtime_error("Invalid restriction attribute index.");
        return value.value.as_bool;
    };
    // A single restriction that holds is enough. The turn is looked at only when the adjacency has
    // one, -1 meaning none.
    for (const std::int32_t r : restrictions_) {
        if (restricts(Geodatabase::edge_element, edge_eid, r))
            return true;
        if (turn_eid != -1 && restricts(Geodatabase::turn_element, turn_eid, r))
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Network_analyst
