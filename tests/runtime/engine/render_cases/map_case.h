#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_object;
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {
class Layer;
class Map;
} // namespace Vexa_runtimecore::Map_renderer

namespace Render_cases {

struct Render_case;

// What a kind that extends map/graphics adds to its cases: layers, layer
// members and map settings of its own, and what it runs on the map before
// the frame. Every hook does nothing by default, which is map/graphics
// itself. Hooks run in the order they are declared.
class Map_case_extension
{
public:
    virtual ~Map_case_extension() = default;

    // A layer of a "type" other than "graphics"; null when the kind knows
    // none.
    virtual std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> layer_of(
        const std::string& type, const Vexa_runtimecore::Common::JSON_object& entry);
    // The layer a "graphics" entry makes, before its members are read; a
    // graphics container. A graphics layer by default.
    virtual std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> graphics_layer_of(
        const Vexa_runtimecore::Common::JSON_object& entry);
    // A member of a "graphics" entry that map/graphics does not read; false
    // when the kind does not know it either.
    virtual bool read_layer_member(const std::string& key, const Vexa_runtimecore::Common::JSON_value& member,
        Vexa_runtimecore::Map_renderer::Layer& layer);
    // A "graphics" entry is read: its members taken, its graphics added
    // with these ids, in the case's order.
    virtual void layer_read(Vexa_runtimecore::Map_renderer::Layer& layer, const std::vector<std::int32_t>& ids);
    // The map shows the case's view and holds no layer yet.
    virtual void set_up(Vexa_runtimecore::Map_renderer::Map& map);
    // The layers are on the map and built, before the full redraw.
    virtual void drive(Vexa_runtimecore::Map_renderer::Map& map,
        const std::vector<std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>>& layers,
        const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device);
    // The full redraw is requested and the canvas passes are drawn; the
    // frame is drawn next.
    virtual void settle(
        Vexa_runtimecore::Map_renderer::Map& map, const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device);
};

// A map/graphics case drawn with the kind's extension.
void render_map_case(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image, Map_case_extension& extension);

} // namespace Render_cases
