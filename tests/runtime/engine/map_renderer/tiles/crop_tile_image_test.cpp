#include "map_renderer/tiles/crop_tile_image.h"

#include "hal/kit/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace crop_tile_image_test {

using namespace Vexa_runtimecore;
using Map_renderer::crop_tile_image;

constexpr std::uint32_t opaque = 0xff3366cc;

std::shared_ptr<Kit::Bitmap> tile_image()
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(4, 4);
    auto* words = reinterpret_cast<std::uint32_t*>(bitmap->pixels());
    std::fill_n(words, 16, opaque);
    return bitmap;
}

// Rows from the top, "#" opaque, "." transparent.
std::string picture(const Kit::Bitmap& bitmap)
{
    std::string rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            rows += bitmap.pixel(x, y) == opaque ? '#' : bitmap.pixel(x, y) == 0 ? '.' : '?';
        rows += '\n';
    }
    return rows;
}

TEST(crop_tile_image, the_part_outside_the_full_extent_is_transparent)
{
    const auto image = tile_image();
    // A tile of 4 × 4 map units at one pixel per unit; the full extent ends
    // two units in from its right and one unit below its top.
    const Geometry::Envelope_2D tile(100, 200, 104, 204);
    const auto cropped = crop_tile_image(image, tile, { 0, 0, 102, 203 }, 1.0, false);
    ASSERT_NE(cropped, image);
    EXPECT_EQ(picture(*cropped), "....\n##..\n##..\n##..\n");
    EXPECT_EQ(picture(*image), "####\n####\n####\n####\n");
    // A wrapping map keeps every column: only y is cut.
    const auto wrapped = crop_tile_image(image, tile, { 0, 0, 102, 203 }, 1.0, true);
    EXPECT_EQ(picture(*wrapped), "....\n####\n####\n####\n");
    // Half a unit per pixel: the same cut at twice the tile size in units.
    EXPECT_EQ(
        picture(*crop_tile_image(image, { 0, 0, 8, 8 }, { 2, -10, 20, 6 }, 0.5, false)), "....\n.###\n.###\n.###\n");
}

TEST(crop_tile_image, tiles_inside_or_outside_are_left_alone)
{
    const auto image = tile_image();
    const Geometry::Envelope_2D tile(0, 0, 4, 4);
    EXPECT_EQ(crop_tile_image(image, tile, { -10, -10, 10, 10 }, 1.0, false), image);
    EXPECT_EQ(crop_tile_image(image, tile, { 0, 0, 4, 4 }, 1.0, false), image);
    EXPECT_EQ(crop_tile_image(image, tile, { 20, 20, 30, 30 }, 1.0, false), image);
    EXPECT_EQ(crop_tile_image(image, tile, Geometry::Envelope_2D(), 1.0, false), image);
    EXPECT_EQ(crop_tile_image(nullptr, tile, { 1, 1, 2, 2 }, 1.0, false), nullptr);
}

} // namespace crop_tile_image_test
