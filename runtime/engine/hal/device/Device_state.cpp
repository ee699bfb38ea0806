#include "hal/device/Device_state.h"

namespace Vexa_runtimecore::HAL {

// Value is a Render_state struct, held in place in the new entry, or a
// Render_state_value.
template <typename Value>
void Device_state::put_pending(int kind, const Value& value)
{
    // Mostly one state between two draws, or states recorded in kind order.
    if (m_pending_render_states.empty() || m_pending_render_states.back().first < kind) {
        m_pending_render_states.emplace_back(kind, value);
        return;
    }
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
    put_pending(kind, value);
}

template <typename State>
void Device_state::record(const State& state)
{
    State& recorded = std::get<State>(m_recorded_values);
    if (m_recorded_kinds.test(State::kind) && recorded == state)
        return;
    m_recorded_kinds.set(State::kind);
    recorded = state;
    put_pending(State::kind, state);
}

void Device_state::set_blend_state_enabled(bool enabled)
{
    record(Render_state::Blend_state_enabled { enabled });
}

void Device_state::set_blend_function(Render_state::Blend_factor source_color,
    Render_state::Blend_factor destination_color, Render_state::Blend_factor source_alpha,
    Render_state::Blend_factor destination_alpha)
{
    record(Render_state::Blend_function { source_color, destination_color, source_alpha, destination_alpha });
}

void Device_state::set_cull_mode(int mode)
{
    record(Render_state::Cull_mode { mode });
}

void Device_state::set_render_state(const Render_state::Blend_state_enabled& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Blend_function& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Color_mask& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Blend_operation& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Cull_mode& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Scissor_test_enabled& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Polygon_fill_mode& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Depth_test_enabled& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Depth_function& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Depth_write_enabled& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Stencil_test_enabled& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Stencil_function& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Stencil_write_mask& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Stencil_operation& state)
{
    record(state);
}

void Device_state::set_render_state(const Render_state::Scissor_rect& state)
{
    record(state);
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
    m_recorded_kinds.reset();
    m_recorded_sampler_states.clear();
}

} // namespace Vexa_runtimecore::HAL
