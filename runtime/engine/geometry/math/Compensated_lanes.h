#pragma once

#include <cmath>

namespace Vexa_runtimecore::Geometry {

// Four independent Neumaier sums folded into one at the end. A single
// compensated sum is bound by the latency of its dependent additions; with
// four lanes fed in turn the additions overlap, while each lane still carries
// its own rounding error, so the result is as accurate as one compensated
// sum of the same terms.
class Compensated_lanes
{
public:
    static constexpr int lane_count = 4;

    void add(int lane, double value)
    {
        const double s = sum_[lane];
        const double t = s + value;
        error_[lane] += std::fabs(s) >= std::fabs(value) ? (s - t) + value : (value - t) + s;
        sum_[lane] = t;
    }
    void add(double value) { add(0, value); }

    double get() const
    {
        double sum = 0.0;
        double error = 0.0;
        for (int lane = 0; lane < lane_count; ++lane) {
            const double value = sum_[lane];
            const double t = sum + value;
            error += std::fabs(sum) >= std::fabs(value) ? (sum - t) + value : (value - t) + sum;
            error += error_[lane];
            sum = t;
        }
        return sum + error;
    }

private:
    double sum_[lane_count] = {};
    double error_[lane_count] = {};
};

} // namespace Vexa_runtimecore::Geometry
