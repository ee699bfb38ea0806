/*
 * Loads, scales and cycles through the step lengths that a path walk consumes. next_step() needs
 * at least one step in the list, and after load() it begins with the first.
 */
#include "cim_rasterizer/operators/Pattern_template.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double smallest_step = 1e-7;

} // namespace

bool Pattern_template::load(const std::vector<double>& lengths, bool double_odd, bool clamp_small)
{
    steps.clear();
    total_length = 0;
    end_gap = 0;
    control_point_gap = 0;
    index = -1;
    for (const double length : lengths) {
        if (!std::isfinite(length))
            continue;
        double step = std::abs(length);
        // Keeps a step of 0 from leaving the walk on the spot.
        if (clamp_small && step < smallest_step)
            step = smallest_step;
        steps.push_back(step);
        total_length += step;
    }
    // Just the total doubles, not the list: steps 5, 2, 1 sum to 8 and give 16, two rounds, after
    // which dashes and gaps fall as at the start.
    if (double_odd && steps.size() % 2 == 1)
        total_length *= 2;
    return total_length != 0;
}

bool Pattern_template::scale(double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return false;
    for (double& step : steps)
        step *= factor;
    total_length *= factor;
    end_gap *= factor;
    control_point_gap *= factor;
    return total_length > 0 && std::isfinite(total_length);
}

double Pattern_template::next_step()
{
    ++index;
    if (index >= static_cast<int>(steps.size()))
        index = 0;
    return steps[static_cast<std::size_t>(index)];
}

} // namespace Vexa_runtimecore::Cim_rasterizer
