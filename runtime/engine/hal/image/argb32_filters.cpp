#include "hal/image/argb32_filters.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Every channel is filtered on its own, so a pass runs along a line of
// `count` elements of `lanes` bytes each, `stride` bytes apart: a row is 4-byte
// pixels side by side; a column of the whole picture is one row after the
// other, each row `4 × width` lanes wide. Going down the picture row by row
// keeps the vertical passes in the cache.
struct Line
{
    int count;
    std::size_t lanes;
    std::size_t stride;
};

// Element `index` of a line stands for index modulo count, taken non-negative.
int wrap(std::int64_t index, int count)
{
    const std::int64_t r = index % count;
    return static_cast<int>(r < 0 ? r + count : r);
}

// The truncated mean over elements x - r .. x + r, kept as one running sum per
// lane: the first window (elements -r - 1 .. r - 1) holds every element once
// per full turn of the line plus those of the part turn, so even a radius far
// beyond the line costs one pass over it.
// `fixed_lanes` (0: the line's own) lets a row's four channels unroll.
template <std::size_t fixed_lanes>
void box_pass(
    const std::uint8_t* in, std::uint8_t* out, const Line& line, std::int32_t radius, std::vector<std::int64_t>& sums)
{
    const std::size_t lanes = fixed_lanes != 0 ? fixed_lanes : line.lanes;
    const std::int64_t window = 2 * static_cast<std::int64_t>(radius) + 1;
    sums.assign(lanes, 0);
    const std::int64_t turns = window / line.count;
    if (turns != 0) {
        for (int i = 0; i < line.count; ++i)
            for (std::size_t l = 0; l < lanes; ++l)
                sums[l] += in[i * line.stride + l];
        for (std::int64_t& sum : sums)
            sum *= turns;
    }
    const std::int64_t part = window % line.count;
    for (int k = 0, at = wrap(-static_cast<std::int64_t>(radius) - 1, line.count); k < part; ++k) {
        const std::uint8_t* element = in + at * line.stride;
        at = at + 1 == line.count ? 0 : at + 1;
        for (std::size_t l = 0; l < lanes; ++l)
            sums[l] += element[l];
    }
    // A quotient of at most 255 by multiplying with the reciprocal: below
    // 2^26 a quotient that is a whole number lies within 1e-9 of the product
    // and any other at least 2^-26 below the next whole number, so the small
    // lift makes the truncation exact. Wider windows divide.
    const bool by_reciprocal = window < (std::int64_t { 1 } << 26);
    const double reciprocal = 1.0 / static_cast<double>(window);
    // The elements leaving and entering the window step along the line
    // together, wrapping at its end.
    int leaving = wrap(-static_cast<std::int64_t>(radius) - 1, line.count);
    int entering = wrap(radius, line.count);
    for (int x = 0; x < line.count; ++x) {
        const std::uint8_t* gone = in + leaving * line.stride;
        const std::uint8_t* come = in + entering * line.stride;
        leaving = leaving + 1 == line.count ? 0 : leaving + 1;
        entering = entering + 1 == line.count ? 0 : entering + 1;
        std::uint8_t* result = out + x * line.stride;
        for (std::size_t l = 0; l < lanes; ++l) {
            sums[l] += static_cast<int>(come[l]) - static_cast<int>(gone[l]);
            result[l] = static_cast<std::uint8_t>(by_reciprocal
                    ? static_cast<std::int64_t>(static_cast<double>(sums[l]) * reciprocal + 1e-9)
                    : sums[l] / window);
        }
    }
}

// The maximum over elements x - r .. x + r. A window of the whole line or
// more holds the line's maximum everywhere; a shorter one is read through
// the wrapped line extended by r on both sides, cut into blocks of 2r + 1:
// every window spans the end of one block and the start of the next, whose
// running maxima from the block's end and start give it in two reads
// (van Herk and Gil-Werman), the same maxima as a scan of the window.
template <std::size_t fixed_lanes>
void max_pass(const std::uint8_t* in, std::uint8_t* out, const Line& line, std::int32_t radius,
    std::vector<std::uint8_t>& from_start, std::vector<std::uint8_t>& from_end)
{
    const std::int64_t window = 2 * static_cast<std::int64_t>(radius) + 1;
    const std::size_t lanes = fixed_lanes != 0 ? fixed_lanes : line.lanes;
    if (window >= line.count) {
        from_start.assign(lanes, 0);
        for (int i = 0; i < line.count; ++i)
            for (std::size_t l = 0; l < lanes; ++l)
                from_start[l] = std::max(from_start[l], in[i * line.stride + l]);
        for (int x = 0; x < line.count; ++x)
            std::memcpy(out + x * line.stride, from_start.data(), lanes);
        return;
    }
    const int k = static_cast<int>(window);
    const int extended = line.count + 2 * radius;
    from_start.resize(static_cast<std::size_t>(extended) * lanes);
    from_end.resize(static_cast<std::size_t>(extended) * lanes);
    // Extended element i is element i - r, which lies less than one line
    // before or after the line (2r + 1 < count here).
    const auto element = [&](int i) {
        const int j = i - radius;
        return in + (j < 0 ? j + line.count : j >= line.count ? j - line.count : j) * line.stride;
    };
    for (int i = 0, in_block = 0; i < extended; ++i, in_block = in_block + 1 == k ? 0 : in_block + 1) {
        std::uint8_t* g = &from_start[static_cast<std::size_t>(i) * lanes];
        const std::uint8_t* e = element(i);
        if (in_block == 0) {
            std::memcpy(g, e, lanes);
        } else {
            const std::uint8_t* previous = g - lanes;
            for (std::size_t l = 0; l < lanes; ++l)
                g[l] = std::max(previous[l], e[l]);
        }
    }
    for (int i = extended - 1, in_block = (extended - 1) % k; i >= 0;
         --i, in_block = in_block == 0 ? k - 1 : in_block - 1) {
        std::uint8_t* h = &from_end[static_cast<std::size_t>(i) * lanes];
        const std::uint8_t* e = element(i);
        if (in_block == k - 1 || i == extended - 1) {
            std::memcpy(h, e, lanes);
        } else {
            const std::uint8_t* next = h + lanes;
            for (std::size_t l = 0; l < lanes; ++l)
                h[l] = std::max(next[l], e[l]);
        }
    }
    for (int x = 0; x < line.count; ++x) {
        const std::uint8_t* h = &from_end[static_cast<std::size_t>(x) * lanes];
        const std::uint8_t* g = &from_start[static_cast<std::size_t>(x + k - 1) * lanes];
        std::uint8_t* result = out + x * line.stride;
        for (std::size_t l = 0; l < lanes; ++l)
            result[l] = std::max(h[l], g[l]);
    }
}

// One pass over the whole bitmap: along every row, or down all columns at once.
template <class Line_pass>
void pass(const Kit::Bitmap& from, Kit::Bitmap& to, bool horizontal, Line_pass line_pass)
{
    const std::size_t row_bytes = static_cast<std::size_t>(from.row_bytes());
    if (!horizontal) {
        line_pass(from.pixels(), to.pixels(), Line { from.height(), row_bytes, row_bytes });
        return;
    }
    for (int y = 0; y < from.height(); ++y)
        line_pass(from.pixels() + y * row_bytes, to.pixels() + y * row_bytes, Line { from.width(), 4, 4 });
}

void box(const Kit::Bitmap& from, Kit::Bitmap& to, bool horizontal, std::int32_t radius)
{
    std::vector<std::int64_t> sums;
    pass(from, to, horizontal, [&](const std::uint8_t* in, std::uint8_t* out, const Line& line) {
        line.lanes == 4 ? box_pass<4>(in, out, line, radius, sums) : box_pass<0>(in, out, line, radius, sums);
    });
}

void maximum(const Kit::Bitmap& from, Kit::Bitmap& to, bool horizontal, std::int32_t radius)
{
    std::vector<std::uint8_t> from_start, from_end;
    pass(from, to, horizontal, [&](const std::uint8_t* in, std::uint8_t* out, const Line& line) {
        line.lanes == 4 ? max_pass<4>(in, out, line, radius, from_start, from_end)
                        : max_pass<0>(in, out, line, radius, from_start, from_end);
    });
}

// Steps 1 and 2 shared by both filters.
bool start(const Kit::Bitmap& source, Kit::Bitmap& target)
{
    if (source.format() != Kit::Pixel_format::argb_32 || !source.has_pixels())
        return false;
    return target.allocate(source.width(), source.height());
}

void copy_pixels(const Kit::Bitmap& source, Kit::Bitmap& target)
{
    std::memcpy(target.pixels(), source.pixels(), source.byte_size());
}

} // namespace

bool blur_argb32(const Kit::Bitmap& source, Kit::Bitmap& target, std::int32_t rx, std::int32_t ry)
{
    if (!start(source, target) || rx < 0 || ry < 0)
        return false;
    if (rx == 0 && ry == 0) {
        copy_pixels(source, target);
    } else if (rx > 0 && ry > 0) {
        Kit::Bitmap between;
        if (!between.allocate(source.width(), source.height()))
            return false;
        box(source, between, true, rx);
        box(between, target, false, ry);
    } else {
        box(source, target, rx > 0, rx > 0 ? rx : ry);
    }
    return true;
}

bool dilate_argb32(const Kit::Bitmap& source, Kit::Bitmap& target, std::int32_t rx, std::int32_t ry)
{
    if (!start(source, target) || rx < 0 || ry < 0)
        return false;
    if (rx == 0 && ry == 0) {
        copy_pixels(source, target);
        return true;
    }
    Kit::Bitmap between;
    if (!between.allocate(source.width(), source.height()) || rx == 0 || ry == 0)
        return false;
    maximum(source, between, true, rx);
    maximum(between, target, false, ry);
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
