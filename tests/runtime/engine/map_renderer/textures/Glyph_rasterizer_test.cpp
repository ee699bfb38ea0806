/*
 * Checks the images that Glyph_rasterizer makes for lines and markers, down to single pixels where
 * the expected drawing is known. Line images are compared with a reference that a local helper
 * draws in plain Cairo from a table of sizes and dashes, and marker images with a rectangle worked
 * out by hand. Other tests pass zero, negative, huge and non-finite sizes, or ask for text. A call
 * returns the image and writes the anchor and content box through its reference arguments; a
 * refused request shows as a null image.
 */
#include "map_renderer/textures/Glyph_rasterizer.h"

#include "cim_rasterizer/model/Simple_marker.h"
#include "common/errors/Common_exceptions.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {
namespace Glyph_rasterizer_test {

// A line image as plain Cairo draws it: the band (alpha 1, no antialiasing,
// round caps, width ceil(width)) unless style 5, then the dash segments
// (opaque white, antialiased, round caps, the given width) unless style 4.
std::vector<std::uint8_t> cairo_line_image(
    int length, int height, int band, float width, bool body, const std::vector<std::pair<double, double>>& segments)
{
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, length, height);
    auto* cr = cairo_create(surface);
    // The line runs along the middle row boundary or row centre: 6.5 for a height of 13, 8 for a
    // height of 16.
    const double c = height * 0.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (body) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // Cairo stores premultiplied colour, so white at alpha 1/255 becomes the byte 1 in all
        // four channels, not 255 in the colour bytes.
        cairo_set_source_rgba(cr, 1, 1, 1, 1.0 / 255);
        cairo_set_line_width(cr, band);
        cairo_move_to(cr, 0, c);
        cairo_line_to(cr, length, c);
        cairo_stroke(cr);
    }
    if (!segments.empty()) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_set_line_width(cr, width);
        for (const auto& [from, to] : segments) {
            cairo_move_to(cr, from, c);
            cairo_line_to(cr, to, c);
        }
        // The segments form one path with one stroke, so caps that overlap are painted once.
        // Stroking each segment alone would blend their soft edges twice.
        cairo_stroke(cr);
    }
    // Cairo may still hold pending drawing; the flush must come before the pixel data is read
    // directly.
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> bytes;
    // Rows are copied without the padding that a stride may add, so the result is exactly 4 *
    // length * height bytes.
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y)
        bytes.insert(bytes.end(), data + y * stride, data + y * stride + 4 * length);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bytes;
}

// One request (width and style) with the expected image size, the width of the faint band, whether
// that band is drawn, and the start and end of each opaque dash along the line.
struct Line_case
{
    float width;
    int style;
    int length;
    int height;
    int band;
    bool body;
    std::vector<std::pair<double, double>> segments;
};

TEST(Glyph_rasterizer, line_images_have_the_pattern_size_and_match_a_cairo_drawing)
{
    // The height is the width rounded up plus 10: 3 gives 13, 0.5 gives 11. The length is one
    // period of the pattern, so for width 3 it is 12, 18 or 24 as dots are added to the dash, and
    // 2 where nothing repeats.
    const std::vector<Line_case> cases = {
        { 3, 1, 18, 13, 3, true, { { 1.5, 7.5 }, { 13.5, 13.8 } } },
        { 3, 0, 12, 13, 3, true, { { 1.5, 7.5 } } },
        { 3, 2, 24, 13, 3, true, { { 1.5, 7.5 }, { 13.5, 13.8 }, { 19.5, 19.8 } } },
        // w 1, u 2, d 1.
        { 0.5f, 3, 4, 11, 1, true, { { 1, 2 } } },
        { 0.5f, 4, 2, 11, 1, true, {} },
        { 6, 5, 2, 16, 6, false, { { 0, 2 } } },
        // Unknown styles are solid.
        { 2, 9, 2, 12, 2, true, { { 0, 2 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style);
        Glyph_rasterizer rasterizer;
        Geometry::Point_2D anchor;
        Geometry::Point_2D box_min;
        Geometry::Point_2D box_max;
        const auto image = rasterizer.create_line_image(c.width, c.style, anchor, box_min, box_max);
        ASSERT_TRUE(image && image->is_valid());
        // Fatal checks, because the byte comparison below indexes the image by the size of the
        // expected one.
        ASSERT_EQ(image->width(), c.length);
        ASSERT_EQ(image->height(), c.height);
        EXPECT_EQ(anchor.x, 0);
        EXPECT_EQ(anchor.y, c.height * 0.5);
        EXPECT_EQ(box_min.x, 0);
        EXPECT_EQ(box_min.y, 0);
        EXPECT_EQ(box_max.x, c.length);
        EXPECT_EQ(box_max.y, c.height);
        const auto expected = cairo_line_image(c.length, c.height, c.band, c.width, c.body, c.segments);
        const auto* pixels = image->bitmap()->pixels();
        // Holds the largest difference in any byte. Two levels out of 255 are tolerated, which
        // leaves room for rounding at antialiased edges but not for a shifted or missing dash.
        int worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::abs(int(pixels[i]) - int(expected[i])));
        EXPECT_LE(worst, 2);
    }
}

TEST(Glyph_rasterizer, the_solid_body_is_a_faint_band_and_a_zero_width_is_style_4)
{
    // Style 1 would give a dashed pattern, but with no positive width the result has the 2 x 11
    // size that style 4 has for a thin line.
    for (const float width : { 0.0f, -3.0f }) {
        Glyph_rasterizer rasterizer;
        Geometry::Point_2D anchor;
        Geometry::Point_2D box_min;
        Geometry::Point_2D box_max;
        const auto image = rasterizer.create_line_image(width, 1, anchor, box_min, box_max);
        ASSERT_TRUE(image && image->is_valid());
        EXPECT_EQ(image->width(), 2);
        EXPECT_EQ(image->height(), 11);
        int band = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const auto word = image->bitmap()->pixel(x, y);
                // Each pixel is either clear or white at alpha 1, so no opaque dash may appear.
                ASSERT_TRUE(word == 0 || word == 0x01010101u) << x << ", " << y;
                band += word != 0;
            }
        // One row of the band across the 2 columns: a width of 1 pixel.
        EXPECT_EQ(band, 2);
    }
}

TEST(Glyph_rasterizer, widths_from_symbols_are_bounded)
{
    Geometry::Point_2D anchor;
    Geometry::Point_2D box_min;
    Geometry::Point_2D box_max;
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity() }) {
        Glyph_rasterizer rasterizer;
        // Non-finite widths are refused with a null image, while a huge finite width, tested
        // below, is reduced and still drawn.
        EXPECT_FALSE(rasterizer.create_line_image(bad, 0, anchor, box_min, box_max));
    }
    for (int style = 0; style < 6; ++style) {
        Glyph_rasterizer rasterizer;
        const auto image = rasterizer.create_line_image(1e7f, style, anchor, box_min, box_max);
        ASSERT_TRUE(image && image->is_valid()) << style;
        EXPECT_LE(image->width(), Glyph_rasterizer::max_image_side);
        EXPECT_LE(image->height(), Glyph_rasterizer::max_image_side);
        // The lower bound shows that the width was cut to near the limit and did not collapse to a
        // thin line.
        EXPECT_GT(image->height(), Glyph_rasterizer::max_image_side / 10) << style;
    }
}

// Builds a marker whose fixed envelope is set apart from its size, so that a test can tell which
// of the two drives the scale and which the drawn shape.
std::shared_ptr<Cim_rasterizer::Simple_marker> square(double size, const Geometry::Envelope_2D& envelope)
{
    auto marker = std::make_shared<Cim_rasterizer::Simple_marker>();
    marker->simpleMarkerType = Cim_rasterizer::Simple_marker::square;
    marker->size = size;
    // Opaque red, red in the low byte.
    marker->fillColor = 0xFF0000FFu;
    marker->fixed_envelope = envelope;
    return marker;
}

TEST(Glyph_rasterizer, a_marker_fills_the_image_inside_its_paddings)
{
    // A 10 × 5 point envelope into 20 × 20 pixels: scale 2, the smaller fit.
    const auto marker = square(5, Geometry::Envelope_2D(-5, -2.5, 5, 2.5));
    Glyph_rasterizer rasterizer;
    Geometry::Point_2D anchor;
    Geometry::Point_2D box_min;
    Geometry::Point_2D box_max;
    // The image is 20 pixels plus a padding of 10 in total, 5 on each side, hence 30. The scale is
    // the smaller of 20 / 10 and 20 / 5.
    const auto image = rasterizer.create_symbol_image(marker, 20, 20, 10, 10, anchor, box_min, box_max);
    ASSERT_TRUE(image && image->is_valid());
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 30);
    EXPECT_EQ(box_min.x, 1);
    EXPECT_EQ(box_min.y, 1);
    EXPECT_EQ(box_max.x, 29);
    EXPECT_EQ(box_max.y, 29);
    // The envelope spans x 5-25 and y 15-25, so its centre, the marker's
    // origin, is at (15, 20); the 5-point square covers x 10-20, y 15-25.
    EXPECT_DOUBLE_EQ(anchor.x, 15);
    EXPECT_DOUBLE_EQ(anchor.y, 20);
    const auto& bitmap = *image->bitmap();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Half-open ranges: pixels 10 to 19 across and 15 to 24 down, which is 5 points at
            // scale 2. Exact equality also requires that the edges are not softened.
            const bool inside = x >= 10 && x < 20 && y >= 15 && y < 25;
            const auto word = bitmap.pixel(x, y);
            if (inside)
                EXPECT_EQ(word, 0xFF0000FFu) << x << ", " << y;
            else
                EXPECT_EQ(word, 0u) << x << ", " << y;
        }
}

TEST(Glyph_rasterizer, an_empty_envelope_keeps_scale_one)
{
    // A square of no size has no extent.
    const auto marker = square(0, Geometry::Envelope_2D());
    Glyph_rasterizer rasterizer;
    Geometry::Point_2D anchor;
    Geometry::Point_2D box_min;
    Geometry::Point_2D box_max;
    const auto image = rasterizer.create_symbol_image(marker, 8, 8, 0, 0, anchor, box_min, box_max);
    ASSERT_TRUE(image && image->is_valid());
    EXPECT_EQ(rasterizer.device_scale_x, 1);
    // The y scale is negative because marker coordinates run upward and image rows run downward;
    // the origin therefore lands at the bottom left, (0, 8).
    EXPECT_EQ(rasterizer.device_scale_y, -1);
    EXPECT_DOUBLE_EQ(anchor.x, 0);
    EXPECT_DOUBLE_EQ(anchor.y, 8);
}

TEST(Glyph_rasterizer, marker_sizes_from_symbols_are_bounded)
{
    const auto marker = square(4, Geometry::Envelope_2D(-2, -2, 2, 2));
    Geometry::Point_2D anchor;
    Geometry::Point_2D box_min;
    Geometry::Point_2D box_max;
    {
        // One rasterizer takes all three refused requests: a width that is not a number, an
        // infinite height and a null marker.
        Glyph_rasterizer rasterizer;
        EXPECT_FALSE(rasterizer.create_symbol_image(
            marker, std::numeric_limits<float>::quiet_NaN(), 8, 0, 0, anchor, box_min, box_max));
        EXPECT_FALSE(rasterizer.create_symbol_image(
            marker, 8, std::numeric_limits<float>::infinity(), 0, 0, anchor, box_min, box_max));
        EXPECT_FALSE(rasterizer.create_symbol_image(nullptr, 8, 8, 0, 0, anchor, box_min, box_max));
    }
    Glyph_rasterizer rasterizer;
    const auto image = rasterizer.create_symbol_image(marker, 1e6f, 1e6f, 8, 8, anchor, box_min, box_max);
    ASSERT_TRUE(image && image->is_valid());
    // The limit covers the paddings too: a million pixels plus 8 ends at exactly the maximum side.
    EXPECT_EQ(image->width(), Glyph_rasterizer::max_image_side);
    EXPECT_EQ(image->height(), Glyph_rasterizer::max_image_side);
}

TEST(Glyph_rasterizer, texts_cannot_be_rasterised)
{
    Glyph_rasterizer rasterizer;
    const Cim_rasterizer::Font_description font;
    const Cim_rasterizer::Text_style style;
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well; FAIL()
    // ends the test if nothing is thrown.
    try {
        rasterizer.measure_text("a", font, style);
        FAIL();
    } catch (const Common::Not_implemented_exception& e) {
        EXPECT_EQ(e.message(), "Symbol_draw_helper_cpp::get_text_box");
    }
    try {
        rasterizer.draw_text("a", font, style, {});
        FAIL();
    } catch (const Common::Not_implemented_exception& e) {
        EXPECT_EQ(e.message(), "Symbol_draw_helper_cpp::draw_text");
    }
}

} // namespace Glyph_rasterizer_test
} // namespace Vexa_runtimecore::Map_renderer
