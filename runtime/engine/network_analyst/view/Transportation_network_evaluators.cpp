/*
 * Decides which evaluator, if there is one, computes an attribute for a given element. The
 * constructor spreads the definition's assignments over slots by attribute, source and direction,
 * first the defaults and then those naming a source, and makes evaluators from the filled slots.
 * Where the filled slots of a kind hold one assignment, a single shared evaluator is made, which
 * spares the look-ups from asking the index for the element's source. Parameter changes are passed
 * to the evaluators of the attribute concerned.
 */
#include "network_analyst/view/Transportation_network_evaluators.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/view/Function_evaluator.h"
#include "network_analyst/view/Traffic_edge_evaluator.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <array>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* function_evaluator_clsid = "{92B433F5-556E-4A39-B674-D02213634CC4}";
constexpr const char* traffic_edge_evaluator_clsid = "{848AA108-2899-4830-9405-4B02AD3CD312}";

// The assignment slots of one attribute: along and against, by source.
struct Assignment_slots
{
    std::vector<const Network_assignment*> along;
    std::vector<const Network_assignment*> against;
};

// The single assignment all filled slots of a group hold, null when they
// differ or none is filled; filled tells whether any is.
const Network_assignment* shared_assignment(
    const std::vector<const Network_assignment*>& slots, const std::vector<bool>& in_group, bool& filled)
{
    const Network_assignment* shared = nullptr;
    filled = false;
    bool same = true;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (!in_group[s] || slots[s] == nullptr)
            continue;
        // The first filled slot has nothing to be compared with, hence the test of filled; once
        // two slots differ, same stays false whatever follows.
        if (filled && slots[s] != shared)
            same = false;
        filled = true;
        shared = slots[s];
    }
    return same ? shared : nullptr;
}

} // namespace

// Traffic_edge_evaluator takes the attribute by name and resolves it again itself. Both kinds are
// handed the view, whose network and index must be ready by the time this is called.
std::unique_ptr<Transportation_network_evaluator> create_evaluator(
    std::int32_t attribute, const Network_assignment& assignment, Transportation_network_view& view)
{
    if (assignment.evaluator_clsid == function_evaluator_clsid)
        return std::make_unique<Function_evaluator>(attribute, assignment, view);
    if (assignment.evaluator_clsid == traffic_edge_evaluator_clsid)
        return std::make_unique<Traffic_edge_evaluator>(view.network().definition().attributes[attribute].name,
            assignment, view, view.index(), view.hyperedge_weight());
    return nullptr;
}

// Works in three passes: collect defaults, fill the slots, then make evaluators. The slots hold
// pointers into the definition's assignments, so those must stay in place throughout.
Transportation_network_evaluators::Transportation_network_evaluators(
    Transportation_network_view& view, Network_index& index)
    : index_(&index)
{
    const Transportation_network_definition& definition = view.network().definition();
    const std::size_t attribute_count = definition.attributes.size();
    const std::size_t source_count = definition.sources.size();

    // Defaults by attribute and element type.
    std::vector<std::array<const Network_assignment*, 3>> defaults(attribute_count, { nullptr, nullptr, nullptr });
    for (const Network_assignment& assignment : definition.assignments) {
        // An assignment without a source is a default, and just the function evaluator may be one;
        // other classes are passed over here and again in the loop over named sources.
        if (!assignment.source_name.empty() || assignment.evaluator_clsid != function_evaluator_clsid)
            continue;
        const std::int32_t attribute = definition.attribute_index(assignment.attribute_name);
        if (attribute < 0)
            raise<Transportation_network_corrupt_exception>("Transportation_network_evaluators");
        // The range test guards the three-element array. Of two defaults for the same attribute
        // and element type, the later one in the definition stands.
        if (assignment.element_type >= junction_element && assignment.element_type <= turn_element)
            defaults[attribute][assignment.element_type] = &assignment;
    }
    std::vector<Assignment_slots> slots(attribute_count);
    for (std::size_t a = 0; a < attribute_count; ++a) {
        slots[a].along.assign(source_count, nullptr);
        slots[a].against.assign(source_count, nullptr);
        for (std::size_t s = 0; s < source_count; ++s) {
            const std::int32_t kind = definition.sources[s].element_type;
            if (kind < junction_element || kind > turn_element)
                continue;
            // Junctions and turns have no direction and use the along slot alone; an edge default
            // serves both directions.
            slots[a].along[s] = defaults[a][kind];
            if (kind == edge_element)
                slots[a].against[s] = defaults[a][kind];
        }
    }
    // Runs after the defaults are in place, so an assignment naming its source replaces the
    // default wherever it stands in the definition. One of an unknown class leaves the slot as it
    // was.
    for (const Network_assignment& assignment : definition.assignments) {
        if (assignment.source_name.empty())
            continue;
        const std::int32_t attribute = definition.attribute_index(assignment.attribute_name);
        const std::int32_t source = definition.source_index(assignment.source_name);
        if (attribute < 0 || source < 0)
            raise<Transportation_network_corrupt_exception>("Transportation_network_evaluators");
        const bool against = assignment.edge_direction == against_digitized;
        if (assignment.evaluator_clsid == function_evaluator_clsid) {
            // For a junction or turn the direction is ignored: the groups below look for those
            // kinds in the along slots, and an assignment put under against would not be found.
            const bool to_against = assignment.element_type == edge_element && against;
            (to_against ? slots[attribute].against : slots[attribute].along)[source] = &assignment;
        } else if (assignment.evaluator_clsid == traffic_edge_evaluator_clsid) {
            // A walk through traffic profiles has a meaning for edges alone, so a junction or turn
            // source makes the definition corrupt.
            if (definition.sources[source].element_type != edge_element)
                raise<Transportation_network_corrupt_exception>("Bad traffic edge evaluator");
            (against ? slots[attribute].against : slots[attribute].along)[source] = &assignment;
        }
    }

    // One mask per kind over all sources. Junction, turn and edge sources share the along list,
    // and the masks keep each group to its own part of it.
    std::array<std::vector<bool>, 3> of_kind;
    for (std::int32_t kind = junction_element; kind <= turn_element; ++kind) {
        of_kind[kind].resize(source_count);
        for (std::size_t s = 0; s < source_count; ++s)
            of_kind[kind][s] = definition.sources[s].element_type == kind;
    }
    // Sized once before the loop, since the groups hold references into the records.
    attributes_.resize(attribute_count);
    for (std::size_t a = 0; a < attribute_count; ++a) {
        const auto attribute = static_cast<std::int32_t>(a);
        Attribute_evaluators& record = attributes_[a];
        record.per_source_along.resize(source_count);
        record.per_source_against.resize(source_count);
        // Ties the slots of one kind and direction to the fields of the record they fill, so that
        // one loop body serves all four cases.
        struct Group
        {
            const std::vector<const Network_assignment*>& slots;
            const std::vector<bool>& members;
            bool& no_evaluator;
            bool& time_aware;
            std::unique_ptr<Transportation_network_evaluator>& shared;
            std::vector<std::unique_ptr<Transportation_network_evaluator>>& per_source;
        };
        Group groups[] = {
            { slots[a].along, of_kind[junction_element], record.no_junction_evaluator, record.junction_time_aware,
                record.shared_junction_evaluator, record.per_source_along },
            { slots[a].along, of_kind[turn_element], record.no_turn_evaluator, record.turn_time_aware,
                record.shared_turn_evaluator, record.per_source_along },
            { slots[a].along, of_kind[edge_element], record.no_edge_evaluator_along, record.edge_time_aware,
                record.shared_edge_evaluator_along, record.per_source_along },
            { slots[a].against, of_kind[edge_element], record.no_edge_evaluator_against, record.edge_time_aware,
                record.shared_edge_evaluator_against, record.per_source_against },
        };
        for (Group& group : groups) {
            bool filled = false;
            const Network_assignment* shared = shared_assignment(group.slots, group.members, filled);
            group.no_evaluator = !filled;
            if (shared != nullptr) {
                group.shared = create_evaluator(attribute, *shared, view);
                // Both edge groups write the same edge_time_aware flag, so it is accumulated; a
                // plain assignment would let the against group wipe out what the along group
                // found.
                if (group.shared)
                    group.time_aware = group.time_aware || group.shared->is_time_aware();
                // With a shared evaluator the per-source entries stay null, and the look-ups
                // return before reading them.
                continue;
            }
            // Here the filled slots differ, so each source gets its own evaluator, even when some
            // of them follow the same assignment.
            for (std::size_t s = 0; s < source_count; ++s) {
                if (!group.members[s] || group.slots[s] == nullptr)
                    continue;
                group.per_source[s] = create_evaluator(attribute, *group.slots[s], view);
                if (group.per_source[s])
                    group.time_aware = group.time_aware || group.per_source[s]->is_time_aware();
            }
        }
    }
}

// The cheap answers come first: the index is asked for the junction's source just when the
// evaluators differ by source. A negative source means that none is recorded, and the stored value
// applies.
Transportation_network_evaluator* Transportation_network_evaluators::junction_evaluator(
    std::int32_t attribute, std::int64_t junction)
{
    Attribute_evaluators& record = attributes_[attribute];
    if (record.no_junction_evaluator)
        return nullptr;
    if (record.shared_junction_evaluator)
        return record.shared_junction_evaluator.get();
    const std::int32_t source = index_->get_source_object_for_junction(static_cast<std::int32_t>(junction)).first;
    return source < 0 ? nullptr : record.per_source_along[source].get();
}

// Turn sources keep their evaluators in the along list too, at their own source index.
Transportation_network_evaluator* Transportation_network_evaluators::turn_evaluator(
    std::int32_t attribute, std::int64_t turn)
{
    Attribute_evaluators& record = attributes_[attribute];
    if (record.no_turn_evaluator)
        return nullptr;
    if (record.shared_turn_evaluator)
        return record.shared_turn_evaluator.get();
    const std::int32_t source = index_->get_source_object_for_turn(static_cast<std::int32_t>(turn)).first;
    return source < 0 ? nullptr : record.per_source_along[source].get();
}

// Each direction has its own flag, shared evaluator and list, so one direction of an edge may be
// evaluated while the other uses stored values.
Transportation_network_evaluator* Transportation_network_evaluators::edge_evaluator(
    std::int32_t attribute, std::int64_t edge, bool against)
{
    Attribute_evaluators& record = attributes_[attribute];
    if (against ? record.no_edge_evaluator_against : record.no_edge_evaluator_along)
        return nullptr;
    const auto& shared = against ? record.shared_edge_evaluator_against : record.shared_edge_evaluator_along;
    if (shared)
        return shared.get();
    const std::int32_t source = index_->get_source_object_for_edge(static_cast<std::int32_t>(edge)).first;
    if (source < 0)
        return nullptr;
    return (against ? record.per_source_against : record.per_source_along)[source].get();
}

// The count rises even if the attribute has no evaluator. An evaluator sits either in a shared
// field or in a per-source list, so none is told twice.
void Transportation_network_evaluators::set_parameter_value(
    std::int32_t attribute, const std::string& name, const Attribute_value& value)
{
    ++parameter_changes_;
    Attribute_evaluators& record = attributes_[attribute];
    for (auto* shared : { &record.shared_edge_evaluator_along, &record.shared_edge_evaluator_against,
             &record.shared_junction_evaluator, &record.shared_turn_evaluator })
        if (*shared)
            (*shared)->set_parameter_value(name, value);
    for (auto* list : { &record.per_source_along, &record.per_source_against })
        for (const auto& evaluator : *list)
            if (evaluator)
                evaluator->set_parameter_value(name, value);
}

} // namespace Vexa_runtimecore::Geodatabase
