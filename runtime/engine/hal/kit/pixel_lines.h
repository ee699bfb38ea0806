#pragma once

#include "hal/kit/Bitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Vexa_runtimecore::Kit {

// Runs `filter(in, out, count)` over every row (horizontal) or every column of
// a 32-bit bitmap into the same line of `target`, a 32-bit bitmap of the same
// size. Each line is gathered into contiguous pixel words first, so one
// one-dimensional filter serves both directions of a separable one.
template <class Line_filter>
void filter_lines(const Bitmap& source, Bitmap& target, bool horizontal, Line_filter filter)
{
    const int count = horizontal ? source.width() : source.height();
    const int lines = horizontal ? source.height() : source.width();
    const std::size_t row_bytes = static_cast<std::size_t>(source.row_bytes());
    const std::size_t step = horizontal ? 4 : row_bytes;
    std::vector<std::uint32_t> in(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (int line = 0; line < lines; ++line) {
        const std::size_t first = horizontal ? static_cast<std::size_t>(line) * row_bytes : 4 * static_cast<std::size_t>(line);
        const std::uint8_t* from = source.pixels() + first;
        for (int i = 0; i < count; ++i, from += step)
            std::memcpy(&in[static_cast<std::size_t>(i)], from, 4);
        filter(in.data(), out.data(), count);
        std::uint8_t* to = target.pixels() + first;
        for (int i = 0; i < count; ++i, to += step)
            std::memcpy(to, &out[static_cast<std::size_t>(i)], 4);
    }
}

inline unsigned channel_of(std::uint32_t word, int channel) { return (word >> (8 * channel)) & 0xff; }

} // namespace Vexa_runtimecore::Kit
