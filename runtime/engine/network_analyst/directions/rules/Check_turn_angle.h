#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// checkTurnAngle(low, high): the turn from element from to element to (the
// turn angles into from + 1 .. to and the bends between), in [0, 360),
// within [low, high]; where the route goes on past to, also the turn
// extended by the way into from and out of to. The element count is the
// current leg's, read at each evaluation.
class Check_turn_angle : public Evaluator_base
{
public:
    // The evaluators outlive the rule.
    Check_turn_angle(Recognition_data::Evaluator_base& turn_angle, Recognition_data::Evaluator_base& curve_angle,
        Recognition_data::Evaluator_base& records_count, double low, double high);
    bool evaluate(const Rule_context& context) override;

private:
    double turn(std::int32_t i) const;
    double curve(std::int32_t i) const;

    Recognition_data::Evaluator_base* turn_angle_;
    Recognition_data::Evaluator_base* curve_angle_;
    Recognition_data::Evaluator_base* records_count_;
    double low_;
    double high_;
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
