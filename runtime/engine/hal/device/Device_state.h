#pragma once

#include "hal/device/Render_state.h"
#include "hal/device/Render_state_value.h"
#include "hal/device/Sampler_settings.h"

#include <bitset>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::HAL {

// The render states drawing code asks for, between frames and draws. A record
// whose value equals the last one recorded for its kind in this frame is
// dropped; any other is pending, one per kind, until the device's next
// apply. The rendering device reads the pending states; HAL::Device empties
// them after it applied them. Used on the render thread only.
class Device_state
{
public:
    // Kind -> the Render_state struct of that kind, in ascending kind order,
    // at most one per kind. A flat ordered map: it keeps its room between
    // draws.
    using Pending_render_states = std::vector<std::pair<int, Render_state_value>>;

    // The three states the engine itself sets at the start of every frame.
    // The setters are inline: a record is a compare and, mostly, an append,
    // and it sits beside every draw.
    void set_blend_state_enabled(bool enabled) { record(Render_state::Blend_state_enabled { enabled }); }
    void set_blend_function(Render_state::Blend_factor source_color, Render_state::Blend_factor destination_color,
        Render_state::Blend_factor source_alpha, Render_state::Blend_factor destination_alpha)
    {
        record(Render_state::Blend_function { source_color, destination_color, source_alpha, destination_alpha });
    }
    void set_cull_mode(int mode) { record(Render_state::Cull_mode { mode }); }

    // Any kind, as the back ends accept them all.
    void set_render_state(const Render_state::Blend_state_enabled& state) { record(state); }
    void set_render_state(const Render_state::Blend_function& state) { record(state); }
    void set_render_state(const Render_state::Color_mask& state) { record(state); }
    void set_render_state(const Render_state::Blend_operation& state) { record(state); }
    void set_render_state(const Render_state::Cull_mode& state) { record(state); }
    void set_render_state(const Render_state::Scissor_test_enabled& state) { record(state); }
    void set_render_state(const Render_state::Polygon_fill_mode& state) { record(state); }
    void set_render_state(const Render_state::Depth_test_enabled& state) { record(state); }
    void set_render_state(const Render_state::Depth_function& state) { record(state); }
    void set_render_state(const Render_state::Depth_write_enabled& state) { record(state); }
    void set_render_state(const Render_state::Stencil_test_enabled& state) { record(state); }
    void set_render_state(const Render_state::Stencil_function& state) { record(state); }
    void set_render_state(const Render_state::Stencil_write_mask& state) { record(state); }
    void set_render_state(const Render_state::Stencil_operation& state) { record(state); }
    void set_render_state(const Render_state::Scissor_rect& state) { record(state); }

    // Sampler settings of a texture unit, under stage 1.
    void set_sampler_state(int unit, int filter, int wrap, int mipmap);

    // Forgets what is pending (after the device applied it).
    void clear_pending()
    {
        m_pending_render_states.clear();
        // Sampler states change with the textures bound, far less often
        // than the render states around every draw.
        if (!m_pending_sampler_states.empty())
            m_pending_sampler_states.clear();
    }
    // Forgets what was recorded this frame, so that the next record of every
    // kind reaches the device again.
    void begin_frame();

    // Devices read each entry as its kind's struct.
    const Pending_render_states& pending_render_states() const { return m_pending_render_states; }
    // Puts a value under a kind, replacing what was pending for it, as the
    // setters do after their check. A device reports a kind it does not
    // know.
    void set_pending_render_state(int kind, const Render_state_value& value);
    const std::map<Sampler_key, Sampler_settings>& pending_sampler_states() const { return m_pending_sampler_states; }

private:
    template <typename State>
    void record(const State& state)
    {
        State& recorded = std::get<State>(m_recorded_values);
        if (m_recorded_kinds.test(State::kind) && recorded == state)
            return;
        m_recorded_kinds.set(State::kind);
        recorded = state;
        put_pending(State::kind, state);
    }
    // Value is a Render_state struct, held in place in the new entry, or a
    // Render_state_value.
    template <typename Value>
    void put_pending(int kind, const Value& value)
    {
        // Mostly one state between two draws, or states recorded in kind
        // order.
        if (m_pending_render_states.empty() || m_pending_render_states.back().first < kind)
            m_pending_render_states.emplace_back(kind, value);
        else
            insert_pending(kind, value);
    }
    void insert_pending(int kind, const Render_state_value& value);

    std::map<Sampler_key, Sampler_settings> m_pending_sampler_states;
    std::map<Sampler_key, Sampler_settings> m_recorded_sampler_states;
    Pending_render_states m_pending_render_states;
    std::bitset<Render_state::kind_count> m_recorded_kinds;
    // The last value recorded for each kind.
    Render_state::Every_kind<std::tuple> m_recorded_values;
    static_assert(std::tuple_size_v<decltype(m_recorded_values)> == Render_state::kind_count);
};

} // namespace Vexa_runtimecore::HAL
