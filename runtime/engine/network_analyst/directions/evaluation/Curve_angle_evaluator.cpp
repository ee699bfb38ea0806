/*
 * Derives the bend of an element from the two azimuth evaluators on each call, keeping no result
 * of its own.
 */
#include "network_analyst/directions/evaluation/Curve_angle_evaluator.h"

#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

Curve_angle_evaluator::Curve_angle_evaluator(
    Recognition_data::Evaluator_base& from_azimuth, Recognition_data::Evaluator_base& to_azimuth)
    : Evaluator_observer("CURVE_ANGLE", 6)
    , from_azimuth_(&from_azimuth)
    , to_azimuth_(&to_azimuth)
{ }

void Curve_angle_evaluator::double_value(std::int32_t i, double& out)
{
    double start = 0.0;
    double end = 0.0;
    from_azimuth_->double_value(i, start);
    to_azimuth_->double_value(i, end);
    // A start of 350 and an end of 10 differ by -340, which becomes a bend of 20.
    out = normalised_angle(end - start);
}

} // namespace Vexa_runtimecore::Network_analyst
