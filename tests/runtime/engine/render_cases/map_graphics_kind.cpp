// Kind "map/graphics": a map of "spatial_reference" (a wkid) whose extent is
// the case's "view", holding the layers of "layers" in order, bottom first:
// {"type": "graphics", "graphics": [{"geometry", "symbol" (symbol JSON,
// optional), "attributes", "drawOrder", "visible"}], "renderer" (renderer
// JSON, optional), "opacity"}. The map is pulsed until no layer has
// drawing left to build, then one Map::draw is read back. Path "gpu". A
// "location" member shows a fix on the map's location display (location_case.h).
// The kinds that extend it draw their cases here too, through their
// Map_case_extension (map_case.h); the canvas passes of canvas layers are
// waited for and faded in by the case's clock.
#include "gpu_frame.h"
#include "kinds.h"
#include "location_case.h"
#include "canvas_watch.h"
#include "case_clock.h"
#include "map_case.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/resources/Device.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "gl_fixture.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

const Common::JSON_object& object_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_object)
        throw Case_error(what + " is not an object");
    return static_cast<const Common::JSON_object&>(value);
}

std::shared_ptr<Map_renderer::Graphic> graphic_of(const JSON_value& value)
{
    auto graphic = Map_renderer::Graphic_2D::create();
    Common::JSON_object_iterator it(object_of(value, "a \"graphics\" entry"));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "geometry") {
            graphic->set_geometry(geometries_of(member).front());
        } else if (key == "symbol") {
            Common::JSON_parser parser(member.to_string());
            const auto symbol = Map_renderer::read_symbol(parser);
            if (!symbol)
                throw Case_error("a graphic's \"symbol\" names no display symbol");
            graphic->set_symbol(symbol);
        } else if (key == "attributes") {
            graphic->set_attributes_from_json(member.to_string(), {});
        } else if (key == "drawOrder") {
            graphic->set_draw_order(static_cast<std::int32_t>(number_of(member, "\"drawOrder\"")));
        } else if (key == "visible") {
            if (member.get_type() != Common::value_bool)
                throw Case_error("\"visible\" is not true or false");
            graphic->set_visible(static_cast<const Common::JSON_bool&>(member).value());
        } else {
            throw Case_error("unknown graphic member \"" + key + "\"");
        }
    }
    if (!graphic->geometry())
        throw Case_error("a graphic without \"geometry\"");
    return graphic;
}

// One layer of a case: the map's layer, the container its graphics went
// to and their ids in the case's order.
struct Graphics_case_layer
{
    std::shared_ptr<Map_renderer::Layer> layer;
    Map_renderer::Graphics_container* container = nullptr;
    std::vector<std::int32_t> ids;
};

Graphics_case_layer layer_of(const JSON_value& value, Map_case_extension& extension)
{
    const auto& object = object_of(value, "a \"layers\" entry");
    std::string type;
    Common::JSON_object_iterator types(object);
    while (types.next()) {
        if (types.current_key() == "type" && types.current()->get_type() == Common::value_string)
            type = static_cast<const Common::JSON_string&>(*types.current()).value();
    }
    if (type != "graphics") {
        if (auto layer = extension.layer_of(type, object))
            return { std::move(layer), nullptr, {} };
        throw Case_error("a layer's \"type\" is not \"graphics\"");
    }
    Graphics_case_layer made;
    made.layer = extension.graphics_layer_of(object);
    made.container = dynamic_cast<Map_renderer::Graphics_container*>(made.layer.get());
    if (made.container == nullptr)
        throw Case_error("a \"graphics\" entry makes no graphics container");
    auto& container = *made.container;
    Common::JSON_object_iterator it(object);
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "type")
            continue;
        if (key == "graphics") {
            const auto& graphics = json_array_of(member, "\"graphics\"");
            for (std::size_t i = 0; i < graphics.size(); ++i)
                made.ids.push_back(container.add_graphic(graphic_of(*graphics.get_value(i))));
        } else if (key == "renderer") {
            const auto renderer = Map_renderer::Renderer::create_from_json_text(member.to_string());
            if (!renderer)
                throw Case_error("\"renderer\" names no renderer");
            container.set_renderer(renderer);
        } else if (key == "opacity") {
            made.layer->set_opacity(static_cast<float>(number_of(member, "\"opacity\"")));
        } else if (!extension.read_layer_member(key, member, *made.layer)) {
            throw Case_error("unknown layer member \"" + key + "\"");
        }
    }
    extension.layer_read(*made.layer, made.ids);
    return made;
}

bool any_pending(const std::vector<Graphics_case_layer>& layers)
{
    for (const auto& layer : layers) {
        if (const auto graphics = std::dynamic_pointer_cast<Map_renderer::Graphics_layer>(layer.layer))
            if (graphics->has_pending_updates())
                return true;
    }
    return false;
}

// Pulses and draws, a second of the case's clock a frame, until no canvas
// pass runs and the map has needed no frame for a while: the passes are
// drawn and their images have faded in.
void settle_canvas_layers(Map_renderer::Map& map, const std::shared_ptr<HAL::Device>& device, const Case_clock& clock)
{
    int quiet = 0;
    for (int i = 0; i < 5000 && quiet < 10; ++i) {
        const bool wanted = map.pulse();
        map.draw(device);
        clock.advance_microseconds(1'000'000);
        quiet = wanted || Canvas_watch::any_active() ? 0 : quiet + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (quiet < 10)
        throw Case_error("the canvas layers did not finish drawing in 5 s");
}

} // namespace

std::shared_ptr<Map_renderer::Layer> Map_case_extension::layer_of(const std::string&, const Common::JSON_object&)
{
    return nullptr;
}

std::shared_ptr<Map_renderer::Layer> Map_case_extension::graphics_layer_of(const Common::JSON_object&)
{
    return Map_renderer::Graphics_layer::create(nullptr, 1);
}

bool Map_case_extension::read_layer_member(const std::string&, const JSON_value&, Map_renderer::Layer&)
{
    return false;
}

void Map_case_extension::layer_read(Map_renderer::Layer&, const std::vector<std::int32_t>&) { }

void Map_case_extension::set_up(Map_renderer::Map&) { }

void Map_case_extension::drive(
    Map_renderer::Map&, const std::vector<std::shared_ptr<Map_renderer::Layer>>&, const std::shared_ptr<HAL::Device>&)
{ }

void Map_case_extension::settle(Map_renderer::Map&, const std::shared_ptr<HAL::Device>&) { }

void render_map_case(const Render_case& c, Kit::Bitmap& image, Map_case_extension& extension)
{
    const auto wkid_json = c.member("spatial_reference");
    const auto layers_json = c.member("layers");
    if (!wkid_json || !layers_json)
        throw Case_error("a map/graphics case needs \"spatial_reference\" and \"layers\"");
    const auto reference
        = Geometry::Spatial_reference::create(static_cast<int>(number_of(*wkid_json, "\"spatial_reference\"")));
    if (reference == nullptr)
        throw Case_error("\"spatial_reference\" names no spatial reference");
    std::vector<Graphics_case_layer> case_layers;
    std::vector<std::shared_ptr<Map_renderer::Layer>> layers;
    bool has_canvas_layer = false;
    const auto& entries = json_array_of(*layers_json, "\"layers\"");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        case_layers.push_back(layer_of(*entries.get_value(i), extension));
        layers.push_back(case_layers.back().layer);
        has_canvas_layer = has_canvas_layer || std::dynamic_pointer_cast<Map_renderer::Canvas_layer>(layers.back());
    }

    std::optional<Location_case> location;
    if (const auto location_json = c.member("location"))
        location.emplace(*location_json);

    Cim_rasterizer::initialize_cim_rasterizer();
    // The map's own location layer and display, as a real map has them.
    Map_renderer::initialize_map_renderer();
    const Canvas_watch watch;
    // Canvas images fade in by the graphics clock: the case moves it.
    std::optional<Case_clock> clock;
    if (has_canvas_layer)
        clock.emplace(0);
    Gl_fixture gl(c.width, c.height);
    const auto device = HAL::Device::create(1, nullptr);
    const auto map = Map_renderer::Map::create(nullptr, nullptr, static_cast<float>(c.dpi), 72, false, nullptr, 0);
    if (map == nullptr)
        throw Case_error("the map cannot be set up");
    {
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(reference);
    }
    map->set_size(c.width, c.height);
    map->set_extent(Geometry::Envelope_2D(c.view[0], c.view[1], c.view[2], c.view[3]));
    // The frame's own clear shows the case's background.
    map->set_background(c.background, { 0, 0, 0, 0 }, 0, 1, false);
    extension.set_up(*map);
    for (const auto& layer : layers)
        map->add_layer(layer);
    map->graphics_ready();
    for (int i = 0; i < 5000 && (i == 0 || any_pending(case_layers)); ++i) {
        map->pulse();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (any_pending(case_layers))
        throw Case_error("the layers did not finish building in 5 s");
    if (location)
        location->show_on(*map);
    extension.drive(*map, layers, device);
    map->request_full_redraw();
    if (clock)
        settle_canvas_layers(*map, device, *clock);
    else
        map->pulse();
    // The full redraw builds the draw list anew.
    extension.settle(*map, device);
    draw_gpu_frame(gl, device, c.background, image, [&] { map->draw(device); });
}

void render_map_graphics(const Render_case& c, Kit::Bitmap& image)
{
    Map_case_extension none;
    render_map_case(c, image, none);
}

} // namespace Render_cases
