#pragma once

#include "hal/device/Render_state.h"

#include <typeinfo>
#include <utility>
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

    // The kind of the struct held: Every_kind lists them in kind order.
    int kind() const noexcept { return static_cast<int>(m_state.index()); }

    // Calls visitor with the struct held: one jump on its kind.
    template <typename Visitor>
    decltype(auto) visit(Visitor&& visitor) const
    {
        return std::visit(std::forward<Visitor>(visitor), m_state);
    }

private:
    Render_state::Every_kind<std::variant> m_state;
};

} // namespace Vexa_runtimecore::HAL
