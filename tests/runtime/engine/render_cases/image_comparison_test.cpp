/*
 * Tests the comparison, the difference image and the handling of unequal sizes on small bitmaps
 * made of an opaque and a transparent half. Each case starts from two equal images and changes the
 * alpha of chosen pixels in one, so every expected value can be worked out by hand.
 */
#include "image_comparison.h"

#include "hal/kit/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace Render_cases;
using Vexa_runtimecore::Kit::Bitmap;

// A 10 x 10 image, opaque black left of x = 5 and transparent right of it.
void two_halves(Bitmap& image)
{
    // Only the left half's alpha bytes are written; the rest relies on allocate giving cleared
    // pixels.
    image.allocate(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            image.pixels()[(y * 10 + x) * 4 + 3] = 255;
}

void set_alpha(Bitmap& image, int x, int y, int alpha)
{
    image.pixels()[(y * 10 + x) * 4 + 3] = static_cast<std::uint8_t>(alpha);
}

TEST(Image_comparison, interior_pixels_are_held_exactly_and_edges_by_share)
{
    Bitmap expected;
    two_halves(expected);
    struct Case
    {
        const char* what;
        int x, y, alpha; // the one pixel of the actual image changed
        Tolerance tolerance;
        bool passes;
    };
    // An edge share of 0.05 allows 0.05 * 52 = 2.6 differing edge pixels, so the single changed
    // one passes; a share of 0 allows none.
    const Case cases[] = {
        { "same", 0, 0, 255, {}, true },
        { "interior off by one", 2, 5, 254, {}, false },
        { "interior off by one, tolerated", 2, 5, 254, { 1, 2, 0.05 }, true },
        { "edge within the edge tolerance", 4, 5, 253, { 0, 2, 0 }, true },
        { "edge beyond it, within the share", 4, 5, 0, { 0, 2, 0.05 }, true },
        { "edge beyond it, no share", 4, 5, 0, { 0, 2, 0 }, false },
        { "border pixels count as edges", 0, 0, 0, { 0, 2, 0.05 }, true },
    };
    for (const auto& c : cases) {
        Bitmap actual;
        two_halves(actual);
        set_alpha(actual, c.x, c.y, c.alpha);
        const auto result = compare_images(expected, actual, c.tolerance);
        EXPECT_EQ(result.passed, c.passes) << c.what;
        // Columns 1-3 and 6-8 of rows 1-8 have uniform neighbourhoods.
        EXPECT_EQ(result.interior_pixels, 48u) << c.what;
        // The remaining 100 - 6 * 8 pixels, counted from the expected image and so the same in
        // every case.
        EXPECT_EQ(result.edge_pixels, 52u) << c.what;
    }
}

TEST(Image_comparison, images_of_other_sizes_never_pass)
{
    Bitmap expected;
    two_halves(expected);
    Bitmap actual;
    actual.allocate(10, 9);
    // The loosest tolerances, leaving the size as the only reason to fail.
    const auto result = compare_images(expected, actual, { 255, 255, 1 });
    EXPECT_FALSE(result.same_size);
    EXPECT_FALSE(result.passed);
    Bitmap diff;
    difference_image(expected, actual, 8, diff);
    EXPECT_FALSE(diff.has_pixels());
}

TEST(Image_comparison, the_difference_image_amplifies_the_largest_channel)
{
    Bitmap expected;
    two_halves(expected);
    Bitmap actual;
    two_halves(actual);
    // A difference of 255 - 250 = 5 times gain 8 is 40, or 0x28; the next pixel's 255 * 8 is
    // clamped to white.
    set_alpha(actual, 2, 2, 250);
    set_alpha(actual, 3, 3, 0);
    Bitmap diff;
    difference_image(expected, actual, 8, diff);
    ASSERT_TRUE(diff.has_pixels());
    EXPECT_EQ(diff.pixel(2, 2), 0xFF282828u);
    EXPECT_EQ(diff.pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(diff.pixel(7, 7), 0xFF000000u);
}

} // namespace
