#pragma once

#include "common/vocabulary/label_keys.h"
#include "map_renderer/label_layer/label_steps.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Graphic;

// A label's state lives in the attributes of its graphic (keys of
// label_keys.h), so that fading, moving and turning touch only the graphic's
// drawn sequences.
namespace label_attributes {

// Read through the variant conversions; a missing attribute reads as 0.
std::uint32_t read_uint32(const Graphic& graphic, const std::string& name);
float read_float(const Graphic& graphic, const std::string& name);
double read_double(const Graphic& graphic, const std::string& name);

// The next step of the move or turn whose elapsed time is stored under
// `elapsed_name`; none when it does not run.
std::optional<Step_progress> motion_step(
    const Graphic& graphic, const std::string& elapsed_name, std::uint8_t steps, double elapsed);
// Stores the step's elapsed time, or erases the motion's attributes once it
// is done.
void end_motion_step(
    Graphic& graphic, const std::string& elapsed_name, const std::set<std::string>& names, const Step_progress& step);

} // namespace label_attributes

// The fade word: the fade length in 20 ms steps in the low byte, the whole
// milliseconds the running fade has taken above it, then flags.
namespace fade_word {

inline constexpr std::uint32_t length_mask = 0xFFu;
inline constexpr int elapsed_shift = 8;
inline constexpr std::uint32_t elapsed_mask = 0x0FFFFF00u;
inline constexpr std::uint32_t hidden_on_request = 1u << 28;
inline constexpr std::uint32_t remove_when_faded = 1u << 29;
inline constexpr std::uint32_t target_visible = 1u << 30;
inline constexpr std::uint32_t fading = 1u << 31;

} // namespace fade_word

} // namespace Vexa_runtimecore::Map_renderer
