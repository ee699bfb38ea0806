#pragma once

#include <array>

// Constants the renderers and the drawing pipeline share.
namespace Vexa_runtimecore::Common {

// The unique-value renderer's value text for an absent or unknown field value.
inline constexpr const char* unique_value_null_text = "<Null>";
// The name every sequence draw visitor carries.
inline constexpr const char* draw_visitor_name = "draw";
// A four-component value of zeros: the default of placeholder sequences, the
// CIM sequence builder and grid lines.
inline constexpr std::array<float, 4> zero_vector_4f = { 0.0F, 0.0F, 0.0F, 0.0F };

} // namespace Vexa_runtimecore::Common
