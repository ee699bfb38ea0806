#pragma once

#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

// A cyclic list of step lengths (a dash pattern, a marker spacing) with the
// gaps that fitting the pattern to a run reserves at the run's ends. Owners
// load it once, scale it and hand a copy to the path walker.
struct Pattern_template
{
    // Reserved twice at a run end that is not a control point.
    double end_gap = 0;
    // Reserved at each run end that is a control point.
    double control_point_gap = 0;
    // Non-negative and finite.
    std::vector<double> steps;
    double total_length = 0;
    // Position in steps; -1 before the first step.
    int index = -1;

    // Fills the template from absolute values of `lengths`. NaN and infinite
    // lengths are dropped: outside data must not make a walk endless. With
    // `clamp_small` steps below 1e-7 become 1e-7; with `double_odd` an odd
    // count doubles the total, the pattern repeating with dashes and gaps
    // exchanged. False, with the gaps and index reset, for an empty list or a
    // total of 0 (the steps are kept).
    bool load(const std::vector<double>& lengths, bool double_odd, bool clamp_small);
    // Multiplies the steps, the total and both gaps by `factor`; false when
    // the factor or the result leaves no finite pattern of positive length.
    bool scale(double factor);
    // The next step, cyclically.
    double next_step();
};

} // namespace Vexa_runtimecore::Cim_rasterizer
