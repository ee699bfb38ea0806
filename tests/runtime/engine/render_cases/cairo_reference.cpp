/*
 * Draws a case's expected image with Cairo from the list of fill and stroke operations in its
 * reference. The background is painted first, then each operation is parsed in full, its paths are
 * added to the context and it is drawn over what is already there. At the end the surface's pixels
 * are copied into the kit's bitmap. Malformed operations end in a Case_error, while a case without
 * a Cairo list just yields false.
 */
#include "cairo_reference.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "hal/kit/Bitmap.h"

#include <cairo.h>

#include <cstring>
#include <memory>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

// One deleter with an overload for each handle, so both unique_ptr types can share it.
struct Cairo_deleter
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

std::string word_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_string)
        throw Case_error(what + " is not a string");
    return static_cast<const Common::JSON_string&>(value).value();
}

// Appends each path as a subpath of its own, since the first point is a move and the rest are
// lines. Nothing is drawn here, so all paths of an operation are filled or stroked together.
void add_paths(cairo_t* cr, const JSON_value& value, bool closed)
{
    const auto& paths = json_array_of(value, "reference \"paths\"");
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const auto& points = json_array_of(*paths.get_value(p), "reference path");
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto xy = numbers_of(*points.get_value(i), 2, "reference point");
            if (i == 0)
                cairo_move_to(cr, xy[0], xy[1]);
            else
                cairo_line_to(cr, xy[0], xy[1]);
        }
        if (closed)
            cairo_close_path(cr);
    }
}

void draw_operation(cairo_t* cr, const Common::JSON_object& operation)
{
    std::string op;
    std::shared_ptr<JSON_value> paths;
    // An operation that leaves members out is drawn in opaque black, 1 wide, with butt caps and
    // mitred joins.
    std::vector<double> rgba { 0, 0, 0, 255 };
    double width = 1;
    double miter_limit = 4;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
    cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
    // -1 means the member was not given; the default then depends on the operation, which may be
    // read later than this key.
    int closed = -1;
    Common::JSON_object_iterator it(operation);
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& value = *it.current();
        if (key == "op") {
            op = word_of(value, "reference \"op\"");
        } else if (key == "paths") {
            // Keeps shared ownership, because the paths are used only after the loop, when all the
            // other members are known.
            paths = it.current();
        } else if (key == "rgba") {
            rgba = numbers_of(value, 4, "reference \"rgba\"");
        } else if (key == "width") {
            width = number_of(value, "reference \"width\"");
        } else if (key == "miter_limit") {
            miter_limit = number_of(value, "reference \"miter_limit\"");
        } else if (key == "closed") {
            if (value.get_type() != Common::value_bool)
                throw Case_error("reference \"closed\" is not a boolean");
            closed = value.to_string() == "true";
        } else if (key == "cap") {
            const auto word = word_of(value, "reference \"cap\"");
            // An unknown word falls through to butt here and is refused by the check that follows.
            cap = word == "round"  ? CAIRO_LINE_CAP_ROUND
                : word == "square" ? CAIRO_LINE_CAP_SQUARE
                                   : CAIRO_LINE_CAP_BUTT;
            if (word != "round" && word != "square" && word != "butt")
                throw Case_error("reference cap \"" + word + "\" is unknown");
        } else if (key == "join") {
            const auto word = word_of(value, "reference \"join\"");
            join = word == "round" ? CAIRO_LINE_JOIN_ROUND
                : word == "bevel"  ? CAIRO_LINE_JOIN_BEVEL
                                   : CAIRO_LINE_JOIN_MITER;
            if (word != "round" && word != "bevel" && word != "miter")
                throw Case_error("reference join \"" + word + "\" is unknown");
        } else {
            throw Case_error("unknown reference member \"" + key + "\"");
        }
    }
    if ((op != "fill" && op != "stroke") || !paths)
        throw Case_error("a reference operation needs \"op\" (fill or stroke) and \"paths\"");
    const bool stroke = op == "stroke";
    cairo_new_path(cr);
    // Without "closed", a fill closes its paths and a stroke leaves them open; an explicit true or
    // false wins for both.
    add_paths(cr, *paths, closed < 0 ? !stroke : closed == 1);
    cairo_set_source_rgba(cr, rgba[0] / 255, rgba[1] / 255, rgba[2] / 255, rgba[3] / 255);
    if (stroke) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, cap);
        cairo_set_line_join(cr, join);
        cairo_set_miter_limit(cr, miter_limit);
        cairo_stroke(cr);
    } else {
        // Under the winding rule an inner path makes a hole only if it runs against the outer one;
        // in the same direction the overlap stays filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
}

} // namespace

void copy_cairo_surface(cairo_surface_t* surface, Kit::Bitmap& image)
{
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // Cairo's native words (alpha high, blue low) to the kit's bytes R, G, B, A.
    if (!image.allocate(width, height))
        throw Case_error("no memory for the reference image");
    const auto* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by the stride, which Cairo may make longer than width · 4; the bitmap's
    // rows are addressed as tightly packed.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Reading a whole word and shifting gives the same channels on either byte order:
            // 0x80402010 becomes R 0x40, G 0x20, B 0x10, A 0x80. The colours stay premultiplied by
            // alpha as Cairo stores them, so half-transparent red arrives as about (128, 0, 0,
            // 128).
            std::uint32_t word;
            std::memcpy(&word, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
            auto* p = image.pixels() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>(word >> 16);
            p[1] = static_cast<std::uint8_t>(word >> 8);
            p[2] = static_cast<std::uint8_t>(word);
            p[3] = static_cast<std::uint8_t>(word >> 24);
        }
    }
}

// Returns false with the image untouched when the case has no reference or the reference has no
// "cairo" member.
bool draw_cairo_reference(const Render_case& c, Kit::Bitmap& image)
{
    if (!c.reference)
        return false;
    std::shared_ptr<JSON_value> operations;
    Common::JSON_object_iterator it(*c.reference);
    // The kind table has checked the keys; other references are drawn by
    // their own checks.
    while (it.next()) {
        if (it.current_key() == "cairo")
            operations = it.current();
    }
    if (!operations)
        return false;
    std::unique_ptr<cairo_surface_t, Cairo_deleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height));
    // Declared after the surface, so the context is destroyed before it.
    std::unique_ptr<cairo_t, Cairo_deleter> cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), c.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(
        cr.get(), c.background[0] / 255.0, c.background[1] / 255.0, c.background[2] / 255.0, c.background[3] / 255.0);
    // SOURCE writes the background's colour and alpha as they are, replacing what is there. OVER
    // is then restored so that the operations blend with it.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    const auto& list = json_array_of(*operations, "reference \"cairo\"");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& operation = *list.get_value(i);
        if (operation.get_type() != Common::value_object)
            throw Case_error("a reference operation is not an object");
        draw_operation(cr.get(), static_cast<const Common::JSON_object&>(operation));
    }
    copy_cairo_surface(surface.get(), image);
    return true;
}

} // namespace Render_cases
