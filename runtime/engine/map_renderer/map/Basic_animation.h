#pragma once

#include "map_renderer/map/Animation.h"

#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// One number eased from start to end.
class Basic_animation : public Animation
{
public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    void continue_to(const Animation& other) override;
    void update(double t) override;

    double start = nan;
    double end = nan;
    double current = nan;
    // The value of the step before; the start at the first step.
    double previous = nan;
    // What the kind makes of it: a zoom factor, a rotation change, or
    // end − start after a retarget.
    double change = nan;
};

} // namespace Vexa_runtimecore::Map_renderer
