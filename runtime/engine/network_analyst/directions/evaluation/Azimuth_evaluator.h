#pragma once

#include "network_analyst/directions/evaluation/Azimuth_calculator.h"
#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// FROMAZIMUTH and TOAZIMUTH: the heading at the start or the end of an
// element or of an edge met after it, from the shared calculator.
class Azimuth_evaluator : public Traversal_result_access_evaluator
{
public:
    enum End : std::int32_t { from = 0, to = 1 };

    // The calculator outlives the evaluator.
    Azimuth_evaluator(Azimuth_calculator& calculator, End end);

    void double_value(std::int32_t i, double& out) override;
    void adjacent_double_value(std::int32_t i, std::int32_t j, double& out) override;

private:
    double pick(const Azimuth_calculator::Azimuths& pair) const { return end_ == from ? pair.first : pair.second; }

    Azimuth_calculator* calculator_;
    End end_;
};

// An angle in degrees brought into [0, 360) by whole turns; NaN for an
// infinite or NaN angle.
double normalised_angle(double degrees);

} // namespace Vexa_runtimecore::Network_analyst
