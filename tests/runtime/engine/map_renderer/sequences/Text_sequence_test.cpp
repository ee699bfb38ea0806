/*
 * Tests that a text sequence starts with its own type and flags and shares ownership of its glyph
 * with the glyph table. Destroying a sequence removes the glyph from its mosaic only if the table
 * would be the last holder left, so the second test counts holders step by step.
 */
#include "map_renderer/sequences/Text_sequence.h"

#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/Textures_manager.h"

#include "hal/image/Image_ARGB_32.h"

#include <gtest/gtest.h>

namespace Text_sequence_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// The key tells glyphs apart by n, kept in one byte, so n has to stay within 0 to 255. The
// callback supplies both the glyph and an image of the matching 12 by 6 size.
std::shared_ptr<Texture_glyph> text_glyph(Textures_manager& manager, int n)
{
    Glyph_key key {};
    key[0] = 9;
    key[3] = static_cast<std::uint8_t>(n);
    return manager.rasterized_glyph(false, 0, key, [](std::shared_ptr<Texture_glyph>& glyph) {
        glyph = Texture_glyph::from_box({}, 0, 0, 12, 6, 0, 6, 12, 6);
        return HAL::Image_ARGB_32::create(12, 6);
    });
}

std::shared_ptr<Text_sequence> text_of(const std::shared_ptr<Texture_glyph>& glyph)
{
    auto text = Text_sequence::create(glyph->mosaic.lock(), 0, 0, {}, 0xFF000000u, 3, 4, 0);
    text->set_text_glyph(glyph);
    return text;
}

TEST(Text_sequence, is_a_point_kind_of_its_own_fresh_from_the_factory)
{
    auto text = Text_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 3, 7, 0);
    EXPECT_EQ(text->type(), 4);
    EXPECT_EQ(text->shader_family(), 1);
    EXPECT_FALSE(text->flags() & Sequence::flag_7);
    EXPECT_TRUE(text->flags() & Sequence::flag_pixel_aligned);
    EXPECT_FALSE(text->text_glyph());
    // Room is reserved for 7 quads of 4 vertices with 8 words each, 224 words.
    EXPECT_EQ(text->vertex_store().words.capacity(), 7u * 4 * 8);
}

TEST(Text_sequence, gives_its_glyph_back_only_when_no_one_else_shows_it)
{
    auto manager = Textures_manager::create();
    manager->init();
    const auto mosaic = manager->mosaics().front();
    {
        auto glyph = text_glyph(*manager, 1);
        auto text = text_of(glyph);
        // The local pointer is a holder too; it must go, or the glyph would outlive the text.
        glyph.reset();
        ASSERT_EQ(mosaic->glyph_count(), 1u);
        text.reset();
        EXPECT_EQ(mosaic->glyph_count(), 0u);
    }
    {
        // Held by two other sequences besides the table: it stays.
        auto glyph = text_glyph(*manager, 2);
        auto first = text_of(glyph);
        auto second = text_of(glyph);
        auto third = text_of(glyph);
        glyph.reset();
        // Holders go from four, the table and three texts, to three, and then to two after second
        // is gone.
        first.reset();
        EXPECT_EQ(mosaic->glyph_count(), 1u);
        second.reset();
        EXPECT_EQ(mosaic->glyph_count(), 1u);
        // The last one is held by the table and this sequence alone.
        third.reset();
        EXPECT_EQ(mosaic->glyph_count(), 0u);
    }
}

} // namespace Text_sequence_test
