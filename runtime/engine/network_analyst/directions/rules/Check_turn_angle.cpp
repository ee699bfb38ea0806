/*
 * Adds up the turns and bends between two elements and tests the normalised sum against a closed
 * range, then tests a wider sum where enough of the route follows. Readings start from 0.0, so an
 * element whose evaluator writes nothing adds nothing.
 */
#include "network_analyst/directions/rules/Check_turn_angle.h"

#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

Check_turn_angle::Check_turn_angle(Recognition_data::Evaluator_base& turn_angle,
    Recognition_data::Evaluator_base& curve_angle, Recognition_data::Evaluator_base& records_count, double low,
    double high)
    : turn_angle_(&turn_angle)
    , curve_angle_(&curve_angle)
    , records_count_(&records_count)
    , low_(low)
    , high_(high)
{ }

double Check_turn_angle::turn(std::int32_t i) const
{
    double value = 0.0;
    turn_angle_->double_value(i, value);
    return value;
}

double Check_turn_angle::curve(std::int32_t i) const
{
    double value = 0.0;
    curve_angle_->double_value(i, value);
    return value;
}

bool Check_turn_angle::evaluate(const Rule_context& context)
{
    std::int32_t count = 0;
    records_count_->records_count(count);
    const std::int32_t from = context.from;
    const std::int32_t to = context.to;
    double sum = 0.0;
    if (to < count && from + 1 <= to) {
        for (std::int32_t i = from + 1; i <= to; ++i)
            sum += turn(i) + curve(i);
        // For from 2 and to 4 this leaves turn(3) + curve(3) + turn(4).
        sum -= curve(to);
    }
    sum = normalised_angle(sum);
    // The range does not wrap: 350 to 10 would hold for no angle.
    if (sum < low_ || sum > high_)
        return false;
    // With a count of 6 the second test runs only for to up to 3, so turn(to + 1) stays inside the
    // leg.
    if (to + 1 >= count - 1)
        return true;
    const double extended = normalised_angle(sum + turn(from) + curve(from) + turn(to + 1));
    return low_ <= extended && extended <= high_;
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
