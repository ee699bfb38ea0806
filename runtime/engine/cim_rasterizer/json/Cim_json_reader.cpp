/*
 * Turns a CIM symbol object into a Symbol by finding its type first and then walking its members.
 * Point, line and polygon symbols gather effects and layers in local lists and are built only once
 * the whole object has been read, so a failure gives null and not a half-filled symbol. References
 * pass on a nested symbol, and text symbols wrap a single text layer. Each symbol read adds to the
 * depth count that the layer reading shares.
 */
#include "cim_rasterizer/json/Cim_json_reader.h"

#include "cim_rasterizer/json/cim_json_value_reading.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "common/json/JSON_parser.h"

#include <stdexcept>
#include <string_view>

namespace Vexa_runtimecore::Cim_rasterizer {

using namespace std::string_view_literals;

using Common::JSON_token;

Cim_json_reader::Depth_guard::Depth_guard(Cim_json_reader& reader)
    : reader_(reader)
{
    // A constructor that throws gets no destructor call, so the count is taken back by hand before
    // the throw. Exactly max_depth open levels are accepted; one more throws.
    if (++reader_.depth_ > max_depth) {
        --reader_.depth_;
        throw std::invalid_argument("Invalid JSON. Invalid symbol");
    }
}

std::shared_ptr<Symbol> Cim_json_reader::read_symbol(Common::JSON_parser& parser)
{
    const Depth_guard guard(*this);
    // The type has to be known before the members are walked, because it decides which reader
    // takes the object from its start.
    const std::string type = look_ahead_type(parser);
    if (type == "CIMSymbolReference"sv)
        return read_symbol_reference(parser);
    if (type == "CIMPointSymbol"sv)
        return read_multi_layer_symbol(parser, Symbol::point_symbol);
    if (type == "CIMLineSymbol"sv)
        return read_multi_layer_symbol(parser, Symbol::line_symbol);
    if (type == "CIMPolygonSymbol"sv)
        return read_multi_layer_symbol(parser, Symbol::polygon_symbol);
    if (type == "CIMTextSymbol"sv)
        return read_text_symbol(parser);
    // With null the parser need not stand on the object's end, so a caller that wants to read on
    // must go back first, as read_symbol_in_place does.
    return nullptr;
}

std::shared_ptr<Symbol> Cim_json_reader::read_symbol_in_place(Common::JSON_parser& parser)
{
    // A symbol read stands on its end; after an unknown or failed one the
    // reader goes back to the start and skips the value whole.
    parser.save_state();
    auto symbol = read_symbol(parser);
    if (symbol) {
        parser.discard_state();
    } else {
        parser.restore_state();
        parser.skip_children();
    }
    return symbol;
}

std::shared_ptr<Symbol> Cim_json_reader::read_symbol_reference(Common::JSON_parser& parser)
{
    std::shared_ptr<Symbol> symbol;
    std::string symbol_name;
    // The name can come before or after the symbol, so both are held until the object ends. If
    // "symbol" is repeated, the last one counts, even when it gives null.
    for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "symbol"sv)
            symbol = read_symbol_in_place(parser);
        else if (key == "symbolName"sv && parser.current_token() == JSON_token::value_string)
            symbol_name = parser.current_string();
        else
            parser.skip_children();
        return true;
    });
    if (!symbol)
        return nullptr;
    symbol->name = std::move(symbol_name);
    symbol->is_reference = true;
    return symbol;
}

std::shared_ptr<Symbol> Cim_json_reader::read_multi_layer_symbol(Common::JSON_parser& parser, int kind)
{
    std::vector<std::shared_ptr<Geometric_effect>> effects;
    std::deque<std::shared_ptr<Symbol_layer>> layers;
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "effects"sv) {
            if (parser.current_token() != JSON_token::start_array)
                return false;
            read_effects(parser, effects);
        } else if (key == "symbolLayers"sv) {
            // read_symbol_layers adds to the list it is given, so without this a repeated key
            // would mix two sets of layers.
            layers.clear();
            return read_symbol_layers(parser, layers);
        } else {
            parser.skip_children();
        }
        return true;
    });
    if (!read)
        return nullptr;
    auto symbol = Symbol::create();
    for (auto& effect : effects)
        symbol->add_geometric_effect(std::move(effect));
    for (auto& layer : layers) {
        // The count before adding is the layer's position, and the list is in reverse JSON order:
        // for layers A, B, C in the JSON, C gets 0 and A gets 2. Layers other than marker and text
        // take up a position without getting a name. Naming must come before add_layer, which is
        // handed the pointer by move.
        const std::string position = std::to_string(symbol->get_layer_count());
        if (layer->layer_type() == Symbol_layer::marker) {
            auto& marker_layer = static_cast<Marker_layer&>(*layer);
            marker_layer.primitive_name = "L" + position;
            if (marker_layer.get_marker())
                marker_layer.get_marker()->primitive_name = "M" + position;
        } else if (layer->layer_type() == Symbol_layer::text) {
            static_cast<Text_layer&>(*layer).primitive_name = "L" + position;
        }
        symbol->add_layer(std::move(layer));
    }
    symbol->kind = kind;
    return symbol;
}

std::shared_ptr<Symbol> Cim_json_reader::read_text_symbol(Common::JSON_parser& parser)
{
    auto layer = std::make_shared<Text_layer>();
    // The symbol's own members are read as the members of its one layer, so a member that fails
    // there leaves no symbol at all.
    if (!read_text_layer_body(parser, *layer))
        return nullptr;
    auto symbol = Symbol::create();
    symbol->add_layer(std::move(layer));
    symbol->kind = Symbol::text_symbol;
    return symbol;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
