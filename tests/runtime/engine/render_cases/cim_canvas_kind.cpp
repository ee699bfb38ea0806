// Kind "cim/canvas": a CIM symbol drawn on geometries through the canvas
// draw helper. Members: "symbol" (CIM JSON), "geometry" (geometry JSON, or an
// array of them drawn in order), "overrides" (array of {name, kind, value}),
// "symbol_scale" (default 1), "override_colour" (straight RGBA, default
// [0, 0, 0, 0]: the symbol's own colours), and on the "display_list" path
// "selected" (default false) and "highlight" ({"colour": straight RGBA,
// "width": points}; the glow radius is the width in pixels).
// Paths: "canvas" draws on the canvas at once, "display_list" records into a
// display list and plays it back onto the canvas, "gpu" draws on the canvas
// and takes the result through a texture and the GL device.
#include "device_path.h"
#include "kinds.h"

#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Geometry.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include <functional>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

// Reads one geometry and turns both a failed import and a null result into a Case_error, so
// callers never get a null pointer.
std::shared_ptr<Geometry::Geometry> geometry_of(const JSON_value& value)
{
    if (value.get_type() != Common::value_object)
        throw Case_error("\"geometry\" is neither an object nor an array of objects");
    std::shared_ptr<Geometry::Geometry> geometry;
    try {
        geometry = Geometry::Operator_import_from_JSON::local()->execute(0, 0, value, nullptr);
    } catch (const Common::Exception& e) {
        throw Case_error(std::string("\"geometry\" does not read: ") + e.what());
    }
    if (!geometry)
        throw Case_error("\"geometry\" holds no geometry");
    return geometry;
}

// Gathers the members of each entry before setting anything, because the value can be interpreted
// only once the kind is known and the members may come in any order.
std::shared_ptr<Cim_rasterizer::Overrides> overrides_of(const JSON_value& value)
{
    if (value.get_type() != Common::value_array)
        throw Case_error("\"overrides\" is not an array");
    auto overrides = Cim_rasterizer::Overrides::create();
    const auto& array = static_cast<const Common::JSON_array&>(value);
    for (std::size_t i = 0; i < array.size(); ++i) {
        const auto& entry = *array.get_value(i);
        if (entry.get_type() != Common::value_object)
            throw Case_error("an override is not an object");
        std::string name;
        int kind = 0;
        std::shared_ptr<JSON_value> held;
        // Flags record presence, since an empty name and a kind of 0 could not be told apart from
        // the initial values.
        bool named = false;
        bool kinded = false;
        Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(entry));
        while (it.next()) {
            const auto& key = it.current_key();
            if (key == "name" && it.current()->get_type() == Common::value_string) {
                name = static_cast<const Common::JSON_string&>(*it.current()).value();
                named = true;
            } else if (key == "kind") {
                kind = static_cast<int>(number_of(*it.current(), "override \"kind\""));
                kinded = true;
            } else if (key == "value") {
                held = it.current();
            } else {
                throw Case_error("unknown override member \"" + key + "\"");
            }
        }
        if (!named || !kinded || !held)
            throw Case_error("an override needs \"name\", \"kind\" and \"value\"");
        // The kind decides how the value is read: text takes a string, the two rotations take a
        // number. A text override holding anything but a string ends in the throw below.
        if (kind == Cim_rasterizer::Overrides::text && held->get_type() == Common::value_string)
            overrides->set_text(name, static_cast<const Common::JSON_string&>(*held).value());
        else if (kind == Cim_rasterizer::Overrides::symbol_rotation
            || kind == Cim_rasterizer::Overrides::marker_rotation)
            overrides->set_double(name, kind, number_of(*held, "override \"value\""));
        else
            throw Case_error("override kind " + std::to_string(kind) + " with this value is not supported");
    }
    return overrides;
}

// The engine colour of straight RGBA: red in the low byte, alpha in the high.
std::uint32_t engine_colour(const std::array<std::uint8_t, 4>& rgba)
{
    // Each byte is widened before it is shifted; otherwise an alpha of 128 or more would be
    // shifted into the sign bit of an int. Opaque red [255, 0, 0, 255] gives 0xFF0000FF.
    return static_cast<std::uint32_t>(rgba[0]) | static_cast<std::uint32_t>(rgba[1]) << 8
        | static_cast<std::uint32_t>(rgba[2]) << 16 | static_cast<std::uint32_t>(rgba[3]) << 24;
}

// The selection highlight of a case: colour and width in points.
struct Case_highlight
{
    // The defaults mean no highlight: not selected, a colour of 0 and a width of 0.
    bool selected = false;
    std::uint32_t colour = 0;
    double width = 0;
};

// Reads both members together, since "selected" may stand without "highlight" and the other way
// round.
Case_highlight highlight_of(const Render_case& c)
{
    Case_highlight highlight;
    const auto selected = c.member("selected");
    const auto json = c.member("highlight");
    // The mere presence of either member is refused on the other paths, even "selected": false, so
    // a case cannot ask for something that would have no effect.
    if ((selected || json) && c.path != "display_list")
        throw Case_error("\"selected\" and \"highlight\" are drawn on the \"display_list\" path only");
    if (selected) {
        if (selected->get_type() != Common::value_bool)
            throw Case_error("\"selected\" is not a boolean");
        highlight.selected = selected->to_string() == "true";
    }
    if (!json)
        return highlight;
    if (json->get_type() != Common::value_object)
        throw Case_error("\"highlight\" is not an object");
    // Zero is a valid colour and a valid width, so presence is tracked apart from the values.
    bool coloured = false;
    bool wide = false;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(*json));
    while (it.next()) {
        const auto& key = it.current_key();
        if (key == "colour") {
            highlight.colour = engine_colour(rgba_of(*it.current(), "highlight \"colour\""));
            coloured = true;
        } else if (key == "width") {
            highlight.width = number_of(*it.current(), "highlight \"width\"");
            wide = true;
        } else {
            throw Case_error("unknown highlight member \"" + key + "\"");
        }
    }
    if (!coloured || !wide)
        throw Case_error("\"highlight\" needs \"colour\" and \"width\"");
    return highlight;
}

} // namespace

// A single geometry comes back as a list of one, so callers have one form to loop over. Array
// order is kept, and one unreadable entry fails the whole list.
std::vector<std::shared_ptr<Geometry::Geometry>> geometries_of(const JSON_value& value)
{
    std::vector<std::shared_ptr<Geometry::Geometry>> geometries;
    if (value.get_type() == Common::value_array) {
        const auto& array = static_cast<const Common::JSON_array&>(value);
        for (std::size_t i = 0; i < array.size(); ++i)
            geometries.push_back(geometry_of(*array.get_value(i)));
    } else {
        geometries.push_back(geometry_of(value));
    }
    return geometries;
}

// Returns a symbol that is never null; each way of failing becomes a Case_error that names the
// member.
std::shared_ptr<Cim_rasterizer::Symbol> case_symbol(const Render_case& c)
{
    // Comes before the symbol is read, so that the reading finds the rasterizer set up.
    Cim_rasterizer::initialize_cim_rasterizer();
    const auto symbol_json = c.member("symbol");
    if (!symbol_json)
        throw Case_error("missing member \"symbol\"");
    if (symbol_json->get_type() != Common::value_object)
        throw Case_error("\"symbol\" is not an object");
    std::shared_ptr<Cim_rasterizer::Symbol> symbol;
    try {
        symbol = read_case_symbol(*symbol_json);
    } catch (const std::exception& e) {
        throw Case_error(std::string("\"symbol\" does not read: ") + e.what());
    }
    if (!symbol)
        throw Case_error("\"symbol\" reads as null");
    return symbol;
}

// Reads the symbol, geometries and overrides before any drawing starts, so a malformed one throws
// with the bitmap untouched.
void render_cim_canvas(const Render_case& c, Kit::Bitmap& image)
{
    const auto symbol = case_symbol(c);
    const auto geometry_json = c.member("geometry");
    if (!geometry_json)
        throw Case_error("missing member \"geometry\"");
    const auto geometries = geometries_of(*geometry_json);
    std::shared_ptr<Cim_rasterizer::Overrides> overrides;
    if (const auto json = c.member("overrides"))
        overrides = overrides_of(*json);
    draw_with_canvas_helper(c, image, symbol->name == "__slss_null__", [&](Map_renderer::Canvas_draw_helper& helper) {
        // The same overrides apply to each geometry; the pointer is null when the case has no
        // "overrides".
        for (const auto& geometry : geometries)
            helper.draw_symbol(symbol, geometry, overrides.get());
    });
}

// Does the set-up and the path handling around a drawing callback, which only has to issue draw
// calls on the helper it is given. The callback runs exactly once, with the target already set.
void draw_with_canvas_helper(const Render_case& c, Kit::Bitmap& image, bool null_outline,
    const std::function<void(Map_renderer::Canvas_draw_helper&)>& draw)
{
    double symbol_scale = 1;
    if (const auto json = c.member("symbol_scale")) {
        symbol_scale = number_of(*json, "\"symbol_scale\"");
        // The negated form refuses NaN as well as values outside the range.
        if (!(symbol_scale > 0 && symbol_scale <= 100))
            throw Case_error("\"symbol_scale\" outside (0, 100]");
    }
    std::uint32_t override_colour = 0;
    if (const auto json = c.member("override_colour"))
        override_colour = engine_colour(rgba_of(*json, "\"override_colour\""));
    const auto highlight = highlight_of(c);

    // Geometry units onto pixels: u units a pixel, row 0 at the top.
    const double u = (c.view[2] - c.view[0]) / c.width;
    Map_renderer::Canvas_draw_helper helper(c.antialias);
    // Geometry units per point. With a view of 200 units over 100 pixels at 96 dpi, u is 2 and
    // this is 2.667; dividing 100 units by it gives 37.5 points, and the device scale of 1.333
    // turns those into 50 pixels, the same as 100 / u.
    helper.reference_scale = u * c.dpi / 72;
    helper.origin_x = c.view[0];
    helper.origin_y = c.view[1];
    helper.device_scale_x = c.dpi / 72;
    // Negative because geometry y grows upwards and rows grow downwards. Together with the offset
    // of the full height, the view's bottom edge falls at y = height and its top edge at 0.
    helper.device_scale_y = -c.dpi / 72;
    helper.device_offset_x = 0;
    helper.device_offset_y = c.height;
    helper.device_dirty = true;
    helper.symbol_scale = symbol_scale;
    helper.null_outline = null_outline;
    helper.override_colour = override_colour;
    // A selected item's fills enter the highlight as well as its strokes.
    helper.item_selected = highlight.selected;
    helper.highlight_fills = highlight.selected;
    helper.highlight_colour = highlight.colour;
    helper.highlight_width = static_cast<float>(highlight.width);
    const auto canvas = std::make_shared<Kit::Canvas>(image);
    helper.set_target(canvas);
    // Set on this path alone, so the test of the pointer after drawing is also a test of the path.
    if (c.path == "display_list")
        helper.display_list = std::make_shared<Map_renderer::Display_list>();
    draw(helper);
    // The target is released before playback; the local canvas pointer keeps the canvas alive for
    // it.
    helper.clear_target();
    if (helper.display_list) {
        // Points to pixels: a width of 3 at 96 dpi gives a radius of 4. Without a "highlight" both
        // the radius and the colour are 0.
        const auto radius = static_cast<float>(highlight.width * c.dpi / 72);
        Map_renderer::Display_list::draw(*helper.display_list, radius, *canvas, highlight.colour);
    }
    // Comes last, because it takes the finished pixels in the bitmap as its input and writes its
    // result over them.
    if (c.path == "gpu")
        draw_through_the_device(image);
}

} // namespace Render_cases
