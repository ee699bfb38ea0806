/*
 * Checks how the bitmaps of several layers, one slot a layer from the bottom up, become one
 * picture. set_layer_image stores a snapshot (true) or a final image (false) and returns how many
 * slots are still unfinished; final images in adjacent slots are blended at once into the lowest
 * of them. compose blends what remains, hands back a lone image as it is, or returns null when
 * there is none. Pixels are premultiplied, and blended results are compared with a tolerance of
 * one.
 */
#include "map_renderer/canvas/Image_sandwich.h"

#include "common/errors/Common_exceptions.h"
#include "hal/kit/Bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace Image_sandwich_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Sandwich = Canvas_layer::Render_properties::Image_sandwich;
using Pixel = std::array<std::uint8_t, 4>;

constexpr int size = 4;

// A size × size bitmap of one premultiplied pixel (bytes R, G, B, A).
std::shared_ptr<Kit::Bitmap> filled(Pixel pixel)
{
    auto bitmap = allocate_canvas_bitmap(size, size);
    for (int i = 0; i < size * size; ++i)
        std::memcpy(bitmap->pixels() + 4 * i, pixel.data(), 4);
    return bitmap;
}

Pixel pixel_of(const Kit::Bitmap& bitmap, int index = 0)
{
    Pixel pixel;
    std::memcpy(pixel.data(), bitmap.pixels() + 4 * index, 4);
    return pixel;
}

// Premultiplied source-over of s onto d.
Pixel over(Pixel s, Pixel d)
{
    // Premultiplied input has no channel above its alpha, so the sum cannot pass 255. For example
    // {100, 0, 0, 200} over {0, 0, 128, 128} gives blue 128 × 55 / 255 = 27 and alpha 200 + 27 =
    // 227.
    Pixel out;
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>(s[c] + d[c] * (255 - s[3]) / 255);
    return out;
}

void expect_near(Pixel actual, Pixel expected)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(actual[c] - expected[c]), 1) << "channel " << c;
}

TEST(scale_pixels, multiplies_by_the_truncated_opacity_plus_one)
{
    struct Case
    {
        float opacity;
        std::uint8_t in, out;
    };
    // Opacity 0.5 becomes 127 + 1 = 128, and 255 × 128 / 256 is 127. The added one makes opacity 1
    // multiply by 256 / 256, which leaves each byte as it was, while opacity 0 still turns 255
    // into 0.
    for (const auto& c : { Case { 0.5f, 255, 127 }, Case { 0.5f, 128, 64 }, Case { 1.0f, 255, 255 },
             Case { 1.0f, 7, 7 }, Case { 0.0f, 255, 0 } }) {
        std::array<std::uint8_t, 8> bytes;
        bytes.fill(c.in);
        scale_pixels(bytes.data(), bytes.data(), c.opacity, bytes.size());
        for (const auto b : bytes)
            EXPECT_EQ(b, c.out) << c.opacity << " × " << int(c.in);
    }
    // A separate destination; the source stays.
    const std::array<std::uint8_t, 4> source { 200, 100, 50, 255 };
    std::array<std::uint8_t, 4> destination {};
    scale_pixels(destination.data(), source.data(), 0.5f, 4);
    EXPECT_EQ(destination, (std::array<std::uint8_t, 4> { 100, 50, 25, 127 }));
    EXPECT_EQ(source[0], 200);
}

TEST(Image_sandwich, finished_neighbours_collapse_into_the_first_image_of_their_run)
{
    Sandwich sandwich(size, size, 3);
    const auto bottom = filled({ 0, 0, 128, 128 });
    const auto middle = filled({ 100, 0, 0, 200 });
    const auto top = filled({ 0, 60, 0, 60 });
    // The middle layer finishes first and keeps its own image. Once slot 0 is final as well,
    // middle is blended into the bitmap of bottom, and slot 1 gives up its image and is marked as
    // merged.
    EXPECT_EQ(sandwich.set_layer_image(1, false, middle), 2);
    EXPECT_TRUE(sandwich.slot(1).image);
    EXPECT_EQ(sandwich.set_layer_image(0, false, bottom), 1);
    EXPECT_FALSE(sandwich.slot(1).image);
    EXPECT_TRUE(sandwich.slot(1).merged);
    expect_near(pixel_of(*bottom), over({ 100, 0, 0, 200 }, { 0, 0, 128, 128 }));
    EXPECT_FALSE(sandwich.complete());
    EXPECT_EQ(sandwich.set_layer_image(2, false, top), 0);
    EXPECT_TRUE(sandwich.complete());
    // The one collapsed image itself, without a copy.
    EXPECT_EQ(sandwich.compose(), bottom);
    expect_near(pixel_of(*bottom), over({ 0, 60, 0, 60 }, over({ 100, 0, 0, 200 }, { 0, 0, 128, 128 })));
}

TEST(Image_sandwich, a_layer_that_drew_nothing_is_finished_and_ignored)
{
    Sandwich sandwich(size, size, 3);
    const auto image = filled({ 10, 20, 30, 40 });
    // Null counts as a finished layer, so the number of open slots falls from 3 to 2, but it adds
    // nothing to the picture.
    EXPECT_EQ(sandwich.set_layer_image(0, false, nullptr), 2);
    EXPECT_EQ(sandwich.set_layer_image(2, false, image), 1);
    EXPECT_EQ(sandwich.compose(), image);
    EXPECT_EQ(sandwich.set_layer_image(1, false, nullptr), 0);
    EXPECT_EQ(sandwich.compose(), image);
    Sandwich empty(size, size, 2);
    empty.set_layer_image(0, false, nullptr);
    empty.set_layer_image(1, false, nullptr);
    EXPECT_FALSE(empty.compose());
}

TEST(Image_sandwich, images_between_unfinished_slots_compose_source_over_in_order)
{
    Sandwich sandwich(size, size, 5);
    const Pixel a { 0, 0, 200, 200 }, b { 90, 0, 0, 128 }, c { 0, 30, 30, 60 };
    sandwich.set_layer_image(0, false, filled(a));
    sandwich.set_layer_image(2, false, filled(b));
    // Slots 1 and 3 are still open, so no two images are neighbours and compose has to blend three
    // of them. b over a gives {90, 0, 99, 227}, and c over that {68, 30, 105, 233}.
    EXPECT_EQ(sandwich.set_layer_image(4, false, filled(c)), 2);
    const auto picture = sandwich.compose();
    ASSERT_TRUE(picture);
    for (int i = 0; i < size * size; ++i)
        expect_near(pixel_of(*picture, i), over(c, over(b, a)));
}

TEST(Image_sandwich, opacity_scales_final_images_in_place_and_snapshots_in_a_copy)
{
    Sandwich sandwich(size, size, 2);
    sandwich.set_opacity(0, 0.5f);
    sandwich.set_opacity(1, 0.5f);
    const auto snapshot = filled({ 255, 255, 255, 255 });
    // The opacity is applied as the image arrives. A snapshot gets a scaled copy, because scaling
    // in place would alter a bitmap that its layer may still be drawing into.
    sandwich.set_layer_image(1, true, snapshot);
    EXPECT_EQ(pixel_of(*snapshot), (Pixel { 255, 255, 255, 255 }));
    ASSERT_NE(sandwich.slot(1).image, snapshot);
    EXPECT_EQ(pixel_of(*sandwich.slot(1).image), (Pixel { 127, 127, 127, 127 }));
    // One snapshot shown: the other layer's next one is stored unshown.
    EXPECT_TRUE(sandwich.slot(0).skip_next);
    EXPECT_FALSE(sandwich.slot(1).skip_next);
    const auto final_image = filled({ 255, 0, 0, 255 });
    sandwich.set_layer_image(0, false, final_image);
    EXPECT_EQ(sandwich.slot(0).image, final_image);
    // These are the layer's own pixels alone: the snapshot above is not final and must not be
    // blended into this bitmap.
    EXPECT_EQ(pixel_of(*final_image), (Pixel { 127, 0, 0, 127 }));
}

TEST(Image_sandwich, a_failed_allocation_leaves_the_sandwich_unchanged)
{
    // 2^29 pixels: refused before any attempt.
    Sandwich sandwich(1 << 15, 1 << 14, 3);
    // Slot 1 has to stay open. Two separate images force compose to allocate, while neighbours
    // would be merged and a lone image returned without a new bitmap. The 4 × 4 images suffice
    // because the allocation fails before they are blended.
    sandwich.set_layer_image(0, false, filled({ 1, 2, 3, 4 }));
    sandwich.set_layer_image(2, false, filled({ 5, 6, 7, 8 }));
    try {
        sandwich.compose();
        FAIL() << "composed a 2^29 pixel bitmap";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Failed to allocate bitmap pixels.");
    }
    // Both images are still in their slots, so a later compose could be tried again.
    EXPECT_TRUE(sandwich.slot(0).image && sandwich.slot(2).image);
    EXPECT_FALSE(sandwich.slot(1).merged);
    EXPECT_THROW(allocate_canvas_bitmap(0, 5), Common::Internal_error_exception);
    EXPECT_THROW(allocate_canvas_bitmap(-1, 5), Common::Internal_error_exception);
}

} // namespace Image_sandwich_test
