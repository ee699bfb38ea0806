/*
 * Records, paints and rasterises short glyph runs and compares the outcome with fixed
 * expectations, with Cairo and FreeType, or with a second drawing route. The recording tests
 * inspect a Display_list item by item, where a Style item holds the paint for the Text items after
 * it. The bitmap tests check sizes, failure output and pixels, and the last test plays a recording
 * back and compares it byte for byte with direct painting. The tests share no state: each builds
 * its own font, lists and bitmaps through the small helpers at the top.
 */
#include "command_output.h"

#include "cim_rasterizer/display_list/Display_list.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Typeface.h"
#include "labeling/text/Skia_font.h"

#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace glyph_drawing_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Cim_rasterizer::Text_style;

constexpr std::int32_t halo_and_fill = Physical_font::halo_pass | Physical_font::fill_pass;

// The default flag gives smooth edges; a test that needs other flags passes its own.
std::shared_ptr<Skia_font> font(float size, std::int32_t flags = Font_description::anti_aliased)
{
    return Skia_font::create(Font_description::make("DejaVu Sans", size, flags));
}

std::vector<std::uint32_t> glyphs_of(const Layout_engine_font& font, const std::string& text)
{
    // One byte is taken as one code point, so this suits plain ASCII text and not multi-byte
    // UTF-8. The cast to unsigned char keeps a byte above 0x7F from turning into a huge code point
    // where char is signed.
    std::vector<std::uint32_t> glyphs;
    for (const char c : text)
        glyphs.push_back(font.mapCharToGlyph(static_cast<unsigned char>(c)));
    return glyphs;
}

// Colours are packed with alpha in the top byte, then blue, green and red, so 0xFF0000FF is opaque
// red. The halo width is in points, not pixels, and 0 is passed where a test wants no halo. Fields
// not set here keep their defaults.
Text_style style(std::uint32_t text_colour, float halo, std::uint32_t halo_colour)
{
    Text_style result;
    result.text_color = text_colour;
    result.outline_width = halo;
    result.outline_color = halo_colour;
    return result;
}

template <class Item>
const Item& item_at(const std::deque<std::shared_ptr<Display_list::Item>>& items, std::size_t i)
{
    // An index past the end throws from at(), and an item of the wrong kind throws below, so the
    // running test fails with a reason and no bad pointer is followed. The returned reference
    // points into the list's item and must not outlive it.
    const auto* item = dynamic_cast<const Item*>(items.at(i).get());
    if (item == nullptr)
        throw std::runtime_error("item " + std::to_string(i) + " is of another kind");
    return *item;
}

// Pins the order of the items: halo style, halo text, fill style, fill text. The halo has to come
// first, as the fill painted later covers the inner half of the stroke.
TEST(Physical_font, halo_pass_strokes_round_then_the_fill_pass_fills)
{
    const auto f = font(16);
    const auto glyphs = glyphs_of(*f, "abc");
    Display_list list;
    // Opaque white halo of 1 point around opaque black text.
    f->record_glyphs(list, style(0xFF000000, 1, 0xFFFFFFFF), halo_and_fill, 5, 20, glyphs.data(), nullptr, false, 3, 7);
    const auto* items = list.group(7);
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 4u);
    const auto& halo = item_at<Display_list::Style>(*items, 0).paint;
    EXPECT_EQ(halo.style(), Kit::Paint::Style::stroke);
    // One point is 96/72 pixels, about 1.33. A stroke lies half inside and half outside the
    // outline, so the width is doubled to about 2.67 to leave 1.33 pixels visible outside.
    EXPECT_FLOAT_EQ(halo.stroke_width(), 96.0f / 72.0f * 2);
    EXPECT_EQ(halo.stroke_cap(), Kit::Cap::round);
    EXPECT_EQ(halo.stroke_join(), Kit::Join::round);
    EXPECT_EQ(halo.colour(), 0xFFFFFFFFu);
    EXPECT_EQ(halo.typeface(), f->paint().typeface());
    EXPECT_EQ(halo.text_size(), 16);
    // No positions: the whole run in one item even without the one-run flag.
    const auto& halo_text = item_at<Display_list::Text>(*items, 1);
    EXPECT_EQ(halo_text.glyphs.size(), 3u);
    EXPECT_EQ(halo_text.x, 5);
    EXPECT_EQ(halo_text.y, 20);
    const auto& fill = item_at<Display_list::Style>(*items, 2).paint;
    EXPECT_EQ(fill.style(), Kit::Paint::Style::fill);
    EXPECT_EQ(fill.colour(), 0xFF000000u);
    EXPECT_EQ(fill.stroke_width(), 0); // the halo's width was put back
    EXPECT_EQ(item_at<Display_list::Text>(*items, 3).glyphs.size(), 3u);

    // A transparent halo colour: the fill only.
    Display_list fill_only;
    // The halo width is still 1 here, so the zero alpha by itself must suppress the halo. That
    // leaves two items, one style and one text.
    f->record_glyphs(
        fill_only, style(0xFF000000, 1, 0x00FFFFFF), halo_and_fill, 5, 20, glyphs.data(), nullptr, false, 3, 7);
    ASSERT_EQ(fill_only.group(7)->size(), 2u);
    EXPECT_EQ(item_at<Display_list::Style>(*fill_only.group(7), 0).paint.style(), Kit::Paint::Style::fill);
    // Neither pass: nothing.
    Display_list none;
    // With no pass selected even the style item is left out, so the list stays empty.
    f->record_glyphs(none, style(0xFF000000, 1, 0xFFFFFFFF), 0, 5, 20, glyphs.data(), nullptr, false, 3, 7);
    EXPECT_TRUE(none.empty());
}

// Covers the ways the positions array, the positioned argument and the one-run flag combine.
TEST(Physical_font, positioned_runs_are_recorded_glyph_by_glyph)
{
    const auto f = font(16);
    const auto glyphs = glyphs_of(*f, "abc");
    // Pairs of x and y offsets from the run's origin, not distances from the previous glyph. With
    // the origin at (5, 20), the second glyph lands at (15, 21) and the third at (25, 22).
    const float positions[] = { 0, 0, 10, 1, 20, 2 };
    Display_list list;
    // The one-run flag is set too, yet the positioned argument (true) wins: one style and three
    // single-glyph texts make four items.
    f->record_glyphs(list, style(0xFF000000, 0, 0), Physical_font::fill_pass | Physical_font::one_run, 5, 20,
        glyphs.data(), positions, true, 3, 1);
    const auto* items = list.group(1);
    ASSERT_EQ(items->size(), 4u);
    // The result is dropped on purpose: the call throws unless item 0 is a Style.
    item_at<Display_list::Style>(*items, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& text = item_at<Display_list::Text>(*items, i + 1);
        EXPECT_EQ(text.glyphs, std::vector<std::uint16_t> { static_cast<std::uint16_t>(glyphs[i]) });
        EXPECT_EQ(text.x, 5 + positions[2 * i]);
        EXPECT_EQ(text.y, 20 + positions[2 * i + 1]);
    }
    // One run with positions: at the origin moved by the first position; the
    // glyph ids keep their low 16 bits.
    Display_list one;
    // Bit 16 is set on the first glyph id and must be gone after recording, since Text stores
    // 16-bit ids.
    const std::uint32_t wide[] = { 0x10000u | glyphs[0], glyphs[1] };
    const float shifted[] = { 3, 4, 30, 4 };
    f->record_glyphs(one, style(0xFF000000, 0, 0), Physical_font::fill_pass | Physical_font::one_run, 5, 20, wide,
        shifted, false, 2, 1);
    ASSERT_EQ(one.group(1)->size(), 2u);
    const auto& text = item_at<Display_list::Text>(*one.group(1), 1);
    // 5 + 3 and 20 + 4. The second pair, (30, 4), has no place in the item, which holds a single
    // origin for the run.
    EXPECT_EQ(text.x, 8);
    EXPECT_EQ(text.y, 24);
    EXPECT_EQ(text.glyphs,
        (std::vector<std::uint16_t> { static_cast<std::uint16_t>(glyphs[0]), static_cast<std::uint16_t>(glyphs[1]) }));
    // Said to be positioned but given no positions: one run at the origin,
    // nothing read from the missing positions.
    Display_list unpositioned;
    // The positioned argument is true but the pointer is null, so the pointer has to be tested
    // before any offset is read.
    f->record_glyphs(
        unpositioned, style(0xFF000000, 0, 0), Physical_font::fill_pass, 5, 20, glyphs.data(), nullptr, true, 3, 1);
    ASSERT_EQ(unpositioned.group(1)->size(), 2u);
    EXPECT_EQ(item_at<Display_list::Text>(*unpositioned.group(1), 1).glyphs.size(), 3u);
}

// A font with the metrics the atlas case fixes: advance 7.5, ascent 10,
// descent 3.
class Fixed_metrics_font : public Skia_font
{
public:
    Fixed_metrics_font()
        : Skia_font(Font_description::make("DejaVu Sans", 13, 0), nullptr)
    {
        // The descent is given as a negative number, below the baseline; the expected bitmap
        // height counts it as 3 rows.
        set_vertical_metrics(10, -3, 14);
    }
    // The same advance is returned whatever the glyph, so the expected width does not depend on
    // the installed font's own metrics.
    Glyph_metrics glyph_metrics(std::uint32_t) const override
    {
        Glyph_metrics metrics;
        metrics.horizontal_advance = 7.5f;
        return metrics;
    }
};

// Follows the bitmap size from the fixed metrics, with a margin of one pixel on every side: 7.5 +
// 2 gives 9.5 for the width, and 10 + 3 + 2 gives 15 for the height. The baseline lies at the top
// margin plus the ascent, 1 + 10 = 11.
TEST(Physical_font, rasterized_glyph_has_margins_around_advance_and_height)
{
    const Fixed_metrics_font f;
    const auto bitmap
        = f.rasterize_glyph(f.mapCharToGlyph('H'), style(0xFF000000, 0, 0), Physical_font::fill_pass, 1, 1);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 9); // 9.5 truncated
    EXPECT_EQ(bitmap->height(), 15);
    // Without anti-aliasing the H stands on the baseline at y = 11: ink in
    // the row above it, none in the row below.
    const auto row_ink = [&](int y) {
        // Counts the pixels of the row with any coverage; alpha is the top byte of a pixel value.
        int ink = 0;
        for (int x = 0; x < bitmap->width(); ++x)
            ink += (bitmap->pixel(x, y) >> 24) != 0 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(row_ink(10), 0);
    EXPECT_EQ(row_ink(11), 0);
    EXPECT_EQ(row_ink(1), 0); // the cap height stays below the margin and the ascent
}

TEST(Physical_font, bitmaps_of_no_or_too_many_pixels_fail_with_the_message)
{
    const auto f = font(16);
    const auto glyphs = glyphs_of(*f, "ab");
    const Text_style text = style(0xFF000000, 0, 0);
    // The sizes cover a negative side, one that truncates to 0, an exact 0, 400 million pixels, a
    // value no int can hold, and NaN. The last two must be caught while still floats, because
    // converting them to int is undefined in C++.
    for (const auto& size : { std::pair<float, float> { -1, 10 }, { 10, -0.5f }, { 0, 10 }, { 20000, 20000 },
             { 1e30f, 1 }, { std::nanf(""), 10 } }) {
        // Capture restarts for each size, so the exact comparison also proves that the message
        // appears once per call.
        testing::internal::CaptureStderr();
        EXPECT_EQ(f->draw_glyphs(
                      text, Physical_font::fill_pass, size.first, size.second, 0, 10, glyphs.data(), nullptr, false, 2),
            nullptr);
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(), "Physical_font::draw_glyphs FAILED, SkBitmap is NULL or empty\n")
            << size.first << " x " << size.second;
    }
    // The background colour fills the bitmap first when flag 1 asks.
    Text_style backed = text;
    // The background colour is read from this field, in the same byte order as the text colour.
    backed.reserved = 0xFF0000FF; // opaque red
    // Neither the fill nor the halo pass is asked for, so no glyph is inked and the far corner
    // pixel, (3, 2) of a 4 by 3 bitmap, shows the background alone.
    const auto bitmap
        = f->draw_glyphs(backed, Physical_font::fill_background, 4, 3, 0, 0, glyphs.data(), nullptr, false, 2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixel(3, 2), 0xFF0000FFu); // bytes R, G, B, A
}

// The reference: the same glyphs from the same file through plain Cairo and
// FreeType, unhinted at fractional positions.
std::vector<std::uint8_t> reference_pixels(const std::string& file, const std::vector<std::uint32_t>& glyphs,
    double size, double x, double y, int width, int height, const double rgb[3])
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // An empty result signals failure; the caller's size check then stops the test.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    cairo_set_font_face(cairo, cairo_face);
    cairo_set_font_size(cairo, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With both kinds of hinting off, outlines and positions stay fractional and are not snapped
    // to whole pixels.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cairo, options);
    cairo_set_source_rgb(cairo, rgb[0], rgb[1], rgb[2]);
    std::vector<cairo_glyph_t> run;
    for (const std::uint32_t glyph : glyphs) {
        run.push_back({ glyph, x, y });
        // FT_LOAD_NO_SCALE yields the advance in font units, scaled by hand below. With 2048 units
        // per em and size 32, an advance of 1024 units moves the pen 16 pixels. No kerning is
        // added.
        FT_Fixed advance = 0;
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        x += static_cast<double>(advance) * size / face->units_per_EM;
    }
    cairo_show_glyphs(cairo, run.data(), static_cast<int>(run.size()));
    // Cairo requires a flush before the surface memory is read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Source rows are found through the stride Cairo reports, while the output is packed without
    // padding.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = cairo_image_surface_get_data(surface) + row * stride;
        for (int column = 0; column < width; ++column) {
            // Cairo's words keep blue in the low byte: bytes B, G, R, A.
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(row) * width + column) * 4];
            // Swaps red and blue to get R, G, B, A. The colours stay premultiplied by alpha, as
            // Cairo stores them, so they can only match a bitmap that is premultiplied too.
            out[0] = line[column * 4 + 2];
            out[1] = line[column * 4 + 1];
            out[2] = line[column * 4 + 0];
            out[3] = line[column * 4 + 3];
        }
    }
    // The Cairo objects go first because they draw from the FT_Face without owning it; the library
    // goes last because the face belongs to it.
    cairo_font_options_destroy(options);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(cairo_face);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return pixels;
}

// Judges flat areas strictly and edges loosely, since two rasterisers may round the coverage of an
// edge pixel differently.
TEST(Physical_font, drawn_run_matches_plain_cairo_and_freetype)
{
    const auto f = font(32);
    const auto glyphs = glyphs_of(*f, "Hamburg");
    const int width = 160;
    const int height = 48;
    // Engine colour: red 0x10, green 0x30, blue 0x80, opaque.
    const auto bitmap = f->draw_glyphs(style(0xFF803010, 0, 0), Physical_font::fill_pass, width, height, 6.25f, 35.5f,
        glyphs.data(), nullptr, false, static_cast<std::int32_t>(glyphs.size()));
    ASSERT_TRUE(bitmap);
    const double rgb[3] = { 0x10 / 255.0, 0x30 / 255.0, 0x80 / 255.0 };
    // The file path comes from the engine's own typeface, so both sides read the same outlines.
    const auto reference = reference_pixels(f->paint().typeface()->file(), glyphs, 32, 6.25, 35.5, width, height, rgb);
    ASSERT_EQ(reference.size(), bitmap->byte_size());
    int inked = 0;
    int edges = 0;
    int edges_off = 0;
    for (std::size_t i = 0; i < reference.size(); i += 4) {
        const std::uint8_t ours = bitmap->pixels()[i + 3];
        const std::uint8_t theirs = reference[i + 3];
        inked += theirs == 255 ? 1 : 0;
        // Both alphas must be fully clear or fully opaque. A pixel clear on one side and opaque on
        // the other still counts as interior, so it fails the strict limit below.
        const bool interior = (ours == 0 || ours == 255) && (theirs == 0 || theirs == 255);
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(bitmap->pixels()[i + c] - reference[i + c]));
        if (interior) {
            EXPECT_LE(worst, 2) << "pixel " << i / 4;
        } else {
            ++edges;
            edges_off += worst > 16 ? 1 : 0;
        }
    }
    // Without this, two blank images would pass.
    EXPECT_GT(inked, 200);
    // At most one edge pixel in 50 may be off by more than 16: of 500 edge pixels, 10 are allowed.
    EXPECT_LE(edges_off * 50, edges) << edges_off << " of " << edges << " edge pixels differ by more than 16";
}

// Ties the two routes together: painting straight to a canvas and recording then drawing must
// agree exactly, with and without positions.
TEST(Physical_font, recorded_run_plays_back_as_painted)
{
    const auto f = font(24);
    const auto glyphs = glyphs_of(*f, "Wave");
    // Four x and y pairs, one for each glyph of the word.
    const float positions[] = { 0, 0, 22, 2, 40, -1, 55, 0 };
    const Text_style haloed = style(0xFF202020, 1.5f, 0xFFFFFFFF);
    for (const bool positioned : { false, true }) {
        Kit::Bitmap painted;
        ASSERT_TRUE(painted.allocate(100, 40));
        Kit::Canvas canvas(painted);
        f->paint_glyphs(canvas, haloed, halo_and_fill, 8, 28, glyphs.data(), positioned ? positions : nullptr,
            positioned, static_cast<std::int32_t>(glyphs.size()));
        Display_list list;
        // The arguments match those of the paint call, with the group number added, so a
        // difference in pixels can only come from recording or playback.
        f->record_glyphs(list, haloed, halo_and_fill, 8, 28, glyphs.data(), positioned ? positions : nullptr,
            positioned, static_cast<std::int32_t>(glyphs.size()), 3);
        Kit::Bitmap played;
        ASSERT_TRUE(played.allocate(100, 40));
        Kit::Canvas target(played);
        Display_list::draw(list, 0, target, 0);
        EXPECT_EQ(std::memcmp(painted.pixels(), played.pixels(), painted.byte_size()), 0) << positioned;
        // The halo shows: white pixels around the dark fill.
        bool white = false;
        for (int y = 0; y < 40 && !white; ++y)
            for (int x = 0; x < 100 && !white; ++x)
                white = painted.pixel(x, y) == 0xFFFFFFFFu;
        EXPECT_TRUE(white);
    }
}

} // namespace glyph_drawing_test
