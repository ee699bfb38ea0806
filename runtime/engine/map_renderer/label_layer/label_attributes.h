#pragma once

#include "labeling/values/Variant.h"

#include <cstdint>
#include <set>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Graphic;

// A label's state lives in the attributes of its graphic, so that fading,
// moving and turning touch only the graphic's drawn sequences.
namespace label_attributes {

// Full opacity (int32, 0-255), minimum and maximum scale (floats, 0 = none).
inline constexpr const char* opacity = "o";
inline constexpr const char* min_scale = "smn";
inline constexpr const char* max_scale = "smx";
// The fade word (uint32, below).
inline constexpr const char* fade = "f";
// A move: elapsed milliseconds (float), start and target offsets (points).
inline constexpr const char* move_elapsed = "mf";
inline constexpr const char* move_from_x = "ox";
inline constexpr const char* move_from_y = "oy";
inline constexpr const char* move_to_x = "nx";
inline constexpr const char* move_to_y = "ny";
// A turn: elapsed milliseconds (float), start and target angles (degrees).
inline constexpr const char* turn_elapsed = "rf";
inline constexpr const char* turn_from = "oa";
inline constexpr const char* turn_to = "na";

// What a finished move or turn erases.
const std::set<std::string>& move_names();
const std::set<std::string>& turn_names();

// Read through the variant conversions; a missing attribute reads as 0.
std::uint32_t read_uint32(const Graphic& graphic, const std::string& name);
float read_float(const Graphic& graphic, const std::string& name);
double read_double(const Graphic& graphic, const std::string& name);

} // namespace label_attributes

// The fade word "f": the fade length in 20 ms steps in the low byte, then
// flags.
namespace fade_word {

inline constexpr std::uint32_t length_mask = 0xFFu;
inline constexpr std::uint32_t hidden_on_request = 1u << 28;
inline constexpr std::uint32_t remove_when_faded = 1u << 29;
inline constexpr std::uint32_t target_visible = 1u << 30;
inline constexpr std::uint32_t fading = 1u << 31;

} // namespace fade_word

} // namespace Vexa_runtimecore::Map_renderer
