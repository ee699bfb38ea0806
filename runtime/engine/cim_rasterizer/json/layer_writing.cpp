/*
 * Writes symbol layers and their patterns as CIM JSON appended to one string. write_layer_element
 * handles commas and rollback within an array, write_symbol_layer picks the writer by layer type,
 * and write_pattern_key does the same for patterns. The writing is recursive: a group writes its
 * children through write_layer_element, while hatch patterns and text layers hand their own
 * symbols to the symbol writers. When a layer writer returns false, write_layer_element cuts the
 * string back to the length it noted beforehand.
 */
#include "cim_rasterizer/json/layer_writing.h"

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "cim_rasterizer/json/cim_json_text.h"
#include "cim_rasterizer/json/marker_writing.h"
#include "cim_rasterizer/json/primitive_writing.h"
#include "cim_rasterizer/json/property_tables.h"
#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Gradient_pattern.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/model/Tiled_pattern.h"

namespace Vexa_runtimecore::Cim_rasterizer {

using Tables = Cim_literal_tables;

namespace {

void write_solid_pattern(const Solid_pattern& pattern, std::string& text)
{
    open_cim_object("CIMSolidPattern", text);
    append_cim_color_member("color", pattern.color, text);
    text += '}';
}

void write_hatch_pattern(const Hatch_pattern& pattern, std::string& text)
{
    open_cim_object("CIMHatchPattern", text);
    if (const auto line_symbol = pattern.get_drawn_line_symbol()) {
        // Noted before the key goes in, so a line symbol that cannot be written takes its key and
        // comma away with it; otherwise the key would stand without a value.
        const std::size_t mark = text.size();
        append_cim_key("lineSymbol", text);
        if (!write_cim_symbol(*line_symbol, text))
            text.resize(mark);
    }
    append_cim_number_member("rotation", pattern.rotation, text);
    append_cim_number_member("separation", pattern.separation, text);
    append_cim_number_member("offsetX", pattern.offsetX, text);
    append_cim_number_member("offsetY", pattern.offsetY, text);
    text += '}';
}

void write_gradient_pattern(const Gradient_pattern& pattern, std::string& text)
{
    open_cim_object("CIMGradientPattern", text);
    // Angle, size and interval are written even at 0, because a missing member would read back as
    // the reader's own default, such as 90 for the angle.
    append_cim_number_member_always("angle", pattern.angle, text);
    append_cim_literal_member(
        "gradientMethod", cim_literal_name(Tables::gradient_method_written, pattern.gradientMethod), text);
    append_cim_number_member_always("gradientSize", pattern.gradientSize, text);
    append_cim_literal_member(
        "gradientSizeUnits", cim_literal_name(Tables::size_units, pattern.gradientSizeUnits), text);
    append_cim_literal_member("gradientType", cim_literal_name(Tables::gradient_type, pattern.gradientType), text);
    append_cim_int_member_always("interval", pattern.interval, text);
    text += '}';
}

// Colour substitutions are read but not written.
void write_tiled_pattern(const Tiled_pattern& pattern, std::string& text)
{
    open_cim_object("CIMTiledPattern", text);
    append_cim_string_member("url", pattern.url, text);
    append_cim_number_member("rotation", pattern.rotation, text);
    append_cim_number_member("offsetX", pattern.offsetX, text);
    append_cim_number_member("offsetY", pattern.offsetY, text);
    // Unlike the offsets and shears, scale and height are written even at 0: leaving them out
    // would not read back as 0.
    append_cim_number_member_always("scaleX", pattern.scaleX, text);
    append_cim_number_member_always("height", pattern.height, text);
    append_cim_number_member("shearX", pattern.shearX, text);
    append_cim_number_member("shearY", pattern.shearY, text);
    append_cim_literal_member("textureFilter", cim_literal_name(Tables::texture_filter, pattern.textureFilter), text);
    append_cim_literal_member("wrapX", cim_literal_name(Tables::wrap, pattern.wrapX), text);
    append_cim_literal_member("wrapY", cim_literal_name(Tables::wrap, pattern.wrapY), text);
    append_cim_color_member("tintColor", pattern.tintColor, text);
    append_cim_number_member("textureColorMixRatio", pattern.textureColorMixRatio, text);
    text += '}';
}

// The format's horizontal codes are the model's; any other is centred.
const char* horizontal_literal(int code)
{
    switch (code) {
    case Text_style::left:
        return "Left";
    case Text_style::right:
        return "Right";
    case Text_style::justify:
        return "Justify";
    default:
        return "Center";
    }
}

// The model counts from the bottom, the format from the top.
const char* vertical_literal(int code)
{
    // Mapped by name because the two sides number these positions in opposite order, so passing
    // the code through would pick the wrong literal. An unlisted code becomes Center.
    switch (code) {
    case Text_style::bottom:
        return "Bottom";
    case Text_style::top:
        return "Top";
    case Text_style::baseline:
        return "Baseline";
    default:
        return "Center";
    }
}

} // namespace

void write_layer_element(const Symbol_layer& layer, bool& first, std::string& text)
{
    // Noted before the comma, so a failed layer also gives its comma back. With three layers of
    // which the second is a fill without a pattern, the array holds the first, a comma and the
    // third. If the very first one fails, first stays true and the next starts without a comma.
    const std::size_t mark = text.size();
    if (!first)
        text += ',';
    if (write_symbol_layer(layer, text))
        first = false;
    else
        text.resize(mark);
}

bool write_symbol_layer(const Symbol_layer& layer, std::string& text)
{
    // The casts below are unchecked: they rely on layer_type answering with the constant that
    // belongs to the object's real class.
    switch (layer.layer_type()) {
    case Symbol_layer::fill:
        return write_fill(static_cast<const Fill_layer&>(layer), text);
    case Symbol_layer::stroke:
        return write_filled_stroke(static_cast<const Stroke_layer&>(layer), text);
    case Symbol_layer::marker:
        return write_marker_layer(static_cast<const Marker_layer&>(layer), text);
    case Symbol_layer::text:
        open_cim_object("CIMTextLayer", text);
        write_text_layer_members(static_cast<const Text_layer&>(layer), text);
        text += '}';
        return true;
    case Symbol_layer::group:
        return write_group_layer(static_cast<const Group_layer&>(layer), text);
    default:
        return false;
    }
}

bool write_fill(const Fill_layer& layer, std::string& text)
{
    // Tested before the object is opened, so a false result leaves the text as it was.
    if (!layer.get_pattern())
        return false;
    open_cim_object("CIMFill", text);
    write_effects(layer.geometric_effects(), text);
    write_pattern_key("pattern", layer.get_pattern(), text);
    text += '}';
    return true;
}

bool write_filled_stroke(const Stroke_layer& layer, std::string& text)
{
    // Width, pattern and styles all come from the stroke, so a layer without one is refused before
    // any text is appended.
    const auto& stroke = layer.get_stroke();
    if (!stroke)
        return false;
    open_cim_object("CIMFilledStroke", text);
    write_effects(layer.geometric_effects(), text);
    append_cim_number_member("width", stroke->width, text);
    // If there is no drawn pattern, write_pattern_key adds nothing and the stroke is still written
    // with its other members.
    write_pattern_key("pattern", stroke->get_drawn_pattern(), text);
    append_cim_literal_member("capStyle", cim_literal_name(Tables::cap_style, stroke->capStyle), text);
    append_cim_literal_member("joinStyle", cim_literal_name(Tables::join_style, stroke->joinStyle), text);
    // A limit of 0 has to be written: a missing one reads back as 10.
    append_cim_number_member_always("miterLimit", stroke->miterLimit, text);
    append_cim_literal_member("alignment", cim_literal_name(Tables::stroke_alignment, stroke->alignment), text);
    append_cim_literal_member("lineStyle3D", cim_literal_name(Tables::line_style_3d, stroke->lineStyle3D), text);
    append_cim_bool_member_always("patternFollowsStroke", stroke->patternFollowsStroke, text);
    text += '}';
    return true;
}

// Appends members only: the caller must have opened the object and must close it, since each
// member begins with a comma.
void write_text_layer_members(const Text_layer& layer, std::string& text)
{
    append_cim_string_member("fontFamilyName", layer.fontFamilyName, text);
    append_cim_string_member("fontStyleName", layer.get_font_style_name(), text);
    if (layer.get_symbol()) {
        append_cim_key("symbol", text);
        write_polygon_symbol(*layer.get_symbol(), text);
    }
    append_cim_literal_member("horizontalAlignment", horizontal_literal(layer.style.horizontal_alignment), text);
    append_cim_literal_member("verticalAlignment", vertical_literal(layer.style.vertical_alignment), text);
    append_cim_literal_member("textCase", cim_literal_name(Tables::text_case, layer.textCase), text);
    append_cim_literal_member("textDirection", cim_literal_name(Tables::text_direction, layer.textDirection), text);
    // Height and letter width are written even at 0; the gap, spacings, offsets and angle below
    // are left out at 0.
    append_cim_number_member_always("height", layer.get_height(), text);
    append_cim_number_member_always("letterWidth", layer.letterWidth, text);
    // A flag that is not set gets no member at all, rather than one that says false.
    append_cim_true_member("strikethrough", (layer.text_flags & Text_layer::strikethrough) != 0, text);
    append_cim_true_member("underline", (layer.text_flags & Text_layer::underline) != 0, text);
    append_cim_number_member("lineGap", layer.lineGap, text);
    append_cim_number_member("wordSpacing", layer.wordSpacing, text);
    append_cim_number_member("letterSpacing", layer.letterSpacing, text);
    append_cim_number_member("xOffset", layer.xOffset, text);
    append_cim_number_member("yOffset", layer.yOffset, text);
    append_cim_number_member("angle", layer.angle, text);
    append_cim_string_member("text", layer.text, text);
    write_boxed_members(layer, text);
}

bool write_group_layer(const Group_layer& layer, std::string& text)
{
    open_cim_object("CIMGroupLayer", text);
    append_cim_key("symbolLayers", text);
    text += '[';
    // Cleared by write_layer_element after the first child that is really written, so null or
    // failed children at the front cause no leading comma.
    bool first = true;
    for (std::size_t i = 0; i < layer.get_layer_count(); ++i) {
        const auto child = layer.get_layer(i);
        if (child)
            write_layer_element(*child, first, text);
    }
    text += ']';
    if (layer.get_alignment())
        write_primitive_member("alignment", *layer.get_alignment(), alignment_descriptors(), text);
    text += '}';
    // A group succeeds even when none of its children was written; it then holds an empty
    // symbolLayers array.
    return true;
}

void write_pattern_key(std::string_view key, const std::shared_ptr<Pattern>& pattern, std::string& text)
{
    if (!pattern)
        return;
    // The key is written before the pattern type is looked at, so each branch below must append
    // exactly one value.
    append_cim_key(key, text);
    switch (pattern->pattern_type()) {
    case Pattern::solid:
        write_solid_pattern(static_cast<const Solid_pattern&>(*pattern), text);
        return;
    case Pattern::hatch:
        write_hatch_pattern(static_cast<const Hatch_pattern&>(*pattern), text);
        return;
    case Pattern::gradient:
        write_gradient_pattern(static_cast<const Gradient_pattern&>(*pattern), text);
        return;
    case Pattern::tiled:
        write_tiled_pattern(static_cast<const Tiled_pattern&>(*pattern), text);
        return;
    default:
        // Gives the key the value it still needs; for_each_cim_member passes over null members, so
        // this reads like an absent pattern.
        text += "null";
        return;
    }
}

void write_color_substitutions(
    std::string_view key, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& list, std::string& text)
{
    // An empty list is still written, as []. The first colour of a pair is the old one and the
    // second the new: (0xff0000ff, 0xffff0000) gives oldColor [255,0,0,255] and newColor
    // [0,0,255,255].
    append_cim_key(key, text);
    text += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += ',';
        open_cim_object("CIMColorSubstitution", text);
        append_cim_color_member("oldColor", list[i].first, text);
        append_cim_color_member("newColor", list[i].second, text);
        text += '}';
    }
    text += ']';
}

} // namespace Vexa_runtimecore::Cim_rasterizer
