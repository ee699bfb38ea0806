/*
 * Draws a case's text independently of the engine and compares the engine's image with that
 * drawing. The "hb_view" JSON is parsed into a Reference, each line is shaped by HarfBuzz into
 * glyph positions in pixels, and Cairo paints them at the place computed from the anchor, the
 * alignment and the font's metrics. The check draws twice, with and without the halo: the first
 * drawing supplies the expected box and colours, the second tells which pixels lie inside glyph
 * stems. Malformed cases throw Case_error, whereas differences between the images are collected as
 * failure texts.
 */
#include "hb_view_reference.h"

#include "cairo_reference.h"
#include "image_comparison.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Typeface.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

// One line of text in UTF-8, which is how shape hands it to HarfBuzz. A line without "direction"
// or "script" is shaped left to right as Latin.
struct Line
{
    std::string text;
    bool right_to_left = false;
    std::string script = "Latn";
};

// The parsed request, with lengths in pixels. For horizontal, 1 centres the box on the anchor, 2
// puts its right edge there and other values its left edge. For vertical, 0 puts the bottom edge
// at the anchor, 1 the middle, 3 places it by the last baseline and other values put the top edge
// there.
struct Reference
{
    std::string font;
    double pixel_size = 0;
    double anchor_x = 0;
    double anchor_y = 0;
    int horizontal = 0;
    int vertical = 0;
    std::vector<Line> lines;
    double margin = 0;
    double angle = 0;
    std::array<std::uint8_t, 4> rgba {};
    bool halo = false;
    double halo_width = 0;
    std::array<std::uint8_t, 4> halo_rgba {};
};

std::string text_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_string)
        throw Case_error(what + " is not a string");
    return static_cast<const Common::JSON_string&>(value).value();
}

// Fills a Line from its JSON object. The exact string "rtl" selects right to left; other strings
// leave the line left to right.
Line line_of(const JSON_value& value)
{
    if (value.get_type() != Common::value_object)
        throw Case_error("an hb_view line is not an object");
    Line line;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(value));
    while (it.next()) {
        const auto& key = it.current_key();
        if (key == "text")
            line.text = text_of(*it.current(), "hb_view line \"text\"");
        else if (key == "direction")
            line.right_to_left = text_of(*it.current(), "hb_view line \"direction\"") == "rtl";
        else if (key == "script")
            line.script = text_of(*it.current(), "hb_view line \"script\"");
        else
            throw Case_error("unknown hb_view line member \"" + key + "\"");
    }
    return line;
}

// Parses the members in whatever order they come and checks the required ones at the end, once all
// have been seen. Unknown keys throw at both levels, the halo object included.
Reference reference_of(const JSON_value& value)
{
    if (value.get_type() != Common::value_object)
        throw Case_error("reference \"hb_view\" is not an object");
    Reference r;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(value));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "font") {
            r.font = text_of(member, "hb_view \"font\"");
        } else if (key == "pixel_size") {
            r.pixel_size = number_of(member, "hb_view \"pixel_size\"");
        } else if (key == "anchor") {
            const auto xy = numbers_of(member, 2, "hb_view \"anchor\"");
            r.anchor_x = xy[0];
            r.anchor_y = xy[1];
        } else if (key == "horizontal") {
            r.horizontal = static_cast<int>(number_of(member, "hb_view \"horizontal\""));
        } else if (key == "vertical") {
            r.vertical = static_cast<int>(number_of(member, "hb_view \"vertical\""));
        } else if (key == "lines") {
            if (member.get_type() != Common::value_array)
                throw Case_error("hb_view \"lines\" is not an array");
            const auto& array = static_cast<const Common::JSON_array&>(member);
            for (std::size_t i = 0; i < array.size(); ++i)
                r.lines.push_back(line_of(*array.get_value(i)));
        } else if (key == "margin") {
            r.margin = number_of(member, "hb_view \"margin\"");
        } else if (key == "angle") {
            r.angle = number_of(member, "hb_view \"angle\"");
        } else if (key == "rgba") {
            r.rgba = rgba_of(member, "hb_view \"rgba\"");
        } else if (key == "halo") {
            if (member.get_type() != Common::value_object)
                throw Case_error("hb_view \"halo\" is not an object");
            // The presence of the object switches the halo on. Without its members the width stays
            // 0 and the colour fully transparent.
            r.halo = true;
            Common::JSON_object_iterator halo(static_cast<const Common::JSON_object&>(member));
            while (halo.next()) {
                if (halo.current_key() == "width")
                    r.halo_width = number_of(*halo.current(), "hb_view halo \"width\"");
                else if (halo.current_key() == "rgba")
                    r.halo_rgba = rgba_of(*halo.current(), "hb_view halo \"rgba\"");
                else
                    throw Case_error("unknown hb_view halo member \"" + halo.current_key() + "\"");
            }
        } else {
            throw Case_error("unknown hb_view member \"" + key + "\"");
        }
    }
    // The negated comparison also refuses a NaN size. At least one line is required because
    // draw_reference computes lines.size() - 1 in an unsigned type, which would wrap round for an
    // empty list.
    if (r.font.empty() || !(r.pixel_size > 0) || r.lines.empty())
        throw Case_error("hb_view needs \"font\", \"pixel_size\" above 0 and \"lines\"");
    return r;
}

// A shaped line in pixels with y growing downwards as in Cairo; advance is where the pen ends and
// so the line's width without margins.
struct Shaped_line
{
    std::vector<cairo_glyph_t> glyphs; // x, y relative to the line's origin
    double advance = 0;
};

// The simple layout moves the pen by each glyph's own advance: for 7-bit
// text the reference shapes without kerning.
Shaped_line shape(hb_font_t* font, const Line& line, bool kerning)
{
    hb_buffer_t* buffer = hb_buffer_create();
    // Offset 0 and length -1 make the whole string the run to shape.
    hb_buffer_add_utf8(buffer, line.text.data(), static_cast<int>(line.text.size()), 0, -1);
    // Direction and script are set explicitly since nothing here lets HarfBuzz guess them, and
    // shaping depends on both.
    hb_buffer_set_direction(buffer, line.right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(line.script.c_str(), -1));
    hb_feature_t no_kerning {};
    // Parsed without a range, the feature covers the whole buffer. It is passed to hb_shape only
    // when kerning is off; otherwise the call gets no features and the font's defaults apply.
    hb_feature_from_string("-kern", -1, &no_kerning);
    hb_shape(font, buffer, kerning ? nullptr : &no_kerning, kerning ? 0 : 1);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    Shaped_line shaped;
    double x = 0;
    double y = 0;
    // HarfBuzz returns right-to-left runs in visual order, so the pen moves from left to right for
    // both directions.
    for (unsigned i = 0; i < count; ++i) {
        // Offsets shift a single glyph and leave the pen alone. With an advance of 640 behind it
        // and an offset of 32, a glyph lands at (640 + 32) / 64 = 10.5 pixels. HarfBuzz's y points
        // up and Cairo's down, hence the minus sign.
        shaped.glyphs.push_back(
            { infos[i].codepoint, (x + positions[i].x_offset) / 64.0, -(y + positions[i].y_offset) / 64.0 });
        x += positions[i].x_advance;
        y += positions[i].y_advance;
    }
    shaped.advance = x / 64.0;
    // The info and position arrays belong to the buffer, so it may go only after the loop has
    // copied what it needs.
    hb_buffer_destroy(buffer);
    return shaped;
}

// Decides for the text as a whole: a single byte from 0x80 up in one line selects the complex
// layout for all of them. The cast matters where char is signed, as such a byte would otherwise be
// negative and pass for 7-bit.
bool is_seven_bit(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        for (const char byte : line.text)
            if (static_cast<unsigned char>(byte) >= 0x80)
                return false;
    return true;
}

// Straight RGBA as the kit keeps it: premultiplied bytes R, G, B, A.
void draw_reference(const Reference& r, int width, int height, Kit::Bitmap& image)
{
    // The kit resolves the family name to a file, and FreeType and HarfBuzz both open that file.
    // Glyph indices from the shaper are therefore valid for the face Cairo draws with; both use
    // face index 0 and must keep doing so.
    const auto typeface = Kit::Typeface::make(r.font, 400, false);
    if (!typeface)
        throw Case_error("hb_view: no face for \"" + r.font + "\"");
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, typeface->file().c_str(), 0, &face) != 0)
        throw Case_error("hb_view: FreeType does not open " + typeface->file());
    // At 72 dpi a point is a pixel, so 12.5 pixels are passed as 800 in 26.6 units. A width of 0
    // means the same as the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(r.pixel_size * 64)), 72, 72);
    // Shaped as hb-view shapes: HarfBuzz's own OpenType functions on the
    // face's file, in 26.6 units of the pixel size.
    hb_blob_t* blob = hb_blob_create_from_file(typeface->file().c_str());
    hb_face_t* hb_face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(hb_face);
    const int units = static_cast<int>(std::lround(r.pixel_size * 64));
    // With this scale HarfBuzz reports positions in 1/64 pixel, which is what the division by 64
    // in shape relies on.
    hb_font_set_scale(font, units, units);
    // The font keeps its own reference to the face, and the face to the blob; these two calls drop
    // just the references held here.
    hb_face_destroy(hb_face);
    hb_blob_destroy(blob);

    // The box of the lines as the layouts place them: the margin around,
    // line widths including it, the first baseline at margin + ascent.
    const double scale = r.pixel_size / face->units_per_EM;
    // Font units become pixels: an ascender of 1900 in a face of 2048 units per em is 1900 * 16 /
    // 2048 = 14.84 pixels at size 16.
    const double ascent = face->ascender * scale;
    const double descent = face->descender * scale; // negative
    const double line_height = face->height * scale;
    // The simple layout starts its first line at the margin, the complex
    // layout every line at 0.
    const bool simple = is_seven_bit(r.lines);
    std::vector<Shaped_line> shaped;
    double widest = 0;
    for (const Line& line : r.lines) {
        shaped.push_back(shape(font, line, !simple));
        widest = std::max(widest, shaped.back().advance + 2 * r.margin);
    }
    // Two lines with line height 20, ascent 15, descent -5 and margin 2 make 20 + 15 + 5 + 4 = 44
    // pixels. Their baselines lie 17 and 37 below the top.
    const double box_height = static_cast<double>(r.lines.size() - 1) * line_height + ascent - descent + 2 * r.margin;
    const double along = r.horizontal == 1 ? widest / 2 : r.horizontal == 2 ? widest : 0;
    // Distance from the top of the box to the anchor. In the example above code 3 gives 44 - 5 =
    // 39, the last baseline at 37 plus the margin of 2.
    const double down = r.vertical == 0 ? box_height
        : r.vertical == 1               ? box_height / 2
        : r.vertical == 3               ? box_height + descent
                                        : 0;
    const double left = r.anchor_x - along;
    const double top = r.anchor_y - down;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Hinting is off here and in the font options below, because hinted outlines would no longer
    // fit the unhinted advances from the shaper.
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    cairo_set_font_face(cr, cairo_face);
    cairo_set_font_size(cr, r.pixel_size);
    // Unhinted outlines at the shaper's fractional positions, grey coverage.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // Cairo rotates about the user-space origin, so the anchor is moved there and back again. With
    // y pointing down, a positive angle turns clockwise.
    cairo_translate(cr, r.anchor_x, r.anchor_y);
    cairo_rotate(cr, r.angle * M_PI / 180);
    cairo_translate(cr, -r.anchor_x, -r.anchor_y);
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const double line_width = shaped[i].advance + 2 * r.margin;
        double x = left + (i == 0 && simple ? r.margin : 0);
        // Aligns shorter lines within the widest: for a widest line of 100 and a line of 60,
        // centring adds 20 and right alignment 40.
        if (r.horizontal == 1)
            x += (widest - line_width) / 2;
        else if (r.horizontal == 2)
            x += widest - line_width;
        const double y = top + r.margin + ascent + static_cast<double>(i) * line_height;
        // Works on a copy, moving the glyphs from the line's own origin to image coordinates; the
        // rotation is applied by Cairo's matrix.
        std::vector<cairo_glyph_t> glyphs = shaped[i].glyphs;
        for (cairo_glyph_t& glyph : glyphs) {
            glyph.x += x;
            glyph.y += y;
        }
        // One glyph at a time, as positioned runs are painted: where joined
        // glyphs (or their halos) overlap, their edges compose one over the
        // other. The halos of a line go first, then its glyphs.
        if (r.halo) {
            cairo_set_source_rgba(
                cr, r.halo_rgba[0] / 255.0, r.halo_rgba[1] / 255.0, r.halo_rgba[2] / 255.0, r.halo_rgba[3] / 255.0);
            // The stroke is centred on the outline, so a width of 4 reaches 2 pixels outside the
            // glyph. The inner half is painted over by the fill that follows.
            cairo_set_line_width(cr, r.halo_width);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (const cairo_glyph_t& glyph : glyphs) {
                cairo_new_path(cr);
                cairo_glyph_path(cr, &glyph, 1);
                cairo_stroke(cr);
            }
        }
        cairo_set_source_rgba(cr, r.rgba[0] / 255.0, r.rgba[1] / 255.0, r.rgba[2] / 255.0, r.rgba[3] / 255.0);
        for (const cairo_glyph_t& glyph : glyphs)
            cairo_show_glyphs(cr, &glyph, 1);
    }
    // The pixels must be copied out before the surface is destroyed.
    copy_cairo_surface(surface, image);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(cairo_face);
    hb_font_destroy(font);
    // The face and its library stay: Cairo may keep the face in its font
    // caches until the runner exits.
}

// Tells whether a pixel is safely inside a stem, away from antialiased edges: alpha 255 and all
// eight neighbours identical. Pixels on the image border never qualify, as some of their
// neighbours do not exist.
bool opaque_around(const Kit::Bitmap& image, int x, int y)
{
    if (x < 1 || y < 1 || x + 1 >= image.width() || y + 1 >= image.height())
        return false;
    const std::uint32_t centre = image.pixel(x, y);
    if ((centre >> 24) != 0xFF)
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) != centre)
                return false;
    return true;
}

} // namespace

// The result says whether a reference was found and compared, not whether the image matched; a
// mismatch is reported through failures alone. Both references are drawn at the case's size, and
// image must have that size too because it is read at the same coordinates.
bool check_hb_view_reference(
    const Render_case& c, const Kit::Bitmap& image, std::vector<std::string>& failures, Kit::Bitmap& drawn)
{
    if (!c.reference)
        return false;
    // Holding the value by shared pointer keeps it usable after the loop over the keys.
    std::shared_ptr<JSON_value> json;
    Common::JSON_object_iterator keys(*c.reference);
    while (keys.next())
        if (keys.current_key() == "hb_view")
            json = keys.current();
    if (!json)
        return false;
    const Reference reference = reference_of(*json);
    draw_reference(reference, c.width, c.height, drawn);
    // The stems are the glyphs' own fill: drawn again without the halo,
    // whose edges over the fill's would count otherwise.
    Reference glyphs_only = reference;
    glyphs_only.halo = false;
    Kit::Bitmap stems_drawn;
    draw_reference(glyphs_only, c.width, c.height, stems_drawn);
    const Ink_box want = ink_box(drawn, 1);
    const Ink_box got = ink_box(image, 1);
    // Without ink on one side the box edges carry no meaning, so this is reported as the only
    // failure.
    if (want.empty() || got.empty()) {
        failures.push_back("hb_view reference: no ink in the reference or the image");
        return true;
    }
    // Edges are whole pixel indices: 10 against 11 passes, 10 against 12 fails. Each of the four
    // sides is tested by itself, so a shift and a change of size are both caught.
    if (std::abs(want.left - got.left) > 1 || std::abs(want.top - got.top) > 1 || std::abs(want.right - got.right) > 1
        || std::abs(want.bottom - got.bottom) > 1)
        failures.push_back("hb_view reference: ink box (" + std::to_string(got.left) + ", " + std::to_string(got.top)
            + ")-(" + std::to_string(got.right) + ", " + std::to_string(got.bottom) + ") is not the reference's ("
            + std::to_string(want.left) + ", " + std::to_string(want.top) + ")-(" + std::to_string(want.right) + ", "
            + std::to_string(want.bottom) + ") within a pixel");
    int stems = 0;
    int differing = 0;
    std::string first;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            // The drawing without halo only selects the pixel; the colour expected there comes
            // from the full drawing.
            if (!opaque_around(stems_drawn, x, y))
                continue;
            ++stems;
            if (image.pixel(x, y) == drawn.pixel(x, y))
                continue;
            // Every difference is counted, but only the first in row order is described, which
            // keeps the message short.
            if (differing++ == 0) {
                char at[96];
                std::snprintf(
                    at, sizeof at, " (first at (%d, %d): %08x, not %08x)", x, y, image.pixel(x, y), drawn.pixel(x, y));
                first = at;
            }
        }
    // Having nothing to compare counts as a failure, since text too thin to fill a 3 × 3 block
    // would otherwise pass without a single colour being checked.
    if (stems == 0)
        failures.push_back("hb_view reference: no glyph stem pixels to compare");
    else if (differing > 0)
        failures.push_back("hb_view reference: " + std::to_string(differing) + " of " + std::to_string(stems)
            + " pixels inside the glyph stems differ in colour" + first);
    return true;
}

} // namespace Render_cases
