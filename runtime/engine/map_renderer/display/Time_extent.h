#pragma once

#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// A span of time in milliseconds; unbounded by default.
struct Time_extent
{
    std::int64_t start = std::numeric_limits<std::int64_t>::min();
    std::int64_t end = std::numeric_limits<std::int64_t>::max();

    friend bool operator==(const Time_extent& a, const Time_extent& b) { return a.start == b.start && a.end == b.end; }
    friend bool operator!=(const Time_extent& a, const Time_extent& b) { return !(a == b); }
};

} // namespace Vexa_runtimecore::Map_renderer
