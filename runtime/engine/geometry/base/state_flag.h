#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// Every geometry's change counter: the count in the low 31 bits, a changed
// mark in the sign bit. Kept unsigned so that its wrap-around is defined; the
// values seen through the int accessors are the signed ones.

// Marks a change: an unmarked flag gains one and the mark (0x7FFFFFFF wraps
// to 0 unmarked, and the next touch gives 0x80000001). Returns the raw flag.
inline int touch_state_flag(std::uint32_t& flag) noexcept
{
    if ((flag & 0x80000000u) == 0)
        flag += 0x80000001u;
    return static_cast<int>(flag);
}

// Clears the mark and returns the counter: a run of changes between two reads
// advances it by exactly one.
inline int read_state_flag(std::uint32_t& flag) noexcept
{
    flag &= 0x7FFFFFFFu;
    return static_cast<int>(flag);
}

} // namespace Vexa_runtimecore::Geometry
