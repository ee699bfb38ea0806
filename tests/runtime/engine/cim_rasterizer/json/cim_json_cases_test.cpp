// The edge cases of CIM symbol JSON as one table of case files
// (tests/data/cim_json): each row names a file, what its model must hold
// and, where it matters, the text the writer makes of it; the rows of
// invalid/ name the null result or the error they must give.

#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Character_marker.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Gradient_pattern.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/model/Tiled_pattern.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "property_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace cim_json_cases_test {

namespace Cim = Vexa_runtimecore::Cim_rasterizer;
using Cim::Symbol;

// Reads CIM symbol JSON files from a case directory and checks the model, the written text or the
// failure that each one gives. A good row goes through Symbol::from_json_text, then the row's own
// check and, where the row has a text, through write_cim_symbol for a comparison of the whole
// output. The small helpers fetch a typed layer, marker or colour out of the symbol, so that a
// check stays a few lines long. The bad rows use the same reader and must give null, an engine
// error code or an exact message. No row depends on another; a new case needs its file and one
// row.
std::string case_text(const std::string& name)
{
    // Binary mode hands the reader the bytes as stored, with no line ending translated on the way.
    std::ifstream file(std::string(CIM_JSON_CASE_DIR) + "/" + name, std::ios::binary);
    // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and so cannot
    // stand in a function that gives a string. After a failed open the text is empty and the
    // caller goes on with it.
    EXPECT_TRUE(file.good()) << name;
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Runs the writer into an empty string and gives the result by value, so a check can search or
// compare it in one expression. Each call writes the symbol anew.
std::string written(const Symbol& symbol)
{
    std::string text;
    Cim::write_cim_symbol(symbol, text);
    return text;
}

// Gives layer number index as its concrete class. The reference stays good after the local handle
// is gone because the symbol still holds the layer, so the symbol must outlive every use of it.
// The index counts in model order, which for a symbol runs opposite to the order in the JSON.
template <typename Layer>
const Layer& layer_at(const Symbol& symbol, std::size_t index)
{
    const auto layer = symbol.get_layer(index);
    const auto* typed = dynamic_cast<const Layer*>(layer.get());
    // A null layer ends here too, since dynamic_cast of a null pointer gives null. The exception
    // leaves the row's check and ends the whole test, so the rows after it do not run.
    if (typed == nullptr)
        throw std::logic_error("layer " + std::to_string(index) + " is of another kind");
    return *typed;
}

// Takes two steps that can fail apart: layer_at throws if the layer is no Marker_layer, and the
// test below throws if its marker is null or of another class. The reference lives as long as the
// symbol that owns the layer.
template <typename Marker_class>
const Marker_class& marker_of(const Symbol& symbol, std::size_t index)
{
    const auto* marker
        = dynamic_cast<const Marker_class*>(layer_at<Cim::Marker_layer>(symbol, index).get_marker().get());
    if (marker == nullptr)
        throw std::logic_error("the marker is of another kind");
    return *marker;
}

// Gives the packed colour of a solid pattern: red in the lowest byte, then green, blue and alpha,
// so [255,0,0,255] is 0xff0000ff. A null pattern or one that is not solid records a failure and
// gives whatever color then holds, which is 0 for a null pattern.
std::uint32_t solid_color(const std::shared_ptr<Cim::Pattern>& pattern)
{
    std::uint32_t color = 0;
    // The null test comes first and short-circuits, so a layer without a pattern is a recorded
    // failure and not a crash.
    EXPECT_TRUE(pattern && pattern->get_solid_color(color));
    return color;
}

// One good case: the file to read, the check on its model and the text expected back. The file
// name is relative to the case directory and also labels the failures of the row.
struct Read_case
{
    const char* file;
    // Runs on the symbol just read. The checks return nothing, which is what lets them use ASSERT
    // macros; a failed ASSERT leaves the check alone, not the test, so the written text is still
    // compared afterwards.
    std::function<void(const Symbol&)> check;
    // The whole written text; null where the model checks say enough.
    const char* written;
};

// Shows what the writer spells out for a simple marker beyond its size: a zero anchor in points,
// both colours as four zeros and the "Circle" type. The text is compared whole, so the order of
// members and the absence of spaces count. The adjacent raw literals join into one string with
// nothing between them.
const char* const simple_size_8 = R"({"type":"CIMPointSymbol","symbolLayers":[{"type":"CIMSimpleMarker","size":8,)"
                                  R"("anchorPoint":{"x":0,"y":0},"anchorPointUnits":"Points","dominantSizeAxis3D":"Z",)"
                                  R"("fillColor":[0,0,0,0],"outlineColor":[0,0,0,0],"simpleMarkerType":"Circle"}]})";

// Drives the table of good cases. Expected texts are exact where given; a null text means that the
// check looks for the few fragments that matter. To add a member to the writer's output, expect to
// change every whole text that holds such an object.
TEST(Cim_json_cases, each_file_reads_into_the_model_and_writes_the_expected_text)
{
    const Read_case cases[] = {
        { "point_empty_layers.json",
            [](const Symbol& s) {
                EXPECT_EQ(s.kind, Symbol::point_symbol);
                // An empty "symbolLayers" array still makes a symbol, one with no layers; it is
                // not a null result.
                EXPECT_EQ(s.get_layer_count(), 0u);
            },
            R"({"type":"CIMPointSymbol","symbolLayers":[]})" },
        { "polygon_fill_over_stroke.json",
            [](const Symbol& s) {
                ASSERT_EQ(s.get_layer_count(), 2u);
                // The model holds the layers in the reverse of their JSON order. The text below
                // lists the fill first and the stroke second, while in the model the stroke is
                // layer 0 and the fill is layer 1. The writer turns the order round again.
                EXPECT_EQ(s.get_layer(0)->layer_type(), Cim::Symbol_layer::stroke);
                EXPECT_EQ(solid_color(layer_at<Cim::Fill_layer>(s, 1).get_pattern()), 0xff0000ffu);
            },
            R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":{"type":"CIMSolidPattern",)"
            R"("color":[255,0,0,255]}},{"type":"CIMFilledStroke","width":1.5,"pattern":{"type":"CIMSolidPattern",)"
            R"("color":[0,0,0,255]},"capStyle":"Round","joinStyle":"Round","miterLimit":10,"alignment":"Center",)"
            R"("lineStyle3D":"Tube","patternFollowsStroke":true}]})" },
        { "one_way/reference_named.json",
            [](const Symbol& s) {
                // Being a reference is a flag beside the kind: the symbol takes the kind of the
                // inner "symbol" object, here a polygon, and the writer wraps it once more. The
                // files under one_way/ are those whose written text does not read back into the
                // same model.
                EXPECT_TRUE(s.is_reference);
                EXPECT_EQ(s.name, "A");
                EXPECT_EQ(s.kind, Symbol::polygon_symbol);
                // "name" is written before "symbol", and the reader skips it.
                const auto again = Symbol::from_json_text(written(s));
                // Stops the check before the two lines below would dereference a null symbol.
                ASSERT_TRUE(again);
                EXPECT_TRUE(again->is_reference);
                // The name survives one reading but not a round trip: "A" is written, and reading
                // that text gives an empty name.
                EXPECT_EQ(again->name, "");
            },
            R"({"type":"CIMSymbolReference","name":"A","symbol":{"type":"CIMPolygonSymbol","symbolLayers":[)"
            R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[0,0,255,255]}}]}})" },
        { "effect_offset_curve.json",
            [](const Symbol& s) {
                const auto effect = s.get_geometric_effect(0);
                EXPECT_EQ(effect->type, 20);
                // properties_of shows the entries as id=value in the order the model holds them,
                // which is not sorted by id: another row below gives "1=7 0=[3,100]".
                EXPECT_EQ(properties_of(*effect), "0=2 1=2 3=1 4=3");
            },
            nullptr },
        { "effect_offset_curve_square.json",
            [](const Symbol& s) {
                // This effect hangs on the layer, while the row before reads one from the symbol
                // itself; both are reached by get_geometric_effect. The single entry 1=3 is
                // written as the join style "Miter".
                EXPECT_EQ(properties_of(*s.get_layer(0)->get_geometric_effect(0)), "1=3");
                EXPECT_NE(written(s).find(R"("effects":[{"type":"CIMGeometricEffectOffset","joinStyle":"Miter"}])"),
                    std::string::npos);
            },
            nullptr },
        { "effect_unknown_type.json",
            [](const Symbol& s) {
                ASSERT_EQ(s.get_geometric_effect_count(), 2u);
                // An effect of unknown type keeps its place in the list with type -1 and no
                // entries, so the effect after it stays at index 1. The writer leaves it out: two
                // effects in the model become one in the text.
                EXPECT_EQ(s.get_geometric_effect(0)->type, -1);
                EXPECT_EQ(s.get_geometric_effect(0)->get_entry_count(), 0);
                EXPECT_EQ(properties_of(*s.get_geometric_effect(1)), "0=1.5 1=0");
                EXPECT_NE(written(s).find(R"("effects":[{"type":"CIMGeometricEffectMove","xOffset":1.5,"yOffset":0}])"),
                    std::string::npos);
            },
            nullptr },
        { "effect_dashes.json",
            [](const Symbol& s) {
                // The entries map onto the text one by one: 0=[10,5.5] is "dashTemplate", 1=3 is
                // "lineDashEnding":"HalfGap" and 2=0 is "offsetAlongLine".
                const auto effect = s.get_layer(0)->get_geometric_effect(0);
                // "controlPointEnding" is accepted and not kept.
                EXPECT_EQ(properties_of(*effect), "0=[10,5.5] 1=3 2=0");
                EXPECT_NE(written(s).find(R"({"type":"CIMGeometricEffectDashes","dashTemplate":[10,5.5],)"
                                          R"("lineDashEnding":"HalfGap","offsetAlongLine":0})"),
                    std::string::npos);
            },
            nullptr },
        { "effect_dash_ending_unknown_value.json",
            [](const Symbol& s) {
                // An ending the table does not know is not an error: it becomes the value 7, which
                // is written as "NoConstraint". The entry order is kept as well, so the ending
                // comes before the template both here and in the text.
                EXPECT_EQ(properties_of(*s.get_geometric_effect(0)), "1=7 0=[3,100]");
                EXPECT_NE(
                    written(s).find(R"("lineDashEnding":"NoConstraint","dashTemplate":[3,100])"), std::string::npos);
            },
            nullptr },
        { "effect_numbers_in_quotes.json",
            [](const Symbol& s) {
                // Numbers given as strings are converted. The value 30000000000 is past the range
                // of a 32-bit integer and must come through whole.
                EXPECT_EQ(properties_of(*s.get_geometric_effect(0)), "1=2.5 0=30000000000 3=7 2=2");
                EXPECT_EQ(properties_of(*s.get_geometric_effect(2)), "0=1 1=2 2=false");
            },
            nullptr },
        { "placement_inside_polygon_ignored_keys.json",
            [](const Symbol& s) {
                const auto& placement = *layer_at<Cim::Marker_layer>(s, 0).get_marker_placement();
                EXPECT_EQ(placement.type, 103);
                // The comparison is on the full list of entries, so a key that should be ignored
                // would show up here as an extra entry.
                EXPECT_EQ(properties_of(placement), "0=10 1=12 6=2");
            },
            nullptr },
        { "placement_angle_to_line_string.json",
            [](const Symbol& s) {
                // Property 3 reads false, and the text below writes it as "angleToLine":false, so
                // the member is kept with a value rather than dropped.
                const auto& placement = *layer_at<Cim::Marker_layer>(s, 0).get_marker_placement();
                // The string "true" is not the literal true; "controlPointPlacement" is absent.
                EXPECT_EQ(properties_of(placement), "3=false 0=[20] 1=4");
                EXPECT_NE(written(s).find(R"("angleToLine":false,"placementTemplate":[20],"endings":"Custom"})"),
                    std::string::npos);
            },
            nullptr },
        { "text_placement_line_curved.json",
            [](const Symbol& s) {
                const auto& placement = *layer_at<Cim::Text_layer>(s, 0).get_text_placement();
                EXPECT_EQ(placement.type, 201);
                // Entries and text run side by side: 0=2 is the method "curved", 6=3 the unit "%",
                // 5=50 the offset along the line and 9=false "repeat_label". The placement's
                // "type" is not among the entries; it is held apart as the 201 checked above.
                EXPECT_EQ(properties_of(placement), "0=2 6=3 5=50 9=false");
            },
            R"({"type":"CIMTextSymbol","fontFamilyName":"DejaVu Sans","horizontalAlignment":"Center",)"
            R"("verticalAlignment":"Center","textCase":"Normal","textDirection":"LTR","height":9,"letterWidth":100,)"
            R"("text":"Main St","textPlacement":{"type":"line","method":"curved","offset_along_unit":"%",)"
            R"("offset_along":50,"repeat_label":false}})" },
        { "text_placement_point_unknown_method.json",
            [](const Symbol& s) {
                // An unknown literal takes the table's default, "centered".
                EXPECT_EQ(properties_of(*layer_at<Cim::Text_layer>(s, 0).get_text_placement()), "0=1 1=0");
            },
            nullptr },
        { "text_alignment_src_layer.json",
            [](const Symbol& s) {
                // The alignment sits on layer 1, so the check also depends on the model's layer
                // order. Its first entry is a string, which properties_of puts in single quotes.
                const auto& alignment = *layer_at<Cim::Text_layer>(s, 1).get_alignment();
                EXPECT_EQ(alignment.type, 300);
                EXPECT_EQ(properties_of(alignment), "0='L2' 1=2 4=2");
            },
            nullptr },
        { "stroke_cap_unknown_literal.json",
            [](const Symbol& s) {
                const auto& stroke = *layer_at<Cim::Stroke_layer>(s, 0).get_stroke();
                // An unknown cap literal gives 0 and the symbol is still read. A cap of the wrong
                // JSON type is treated more strictly: invalid/stroke_cap_true.json gives null.
                EXPECT_EQ(stroke.capStyle, 0);
                EXPECT_EQ(stroke.joinStyle, 2);
            },
            nullptr },
        { "stroke_cap_integer.json",
            [](const Symbol& s) {
                const auto& stroke = *layer_at<Cim::Stroke_layer>(s, 0).get_stroke();
                // A style given as an integer is taken as the value itself, and the writer turns
                // it back into a name: 3 becomes "HollowButt". In the same way alignment 1 is
                // written "Light" and line style 2 "Wall".
                EXPECT_EQ(stroke.capStyle, 3);
                EXPECT_EQ(stroke.alignment, 1);
                EXPECT_EQ(stroke.lineStyle3D, 2);
                EXPECT_FALSE(stroke.patternFollowsStroke);
                EXPECT_NE(written(s).find(R"("capStyle":"HollowButt","joinStyle":"Round","miterLimit":10,)"
                                          R"("alignment":"Light","lineStyle3D":"Wall","patternFollowsStroke":false})"),
                    std::string::npos);
            },
            nullptr },
        { "solid_stroke_red.json",
            [](const Symbol& s) {
                const auto& layer = layer_at<Cim::Stroke_layer>(s, 0);
                // The layer's name is read into the model but does not appear in the text expected
                // below.
                EXPECT_EQ(layer.name, "edge");
                // get_drawn_pattern gives the pattern that the stroke is painted with, here solid
                // red; the same colour is written as [255,0,0,255].
                EXPECT_EQ(solid_color(layer.get_stroke()->get_drawn_pattern()), 0xff0000ffu);
            },
            R"({"type":"CIMLineSymbol","symbolLayers":[{"type":"CIMFilledStroke","width":2,"pattern":)"
            R"({"type":"CIMSolidPattern","color":[255,0,0,255]},"capStyle":"Round","joinStyle":"Round",)"
            R"("miterLimit":10,"alignment":"Center","lineStyle3D":"Tube","patternFollowsStroke":true}]})" },
        { "text_vertical_baseline.json",
            [](const Symbol& s) {
                const auto& text = layer_at<Cim::Text_layer>(s, 0);
                // Three members of the style come from three literals: "Baseline", "Right" and
                // "RTL". In the default texts of other rows the same members are written "Center",
                // "Center" and "LTR".
                EXPECT_EQ(text.style.vertical_alignment, Cim::Text_style::baseline);
                EXPECT_EQ(text.style.horizontal_alignment, Cim::Text_style::right);
                EXPECT_TRUE(text.style.right_to_left);
                EXPECT_EQ(text.textCase, 2);
                // The mask picks out the two style bits, so other bits in text_flags do not
                // disturb the comparison. Both bits together are written as the one font style
                // name "Bold Italic".
                EXPECT_EQ(text.text_flags & (Cim::Text_layer::bold | Cim::Text_layer::italic),
                    Cim::Text_layer::bold | Cim::Text_layer::italic);
                // "xOffset" is written, never read.
                EXPECT_EQ(text.xOffset, 0);
                EXPECT_EQ(text.primitive_name, "");
            },
            R"({"type":"CIMTextSymbol","fontStyleName":"Bold Italic","horizontalAlignment":"Right",)"
            R"("verticalAlignment":"Baseline","textCase":"Allcaps","textDirection":"RTL","height":10,)"
            R"("letterWidth":100,"underline":true,"angle":30,"text":"B"})" },
        { "one_way/text_x_offset.json",
            [](const Symbol& s) {
                // The model does get an offset of 5 here, and the writer puts it out as "xOffset".
                // Since that key is not read, the value is lost on a second reading, which is why
                // the file is under one_way/.
                EXPECT_EQ(layer_at<Cim::Text_layer>(s, 0).xOffset, 5);
                EXPECT_EQ(layer_at<Cim::Text_layer>(s, 0).yOffset, -2);
            },
            R"({"type":"CIMTextSymbol","horizontalAlignment":"Center","verticalAlignment":"Center",)"
            R"("textCase":"Normal","textDirection":"LTR","height":10,"letterWidth":100,"xOffset":5,"yOffset":-2,)"
            R"("text":"x"})" },
        { "fill_without_pattern.json",
            [](const Symbol& s) {
                ASSERT_EQ(s.get_layer_count(), 1u);
                // A fill without a pattern is a layer in the model, name included, but the writer
                // skips it. So one layer here becomes an empty "symbolLayers" array in the text.
                EXPECT_FALSE(layer_at<Cim::Fill_layer>(s, 0).get_pattern());
                EXPECT_EQ(layer_at<Cim::Fill_layer>(s, 0).name, "empty");
            },
            R"({"type":"CIMPolygonSymbol","symbolLayers":[]})" },
        { "clipping_group_skipped.json",
            [](const Symbol& s) {
                // The count proves that the skipped group leaves no empty layer behind; the fill
                // that is left stands at index 0.
                ASSERT_EQ(s.get_layer_count(), 1u);
                EXPECT_EQ(solid_color(layer_at<Cim::Fill_layer>(s, 0).get_pattern()), 0xff0000ffu);
            },
            nullptr },
        { "group_three_markers.json",
            [](const Symbol& s) {
                const auto& group = layer_at<Cim::Group_layer>(s, 0);
                ASSERT_EQ(group.get_layer_count(), 3u);
                // The references to the inner layers outlive the handles that get_layer returns
                // because the group holds the layers. A layer of another class would throw
                // std::bad_cast here.
                for (std::size_t i = 0; i < 3; ++i) {
                    const auto& layer = dynamic_cast<const Cim::Marker_layer&>(*group.get_layer(i));
                    EXPECT_EQ(layer.get_marker()->size, double(i + 1));
                }
                const std::string text = written(s);
                // Unlike a symbol's own layers, those of a group are written in model order: sizes
                // 1, 2 and 3 appear in that order in the text. Each search finds the first match,
                // so the comparison needs the three sizes to differ.
                EXPECT_LT(text.find(R"("size":1)"), text.find(R"("size":2)"));
                EXPECT_LT(text.find(R"("size":2)"), text.find(R"("size":3)"));
            },
            nullptr },
        { "picture_marker_no_substitutions.json",
            [](const Symbol& s) {
                // With no substitutions the writer still puts out an empty array as the last
                // member of the marker.
                EXPECT_FALSE(marker_of<Cim::Picture_marker>(s, 0).invertBackfaceTexture);
                EXPECT_NE(
                    written(s).find(R"("invertBackfaceTexture":false,"colorSubstitutions":[]})"), std::string::npos);
            },
            nullptr },
        { "picture_marker_substitutions.json",
            [](const Symbol& s) {
                const auto& pairs = marker_of<Cim::Picture_marker>(s, 0).colorSubstitutions;
                ASSERT_EQ(pairs.size(), 2u);
                // Packed with red lowest, 0xffff0000 is opaque blue. In the second pair 0x8000ff00
                // is green with alpha 0x80, that is 128 of 255.
                EXPECT_EQ(pairs[0].second, 0xffff0000u);
                // One integer is the packed colour as it stands.
                EXPECT_EQ(pairs[1].first, 0xff000000u);
                EXPECT_EQ(pairs[1].second, 0x8000ff00u);
            },
            nullptr },
        { "tiled_pattern_substitutions.json",
            [](const Symbol& s) {
                const auto& pattern
                    = dynamic_cast<const Cim::Tiled_pattern&>(*layer_at<Cim::Fill_layer>(s, 0).get_pattern());
                // The pair is kept in the model of a tiled pattern but never written, while a
                // picture marker writes its substitutions even when there are none.
                EXPECT_EQ(pattern.colorSubstitutions.size(), 1u);
                EXPECT_EQ(written(s).find("colorSubstitutions"), std::string::npos);
            },
            nullptr },
        { "one_way/gradient_rectangular.json",
            [](const Symbol& s) {
                const auto& pattern
                    = dynamic_cast<const Cim::Gradient_pattern&>(*layer_at<Cim::Fill_layer>(s, 0).get_pattern());
                EXPECT_EQ(pattern.gradientMethod, 1);
                // Written "Rectangle", which the reading table does not know.
                const auto again = Symbol::from_json_text(written(s));
                // The method goes from 1 to 0 in one round trip: it is written as "Rectangle", and
                // an unknown literal falls back to 0 without an error.
                EXPECT_EQ(
                    dynamic_cast<const Cim::Gradient_pattern&>(*layer_at<Cim::Fill_layer>(*again, 0).get_pattern())
                        .gradientMethod,
                    0);
            },
            R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":{"type":"CIMGradientPattern",)"
            R"("angle":90,"gradientMethod":"Rectangle","gradientSize":75,"gradientSizeUnits":"Relative",)"
            R"("gradientType":"Discrete","interval":5}}]})" },
        { "one_way/marker_pattern.json",
            [](const Symbol& s) {
                ASSERT_EQ(s.get_layer_count(), 2u);
                // Layer 1 in the model is the first in the text, because the order is reversed on
                // writing. A marker pattern has no written form of its own, so its fill carries
                // "pattern":null.
                EXPECT_EQ(layer_at<Cim::Fill_layer>(s, 1).get_pattern()->pattern_type(), Cim::Pattern::marker);
                // Its "pattern" written as null reads as a fill without a pattern, which is not written.
                const auto again = Symbol::from_json_text(written(s));
                ASSERT_EQ(again->get_layer_count(), 2u);
                EXPECT_FALSE(layer_at<Cim::Fill_layer>(*again, 1).get_pattern());
                // The second writing differs from the first: the fill that came back without a
                // pattern is now skipped, and the solid fill alone is left.
                EXPECT_EQ(written(*again),
                    R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill",)"
                    R"("pattern":{"type":"CIMSolidPattern","color":[255,0,0,255]}}]})");
            },
            R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":null},{"type":"CIMFill",)"
            R"("pattern":{"type":"CIMSolidPattern","color":[255,0,0,255]}}]})" },
        { "simple_marker_size_only.json",
            [](const Symbol& s) {
                // Members that have no value in the file must come out as defaults, which the text
                // in simple_size_8 then spells out.
                const auto& marker = marker_of<Cim::Simple_marker>(s, 0);
                EXPECT_EQ(marker.anchorPoint.x, 0);
                EXPECT_EQ(marker.anchorPoint.y, 0);
                EXPECT_FALSE(marker.rotateClockwise);
            },
            simple_size_8 },
        { "anchor_relative_percent.json",
            [](const Symbol& s) {
                // A relative anchor is held as a fraction, 0.5 and -0.25, while the next row holds
                // an anchor in points as it stands, 50 and -25. Scaling both the same way would
                // put one of them off by a factor of 100.
                EXPECT_EQ(marker_of<Cim::Simple_marker>(s, 0).anchorPoint.x, 0.5);
                EXPECT_EQ(marker_of<Cim::Simple_marker>(s, 0).anchorPoint.y, -0.25);
            },
            nullptr },
        { "anchor_points_kept.json",
            [](const Symbol& s) {
                const auto& marker = marker_of<Cim::Simple_marker>(s, 0);
                EXPECT_EQ(marker.anchorPoint.x, 50);
                EXPECT_EQ(marker.anchorPoint.y, -25);
                EXPECT_EQ(marker.fillColor, 0xff0000ffu);
            },
            nullptr },
        { "vector_marker_graphic_without_symbol.json",
            [](const Symbol& s) {
                const auto& marker = marker_of<Cim::Vector_marker>(s, 0);
                // A graphic that has no symbol is still counted, and the marker's frame is read
                // along with it.
                EXPECT_EQ(marker.get_graphic_count(), 1u);
                EXPECT_EQ(marker.frame.xmin, -5);
                EXPECT_EQ(marker.frame.ymax, 5);
            },
            nullptr },
        { "vector_marker_unknown_graphics.json",
            [](const Symbol& s) {
                // Five elements are passed over whole; the one graphic with a
                // geometry and a symbol is kept, and reading goes on after it.
                const auto& marker = marker_of<Cim::Vector_marker>(s, 0);
                ASSERT_EQ(marker.get_graphic_count(), 1u);
                // The type check shows that the graphic kept is the point and not one of the
                // elements passed over. The size is checked next to show that the marker's own
                // members are still read.
                EXPECT_EQ(marker.get_geometry(0)->get_type(), Vexa_runtimecore::Geometry::Geometry_type::Point);
                EXPECT_EQ(marker.size, 6);
            },
            nullptr },
        { "character_marker_index.json",
            [](const Symbol& s) {
                const auto& marker = marker_of<Cim::Character_marker>(s, 0);
                EXPECT_EQ(marker.characterIndex, 65);
                // Stops the check if the character has no symbol, since the next line dereferences
                // it.
                ASSERT_TRUE(marker.symbol);
                EXPECT_EQ(marker.symbol->kind, Symbol::polygon_symbol);
            },
            nullptr },
        { "placed_on_line.json",
            [](const Symbol& s) {
                const auto& layer = layer_at<Cim::Marker_layer>(s, 0);
                EXPECT_EQ(layer.get_marker_placement()->type, 104);
                EXPECT_EQ(layer.get_marker()->marker_type(), Cim::Marker::simple);
                // A search with rfind from position 0 can match nowhere but at the start, so this
                // tests the opening of the text. A marker with a placement along a line is written
                // as placed point symbols that wrap a point symbol.
                EXPECT_EQ(written(s).rfind(R"({"type":"CIMLineSymbol","symbolLayers":[{"type":"CIMPlacedPointSymbols",)"
                                           R"("pointSymbols":[{"type":"CIMPointSymbol","symbolLayers":[)",
                              0),
                    0u);
                // The same layer with the on-point placement is its plain marker.
                auto on_point = std::make_shared<Cim::Marker_placement>();
                on_point->type = Cim::Marker_placement::on_point;
                // The symbol given to the check is const, so the placement is changed on a clone.
                // The cast cannot give null as long as the clone keeps the layer's class, which
                // layer_at has confirmed for the original.
                auto copy = s.clone_shared();
                std::dynamic_pointer_cast<Cim::Marker_layer>(copy->get_layer(0))->set_marker_placement(on_point);
                EXPECT_EQ(written(*copy).find("CIMPlacedPointSymbols"), std::string::npos);
                EXPECT_NE(written(*copy).find(R"({"type":"CIMSimpleMarker","size":5,)"), std::string::npos);
            },
            nullptr },
        { "placed_point_graphic.json",
            [](const Symbol& s) {
                // A point symbol of two layers stands as a vector marker with one point graphic.
                const auto& marker = marker_of<Cim::Vector_marker>(s, 0);
                ASSERT_EQ(marker.get_graphic_count(), 1u);
                // Both layers of the point symbol must survive inside the graphic's symbol; a
                // plain marker could stand for just one.
                EXPECT_EQ(marker.get_symbol(0)->get_layer_count(), 2u);
                // Written back through that graphic's symbol: reads as the same.
                const auto again = Symbol::from_json_text(written(s));
                EXPECT_EQ(marker_of<Cim::Vector_marker>(*again, 0).get_symbol(0)->get_layer_count(), 2u);
            },
            nullptr },
        { "point_symbols_two.json",
            [](const Symbol& s) {
                // Only the first point symbol; the layer's own "size" is checked and dropped.
                EXPECT_EQ(marker_of<Cim::Simple_marker>(s, 0).size, 6);
                // The closing brace right after the size tells the two sizes apart: inside a
                // simple marker other members follow "size", as simple_size_8 shows. So this match
                // is the size of the surrounding layer, written from the marker's 6.
                EXPECT_NE(written(s).find(R"(,"size":6})"), std::string::npos);
            },
            nullptr },
        { "primitive_names.json",
            [](const Symbol& s) {
                EXPECT_EQ(layer_at<Cim::Text_layer>(s, 0).primitive_name, "L0");
                EXPECT_EQ(layer_at<Cim::Marker_layer>(s, 1).primitive_name, "L1");
                // The layer and its marker carry separate names, "L1" and "M1"; neither may
                // overwrite the other.
                EXPECT_EQ(layer_at<Cim::Marker_layer>(s, 1).get_marker()->primitive_name, "M1");
            },
            nullptr },
        { "quote_in_text.json",
            [](const Symbol& s) {
                // This literal holds the decoded characters: a real tab, the byte 1 and the two
                // UTF-8 bytes of an accented letter. The expected text is a raw literal, so its
                // backslashes are JSON escapes. The writer escapes quotes, backslashes and control
                // characters, and leaves the slash and the UTF-8 bytes alone.
                EXPECT_EQ(layer_at<Cim::Text_layer>(s, 0).text, "say \"hi\"\\ \t\x01 </b> \xc3\xa9");
                EXPECT_NE(written(s).find(R"("text":"say \"hi\"\\ \t\u0001 </b> )"
                                          "\xc3\xa9\"}"),
                    std::string::npos);
            },
            nullptr },
        { "size_tiny.json", [](const Symbol& s) { EXPECT_EQ(marker_of<Cim::Simple_marker>(s, 0).size, 1e-300); },
            R"({"type":"CIMPointSymbol","symbolLayers":[{"type":"CIMSimpleMarker","size":1e-300,)"
            R"("rotation":0.10000000000000001,"anchorPoint":{"x":0,"y":0},"anchorPointUnits":"Points",)"
            R"("dominantSizeAxis3D":"Z","fillColor":[0,0,0,0],"outlineColor":[0,0,0,0],"simpleMarkerType":"Circle"}]})" },
        { "text_placement_area.json",
            [](const Symbol& s) {
                // Both the group and the text layer inside it have a placement, and the checks
                // keep the two apart: "0=4 1=2 4=true" for the group, "1=7 3=1" for the text.
                const auto& group = layer_at<Cim::Group_layer>(s, 0);
                // An unknown zone literal takes the table's default, "above_right".
                EXPECT_EQ(properties_of(*group.get_text_placement()), "0=4 1=2 4=true");
                const auto& text = dynamic_cast<const Cim::Text_layer&>(*group.get_layer(0));
                EXPECT_EQ(properties_of(*text.get_text_placement()), "1=7 3=1");
                // A group's text placement is not written; its text layer's is.
                EXPECT_EQ(written(s).find("curved_around"), std::string::npos);
            },
            nullptr },
    };
    for (const Read_case& row : cases) {
        // Adds the file name to every failure below, including those raised inside the check,
        // where the line number alone would not tell which file was read.
        SCOPED_TRACE(row.file);
        const auto symbol = Symbol::from_json_text(case_text(row.file));
        // A null symbol ends the test here, so the rows after it are not run.
        ASSERT_TRUE(symbol);
        row.check(*symbol);
        if (row.written != nullptr) {
            // The left side is a std::string, so the contents are compared and not the pointers.
            EXPECT_EQ(written(*symbol), row.written);
        }
    }
}

// One bad case and the way it must fail. The pair of what and code picks one of three outcomes:
// null and 0 mean a null symbol, a code other than 0 an engine exception, and a text alone a
// std::invalid_argument.
struct Failing_case
{
    const char* file;
    // Null for a null symbol without an exception; else the exception's
    // what() text, or its code for the engine's exceptions.
    const char* what;
    // Takes precedence over what: when it is not 0, the message is not looked at.
    int code;
};

// Keeps the kinds of failure apart, since a caller has to handle null and exceptions differently.
// A colour element of 256 gives null, a top level array throws std::invalid_argument, and a
// truncated document throws the engine's exception with code 6019.
TEST(Cim_json_cases, each_bad_file_gives_null_or_its_listed_error)
{
    const Failing_case cases[] = {
        { "invalid/reference_without_symbol.json", nullptr, 0 },
        { "invalid/unknown_top_type.json", nullptr, 0 },
        { "invalid/missing_type.json", nullptr, 0 },
        { "invalid/fill_unknown_pattern.json", nullptr, 0 },
        { "invalid/stroke_cap_true.json", nullptr, 0 },
        { "invalid/color_three_elements.json", nullptr, 0 },
        { "invalid/color_256.json", nullptr, 0 },
        { "invalid/color_real.json", nullptr, 0 },
        { "invalid/color_five_elements.json", nullptr, 0 },
        { "invalid/color_substitution_missing_type.json", nullptr, 0 },
        { "invalid/anchor_point_polyline.json", nullptr, 0 },
        { "invalid/vector_marker_frame_point.json", nullptr, 0 },
        { "invalid/vector_marker_primitive_name_number.json", nullptr, 0 },
        { "invalid/character_marker_real_index.json", nullptr, 0 },
        { "invalid/point_symbol_one_fill.json", nullptr, 0 },
        { "invalid/point_symbols_empty.json", nullptr, 0 },
        { "invalid/placed_without_members.json", nullptr, 0 },
        { "invalid/placed_size_string.json", nullptr, 0 },
        { "invalid/layer_name_number.json", nullptr, 0 },
        { "invalid/layers_not_array.json", nullptr, 0 },
        { "invalid/layer_unknown_type.json", nullptr, 0 },
        { "invalid/hatch_without_line_symbol_type.json", nullptr, 0 },
        { "invalid/gradient_interval_real.json", nullptr, 0 },
        { "invalid/text_height_string.json", nullptr, 0 },
        { "invalid/stroke_width_int64.json", nullptr, 0 },
        { "invalid/top_level_array.json", "Invalid JSON. Current token is not a start object", 0 },
        { "invalid/group_with_fill.json", "not a valid layer for a group layer", 0 },
        { "invalid/point_symbols_unknown_type.json", "Invalid JSON. Invalid symbol", 0 },
        { "invalid/property_enum_boolean.json", "Invalid JSON. Property type should be a string", 0 },
        { "invalid/anchor_point_empty.json", nullptr, 2002 },
        { "invalid/property_integer_real.json", nullptr, 6001 },
        { "invalid/property_number_boolean.json", nullptr, 6001 },
        { "invalid/property_array_element_object.json", nullptr, 6001 },
        { "invalid/truncated_document.json", nullptr, 6019 },
    };
    for (const Failing_case& row : cases) {
        SCOPED_TRACE(row.file);
        const std::string text = case_text(row.file);
        if (row.what == nullptr && row.code == 0) {
            // An exception here is not caught, so a case that starts to throw instead of giving
            // null fails the test and ends it.
            EXPECT_FALSE(Symbol::from_json_text(text));
        } else if (row.code != 0) {
            try {
                Symbol::from_json_text(text);
                // Reached when the reader returns at all, null included; without this line such a
                // row would pass unnoticed.
                ADD_FAILURE() << "no exception";
            } catch (const Vexa_runtimecore::Common::Exception& error) {
                EXPECT_EQ(error.code(), row.code);
            }
        } else {
            try {
                Symbol::from_json_text(text);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& error) {
                // The message must match to the letter, so a change of wording in the reader has
                // to be made in this table too.
                EXPECT_STREQ(error.what(), row.what);
            }
        }
    }
}

} // namespace cim_json_cases_test
