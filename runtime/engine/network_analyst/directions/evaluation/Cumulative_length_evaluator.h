#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// CUMULATIVE_LENGTH: the length travelled to the start of element i, from
// the leg start value; the route's first stop adds its own length when the
// leg starts from zero. Computed whole when primed, after LENGTH, STOPS and
// STOP_TYPE.
class Cumulative_length_evaluator : public Evaluator_observer
{
public:
    Cumulative_length_evaluator(Recognition_data::Evaluator_base& length, Recognition_data::Evaluator_base& stops,
        Recognition_data::Evaluator_base& stop_type);

    void prime(const Evaluation_context& context) override;
    void double_value(std::int32_t i, double& out) override;

private:
    Recognition_data::Evaluator_base* length_;
    Recognition_data::Evaluator_base* stops_;
    Recognition_data::Evaluator_base* stop_type_;
    std::vector<double> lengths_;
};

} // namespace Vexa_runtimecore::Network_analyst
