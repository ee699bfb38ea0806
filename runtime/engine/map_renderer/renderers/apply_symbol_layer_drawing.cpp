/*
 * Turns the drawing object's layer list into a map from names to drawing numbers, then writes
 * those numbers into the rasterizer layers of the renderer's 2D symbols. The map is built first
 * and an empty one ends the work, so no symbols are collected for a list that names nothing
 * usable. Layers are changed in place through the pointers the draw items give, and a layer
 * without an entry in the map keeps the number it had.
 */
#include "map_renderer/renderers/apply_symbol_layer_drawing.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_string.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Draw_item.h"
#include "map_renderer/symbols/Symbol_2D.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The member's text; false when it is missing or not a string.
bool string_member(const Common::JSON_object& object, const char* name, std::string& text)
{
    // find gives size() for a missing name, so get_value is asked only for members that exist. On
    // false the text is left as it was.
    if (object.children().find(name) == object.size())
        return false;
    const auto& value = object.get_value(name);
    if (!value || value->get_type() != Common::value_string)
        return false;
    text = static_cast<const Common::JSON_string&>(*value).value();
    return true;
}

std::map<std::string, std::int32_t> drawing_orders(const Common::JSON_array& layers)
{
    std::map<std::string, std::int32_t> orders;
    // Only usable entries lower the counter: of three entries with a broken second one, the first
    // gets 3 and the third gets 2.
    auto counter = static_cast<std::int32_t>(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto& entry = layers.get_value(i);
        if (!entry || entry->get_type() != Common::value_object)
            continue;
        const auto& object = static_cast<const Common::JSON_object&>(*entry);
        std::string reference;
        std::string layer;
        if (!string_member(object, "symbolReferenceName", reference)
            || !string_member(object, "symbolLayerName", layer))
            continue;
        // emplace keeps the first number of a repeated pair, yet the counter still drops: the
        // entries A, A, B give A 3 and B 1.
        orders.emplace(reference + layer, counter);
        --counter;
    }
    return orders;
}

} // namespace

void apply_symbol_layer_drawing(const Renderer& renderer, const Common::JSON_object& drawing)
{
    if (drawing.children().find("symbolLayers") == drawing.size())
        return;
    const auto& layers = drawing.get_value("symbolLayers");
    if (!layers || layers->get_type() != Common::value_array)
        return;
    const auto orders = drawing_orders(static_cast<const Common::JSON_array&>(*layers));
    if (orders.empty())
        return;
    std::vector<std::shared_ptr<Symbol>> symbols;
    renderer.collect_symbols_2(symbols);
    for (const auto& symbol : symbols) {
        auto* symbol_2d = dynamic_cast<Symbol_2D*>(symbol.get());
        // Symbols of other kinds are passed over and keep their drawing order.
        if (symbol_2d == nullptr)
            continue;
        // The rasterizer symbols as drawn: unturned, index 0.
        Draw_items items;
        symbol_2d->add_draw_items(items, 0, 0);
        for (const auto& item : items) {
            for (std::size_t i = 0; i < item.symbol->get_layer_count(); ++i) {
                const auto layer = item.symbol->get_layer(i);
                if (!layer)
                    continue;
                const auto found = orders.find(item.symbol->name + layer->name);
                if (found != orders.end())
                    layer->draw_id = found->second;
            }
        }
    }
}

} // namespace Vexa_runtimecore::Map_renderer
