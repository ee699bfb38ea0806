// The writer on symbols built in code: the kind a symbol of kind 0 is
// written as, the omission rules, numbers whatever the process locale and
// whatever their value, and the property-table members.

#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <memory>
#include <string>

namespace cim_json_writer_test {

namespace Cim = Vexa_runtimecore::Cim_rasterizer;
using Cim::Symbol;

// JSON has no form for these values. Inside this namespace the constant hides the C library
// function of the same name.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Drops the writer's result, so a symbol that cannot be written shows up as an empty string. Tests
// that care about the result itself call the writer directly.
std::string written(const Symbol& symbol)
{
    std::string text;
    Cim::write_cim_symbol(symbol, text);
    return text;
}

// Adds the layers in list order, which is bottom to top: the last one listed is drawn uppermost
// and written first. The kind is left as create() sets it, so the writer picks the symbol type
// unless a test sets a kind afterwards.
std::shared_ptr<Symbol> symbol_of(std::initializer_list<std::shared_ptr<Cim::Symbol_layer>> layers)
{
    auto symbol = Symbol::create();
    for (const auto& layer : layers)
        symbol->add_layer(layer);
    return symbol;
}

// The colour has red in its lowest byte and alpha in its highest: 0xff0000ff is written as
// [255,0,0,255], opaque red.
std::shared_ptr<Cim::Fill_layer> red_fill()
{
    auto fill = std::make_shared<Cim::Fill_layer>();
    fill->set_pattern(std::make_shared<Cim::Solid_pattern>(0xff0000ffu));
    return fill;
}

// Sets the anchor and the rotation direction as well as the size, so that the text expected by
// marker_text does not depend on the model's defaults for them.
std::shared_ptr<Cim::Marker_layer> marker_of_size(double size)
{
    auto marker = std::make_shared<Cim::Simple_marker>();
    marker->size = size;
    marker->anchorPoint = { 0, 0 };
    marker->rotateClockwise = false;
    return std::make_shared<Cim::Marker_layer>(marker);
}

// Must match what red_fill() builds; change the two together.
const std::string red_fill_text = R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[255,0,0,255]}})";

// The written form of marker_of_size(). The size is passed as text so that the test fixes its
// exact digits. The anchor and both colours appear although they are all zeros, while a false
// rotateClockwise has no member, so leaving out zeros is a rule for some members and not for all.
std::string marker_text(const std::string& size)
{
    return R"({"type":"CIMSimpleMarker","size":)" + size
        + R"(,"anchorPoint":{"x":0,"y":0},"anchorPointUnits":"Points","dominantSizeAxis3D":"Z",)"
          R"("fillColor":[0,0,0,0],"outlineColor":[0,0,0,0],"simpleMarkerType":"Circle"})";
}

// With no kind set, a stroke gives a line symbol, a fill a polygon symbol, a text layer a text
// symbol and a marker a point symbol.
TEST(Cim_json_writer, a_symbol_without_a_kind_is_named_after_its_layers)
{
    // Width 2 and opaque black come from this call. The miter limit of 10 and the Center alignment
    // expected below are not passed in, so they come from defaults.
    auto stroke = std::make_shared<Cim::Stroke_layer>(std::make_shared<Cim::Stroke>(2, 0xff000000u, 0, 0));
    EXPECT_EQ(written(*symbol_of({ stroke })),
        R"({"type":"CIMLineSymbol","symbolLayers":[{"type":"CIMFilledStroke","width":2,"pattern":)"
        R"({"type":"CIMSolidPattern","color":[0,0,0,255]},"capStyle":"Butt","joinStyle":"Miter","miterLimit":10,)"
        R"("alignment":"Center","lineStyle3D":"Tube","patternFollowsStroke":true}]})");
    EXPECT_EQ(
        written(*symbol_of({ red_fill() })), R"({"type":"CIMPolygonSymbol","symbolLayers":[)" + red_fill_text + "]}");
    auto text = std::make_shared<Cim::Text_layer>();
    text->text = "t";
    // Searching backwards from position 0 can match at the start only, so this tests a prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(written(*symbol_of({ text })).rfind(R"({"type":"CIMTextSymbol","horizontalAlignment":"Center",)", 0), 0u);
    EXPECT_EQ(written(*symbol_of({ marker_of_size(3) })),
        R"({"type":"CIMPointSymbol","symbolLayers":[)" + marker_text("3") + "]}");
    // A group (points only) under a fill (polygons only) fits no geometry
    // type: nothing is written, not even the reference around it.
    auto misfit = symbol_of({ std::make_shared<Cim::Group_layer>(), red_fill() });
    // With the reference flag set, a writer that began the wrapper before finding out that the
    // layers do not fit would leave part of it in the text.
    misfit->is_reference = true;
    std::string nothing;
    EXPECT_FALSE(Cim::write_cim_symbol(*misfit, nothing));
    EXPECT_EQ(nothing, "");
    // The effects decide too: a dash turns a polygon into lines, which a
    // fill cannot draw, but a stroke can.
    auto dashed = symbol_of({ stroke });
    auto dash = Cim::Geometric_effect::create();
    dash->type = Cim::Geometric_effect::dashes;
    dashed->add_geometric_effect(dash);
    EXPECT_EQ(
        written(*dashed).rfind(R"({"type":"CIMLineSymbol","effects":[{"type":"CIMGeometricEffectDashes"}])", 0), 0u);
    auto dashed_fill = symbol_of({ red_fill() });
    // The same effect object now belongs to both symbols. The fill alone would give a polygon
    // symbol, as above; the dash makes the whole text empty.
    dashed_fill->add_geometric_effect(dash);
    EXPECT_EQ(written(*dashed_fill), "");
}

// Size 1 is added first and written last. The name goes on the reference, with its quotes escaped,
// and is not repeated in the symbol inside.
TEST(Cim_json_writer, layers_are_written_top_down_and_references_name_first)
{
    auto symbol = symbol_of({ marker_of_size(1), marker_of_size(2) });
    symbol->kind = Symbol::point_symbol;
    symbol->is_reference = true;
    symbol->name = "pin \"A\"";
    EXPECT_EQ(written(*symbol),
        R"({"type":"CIMSymbolReference","name":"pin \"A\"","symbol":{"type":"CIMPointSymbol","symbolLayers":[)"
            + marker_text("2") + "," + marker_text("1") + "]}}");
}

TEST(Cim_json_writer, zero_and_values_without_a_json_form_are_left_out)
{
    // A null text means that the member must be missing. The numbers have up to 17 significant
    // digits, enough to read back the same double, which is why 0.1 becomes 0.10000000000000001.
    const struct
    {
        double size;
        const char* text;
    } rows[] = { { 0, nullptr }, { 1e-300, "1e-300" }, { 0.1, "0.10000000000000001" }, { -2.5, "-2.5" },
        { 1e21, "1e+21" }, { nan, nullptr }, { infinity, nullptr }, { -infinity, nullptr } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        auto symbol = symbol_of({ marker_of_size(row.size) });
        const std::string text = written(*symbol);
        // The comma after the expected number pins its end; without it, "1e-300" would also match
        // a longer number that starts the same way.
        if (row.text == nullptr)
            EXPECT_EQ(text.find("\"size\""), std::string::npos) << text;
        else
            EXPECT_NE(text.find(std::string("\"size\":") + row.text + ","), std::string::npos) << text;
        // The reader then takes its default (0) for what was left out.
        const auto again = Symbol::from_json_text(text);
        ASSERT_TRUE(again);
    }
    // A property-table number is written even when 0, but not when it has no
    // JSON form; neither is a number list holding such a value.
    auto effect = Cim::Geometric_effect::create();
    effect->type = Cim::Geometric_effect::move;
    effect->set_double(0, 0);
    // Id 1 of the move effect is yOffset. It is missing from the expected text, while xOffset (id
    // 0) is there with its 0.
    effect->set_double(1, nan);
    auto dash = Cim::Geometric_effect::create();
    dash->type = Cim::Geometric_effect::dashes;
    // One infinity drops the entire dashTemplate, not just that element, since a shorter list
    // would be another dash pattern.
    dash->set_vector(0, { 1, infinity });
    // Property-table numbers have 15 significant digits, unlike the 17 of the marker size above,
    // so 1/3 ends after fifteen threes.
    dash->set_double(2, 1.0 / 3);
    auto symbol = symbol_of({ red_fill() });
    // The kind has to be set here: a fill under a dash effect fits no geometry type, and with kind
    // 0 nothing would be written, as the first test shows.
    symbol->kind = Symbol::polygon_symbol;
    symbol->add_geometric_effect(effect);
    symbol->add_geometric_effect(dash);
    EXPECT_EQ(written(*symbol),
        R"({"type":"CIMPolygonSymbol","effects":[{"type":"CIMGeometricEffectMove","xOffset":0},)"
        R"({"type":"CIMGeometricEffectDashes","offsetAlongLine":0.333333333333333}],"symbolLayers":[)"
            + red_fill_text + "]}");
}

// Members come out in the order in which they were set, not in table order: centered (id 1)
// precedes method (id 0) in the expected text. A false boolean and a zero integer are both
// written.
TEST(Cim_json_writer, property_table_members_write_booleans_both_ways_and_integers_at_zero)
{
    auto placement = Cim::Text_placement::create();
    placement->type = Cim::Text_placement::line;
    placement->set_bool(1, false);
    placement->set_int(0, 3);
    placement->set_bool(9, true);
    placement->set_int(6, 42); // no literal: the default's, "pt"
    placement->set_double(99, 1); // no key describes id 99
    auto wave = Cim::Geometric_effect::create();
    wave->type = Cim::Geometric_effect::wave;
    wave->set_int(3, 0);
    wave->set_double(1, 2.5);
    auto unknown = Cim::Geometric_effect::create();
    unknown->type = 17; // no literal: left out, with no separator
    auto text = std::make_shared<Cim::Text_layer>();
    text->set_text_placement(placement);
    auto symbol = symbol_of({ text });
    // The unknown effect goes first on purpose. A separator chosen by position in the list would
    // leave a comma in front of the wave effect.
    symbol->add_geometric_effect(unknown);
    symbol->add_geometric_effect(wave);
    symbol->kind = Symbol::point_symbol;
    const std::string json = written(*symbol);
    EXPECT_NE(json.find(R"("effects":[{"type":"CIMGeometricEffectWave","seed":0,"amplitude":2.5}])"), std::string::npos)
        << json;
    // The closing braces belong to the searched text. They prove that nothing follows the unit, so
    // the value with id 99 was left out.
    EXPECT_NE(json.find(R"("textPlacement":{"type":"line","centered":false,"method":"perpendicular",)"
                        R"("repeat_label":true,"offset_along_unit":"pt"}})"),
        std::string::npos)
        << json;
}

TEST(Cim_json_writer, what_drawing_uses_is_written_for_a_stroke_or_hatch_built_without_pattern_or_line)
{
    // Without these the colour and width, which have no member of their own,
    // would be lost.
    auto hatch = std::make_shared<Cim::Hatch_pattern>();
    // Green lies in the second byte, so this is written as [0,255,0,255]. The colour and the width
    // reach the text through a line symbol that the writer makes up for them.
    hatch->set_line_color(0xff00ff00u);
    hatch->set_line_width(0.5);
    hatch->separation = 4;
    auto fill = std::make_shared<Cim::Fill_layer>();
    fill->set_pattern(hatch);
    const std::string json = written(*symbol_of({ fill }));
    EXPECT_EQ(json,
        R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":{"type":"CIMHatchPattern",)"
        R"("lineSymbol":{"type":"CIMLineSymbol","symbolLayers":[{"type":"CIMFilledStroke","width":0.5,"pattern":)"
        R"({"type":"CIMSolidPattern","color":[0,255,0,255]},"capStyle":"Butt","joinStyle":"Miter","miterLimit":10,)"
        R"("alignment":"Center","lineStyle3D":"Tube","patternFollowsStroke":true}]},"separation":4}}]})");
    // Writing only reads: the hatch made no default line of its own.
    EXPECT_EQ(Symbol::from_json_text(json) != nullptr, true);
    std::string again;
    // This time the hatch has a line symbol that was read from the text, and it must give the same
    // bytes as the made-up one. The temporary pointer keeps the symbol alive until the call ends.
    Cim::write_cim_symbol(*Symbol::from_json_text(json), again);
    EXPECT_EQ(again, json);
}

// A plain function, so that it can be handed to the locale runner below. It covers a number list
// and a single number, since the two are printed with different precision, and then reads the text
// back. With a decimal comma, [5.5,0.25] would turn into the four numbers 5, 5, 0 and 25.
void check_numbers_under_the_locale()
{
    auto dash = Cim::Geometric_effect::create();
    dash->type = Cim::Geometric_effect::dashes;
    dash->set_vector(0, { 5.5, 0.25 });
    auto symbol = symbol_of({ marker_of_size(0.1) });
    symbol->add_geometric_effect(dash);
    const std::string json = written(*symbol);
    EXPECT_NE(json.find(R"("dashTemplate":[5.5,0.25])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("size":0.10000000000000001,)"), std::string::npos) << json;
    const auto again = Symbol::from_json_text(json);
    // ASSERT leaves only this function, which must return void for that, and keeps the next line
    // from using a null symbol.
    ASSERT_TRUE(again);
    // The extra parentheses stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(again->get_geometric_effect(0)->get_vector(0), (std::vector<double> { 5.5, 0.25 }));
}

TEST(Cim_json_writer, numbers_use_a_full_stop_under_a_comma_locale)
{
    std::string why_not;
    // A machine without a suitable locale reports the test as skipped, with the reason, rather
    // than as passed.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(check_numbers_under_the_locale);
}

} // namespace cim_json_writer_test
