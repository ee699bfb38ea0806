/*
 * Computes turn angles by subtracting the heading at the end of one element from the heading at
 * the start of the next, both read from two azimuth evaluators. Only the incoming heading and the
 * leg flag come from prime.
 */
#include "network_analyst/directions/evaluation/Turn_angle_evaluator.h"

#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

Turn_angle_evaluator::Turn_angle_evaluator(
    Recognition_data::Evaluator_base& from_azimuth, Recognition_data::Evaluator_base& to_azimuth)
    : Evaluator_observer("TURNANGLE", 6)
    , from_azimuth_(&from_azimuth)
    , to_azimuth_(&to_azimuth)
{ }

void Turn_angle_evaluator::prime(const Evaluation_context& context)
{
    incoming_heading_ = context.incoming_heading;
    not_first_leg_ = context.not_first_leg;
}

void Turn_angle_evaluator::double_value(std::int32_t i, double& out)
{
    double after = 0.0;
    if (i >= 1) {
        double before = 0.0;
        from_azimuth_->double_value(i, after);
        to_azimuth_->double_value(i - 1, before);
        // A heading of 350 before and 80 after differ by -270, which normalises to 90, a right
        // turn.
        out = normalised_angle(after - before);
        return;
    }
    // The first leg has no heading before its first element, so the angle is 0 and no azimuth is
    // read.
    if (!not_first_leg_) {
        out = 0.0;
        return;
    }
    from_azimuth_->double_value(i, after);
    out = normalised_angle(after - incoming_heading_);
}

void Turn_angle_evaluator::adjacent_double_value(std::int32_t i, std::int32_t j, double& out)
{
    double after = 0.0;
    double before = 0.0;
    from_azimuth_->adjacent_double_value(i, j, after);
    to_azimuth_->double_value(i, before);
    out = normalised_angle(after - before);
}

} // namespace Vexa_runtimecore::Network_analyst
