/*
 * Runs the OpenGL texture class on a live device and checks what its initializers accept, which
 * way up rows land, and how updates, mipmaps, compressed levels and binding behave. Most pixel
 * checks upload a patterned bitmap, draw the texture and compare the frame read back with the
 * source bytes. Frames arrive bottom row first, so a flipped upload is compared through top_down
 * and an unflipped one directly. GL bindings and the active unit carry over from step to step
 * within a test, so the order of the calls matters.
 */
#include "hal/resources/Texture_ogl.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/gl_extensions.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/texture_uploads.h"

#include "gl_resources.h"

#include <GLES2/gl2ext.h>

#include <sstream>
#include <string>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

// A bitmap whose every byte tells its position: red x, green y, blue the
// row's parity and the column's, alpha opaque.
std::shared_ptr<Kit::Bitmap> position_bitmap(int width, int height)
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = bitmap->pixels() + (y * width + x) * 4;
            // Steps of 4 keep every position distinct up to 64 pixels a side: x = 63 gives 252,
            // while x = 64 would wrap round to 0.
            pixel[0] = static_cast<std::uint8_t>(x * 4);
            pixel[1] = static_cast<std::uint8_t>(y * 4);
            // Even row and column give 0, an odd row adds 50 and an odd column 100, so a shift by
            // a single row or column changes this byte by at least 50.
            pixel[2] = static_cast<std::uint8_t>((x % 2) * 100 + (y % 2) * 50);
            pixel[3] = 255;
        }
    return bitmap;
}

// Fields not set here keep their defaults; tests that need a pixel format, levels or mipmaps set
// them on the returned copy.
Texture_description description_of(int width, int height, bool flip, int filter = 0)
{
    Texture_description description;
    description.width = width;
    description.height = height;
    description.flip = flip ? 1 : 0;
    description.filter = filter;
    return description;
}

// The rows of a bottom-up frame, top row first.
std::vector<std::uint8_t> top_down(const std::vector<std::uint8_t>& frame, int width, int height)
{
    // Rows are tightly packed at four bytes a pixel, so 64 pixels make a stride of 256 bytes.
    return mirrored_rows(frame.data(), width * 4, height);
}

std::vector<std::uint8_t> bytes_of(const Kit::Bitmap& bitmap)
{
    // A copy, so that one comparison with a frame covers both the length and the content.
    return { bitmap.pixels(), bitmap.pixels() + bitmap.byte_size() };
}

// Binds the texture on whichever unit is active, bypassing the bind helper, and leaves it bound.
// The bind test relies on that when it calls glTexParameteri without binding first.
GLint texture_parameter(const Texture_ogl& texture, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, texture.texture_name());
    // No filter or wrap mode has the value -1, so a query that fails cannot pass for a real
    // answer.
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

} // namespace

using Texture_ogl_test = Gl_resources_test;

TEST_F(Texture_ogl_test, images_upload_last_row_first_with_flip_and_as_stored_without)
{
    const auto bitmap = position_bitmap(64, 64);
    const auto flipped = Texture::create(device, bitmap, description_of(64, 64, true));
    ASSERT_NE(flipped, nullptr);
    // With flip the bitmap's last row is uploaded first and becomes the texture's bottom row, so
    // the bottom-up frame has to be mirrored before it equals the bitmap.
    EXPECT_EQ(top_down(draw_texture(device, flipped, gl), 64, 64), bytes_of(*bitmap));
    const auto as_stored = Texture::create(device, bitmap, description_of(64, 64, false));
    ASSERT_NE(as_stored, nullptr);
    EXPECT_EQ(draw_texture(device, as_stored, gl), bytes_of(*bitmap));
}

TEST_F(Texture_ogl_test, initializers_refuse_a_zero_width_another_size_and_short_data)
{
    // One object goes through all the refusals, so the name of 0 at the end shows that none of
    // them left a GL texture behind.
    const auto texture = std::make_shared<Texture_ogl>();
    try {
        texture->init(device, description_of(0, 8, true));
        // Reached only when init returns without throwing; without this line the test would pass
        // in silence.
        ADD_FAILURE();
    } catch (const Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Texture_ogl::init texture width is zero.");
        EXPECT_EQ(error.facility(), 8);
    }
    EXPECT_FALSE(texture->init_from_image(device, position_bitmap(64, 32), description_of(64, 64, true)));
    EXPECT_FALSE(texture->init_from_image(device, nullptr, description_of(64, 64, true)));
    // The factory reports the same size mismatch as a null pointer instead of false.
    EXPECT_EQ(Texture::create(device, position_bitmap(64, 32), description_of(64, 64, true)), nullptr);
    EXPECT_FALSE(texture->init_from_data(device, {}, description_of(8, 8, true)));
    // An 8 by 8 level at four bytes a pixel takes 256 bytes, so 255 is one short.
    EXPECT_FALSE(texture->init_from_data(device, std::vector<std::uint8_t>(255), description_of(8, 8, true)));
    EXPECT_EQ(texture->texture_name(), 0u);
}

TEST_F(Texture_ogl_test, raw_data_uploads_with_flip_and_update_takes_exactly_one_level)
{
    const auto bitmap = position_bitmap(64, 64);
    const auto texture = std::make_shared<Texture_ogl>();
    ASSERT_TRUE(texture->init_from_data(device, bytes_of(*bitmap), description_of(64, 64, true)));
    EXPECT_EQ(top_down(draw_texture(device, texture, gl), 64, 64), bytes_of(*bitmap));

    const auto small = std::make_shared<Texture_ogl>();
    ASSERT_TRUE(small->init(device, description_of(8, 8, true)));
    try {
        small->update(device, std::vector<std::uint8_t>(255));
        ADD_FAILURE();
    } catch (const Common::Out_of_range_exception& error) {
        EXPECT_EQ(error.message(), "input data buffer dimensions are out of range");
        EXPECT_EQ(error.code(), 5);
    }
    // Empty data raises a different exception from data of the wrong length.
    EXPECT_THROW(small->update(device, {}), Common::Null_value_exception);
    // update writes this texture, whichever is bound.
    texture->update(device, std::vector<std::uint8_t>(64 * 64 * 4, 7));
    // A uniform fill looks the same in either row order, so this frame needs no mirroring.
    EXPECT_EQ(draw_texture(device, texture, gl), std::vector<std::uint8_t>(64 * 64 * 4, 7));
}

TEST_F(Texture_ogl_test, update_region_mirrors_the_bitmap_into_place_and_refuses_it_outside)
{
    const auto texture = std::make_shared<Texture_ogl>();
    ASSERT_TRUE(
        texture->init_from_data(device, std::vector<std::uint8_t>(64 * 64 * 4, 0), description_of(64, 64, true)));
    // The two rows differ in green and blue, so a patch copied without mirroring would fail the
    // comparison.
    const auto patch = position_bitmap(4, 2);
    ASSERT_TRUE(texture->update_region(device, patch, 10, 20, 4, 2));
    const std::vector<std::uint8_t> frame = draw_texture(device, texture, gl);
    // Row 20 of the texture holds the patch's last row, row 21 its first.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
            for (int byte = 0; byte < 4; ++byte)
                EXPECT_EQ(
                    frame[((20 + row) * 64 + 10 + x) * 4 + byte], patch->pixels()[((1 - row) * 4 + x) * 4 + byte]);
    // Column 9 lies just left of the patch. Its alpha must still be the 0 of the cleared texture,
    // where a patch pixel would have 255.
    EXPECT_EQ(frame[(20 * 64 + 9) * 4 + 3], 0);

    // For the 4 by 2 patch, 61 + 4 and 63 + 2 both give 65, one past the 64 texels. In the last
    // case the sum of place and width would overflow an int, so it must not be accepted through a
    // wrapped result.
    const struct
    {
        int x;
        int y;
    } outside[] = { { -1, 0 }, { 0, -1 }, { 61, 0 }, { 0, 63 }, { 64, 64 }, { 2147483647, 0 } };
    for (const auto& place : outside)
        EXPECT_FALSE(texture->update_region(device, patch, place.x, place.y, 4, 2)) << place.x << " " << place.y;
    // 60 + 4 and 62 + 2 are exactly 64: the furthest place that still fits.
    EXPECT_TRUE(texture->update_region(device, patch, 60, 62, 4, 2));
    EXPECT_FALSE(texture->update_region(device, nullptr, 0, 0, 4, 2));
    // A rectangle outside the texture would leave GL_INVALID_VALUE here if it reached
    // glTexSubImage2D.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Texture_ogl_test, generate_mipmpaps_needs_the_mode_and_a_texture)
{
    const auto texture = std::make_shared<Texture_ogl>();
    const auto expect_error = [&](const std::string& message) {
        try {
            texture->generate_mipmpaps(device);
            ADD_FAILURE() << message;
        } catch (const Common::Internal_error_exception& error) {
            EXPECT_EQ(error.message(), message);
        }
    };
    // Both the mode and the texture are still absent, so this message also shows that the mode is
    // checked first.
    expect_error("Texture_ogl::generate_mipmpaps ERROR, mimpap mode isn't enabled!");
    texture->set_mipmap_mode(1);
    expect_error("Texture_ogl::generate_mipmpaps ERROR, internal texture is not initialized!");
    Texture_description mipmapped = description_of(8, 8, true);
    mipmapped.mipmap_mode = 1;
    ASSERT_TRUE(texture->init(device, mipmapped));
    texture->generate_mipmpaps(device);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Texture_ogl_test, bind_switches_the_unit_when_it_differs_and_applies_changed_sampling_once)
{
    const auto texture = std::make_shared<Texture_ogl>();
    ASSERT_TRUE(texture->init(device, description_of(8, 8, true, 1)));
    EXPECT_EQ(texture_parameter(*texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(texture_parameter(*texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);

    ASSERT_TRUE(texture->bind(device, 1));
    EXPECT_EQ(device->bind_helper()->current_texture_unit(), 1);
    EXPECT_EQ(gl_integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    // Another unit made active behind the helper's back stays: the helper's
    // unit is 1 already.
    glActiveTexture(GL_TEXTURE3);
    texture->bind(device, 1);
    EXPECT_EQ(gl_integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    // Brings the real active unit back in step with the helper, so that the binds and queries
    // below meet on unit 1.
    glActiveTexture(GL_TEXTURE1);

    // The setters take no device; the queries after the next bind show that the new values reach
    // GL there.
    texture->set_filter(0);
    texture->set_wrap(1);
    texture->bind(device, 1);
    EXPECT_EQ(texture_parameter(*texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(texture_parameter(*texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(texture_parameter(*texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(texture->description().filter, 0);
    // Applied once: a change made behind the texture's back stays after the
    // next bind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    texture->bind(device, 1);
    // The query rebinds with plain glBindTexture, which applies no sampling, so it cannot disturb
    // what it measures.
    EXPECT_EQ(texture_parameter(*texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(Texture_ogl_test, compressed_levels_are_sized_by_blocks_and_must_all_be_there)
{
    // Blocks cover 4 by 4 pixels and partial ones count as whole. An 8 by 8 level has four blocks,
    // 32 bytes at 8 a block or 64 at 16, and the levels of 4, 2 and 1 pixels take one block each.
    EXPECT_EQ(compressed_level_sizes(13, 8, 8, 4), (std::vector<std::int64_t> { 32, 8, 8, 8 }));
    EXPECT_EQ(compressed_level_sizes(15, 8, 8, 4), (std::vector<std::int64_t> { 64, 16, 16, 16 }));
    // 16 by 4 pixels make four blocks of 16 bytes, 64 in all; the next level, 8 by 2, makes two
    // blocks, 32 bytes.
    EXPECT_EQ(compressed_level_sizes(14, 16, 4, 2), (std::vector<std::int64_t> { 64, 32 }));

    Texture_description description = description_of(8, 8, false);
    description.pixel_format = 13;
    description.levels = 4;
    const auto texture = std::make_shared<Texture_ogl>();
    // The four levels need 32 + 8 + 8 + 8 = 56 bytes, so 55 cuts the last one short.
    EXPECT_FALSE(texture->init_compressed(device, std::vector<std::uint8_t>(55), description));
    EXPECT_FALSE(texture->init_compressed(device, {}, description));
    EXPECT_EQ(texture->texture_name(), 0u);
    // The driver decides the formats: without S3TC it answers
    // GL_INVALID_ENUM, which makes the upload fail and leaves no texture.
    const bool s3tc
        = has_gl_extension("GL_EXT_texture_compression_s3tc") || has_gl_extension("GL_EXT_texture_compression_dxt1");
    EXPECT_EQ(texture->init_compressed(device, std::vector<std::uint8_t>(56), description), s3tc);
    EXPECT_EQ(texture->texture_name() != 0, s3tc);
    // Holds whether or not the format is supported: a driver's refusal must already have been
    // fetched, since glGetError clears the flag it returns.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Texture_ogl_test, two_textures_print_consecutive_numbers)
{
    const auto first = Texture::create();
    const auto second = Texture::create();
    std::ostringstream text;
    first->print(text);
    second->print(text);
    // The second number is derived from the first, so textures made by earlier tests do not
    // matter, but none may be created between these two.
    EXPECT_EQ(
        text.str(), "Texture " + std::to_string(first->id()) + "\nTexture " + std::to_string(first->id() + 1) + "\n");
}

TEST(create_mirrored_bitmap_, reverses_the_rows_and_reports_a_bitmap_without_pixels)
{
    // Width and height differ, so mixing them up would change the result.
    const auto bitmap = position_bitmap(3, 4);
    const auto mirrored = create_mirrored_bitmap_(*bitmap);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(bytes_of(*mirrored), mirrored_rows(bitmap->pixels(), 3 * 4, 4));

    // A mask is mirrored as the kit's 32-bit form of it.
    Kit::Bitmap mask;
    ASSERT_TRUE(mask.allocate(2, 2, Kit::Pixel_format::alpha_8));
    mask.pixels()[0] = 255;
    const auto mirrored_mask = create_mirrored_bitmap_(mask);
    ASSERT_NE(mirrored_mask, nullptr);
    EXPECT_EQ(mirrored_mask->format(), Kit::Pixel_format::argb_32);
    // Byte 2 * 4 + 3 is the alpha of the first pixel in the second row: the mask's top left value,
    // moved down by one row of two pixels.
    EXPECT_EQ(mirrored_mask->pixels()[2 * 4 + 3], 255);
    EXPECT_EQ(mirrored_mask->pixels()[3], 0);

    // Capturing starts just before the call and ends when the text is fetched, so the message must
    // be the only output in between.
    testing::internal::CaptureStderr();
    EXPECT_EQ(create_mirrored_bitmap_(Kit::Bitmap()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "create_mirrored_bitmap_ FAILED to create_ bitmap\n");
}
