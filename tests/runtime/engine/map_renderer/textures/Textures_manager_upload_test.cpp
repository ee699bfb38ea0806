/*
 * Follows the textures of two mosaics, one made by a glyph and one by a line, through update,
 * repeated update, release and update again. Placing the images needs no device; the textures
 * appear only once update_textures is given one.
 */
#include "map_renderer/textures/Textures_manager.h"

#include "hal/resources/Device.h"
#include "hal/resources/Texture.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"

#include "gl_fixture.h"
#include "mosaic_images.h"

#include <gtest/gtest.h>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Every listed atlas with glyphs gets its texture at the first update and
// keeps it; a release drops them all and the next update makes them again.
TEST(Textures_manager_upload, update_makes_textures_and_release_drops_them)
{
    // Declared first and so destroyed last, after the device and the manager that work on its
    // context.
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    auto manager = Textures_manager::create();
    manager->init();
    const auto marker = manager->rasterized_glyph(false, 0, { 7, 0, 1 }, [](std::shared_ptr<Texture_glyph>& glyph) {
        glyph = Texture_glyph::from_box({}, 0, 0, 8, 8, 4, 4, 8, 8);
        return solid_image(8, 8);
    });
    const auto line = manager->line_texture(2, 0);
    ASSERT_TRUE(marker && line);
    manager->update_textures(device);
    const auto mosaics = manager->mosaics();
    ASSERT_EQ(mosaics.size(), 2u);
    for (const auto& mosaic : mosaics)
        ASSERT_TRUE(mosaic->texture());
    // A plain pointer that keeps nothing alive: it serves to show that the second update kept the
    // texture, and must not be used after the release.
    const auto* first = mosaics.front()->texture().get();
    EXPECT_EQ(mosaics.back()->texture()->description().wrap, 1);
    manager->update_textures(device);
    EXPECT_EQ(mosaics.front()->texture().get(), first);

    manager->release_textures();
    for (const auto& mosaic : mosaics)
        EXPECT_FALSE(mosaic->texture());
    manager->update_textures(device);
    for (const auto& mosaic : mosaics)
        EXPECT_TRUE(mosaic->texture());
}
