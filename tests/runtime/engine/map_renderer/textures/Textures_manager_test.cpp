/*
 * Checks how Textures_manager turns a key into a placed glyph: it looks the key up, makes the
 * image on a miss, and puts it in a shared atlas or in a repeating one of its own. Images come
 * from a callback, a line style, a built-in fill pattern, a marker or a provider, and the tests
 * read the results back from the glyph and its atlas. Each manager must be initialised before use,
 * which made_manager does and which leaves one empty shared atlas in the list. A glyph holds its
 * atlas weakly, so the manager's list, or a test's own pointer, keeps the atlas alive.
 */
#include "map_renderer/textures/Textures_manager.h"

#include "cim_rasterizer/model/Simple_marker.h"
#include "common/errors/Common_exceptions.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/textures/Glyph_rasterizer.h"
#include "map_renderer/textures/Symbol_data_provider.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/non_power_of_two.h"

#include "mosaic_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Textures_manager_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Keys differ only in byte 4, so n has to stay within 0 to 255 for the keys to be distinct.
Glyph_key symbol_key(int n)
{
    Glyph_key key {};
    key[0] = 7;
    key[4] = static_cast<std::uint8_t>(n);
    return key;
}

// A rasterize function for a w × h opaque image whose content box is the
// whole image; counts its calls.
Textures_manager::Rasterize solid(int w, int h, int* calls = nullptr)
{
    // The lambda captures by value, but calls is a pointer, so copies of the function all count
    // into the test's variable.
    return [=](std::shared_ptr<Texture_glyph>& glyph) {
        if (calls)
            ++*calls;
        // The key is left zero here; the manager fills in the requested one, as the first test
        // checks.
        glyph = Texture_glyph::from_box({}, 0, 0, w, h, 0, 0, w, h);
        return solid_image(w, h);
    };
}

// The atlas column of a placed glyph's cell (2 pixels inside its quad).
float cell_x(const Texture_glyph& glyph)
{
    return glyph.s_left * 2048 + 2;
}

// Returns a shared pointer because the atlases report the manager itself as their owner.
std::shared_ptr<Textures_manager> made_manager()
{
    auto manager = Textures_manager::create();
    manager->init();
    return manager;
}

TEST(Textures_manager, a_key_is_rasterised_once_and_shared)
{
    auto manager = made_manager();
    int calls = 0;
    const auto first = manager->rasterized_glyph(false, 0, symbol_key(1), solid(10, 10, &calls));
    // This passes a fresh callback under the same key; since it shares the counter, a count of 1
    // proves that it was never run.
    const auto second = manager->rasterized_glyph(false, 0, symbol_key(1), solid(10, 10, &calls));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first->key, symbol_key(1));
    EXPECT_EQ(first->mosaic.lock(), manager->mosaics().front());
    EXPECT_EQ(manager->mosaics().front()->owner(), manager);
}

TEST(Textures_manager, large_images_get_a_repeating_atlas_of_their_own)
{
    struct Case
    {
        int w;
        int h;
        bool shared;
    };
    // The limit lies between 139 and 140 pixels and applies to each side alone, so 140 x 10 and 10
    // x 140 both leave the shared atlas.
    for (const auto& c : { Case { 139, 139, true }, Case { 140, 10, false }, Case { 10, 140, false } }) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        auto manager = made_manager();
        const auto glyph = manager->rasterized_glyph(false, 0, symbol_key(1), solid(c.w, c.h));
        ASSERT_TRUE(glyph);
        const auto mosaics = manager->mosaics();
        // The atlas made at initialisation stays in the list, so a glyph with its own atlas makes
        // two, with the new one at the back.
        ASSERT_EQ(mosaics.size(), c.shared ? 1u : 2u);
        const auto& holder = mosaics.back();
        EXPECT_EQ(glyph->mosaic.lock(), holder);
        EXPECT_EQ(holder->wrap_mode(), c.shared ? 0 : 1);
        EXPECT_EQ(holder->accepting(), c.shared);
        EXPECT_EQ(holder->owner(), manager);
    }
}

TEST(Textures_manager, a_wanted_halo_is_the_images_halo_in_the_bottom_half)
{
    auto manager = made_manager();
    const auto glyph = manager->rasterized_glyph(true, 0, symbol_key(1), solid(6, 6));
    ASSERT_TRUE(glyph);
    const auto& atlas = *manager->mosaics().front()->image();
    // The expected halo is made here from an identical image with the same radius, 4. The
    // conversion changes its image in place, hence the clone.
    auto halo = solid_image(6, 6)->clone();
    ASSERT_TRUE(halo->convert_to_halo(4.0f));
    // The glyph's cell starts at column 4, row 0, so its halo starts at row 512, half of the atlas
    // height of 1024.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image_pixel(atlas, 4 + x, 512 + y), image_pixel(*halo, x, y)) << x << ", " << y;
}

TEST(Textures_manager, an_empty_image_fails_to_rasterize)
{
    auto manager = made_manager();
    // A glyph is supplied but the image is null, which shows that the image alone is enough to
    // make the request fail.
    const auto empty = [](std::shared_ptr<Texture_glyph>& glyph) {
        glyph = Texture_glyph::from_size({}, 4, 4);
        return std::shared_ptr<HAL::Image_ARGB_32>();
    };
    try {
        manager->rasterized_glyph(false, 0, symbol_key(1), empty);
        FAIL();
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Failed to rasterize glyph");
        EXPECT_EQ(e.facility(), Common::facility_map_rendering);
    }
    // An empty callback is called like any other, so the standard library's own exception comes
    // through unchanged.
    EXPECT_THROW(manager->rasterized_glyph(false, 0, symbol_key(2), {}), std::bad_function_call);
    // Nothing was placed.
    EXPECT_EQ(manager->mosaics().front()->glyph_count(), 0u);
}

TEST(Textures_manager, a_removed_glyph_is_rasterised_again_into_a_new_cell)
{
    auto manager = made_manager();
    int calls = 0;
    const auto first = manager->rasterized_glyph(false, 0, symbol_key(1), solid(10, 10, &calls));
    manager->remove_glyph(symbol_key(1));
    EXPECT_EQ(manager->mosaics().front()->glyph_count(), 0u);
    const auto again = manager->rasterized_glyph(false, 0, symbol_key(1), solid(10, 10, &calls));
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(again);
    // The test still holds first, so the new glyph cannot reuse its address and the comparison is
    // meaningful.
    EXPECT_NE(again, first);
    EXPECT_EQ(cell_x(*first), 4);
    // The freed cell is not used again. The next one starts after the 10-pixel image and 8 pixels
    // of spacing: 4 + 10 + 8 = 22.
    EXPECT_EQ(cell_x(*again), 22);
    // Removing a key nobody holds changes nothing.
    manager->remove_glyph(symbol_key(9));
    EXPECT_EQ(manager->mosaics().front()->glyph_count(), 1u);
}

TEST(Textures_manager, update_drops_the_atlases_whose_glyphs_were_all_removed)
{
    auto manager = made_manager();
    // The first shared atlas, still empty, goes with the first update.
    manager->update_textures(nullptr);
    EXPECT_TRUE(manager->mosaics().empty());
    // With no atlas left, a small glyph makes the manager open a new shared one.
    const auto small = manager->rasterized_glyph(false, 0, symbol_key(1), solid(10, 10));
    ASSERT_EQ(manager->mosaics().size(), 1u);
    // A width of 200 is over the limit for sharing, so this glyph brings a second atlas.
    const auto large = manager->rasterized_glyph(false, 0, symbol_key(2), solid(200, 20));
    ASSERT_EQ(manager->mosaics().size(), 2u);
    // As a sequence holds its texture source.
    const auto held = large->mosaic.lock();
    manager->remove_glyph(symbol_key(1));
    manager->remove_glyph(symbol_key(2));
    manager->update_textures(nullptr);
    EXPECT_TRUE(manager->mosaics().empty());
    // Nobody else held the shared atlas, so it is gone. The large glyph's atlas has left the list
    // as well, but held keeps it alive.
    EXPECT_FALSE(small->mosaic.lock());
    EXPECT_EQ(large->mosaic.lock(), held);
}

TEST(Textures_manager, line_textures_are_dedicated_and_keyed_by_style_and_width)
{
    // Without this support the sides of a dedicated atlas are rounded up to powers of two, and the
    // exact sizes checked below would not hold.
    set_non_power_of_two_supported(true);
    auto manager = made_manager();
    const auto line = manager->line_texture(3, 1);
    ASSERT_TRUE(line);
    EXPECT_EQ(manager->line_texture(3, 1), line);
    // Tenths of a pixel tell widths apart, the truncated rest does not.
    EXPECT_EQ(manager->line_texture(3.04f, 1), line);
    // In tenths, 3 and 3.04 both give 30, while 3.1 gives 31 and so has its own texture.
    EXPECT_NE(manager->line_texture(3.1f, 1), line);
    EXPECT_NE(manager->line_texture(3, 2), line);
    // Kind 513, the style, then tenths of a pixel as a signed 16-bit value.
    EXPECT_EQ(line->key, (Glyph_key { 1, 2, 1, 30, 0 }));
    // The width is stored low byte first: 1000 pixels are 10000 tenths, 0x2710, giving the bytes
    // 0x10 and 0x27.
    EXPECT_EQ(manager->line_texture(1000, 0)->key, (Glyph_key { 1, 2, 0, 0x10, 0x27 }));
    const auto mosaic = line->mosaic.lock();
    ASSERT_TRUE(mosaic);
    EXPECT_EQ(mosaic->wrap_mode(), 1);
    EXPECT_FALSE(mosaic->accepting());
    // The 18 × 13 period on top, its halo below.
    EXPECT_EQ(mosaic->image()->width(), 18);
    EXPECT_EQ(mosaic->image()->height(), 26);
    // The glyph describes only the line, 13 rows, although the atlas has 26; its t range therefore
    // covers just the upper half.
    EXPECT_EQ(line->image_height, 13);
    EXPECT_FLOAT_EQ(line->t_top, 1.0f);
    EXPECT_FLOAT_EQ(line->t_bottom, 0.5f);
    EXPECT_FLOAT_EQ(line->anchor_y, 26 - 6.5f);
}

TEST(Textures_manager, a_zero_width_line_is_the_solid_style_with_an_opaque_halo)
{
    set_non_power_of_two_supported(true);
    auto manager = made_manager();
    const auto line = manager->line_texture(0, 1);
    ASSERT_TRUE(line);
    const auto& atlas = *line->mosaic.lock()->image();
    ASSERT_EQ(atlas.width(), 2);
    ASSERT_EQ(atlas.height(), 22);
    // Top half: the faint body of style 4, width 1 on row 5.
    Glyph_rasterizer rasterizer;
    Geometry::Point_2D anchor;
    Geometry::Point_2D box_min;
    Geometry::Point_2D box_max;
    // A width of 1 and style 4 are the values that the request for width 0 and style 1 is expected
    // to turn into.
    const auto body = rasterizer.create_line_image(1, 4, anchor, box_min, box_max);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image_pixel(atlas, x, y), image_pixel(*body, x, y)) << x << ", " << y;
    // Bottom half: the halo of the body made opaque first.
    auto opaque = body->clone();
    // Starts at byte 3 and steps by 4, so only alpha is touched. The faint body has alpha 1 and
    // becomes 255; clear pixels stay clear.
    for (std::size_t i = 3; i < static_cast<std::size_t>(opaque->byte_size()); i += 4)
        if (opaque->bitmap()->pixels()[i] != 0)
            opaque->bitmap()->pixels()[i] = 255;
    ASSERT_TRUE(opaque->convert_to_halo(4.0f));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image_pixel(atlas, x, 11 + y), image_pixel(*opaque, x, y)) << x << ", " << y;
    // Row 5 is where the body lies, so the halo must be fully opaque there even though the body
    // above it is nearly invisible.
    EXPECT_EQ(image_pixel(atlas, 0, 11 + 5)[3], 255);
}

TEST(Textures_manager, line_widths_from_symbols_are_bounded)
{
    auto manager = made_manager();
    // Widths that are not finite give no glyph, and no atlas is added for them.
    EXPECT_FALSE(manager->line_texture(std::numeric_limits<float>::quiet_NaN(), 0));
    EXPECT_FALSE(manager->line_texture(std::numeric_limits<float>::infinity(), 0));
    EXPECT_TRUE(manager->mosaics().size() == 1);
    // Widths past what the key holds share the key of the largest; they
    // must not wrap onto a thin line's.
    const auto wide = manager->line_texture(4000, 5);
    ASSERT_TRUE(wide);
    // 4000 pixels are 40000 tenths, more than the 32767 that a signed 16-bit value can hold, so
    // this width and 1e9 are both cut to the same maximum.
    EXPECT_EQ(manager->line_texture(1e9f, 5), wide);
    EXPECT_NE(manager->line_texture(0.3f, 5), wide);
    // Any width of 0 or less is the solid body of width 1, under one key.
    const auto body = manager->line_texture(0, 1);
    // The style no longer matters once the width is 0 or less: styles 1, 2 and 4 all return the
    // same glyph.
    EXPECT_EQ(manager->line_texture(-1e9f, 2), body);
    EXPECT_EQ(manager->line_texture(-3, 4), body);
    const auto image = wide->mosaic.lock()->image();
    // The atlas holds the line and its halo one above the other, so its bound is twice that of a
    // single line image.
    EXPECT_LE(image->height(), 2 * Glyph_rasterizer::max_image_side);
    EXPECT_EQ(wide->image_height, std::ceil(Textures_manager::max_line_key_width) + 10);
}

TEST(Textures_manager, fill_patterns_are_the_built_in_images)
{
    set_non_power_of_two_supported(true);
    auto manager = made_manager();
    // The valid indices are 0 to 7; the first one past them gives a null glyph.
    EXPECT_FALSE(manager->fill_pattern_texture(8));
    const std::array<std::uint8_t, 4> white { 255, 255, 255, 255 };
    const std::array<std::uint8_t, 4> none { 0, 0, 0, 0 };
    struct Case
    {
        unsigned index;
        int size;
        // Tells whether the pixel at (x, y) should be opaque white; anything else must be fully
        // clear.
        std::function<bool(int, int)> opaque;
    };
    const std::vector<Case> cases = {
        { 1, 10, [](int x, int y) { return (x == 4 || x == 5) || (y == 4 || y == 5); } },
        { 4, 10, [](int, int y) { return y == 4 || y == 5; } },
        { 5, 2, [](int, int) { return false; } },
        { 6, 16, [](int, int) { return true; } },
        { 7, 10, [](int x, int) { return x == 4 || x == 5; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto glyph = manager->fill_pattern_texture(c.index);
        ASSERT_TRUE(glyph);
        // Asking again returns the same glyph, so the pattern is built once per manager.
        EXPECT_EQ(manager->fill_pattern_texture(c.index), glyph);
        // Kind 1025, then the index.
        EXPECT_EQ(glyph->key, (Glyph_key { 1, 4, static_cast<std::uint8_t>(c.index) }));
        const auto mosaic = glyph->mosaic.lock();
        EXPECT_EQ(mosaic->wrap_mode(), 1);
        const auto& image = *mosaic->image();
        ASSERT_EQ(image.width(), c.size);
        ASSERT_EQ(image.height(), c.size);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                EXPECT_EQ(image_pixel(image, x, y), c.opaque(x, y) ? white : none) << x << ", " << y;
    }
    // The antialiased diagonals: white, partly covered, repeating.
    for (const unsigned index : { 0u, 2u, 3u }) {
        const auto glyph = manager->fill_pattern_texture(index);
        ASSERT_TRUE(glyph) << index;
        const auto& image = *glyph->mosaic.lock()->image();
        EXPECT_EQ(image.width(), 10);
        // Counts the pixels that are neither clear nor opaque. At least one is needed to show that
        // the diagonal is antialiased.
        int partial = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const auto p = image_pixel(image, x, y);
                // White in premultiplied form has each colour byte equal to alpha, also where the
                // pixel is only partly covered.
                EXPECT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]);
                partial += p[3] != 0 && p[3] != 255;
            }
        EXPECT_GT(partial, 0) << index;
    }
}

TEST(Textures_manager, stroke_textures_are_padded_by_the_display_resolution)
{
    struct Case
    {
        double display;
        int padding;
    };
    // A finer display gets less padding: 10 pixels at 72, 8 at 96 and 6 at 144.
    for (const auto& c : { Case { 96, 8 }, Case { 72, 10 }, Case { 144, 6 } }) {
        EXPECT_EQ(Textures_manager::stroke_padding(c.display, 72), c.padding) << c.display;
        auto manager = made_manager();
        // The resolution has to be set before the lookup, which takes its padding from it.
        manager->set_resolutions(c.display, 72);
        auto marker = std::make_shared<Cim_rasterizer::Simple_marker>();
        marker->simpleMarkerType = Cim_rasterizer::Simple_marker::square;
        marker->size = 4;
        marker->fillColor = 0xFFFFFFFFu;
        // The last argument scales the 4-point square to 8 pixels whatever the display resolution,
        // so the heights are 16, 18 and 14 for the three cases.
        const auto glyph = manager->lookup_texture_info(marker, Textures_manager::textured_stroke, symbol_key(1), 2);
        ASSERT_TRUE(glyph) << c.display;
        // 8 pixels of marker, the padding, then the whole doubled for the halo.
        EXPECT_EQ(glyph->image_height, 8 + c.padding);
        EXPECT_EQ(glyph->mosaic.lock()->wrap_mode(), 1);
    }
}

// Supplies a w × h opaque image whose content box leaves a 1-pixel border.
class Square_provider : public Symbol_data_provider
{
public:
    Square_provider(int side, bool halo)
        : side_(side)
        , halo_(halo)
    { }
    // Writes the image, anchor, box and size, and leaves the two unnamed outputs as the caller set
    // them. What it was passed is recorded for the test to read.
    void provide_image(std::shared_ptr<HAL::Image_ARGB_32>& image, int&, double& anchor_x, double& anchor_y, bool&,
        Geometry::Point_2D& box_min, Geometry::Point_2D& box_max, double& pixel_width, double& pixel_height,
        int padding_unit, int reserved) override
    {
        ++calls;
        padding = padding_unit;
        last_reserved = reserved;
        // A side of 0 stands for a provider that has nothing to draw; the other outputs are still
        // filled in.
        image = side_ > 0 ? solid_image(side_, side_) : nullptr;
        anchor_x = anchor_y = side_ / 2.0;
        box_min = { 1, 1 };
        box_max = { side_ - 1.0, side_ - 1.0 };
        pixel_width = pixel_height = side_;
    }
    bool wants_halo() const override { return halo_; }

    int calls = 0;
    // Starts at -1, as the next field does, so that a passed 0 can be told from a call that never
    // came.
    int padding = -1;
    int last_reserved = -1;

private:
    int side_;
    bool halo_;
};

TEST(Textures_manager, provider_glyphs_are_placed_once_from_the_providers_box)
{
    auto manager = made_manager();
    // A null provider gives a null glyph instead of an exception.
    EXPECT_FALSE(manager->glyph_from_provider(nullptr, symbol_key(1)));
    auto provider = std::make_shared<Square_provider>(10, true);
    const auto glyph = manager->glyph_from_provider(provider, symbol_key(1));
    ASSERT_TRUE(glyph);
    EXPECT_EQ(manager->glyph_from_provider(provider, symbol_key(1)), glyph);
    // The second request was answered from the atlas without calling the provider.
    EXPECT_EQ(provider->calls, 1);
    EXPECT_EQ(provider->padding, 4);
    EXPECT_EQ(provider->last_reserved, 0);
    // The box (1, 1)-(9, 9) grows 2 pixels a side when placed.
    EXPECT_FLOAT_EQ(glyph->width, 12);
    EXPECT_FLOAT_EQ(glyph->height, 12);
    // With a side of 10 the image is small enough for the shared atlas.
    EXPECT_EQ(glyph->mosaic.lock(), manager->mosaics().front());
    // Its halo lies in the bottom half under it.
    EXPECT_GT(image_pixel(*manager->mosaics().front()->image(), 4 + 5, 512 + 5)[3], 0);
    // A provider with no image gives no glyph.
    EXPECT_FALSE(manager->glyph_from_provider(std::make_shared<Square_provider>(0, false), symbol_key(2)));
}

} // namespace Textures_manager_test
