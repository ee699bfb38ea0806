#include "map_renderer/canvas/Render_properties.h"

namespace Vexa_runtimecore::Map_renderer {

bool Canvas_layer::Render_properties::start()
{
    std::lock_guard lock(m_mutex);
    const auto state = m_state.load();
    if (state != state_new && state != state_running)
        return false;
    m_state = state_running;
    return true;
}

bool Canvas_layer::Render_properties::cancel()
{
    std::lock_guard lock(m_mutex);
    const auto state = m_state.load();
    if (state != state_new && state != state_running)
        return false;
    m_state = state_canceled;
    return true;
}

bool Canvas_layer::Render_properties::complete()
{
    std::lock_guard lock(m_mutex);
    const auto state = m_state.load();
    if (state == state_complete)
        return true;
    if (state != state_running)
        return false;
    m_state = state_complete;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
