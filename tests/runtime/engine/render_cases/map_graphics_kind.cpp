// Kind "map/graphics": a map of "spatial_reference" (a wkid) whose extent is
// the case's "view", holding the layers of "layers" in order, bottom first:
// {"type": "graphics", "graphics": [{"geometry", "symbol" (symbol JSON,
// optional), "attributes", "drawOrder", "visible"}], "renderer" (renderer
// JSON, optional), "opacity"}. The map is pulsed until no layer has
// drawing left to build, then one Map::draw is read back. Path "gpu". A
// "location" member shows a fix on the map's location display (location_case.h).
// Kind map/labels draws its cases here too (map_case.h).
#include "gpu_frame.h"
#include "kinds.h"
#include "location_case.h"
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
#include "labeling/classes/Label_class_.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/graphics_layers/labeling_info_json.h"
#include "map_renderer/label_layer/initialize_map_renderer.h"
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

const Common::JSON_array& array_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_array)
        throw Case_error(what + " is not an array");
    return static_cast<const Common::JSON_array&>(value);
}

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

// With_labels: "labeling_info" (an array of label class JSON) is read too,
// and "duplicate_mode", which label class JSON cannot give, for all of them.
std::shared_ptr<Map_renderer::Layer> layer_of(const JSON_value& value, bool with_labels, Map_case_layers* more)
{
    const auto& object = object_of(value, "a \"layers\" entry");
    std::string type;
    Common::JSON_object_iterator types(object);
    while (types.next()) {
        if (types.current_key() == "type" && types.current()->get_type() == Common::value_string)
            type = static_cast<const Common::JSON_string&>(*types.current()).value();
    }
    if (type != "graphics") {
        if (const auto layer = more ? more->layer_of(type, object) : nullptr)
            return layer;
        throw Case_error("a layer's \"type\" is not \"graphics\"");
    }
    const auto layer = Map_renderer::Graphics_layer::create(nullptr, 1);
    std::vector<std::shared_ptr<Labeling::Label_class_>> label_classes;
    std::int32_t duplicate_mode = 0;
    Common::JSON_object_iterator it(object);
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "type")
            continue;
        if (key == "graphics") {
            const auto& graphics = array_of(member, "\"graphics\"");
            for (std::size_t i = 0; i < graphics.size(); ++i)
                layer->add_graphic(graphic_of(*graphics.get_value(i)));
        } else if (key == "renderer") {
            const auto renderer = Map_renderer::Renderer::create_from_json_text(member.to_string());
            if (!renderer)
                throw Case_error("\"renderer\" names no renderer");
            layer->set_renderer(renderer);
        } else if (key == "opacity") {
            layer->set_opacity(static_cast<float>(number_of(member, "\"opacity\"")));
        } else if (with_labels && key == "labeling_info") {
            const auto& classes = array_of(member, "\"labeling_info\"");
            label_classes = Map_renderer::add_label_classes_from_json(*layer, member.to_string());
            if (label_classes.size() != classes.size())
                throw Case_error("a \"labeling_info\" entry gives no label class");
            layer->set_labels_enabled(true);
        } else if (with_labels && key == "duplicate_mode") {
            duplicate_mode = static_cast<std::int32_t>(number_of(member, "\"duplicate_mode\""));
        } else {
            throw Case_error("unknown layer member \"" + key + "\"");
        }
    }
    // Before the labels are enabled: the engine gets its copies later.
    if (duplicate_mode != 0)
        for (const auto& label_class : label_classes)
            label_class->set_duplicate_mode(duplicate_mode);
    return layer;
}

bool any_pending(const std::vector<std::shared_ptr<Map_renderer::Layer>>& layers)
{
    for (const auto& layer : layers) {
        if (const auto graphics = std::dynamic_pointer_cast<Map_renderer::Graphics_layer>(layer))
            if (graphics->has_pending_updates())
                return true;
    }
    return false;
}

} // namespace

void render_map_case(const Render_case& c, Kit::Bitmap& image, Map_case_labels* labels, Map_case_layers* more_layers)
{
    const auto wkid_json = c.member("spatial_reference");
    const auto layers_json = c.member("layers");
    if (!wkid_json || !layers_json)
        throw Case_error("a map/graphics case needs \"spatial_reference\" and \"layers\"");
    const auto reference
        = Geometry::Spatial_reference::create(static_cast<int>(number_of(*wkid_json, "\"spatial_reference\"")));
    if (reference == nullptr)
        throw Case_error("\"spatial_reference\" names no spatial reference");
    std::vector<std::shared_ptr<Map_renderer::Layer>> layers;
    const auto& entries = array_of(*layers_json, "\"layers\"");
    for (std::size_t i = 0; i < entries.size(); ++i)
        layers.push_back(layer_of(*entries.get_value(i), labels != nullptr, more_layers));

    std::optional<Location_case> location;
    if (const auto location_json = c.member("location"))
        location.emplace(*location_json);

    Cim_rasterizer::initialize_cim_rasterizer();
    // The map's own location layer and display, as a real map has them.
    Map_renderer::initialize_map_renderer();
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
    if (labels)
        map->set_rotation(labels->rotation());
    // The frame's own clear shows the case's background.
    map->set_background(c.background, { 0, 0, 0, 0 }, 0, 1, false);
    if (more_layers)
        more_layers->set_up(*map);
    for (const auto& layer : layers)
        map->add_layer(layer);
    map->graphics_ready();
    for (int i = 0; i < 5000 && (i == 0 || any_pending(layers)); ++i) {
        map->pulse();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (any_pending(layers))
        throw Case_error("the layers did not finish building in 5 s");
    if (location)
        location->show_on(*map);
    if (labels)
        labels->drive(*map, layers, device);
    map->request_full_redraw();
    map->pulse();
    // The full redraw builds the draw list anew.
    if (more_layers)
        more_layers->settle(*map, device);
    draw_gpu_frame(gl, device, c.background, image, [&] { map->draw(device); });
}

void render_map_graphics(const Render_case& c, Kit::Bitmap& image)
{
    render_map_case(c, image, nullptr);
}

} // namespace Render_cases
