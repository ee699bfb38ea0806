/*
 * Compares render states of the same kind field by field. Device_state::record relies on such a
 * comparison to drop a state equal to the last one recorded for its kind, so each field that
 * reaches the device has to take part: one left out would let a real change be dropped.
 */
#include "hal/device/Render_state.h"

#include <tuple>

namespace Vexa_runtimecore::HAL::Render_state {

bool operator==(const Blend_state_enabled& a, const Blend_state_enabled& b)
{
    return a.enabled == b.enabled;
}

bool operator==(const Blend_function& a, const Blend_function& b)
{
    // std::tie compares references in order and stops at the first difference, copying no field.
    return std::tie(a.source_color, a.destination_color, a.source_alpha, a.destination_alpha)
        == std::tie(b.source_color, b.destination_color, b.source_alpha, b.destination_alpha);
}

bool operator==(const Color_mask& a, const Color_mask& b)
{
    // Raw bytes are compared: red 1 and red 2 differ although both enable writing, which costs a
    // repeated call but loses no change.
    return std::tie(a.red, a.green, a.blue, a.alpha) == std::tie(b.red, b.green, b.blue, b.alpha);
}

bool operator==(const Blend_operation& a, const Blend_operation& b)
{
    return a.operation == b.operation;
}

bool operator==(const Cull_mode& a, const Cull_mode& b)
{
    return a.mode == b.mode;
}

bool operator==(const Scissor_test_enabled& a, const Scissor_test_enabled& b)
{
    return a.enabled == b.enabled;
}

bool operator==(const Polygon_fill_mode& a, const Polygon_fill_mode& b)
{
    return a.mode == b.mode;
}

bool operator==(const Depth_test_enabled& a, const Depth_test_enabled& b)
{
    return a.enabled == b.enabled;
}

bool operator==(const Depth_function& a, const Depth_function& b)
{
    return a.function == b.function;
}

bool operator==(const Depth_write_enabled& a, const Depth_write_enabled& b)
{
    return a.enabled == b.enabled;
}

bool operator==(const Stencil_test_enabled& a, const Stencil_test_enabled& b)
{
    return a.enabled == b.enabled;
}

bool operator==(const Stencil_function& a, const Stencil_function& b)
{
    // A new reference value alone makes the states differ, even with both functions unchanged.
    return std::tie(a.front_function, a.back_function, a.reference, a.mask)
        == std::tie(b.front_function, b.back_function, b.reference, b.mask);
}

bool operator==(const Stencil_write_mask& a, const Stencil_write_mask& b)
{
    return a.mask == b.mask;
}

bool operator==(const Stencil_operation& a, const Stencil_operation& b)
{
    // Front and back count separately, so a change to one face is enough.
    return std::tie(a.front_stencil_fail, a.front_depth_fail, a.front_pass, a.back_stencil_fail, a.back_depth_fail,
               a.back_pass)
        == std::tie(b.front_stencil_fail, b.front_depth_fail, b.front_pass, b.back_stencil_fail, b.back_depth_fail,
            b.back_pass);
}

bool operator==(const Scissor_rect& a, const Scissor_rect& b)
{
    // Position counts as well as size: a moved rectangle of equal size is a new state.
    return std::tie(a.x, a.y, a.width, a.height) == std::tie(b.x, b.y, b.width, b.height);
}

} // namespace Vexa_runtimecore::HAL::Render_state
