/*
 * Tests the pixel buffer that the images, filters and canvas work on: its layout, its refusals and
 * its deep copies. Rows are packed, pixels start at zero, and colours are stored premultiplied
 * with red first.
 */
#include "hal/kit/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

namespace Bitmap_test {

namespace Kit = Vexa_runtimecore::Kit;

TEST(Bitmap, allocate_gives_zeroed_packed_rows)
{
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(3, 2));
    EXPECT_EQ(bitmap.row_bytes(), 12);
    EXPECT_EQ(bitmap.byte_size(), 24u);
    EXPECT_EQ(bitmap.format(), Kit::Pixel_format::argb_32);
    for (std::size_t i = 0; i < bitmap.byte_size(); ++i)
        EXPECT_EQ(bitmap.pixels()[i], 0);
}

TEST(Bitmap, refuses_sizes_without_pixels_or_rows_beyond_int)
{
    // The last width is 2^29 pixels: times 4 bytes it is one more than INT_MAX, so a row no longer
    // fits an int.
    const std::pair<int, int> refused[] = { { 0, 5 }, { 5, 0 }, { -1, 5 }, { INT_MAX, 2 }, { INT_MAX / 4 + 1, 1 } };
    for (const auto& [w, h] : refused) {
        Kit::Bitmap bitmap;
        // Starting from a valid bitmap shows that a refused allocate also drops the old pixels.
        bitmap.allocate(2, 2);
        EXPECT_FALSE(bitmap.allocate(w, h)) << w << " x " << h;
        EXPECT_FALSE(bitmap.has_pixels());
        EXPECT_EQ(bitmap.width(), 0);
    }
}

TEST(Bitmap, erase_premultiplies_and_stores_red_first)
{
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(2, 1));
    bitmap.erase(Kit::argb(128, 255, 100, 0));
    const std::uint8_t* p = bitmap.pixels();
    // Green is 100 × 128 / 255, about 50.
    EXPECT_EQ((std::vector<int>(p, p + 8)), (std::vector<int> { 128, 50, 0, 128, 128, 50, 0, 128 }));
    EXPECT_EQ(bitmap.pixel(1, 0), 0x80003280u);
}

TEST(Bitmap, copy_to_is_deep_and_widens_alpha_masks)
{
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(2, 2));
    bitmap.erase(Kit::argb(255, 1, 2, 3));
    Kit::Bitmap copy;
    ASSERT_TRUE(bitmap.copy_to(copy));
    bitmap.erase(0);
    EXPECT_EQ(copy.pixel(1, 1), 0xff030201u);

    Kit::Bitmap mask;
    ASSERT_TRUE(mask.allocate(2, 1, Kit::Pixel_format::alpha_8));
    EXPECT_EQ(mask.row_bytes(), 2);
    mask.erase(Kit::argb(77, 0, 0, 0));
    ASSERT_TRUE(mask.copy_to(copy));
    EXPECT_EQ(copy.format(), Kit::Pixel_format::argb_32);
    // The mask value becomes alpha over black: 77 is 0x4d.
    EXPECT_EQ(copy.pixel(1, 0), 0x4d000000u);

    Kit::Bitmap empty;
    EXPECT_FALSE(empty.copy_to(copy));
    // The failed copy left the earlier 2 × 1 result in place.
    EXPECT_EQ(copy.width(), 2);
}

} // namespace Bitmap_test
