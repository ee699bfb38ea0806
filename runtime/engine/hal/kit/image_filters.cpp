/*
 * Dilates or blurs a 32-bit bitmap in two one-dimensional passes. Each public function checks its
 * arguments and wraps a line filter, max_line or convolve_line, for each direction; separable then
 * runs the rows into an intermediate bitmap and the columns of that into the result. The target is
 * replaced only after both passes, so it may be the same bitmap as the source.
 */
#include "hal/kit/image_filters.h"

#include "hal/kit/pixel_lines.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Kit {

namespace {

// Beyond this a kernel is wider than any picture the kit decodes or draws.
constexpr float max_sigma = 16384;

// The source is tested before the allocation, so a refused source costs no memory.
bool prepare(const Bitmap& source, Bitmap& scratch)
{
    return source.has_pixels() && source.format() == Pixel_format::argb_32
        && scratch.allocate(source.width(), source.height());
}

void max_line(const std::uint32_t* in, std::uint32_t* out, int count, int radius)
{
    for (int x = 0; x < count; ++x) {
        // The window is clipped to the line: with 5 pixels, x 1 and radius 2 it covers 0 to 3.
        // Pixels outside count as zero and could not raise a maximum, so leaving them out changes
        // nothing.
        const int first = std::max(0, x - radius);
        const int last = static_cast<int>(std::min<long>(count - 1, static_cast<long>(x) + radius));
        std::uint32_t result = 0;
        // The channels of one result may come from different pixels. Premultiplied input stays
        // valid: if no colour exceeds its own alpha, the largest colour cannot exceed the largest
        // alpha.
        for (int c = 0; c < 4; ++c) {
            unsigned m = 0;
            for (int i = first; i <= last; ++i)
                m = std::max(m, channel_of(in[i], c));
            result |= m << (8 * c);
        }
        out[x] = result;
    }
}

std::vector<float> gaussian_kernel(float sigma)
{
    // Zero would divide by zero below. The single weight 1 makes convolve_line copy the line.
    if (sigma == 0)
        return { 1.0f };
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    // The kernel is symmetric, so only one half is kept, indexed by distance from the centre.
    // Sigma 1.5 gives radius 5 and 6 weights for a window of 11 pixels.
    std::vector<float> weights(static_cast<std::size_t>(radius) + 1);
    double sum = 0;
    for (int d = 0; d <= radius; ++d) {
        weights[static_cast<std::size_t>(d)] = static_cast<float>(std::exp(-0.5 * d * d / (static_cast<double>(sigma) * sigma)));
        // Every distance but 0 occurs on both sides and counts twice, so the full kernel sums to 1
        // after the division.
        sum += d == 0 ? weights[0] : 2.0 * weights[static_cast<std::size_t>(d)];
    }
    for (float& w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

void convolve_line(const std::uint32_t* in, std::uint32_t* out, int count, const std::vector<float>& weights)
{
    const int radius = static_cast<int>(weights.size()) - 1;
    for (int x = 0; x < count; ++x) {
        float sums[4] = {};
        // Weights falling outside the line are lost, not shared out again, so edges fade towards
        // transparent. With sigma 1, the first pixel of a long line of 255s becomes 178.
        const int first = std::max(0, x - radius);
        const int last = static_cast<int>(std::min<long>(count - 1, static_cast<long>(x) + radius));
        for (int i = first; i <= last; ++i) {
            const float w = weights[static_cast<std::size_t>(std::abs(i - x))];
            for (int c = 0; c < 4; ++c)
                sums[c] += w * static_cast<float>(channel_of(in[i], c));
        }
        std::uint32_t result = 0;
        for (int c = 0; c < 4; ++c)
            result |= static_cast<std::uint32_t>(std::min(255.0f, std::round(sums[c]))) << (8 * c);
        out[x] = result;
    }
}

template <class Line_filter_x, class Line_filter_y>
bool separable(const Bitmap& source, Bitmap& target, Line_filter_x along_x, Line_filter_y along_y)
{
    Bitmap between;
    Bitmap result;
    if (!prepare(source, between) || !result.allocate(source.width(), source.height()))
        return false;
    filter_lines(source, between, true, along_x);
    filter_lines(between, result, false, along_y);
    target = std::move(result);
    return true;
}

} // namespace

bool dilate(const Bitmap& source, Bitmap& target, int rx, int ry)
{
    if (rx < 0 || ry < 0)
        return false;
    return separable(
        source, target, [rx](const std::uint32_t* in, std::uint32_t* out, int count) { max_line(in, out, count, rx); },
        [ry](const std::uint32_t* in, std::uint32_t* out, int count) { max_line(in, out, count, ry); });
}

bool blur(const Bitmap& source, Bitmap& target, float sigma_x, float sigma_y)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(sigma_x >= 0) || !(sigma_y >= 0))
        return false;
    // The clamp also bounds an infinite sigma: the radius is at most 3 * 16384 = 49152.
    const std::vector<float> kx = gaussian_kernel(std::min(sigma_x, max_sigma));
    const std::vector<float> ky = gaussian_kernel(std::min(sigma_y, max_sigma));
    return separable(
        source, target, [&kx](const std::uint32_t* in, std::uint32_t* out, int count) { convolve_line(in, out, count, kx); },
        [&ky](const std::uint32_t* in, std::uint32_t* out, int count) { convolve_line(in, out, count, ky); });
}

} // namespace Vexa_runtimecore::Kit
