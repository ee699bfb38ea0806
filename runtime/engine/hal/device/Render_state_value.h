#pragma once

#include "hal/device/Render_state.h"

#include <typeinfo>
#include <variant>

namespace Vexa_runtimecore::HAL {

// One render state of any kind, held in place: states are recorded and
// applied around every draw, so holding one allocates nothing. Reading it as
// another kind's struct throws std::bad_cast, as std::any_cast would.
class Render_state_value
{
public:
    // Any of the fifteen structs, implicitly, as recording code passes them.
    template <typename State>
    Render_state_value(const State& state)
        : m_state(state)
    { }

    template <typename State>
    const State& get() const
    {
        if (const State* state = std::get_if<State>(&m_state))
            return *state;
        throw std::bad_cast();
    }

private:
    std::variant<Render_state::Blend_state_enabled, Render_state::Blend_function, Render_state::Color_mask,
        Render_state::Blend_operation, Render_state::Cull_mode, Render_state::Scissor_test_enabled,
        Render_state::Polygon_fill_mode, Render_state::Depth_test_enabled, Render_state::Depth_function,
        Render_state::Depth_write_enabled, Render_state::Stencil_test_enabled, Render_state::Stencil_function,
        Render_state::Stencil_write_mask, Render_state::Stencil_operation, Render_state::Scissor_rect>
        m_state;
};

} // namespace Vexa_runtimecore::HAL
