#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"

#include "common/errors/Common_exceptions.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

double normalised_angle(double degrees)
{
    // By the remainder, so that a sum of many turns takes no loop; infinite
    // and NaN angles stay NaN.
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    if (angle >= 360.0)
        angle -= 360.0;
    return angle;
}

Azimuth_evaluator::Azimuth_evaluator(Azimuth_calculator& calculator, End end)
    : Traversal_result_access_evaluator(end == from ? "FROMAZIMUTH" : "TOAZIMUTH", 6)
    , calculator_(&calculator)
    , end_(end)
{ }

void Azimuth_evaluator::double_value(std::int32_t i, double& out)
{
    out = pick(calculator_->azimuths(i, 0));
}

void Azimuth_evaluator::adjacent_double_value(std::int32_t i, std::int32_t j, double& out)
{
    if (j < 0)
        throw Common::Out_of_range_exception("Adjacency " + std::to_string(j) + " outside the junction.");
    out = pick(calculator_->azimuths(i, j + 1));
}

} // namespace Vexa_runtimecore::Network_analyst
