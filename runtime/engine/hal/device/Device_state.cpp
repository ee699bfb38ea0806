/*
 * Keeps the pending list sorted by kind when a state arrives out of order, and drops sampler
 * settings that repeat those recorded for their unit since begin_frame.
 */
#include "hal/device/Device_state.h"

namespace Vexa_runtimecore::HAL {

// A kind at or before the last pending one: replaces its entry or goes in
// before the first greater kind.
void Device_state::insert_pending(int kind, const Render_state_value& value)
{
    // With kinds 1, 4 and 9 pending, kind 4 replaces its entry and kind 5 goes in before 9.
    auto entry = m_pending_render_states.begin();
    while (entry != m_pending_render_states.end() && entry->first < kind)
        ++entry;
    if (entry != m_pending_render_states.end() && entry->first == kind)
        entry->second = value;
    else
        m_pending_render_states.emplace(entry, kind, value);
}

void Device_state::set_pending_render_state(int kind, const Render_state_value& value)
{
    // Leaves the recorded values alone, so the setters' repeat check does not see this value.
    put_pending(kind, value);
}

void Device_state::set_sampler_state(int unit, int filter, int wrap, int mipmap)
{
    const Sampler_key key { 1, unit };
    const Sampler_settings settings { filter, wrap, mipmap };
    const auto recorded = m_recorded_sampler_states.find(key);
    if (recorded != m_recorded_sampler_states.end() && recorded->second == settings)
        return;
    m_pending_sampler_states[key] = settings;
    m_recorded_sampler_states[key] = settings;
}

void Device_state::begin_frame()
{
    // The old values stay; the cleared bits alone make the next record count as new.
    m_recorded_kinds.reset();
    m_recorded_sampler_states.clear();
}

} // namespace Vexa_runtimecore::HAL
