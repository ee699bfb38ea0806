#include "map_renderer/textures/Texture_mosaic.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture.h"

#include "gl_fixture.h"
#include "mosaic_images.h"
#include "texture_texel.h"

#include <gtest/gtest.h>

namespace Texture_mosaic_upload_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

constexpr std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
constexpr std::array<std::uint8_t, 4> clear { 0, 0, 0, 0 };

// The first upload sends the whole image, flipped so that t runs upward;
// later ones send only the cells drawn since.
TEST(Texture_mosaic_upload, sends_the_image_once_then_only_new_cells)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    auto mosaic = Texture_mosaic::create_shared();
    ASSERT_TRUE(mosaic->add_glyph(Texture_glyph::from_size({ 1 }, 4, 4), solid_image(4, 4), nullptr));
    mosaic->upload(device);
    ASSERT_TRUE(mosaic->texture());
    const auto& description = mosaic->texture()->description();
    EXPECT_EQ(description.flip, 1);
    EXPECT_EQ(description.wrap, 0);
    EXPECT_EQ(description.width, 2048);
    EXPECT_EQ(description.height, 1024);
    // Image row 0 is the texture's top row.
    EXPECT_EQ(texture_texel(*mosaic->texture(), 4, 1023), red);
    EXPECT_EQ(texture_texel(*mosaic->texture(), 4, 0), clear);

    // A pixel changed behind the mosaic's back stays unsent; the new cell
    // at (16, 0) goes up.
    std::uint8_t* stray = mosaic->image()->bitmap()->pixels() + (100 * 2048 + 100) * 4;
    stray[0] = stray[3] = 255;
    ASSERT_TRUE(mosaic->add_glyph(Texture_glyph::from_size({ 2 }, 4, 4), solid_image(4, 4), nullptr));
    const auto* first_texture = mosaic->texture().get();
    mosaic->upload(device);
    EXPECT_EQ(mosaic->texture().get(), first_texture);
    EXPECT_EQ(texture_texel(*mosaic->texture(), 16, 1023), red);
    EXPECT_EQ(texture_texel(*mosaic->texture(), 16, 1020), red);
    EXPECT_EQ(texture_texel(*mosaic->texture(), 16, 1019), clear);
    EXPECT_EQ(texture_texel(*mosaic->texture(), 100, 1023 - 100), clear);

    // Made again after a release, the texture has everything.
    mosaic->release_texture();
    mosaic->upload(device);
    EXPECT_EQ(texture_texel(*mosaic->texture(), 100, 1023 - 100), red);
}

} // namespace Texture_mosaic_upload_test
