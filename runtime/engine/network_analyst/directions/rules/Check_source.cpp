/*
 * Sorts road classes into network source types and lets a rule compare the type at the context's
 * to element with the one it was built for.
 */
#include "network_analyst/directions/rules/Check_source.h"

#include "network_analyst/directions/config/Directions_enumerations.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

std::int32_t source_type_of_road_class(std::int32_t road_class) noexcept
{
    if (road_class >= 1 && road_class <= 6)
        return static_cast<std::int32_t>(Source_type::eSTStreets);
    if (road_class == 10 || road_class == 11)
        return static_cast<std::int32_t>(Source_type::eSTWalkways);
    if (road_class >= 12 && road_class <= 15)
        return static_cast<std::int32_t>(Source_type::eSTElevations);
    // Values between the ranges, such as 7 or 9, end up here along with 0 and negative ones.
    return static_cast<std::int32_t>(Source_type::eSTUnknown);
}

Check_source::Check_source(Recognition_data::Evaluator_base& road_class, std::int32_t source_type)
    : road_class_(&road_class)
    , source_type_(source_type)
{ }

bool Check_source::evaluate(const Rule_context& context)
{
    // Stays 0, which maps to eSTUnknown, if the evaluator writes no value.
    std::int32_t road_class = 0;
    road_class_->integer_value(context.to, road_class);
    return source_type_of_road_class(road_class) == source_type_;
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
