#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// The process-wide order in which colours reach the device: engine colours
// hold red in the low byte; a device that reads blue there asks for a swap.
enum class Colour_order : std::int32_t {
    unset = 0,
    swap = 1,
    keep = 2,
};

// Set by the device set-up before any buffer is built: buffers built
// earlier keep the order they were built in.
void set_colour_order(Colour_order order);
Colour_order colour_order();

// The colour in the device's order: red and blue bytes swapped when the
// order is swap. The first conversion fixes an unset order at keep.
std::uint32_t convert_colour_order(std::uint32_t colour);

} // namespace Vexa_runtimecore::Map_renderer
