// Kind "renderers": a renderer read from renderer JSON ("renderer") gives
// each graphic of "graphics" (an array of {"geometry": geometry JSON,
// "attributes": attribute JSON object}) its symbol and angle, which are
// drawn like "symbols/canvas" draws a display symbol. A graphic the renderer
// gives no symbol is not drawn.
#include "kinds.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Draw_item.h"
#include "map_renderer/symbols/Symbol_2D.h"

#include <memory>
#include <string>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics_of(const Common::JSON_value& value)
{
    if (value.get_type() != Common::value_array)
        throw Case_error("\"graphics\" is not an array");
    const auto& array = static_cast<const Common::JSON_array&>(value);
    std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        graphics[i] = Map_renderer::Graphic_2D::create();
        const auto& entry = *array.get_value(i);
        if (entry.get_type() != Common::value_object)
            throw Case_error("a \"graphics\" entry is not an object");
        Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(entry));
        while (it.next()) {
            if (it.current_key() == "geometry")
                graphics[i]->set_geometry(geometries_of(*it.current()).front());
            else if (it.current_key() == "attributes")
                graphics[i]->set_attributes_from_json(it.current()->to_string(), {});
            else
                throw Case_error("unknown graphic member \"" + it.current_key() + "\"");
        }
        if (!graphics[i]->geometry())
            throw Case_error("a graphic without \"geometry\"");
    }
    return graphics;
}

} // namespace

void render_renderers(const Render_case& c, Kit::Bitmap& image)
{
    const auto renderer_json = c.member("renderer");
    if (!renderer_json)
        throw Case_error("missing member \"renderer\"");
    const auto renderer = Map_renderer::Renderer::create_from_json_text(renderer_json->to_string());
    if (!renderer)
        throw Case_error("\"renderer\" reads as no renderer");
    const auto graphics_json = c.member("graphics");
    if (!graphics_json)
        throw Case_error("missing member \"graphics\"");
    const auto graphics = graphics_of(*graphics_json);
    draw_with_canvas_helper(c, image, false, [&](Map_renderer::Canvas_draw_helper& helper) {
        for (const auto& graphic : graphics) {
            const auto symbol
                = std::dynamic_pointer_cast<Map_renderer::Symbol_2D>(renderer->symbol_for_graphic(graphic.get()));
            if (!symbol)
                continue;
            Map_renderer::Draw_items items;
            symbol->add_draw_items(items, renderer->rotation_for_graphic(graphic.get()), 0);
            for (const auto& item : items)
                helper.draw_symbol(item.symbol, graphic->geometry(), item.overrides.get());
        }
    });
}

} // namespace Render_cases
