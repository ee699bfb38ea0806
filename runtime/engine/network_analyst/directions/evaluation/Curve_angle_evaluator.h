#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"

namespace Vexa_runtimecore::Network_analyst {

// CURVE_ANGLE: the bend within element i, its end heading minus its start
// heading in [0, 360).
class Curve_angle_evaluator : public Evaluator_observer
{
public:
    Curve_angle_evaluator(Recognition_data::Evaluator_base& from_azimuth, Recognition_data::Evaluator_base& to_azimuth);

    void double_value(std::int32_t i, double& out) override;

private:
    Recognition_data::Evaluator_base* from_azimuth_;
    Recognition_data::Evaluator_base* to_azimuth_;
};

} // namespace Vexa_runtimecore::Network_analyst
