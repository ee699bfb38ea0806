// The canvas draws what a plain Cairo program draws with the same calls: each
// case renders once through the kit and once through Cairo alone, and the
// pixels agree (Cairo's own buffer keeps blue in the low byte, the kit's red).
// TALLYFORM_KIT_DUMP=<folder> writes the kit's renders there as PNG.

#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Canvas_test {

namespace Kit = Vexa_runtimecore::Kit;

// Both sides of a comparison use this size, and the number of pixels allowed to differ is derived
// from it.
constexpr int side = 96;

// A small picture for the bitmap cases: a 2 × 2 grid of colours with a soft
// alpha corner.
std::shared_ptr<Kit::Bitmap> tile_bitmap()
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(8, 8);
    // Here a marks the left half and b the top half. Only the bottom right quarter is half
    // transparent. Its colour (20, 40, 30) is stored as 10, 20, 15 at alpha 128.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = bitmap->pixels() + y * bitmap->row_bytes() + 4 * x;
            const bool a = x < 4, b = y < 4;
            const std::uint8_t alpha = (a && b) ? 255 : (!a && !b) ? 128 : 255;
            const std::uint8_t r = a ? 230 : 20, g = b ? 200 : 40, bl = a == b ? 30 : 220;
            p[0] = Kit::premultiply_channel(r, alpha);
            p[1] = Kit::premultiply_channel(g, alpha);
            p[2] = Kit::premultiply_channel(bl, alpha);
            p[3] = alpha;
        }
    return bitmap;
}

// The same picture as a plain Cairo surface (blue in the low byte).
cairo_surface_t* plain_tile()
{
    // Starting from the kit's own bytes means both pictures share the same premultiplied values,
    // so a difference in a test comes from the drawing and not from the tile. The caller owns the
    // surface and must destroy it.
    const auto bitmap = tile_bitmap();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
    // otherwise it may go on using stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t* k = bitmap->pixels() + y * bitmap->row_bytes() + 4 * x;
            unsigned char* c = data + y * stride + 4 * x;
            // Bytes 0 and 2 change places; green and alpha keep theirs.
            c[0] = k[2];
            c[1] = k[1];
            c[2] = k[0];
            c[3] = k[3];
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Cairo takes straight colour here and premultiplies by itself, so the channels are only divided
// by 255.
void plain_rgba(cairo_t* cr, Kit::Colour c)
{
    cairo_set_source_rgba(
        cr, Kit::red_of(c) / 255.0, Kit::green_of(c) / 255.0, Kit::blue_of(c) / 255.0, Kit::alpha_of(c) / 255.0);
}

constexpr Kit::Colour orange = Kit::argb(255, 240, 120, 20);
constexpr Kit::Colour teal = Kit::argb(200, 20, 160, 170);

// Contours as point lists, drawn once through the kit and once through Cairo.
using Contour = std::vector<Kit::Point>;
// Both contours run the same way round. Under the winding rule the inner one therefore counts 2
// and is filled; only even-odd leaves a hole. Reversing one contour would change what the winding
// case tests.
const std::vector<Contour> polygon_contours { { { 10, 10 }, { 86, 14 }, { 80, 84 }, { 12, 78 } },
    { { 30, 30 }, { 64, 32 }, { 62, 62 }, { 32, 60 } } };
const std::vector<Contour> polyline_contours { { { 14, 70 }, { 40, 20 }, { 60, 75 }, { 84, 30 } } };

// Each contour needs at least one point, because contour[0] is read unchecked.
Kit::Path kit_path(const std::vector<Contour>& contours, bool closed)
{
    Kit::Path path;
    for (const Contour& contour : contours) {
        path.move_to(contour[0].x, contour[0].y);
        for (std::size_t i = 1; i < contour.size(); ++i)
            path.line_to(contour[i].x, contour[i].y);
        if (closed)
            path.close();
    }
    return path;
}

// Mirrors kit_path call for call; a change to one has to be made to the other.
void plain_path(cairo_t* cr, const std::vector<Contour>& contours, bool closed)
{
    for (const Contour& contour : contours) {
        cairo_move_to(cr, contour[0].x, contour[0].y);
        for (std::size_t i = 1; i < contour.size(); ++i)
            cairo_line_to(cr, contour[i].x, contour[i].y);
        if (closed)
            cairo_close_path(cr);
    }
}

Kit::Path polygon_with_hole()
{
    return kit_path(polygon_contours, true);
}
void plain_polygon_with_hole(cairo_t* cr)
{
    plain_path(cr, polygon_contours, true);
}
Kit::Path polyline()
{
    return kit_path(polyline_contours, false);
}
void plain_polyline(cairo_t* cr)
{
    plain_path(cr, polyline_contours, false);
}

// No miter limit is set here, so the paint's default is part of what gets compared.
void kit_stroke(Kit::Canvas& canvas, Kit::Cap cap, Kit::Join join)
{
    Kit::Paint paint;
    paint.set_style(Kit::Paint::Style::stroke);
    paint.set_colour(teal);
    paint.set_stroke_width(9);
    paint.set_stroke_cap(cap);
    paint.set_stroke_join(join);
    canvas.draw_path(polyline(), paint);
}

void plain_stroke(cairo_t* cr, cairo_line_cap_t cap, cairo_line_join_t join)
{
    plain_polyline(cr);
    plain_rgba(cr, teal);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, cap);
    cairo_set_line_join(cr, join);
    // Cairo's own default limit is 10. Without this line sharp corners could keep their points
    // here while the kit cuts them off.
    cairo_set_miter_limit(cr, 4);
    cairo_stroke(cr);
}

void kit_shader_fill(Kit::Canvas& canvas, std::shared_ptr<const Kit::Shader> shader)
{
    Kit::Paint paint;
    paint.set_shader(std::move(shader));
    // The kit's rectangle is left, top, right, bottom. Cairo takes a width and height, so the
    // partner below passes 92 - 4 = 88.
    canvas.draw_rect({ 4, 4, 92, 92 }, paint);
}

// Takes over the caller's reference to the pattern. cairo_set_source holds a reference of its own,
// so the pattern can be released before the fill uses it.
void plain_pattern_fill(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_rectangle(cr, 4, 4, 88, 88);
    cairo_fill(cr);
}

// The stops repeat stop_colours and stop_positions by hand: orange at 0, teal with alpha 200 at
// 0.6, opaque blue at 1. Both lists must change together. The pattern is handed back so that the
// call can be nested inside plain_pattern_fill.
cairo_pattern_t* plain_stops(cairo_pattern_t* pattern, cairo_extend_t extend)
{
    cairo_pattern_add_color_stop_rgba(pattern, 0, 240 / 255.0, 120 / 255.0, 20 / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(pattern, 0.6, 20 / 255.0, 160 / 255.0, 170 / 255.0, 200 / 255.0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 1, 1);
    cairo_pattern_set_extend(pattern, extend);
    return pattern;
}

const std::vector<Kit::Colour> stop_colours { orange, teal, Kit::argb(255, 0, 0, 255) };
const std::vector<float> stop_positions { 0, 0.6f, 1 };

void kit_image_shader(Kit::Canvas& canvas, Kit::Tile_mode tile)
{
    // Maps tile pixels to the canvas, scaling first and then moving: the tile corner (8, 8) goes
    // to (24, 24) and then to (37, 33). One tile covers 24 units, so the 88 wide rectangle shows
    // several repeats.
    const Kit::Matrix local = Kit::Matrix::translate(13, 9).pre_concat(Kit::Matrix::scale(3, 3));
    Kit::Paint paint;
    paint.set_filter(Kit::Filter::bilinear);
    // Both axes get the same tile mode, since a Cairo pattern has one extend setting for the two.
    paint.set_shader(Kit::Shader::image_shader(tile_bitmap(), tile, tile, local));
    canvas.draw_rect({ 4, 4, 92, 92 }, paint);
}

void plain_image_shader(cairo_t* cr, cairo_extend_t extend)
{
    cairo_surface_t* tile = plain_tile();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern keeps its own reference to the surface, so the tile lives on until the pattern
    // goes.
    cairo_surface_destroy(tile);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, 13, 9);
    cairo_matrix_scale(&m, 3, 3);
    // A Cairo pattern matrix leads from user space to the pattern, the opposite of the kit's local
    // matrix. Inverted, it takes (37, 33) back to (8, 8).
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, extend);
    plain_pattern_fill(cr, pattern);
}

// One drawing told twice. The name also serves as the test's name and as the dump's file name, so
// it must be unique and use only letters, digits and underscores.
struct Drawing_case
{
    const char* name;
    std::function<void(Kit::Canvas&)> kit;
    std::function<void(cairo_t*)> plain;
};

// Both callbacks of an entry start from a fresh 96 × 96 picture with the same background and an
// identity matrix. They have to leave the same pixels, so parameters changed on one side must be
// changed on the other.
std::vector<Drawing_case> drawing_cases()
{
    return {
        { "polygon_with_hole_winding",
            [](Kit::Canvas& canvas) {
                Kit::Path path = polygon_with_hole();
                Kit::Paint paint;
                paint.set_colour(orange);
                canvas.draw_path(path, paint);
            },
            [](cairo_t* cr) {
                plain_polygon_with_hole(cr);
                plain_rgba(cr, orange);
                cairo_fill(cr);
            } },
        { "polygon_with_hole_even_odd",
            [](Kit::Canvas& canvas) {
                Kit::Path path = polygon_with_hole();
                // The only difference from the case before: the inner contour now stays unpainted.
                path.set_fill_type(Kit::Fill_type::even_odd);
                Kit::Paint paint;
                paint.set_colour(orange);
                canvas.draw_path(path, paint);
            },
            [](cairo_t* cr) {
                plain_polygon_with_hole(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                plain_rgba(cr, orange);
                cairo_fill(cr);
            } },
        { "circle",
            [](Kit::Canvas& canvas) {
                Kit::Path path;
                path.add_circle(48, 50, 33.5f);
                Kit::Paint paint;
                paint.set_colour(teal);
                canvas.draw_path(path, paint);
            },
            [](cairo_t* cr) {
                cairo_arc(cr, 48, 50, 33.5, 0, 2 * M_PI);
                plain_rgba(cr, teal);
                cairo_fill(cr);
            } },
        { "cubic_stroke_and_fill",
            [](Kit::Canvas& canvas) {
                Kit::Path path;
                path.move_to(10, 80);
                path.cubic_to(20, -10, 90, 120, 86, 12);
                path.quad_to(40, 40, 10, 80);
                Kit::Paint paint;
                // Fill and stroke overlap along the edge. The colour is opaque, so painting the
                // overlap twice on the Cairo side does not darken it.
                paint.set_style(Kit::Paint::Style::stroke_and_fill);
                paint.set_stroke_width(3);
                paint.set_colour(orange);
                canvas.draw_path(path, paint);
            },
            [](cairo_t* cr) {
                cairo_move_to(cr, 10, 80);
                cairo_curve_to(cr, 20, -10, 90, 120, 86, 12);
                // Cairo has no quadratic curve, so it is raised to a cubic whose control points
                // lie two thirds of the way from each end to the quadratic's control point. From
                // (86, 12) towards (40, 40) that is about (55.3, 30.7); from (10, 80) it is about
                // (30, 53.3).
                cairo_curve_to(cr, 86 + 2.0 / 3 * (40 - 86), 12 + 2.0 / 3 * (40 - 12), 10 + 2.0 / 3 * (40 - 10),
                    80 + 2.0 / 3 * (40 - 80), 10, 80);
                plain_rgba(cr, orange);
                // A plain cairo_fill would consume the path and leave nothing for the stroke.
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 3);
                cairo_set_miter_limit(cr, 4);
                cairo_stroke(cr);
            } },
        { "stroke_butt_miter", [](Kit::Canvas& c) { kit_stroke(c, Kit::Cap::butt, Kit::Join::miter); },
            [](cairo_t* cr) { plain_stroke(cr, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER); } },
        { "stroke_round_round", [](Kit::Canvas& c) { kit_stroke(c, Kit::Cap::round, Kit::Join::round); },
            [](cairo_t* cr) { plain_stroke(cr, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_JOIN_ROUND); } },
        { "stroke_square_bevel", [](Kit::Canvas& c) { kit_stroke(c, Kit::Cap::square, Kit::Join::bevel); },
            [](cairo_t* cr) { plain_stroke(cr, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_BEVEL); } },
        { "hairline_under_scale",
            [](Kit::Canvas& canvas) {
                // No stroke width is set, so the paint draws its hairline, which must stay one
                // device pixel wide although the scale is 4 by 2.
                canvas.concat(Kit::Matrix::scale(4, 2));
                Kit::Paint paint;
                paint.set_style(Kit::Paint::Style::stroke);
                paint.set_colour(orange);
                Kit::Path path;
                path.move_to(3, 5);
                path.line_to(20, 40);
                path.line_to(22, 8);
                canvas.draw_path(path, paint);
            },
            [](cairo_t* cr) {
                cairo_scale(cr, 4, 2);
                cairo_move_to(cr, 3, 5);
                cairo_line_to(cr, 20, 40);
                cairo_line_to(cr, 22, 8);
                // Cairo has already turned the points into device positions, (3, 5) into (12, 10),
                // so resetting the matrix leaves the path alone. It only makes the width of 1
                // count in device pixels; under the scale the line would be 4 by 2 thick.
                cairo_identity_matrix(cr);
                cairo_set_line_width(cr, 1);
                plain_rgba(cr, orange);
                cairo_stroke(cr);
            } },
        { "linear_gradient_repeat",
            [](Kit::Canvas& canvas) {
                // The gradient line is shorter than the rectangle, so the stops have to repeat on
                // both sides of it.
                kit_shader_fill(canvas,
                    Kit::Shader::linear_gradient(
                        { 20, 30 }, { 60, 50 }, stop_colours, stop_positions, Kit::Tile_mode::repeat));
            },
            [](cairo_t* cr) {
                plain_pattern_fill(cr, plain_stops(cairo_pattern_create_linear(20, 30, 60, 50), CAIRO_EXTEND_REPEAT));
            } },
        { "radial_gradient_clamp",
            [](Kit::Canvas& canvas) {
                kit_shader_fill(canvas,
                    Kit::Shader::radial_gradient({ 40, 52 }, 30, stop_colours, stop_positions, Kit::Tile_mode::clamp));
            },
            [](cairo_t* cr) {
                // Cairo's radial gradient lies between two circles. The kit's single circle
                // corresponds to an inner one of radius 0 at the same centre, and clamp to padding
                // with the last colour.
                plain_pattern_fill(
                    cr, plain_stops(cairo_pattern_create_radial(40, 52, 0, 40, 52, 30), CAIRO_EXTEND_PAD));
            } },
        { "image_shader_repeat", [](Kit::Canvas& c) { kit_image_shader(c, Kit::Tile_mode::repeat); },
            [](cairo_t* cr) { plain_image_shader(cr, CAIRO_EXTEND_REPEAT); } },
        { "image_shader_mirror", [](Kit::Canvas& c) { kit_image_shader(c, Kit::Tile_mode::mirror); },
            [](cairo_t* cr) { plain_image_shader(cr, CAIRO_EXTEND_REFLECT); } },
        { "bitmap_rotated_bilinear",
            [](Kit::Canvas& canvas) {
                Kit::Matrix m = Kit::Matrix::translate(48, 10);
                // Each pre_concat acts before what is already there: the tile is scaled to 56
                // units, then turned, then moved. The kit's angle is in degrees, Cairo's in
                // radians.
                m.pre_concat(Kit::Matrix::rotate(35)).pre_concat(Kit::Matrix::scale(7, 7));
                Kit::Paint paint;
                paint.set_filter(Kit::Filter::bilinear);
                canvas.draw_bitmap(*tile_bitmap(), m, &paint);
            },
            [](cairo_t* cr) {
                cairo_translate(cr, 48, 10);
                cairo_rotate(cr, 35 * M_PI / 180);
                cairo_scale(cr, 7, 7);
                cairo_surface_t* tile = plain_tile();
                cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
                cairo_surface_destroy(tile);
                cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
                // Padding only feeds the samples at the border; the 8 × 8 rectangle below still
                // limits what is painted.
                cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
                cairo_set_source(cr, pattern);
                cairo_pattern_destroy(pattern);
                cairo_rectangle(cr, 0, 0, 8, 8);
                cairo_fill(cr);
            } },
        { "path_clip",
            [](Kit::Canvas& canvas) {
                Kit::Path clip;
                clip.add_circle(48, 48, 30);
                // The Cairo partner keeps its default antialiasing for this clip. The clip_rect
                // call in the next case passes no such flag and is matched by a clip without
                // antialiasing.
                canvas.clip_path(clip, true);
                Kit::Paint paint;
                paint.set_colour(teal);
                canvas.draw_rect({ 0, 30, 96, 96 }, paint);
            },
            [](cairo_t* cr) {
                cairo_arc(cr, 48, 48, 30, 0, 2 * M_PI);
                cairo_clip(cr);
                plain_rgba(cr, teal);
                cairo_rectangle(cr, 0, 30, 96, 66);
                cairo_fill(cr);
            } },
        { "save_restore_matrix_and_clip",
            [](Kit::Canvas& canvas) {
                Kit::Paint paint;
                paint.set_colour(orange);
                // save returns the count from before the call, which is what restore_to_count
                // takes to undo it.
                EXPECT_EQ(canvas.save(), 1);
                canvas.concat(Kit::Matrix::translate(30, 20));
                canvas.concat(Kit::Matrix::rotate(20));
                // The clip is set under the translation and rotation, so it is a turned square on
                // the canvas, not an upright one.
                canvas.clip_rect({ 0, 0, 30, 30 });
                canvas.draw_oval({ -10, -10, 50, 40 }, paint);
                canvas.restore();
                EXPECT_TRUE(canvas.matrix().is_identity());
                paint.set_colour(teal);
                // This oval lies outside the turned clip, so it would vanish if restore brought
                // back the matrix but not the clip.
                canvas.draw_oval({ 50, 50, 90, 80 }, paint);
            },
            [](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, 30, 20);
                cairo_rotate(cr, 20 * M_PI / 180);
                cairo_rectangle(cr, 0, 0, 30, 30);
                // The antialias setting in force at cairo_clip decides how hard the clip's edge
                // is. It goes back to the default before the oval is filled, or the oval's own
                // edge would be jagged too.
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                cairo_clip(cr);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
                // The inner save and restore surround only the scale that makes a unit circle an
                // oval: {-10, -10, 50, 40} has its centre at (20, 15) and radii 30 and 25. Cairo's
                // restore does not discard the current path, so the fill below still finds it.
                cairo_save(cr);
                cairo_translate(cr, 20, 15);
                cairo_scale(cr, 30, 25);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                plain_rgba(cr, orange);
                cairo_fill(cr);
                cairo_restore(cr);
                cairo_save(cr);
                cairo_translate(cr, 70, 65);
                cairo_scale(cr, 20, 15);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                plain_rgba(cr, teal);
                cairo_fill(cr);
            } },
    };
}

// Does nothing unless the variable is set. The folder has to exist already: the stream does not
// create it, and a failed write goes unreported.
void dump(const char* name, const Kit::Bitmap& bitmap)
{
    const char* folder = std::getenv("TALLYFORM_KIT_DUMP");
    if (folder == nullptr)
        return;
    const std::vector<std::uint8_t> png = Kit::encode_png(bitmap);
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class Canvas_against_cairo : public testing::TestWithParam<Drawing_case>
{
};

TEST_P(Canvas_against_cairo, draws_the_same_pixels)
{
    const Drawing_case& c = GetParam();
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(side, side));
    // The background must equal the Cairo side's colour below, and the count of drawn pixels
    // further down compares against the same three numbers.
    bitmap.erase(Kit::argb(255, 250, 250, 245));
    {
        Kit::Canvas canvas(bitmap);
        c.kit(canvas);
    }
    // Written before the comparison, so the picture is there to look at when the case fails.
    dump(c.name, bitmap);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 250 / 255.0, 250 / 255.0, 245 / 255.0);
    cairo_paint(cr);
    c.plain(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* plain = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    // Two renders are compared by how many pixels are off and not by exact bytes, since curve
    // flattening and rounding may differ slightly at the edges.
    int differing = 0, largest = 0, drawn = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* k = bitmap.pixels() + y * bitmap.row_bytes() + 4 * x;
            const unsigned char* p = plain + y * stride + 4 * x;
            // The distance of a pixel is its worst channel. Red and blue are crossed over because
            // the two buffers store them in opposite places.
            const int d = std::max(
                { std::abs(k[0] - p[2]), std::abs(k[1] - p[1]), std::abs(k[2] - p[0]), std::abs(k[3] - p[3]) });
            largest = std::max(largest, d);
            // Up to 2 steps in a channel count as equal.
            differing += d > 2;
            drawn += k[0] != 250 || k[1] != 250 || k[2] != 245;
        }
    cairo_surface_destroy(surface);
    // Two blank pictures would agree perfectly, so the kit's render must also differ from the
    // background in more than 50 pixels.
    EXPECT_GT(drawn, 50) << "the case drew nothing";
    // 96 × 96 / 200 allows 46 pixels to differ.
    EXPECT_LE(differing, side * side / 200) << "largest difference " << largest;
}

// The case's name replaces the running index, so a single drawing can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Kit, Canvas_against_cairo, testing::ValuesIn(drawing_cases()),
    [](const testing::TestParamInfo<Drawing_case>& info) { return std::string(info.param.name); });

TEST(Canvas, keeps_red_in_the_first_byte_and_premultiplies)
{
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(4, 4));
    {
        Kit::Canvas canvas(bitmap);
        Kit::Paint paint;
        paint.set_colour(Kit::argb(255, 255, 0, 0));
        canvas.draw_rect({ 0, 0, 2, 4 }, paint);
        paint.set_colour(Kit::argb(128, 0, 0, 255));
        canvas.draw_rect({ 2, 0, 4, 4 }, paint);
    }
    const std::uint8_t* p = bitmap.pixels();
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int> { 255, 0, 0, 255 }));
    // Byte 8 is the third pixel, inside the second rectangle. The bitmap starts transparent, so
    // blue at alpha 128 lands there as 128 and not as 255.
    EXPECT_EQ(std::vector<int>(p + 8, p + 12), (std::vector<int> { 0, 0, 128, 128 }));
}

TEST(Canvas, save_counts_and_restore_to_count)
{
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(8, 8));
    Kit::Canvas canvas(bitmap);
    EXPECT_EQ(canvas.save_count(), 1);
    EXPECT_EQ(canvas.save(), 1);
    canvas.concat(Kit::Matrix::translate(2, 3));
    EXPECT_EQ(canvas.save(), 2);
    canvas.concat(Kit::Matrix::scale(2, 2));
    // The newer matrix acts first: (1, 1) is scaled to (2, 2) and then moved to (4, 5).
    EXPECT_EQ(canvas.matrix(), Kit::Matrix::translate(2, 3) * Kit::Matrix::scale(2, 2));
    // Passing the value a save returned undoes that save and later ones. 2 drops the scale but
    // keeps the translation made before the second save; 1 then drops that as well.
    canvas.restore_to_count(2);
    EXPECT_EQ(canvas.matrix(), Kit::Matrix::translate(2, 3));
    canvas.restore_to_count(1);
    EXPECT_TRUE(canvas.matrix().is_identity());
    canvas.restore(); // nothing left to restore
    // The extra restore must not take the count below 1.
    EXPECT_EQ(canvas.save_count(), 1);
}

TEST(Canvas, clear_replaces_pixels_inside_the_clip_only)
{
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(4, 1));
    bitmap.erase(Kit::argb(255, 0, 0, 255));
    {
        Kit::Canvas canvas(bitmap);
        canvas.clip_rect({ 0, 0, 2, 1 });
        // Transparent black drawn over blue would change nothing, so the zero checked below proves
        // that clear replaces instead of blending.
        canvas.clear(Kit::argb(0, 0, 0, 0));
    }
    EXPECT_EQ(bitmap.pixel(1, 0), 0u);
    EXPECT_EQ(bitmap.pixel(2, 0), 0xffff0000u);
}

TEST(Canvas, over_a_bitmap_without_pixels_draws_nothing)
{
    Kit::Bitmap empty;
    Kit::Canvas canvas(empty);
    Kit::Paint paint;
    canvas.draw_rect({ 0, 0, 10, 10 }, paint);
    canvas.clear(0xffffffff);
    // Saving still counts although there is nothing to draw on, so code with paired save and
    // restore works on an empty bitmap too.
    EXPECT_EQ(canvas.save(), 1);
    EXPECT_FALSE(empty.has_pixels());
}

TEST(Canvas, blend_modes_act_under_the_shape_only)
{
    // The inside word is the expected result on white. At alpha 128, destination_in keeps 255 ×
    // 128 / 255 = 128 = 0x80 in each channel, and destination_out keeps the remaining 127 = 0x7f.
    struct Mode_case
    {
        Kit::Blend_mode mode;
        Kit::Colour colour;
        std::uint32_t inside;
    };
    // On opaque white: keep half the alpha, cut half, clear, replace.
    const Mode_case cases[] = {
        { Kit::Blend_mode::destination_in, Kit::argb(128, 0, 0, 0), 0x80808080u },
        { Kit::Blend_mode::destination_out, Kit::argb(128, 0, 0, 0), 0x7f7f7f7fu },
        { Kit::Blend_mode::clear, Kit::argb(255, 0, 0, 0), 0u },
        { Kit::Blend_mode::source, Kit::argb(128, 255, 0, 0), 0x80000080u },
        { Kit::Blend_mode::source_over, Kit::argb(255, 0, 255, 0), 0xff00ff00u },
    };
    for (const Mode_case& c : cases) {
        Kit::Bitmap bitmap;
        ASSERT_TRUE(bitmap.allocate(8, 8));
        bitmap.erase(0xffffffff);
        Kit::Paint paint;
        paint.set_blend_mode(c.mode);
        paint.set_colour(c.colour);
        {
            Kit::Canvas canvas(bitmap);
            canvas.draw_rect({ 2, 2, 6, 6 }, paint);
            Kit::Bitmap dot;
            dot.allocate(1, 1);
            dot.erase(c.colour);
            // Drawn with the same paint to show that bitmaps obey the mode too. Cairo's operator
            // for destination_in also clears what lies outside the shape unless a clip holds it
            // back, which is what the two checks for untouched white catch.
            canvas.draw_bitmap(dot, 7, 7, &paint);
        }
        // Only alpha and red are compared, within one step for rounding.
        EXPECT_NEAR(bitmap.pixel(3, 3) >> 24, c.inside >> 24, 1) << static_cast<int>(c.mode);
        EXPECT_NEAR(bitmap.pixel(3, 3) & 0xff, c.inside & 0xff, 1) << static_cast<int>(c.mode);
        EXPECT_EQ(bitmap.pixel(0, 0), 0xffffffffu) << "outside, mode " << static_cast<int>(c.mode);
        EXPECT_EQ(bitmap.pixel(6, 7), 0xffffffffu) << "beside the bitmap, mode " << static_cast<int>(c.mode);
    }
}

TEST(Canvas, a_perspective_matrix_maps_the_points_of_paths)
{
    Kit::Matrix perspective = Kit::Matrix::translate(10, 5);
    perspective.set(Kit::Matrix::persp_0, 0.004f);
    perspective.set(Kit::Matrix::persp_1, 0.002f);
    Kit::Path path;
    path.add_rect({ 0, 0, 60, 40 });
    // transform changes a path in place, so a copy is mapped and the original is left for the
    // canvas to map.
    Kit::Path mapped = path;
    mapped.transform(perspective);
    Kit::Paint paint;
    paint.set_colour(orange);
    Kit::Bitmap through_canvas, through_path;
    ASSERT_TRUE(through_canvas.allocate(side, side));
    ASSERT_TRUE(through_path.allocate(side, side));
    {
        Kit::Canvas canvas(through_canvas);
        // Cairo's own matrices are affine and cannot hold the two perspective terms, so the points
        // have to be mapped before Cairo sees them. The second canvas draws the mapped path
        // without a matrix.
        canvas.set_matrix(perspective);
        canvas.draw_path(path, paint);
        Kit::Canvas plain(through_path);
        plain.draw_path(mapped, paint);
    }
    // Both canvases should hand over the same points, so here the bytes must match exactly, with
    // no tolerance. The last check rules out two empty pictures.
    EXPECT_EQ(std::memcmp(through_canvas.pixels(), through_path.pixels(), through_path.byte_size()), 0);
    EXPECT_NE(through_canvas.pixel(30, 20), 0u);
}

} // namespace Canvas_test
