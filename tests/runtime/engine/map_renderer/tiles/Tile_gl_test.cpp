/*
 * Follows one tile through its states, from creation to a texture or to failure. An image and a
 * state are set by hand, and create_texture then acts only when an image is present and the state
 * says it is ready. Success and failure both use up the image; they differ in the final state and
 * in whether a texture exists. The upload tests need a live GL context, so the GL fixture is made
 * before the device.
 */
#include "map_renderer/tiles/Tile.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture.h"

#include "../textures/texture_texel.h"
#include "gl_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace Tile_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Fills the bitmap with one word and overwrites the first row with red. Red sits in the lowest
// byte: 0xff0000ff reads back as 255, 0, 0, 255 and 0xff00ff00 as opaque green.
std::shared_ptr<Kit::Bitmap> image(int width, int height, std::uint32_t word)
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(width, height);
    auto* pixels = reinterpret_cast<std::uint32_t*>(bitmap->pixels());
    for (int i = 0; i < width * height; ++i)
        pixels[i] = word;
    // The top row differs, so that a flipped upload shows.
    for (int x = 0; x < width; ++x)
        pixels[x] = 0xff0000ff;
    return bitmap;
}

TEST(Tile, starts_created_with_an_idle_fade_in)
{
    const auto tile = Tile::create({ 0, 0, 10, 10 }, { 3, 4, 5, 5, nullptr });
    EXPECT_EQ(tile->state(), Tile::state_created);
    EXPECT_EQ(tile->key(), (Tile_key { 3, 4, 5, 5, nullptr }));
    EXPECT_EQ(tile->extent().xmax, 10);
    // NaN marks a fade that has not started, which keeps it apart from a started fade at opacity
    // 0.
    EXPECT_TRUE(std::isnan(tile->fade().opacity()));
    tile->fade().start();
    EXPECT_EQ(tile->fade().opacity(), 0.0f);
    EXPECT_NE(tile->fade().timer(), nullptr);
}

TEST(Tile, makes_its_texture_only_from_a_ready_image)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    const auto tile = Tile::create({ 0, 0, 1, 1 }, {});
    // No image, or an image in another state: nothing happens.
    EXPECT_FALSE(tile->create_texture(device));
    tile->set_image(image(4, 2, 0xff00ff00));
    // One image serves all three rounds, because a refused call must leave both the image and the
    // state as they were.
    for (const std::int32_t state : { Tile::state_created, Tile::state_requested, Tile::state_texture_ready }) {
        tile->set_state(state);
        EXPECT_FALSE(tile->create_texture(device));
        EXPECT_EQ(tile->state(), state);
        EXPECT_NE(tile->image(), nullptr);
        EXPECT_EQ(tile->texture(), nullptr);
    }
    tile->set_state(Tile::state_image_ready);
    ASSERT_TRUE(tile->create_texture(device));
    EXPECT_EQ(tile->state(), Tile::state_texture_ready);
    // The tile lets go of the bitmap once the texture holds the pixels.
    EXPECT_EQ(tile->image(), nullptr);
    ASSERT_NE(tile->texture(), nullptr);
    EXPECT_EQ(tile->texture()->description().width, 4);
    EXPECT_EQ(tile->texture()->description().height, 2);
    EXPECT_EQ(tile->texture()->description().usage, 1);
    // Uploaded as stored, not flipped: texel row 0 is the image's top row.
    EXPECT_EQ(texture_texel(*tile->texture(), 1, 0), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    // Row 1 has the fill colour; a flipped upload would swap the two rows.
    EXPECT_EQ(texture_texel(*tile->texture(), 1, 1), (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }));
}

TEST(Tile, a_failed_upload_fails_the_tile_and_drops_the_image)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    const auto tile = Tile::create({ 0, 0, 1, 1 }, {});
    tile->set_image(std::make_shared<Kit::Bitmap>()); // no pixels: no texture
    tile->set_state(Tile::state_image_ready);
    // The result is true although no texture was made: it tells that the ready image was dealt
    // with, and the state tells how that ended.
    EXPECT_TRUE(tile->create_texture(device));
    EXPECT_EQ(tile->state(), Tile::state_failed);
    EXPECT_EQ(tile->image(), nullptr);
    EXPECT_EQ(tile->texture(), nullptr);
}

} // namespace Tile_gl_test
