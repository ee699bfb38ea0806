#pragma once

#include "map_renderer/labels/Refresh_throttle.h"

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;

// What a display tells a refresh throttle: its running animations, whether
// the view or the time extent changed, and whether the user interacts.
Refresh_view_state refresh_view_state(const Display_properties& display);

} // namespace Vexa_runtimecore::Map_renderer
