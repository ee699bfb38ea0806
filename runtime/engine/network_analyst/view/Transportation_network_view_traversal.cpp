// What the view says about where a route may go: the restrictions in force
// split into prohibiting and penalising ones, barriers, traversable stretches
// and the adjacencies every search expands.

#include "network_analyst/view/Transportation_network_view.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "network_analyst/network/network_enumerations.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

std::int32_t edge_number_of_directed_eid(std::int64_t eid)
{
    return static_cast<std::int32_t>((eid - 1) >> 1) + 1;
}

// Tells whether a weight is false for the whole network without being stored per element. Such a
// restriction can be left out of the lists that are tested for each element.
bool is_constant_false(const std::vector<Weight_codec>& codecs, std::int32_t weight)
{
    const Weight_codec& codec = codecs[static_cast<std::size_t>(weight)];
    return codec.kind == Weight_codec::constant_bool && !codec.constant_bool_value;
}

} // namespace

// Splits the restrictions by penalty factor, lists them per element type, and passes the
// prohibiting ones to the decoders. It also sizes the state caches and tabulates the penalty
// products, so the element counts must be known before it runs.
void Transportation_network_view::classify_restrictions(const std::vector<std::int32_t>& restrictions)
{
    const char* const operation = "Transportation_network_view::Transportation_network_view";
    // The whole list is checked before any member changes, so a rejected attribute leaves the
    // previous classification in place.
    for (const std::int32_t attribute : restrictions) {
        check_attribute_index(attribute, operation);
        if (attributes_[attribute].usage_type != restriction_usage)
            raise<Common::Invalid_argument_exception>(operation);
    }
    restrictions_ = restrictions;
    const Network_index_schema& schema = index_.schema();
    for (auto& list : prohibiting_)
        list.clear();
    for (auto& list : penalising_)
        list.clear();
    for (const std::int32_t attribute : restrictions) {
        const double factor = attributes_[attribute].restriction_penalty_factor;
        // A factor of 1 neither prohibits nor alters a product, so testing the restriction would
        // cost time for nothing.
        if (factor == 1)
            continue;
        // A negative factor prohibits; the others multiply the cost. So -1 goes to the first set
        // of lists and 1.3 to the second.
        Restriction_lists& lists = factor < 0 ? prohibiting_ : penalising_;
        // Each attribute has two neighbouring weights: attribute 3 has 6 and 7. Edges use the
        // first along and the second against the feature, while junctions and turns use only the
        // first.
        const std::int32_t weight = 2 * attribute;
        if (!is_constant_false(schema.junction_weight_codecs, weight))
            lists[junction_element].push_back(attribute);
        if (!is_constant_false(schema.edge_weight_codecs, weight)
            || !is_constant_false(schema.edge_weight_codecs, weight + 1))
            lists[edge_element].push_back(attribute);
        if (!is_constant_false(schema.turn_weight_codecs, weight))
            lists[turn_element].push_back(attribute);
    }
    // The decoders take over the prohibitions they can test while decoding and hand back the rest.
    // Only those returned are tested element by element during a search.
    auto [junctions, edges]
        = index_.adjacency_decoder().set_restrictions(prohibiting_[junction_element], prohibiting_[edge_element]);
    remaining_prohibiting_[junction_element] = std::move(junctions);
    remaining_prohibiting_[edge_element] = std::move(edges);
    remaining_prohibiting_[turn_element] = index_.turn_decoder().set_restrictions(prohibiting_[turn_element]);

    // Edges are counted by directed eid, because a restriction can hold in one direction and not
    // in the other.
    const std::array<std::int64_t, 3> counts { junction_count_, edge_eid_count_, turn_count_ };
    for (std::int32_t type = junction_element; type <= turn_element; ++type) {
        restriction_states_[type].reset(counts[type]);
        const std::vector<std::int32_t>& penalising = penalising_[type];
        // With more penalising restrictions than a state has bits for, no table is built and
        // cached_penalty_factor multiplies the factors on each call.
        if (penalising.size() > Restriction_state_cache::maximum_penalising)
            continue;
        // The same products, in the same order, as penalty_factor forms.
        for (std::size_t mask = 0; mask < penalty_products_[type].size(); ++mask) {
            // Bit i of the mask stands for the i-th penalising restriction: mask 5 multiplies the
            // first and third factors, and mask 0 leaves 1.
            double factor = 1;
            for (std::size_t i = 0; i < penalising.size(); ++i)
                if ((mask >> i) & 1)
                    factor *= attributes_[penalising[i]].restriction_penalty_factor;
            penalty_products_[type][mask] = factor;
        }
    }
    seen_parameter_changes_ = evaluators_->parameter_changes();
}

// Brings every kind of edge barrier to one form, a range on a directed eid: a whole edge becomes 0
// to 1 and a point a range of no length. A barrier closes only the direction it names, so blocking
// both takes two entries.
void Transportation_network_view::add_barriers(const Barrier_elements& barriers)
{
    for (const std::int64_t junction : barriers.junctions) {
        check_junction_eid(junction, "Transportation_network_view::Transportation_network_view");
        junction_barriers_.insert(junction);
    }
    for (const std::int64_t eid : barriers.edges)
        add_barrier_for_edge_range({ eid, 0, 1 });
    for (const Edge_position& point : barriers.edge_points)
        add_barrier_for_edge_range({ point.eid, point.position, point.position });
    for (const Edge_range& range : barriers.edge_ranges)
        add_barrier_for_edge_range(range);
}

// The range is checked first because indexing the map creates an entry, and even an empty entry
// would end the shortcut for a view without edge barriers.
void Transportation_network_view::add_barrier_for_edge_range(const Edge_range& range)
{
    check_edge_range(range, "Transportation_network_view::add_barrier_for_edge_range");
    edge_barriers_[range.eid].add(range.from_position, range.to_position);
}

// An evaluator takes precedence over the weight stored in the network. A value from it that is not
// boolean counts as not restricted.
bool Transportation_network_view::restriction_holds(std::int32_t element_type, std::int64_t eid, std::int32_t attribute)
{
    if (Transportation_network_evaluator* evaluator = evaluator_for(element_type, eid, attribute)) {
        const Attribute_value value = evaluator->get_value(eid);
        return value.type == Attribute_value::boolean && value.value.as_bool;
    }
    const std::int32_t weight = 2 * attribute;
    if (element_type == junction_element)
        return index_.get_junction_bool(static_cast<std::int32_t>(eid), weight);
    if (element_type == turn_element)
        return index_.get_turn_bool(static_cast<std::int32_t>(eid), weight);
    // Odd eids read the weight for travel along the feature, even ones the weight after it.
    return index_.get_edge_bool(edge_number_of_directed_eid(eid), weight + ((eid & 1) != 0 ? 0 : 1));
}

bool Transportation_network_view::any_restriction_holds(
    std::int32_t element_type, std::int64_t eid, const std::vector<std::int32_t>& attributes)
{
    for (const std::int32_t attribute : attributes)
        if (restriction_holds(element_type, eid, attribute))
            return true;
    return false;
}

// Evaluates each penalising restriction afresh. Factors multiply, so 1.5 and 2 holding together
// give 3, and none holding gives 1.
double Transportation_network_view::penalty_factor(std::int32_t element_type, std::int64_t eid)
{
    double factor = 1;
    for (const std::int32_t attribute : penalising_[element_type])
        if (restriction_holds(element_type, eid, attribute))
            factor *= attributes_[attribute].restriction_penalty_factor;
    return factor;
}

// Answers from the cached state where it can. Callers must have run refresh_restriction_states
// first, or an answer from before a parameter change could be returned.
inline bool Transportation_network_view::remaining_prohibition_holds(std::int32_t element_type, std::int64_t eid)
{
    if (remaining_prohibiting_[element_type].empty())
        return false;
    const std::uint8_t state = restriction_states_[element_type].state(eid);
    if (state & Restriction_state_cache::prohibition_known)
        return state & Restriction_state_cache::prohibited;
    return learn_remaining_prohibition(element_type, eid);
}

// Records that the answer is known as well as the answer itself, so that elements without a
// prohibition are not evaluated again either.
bool Transportation_network_view::learn_remaining_prohibition(std::int32_t element_type, std::int64_t eid)
{
    const bool holds = any_restriction_holds(element_type, eid, remaining_prohibiting_[element_type]);
    restriction_states_[element_type].state(eid)
        |= Restriction_state_cache::prohibition_known | (holds ? Restriction_state_cache::prohibited : 0);
    return holds;
}

// Gives the same product as penalty_factor, but looks it up by the set of restrictions that hold.
// It relies on refreshed states just as the prohibition test does.
inline double Transportation_network_view::cached_penalty_factor(std::int32_t element_type, std::int64_t eid)
{
    const std::size_t count = penalising_[element_type].size();
    if (count == 0)
        return 1;
    if (count > Restriction_state_cache::maximum_penalising)
        return penalty_factor(element_type, eid);
    std::uint8_t state = restriction_states_[element_type].state(eid);
    if (!(state & Restriction_state_cache::penalties_known))
        state = learn_penalties(element_type, eid);
    // The state byte also carries the prohibition and known bits, so they are masked off before it
    // serves as an index.
    return penalty_products_[element_type][state & Restriction_state_cache::penalty_mask];
}

// Tests every penalising restriction without stopping early, since each has its own bit. If the
// first and third hold, the bits are 1 and 4 and the product is read at index 5. Or-ing them in
// keeps what is known about prohibitions.
std::uint8_t Transportation_network_view::learn_penalties(std::int32_t element_type, std::int64_t eid)
{
    const std::vector<std::int32_t>& attributes = penalising_[element_type];
    std::uint8_t mask = Restriction_state_cache::penalties_known;
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (restriction_holds(element_type, eid, attributes[i]))
            mask |= static_cast<std::uint8_t>(1u << i);
    return restriction_states_[element_type].state(eid) |= mask;
}

// Evaluator results may depend on parameters, so one change to them discards the states of all
// three element types. The public methods that read cached states call this first.
void Transportation_network_view::refresh_restriction_states()
{
    if (evaluators_->parameter_changes() == seen_parameter_changes_)
        return;
    for (Restriction_state_cache& cache : restriction_states_)
        cache.forget();
    seen_parameter_changes_ = evaluators_->parameter_changes();
}

// Tests only the prohibitions left over by the decoder. The others arrive as junction_restricted
// on an adjacency entry, so this alone does not settle whether a junction is open.
inline bool Transportation_network_view::is_junction_open(std::int64_t junction)
{
    return !remaining_prohibition_holds(junction_element, junction)
        && (junction_barriers_.empty() || junction_barriers_.count(junction) == 0);
}

// Gives -1 for a prohibited or barred junction, else its penalty factor. It tests the full
// prohibiting list and bypasses the cache, so it needs neither a decoder's verdict nor a refresh.
double Transportation_network_view::junction_is_traversable(std::int64_t junction)
{
    check_junction_eid(junction, "Transportation_network_view::junction_is_traversable");
    if (any_restriction_holds(junction_element, junction, prohibiting_[junction_element])
        || junction_barriers_.count(junction) != 0)
        return -1;
    return penalty_factor(junction_element, junction);
}

Traversable_edge_range Transportation_network_view::get_traversable_edge_range(const Edge_position& position)
{
    check_edge_position(position, "Transportation_network_view::get_traversable_edge_range");
    refresh_restriction_states();
    // This position did not come through the adjacency decoder, so all prohibitions are tested
    // here, not just the remaining ones. A prohibited edge gives a stretch of no length with
    // factor -1.
    if (any_restriction_holds(edge_element, position.eid, prohibiting_[edge_element]))
        return { position.eid, position.position, position.position, false, false, -1 };
    return get_traversable_edge_range_unchecked(position.eid, position.position);
}

// Expects a valid eid, refreshed states, and the prohibitions known to the decoder already tested
// by the caller.
inline Traversable_edge_range Transportation_network_view::get_traversable_edge_range_unchecked(
    std::int64_t eid, double position)
{
    if (remaining_prohibition_holds(edge_element, eid))
        return { eid, position, position, false, false, -1 };
    const double factor = cached_penalty_factor(edge_element, eid);
    if (edge_barriers_.empty())
        return { eid, 0, 1, true, true, factor };
    const auto barriers = edge_barriers_.find(eid);
    if (barriers == edge_barriers_.end())
        return { eid, 0, 1, true, true, factor };
    // Barriers on this direction cut the edge down to the stretch around the position. A blocked
    // position is marked by the factor -1.
    const Edge_barrier_intervals::Stretch stretch = barriers->second.stretch_around(position);
    return { eid, stretch.from_position, stretch.to_position, stretch.reaches_start, stretch.reaches_end,
        stretch.blocked ? -1 : factor };
}

// Lists the edges that can be travelled from a junction, or towards it when forward is false. An
// edge argument of -1 means none and reaches the index as edge number 0. The caller's vector is
// emptied but keeps its capacity, so reusing one avoids allocations.
void Transportation_network_view::query_traversable_adjacencies(std::int64_t junction, std::int64_t from_edge,
    std::int64_t turn_context, bool forward, std::int32_t max_level, std::vector<Traversable_adjacency>& adjacencies)
{
    const char* const operation = "Transportation_network_view::query_traversable_adjacencies";
    check_junction_eid(junction, operation);
    if (from_edge != -1)
        check_edge_eid(from_edge, operation);
    if (turn_context != -1)
        check_edge_eid(turn_context, operation);
    if (max_level < 1)
        raise<Common::Invalid_argument_exception>(operation);
    adjacencies.clear();
    closed_places_ = 0;
    refresh_restriction_states();
    bool turn_restricted = false;
    const std::int32_t count = index_.query_adjacencies(static_cast<std::int32_t>(junction),
        from_edge == -1 ? 0 : edge_number_of_directed_eid(from_edge), (from_edge & 1) != 0,
        turn_context == -1 ? 0 : edge_number_of_directed_eid(turn_context), (turn_context & 1) != 0, forward, max_level,
        turn_restricted);
    const Network_index::Adjacency_entry* entries = index_.adjacency_entries();
    if (adjacencies.capacity() < static_cast<std::size_t>(count))
        adjacencies.reserve(static_cast<std::size_t>(count));
    // Starts from the records the index itself found closed; the loop below adds those closed by
    // the view.
    std::uint32_t closed = index_.closed_records();
    // The caller prices each adjacency next: its edge's and far junction's
    // records are fetched together rather than one after another.
    for (std::int32_t i = 0; i < count; ++i) {
        index_.prefetch_edge_weights(entries[i].edge);
        index_.prefetch_junction_weights(entries[i].other_junction);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const Network_index::Adjacency_entry& entry = entries[i];
        // The index does not test the turn restrictions it holds no bits for:
        // a turn that one of them prohibits is not taken.
        if (entry.turn >= 1 && remaining_prohibition_holds(turn_element, entry.turn))
            continue;
        const std::int64_t eid = 2 * std::int64_t { entry.edge } - (entry.along ? 1 : 0);
        // The edge is examined from its end at this junction: position 0 when leaving it forward,
        // 1 when searching backward.
        const Traversable_edge_range stretch = get_traversable_edge_range_unchecked(eid, forward ? 0 : 1);
        // No length means the edge is prohibited or cannot be entered from this end. Records 0 to
        // 30 are then marked closed, while higher ones are skipped without a mark. A prohibited
        // turn sets no mark above, since it depends on the edge of arrival and not on this edge
        // alone.
        if (stretch.from_position == stretch.to_position) {
            if (entry.record < 31)
                closed |= std::uint32_t { 1 } << entry.record;
            continue;
        }
        // A barrier part of the way along keeps the far junction out of reach, but the adjacency
        // is still returned because the open stretch can be travelled. The junction's own state is
        // looked up last, once the cheaper flags have passed.
        const bool far_junction_usable = !entry.junction_restricted && stretch.reaches_start && stretch.reaches_end
            && is_junction_open(entry.other_junction);
        // Here -1 means that no factor applies, as it does below for an adjacency without a turn.
        const double junction_factor
            = far_junction_usable ? cached_penalty_factor(junction_element, entry.other_junction) : -1;
        const double turn_factor = entry.turn >= 1 ? cached_penalty_factor(turn_element, entry.turn) : -1;
        // Written in place: one assembled on the stack and copied is reloaded
        // wider than its flag was stored, which stalls.
        Traversable_adjacency& adjacency = adjacencies.emplace_back();
        adjacency.edge_eid = eid;
        adjacency.from_position = stretch.from_position;
        adjacency.to_position = stretch.to_position;
        adjacency.far_junction_eid = entry.other_junction;
        adjacency.turn_eid = entry.turn;
        adjacency.hierarchy_level = entry.level;
        adjacency.far_junction_usable = far_junction_usable;
        adjacency.edge_factor = stretch.factor;
        adjacency.junction_factor = junction_factor;
        adjacency.turn_factor = turn_factor;
        adjacency.record = entry.record;
    }
    closed_places_ = closed;
}

} // namespace Vexa_runtimecore::Geodatabase
