#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// checkSource(type): the kind of network source the road class at to
// belongs to: 1 streets, 2 walkways, 3 elevations, 0 unknown.
class Check_source : public Evaluator_base
{
public:
    // The road class evaluator outlives the rule.
    Check_source(Recognition_data::Evaluator_base& road_class, std::int32_t source_type);
    bool evaluate(const Rule_context& context) override;

private:
    Recognition_data::Evaluator_base* road_class_;
    std::int32_t source_type_;
};

// The source type of a road class value.
std::int32_t source_type_of_road_class(std::int32_t road_class) noexcept;

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
