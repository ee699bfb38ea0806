#include "map_renderer/map/Basic_animation.h"

#include "labeling/values/ease.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

void Basic_animation::continue_to(const Animation& other)
{
    // Only an animation of the same class has an end of this kind.
    const auto* same = dynamic_cast<const Basic_animation*>(&other);
    if (!same)
        return;
    start = current;
    end = same->end;
    previous = current;
    change = end - start;
}

void Basic_animation::update(double t)
{
    previous = std::isnan(previous) ? start : current;
    current = past_end(t) ? end : ease(easing(), t, start, end - start, duration());
}

} // namespace Vexa_runtimecore::Map_renderer
