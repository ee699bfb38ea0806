#pragma once

#include "cim_rasterizer/json/cim_json_value_reading.h"
#include "common/vocabulary/cim_tables.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_parser;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;
class Marker;
class Marker_layer;
class Marker_placement;
class Pattern;
class Property_set;
class Symbol;
class Symbol_layer;
class Text_layer;
class Vector_marker;

// Reads CIM symbol JSON into the symbol model, pulling tokens from the parser
// and building no value tree. Every read operation starts on the current
// token (an object's start) and, when it succeeds, leaves the parser on that
// object's end; null means the object could not be built. One reader serves
// one read: it counts how deep the objects nest and refuses more than
// max_depth with std::invalid_argument "Invalid JSON. Invalid symbol", long
// before the native stack would run out.
class Cim_json_reader
{
public:
    static constexpr int max_depth = static_cast<int>(max_cim_object_depth);

    // Any of the five symbol objects; null for another or a missing "type".
    std::shared_ptr<Symbol> read_symbol(Common::JSON_parser& parser);

    // The "symbolLayers" value: false for a value that is not an array (or
    // null) and for an element that gives no layer; the list holds the
    // layers in reverse JSON order.
    bool read_symbol_layers(Common::JSON_parser& parser, std::deque<std::shared_ptr<Symbol_layer>>& list);
    // Null, with `skipped` set, for a clipping group.
    std::shared_ptr<Symbol_layer> read_symbol_layer(Common::JSON_parser& parser, bool& skipped);

    std::shared_ptr<Pattern> read_pattern(Common::JSON_parser& parser);

    // The property-table objects. An object of a type the table does not name
    // is skipped whole and keeps code -1.
    void read_primitive(Common::JSON_parser& parser, Common::Cim_class_table descriptors, Property_set& object);
    // One new effect per element of the array at the current token.
    void read_effects(Common::JSON_parser& parser, std::vector<std::shared_ptr<Geometric_effect>>& list);
    std::shared_ptr<Marker_placement> read_marker_placement(Common::JSON_parser& parser);

private:
    // Counts one level of nesting for as long as it lives.
    class Depth_guard
    {
    public:
        explicit Depth_guard(Cim_json_reader& reader);
        ~Depth_guard() { --reader_.depth_; }
        Depth_guard(const Depth_guard&) = delete;
        Depth_guard& operator=(const Depth_guard&) = delete;

    private:
        Cim_json_reader& reader_;
    };

    std::shared_ptr<Symbol> read_symbol_reference(Common::JSON_parser& parser);
    std::shared_ptr<Symbol> read_multi_layer_symbol(Common::JSON_parser& parser, int kind);
    std::shared_ptr<Symbol> read_text_symbol(Common::JSON_parser& parser);
    // A nested symbol whose container reads on after it whatever it gave:
    // the parser ends on the value's last token either way.
    std::shared_ptr<Symbol> read_symbol_in_place(Common::JSON_parser& parser);

    std::shared_ptr<Symbol_layer> read_fill(Common::JSON_parser& parser);
    std::shared_ptr<Symbol_layer> read_filled_stroke(Common::JSON_parser& parser, bool solid);
    std::shared_ptr<Symbol_layer> read_text_layer(Common::JSON_parser& parser);
    std::shared_ptr<Symbol_layer> read_group_layer(Common::JSON_parser& parser);
    // The members of a text layer, of "CIMTextLayer" and "CIMTextSymbol" alike.
    bool read_text_layer_body(Common::JSON_parser& parser, Text_layer& layer);
    bool read_layer_key(Common::JSON_parser& parser, const std::string& key, Symbol_layer& layer);

    std::shared_ptr<Pattern> read_solid_pattern(Common::JSON_parser& parser);
    std::shared_ptr<Pattern> read_hatch_pattern(Common::JSON_parser& parser);
    std::shared_ptr<Pattern> read_gradient_pattern(Common::JSON_parser& parser);
    std::shared_ptr<Pattern> read_tiled_pattern(Common::JSON_parser& parser);
    std::shared_ptr<Pattern> read_marker_pattern(Common::JSON_parser& parser);
    bool read_color_substitutions(
        Common::JSON_parser& parser, std::vector<std::pair<std::uint32_t, std::uint32_t>>& list);

    std::shared_ptr<Symbol_layer> read_simple_marker(Common::JSON_parser& parser);
    std::shared_ptr<Symbol_layer> read_vector_marker(Common::JSON_parser& parser);
    std::shared_ptr<Symbol_layer> read_character_marker(Common::JSON_parser& parser);
    std::shared_ptr<Symbol_layer> read_picture_marker(Common::JSON_parser& parser);
    std::shared_ptr<Symbol_layer> read_placed_point_symbols(Common::JSON_parser& parser);
    bool read_marker_key(Common::JSON_parser& parser, const std::string& key, Marker_layer& layer);
    void read_marker_graphics(Common::JSON_parser& parser, Vector_marker& marker);
    // True when it read the element through to its end, whether or not it
    // kept a graphic.
    bool read_marker_graphic(Common::JSON_parser& parser, Vector_marker& marker);
    void read_point_symbols(Common::JSON_parser& parser, std::vector<std::shared_ptr<Symbol>>& list);

    void read_primitive_properties(
        Common::JSON_parser& parser, const Common::Cim_class_info& descriptor, Property_set& object);
    void read_primitive_property(Common::JSON_parser& parser, const Common::Cim_class_info& descriptor,
        const Common::Cim_property_info& property, Property_set& object);

    int depth_ = 0;
};

// The marker a point symbol stands for: the marker of its one marker layer
// (shared), null for one other layer, and otherwise a vector marker drawing
// the whole symbol at (0, 0).
std::shared_ptr<Marker> symbol_to_marker(const std::shared_ptr<Symbol>& symbol);

} // namespace Vexa_runtimecore::Cim_rasterizer
