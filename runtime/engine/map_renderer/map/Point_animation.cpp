#include "map_renderer/map/Point_animation.h"

#include "labeling/values/ease.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

void Point_animation::continue_to(const Animation& other)
{
    // Only an animation of the same class has an end of this kind.
    const auto* same = dynamic_cast<const Point_animation*>(&other);
    if (!same)
        return;
    start = current;
    end = same->end;
    previous = current;
}

void Point_animation::update(double t)
{
    previous = std::isnan(previous.x) ? start : current;
    if (past_end(t)) {
        current = end;
        return;
    }
    current.x = ease(easing(), t, start.x, end.x - start.x, duration());
    current.y = ease(easing(), t, start.y, end.y - start.y, duration());
}

} // namespace Vexa_runtimecore::Map_renderer
