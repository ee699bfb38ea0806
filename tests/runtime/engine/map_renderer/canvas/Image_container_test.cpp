/*
 * Checks how a container cuts a map image into 256-pixel chunks, found by map position, and how
 * those chunks are replaced, faded, moved to another container and released. The tests fill
 * bitmaps with a marker red value, hand them over through set_image or update, and read the
 * chunks' own bitmaps, extents and generations back. No graphics device is involved. Only the fade
 * test depends on the clock, which it moves by hand and resets at its end.
 */
#include "map_renderer/canvas/Image_container.h"

#include "hal/kit/Bitmap.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Graphics_resource_disposer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Image_container_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;

// Opaque pixels whose red byte is the generation that drew them.
Kit::Bitmap image(int width, int height, std::uint8_t red = 200)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    for (std::size_t p = 0; p < bitmap.byte_size(); p += 4) {
        const std::uint8_t pixel[4] = { red, 0, 0, 255 };
        std::memcpy(bitmap.pixels() + p, pixel, 4);
    }
    return bitmap;
}

int alpha_at(const Kit::Bitmap& bitmap, int x, int y)
{
    return bitmap.pixels()[(static_cast<std::size_t>(y) * bitmap.width() + x) * 4 + 3];
}

// One map unit a pixel, the image's lower-left corner at the map origin.
std::shared_ptr<Image_container> container_of(int width, int height, float fade_start = 1.0f)
{
    return Image_container::create({ 0, 0, double(width), double(height) }, fade_start, nullptr, 1.0);
}

// Chunks that never reached the device have no texture to hand over.
class Counting_disposer : public Graphics_resource_disposer
{
public:
    void dispose(std::shared_ptr<HAL::Graphics_hardware_resource>) override { ++disposed; }
    int disposed = 0;
};

std::int64_t now_us = 0;
std::int64_t ticks()
{
    return now_us;
}

TEST(Image_container, a_600_by_300_image_is_six_chunks_with_transparent_margins)
{
    // Columns start at x 0, 256 and 512, and rows at y 300 and 44 going down, which makes 3 × 2
    // chunks. The last column and row reach past the image, to x 768 and y -212.
    const auto container = container_of(600, 300);
    ASSERT_TRUE(container->set_image(image(600, 300), { 0, 0 }));
    ASSERT_EQ(container->chunks().size(), 6u);
    // Block row 0 is the top of the image: map y 44 to 300.
    const auto& top_right = container->chunks().at(container->key_of({ 640, 172 }));
    EXPECT_DOUBLE_EQ(top_right->extent().xmin, 512);
    EXPECT_DOUBLE_EQ(top_right->extent().ymin, 44);
    // 600 - 512 = 88 image columns fall into the last chunk, so column 87 is the last opaque one.
    // In the same way 300 - 256 = 44 rows are left for the bottom chunks, hence rows 43 and 44
    // below.
    EXPECT_EQ(alpha_at(*top_right->bitmap(), 87, 0), 255);
    EXPECT_EQ(alpha_at(*top_right->bitmap(), 88, 0), 0);
    const auto& bottom_left = container->chunks().at(container->key_of({ 128, -84 }));
    EXPECT_EQ(alpha_at(*bottom_left->bitmap(), 0, 43), 255);
    EXPECT_EQ(alpha_at(*bottom_left->bitmap(), 0, 44), 0);
    EXPECT_EQ(container->generation(), 0);
}

TEST(Image_container, odd_sizes_chunk_correctly)
{
    struct Case
    {
        int width, height;
        std::size_t chunks;
    };
    // Each side is divided by 256 and rounded up: 257 × 1 needs 2 × 1 chunks and 513 × 257 needs 3
    // × 2, while exactly 256 needs no second chunk.
    for (const auto& c : { Case { 1, 1, 1 }, Case { 257, 1, 2 }, Case { 256, 256, 1 }, Case { 513, 257, 6 } }) {
        const auto container = container_of(c.width, c.height);
        EXPECT_TRUE(container->set_image(image(c.width, c.height), { 0, 0 }));
        EXPECT_EQ(container->chunks().size(), c.chunks) << c.width << " × " << c.height;
    }
    // A resolution as small as 2^-53 map units a pixel is refused with a null result.
    EXPECT_FALSE(Image_container::create({ 0, 0, 1, 1 }, 1, nullptr, 0x1p-53));
}

TEST(Image_container, an_update_replaces_only_blocks_centred_inside_the_bitmap)
{
    Counting_disposer disposer;
    const auto container = container_of(600, 300);
    ASSERT_TRUE(container->set_image(image(600, 300, 0), { 0, 0 }));
    // The region covers everything, so the bitmap alone decides. Block centres lie at x 128, 384
    // and 640 and at y 172 and -84; only the first two of the top row fall inside 600 × 300, and
    // the other four keep red 0.
    container->update(disposer, image(600, 300, 9), { 0, 0 }, { { -1e9, -1e9, 1e9, 1e9 } }, 0);
    int replaced = 0;
    for (const auto& [key, chunk] : container->chunks()) {
        if (chunk->bitmap()->pixels()[0] == 9) {
            ++replaced;
            EXPECT_DOUBLE_EQ(chunk->extent().ymin, 44);
            EXPECT_LT(chunk->extent().xmin, 512);
        }
    }
    EXPECT_EQ(replaced, 2);
}

TEST(Image_container, intermediate_images_never_replace_a_more_complete_one)
{
    Counting_disposer disposer;
    const auto container = container_of(256, 256);
    const std::vector<Envelope_2D> all { { 0, 0, 256, 256 } };
    ASSERT_TRUE(container->set_image(image(256, 256, 1), { 0, 0 }));
    // The last argument is the generation: 0 is a finished image, a higher number a less complete
    // one. The chunk from set_image is finished, so generation 2 must not touch it.
    container->update(disposer, image(256, 256, 2), { 0, 0 }, all, 2);
    EXPECT_EQ(container->chunks().begin()->second->bitmap()->pixels()[0], 1);

    const auto partial = container_of(256, 256, 0.0f);
    partial->update(disposer, image(256, 256, 2), { 0, 0 }, all, 2);
    ASSERT_EQ(partial->chunks().begin()->second->generation(), 2);
    // An intermediate chunk where nothing was shown shows at once.
    EXPECT_EQ(partial->chunks().begin()->second->opacity(), 1.0f);
    // The finished chunk takes over at full opacity although this container starts new chunks at
    // 0; fading in again would make a block that is already visible blink.
    partial->update(disposer, image(256, 256, 3), { 0, 0 }, all, 0);
    const auto& final_chunk = partial->chunks().begin()->second;
    EXPECT_EQ(final_chunk->bitmap()->pixels()[0], 3);
    EXPECT_EQ(final_chunk->opacity(), 1.0f);
}

TEST(Image_container, new_chunks_of_a_pan_fade_in_over_a_quarter_second)
{
    Counting_disposer disposer;
    now_us = 1000000;
    // A million ticks a second, so now_us counts microseconds: 125000 are half of the 0.25 second
    // fade, and at 625000 in total the opacity is held at 1.
    Performance_counter::set_source(&ticks, 1000000);
    const auto container = container_of(256, 256, 0.0f);
    container->update(disposer, image(256, 256), { 0, 0 }, { { 0, 0, 256, 256 } }, 0);
    const auto chunk = container->chunks().begin()->second;
    EXPECT_EQ(chunk->opacity(), 0.0f);
    chunk->start_fade();
    now_us += 125000;
    EXPECT_FLOAT_EQ(chunk->opacity(), 0.5f);
    now_us += 500000;
    EXPECT_EQ(chunk->opacity(), 1.0f);
    Performance_counter::reset_source();
}

TEST(Image_container, chunks_centred_in_a_new_extent_move_to_the_new_container)
{
    Counting_disposer disposer;
    const auto old = container_of(600, 300);
    ASSERT_TRUE(old->set_image(image(600, 300), { 0, 0 }));
    // Centres at x 128 lie within 0 to 300, those at 384 and 640 do not. The two chunks of the
    // first column therefore leave the old container, and four stay.
    const auto moved = Image_container::create({ 0, -300, 300, 300 }, 0, old.get(), 1.0);
    EXPECT_EQ(moved->chunks().size(), 2u);
    EXPECT_EQ(old->chunks().size(), 4u);
    // The extent names what to keep: centres at x 640 are inside 400 to 800, those at 384 are not.
    // An empty extent keeps nothing and empties the container's own extent too.
    old->release_chunks(disposer, { 400, -300, 800, 300 });
    EXPECT_EQ(old->chunks().size(), 2u);
    old->release_chunks(disposer, {});
    EXPECT_TRUE(old->chunks().empty());
    EXPECT_TRUE(old->extent().is_empty());
    EXPECT_EQ(disposer.disposed, 0);
}

} // namespace Image_container_test
