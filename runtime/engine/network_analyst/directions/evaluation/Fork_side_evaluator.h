#pragma once

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// FORK_SIDE: which side of a fork the route takes into element i: 1 left
// (the other branches lie to the right), 2 right, 3 centre, 4 no fork.
class Fork_side_evaluator : public Evaluator_observer
{
public:
    // The evaluators outlive this one.
    Fork_side_evaluator(Recognition_data::Evaluator_base& turn_angle, Adjacencies_evaluator& adjacencies);

    void prime(const Evaluation_context& context) override;
    void integer_value(std::int32_t i, std::int32_t& out) override;

private:
    std::int32_t compute(std::int32_t i);

    Recognition_data::Evaluator_base* turn_angle_;
    Adjacencies_evaluator* adjacencies_;
    std::vector<std::optional<std::int32_t>> sides_;
};

// The side code from the route's turn and the turns into the other open
// continuations, all in degrees: branches within 45 degrees count, to the
// left (f in [-45, 0)) or to the right (f in (0, 45]) of the route.
std::int32_t fork_side_code(double route_turn, const std::vector<double>& continuation_turns);

} // namespace Vexa_runtimecore::Network_analyst
