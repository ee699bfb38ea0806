#pragma once

#include "map_renderer/display/Time_extent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Graphic_2D;
class Graphic_base;

// What an observation's attributes say of its time. A text that is no
// number is no time: one bad value must not fail the tracks, or the
// drawing, of every other graphic.

// The attribute as a 64-bit integer; 0 for an empty field name or an absent
// attribute, none for a text that is no number.
std::optional<std::int64_t> observation_time(const Graphic_base& graphic, const std::string& field);
// The graphic's time extent; unbounded where a time is no number.
Time_extent observation_time_extent(
    const Graphic_2D& graphic, const std::string& start_field, const std::string& end_field, std::int64_t offset);

} // namespace Vexa_runtimecore::Map_renderer
