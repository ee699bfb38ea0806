/*
 * Copies the display's animation count and its dirty, time extent and interaction marks into the
 * state that a refresh throttle judges.
 */
#include "map_renderer/canvas/refresh_view_state.h"

#include "map_renderer/display/Display_properties.h"

namespace Vexa_runtimecore::Map_renderer {

Refresh_view_state refresh_view_state(const Display_properties& display)
{
    Refresh_view_state state;
    state.count = display.animation_count;
    state.flag_one = display.dirty;
    state.flag_two = display.time_extent_changed;
    state.flag_three = display.interacting;
    return state;
}

} // namespace Vexa_runtimecore::Map_renderer
