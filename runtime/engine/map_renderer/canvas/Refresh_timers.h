#pragma once

#include "map_renderer/labels/Interval_timer.h"

namespace Vexa_runtimecore::Map_renderer {

// The two refresh intervals of a layer that redraws on its own while the
// display changes: `first` while the map animates, `second` while the user
// interacts. The refresh check of the drawing pipeline judges them.
struct Refresh_timers
{
    Interval_timer first;
    Interval_timer second;
    bool fired = false;
    bool enabled = true;
};

} // namespace Vexa_runtimecore::Map_renderer
