/*
 * Reads symbol layers: the type picks a reader, which walks the object's members and gives null
 * when one of them fails. Failure travels upwards, from a pattern or nested symbol to its layer
 * and on to the list that holds it, while unknown keys are skipped. Fill and stroke take their own
 * keys first and leave the rest to read_layer_key. Groups and text layers can hold further layers
 * or symbols, so the reading recurses, and the depth count taken for each layer and symbol limits
 * it.
 */
#include "cim_rasterizer/json/Cim_json_reader.h"

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "cim_rasterizer/json/cim_json_value_reading.h"
#include "cim_rasterizer/json/property_tables.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "common/json/JSON_parser.h"

#include <string_view>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

using namespace std::string_view_literals;

using Common::JSON_token;
using Tables = Cim_literal_tables;

namespace {

// read_primitive reports no failure, so the caller gets a placement even for an object of an
// unknown type, then with code -1. The running reader is passed in so that no second reader with
// its own depth count is started.
std::shared_ptr<Text_placement> new_text_placement(Cim_json_reader& reader, Common::JSON_parser& parser)
{
    auto placement = Text_placement::create();
    reader.read_primitive(parser, text_placement_descriptors(), *placement);
    return placement;
}

// Works like new_text_placement with the alignment table, and likewise never gives null for an
// unknown type.
std::shared_ptr<Alignment> new_alignment(Cim_json_reader& reader, Common::JSON_parser& parser)
{
    auto alignment = Alignment::create();
    reader.read_primitive(parser, alignment_descriptors(), *alignment);
    return alignment;
}

} // namespace

bool Cim_json_reader::read_symbol_layers(Common::JSON_parser& parser, std::deque<std::shared_ptr<Symbol_layer>>& list)
{
    // A null value counts as "no layers": it succeeds and leaves the list as it was.
    if (parser.current_token() == JSON_token::value_null)
        return true;
    if (parser.current_token() != JSON_token::start_array)
        return false;
    // Relies on each element's reader leaving the parser on that element's last token, so that the
    // next token is either another element or the array's end.
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        bool skipped = false;
        auto layer = read_symbol_layer(parser, skipped);
        // This test must come before the null test, because a clipping group also gives a null
        // layer and would otherwise fail the whole list.
        if (skipped)
            continue;
        // One element that gives no layer fails the list. Layers read before it are still in the
        // list then, so its content means nothing after false.
        if (!layer)
            return false;
        // Adding at the front turns the order round: A, B, C in the JSON end as C, B, A.
        list.push_front(std::move(layer));
    }
    return true;
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_symbol_layer(Common::JSON_parser& parser, bool& skipped)
{
    // Nested groups come back through here for each inner layer, so this is where their depth is
    // counted.
    const Depth_guard guard(*this);
    // Cleared on entry, so a value the caller left in it cannot make a failed layer look like a
    // skipped one.
    skipped = false;
    const std::string type = look_ahead_type(parser);
    if (type == "CIMFill"sv)
        return read_fill(parser);
    if (type == "CIMFilledStroke"sv)
        return read_filled_stroke(parser, false);
    if (type == "CIMSolidStroke"sv)
        return read_filled_stroke(parser, true);
    if (type == "CIMTextLayer"sv)
        return read_text_layer(parser);
    if (type == "CIMGroupLayer"sv)
        return read_group_layer(parser);
    if (type == "CIMPlacedPointSymbols"sv)
        return read_placed_point_symbols(parser);
    if (type == "CIMSimpleMarker"sv)
        return read_simple_marker(parser);
    if (type == "CIMCharacterMarker"sv)
        return read_character_marker(parser);
    if (type == "CIMPictureMarker"sv)
        return read_picture_marker(parser);
    if (type == "CIMVectorMarker"sv)
        return read_vector_marker(parser);
    if (type == "CIMClippingGroup"sv) {
        // Moves to the group's end, so the list can go on with the next element.
        parser.skip_children();
        skipped = true;
    }
    // An unknown type arrives here with skipped still false, which read_symbol_layers takes as a
    // failure and not as something to pass over.
    return nullptr;
}

// Takes the keys that fill and stroke layers have in common, and is called last, after the layer's
// own keys. It skips what it does not know, so false means a known key with a value that could not
// be read.
bool Cim_json_reader::read_layer_key(Common::JSON_parser& parser, const std::string& key, Symbol_layer& layer)
{
    bool flag = false;
    if (key == "effects"sv) {
        if (parser.current_token() != JSON_token::start_array)
            return false;
        std::vector<std::shared_ptr<Geometric_effect>> effects;
        read_effects(parser, effects);
        for (auto& effect : effects)
            layer.add_geometric_effect(std::move(effect));
        return true;
    }
    // The value is read into a local and dropped: it must be readable, but a layer with "enable"
    // false is still built and returned.
    if (key == "enable"sv || key == "colorLocked"sv)
        return read_cim_bool(parser, flag);
    if (key == "name"sv)
        return read_cim_string(parser, layer.name);
    parser.skip_children();
    return true;
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_fill(Common::JSON_parser& parser)
{
    auto layer = std::make_shared<Fill_layer>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "pattern"sv) {
            // A pattern that cannot be read fails the layer, whereas a fill without the "pattern"
            // key is returned with none set.
            auto pattern = read_pattern(parser);
            if (!pattern)
                return false;
            layer->set_pattern(std::move(pattern));
            return true;
        }
        if (key == "fillEffect"sv) {
            parser.skip_children();
            return true;
        }
        return read_layer_key(parser, key, *layer);
    });
    return read ? layer : nullptr;
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_filled_stroke(Common::JSON_parser& parser, bool solid)
{
    // The layer is built around the stroke before any member is read. The stroke's own keys then
    // go to the stroke, and the shared ones to the layer through read_layer_key.
    auto stroke = std::make_shared<Stroke>();
    auto layer = std::make_shared<Stroke_layer>(stroke);
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "capStyle"sv)
            return read_cim_enum(parser, Tables::cap_style, stroke->capStyle);
        if (key == "joinStyle"sv)
            return read_cim_enum(parser, Tables::join_style, stroke->joinStyle);
        // Here "alignment" is an enum literal, unlike in text and group layers, where the same key
        // holds an object.
        if (key == "alignment"sv)
            return read_cim_enum(parser, Tables::stroke_alignment, stroke->alignment);
        if (key == "lineStyle3D"sv)
            return read_cim_enum(parser, Tables::line_style_3d, stroke->lineStyle3D);
        static constexpr std::pair<std::string_view, double Stroke::*> numbers[]
            = { { "width", &Stroke::width }, { "miterLimit", &Stroke::miterLimit } };
        // The result has two levels: it is empty when the key is not in the list, so the tests
        // below go on, and otherwise holds whether the number could be read.
        if (const auto read = read_listed_number(parser, key, *stroke, numbers))
            return *read;
        if (key == "primitiveName"sv) {
            parser.skip_children();
            return true;
        }
        // A solid stroke's color becomes a solid pattern, so both kinds of stroke end with a
        // pattern. "pattern" in a solid stroke, or "color" in a filled one, falls through to
        // read_layer_key and is skipped.
        if (solid && key == "color"sv) {
            std::uint32_t color = 0;
            if (!read_cim_color(parser, color))
                return false;
            stroke->set_pattern(std::make_shared<Solid_pattern>(color));
            return true;
        }
        if (!solid && key == "pattern"sv) {
            auto pattern = read_pattern(parser);
            if (!pattern)
                return false;
            stroke->set_pattern(std::move(pattern));
            return true;
        }
        if (!solid && key == "patternFollowsStroke"sv)
            return read_cim_bool(parser, stroke->patternFollowsStroke);
        return read_layer_key(parser, key, *layer);
    });
    return read ? layer : nullptr;
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_text_layer(Common::JSON_parser& parser)
{
    auto layer = std::make_shared<Text_layer>();
    return read_text_layer_body(parser, *layer) ? layer : nullptr;
}

// Fills the layer in place and may have set some members before it returns false, so both callers
// drop the layer in that case.
bool Cim_json_reader::read_text_layer_body(Common::JSON_parser& parser, Text_layer& layer)
{
    return for_each_cim_member(parser, [&](const std::string& key) {
        // These are new for each key, so a value read for one member cannot carry over to the
        // next.
        int code = 0;
        bool flag = false;
        double number = 0;
        std::string text;
        if (key == "fontFamilyName"sv)
            return read_cim_string(parser, layer.fontFamilyName);
        if (key == "fontStyleName"sv) {
            if (!read_cim_string(parser, text))
                return false;
            layer.set_font_style_name(std::move(text));
            return true;
        }
        if (key == "symbol"sv) {
            // Uses read_symbol and not read_symbol_in_place: a nested symbol of unknown type fails
            // the text layer here, while a symbol reference reads on past one.
            auto symbol = read_symbol(parser);
            if (!symbol)
                return false;
            layer.set_symbol(std::move(symbol));
            return true;
        }
        if (key == "horizontalAlignment"sv) {
            if (!read_cim_enum(parser, Tables::horizontal_alignment, code))
                return false;
            layer.set_horizontal_alignment(code);
            return true;
        }
        if (key == "verticalAlignment"sv) {
            if (!read_cim_enum(parser, Tables::vertical_alignment, code))
                return false;
            layer.set_vertical_alignment(code);
            return true;
        }
        if (key == "textCase"sv)
            return read_cim_enum(parser, Tables::text_case, layer.textCase);
        if (key == "textDirection"sv) {
            if (!read_cim_enum(parser, Tables::text_direction, layer.textDirection))
                return false;
            // The style keeps its own right-to-left flag, which has to follow textDirection. Any
            // direction other than rtl clears it, so a repeated key leaves the two in agreement.
            layer.style.right_to_left = layer.textDirection == Text_layer::rtl;
            return true;
        }
        if (key == "height"sv) {
            if (!read_cim_number(parser, number))
                return false;
            layer.set_height(number);
            return true;
        }
        if (key == "strikethrough"sv || key == "underline"sv) {
            if (!read_cim_bool(parser, flag))
                return false;
            if (key == "strikethrough"sv)
                layer.set_strikethrough(flag);
            else
                layer.set_underline(flag);
            return true;
        }
        // "xOffset" and "yOffset", which the writer writes, are not read.
        using Text = Text_layer;
        static constexpr std::pair<std::string_view, double Text::*> numbers[]
            = { { "letterWidth", &Text::letterWidth }, { "lineGap", &Text::lineGap },
                  { "wordSpacing", &Text::wordSpacing }, { "letterSpacing", &Text::letterSpacing },
                  { "x_offset", &Text::xOffset }, { "y_offset", &Text::yOffset }, { "angle", &Text::angle } };
        // As for strokes, an empty result means that the key is not a listed number and the
        // remaining tests still apply.
        if (const auto read = read_listed_number(parser, key, layer, numbers))
            return *read;
        if (key == "text"sv)
            return read_cim_string(parser, layer.text);
        if (key == "textPlacement"sv) {
            // There is no failure to pass on here: whatever the object's type, a placement is set
            // and the walk goes on.
            layer.set_text_placement(new_text_placement(*this, parser));
            return true;
        }
        if (key == "alignment"sv) {
            layer.set_alignment(new_alignment(*this, parser));
            return true;
        }
        parser.skip_children();
        return true;
    });
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_group_layer(Common::JSON_parser& parser)
{
    // A group does not use read_layer_key, so "name", "effects" and "enable" on the group itself
    // are skipped like unknown keys.
    auto group = std::make_shared<Group_layer>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "symbolLayers"sv) {
            // One inner layer that fails makes the whole group fail. Inner layers get no "L"
            // names, since read_multi_layer_symbol names only the symbol's direct layers.
            std::deque<std::shared_ptr<Symbol_layer>> layers;
            if (!read_symbol_layers(parser, layers))
                return false;
            // Each at the front of the group: the group ends in JSON order.
            for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
                group->add_layer(std::move(*layer));
        } else if (key == "alignment"sv) {
            group->set_alignment(new_alignment(*this, parser));
        } else if (key == "textPlacement"sv) {
            group->set_text_placement(new_text_placement(*this, parser));
        } else {
            parser.skip_children();
        }
        return true;
    });
    return read ? group : nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
