/*
 * Compares what OpenGL draws through the engine's resources with pixels made on the processor. One
 * test rasterises the same triangle with indexed vertices and with a Kit canvas; the other sends a
 * picture through PNG encoding, decoding, a texture and a draw. OpenGL's rows start at the bottom
 * and the bitmaps' at the top, so each comparison mirrors one side.
 */
#include "hal/device/Rendering_device.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Path.h"
#include "hal/kit/image_codecs.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Index_buffer.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "hal/resources/texture_uploads.h"

#include "gl_resources.h"

#include <algorithm>
#include <cmath>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

struct Point
{
    double x;
    double y;
};

// Projects p onto the line through a and b, then clamps the position to the segment, so a point
// past an end is measured to that end. With a = (0, 0), b = (4, 0) and p = (5, 3), t is 20 / 16,
// clamped to 1, and the distance is hypot(1, 3), about 3.16. The ends must differ, because the
// squared length is the divisor.
double distance_to_segment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

using Picture_test = Gl_resources_test;

// The triangle in pixels, y up as OpenGL draws it.
TEST_F(Picture_test, an_indexed_triangle_covers_the_pixels_cairo_fills)
{
    const Point corners[] = { { 6.3, 5.1 }, { 58.7, 17.9 }, { 23.2, 60.4 } };
    const std::array<std::uint8_t, 4> colour { 40, 160, 220, 255 };
    std::vector<Colour_vertex> vertices;
    // Undoes the 64-pixel viewport: 0 to 64 becomes -1 to 1, so 6.3 turns into about -0.803.
    for (const Point& corner : corners)
        vertices.push_back({ float(corner.x / 32 - 1), float(corner.y / 32 - 1), colour });
    const auto buffer = Vertex_buffer::create(device, int(vertices.size() * sizeof(Colour_vertex)), 2);
    ASSERT_TRUE(buffer->set_data(device, vertices.data(), 0, buffer->size(), false, false));
    const std::uint16_t indices[] = { 0, 1, 2 };
    const auto index_buffer = Index_buffer::create(device, 3, false, 2);
    ASSERT_TRUE(index_buffer->set_data(device, indices, 0, sizeof indices, false, false));

    const auto program = make_colour_program(device);
    program->use(device);
    buffer->use(device, sizeof(Colour_vertex));
    device->bind_helper()->bind_index_buffer(index_buffer);
    const auto layout = make_colour_layout(device, program);
    device->clear_color(0, 0, 0, 0, 1);
    layout->enable_attributes(device, 0);
    device->apply_states();
    device->rendering_device()->draw_indexed(Primitive_type::triangles, false, 0, 0, 3, 0, 3);
    layout->disable_attributes(device);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Cairo's rows run downwards.
    Kit::Bitmap oracle;
    ASSERT_TRUE(oracle.allocate(64, 64));
    {
        // The canvas lives in a block of its own and is destroyed before the oracle's pixels are
        // read.
        Kit::Canvas canvas(oracle);
        Kit::Path path;
        // The height is subtracted to flip the triangle: y = 5.1 from the bottom is 58.9 from the
        // top.
        path.move_to(float(corners[0].x), float(64 - corners[0].y));
        path.line_to(float(corners[1].x), float(64 - corners[1].y));
        path.line_to(float(corners[2].x), float(64 - corners[2].y));
        path.close();
        Kit::Paint paint;
        // Without antialiasing a pixel is either the full colour or untouched, which allows an
        // exact comparison of bytes.
        paint.set_antialias(false);
        paint.set_colour(Kit::argb(colour[3], colour[0], colour[1], colour[2]));
        canvas.draw_path(path, paint);
    }
    // Both counts guard against a comparison that proves nothing. The triangle covers about 1340
    // of the 4096 pixels, so the limits below leave room for the skipped band along its edges, yet
    // an empty or a full frame fails.
    int inside = 0;
    int compared = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Point centre { x + 0.5, y + 0.5 };
            // Two rasterisers may assign a pixel on an edge differently, so centres within one
            // pixel of a side are left out.
            if (distance_to_segment(centre, corners[0], corners[1]) <= 1
                || distance_to_segment(centre, corners[1], corners[2]) <= 1
                || distance_to_segment(centre, corners[2], corners[0]) <= 1)
                continue;
            // OpenGL's row 0 is the bitmap's row 63, which starts at byte 63 * 64 * 4 = 16128.
            const std::uint8_t* expected = oracle.pixels() + ((63 - y) * 64 + x) * 4;
            const std::array<std::uint8_t, 4> drawn = gl.read_pixel(x, y);
            EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), expected)) << x << ", " << y;
            inside += drawn == colour;
            ++compared;
        }
    // The triangle's own pixels were among those compared, and the clear ones.
    EXPECT_GT(inside, 500);
    EXPECT_GT(compared - inside, 1000);
}

TEST_F(Picture_test, a_decoded_png_reads_back_as_stored)
{
    // A gradient with translucent pixels: the texture keeps the decoder's
    // premultiplied bytes.
    Kit::Bitmap source;
    ASSERT_TRUE(source.allocate(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Alpha falls from 255 in row 0 to 129 in row 63, so it varies without reaching zero,
            // where premultiplying would wipe out the colours.
            const auto alpha = static_cast<std::uint8_t>(255 - 2 * y);
            std::uint8_t* pixel = source.pixels() + (y * 64 + x) * 4;
            pixel[0] = Kit::premultiply_channel(unsigned(x * 4), alpha);
            pixel[1] = Kit::premultiply_channel(unsigned(255 - x * 3), alpha);
            pixel[2] = Kit::premultiply_channel(unsigned((x * y) % 256), alpha);
            pixel[3] = alpha;
        }
    const std::vector<std::uint8_t> png = Kit::encode_png(source);
    const auto image = Image_ARGB_32::create(png.data(), png.size());
    ASSERT_TRUE(image->is_valid());
    // The decoder's result is the reference, not the source, so the test judges the texture alone.
    // The reference points into the image, which must outlive it.
    const Kit::Bitmap& decoded = *image->bitmap();

    Texture_description description;
    // The texture has the frame's size, so each texel lands on one pixel.
    description.width = 64;
    description.height = 64;
    description.filter = 0;
    const auto texture = Texture::create(device, image->bitmap(), description);
    ASSERT_NE(texture, nullptr);
    const std::vector<std::uint8_t> frame = draw_texture(device, texture, gl);
    // The frame comes bottom row first. Its mirrored rows must equal the bitmap, which means that
    // the bitmap's last row is expected at texture coordinate 0.
    EXPECT_EQ(mirrored_rows(frame.data(), 64 * 4, 64),
        std::vector<std::uint8_t>(decoded.pixels(), decoded.pixels() + decoded.byte_size()));
}
