/*
 * Exercises the line, fill and marker symbols mostly by feeding them JSON, then looking at their
 * getters, at the text they write back and at the rasterizer symbol they build. A symbol answers
 * two rasterizer forms: index 0 is the drawn one, and index 1 is a hit form whose colours are made
 * opaque. Both are cached inside the symbol, so the clone and assignment checks have to build a
 * form first and ask about the cache afterwards. Expected JSON and error texts are compared byte
 * for byte, so member order, number format and wording are all part of what is fixed here.
 */
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

namespace simple_symbols_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Cim = Vexa_runtimecore::Cim_rasterizer;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::JSON_parser;

// The parser lives only for this call, while the returned symbol goes on being used after it. The
// result can be null for a text that names no known type, and most callers cast and dereference it
// unchecked, so their texts must carry a valid type.
std::shared_ptr<Mr::Symbol> read(const std::string& text)
{
    JSON_parser parser(text);
    return Mr::read_symbol(parser);
}

// Catches only Invalid_argument_exception; another exception type passes through and fails the
// test by itself. An action that does not throw yields "no error", which then shows up in the
// failed comparison.
template <typename Action>
std::string message_of(Action&& action)
{
    try {
        action();
    } catch (const Invalid_argument_exception& error) {
        return error.message();
    }
    return "no error";
}

TEST(Simple_symbols_test, defaults)
{
    const Mr::Simple_line_symbol line;
    EXPECT_EQ(line.color(), Mr::opaque_red);
    EXPECT_EQ(line.width(), 1.0f);
    EXPECT_EQ(line.style(), Mr::Simple_line_symbol::solid);
    EXPECT_EQ(line.aux_value(), 1.0);
    EXPECT_TRUE(line.aux_flag());
    const Mr::Simple_fill_symbol fill;
    // A fill starts with the default-constructed colour, unlike the line and the marker, which
    // start opaque red.
    EXPECT_EQ(fill.color(), Mr::Color());
    EXPECT_EQ(fill.style(), Mr::Simple_fill_symbol::solid);
    EXPECT_EQ(fill.outline(), nullptr);
    EXPECT_TRUE(fill.aux_flag());
    const Mr::Simple_marker_symbol marker;
    EXPECT_EQ(marker.color(), Mr::opaque_red);
    EXPECT_EQ(marker.width(), 8.0f);
    EXPECT_EQ(marker.height(), 8.0f);
    EXPECT_EQ(marker.style(), Mr::Simple_marker_symbol::circle);
    EXPECT_EQ(marker.halo_flag(), 1);
    EXPECT_FALSE(marker.aux_flag());
}

TEST(Simple_symbols_test, style_texts_read_and_write_back)
{
    // The position in each of these arrays is the expected style code, so the entries can't be
    // sorted or regrouped. For example "vexaSLSDot" at index 3 must read as style 3.
    const char* const line_styles[]
        = { "vexaSLSDash", "vexaSLSDashDot", "vexaSLSDashDotDot", "vexaSLSDot", "vexaSLSNull", "vexaSLSSolid" };
    for (int code = 0; code < 6; ++code) {
        // The text is both the input and the expected output. Its members therefore stand in the
        // writer's order, and whole numbers such as the width 2 have no decimal point.
        const std::string text
            = std::string(R"({"type":"vexaSLS","style":")") + line_styles[code] + R"(","color":[1,2,3,255],"width":2})";
        const auto line = std::static_pointer_cast<Mr::Simple_line_symbol>(read(text));
        EXPECT_EQ(line->style(), code);
        // The flag follows the style that was read: it is down for the null style and up for the
        // other five.
        EXPECT_EQ(line->aux_flag(), code != Mr::Simple_line_symbol::null);
        EXPECT_EQ(line->write_json(), text);
    }
    const char* const fill_styles[] = { "vexaSFSBackwardDiagonal", "vexaSFSCross", "vexaSFSDiagonalCross",
        "vexaSFSForwardDiagonal", "vexaSFSHorizontal", "vexaSFSNull", "vexaSFSSolid", "vexaSFSVertical" };
    for (int code = 0; code < 8; ++code) {
        // No outline is given here, and the equality below also shows that a fill without one
        // writes no outline member.
        const std::string text
            = std::string(R"({"type":"vexaSFS","style":")") + fill_styles[code] + R"(","color":[0,0,0,0]})";
        const auto fill = std::static_pointer_cast<Mr::Simple_fill_symbol>(read(text));
        EXPECT_EQ(fill->style(), code);
        EXPECT_EQ(fill->write_json(), text);
    }
    const char* const marker_styles[]
        = { "vexaSMSCircle", "vexaSMSCross", "vexaSMSDiamond", "vexaSMSSquare", "vexaSMSX", "vexaSMSTriangle" };
    for (int code = 0; code < 6; ++code) {
        // Size, angle and both offsets must be spelled out, since the marker writes them even when
        // they are zero; leaving one out would make the written text longer than the input.
        const std::string text = std::string(R"({"type":"vexaSMS","style":")") + marker_styles[code]
            + R"(","color":[0,0,0,0],"size":8,"angle":0,"xoffset":0,"yoffset":0})";
        const auto marker = std::static_pointer_cast<Mr::Simple_marker_symbol>(read(text));
        EXPECT_EQ(marker->style(), code);
        EXPECT_EQ(marker->write_json(), text);
    }
}

TEST(Simple_symbols_test, unknown_style_texts_and_codes_throw_the_class_texts)
{
    // A style text counts only within its own class: the fill's solid style is unknown to a line.
    EXPECT_EQ(message_of([] { read(R"({"type":"vexaSLS","style":"vexaSFSSolid"})"); }),
        "Invalid JSON. simpleLineSymbol type unknown");
    EXPECT_EQ(message_of([] { read(R"({"type":"vexaSFS","style":"solid"})"); }),
        "Invalid JSON. simapleFillSymbol type unknown");
    EXPECT_EQ(message_of([] { read(R"({"type":"vexaSMS","style":"vexaSMSStar"})"); }),
        "Invalid JSON. simpleMarkerSymbol type unknown");
    Mr::Simple_fill_symbol fill;
    // The setter accepts any number, and the refusal comes only when the style has to be turned
    // into text. Codes 0 to 7 are valid for a fill, so 8 is the first one past the end.
    fill.set_style(8);
    EXPECT_EQ(message_of([&] { fill.write_json(); }), "Invalid JSON. style unknown");
    // The other end of the range, reached through the constructor, which does not refuse the code
    // either.
    Mr::Simple_line_symbol line(Mr::opaque_red, 1, -1);
    EXPECT_EQ(message_of([&] { line.write_json(); }), "Invalid JSON. style unknown");
}

TEST(Simple_symbols_test, null_line_converts_to_a_named_solid_line)
{
    // The alpha of 40 is chosen to tell the two forms apart: the drawn one must keep it, the hit
    // form must replace it with 255.
    const auto line = read(R"({"type":"vexaSLS","style":"vexaSLSNull","color":[10,20,30,40],"width":2})");
    EXPECT_FALSE(line->aux_flag());
    const auto drawn = line->rasterizer_symbol(0);
    // The name is what sets a null line's drawn form apart, because its layer is an ordinary solid
    // stroke. The hit form further down carries no name.
    EXPECT_EQ(drawn->name, "__slss_null__");
    ASSERT_EQ(drawn->get_layer_count(), 1u);
    const auto stroke = std::dynamic_pointer_cast<Cim::Stroke_layer>(drawn->get_layer(0))->get_stroke();
    EXPECT_EQ(stroke->color, Mr::Color(10, 20, 30, 40).value);
    EXPECT_EQ(stroke->width, 2.0);
    // A solid stroke has no geometric effect, whereas a dotted one carries one, as the fill
    // outline test shows.
    EXPECT_EQ(drawn->get_layer(0)->get_geometric_effect_count(), 0u);
    const auto hit = line->rasterizer_symbol(1);
    ASSERT_EQ(hit->get_layer_count(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Cim::Stroke_layer>(hit->get_layer(0))->get_stroke()->color,
        Mr::Color(10, 20, 30, 255).value);
    EXPECT_EQ(hit->name, "");
}

TEST(Simple_symbols_test, marker_size_and_numbers_are_written_with_three_digits)
{
    // The C locale's decimal point whatever the process runs in.
    const char* const locale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Colour and style are left out, so the written text must supply the defaults, opaque red and
    // circle. The one size member sets both width and height.
    const auto marker = std::static_pointer_cast<Mr::Simple_marker_symbol>(
        read(R"({"type":"vexaSMS","size":12,"angle":45.67,"xoffset":-1.5,"yoffset":1234})"));
    EXPECT_EQ(marker->width(), 12.0f);
    EXPECT_EQ(marker->height(), 12.0f);
    // Three significant digits are kept, not three decimals: 45.67 becomes 45.7, 1234 becomes
    // 1.23e+03, and -1.5 is short enough to stay as it is.
    EXPECT_EQ(marker->write_json(),
        R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[255,0,0,255],"size":12,"angle":45.7,"xoffset":-1.5,"yoffset":1.23e+03})");
    // setlocale returns null and changes nothing when the locale is not installed, so there is
    // nothing to undo then. Otherwise the setting is process-wide and would leak into later tests.
    // The checks above are EXPECT rather than ASSERT, so a failed one still reaches this line.
    if (locale != nullptr)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(Simple_symbols_test, marker_outline_is_always_a_line)
{
    // The outline claims to be a fill but has a line style. The marker reads it as a line whatever
    // its type says, and writes it back as "vexaSLS".
    const auto marker = std::static_pointer_cast<Mr::Simple_marker_symbol>(
        read(R"({"type":"vexaSMS","outline":{"type":"vexaSFS","style":"vexaSLSDash","color":[1,2,3,4],"width":3}})"));
    ASSERT_NE(marker->outline(), nullptr);
    EXPECT_EQ(marker->outline()->style(), Mr::Simple_line_symbol::dash);
    EXPECT_EQ(marker->outline()->width(), 3.0f);
    EXPECT_EQ(marker->write_json(),
        R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[255,0,0,255],"size":8,"angle":0,"xoffset":0,"yoffset":0,"outline":{"type":"vexaSLS","style":"vexaSLSDash","color":[1,2,3,4],"width":3}})");
    const auto clone = std::static_pointer_cast<Mr::Simple_marker_symbol>(marker->clone());
    // The clone owns a copy of the outline, so changing one marker's outline leaves the other's
    // alone.
    EXPECT_NE(clone->outline(), marker->outline());
    EXPECT_EQ(clone->outline()->width(), 3.0f);
    // One rasterizer symbol serves both indices.
    EXPECT_EQ(marker->rasterizer_symbol(1), marker->rasterizer_symbol(0));
}

TEST(Simple_symbols_test, fill_outline_needs_a_type_and_may_be_any_symbol)
{
    // Unlike the marker, the fill picks the outline's class from its type, so a missing type or a
    // value that is not an object is an error.
    EXPECT_EQ(message_of([] { read(R"({"type":"vexaSFS","outline":{"style":"vexaSLSDash"}})"); }),
        "Invalid JSON. simapleFillSymbol failed to create outline symbol");
    EXPECT_EQ(message_of([] { read(R"({"type":"vexaSFS","outline":[1]})"); }),
        "Invalid JSON. simapleFillSymbol failed to create outline symbol");
    const auto fill = std::static_pointer_cast<Mr::Simple_fill_symbol>(
        read(R"({"type":"vexaSFS","outline":{"type":"vexaSMS","style":"vexaSMSX"}})"));
    ASSERT_NE(fill->outline(), nullptr);
    EXPECT_EQ(fill->outline()->type(), 258);
}

TEST(Simple_symbols_test, transparent_fill_keeps_its_outline_and_hit_form_is_opaque)
{
    // The fill colour has alpha 0 and the outline alpha 100, so the drawn form holds the outline's
    // stroke alone, with its single effect for the dots.
    const auto fill = read(
        R"({"type":"vexaSFS","style":"vexaSFSCross","color":[9,8,7,0],"outline":{"type":"vexaSLS","style":"vexaSLSDot","color":[1,2,3,100],"width":1}})");
    const auto drawn = fill->rasterizer_symbol(0);
    ASSERT_EQ(drawn->get_layer_count(), 1u);
    EXPECT_EQ(drawn->get_layer(0)->layer_type(), Cim::Symbol_layer::stroke);
    EXPECT_EQ(drawn->get_layer(0)->get_geometric_effect_count(), 1u);
    const auto outline = std::static_pointer_cast<Mr::Simple_fill_symbol>(fill)->outline();
    // The layers are shared with the outline's own rasterizer symbol.
    EXPECT_EQ(drawn->get_layer(0), outline->rasterizer_symbol(0)->get_layer(0));

    const auto hit = fill->rasterizer_symbol(1);
    // The hit form gets the fill layer back: fill at index 0, outline at index 1. The cross style
    // becomes a plain solid pattern, the dots are dropped, and both alphas rise to 255, so gaps in
    // the drawing still count as hits.
    ASSERT_EQ(hit->get_layer_count(), 2u);
    const auto solid = std::dynamic_pointer_cast<Cim::Fill_layer>(hit->get_layer(0));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(
        std::dynamic_pointer_cast<Cim::Solid_pattern>(solid->get_pattern())->color, Mr::Color(9, 8, 7, 255).value);
    const auto hit_stroke = std::dynamic_pointer_cast<Cim::Stroke_layer>(hit->get_layer(1));
    ASSERT_NE(hit_stroke, nullptr);
    EXPECT_EQ(hit_stroke->get_stroke()->color, Mr::Color(1, 2, 3, 255).value);
    EXPECT_EQ(hit_stroke->get_geometric_effect_count(), 0u);
}

TEST(Simple_symbols_test, clones_keep_settings_and_start_without_cache)
{
    Mr::Simple_fill_symbol fill;
    fill.set_outline(std::make_shared<Mr::Simple_line_symbol>());
    fill.set_style(Mr::Simple_fill_symbol::vertical);
    // Fills the cache of the original, without which the check that the clone has none would prove
    // nothing.
    fill.rasterizer_symbol(0);
    const auto clone = std::static_pointer_cast<Mr::Simple_fill_symbol>(fill.clone());
    EXPECT_EQ(clone->id(), fill.id());
    EXPECT_EQ(clone->style(), Mr::Simple_fill_symbol::vertical);
    EXPECT_NE(clone->outline(), fill.outline());
    EXPECT_FALSE(clone->has_rasterizer_symbol(0));
    EXPECT_EQ(clone->write_json(), fill.write_json());

    Mr::Simple_line_symbol line(Mr::Color(1, 1, 1, 1), 3, Mr::Simple_line_symbol::dot);
    line.rasterizer_symbol(0);
    Mr::Simple_line_symbol target;
    // The target needs a cached form of its own before the assignment for the last check to mean
    // anything.
    target.rasterizer_symbol(0);
    target.assign(line);
    EXPECT_EQ(target.style(), Mr::Simple_line_symbol::dot);
    EXPECT_EQ(target.width(), 3.0f);
    // Assignment copies the settings but leaves the target its own id, whereas a clone takes over
    // the id of its source.
    EXPECT_NE(target.id(), line.id());
    // A line's assignment keeps its cached rasterizer symbols.
    EXPECT_TRUE(target.has_rasterizer_symbol(0));
}

TEST(Simple_symbols_test, envelope_of_a_marker_is_its_size_around_the_anchor)
{
    Cim::initialize_cim_rasterizer();
    Mr::Simple_marker_symbol marker(Mr::Simple_marker_symbol::square, 10, Mr::opaque_red);
    // A size of 10 reaches 5 to each side of the anchor at the origin, hence -5 and 5.
    const auto box = marker.envelope();
    EXPECT_NEAR(box.xmin, -5, 1e-9);
    EXPECT_NEAR(box.ymax, 5, 1e-9);
    // With alpha 0 nothing would be drawn, so the envelope is empty despite a width of 1.
    Mr::Simple_line_symbol invisible(Mr::Color(1, 2, 3, 0), 1, Mr::Simple_line_symbol::solid);
    EXPECT_TRUE(invisible.envelope().is_empty());
}

// Services send numbers no drawing can use and no writer can write back:
// they leave the property as it was, so the text still round-trips.
TEST(Simple_symbols_test, numbers_that_are_not_finite_are_ignored)
{
    // 1e300 and 1e39 are valid doubles but exceed the largest float, about 3.4e38, and would turn
    // into infinity. Each property keeps its default instead: size 8, angle and offsets 0.
    const auto marker = std::static_pointer_cast<Mr::Simple_marker_symbol>(
        read(R"({"type":"vexaSMS","size":1e300,"angle":NaN,"xoffset":1e39,"yoffset":-1e39})"));
    EXPECT_EQ(marker->width(), 8.0f);
    EXPECT_EQ(marker->angle(), 0.0);
    EXPECT_EQ(marker->xoffset(), 0.0f);
    EXPECT_EQ(marker->yoffset(), 0.0f);
    const auto line = std::static_pointer_cast<Mr::Simple_line_symbol>(read(R"({"type":"vexaSLS","width":1e300})"));
    EXPECT_EQ(line->width(), 1.0f);
    // Only numbers are passed over in this way; a text where a number belongs is still an error.
    EXPECT_EQ(message_of([] { read(R"({"type":"vexaSLS","width":"wide"})"); }), "Invalid JSON. number expected");
}


} // namespace simple_symbols_test
