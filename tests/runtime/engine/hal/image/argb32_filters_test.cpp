// The halo filters: worked examples, wrap-around, and random images against a
// direct reference that sums (or scans) every window.

#include "hal/image/argb32_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace argb32_filters_test {

namespace Kit = Vexa_runtimecore::Kit;
using Vexa_runtimecore::Cim_rasterizer::blur_argb32;
using Vexa_runtimecore::Cim_rasterizer::dilate_argb32;

// allocate zeroes the pixels, so the rest stays transparent. The position must lie inside the
// bitmap; it is not checked.
Kit::Bitmap white_dot(int width, int height, int x, int y)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    std::memset(bitmap.pixels() + y * bitmap.row_bytes() + 4 * x, 255, 4);
    return bitmap;
}

// Channel c runs from 0 for red to 3 for alpha.
unsigned channel(const Kit::Bitmap& b, int x, int y, int c)
{
    return b.pixels()[y * b.row_bytes() + 4 * x + c];
}

// The filters as defined, window by window: a direct sum or scan of each.
Kit::Bitmap reference(const Kit::Bitmap& source, int rx, int ry, bool maximum)
{
    const int w = source.width(), h = source.height();
    Kit::Bitmap between, result;
    between.allocate(w, h);
    result.allocate(w, h);
    // Each pass stores bytes, so the blur loses its fraction twice: once in between and once in
    // result. A single two-dimensional sum could give other values.
    const auto pass = [&](const Kit::Bitmap& from, Kit::Bitmap& to, bool horizontal, int r) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    long sum = 0;
                    unsigned best = 0;
                    for (int d = -r; d <= r; ++d) {
                        // The remainder of a negative number is negative in C++, hence the added
                        // w. With w = 9, x = 0 and d = -1: -1 + 9 = 8, the last column. When r
                        // exceeds the width, the same column is simply visited several times.
                        const int sx = horizontal ? ((x + d) % w + w) % w : x;
                        const int sy = horizontal ? y : ((y + d) % h + h) % h;
                        const unsigned v = channel(from, sx, sy, c);
                        sum += v;
                        best = std::max(best, v);
                    }
                    to.pixels()[y * to.row_bytes() + 4 * x + c]
                        = static_cast<std::uint8_t>(maximum ? best : sum / (2 * r + 1));
                }
    };
    // Rows come before columns. Because of the truncation the other order can give different blur
    // results, so the filters must keep this one.
    pass(source, between, true, rx);
    pass(between, result, false, ry);
    return result;
}

// The sizes are compared first, so memcmp never reads past the smaller buffer.
bool same_pixels(const Kit::Bitmap& a, const Kit::Bitmap& b)
{
    return a.width() == b.width() && a.height() == b.height()
        && std::memcmp(a.pixels(), b.pixels(), a.byte_size()) == 0;
}

TEST(Argb32_filters, blur_of_a_dot_truncates_at_each_pass)
{
    // Radius 1 around (4, 4) reaches 3 to 5, well inside 9 × 9, so wrapping plays no part here.
    const Kit::Bitmap source = white_dot(9, 9, 4, 4);
    Kit::Bitmap target;
    ASSERT_TRUE(blur_argb32(source, target, 1, 1));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const unsigned expected = (std::abs(x - 4) <= 1 && std::abs(y - 4) <= 1) ? 28 : 0; // 255 → 85 → 28
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(channel(target, x, y, c), expected) << x << "," << y;
        }
}

TEST(Argb32_filters, dilate_of_a_dot_is_a_block)
{
    const Kit::Bitmap source = white_dot(9, 9, 4, 4);
    Kit::Bitmap target;
    ASSERT_TRUE(dilate_argb32(source, target, 1, 1));
    // The maximum does not soften: the whole 3 × 3 block takes the full 255 in each channel.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(target.pixel(x, y), (std::abs(x - 4) <= 1 && std::abs(y - 4) <= 1) ? 0xffffffffu : 0u);
}

TEST(Argb32_filters, windows_wrap_around_the_edges)
{
    const Kit::Bitmap source = white_dot(9, 9, 0, 4);
    Kit::Bitmap blurred, dilated;
    ASSERT_TRUE(blur_argb32(source, blurred, 1, 1));
    ASSERT_TRUE(dilate_argb32(source, dilated, 1, 1));
    // Column 8 sees columns 7, 8 and 0, so the dot on the left edge reaches it. Column 7 sees only
    // 6 to 8 and stays empty, as the last check shows.
    EXPECT_EQ(channel(blurred, 8, 4, 3), 28u);
    EXPECT_EQ(channel(blurred, 8, 3, 3), 28u);
    EXPECT_EQ(dilated.pixel(8, 5), 0xffffffffu);
    EXPECT_EQ(dilated.pixel(7, 4), 0u);
}

TEST(Argb32_filters, a_radius_beyond_the_width_counts_columns_per_turn)
{
    // Width 4, radius 5: the 11 columns hold column c three times when it
    // lies within the part turn, else twice.
    const Kit::Bitmap source = white_dot(4, 1, 0, 0);
    Kit::Bitmap blurred;
    ASSERT_TRUE(blur_argb32(source, blurred, 5, 0));
    EXPECT_TRUE(same_pixels(blurred, reference(source, 5, 0, false)));
    // x = 0: columns -5..5 hold column 0 at -4, 0 and 4: 3 × 255 / 11.
    EXPECT_EQ(channel(blurred, 0, 0, 3), 3u * 255 / 11);
    // From x = 2 the columns run from -3 to 7 and hold column 0 at 0 and 4 only: 510 / 11 = 46.
    EXPECT_EQ(channel(blurred, 2, 0, 3), 2u * 255 / 11);
    Kit::Bitmap dilated;
    const Kit::Bitmap square = white_dot(4, 4, 1, 2);
    // 19 columns and 19 rows cover a 4 × 4 picture completely, so even the far corner turns white.
    ASSERT_TRUE(dilate_argb32(square, dilated, 9, 9));
    EXPECT_EQ(dilated.pixel(3, 0), 0xffffffffu);
}

TEST(Argb32_filters, one_zero_radius)
{
    const Kit::Bitmap source = white_dot(9, 9, 4, 4);
    Kit::Bitmap dilated, blurred;
    // dilate refuses exactly one zero radius, while blur then runs along the other axis alone. Two
    // zeros are accepted by both, as the random test relies on.
    EXPECT_FALSE(dilate_argb32(source, dilated, 2, 0));
    ASSERT_TRUE(blur_argb32(source, blurred, 2, 0));
    EXPECT_EQ(channel(blurred, 2, 4, 0), 51u); // 255 / 5, along the row only
    EXPECT_EQ(channel(blurred, 4, 3, 0), 0u);
    // The target still holds the previous result; the zeros checked below show that nothing of it
    // is left.
    ASSERT_TRUE(blur_argb32(source, blurred, 0, 2));
    EXPECT_EQ(channel(blurred, 4, 6, 0), 51u);
    EXPECT_EQ(channel(blurred, 3, 4, 0), 0u);
}

TEST(Argb32_filters, refusals)
{
    const Kit::Bitmap source = white_dot(9, 9, 4, 4);
    Kit::Bitmap target;
    target.allocate(2, 2);
    // The white 2 × 2 content is a marker that would reveal a target resized or written by a
    // refused call.
    target.erase(0xffffffff);
    Kit::Bitmap mask;
    mask.allocate(9, 9, Kit::Pixel_format::alpha_8);
    EXPECT_FALSE(blur_argb32(mask, target, 1, 1));
    EXPECT_FALSE(dilate_argb32(mask, target, 1, 1));
    EXPECT_FALSE(blur_argb32(Kit::Bitmap(), target, 1, 1));
    EXPECT_EQ(target.width(), 2) << "a refused source leaves the target alone";
    EXPECT_EQ(target.pixel(1, 1), 0xffffffffu);
    // After a negative radius only the false return is checked, not what the target holds.
    EXPECT_FALSE(blur_argb32(source, target, -1, 1));
    EXPECT_FALSE(dilate_argb32(source, target, 1, -1));

    Kit::Bitmap clear;
    clear.allocate(6, 5);
    Kit::Bitmap out;
    ASSERT_TRUE(blur_argb32(clear, out, 3, 2));
    EXPECT_TRUE(same_pixels(out, clear));
    ASSERT_TRUE(dilate_argb32(clear, out, 3, 2));
    EXPECT_TRUE(same_pixels(out, clear));
}

TEST(Argb32_filters, random_images_match_the_direct_reference)
{
    // The seed is fixed so that a failure can be repeated. The generator's sequence is set by the
    // standard, but the distributions may differ between standard libraries.
    std::mt19937 random(129);
    for (int round = 0; round < 40; ++round) {
        const int w = std::uniform_int_distribution<int>(1, 17)(random);
        const int h = std::uniform_int_distribution<int>(1, 13)(random);
        Kit::Bitmap source;
        source.allocate(w, h);
        // Random bytes are not valid premultiplied pixels; that is fine because the filters treat
        // each channel on its own.
        for (std::size_t i = 0; i < source.byte_size(); ++i)
            source.pixels()[i] = static_cast<std::uint8_t>(random());
        // Radii up to 7 often exceed the smaller sizes, so windows that wrap more than once are
        // covered.
        const int rx = std::uniform_int_distribution<int>(0, 7)(random);
        const int ry = std::uniform_int_distribution<int>(0, 7)(random);
        Kit::Bitmap blurred;
        ASSERT_TRUE(blur_argb32(source, blurred, rx, ry));
        EXPECT_TRUE(same_pixels(blurred, reference(source, rx, ry, false)))
            << w << "x" << h << " r " << rx << "," << ry;
        Kit::Bitmap dilated;
        // Two zero radii must give a plain copy. A single zero falls through both branches, since
        // dilate refuses it.
        if (rx == 0 && ry == 0) {
            ASSERT_TRUE(dilate_argb32(source, dilated, 0, 0));
            EXPECT_TRUE(same_pixels(dilated, source));
        } else if (rx > 0 && ry > 0) {
            ASSERT_TRUE(dilate_argb32(source, dilated, rx, ry));
            EXPECT_TRUE(same_pixels(dilated, reference(source, rx, ry, true)))
                << w << "x" << h << " r " << rx << "," << ry;
        }
    }
}

} // namespace argb32_filters_test
