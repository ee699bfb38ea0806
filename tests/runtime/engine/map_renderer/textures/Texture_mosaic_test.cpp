#include "map_renderer/textures/Texture_mosaic.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/textures/non_power_of_two.h"

#include "mosaic_images.h"

#include <gtest/gtest.h>

namespace Texture_mosaic_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

Glyph_key key_of(int n)
{
    Glyph_key key {};
    key[0] = static_cast<std::uint8_t>(n);
    key[1] = static_cast<std::uint8_t>(n >> 8);
    return key;
}

// Adds a glyph made from the image's size; the glyph, or null when refused.
std::shared_ptr<Texture_glyph> add_sized(
    Texture_mosaic& mosaic, int n, int w, int h, const std::shared_ptr<HAL::Image_ARGB_32>& halo = nullptr)
{
    auto glyph = Texture_glyph::from_size(key_of(n), w, h);
    return mosaic.add_glyph(glyph, solid_image(w, h), halo) ? glyph : nullptr;
}

// The atlas x of a placed glyph's cell (2 pixels inside its quad) and the
// image row of its cell's top.
float cell_x(const Texture_glyph& glyph)
{
    return glyph.s_left * 2048 + 2;
}
float cell_y(const Texture_glyph& glyph)
{
    return 1024 - glyph.t_top * 1024 + 2;
}

TEST(Texture_mosaic, places_glyphs_with_margins_growth_and_flip)
{
    auto mosaic = Texture_mosaic::create_shared();
    EXPECT_EQ(mosaic->image()->width(), 2048);
    EXPECT_EQ(mosaic->image()->height(), 1024);
    EXPECT_EQ(mosaic->wrap_mode(), 0);
    EXPECT_TRUE(mosaic->accepting());

    auto first = add_sized(*mosaic, 1, 20, 10);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->left, -2);
    EXPECT_FLOAT_EQ(first->right, 22);
    EXPECT_FLOAT_EQ(first->bottom, -12);
    EXPECT_FLOAT_EQ(first->top, 2);
    EXPECT_FLOAT_EQ(first->width, 24);
    EXPECT_FLOAT_EQ(first->height, 14);
    EXPECT_FLOAT_EQ(first->image_width, 24);
    EXPECT_FLOAT_EQ(first->image_height, 10);
    EXPECT_FLOAT_EQ(first->s_left, 2.0f / 2048);
    EXPECT_FLOAT_EQ(first->s_right, 26.0f / 2048);
    EXPECT_FLOAT_EQ(first->t_bottom, 1012.0f / 1024);
    EXPECT_FLOAT_EQ(first->t_top, 1026.0f / 1024);
    EXPECT_FLOAT_EQ(first->anchor_x, 4);
    EXPECT_FLOAT_EQ(first->anchor_y, 1024);
    EXPECT_EQ(first->mosaic.lock(), mosaic);
    EXPECT_EQ(mosaic->find_glyph(key_of(1)), first);
    EXPECT_FALSE(mosaic->find_glyph(key_of(9)));
    // The pixels went to the cell at (4, 0).
    EXPECT_EQ(image_pixel(*mosaic->image(), 4, 0)[0], 255);
    EXPECT_EQ(image_pixel(*mosaic->image(), 3, 0)[3], 0);

    auto second = add_sized(*mosaic, 2, 30, 12);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->s_left, 30.0f / 2048);
    EXPECT_FLOAT_EQ(cell_y(*second), 0);

    // Too wide for the row: the next row starts where the taller image
    // ended, 8 pixels below it.
    auto third = add_sized(*mosaic, 3, 2000, 5);
    ASSERT_TRUE(third);
    EXPECT_FLOAT_EQ(cell_x(*third), 4);
    EXPECT_FLOAT_EQ(cell_y(*third), 20);
}

TEST(Texture_mosaic, a_glyph_from_a_box_grows_by_two_pixels_each_side)
{
    auto mosaic = Texture_mosaic::create_shared();
    auto glyph = Texture_glyph::from_box(key_of(1), 1, 1, 15, 9, 8, 5, 16, 10);
    ASSERT_TRUE(mosaic->add_glyph(glyph, solid_image(16, 10), nullptr));
    EXPECT_FLOAT_EQ(glyph->width, 18);
    EXPECT_FLOAT_EQ(glyph->height, 12);
    // Relative to the anchor (8, 5) moved to the cell at (4, 0).
    EXPECT_FLOAT_EQ(glyph->left, -9);
    EXPECT_FLOAT_EQ(glyph->right, 9);
    EXPECT_FLOAT_EQ(glyph->top, 6);
    EXPECT_FLOAT_EQ(glyph->bottom, -6);
}

TEST(Texture_mosaic, a_row_closes_at_the_right_margin)
{
    struct Case
    {
        int width;
        float expected_cell_y;
    };
    // After a 1933-pixel image the cursor stands at 1945: 99 pixels still
    // fit (1945 + 4 + 99 = 2048), 100 open a row below.
    for (const Case c : { Case { 99, 0 }, Case { 100, 18 } }) {
        auto mosaic = Texture_mosaic::create_shared();
        ASSERT_TRUE(add_sized(*mosaic, 1, 1933, 10));
        auto glyph = add_sized(*mosaic, 2, c.width, 10);
        ASSERT_TRUE(glyph);
        EXPECT_FLOAT_EQ(cell_y(*glyph), c.expected_cell_y) << c.width;
        EXPECT_FLOAT_EQ(cell_x(*glyph), c.expected_cell_y == 0 ? 1945 : 4) << c.width;
    }
}

TEST(Texture_mosaic, rows_stay_in_the_glyph_half)
{
    auto mosaic = Texture_mosaic::create_shared();
    // y + 4 + h <= 512 at y 0.
    EXPECT_FALSE(add_sized(*mosaic, 1, 10, 509));
    EXPECT_TRUE(add_sized(*mosaic, 2, 10, 508));
    // Full for a new row, and the open row is as tall as the half allows;
    // a smaller image still fits beside the first.
    EXPECT_FALSE(add_sized(*mosaic, 3, 3000, 1));
    EXPECT_TRUE(add_sized(*mosaic, 4, 10, 20));
    EXPECT_TRUE(mosaic->accepting());
}

TEST(Texture_mosaic, a_tall_image_in_a_row_near_the_halo_half_is_refused)
{
    auto mosaic = Texture_mosaic::create_shared();
    ASSERT_TRUE(add_sized(*mosaic, 1, 2040, 490));
    // A row opens at y 498 for a 10-pixel image: 498 + 4 + 10 <= 512.
    auto low = add_sized(*mosaic, 2, 10, 10);
    ASSERT_TRUE(low);
    EXPECT_FLOAT_EQ(cell_y(*low), 498);
    // Beside it, 30 pixels would reach row 528, into the halos.
    EXPECT_FALSE(add_sized(*mosaic, 3, 10, 30));
    EXPECT_TRUE(add_sized(*mosaic, 4, 10, 10));
}

TEST(Texture_mosaic, halos_lie_half_the_height_below_their_glyph)
{
    auto mosaic = Texture_mosaic::create_shared();
    ASSERT_TRUE(add_sized(*mosaic, 1, 6, 6));
    auto glyph = add_sized(*mosaic, 2, 4, 4, solid_image(4, 4, { 0, 0, 255, 255 }));
    ASSERT_TRUE(glyph);
    // The cell is at (18, 0): red glyph above, blue halo at row 512.
    EXPECT_EQ(image_pixel(*mosaic->image(), 18, 0), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ(image_pixel(*mosaic->image(), 18, 512), (std::array<std::uint8_t, 4> { 0, 0, 255, 255 }));
    EXPECT_EQ(image_pixel(*mosaic->image(), 18, 511)[3], 0);
}

TEST(Texture_mosaic, dedicated_mosaics_hold_one_repeating_image)
{
    struct Case
    {
        bool non_power_of_two;
        int width;
        int height;
        int expected_width;
        int expected_height;
    };
    for (const Case c :
        { Case { false, 100, 40, 128, 64 }, Case { true, 100, 40, 100, 40 }, Case { false, 64, 64, 64, 64 } }) {
        set_non_power_of_two_supported(c.non_power_of_two);
        auto glyph = Texture_glyph::from_size(key_of(1), c.width, c.height);
        auto mosaic = Texture_mosaic::create_dedicated(glyph, solid_image(c.width, c.height), nullptr);
        EXPECT_EQ(mosaic->image()->width(), c.expected_width);
        EXPECT_EQ(mosaic->image()->height(), c.expected_height);
        EXPECT_EQ(mosaic->wrap_mode(), 1);
        EXPECT_FALSE(mosaic->accepting());
        EXPECT_EQ(mosaic->find_glyph(key_of(1)), glyph);
        // The box is not moved: only flipped and made relative.
        EXPECT_FLOAT_EQ(glyph->s_left, 0);
        EXPECT_FLOAT_EQ(glyph->s_right, 1);
        EXPECT_FLOAT_EQ(glyph->t_bottom, 0);
        EXPECT_FLOAT_EQ(glyph->t_top, 1);
        EXPECT_FALSE(add_sized(*mosaic, 2, 4, 4));
        EXPECT_FALSE(add_sized(*mosaic, 3, 4, 4, solid_image(4, 4)));
    }
    set_non_power_of_two_supported(false);
}

TEST(Texture_mosaic, a_dedicated_mosaic_with_a_halo_is_twice_as_tall)
{
    set_non_power_of_two_supported(true);
    auto glyph = Texture_glyph::from_size(key_of(1), 8, 6);
    auto mosaic = Texture_mosaic::create_dedicated(glyph, solid_image(8, 6), solid_image(8, 10, { 0, 0, 255, 255 }));
    EXPECT_EQ(mosaic->image()->height(), 20);
    EXPECT_EQ(image_pixel(*mosaic->image(), 0, 10)[2], 255);
    set_non_power_of_two_supported(false);
}

TEST(Texture_mosaic, a_whole_image_must_match_the_mosaic)
{
    set_non_power_of_two_supported(true);
    auto mosaic
        = Texture_mosaic::create_dedicated(Texture_glyph::from_size(key_of(1), 16, 16), solid_image(16, 16), nullptr);
    for (auto image : { solid_image(15, 16), solid_image(17, 16), solid_image(16, 17) }) {
        try {
            mosaic->place_whole_image(Texture_glyph::from_size(key_of(2), 16, 16), image, nullptr);
            ADD_FAILURE() << "accepted " << image->width() << " x " << image->height();
        } catch (const Common::Invalid_argument_exception& error) {
            EXPECT_EQ(error.message(), "Mosaic image is smaller than resource image");
            EXPECT_EQ(error.code(), 3);
            EXPECT_EQ(error.facility(), Common::facility_map_rendering);
        }
    }
    set_non_power_of_two_supported(false);
}

} // namespace Texture_mosaic_test
