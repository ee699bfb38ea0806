/*
 * Compares two bitmaps pixel by pixel, judging flat areas and edges by separate tolerances. The
 * expected image alone decides which pixels are interior, so the split does not depend on what was
 * drawn. The same largest-channel difference feeds both the verdict and the grey difference image,
 * while the ink box looks at alpha only.
 */
#include "image_comparison.h"

#include "hal/kit/Bitmap.h"

#include <algorithm>
#include <cstdlib>

namespace Render_cases {

using Vexa_runtimecore::Kit::Bitmap;

namespace {

// Bytes are widened to int before subtracting, as an unsigned difference would wrap. 0xFF102030
// against 0xFF102530 gives 5.
int channel_difference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest
            = std::max(largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return largest;
}

// Border pixels lack a full neighbourhood and count as edges.
bool uniform_around(const Bitmap& image, int x, int y)
{
    if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
        return false;
    const auto centre = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.pixel(x + dx, y + dy) != centre)
                return false;
        }
    }
    return true;
}

} // namespace

Comparison compare_images(const Bitmap& expected, const Bitmap& actual, const Tolerance& tolerance)
{
    Comparison result;
    if (expected.width() != actual.width() || expected.height() != actual.height() || !expected.has_pixels()
        || !actual.has_pixels()) {
        result.same_size = false;
        return result;
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const int difference = channel_difference(expected.pixel(x, y), actual.pixel(x, y));
            if (uniform_around(expected, x, y)) {
                ++result.interior_pixels;
                // The comparison adds 0 or 1; a difference equal to the tolerance still passes.
                result.interior_failures += difference > tolerance.interior;
            } else {
                ++result.edge_pixels;
                result.edge_differences += difference > tolerance.edge;
            }
        }
    }
    // One interior failure is enough to fail. Edges may differ up to their share: 5% of 52 is 2.6,
    // so 2 pass and 3 do not.
    result.passed = result.interior_failures == 0
        && static_cast<double>(result.edge_differences)
            <= tolerance.edge_share * static_cast<double>(result.edge_pixels);
    return result;
}

void difference_image(const Bitmap& expected, const Bitmap& actual, int gain, Bitmap& out)
{
    out.reset();
    if (expected.width() != actual.width() || expected.height() != actual.height()
        || !out.allocate(expected.width(), expected.height()))
        return;
    auto* pixels = out.pixels();
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // Clamped, since a difference of 255 with gain 8 would be 2040.
            const int grey = std::min(255, channel_difference(expected.pixel(x, y), actual.pixel(x, y)) * gain);
            auto* p = pixels + (static_cast<std::size_t>(y) * expected.width() + x) * 4;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey);
            p[3] = 255;
        }
    }
}

Ink_box ink_box(const Bitmap& image, int min_alpha)
{
    // Starts inside out, so the first inked pixel sets all four sides; right stays -1 if there is
    // none.
    Ink_box box { image.width(), image.height(), -1, -1 };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (static_cast<int>(image.pixel(x, y) >> 24) < min_alpha)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    if (box.right < 0)
        return {};
    return box;
}

} // namespace Render_cases
