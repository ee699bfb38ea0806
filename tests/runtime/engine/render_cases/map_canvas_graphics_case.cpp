/*
 * Turns a case's rendering mode, selection symbol and selected indices into layer and map state,
 * through hooks that render_map_case drives. For a "graphics" entry the layer is created first,
 * then its other members are read into it, and layer_read records the first such layer with its
 * graphic ids. set_up runs after all entries are read, because it needs those ids to make the
 * selection.
 */
#include "map_canvas_graphics_case.h"

#include "kinds.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <cmath>

namespace Render_cases {

using namespace Vexa_runtimecore;

Map_canvas_graphics_case::Map_canvas_graphics_case(const Render_case& c)
    : m_selected(c.member("selected"))
{ }

std::shared_ptr<Map_renderer::Layer> Map_canvas_graphics_case::graphics_layer_of(const Common::JSON_object& entry)
{
    std::string mode = "dynamic";
    Common::JSON_object_iterator it(entry);
    while (it.next()) {
        if (it.current_key() == "rendering_mode")
            mode = json_text_of(*it.current(), "\"rendering_mode\"");
    }
    if (mode == "static") {
        auto layer = Map_renderer::Graphics_canvas_layer::create(nullptr);
        layer->initialize(nullptr, nullptr, nullptr);
        return layer;
    }
    if (mode == "dynamic")
        return Map_renderer::Graphics_layer::create(nullptr, 1);
    throw Case_error("\"rendering_mode\" is neither \"dynamic\" nor \"static\"");
}

bool Map_canvas_graphics_case::read_layer_member(
    const std::string& key, const Common::JSON_value& member, Map_renderer::Layer& layer)
{
    // graphics_layer_of has already used this key to choose the layer's class; returning true
    // keeps it from being rejected as an unknown member.
    if (key == "rendering_mode")
        return true;
    if (key != "selection_symbol")
        return false;
    Common::JSON_parser parser(member.to_string());
    const auto symbol = Map_renderer::read_symbol(parser);
    if (!symbol)
        throw Case_error("\"selection_symbol\" names no display symbol");
    dynamic_cast<Map_renderer::Graphics_container&>(layer).set_selection_symbol(symbol);
    return true;
}

void Map_canvas_graphics_case::layer_read(Map_renderer::Layer& layer, const std::vector<std::int32_t>& ids)
{
    if (m_first_read)
        return;
    m_first_read = true;
    // Non-owning: the layer lists in render_map_case keep the layer alive until set_up uses this
    // pointer.
    m_first = &dynamic_cast<Map_renderer::Graphics_container&>(layer);
    m_first_ids = ids;
}

void Map_canvas_graphics_case::set_up(Map_renderer::Map&)
{
    if (!m_selected)
        return;
    const auto& indices = json_array_of(*m_selected, "\"selected\"");
    // Still null when no "graphics" entry was read, for example with an empty "layers" array.
    if (m_first == nullptr)
        throw Case_error("\"selected\" without a layer");
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const double index = number_of(*indices.get_value(i), "a \"selected\" entry");
        // The negated range test also rejects NaN, and it comes before the cast to size_t. With
        // three graphics, 2 passes, while 3, -1 and 0.5 throw.
        if (!(index >= 0 && index < double(m_first_ids.size())) || index != std::floor(index))
            throw Case_error("a \"selected\" entry is no index of the first layer's graphics");
        ids.push_back(m_first_ids[std::size_t(index)]);
    }
    m_first->select_graphics(ids, false);
}

void render_map_canvas_graphics(const Render_case& c, Kit::Bitmap& image)
{
    Map_canvas_graphics_case canvas(c);
    render_map_case(c, image, canvas);
}

} // namespace Render_cases
