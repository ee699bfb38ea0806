/*
 * Answers what an element of the network costs or holds for an attribute. Public calls check their
 * eids and attribute indexes first, then hand over to private ones that trust them: junction_cost,
 * turn_cost and edge_range_cost. A value comes from an evaluator if the attribute has one for that
 * element, else from the index, and junction and edge costs then go through this view's
 * adjustments. The constructor sets up attributes, evaluators, parameters, restrictions, barriers
 * and adjustments, in that order, since later steps use earlier ones.
 */
#include "network_analyst/view/Transportation_network_view.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/view/attribute_value_number.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Being noreturn, it can end a function that must return a value, as the default case in
// get_attribute_value does. The cold mark keeps the failure path out of the way of the checks,
// which run on nearly every call.
[[noreturn, gnu::cold]] void throw_invalid_view_argument(const char* operation)
{
    raise<Common::Invalid_argument_exception>(operation);
}

} // namespace

// The initialisers after the first read network_, not the parameter, which has been moved from by
// then; network_ must therefore be declared before the members they set. The four pointers may be
// null, which means there is nothing of that sort to apply.
Transportation_network_view::Transportation_network_view(std::shared_ptr<Transportation_network> network,
    std::int32_t u_turn_policy, const std::vector<std::int32_t>* restrictions,
    const std::vector<Attribute_parameter_value>* parameters, const Barrier_elements* barriers,
    const Cost_adjustments* adjustments)
    : network_(std::move(network))
    , index_(network_->schema(), network_->sections())
    , source_count_(static_cast<std::int32_t>(network_->definition().sources.size()))
    , junction_count_(network_->schema().junction_count)
    , edge_eid_count_(2 * network_->schema().edge_count)
    , turn_count_(network_->schema().turn_count)
    , u_turn_policy_(u_turn_policy)
{
    const Transportation_network_definition& definition = network_->definition();
    // Each attribute takes two index columns, along at 2 * attribute and against right after it.
    // With 5 attributes those are columns 0 to 9, and this is 10, the first one past them.
    system_weight_ = 2 * static_cast<std::int32_t>(definition.attributes.size());
    if (!definition.time_zone_attribute_name.empty()) {
        const std::int32_t zone = definition.attribute_index(definition.time_zone_attribute_name);
        if (zone < 0)
            raise<Transportation_network_corrupt_exception>("Transportation_network_view::Transportation_network_view");
        // The along column serves both directions of an edge; time_zone_of_element takes a
        // negative weight to mean a network without time zones.
        time_zone_weight_ = 2 * zone;
    }
    attributes_.reserve(definition.attributes.size());
    for (const Evaluated_network_attribute& source : definition.attributes) {
        Attribute attribute;
        attribute.usage_type = source.usage_type;
        attribute.data_type = source.data_type;
        for (const Network_attribute_parameter& parameter : source.parameters) {
            attribute.parameter_values[parameter.name] = parameter.value;
            // Remembers which parameter carries the penalty of a restriction, so that
            // apply_parameter_value can renew the factor when that parameter changes. A value that
            // is no number gives -1. If several parameters qualify, the last one stands.
            if (source.usage_type == restriction_usage && parameter.usage_type == restriction_parameter) {
                attribute.restriction_usage_parameter = parameter.name;
                attribute.restriction_penalty_factor = number_of_attribute_value(parameter.value).value_or(-1);
            }
        }
        attributes_.push_back(std::move(attribute));
    }
    // The evaluators are built with this view while it is still being constructed and read its
    // network and index, so both must be ready. They must exist before the parameters below, which
    // are passed on to them.
    evaluators_ = std::make_unique<Transportation_network_evaluators>(*this, index_);
    index_.set_u_turn_policy(u_turn_policy);
    if (parameters != nullptr)
        for (const Attribute_parameter_value& parameter : *parameters)
            apply_parameter_value(parameter);
    // Comes after the parameters, so that penalty factors already have the values given for this
    // view when the restrictions are classified.
    if (restrictions != nullptr)
        classify_restrictions(*restrictions);
    if (barriers != nullptr)
        add_barriers(*barriers);
    if (adjustments == nullptr)
        return;
    for (const Junction_cost_adjustment& adjustment : adjustments->junctions)
        apply_junction_cost_adjustment(adjustment);
    // A whole edge is the range 0 to 1 and a point is a range of no length, so all edge
    // adjustments go through the same checks. As add_cost needs a point, a whole edge can just be
    // scaled.
    for (const Edge_cost_adjustment& adjustment : adjustments->edges)
        adjust_cost_for_edge_range({ adjustment.eid, 0, 1 }, adjustment.adjustment);
    for (const Edge_point_cost_adjustment& adjustment : adjustments->edge_points)
        adjust_cost_for_edge_range({ adjustment.eid, adjustment.position, adjustment.position }, adjustment.adjustment);
    for (const Edge_range_cost_adjustment& adjustment : adjustments->edge_ranges)
        adjust_cost_for_edge_range(adjustment.range, adjustment.adjustment);
}

// Replaces the value of a parameter the attribute already has. An unknown name or a value of
// another type is refused before anything is changed, so a failed call leaves the view as it was.
void Transportation_network_view::apply_parameter_value(const Attribute_parameter_value& parameter)
{
    const char* const operation = "Transportation_network_view (invalid attribute parameter value)";
    if (parameter.attribute_index < 0 || parameter.attribute_index >= attribute_count())
        throw_invalid_view_argument(operation);
    Attribute& attribute = attributes_[parameter.attribute_index];
    const auto stored = attribute.parameter_values.find(parameter.parameter_name);
    if (stored == attribute.parameter_values.end() || stored->second.type != parameter.value.type)
        throw_invalid_view_argument(operation);
    stored->second = parameter.value;
    // The penalty factor is a copy derived from the parameter and has to follow it, or
    // get_restriction_attribute_penalty_factor would go on returning the old one.
    if (attribute.usage_type == restriction_usage && parameter.parameter_name == attribute.restriction_usage_parameter)
        attribute.restriction_penalty_factor = number_of_attribute_value(parameter.value).value_or(-1);
    evaluators_->set_parameter_value(parameter.attribute_index, parameter.parameter_name, parameter.value);
}

// Gathers the adjustments of a junction into one pair, the sum of the additions and the product of
// the factors, starting from 0 and 1. Additions are not scaled, whatever the order they came in:
// factors 2 and 3 and an addition of 5 turn a cost of 10 into 6 * 10 + 5 = 65.
void Transportation_network_view::apply_junction_cost_adjustment(const Junction_cost_adjustment& adjustment)
{
    const char* const operation = "Transportation_network_view::Transportation_network_view";
    check_junction_eid(adjustment.eid, operation);
    check_attribute_index(adjustment.attribute_index, operation);
    // An adjustment that changes nothing makes no entry, and junction_cost keeps its short way out
    // for that junction.
    if ((adjustment.type == add_cost && adjustment.value == 0)
        || (adjustment.type == scale_cost && adjustment.value == 1))
        return;
    auto& entry = attributes_[adjustment.attribute_index]
                      .junction_adjustments.try_emplace(adjustment.eid, 0.0, 1.0)
                      .first->second;
    if (adjustment.type == add_cost)
        entry.first += adjustment.value;
    else if (adjustment.type == scale_cost)
        entry.second *= adjustment.value;
}

std::int32_t Transportation_network_view::get_attribute_usage_type(std::int32_t attribute) const
{
    check_attribute_index(attribute, "Transportation_network_view::get_attribute_usage_type");
    return attributes_[attribute].usage_type;
}

std::int32_t Transportation_network_view::get_attribute_data_type(std::int32_t attribute) const
{
    check_attribute_index(attribute, "Transportation_network_view::get_attribute_data_type");
    return attributes_[attribute].data_type;
}

// Takes a checked eid. For an edge it is split into edge number and direction: eids 7 and 8 both
// give edge 4, the odd one along and the even one against.
Transportation_network_evaluator* Transportation_network_view::evaluator_for(
    std::int32_t element_type, std::int64_t eid, std::int32_t attribute)
{
    if (element_type == junction_element)
        return evaluators_->junction_evaluator(attribute, eid);
    if (element_type == turn_element)
        return evaluators_->turn_evaluator(attribute, eid);
    return evaluators_->edge_evaluator(attribute, ((eid - 1) >> 1) + 1, (eid & 1) == 0);
}

// Raises for an attribute that is no restriction, instead of returning a factor without meaning.
double Transportation_network_view::get_restriction_attribute_penalty_factor(std::int32_t attribute) const
{
    const char* const operation = "Transportation_network_view::get_restriction_attribute_penalty_factor";
    check_attribute_index(attribute, operation);
    if (attributes_[attribute].usage_type != restriction_usage)
        throw_invalid_view_argument(operation);
    return attributes_[attribute].restriction_penalty_factor;
}

// Eids count from 1, so 0 is refused and the count itself is the last valid one.
void Transportation_network_view::check_junction_eid(std::int64_t eid, const char* operation) const
{
    if (eid < 1 || eid > junction_count_)
        throw_invalid_view_argument(operation);
}

// Each edge has two eids, one per direction, so the limit is twice the number of edges.
void Transportation_network_view::check_edge_eid(std::int64_t eid, const char* operation) const
{
    if (eid < 1 || eid > edge_eid_count_)
        throw_invalid_view_argument(operation);
}

void Transportation_network_view::check_turn_eid(std::int64_t eid, const char* operation) const
{
    if (eid < 1 || eid > turn_count_)
        throw_invalid_view_argument(operation);
}

// An element type outside the three known ones raises as well, so callers may afterwards treat
// whatever is neither junction nor edge as a turn.
void Transportation_network_view::check_element_eid(
    std::int32_t element_type, std::int64_t eid, const char* operation) const
{
    switch (element_type) {
    case junction_element:
        return check_junction_eid(eid, operation);
    case edge_element:
        return check_edge_eid(eid, operation);
    case turn_element:
        return check_turn_eid(eid, operation);
    default:
        throw_invalid_view_argument(operation);
    }
}

// Written as "inside" tests so that a NaN position fails them.
void Transportation_network_view::check_edge_position(const Edge_position& position, const char* operation) const
{
    check_edge_eid(position.eid, operation);
    if (!(position.position >= 0 && position.position <= 1))
        throw_invalid_view_argument(operation);
}

// Equal ends are allowed: such a range is a point, the form an added cost must have. NaN at either
// end fails here too.
void Transportation_network_view::check_edge_range(const Edge_range& range, const char* operation) const
{
    check_edge_eid(range.eid, operation);
    if (!(range.from_position >= 0 && range.from_position <= range.to_position && range.to_position <= 1))
        throw_invalid_view_argument(operation);
}

// Unlike an eid, an object id may be 0; the upper limit keeps it within 32 bits.
void Transportation_network_view::check_source_object(
    std::int32_t source_index, std::int64_t object_id, const char* operation) const
{
    if (source_index < 0 || source_index >= source_count_ || object_id < 0 || object_id > INT32_MAX)
        throw_invalid_view_argument(operation);
}

void Transportation_network_view::check_attribute_index(std::int32_t attribute, const char* operation) const
{
    if (attribute < 0 || attribute >= attribute_count())
        throw_invalid_view_argument(operation);
}

// The index is checked first because the usage test reads the attribute record with it.
void Transportation_network_view::check_cost_attribute(std::int32_t attribute, const char* operation) const
{
    check_attribute_index(attribute, operation);
    if (attributes_[attribute].usage_type != cost_usage)
        throw_invalid_view_argument(operation);
}

// Returns the value in the attribute's own type, except that a cost is always a double, as it may
// have been evaluated or adjusted. Costs take the same way as the cost calls, so both give the
// same number.
Attribute_value Transportation_network_view::get_attribute_value(
    std::int32_t element_type, std::int64_t eid, std::int32_t attribute)
{
    const char* const operation = "Transportation_network_view::get_attribute_value";
    check_element_eid(element_type, eid, operation);
    check_attribute_index(attribute, operation);
    const Attribute& record = attributes_[attribute];
    if (record.usage_type == cost_usage) {
        if (element_type == junction_element)
            return Attribute_value::of_double(get_junction_cost(eid, attribute));
        if (element_type == edge_element)
            return Attribute_value::of_double(get_edge_cost(eid, attribute));
        return Attribute_value::of_double(get_turn_cost(eid, attribute));
    }
    // What is neither cost, restriction nor descriptor is answered from the edge hierarchy in the
    // index, whichever attribute was asked for; junctions and turns have none and give 0.
    if (record.usage_type != restriction_usage && record.usage_type != descriptor_usage) {
        if (element_type == edge_element)
            return Attribute_value::of_int(index_.get_edge_hierarchy(static_cast<std::int32_t>((eid - 1) >> 1) + 1));
        return Attribute_value::of_int(0);
    }
    if (Transportation_network_evaluator* evaluator = evaluator_for(element_type, eid, attribute))
        return evaluator->get_value(eid);
    // Stored values are found by element number and column. An edge eid is turned into its edge
    // number, and the direction moves into the column: for attribute 3, eid 8 reads edge 4 in
    // column 7.
    std::int32_t weight = 2 * attribute;
    auto element = static_cast<std::int32_t>(eid);
    if (element_type == edge_element) {
        weight += get_edge_direction(eid) ? 0 : 1;
        element = static_cast<std::int32_t>((eid - 1) >> 1) + 1;
    }
    // Picks the index read that fits the element type. The three reads passed in one call must
    // return the same type, as the lambda has a single return type.
    const auto read = [&](auto junction_read, auto edge_read, auto turn_read) {
        if (element_type == junction_element)
            return (index_.*junction_read)(element, weight);
        if (element_type == edge_element)
            return (index_.*edge_read)(element, weight);
        return (index_.*turn_read)(element, weight);
    };
    switch (record.data_type) {
    case 1:
        return Attribute_value::of_bool(
            read(&Network_index::get_junction_bool, &Network_index::get_edge_bool, &Network_index::get_turn_bool));
    case 2:
        return Attribute_value::of_int(
            read(&Network_index::get_junction_int, &Network_index::get_edge_int, &Network_index::get_turn_int));
    case 3:
        return Attribute_value::of_float(
            read(&Network_index::get_junction_float, &Network_index::get_edge_float, &Network_index::get_turn_float));
    case 4:
        return Attribute_value::of_double(read(
            &Network_index::get_junction_double, &Network_index::get_edge_double, &Network_index::get_turn_double));
    default:
        throw_invalid_view_argument(operation);
    }
}

// A null moment asks for the value that does not depend on time. A result that is no number counts
// as a cost of 0.
double Transportation_network_view::evaluated_cost(
    Transportation_network_evaluator& evaluator, std::int64_t eid, const Moment* moment)
{
    const Attribute_value value
        = moment ? evaluator.get_value_at_time(eid, moment->time, moment->direction) : evaluator.get_value(eid);
    return number_of_attribute_value(value).value_or(0);
}

// Takes checked arguments. A stored cost is the same at any moment, so the moment matters to an
// evaluator alone. Adjustments apply to either, as factor * cost + addition.
double Transportation_network_view::junction_cost(std::int64_t eid, std::int32_t attribute, const Moment* moment)
{
    Transportation_network_evaluator* evaluator = evaluators_->junction_evaluator(attribute, eid);
    const double cost = evaluator ? evaluated_cost(*evaluator, eid, moment)
                                  : index_.get_junction_double(static_cast<std::int32_t>(eid), 2 * attribute);
    const auto& adjustments = attributes_[attribute].junction_adjustments;
    const auto adjusted = adjustments.find(eid);
    if (adjusted == adjustments.end())
        return cost;
    return adjusted->second.second * cost + adjusted->second.first;
}

// Turns have no adjustments, so the evaluated or stored cost is final.
double Transportation_network_view::turn_cost(std::int64_t eid, std::int32_t attribute, const Moment* moment)
{
    Transportation_network_evaluator* evaluator = evaluators_->turn_evaluator(attribute, eid);
    return evaluator ? evaluated_cost(*evaluator, eid, moment)
                     : index_.get_turn_double(static_cast<std::int32_t>(eid), 2 * attribute);
}

// Takes a checked range; positions are measured in the direction of the eid. An evaluator gets the
// range itself, since its cost need not grow evenly along the edge.
double Transportation_network_view::edge_range_cost(
    const Edge_range& range, std::int32_t attribute, const Moment* moment)
{
    const bool against = (range.eid & 1) == 0;
    const auto edge = static_cast<std::int32_t>((range.eid - 1) >> 1) + 1;
    double cost;
    if (Transportation_network_evaluator* evaluator = evaluators_->edge_evaluator(attribute, edge, against))
        cost = number_of_attribute_value(
            moment ? evaluator->get_value_at_time(range, moment->time, moment->direction) : evaluator->get_value(range))
                   .value_or(0);
    else
        cost = index_.get_edge_double(edge, 2 * attribute + (against ? 1 : 0))
            * (range.to_position - range.from_position);
    // Adjustments are kept by eid, so the two directions of an edge are adjusted apart. They get
    // the range as well as the cost, because they may cover just a part of the edge.
    const auto& adjustments = attributes_[attribute].edge_adjustments;
    const auto adjusted = adjustments.find(range.eid);
    if (adjusted == adjustments.end())
        return cost;
    return adjusted->second.apply(range.from_position, range.to_position, cost);
}

double Transportation_network_view::get_junction_cost(std::int64_t eid, std::int32_t attribute)
{
    const char* const operation = "Transportation_network_view::get_junction_cost";
    check_junction_eid(eid, operation);
    check_cost_attribute(attribute, operation);
    return junction_cost(eid, attribute, nullptr);
}

// The direction says whether time is the moment of entering, 0, or of leaving, 1; both go to the
// evaluator unchanged, as in the other calls with a time.
double Transportation_network_view::get_junction_cost_at_time(
    std::int64_t eid, std::int32_t attribute, std::int64_t time, std::int32_t time_direction)
{
    const char* const operation = "Transportation_network_view::get_junction_cost_at_time";
    check_junction_eid(eid, operation);
    check_cost_attribute(attribute, operation);
    const Moment moment { time, time_direction };
    return junction_cost(eid, attribute, &moment);
}

double Transportation_network_view::get_turn_cost(std::int64_t eid, std::int32_t attribute)
{
    const char* const operation = "Transportation_network_view::get_turn_cost";
    check_turn_eid(eid, operation);
    check_cost_attribute(attribute, operation);
    return turn_cost(eid, attribute, nullptr);
}

double Transportation_network_view::get_turn_cost_at_time(
    std::int64_t eid, std::int32_t attribute, std::int64_t time, std::int32_t time_direction)
{
    const char* const operation = "Transportation_network_view::get_turn_cost_at_time";
    check_turn_eid(eid, operation);
    check_cost_attribute(attribute, operation);
    const Moment moment { time, time_direction };
    return turn_cost(eid, attribute, &moment);
}

// A whole edge is costed as the range 0 to 1, so it agrees with the range call for the same
// positions.
double Transportation_network_view::get_edge_cost(std::int64_t eid, std::int32_t attribute)
{
    const char* const operation = "Transportation_network_view::get_edge_cost";
    check_edge_eid(eid, operation);
    check_cost_attribute(attribute, operation);
    return edge_range_cost({ eid, 0, 1 }, attribute, nullptr);
}

double Transportation_network_view::get_edge_cost(const Edge_range& range, std::int32_t attribute)
{
    const char* const operation = "Transportation_network_view::get_edge_cost";
    check_edge_range(range, operation);
    check_cost_attribute(attribute, operation);
    return edge_range_cost(range, attribute, nullptr);
}

double Transportation_network_view::get_edge_cost_at_time(
    std::int64_t eid, std::int32_t attribute, std::int64_t time, std::int32_t time_direction)
{
    const char* const operation = "Transportation_network_view::get_edge_cost_at_time";
    check_edge_eid(eid, operation);
    check_cost_attribute(attribute, operation);
    const Moment moment { time, time_direction };
    return edge_range_cost({ eid, 0, 1 }, attribute, &moment);
}

double Transportation_network_view::get_edge_cost_at_time(
    const Edge_range& range, std::int32_t attribute, std::int64_t time, std::int32_t time_direction)
{
    const char* const operation = "Transportation_network_view::get_edge_cost_at_time";
    check_edge_range(range, operation);
    check_cost_attribute(attribute, operation);
    const Moment moment { time, time_direction };
    return edge_range_cost(range, attribute, &moment);
}

// True as soon as one kind of element has a time-aware evaluator, so a single element may still
// cost the same at all times.
bool Transportation_network_view::are_attribute_values_time_aware(std::int32_t attribute) const
{
    check_attribute_index(attribute, "Transportation_network_view::are_attribute_values_time_aware");
    const Attribute_evaluators& record = evaluators_->attribute(attribute);
    return record.junction_time_aware || record.edge_time_aware || record.turn_time_aware;
}

// The form Traffic_edge_evaluator uses, which deals with edges alone.
std::int64_t Transportation_network_view::convert_utc_time_to_local_time(std::int64_t edge_eid, std::int64_t time)
{
    return convert_utc_time_to_local_time(edge_element, edge_eid, time);
}

std::int64_t Transportation_network_view::convert_utc_time_to_local_time(
    std::int32_t element_type, std::int64_t eid, std::int64_t time)
{
    const std::int32_t zone
        = time_zone_of_element(element_type, eid, "Transportation_network_view::convert_utc_time_to_local_time");
    return network_->convert_utc_time_to_local_time(zone, time);
}

std::int64_t Transportation_network_view::convert_local_time_to_utc_time(
    std::int32_t element_type, std::int64_t eid, std::int64_t time)
{
    const std::int32_t zone
        = time_zone_of_element(element_type, eid, "Transportation_network_view::convert_local_time_to_utc_time");
    return network_->convert_local_time_to_utc_time(zone, time);
}

std::int32_t Transportation_network_view::time_zone_of_element(
    std::int32_t element_type, std::int64_t eid, const char* operation)
{
    // Zone 0 leaves the time as it is. Turns carry no time zone; an edge
    // takes the along value of its edge.
    if (element_type == turn_element)
        throw_invalid_view_argument(operation);
    // Checked before the early return, so that a bad eid raises even in a network without time
    // zones.
    check_element_eid(element_type, eid, operation);
    if (time_zone_weight_ < 0)
        return 0;
    if (element_type == junction_element)
        return index_.get_junction_int(static_cast<std::int32_t>(eid), time_zone_weight_);
    return index_.get_edge_int(static_cast<std::int32_t>((eid - 1) >> 1) + 1, time_zone_weight_);
}

// Adds one adjustment to those of the eid. A cost can be added just at a point, whereas scaling
// needs a range with some length to work on.
void Transportation_network_view::adjust_cost_for_edge_range(const Edge_range& range, const Cost_adjustment& adjustment)
{
    const char* const operation = "Transportation_network_view::adjust_cost_for_edge_range";
    check_edge_range(range, operation);
    check_attribute_index(adjustment.attribute_index, operation);
    if (adjustment.type != add_cost && adjustment.type != scale_cost)
        throw_invalid_view_argument(operation);
    const bool point = range.from_position == range.to_position;
    // Tested before the adjustments without effect are dropped, so adding 0 over a range with
    // length raises as well.
    if (adjustment.type == add_cost && !point)
        raise<Common::Internal_error_exception>("Cost_adjustment_type::add_cost can only be applied for an edge range "
                                                "with from_position == to_position.");
    // Leaving here keeps untouched edges out of the map, since operator[] below makes an entry on
    // first use. Scaling a point changes nothing because it has no length.
    if ((adjustment.type == add_cost && adjustment.value == 0)
        || (adjustment.type == scale_cost && (adjustment.value == 1 || point)))
        return;
    attributes_[adjustment.attribute_index].edge_adjustments[range.eid].add(
        range.from_position, range.to_position, adjustment);
}

bool Transportation_network_view::get_edge_direction(std::int64_t eid) const
{
    check_edge_eid(eid, "Transportation_network_view::get_edge_direction");
    return (eid & 1) != 0;
}

// Eids pair up as 1 and 2, 3 and 4. Counting from 0 for a moment lets the last bit switch within a
// pair: 7 becomes 6, then 7, then 8, and 8 leads back to 7.
std::int64_t Transportation_network_view::get_edge_in_other_direction(std::int64_t eid) const
{
    check_edge_eid(eid, "Transportation_network_view::get_edge_in_other_direction");
    return ((eid - 1) ^ 1) + 1;
}

} // namespace Vexa_runtimecore::Geodatabase
