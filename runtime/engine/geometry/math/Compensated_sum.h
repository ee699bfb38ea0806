#pragma once

namespace Vexa_runtimecore::Geometry {

// Kahan summation: the running error of each addition is carried into the
// next, so long sums of lengths and areas do not drift with their order.
class Compensated_sum
{
public:
    void add(double value)
    {
        const double y = value - error_;
        const double t = sum_ + y;
        error_ = (t - sum_) - y;
        sum_ = t;
    }
    double get() const { return sum_; }

private:
    double sum_ = 0.0;
    double error_ = 0.0;
};

} // namespace Vexa_runtimecore::Geometry
