#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// The graphics stack's one clock: every timing rule of the drawing code
// (update throttles, fades, animations) reads it. Ticks of the steady clock
// by default; tests put a clock of their own in its place.
class Performance_counter
{
public:
    using Ticks_function = std::int64_t (*)();

    static std::int64_t ticks();
    // Ticks per second.
    static std::int64_t frequency();
    static double seconds() { return static_cast<double>(ticks()) / static_cast<double>(frequency()); }

    static void set_source(Ticks_function ticks_function, std::int64_t ticks_per_second);
    static void reset_source();
};

} // namespace Vexa_runtimecore::Map_renderer
