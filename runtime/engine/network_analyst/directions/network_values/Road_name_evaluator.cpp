/*
 * Serves one part of one name field as text, leaving the names themselves to the generator. Each
 * read asks it for a whole name and part_of picks the part; the generator is handed eid_ for
 * adjacent edges and sid_ for junctions.
 */
#include "network_analyst/directions/network_values/Road_name_evaluator.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Road_name_evaluator::Road_name_evaluator(std::string name, Directions_name_generator& generator,
    Recognition_data::Evaluator_base& sid, Recognition_data::Evaluator_base& eid, std::int32_t field, std::int32_t part)
    : Evaluator_observer(std::move(name), 8)
    , generator_(&generator)
    , sid_(&sid)
    , eid_(&eid)
    , field_(field)
    , part_(part)
{ }

const std::string& Road_name_evaluator::part_of(const Street_name& name) const
{
    // Static, so the reference returned for a missing part stays valid after the call.
    static const std::string none;
    const auto found = name.find(part_);
    return found == name.end() ? none : found->second;
}

void Road_name_evaluator::string_value(std::int32_t i, std::string& out)
{
    out = part_of(generator_->element_names(i, field_));
}

void Road_name_evaluator::adjacent_string_value(std::int32_t i, std::int32_t j, std::string& out)
{
    out = part_of(generator_->adjacency_name(field_, i, j, *eid_));
}

void Road_name_evaluator::string_after(std::int32_t i, std::string& out)
{
    out = part_of(generator_->junction_name(field_, i, *sid_));
}

} // namespace Vexa_runtimecore::Network_analyst
