#pragma once

#include <cstdint>
#include <tuple>

// The render states drawing code records in a Device_state. Each kind is a
// small value struct; its number fixes the order in which a device applies
// the pending states (ascending).
namespace Vexa_runtimecore::HAL::Render_state {

// 0 zero, 1 one, 2 source colour, 3 one minus source colour, 4 source alpha,
// 5 one minus source alpha, 6 destination colour, 7 one minus destination
// colour, 8 destination alpha, 9 one minus destination alpha, 10 source alpha
// saturate; other values act as zero.
using Blend_factor = std::int32_t;
// 0 never, 1 less, 2 equal, 3 less or equal, 4 greater, 5 not equal,
// 6 greater or equal, 7 always; other values act as less.
using Compare_function = std::int32_t;
// 0 keep, 1 zero, 2 replace, 3 increment with wrap, 4 increment, 5 decrement
// with wrap, 6 decrement, 7 invert; other values act as keep.
using Stencil_op = std::int32_t;

constexpr int kind_count = 15;

struct Blend_state_enabled
{
    static constexpr int kind = 0;
    bool enabled = false;
};

struct Blend_function
{
    static constexpr int kind = 1;
    Blend_factor source_color = 0;
    Blend_factor destination_color = 0;
    Blend_factor source_alpha = 0;
    Blend_factor destination_alpha = 0;
};

// Non-zero bytes are written.
struct Color_mask
{
    static constexpr int kind = 2;
    std::uint8_t red = 1;
    std::uint8_t green = 1;
    std::uint8_t blue = 1;
    std::uint8_t alpha = 1;
};

// 1 add, 2 subtract, 3 reverse subtract, 4 minimum, 5 maximum.
struct Blend_operation
{
    static constexpr int kind = 3;
    std::int32_t operation = 1;
};

// 0 no culling; 1 clockwise front faces, 2 counter-clockwise front faces,
// back faces culled.
struct Cull_mode
{
    static constexpr int kind = 4;
    std::int32_t mode = 0;
};

struct Scissor_test_enabled
{
    static constexpr int kind = 5;
    bool enabled = false;
};

// 0 solid, 1 wireframe, 2 points: Direct3D only.
struct Polygon_fill_mode
{
    static constexpr int kind = 6;
    std::int32_t mode = 0;
};

struct Depth_test_enabled
{
    static constexpr int kind = 7;
    bool enabled = false;
};

struct Depth_function
{
    static constexpr int kind = 8;
    Compare_function function = 1;
};

struct Depth_write_enabled
{
    static constexpr int kind = 9;
    bool enabled = true;
};

struct Stencil_test_enabled
{
    static constexpr int kind = 10;
    bool enabled = false;
};

struct Stencil_function
{
    static constexpr int kind = 11;
    Compare_function front_function = 7;
    Compare_function back_function = 7;
    std::int32_t reference = 0;
    std::uint8_t mask = 0xFF;
};

struct Stencil_write_mask
{
    static constexpr int kind = 12;
    std::uint8_t mask = 0xFF;
};

struct Stencil_operation
{
    static constexpr int kind = 13;
    Stencil_op front_stencil_fail = 0;
    Stencil_op front_depth_fail = 0;
    Stencil_op front_pass = 0;
    Stencil_op back_stencil_fail = 0;
    Stencil_op back_depth_fail = 0;
    Stencil_op back_pass = 0;
};

// Window coordinates, origin at the bottom left.
struct Scissor_rect
{
    static constexpr int kind = 14;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The fifteen kinds in kind order, as the parameters of a template: a holder
// of any one (std::variant) or of one of each (std::tuple).
template <template <typename...> class Holder>
using Every_kind = Holder<Blend_state_enabled, Blend_function, Color_mask, Blend_operation, Cull_mode,
    Scissor_test_enabled, Polygon_fill_mode, Depth_test_enabled, Depth_function, Depth_write_enabled,
    Stencil_test_enabled, Stencil_function, Stencil_write_mask, Stencil_operation, Scissor_rect>;

template <typename... States>
struct Numbered_in_order
{
    static constexpr bool value()
    {
        int index = 0;
        return ((States::kind == index++) && ...);
    }
};
// A kind is its struct's position in Every_kind.
static_assert(Every_kind<Numbered_in_order>::value());

// Inline: the record of a state compares it with the last one of its kind.
inline bool operator==(const Blend_state_enabled& a, const Blend_state_enabled& b)
{
    return a.enabled == b.enabled;
}

inline bool operator==(const Blend_function& a, const Blend_function& b)
{
    return std::tie(a.source_color, a.destination_color, a.source_alpha, a.destination_alpha)
        == std::tie(b.source_color, b.destination_color, b.source_alpha, b.destination_alpha);
}

inline bool operator==(const Color_mask& a, const Color_mask& b)
{
    return std::tie(a.red, a.green, a.blue, a.alpha) == std::tie(b.red, b.green, b.blue, b.alpha);
}

inline bool operator==(const Blend_operation& a, const Blend_operation& b)
{
    return a.operation == b.operation;
}

inline bool operator==(const Cull_mode& a, const Cull_mode& b)
{
    return a.mode == b.mode;
}

inline bool operator==(const Scissor_test_enabled& a, const Scissor_test_enabled& b)
{
    return a.enabled == b.enabled;
}

inline bool operator==(const Polygon_fill_mode& a, const Polygon_fill_mode& b)
{
    return a.mode == b.mode;
}

inline bool operator==(const Depth_test_enabled& a, const Depth_test_enabled& b)
{
    return a.enabled == b.enabled;
}

inline bool operator==(const Depth_function& a, const Depth_function& b)
{
    return a.function == b.function;
}

inline bool operator==(const Depth_write_enabled& a, const Depth_write_enabled& b)
{
    return a.enabled == b.enabled;
}

inline bool operator==(const Stencil_test_enabled& a, const Stencil_test_enabled& b)
{
    return a.enabled == b.enabled;
}

inline bool operator==(const Stencil_function& a, const Stencil_function& b)
{
    return std::tie(a.front_function, a.back_function, a.reference, a.mask)
        == std::tie(b.front_function, b.back_function, b.reference, b.mask);
}

inline bool operator==(const Stencil_write_mask& a, const Stencil_write_mask& b)
{
    return a.mask == b.mask;
}

inline bool operator==(const Stencil_operation& a, const Stencil_operation& b)
{
    return std::tie(a.front_stencil_fail, a.front_depth_fail, a.front_pass, a.back_stencil_fail, a.back_depth_fail,
               a.back_pass)
        == std::tie(b.front_stencil_fail, b.front_depth_fail, b.front_pass, b.back_stencil_fail, b.back_depth_fail,
            b.back_pass);
}

inline bool operator==(const Scissor_rect& a, const Scissor_rect& b)
{
    return std::tie(a.x, a.y, a.width, a.height) == std::tie(b.x, b.y, b.width, b.height);
}

} // namespace Vexa_runtimecore::HAL::Render_state
