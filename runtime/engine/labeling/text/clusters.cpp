/*
 * Numbers the UTF-16 units of a line so that a character and the marks after it carry one number.
 * `cluster_indices` walks the range once, decoding code points and asking the table of marks where
 * each cluster ends.
 */
#include "labeling/text/clusters.h"

#include <iterator>

namespace Vexa_runtimecore::Map_renderer {

namespace {

struct Range
{
    std::uint32_t first;
    std::uint32_t last;
};

// Both ends are inclusive, and a single mark is a range with equal ends.
constexpr Range combining_marks[] = { { 0x0300, 0x036F }, { 0x0483, 0x0489 }, { 0x0591, 0x05BD }, { 0x05BF, 0x05BF },
    { 0x05C1, 0x05C4 }, { 0x0610, 0x0615 }, { 0x064B, 0x0658 }, { 0x0670, 0x0670 }, { 0x06D6, 0x06DC },
    { 0x06DF, 0x06E4 }, { 0x06E7, 0x06E8 }, { 0x06EA, 0x06ED } };

bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point at `at` and the units it takes (a high surrogate as the
// last unit, or without its low one, is one unit).
std::uint32_t code_point_at(const char16_t* at, const char16_t* last, int& units)
{
    // The bound is tested before the second unit is read.
    if (is_high_surrogate(*at) && at + 1 < last && is_low_surrogate(at[1])) {
        units = 2;
        // 0xD83D 0xDE00 gives 0xF400 + 0x200 + 0x10000 = 0x1F600.
        return (at[0] - 0xD800u) * 0x400u + (at[1] - 0xDC00u) + 0x10000u;
    }
    units = 1;
    return *at;
}

} // namespace

bool is_combining_mark(std::uint32_t code_point)
{
    for (const Range& range : combining_marks)
        if (code_point >= range.first && code_point <= range.last)
            return true;
    return false;
}

std::vector<std::uint16_t> cluster_indices(const char16_t* first, const char16_t* last)
{
    // At the longest range allowed the highest number is 65534, so the 16-bit counter cannot wrap.
    if (first == nullptr || last == nullptr || first > last || last - first > max_cluster_range)
        return {};
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(last - first), 0);
    const char16_t* const begin = first;
    std::uint16_t count = 0;
    while (first < last) {
        int units = 1;
        // The first code point is not tested for being a mark, so a mark that opens the range
        // starts a cluster of its own. "e", U+0301, "x" gives 0, 0, 1.
        code_point_at(first, last, units);
        const char16_t* end = first + units;
        while (end < last) {
            int mark_units = 1;
            if (!is_combining_mark(code_point_at(end, last, mark_units)))
                break;
            end += mark_units;
        }
        for (const char16_t* unit = first; unit < end; ++unit)
            indices[static_cast<std::size_t>(unit - begin)] = count;
        ++count;
        first = end;
    }
    return indices;
}

} // namespace Vexa_runtimecore::Map_renderer
