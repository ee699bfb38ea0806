/*
 * Runs dilate and blur on bitmaps that hold a single white pixel, so the result shows directly how
 * far and with what weight each filter spreads it. The expected values are computed in the tests
 * from the radii. Refused calls must return false and leave the target as it was.
 */
#include "hal/kit/image_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace image_filters_test {

namespace Kit = Vexa_runtimecore::Kit;

// Sets all four channels to 255, so the pixel is opaque white and reads as 0xffffffff; the rest is
// expected to be 0.
Kit::Bitmap dot(int side, int x, int y)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(side, side);
    std::uint8_t* p = bitmap.pixels() + y * bitmap.row_bytes() + 4 * x;
    p[0] = p[1] = p[2] = p[3] = 255;
    return bitmap;
}

TEST(Image_filters, dilate_spreads_the_maximum_without_wrapping)
{
    // The dot lies on the left edge: a filter that ran past x = 0 would light pixels at the right
    // end of a neighbouring row.
    const Kit::Bitmap source = dot(7, 0, 3);
    Kit::Bitmap target;
    ASSERT_TRUE(Kit::dilate(source, target, 2, 1));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(target.pixel(x, y), (x <= 2 && y >= 2 && y <= 4) ? 0xffffffffu : 0u) << x << "," << y;
}

TEST(Image_filters, blur_is_a_normalised_symmetric_gaussian)
{
    const Kit::Bitmap source = dot(21, 10, 10);
    Kit::Bitmap target;
    ASSERT_TRUE(Kit::blur(source, target, 2, 1));
    // The centre row follows exp(-d² / 2σ²) / Σ, times the vertical weight.
    double sum_x = 0, sum_y = 0;
    // The sums stop at three sigma, 6 across and 3 down, so the kernel's weights add up to 1. At
    // the centre 255 / 5.01 / 2.51 gives about 20.
    for (int d = -6; d <= 6; ++d)
        sum_x += std::exp(-d * d / 8.0);
    for (int d = -3; d <= 3; ++d)
        sum_y += std::exp(-d * d / 2.0);
    for (int d = 0; d <= 3; ++d) {
        const double expected = 255 * std::exp(-d * d / 8.0) / sum_x / sum_y;
        EXPECT_NEAR(target.pixel(10 + d, 10) >> 24, expected, 1.0) << d;
        EXPECT_EQ(target.pixel(10 + d, 10), target.pixel(10 - d, 10));
    }
    EXPECT_EQ(target.pixel(10, 14), 0u); // beyond 3 sigma vertically

    // With both radii 0 the blur is an exact copy, byte for byte.
    Kit::Bitmap copy;
    ASSERT_TRUE(Kit::blur(source, copy, 0, 0));
    EXPECT_EQ(std::memcmp(copy.pixels(), source.pixels(), source.byte_size()), 0);
}

TEST(Image_filters, refuse_bad_radii_and_sources_leaving_the_target)
{
    const Kit::Bitmap source = dot(5, 2, 2);
    Kit::Bitmap target;
    target.allocate(1, 1);
    Kit::Bitmap mask;
    mask.allocate(5, 5, Kit::Pixel_format::alpha_8);
    EXPECT_FALSE(Kit::dilate(source, target, -1, 1));
    EXPECT_FALSE(Kit::blur(source, target, 1, -1));
    EXPECT_FALSE(Kit::blur(source, target, NAN, 1));
    EXPECT_FALSE(Kit::dilate(mask, target, 1, 1));
    EXPECT_FALSE(Kit::blur(Kit::Bitmap(), target, 1, 1));
    // Still the 1 by 1 bitmap from above: no refused call has reallocated it.
    EXPECT_EQ(target.width(), 1);
}

} // namespace image_filters_test
