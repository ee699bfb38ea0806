/*
 * Describes a closed span between two 64-bit times and tests such spans for overlap and equality.
 */
#pragma once

#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// A span of time in milliseconds; unbounded by default.
struct Time_extent
{
    std::int64_t start = std::numeric_limits<std::int64_t>::min();
    std::int64_t end = std::numeric_limits<std::int64_t>::max();

    // Closed intervals: touching ends overlap.
    bool intersects(const Time_extent& other) const
    {
        const auto inside = [](std::int64_t t, const Time_extent& e) { return e.start <= t && t <= e.end; };
        // Both directions are needed: with [0, 100] and [20, 30], neither end of the longer span
        // lies in the shorter one.
        return inside(other.start, *this) || inside(other.end, *this) || inside(start, other) || inside(end, other);
    }
    bool unbounded() const
    {
        // One open end is not enough; both must hold the type's extremes.
        return start == std::numeric_limits<std::int64_t>::min() && end == std::numeric_limits<std::int64_t>::max();
    }

    friend bool operator==(const Time_extent& a, const Time_extent& b) { return a.start == b.start && a.end == b.end; }
    friend bool operator!=(const Time_extent& a, const Time_extent& b) { return !(a == b); }
};

} // namespace Vexa_runtimecore::Map_renderer
