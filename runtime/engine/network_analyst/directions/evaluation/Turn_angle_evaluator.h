#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"

namespace Vexa_runtimecore::Network_analyst {

// TURNANGLE: the heading after the turn into element i (or into an edge met
// after it) minus the heading before, in [0, 360): 90 right, 270 left. The
// first element of a later leg turns from the incoming heading.
class Turn_angle_evaluator : public Evaluator_observer
{
public:
    Turn_angle_evaluator(Recognition_data::Evaluator_base& from_azimuth, Recognition_data::Evaluator_base& to_azimuth);

    void prime(const Evaluation_context& context) override;
    void double_value(std::int32_t i, double& out) override;
    void adjacent_double_value(std::int32_t i, std::int32_t j, double& out) override;

private:
    Recognition_data::Evaluator_base* from_azimuth_;
    Recognition_data::Evaluator_base* to_azimuth_;
    double incoming_heading_ = 0.0;
    bool not_first_leg_ = false;
};

} // namespace Vexa_runtimecore::Network_analyst
