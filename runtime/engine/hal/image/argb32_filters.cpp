#include "hal/image/argb32_filters.h"

#include "hal/kit/pixel_lines.h"

#include <algorithm>
#include <cstring>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

using Kit::channel_of;

// Column c of a line of `count` stands for c modulo count, taken non-negative.
int wrap(std::int64_t index, int count)
{
    const std::int64_t r = index % count;
    return static_cast<int>(r < 0 ? r + count : r);
}

// The window of columns x - r .. x + r, kept as one running sum per channel:
// the first window (columns -r - 1 .. r - 1) holds every column once per full
// turn of the line plus the columns of the part turn, so even a radius far
// beyond the width costs one pass over the line.
void box_line(const std::uint32_t* in, std::uint32_t* out, int count, std::int32_t radius)
{
    const std::int64_t window = 2 * static_cast<std::int64_t>(radius) + 1;
    std::int64_t sums[4] = {};
    std::int64_t line_sums[4] = {};
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            line_sums[c] += channel_of(in[i], c);
    const std::int64_t turns = window / count;
    for (int c = 0; c < 4; ++c)
        sums[c] = turns * line_sums[c];
    const std::int64_t part = window % count;
    for (std::int64_t k = 0; k < part; ++k) {
        const std::uint32_t word = in[wrap(-static_cast<std::int64_t>(radius) - 1 + k, count)];
        for (int c = 0; c < 4; ++c)
            sums[c] += channel_of(word, c);
    }
    for (int x = 0; x < count; ++x) {
        const std::uint32_t leaving = in[wrap(static_cast<std::int64_t>(x) - radius - 1, count)];
        const std::uint32_t entering = in[wrap(static_cast<std::int64_t>(x) + radius, count)];
        std::uint32_t result = 0;
        for (int c = 0; c < 4; ++c) {
            sums[c] += static_cast<std::int64_t>(channel_of(entering, c)) - channel_of(leaving, c);
            result |= static_cast<std::uint32_t>(sums[c] / window) << (8 * c);
        }
        out[x] = result;
    }
}

// The maximum over columns x - r .. x + r, looked at directly; a window of
// the whole line or more holds the line's maximum everywhere.
void max_line(const std::uint32_t* in, std::uint32_t* out, int count, std::int32_t radius)
{
    if (2 * static_cast<std::int64_t>(radius) + 1 >= count) {
        std::uint32_t whole = 0;
        for (int c = 0; c < 4; ++c) {
            unsigned m = 0;
            for (int i = 0; i < count; ++i)
                m = std::max(m, channel_of(in[i], c));
            whole |= m << (8 * c);
        }
        std::fill(out, out + count, whole);
        return;
    }
    for (int x = 0; x < count; ++x) {
        std::uint32_t result = 0;
        for (int c = 0; c < 4; ++c) {
            unsigned m = 0;
            for (int d = -radius; d <= radius; ++d)
                m = std::max(m, channel_of(in[wrap(static_cast<std::int64_t>(x) + d, count)], c));
            result |= m << (8 * c);
        }
        out[x] = result;
    }
}

template <class Line_filter>
void pass(const Kit::Bitmap& from, Kit::Bitmap& to, bool horizontal, std::int32_t radius, Line_filter filter)
{
    Kit::filter_lines(from, to, horizontal,
        [radius, filter](const std::uint32_t* in, std::uint32_t* out, int count) { filter(in, out, count, radius); });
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
        pass(source, between, true, rx, box_line);
        pass(between, target, false, ry, box_line);
    } else {
        pass(source, target, rx > 0, rx > 0 ? rx : ry, box_line);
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
    pass(source, between, true, rx, max_line);
    pass(between, target, false, ry, max_line);
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
