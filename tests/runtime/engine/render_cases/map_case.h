#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Common {
class JSON_object;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Map_renderer {
class Graphics_layer;
class Layer;
class Map;
} // namespace Vexa_runtimecore::Map_renderer

namespace Render_cases {

struct Render_case;

// What a map/labels case adds to a map/graphics case: the map's rotation,
// layers that may carry "labeling_info", and label passes and steps run
// once the layers are built, before the frame is drawn.
class Map_case_labels
{
public:
    virtual ~Map_case_labels() = default;
    virtual double rotation() const = 0;
    virtual void drive(Vexa_runtimecore::Map_renderer::Map& map,
        const std::vector<std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>>& layers,
        const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device)
        = 0;
};

// What a map/temporal case adds to a map/graphics case: time members of its
// graphics layers, taken once the layer's other members are read, and the
// map's time extent.
class Map_case_time
{
public:
    virtual ~Map_case_time() = default;
    // False for a member the addition does not know.
    virtual bool read_layer_member(const std::string& key, const Vexa_runtimecore::Common::JSON_value& member) = 0;
    // The members read since the last call go to the layer.
    virtual void apply_to_layer(Vexa_runtimecore::Map_renderer::Graphics_layer& layer) = 0;
    virtual void apply_to_map(Vexa_runtimecore::Map_renderer::Map& map) = 0;
};


// What a kind adds to the layers of a map/graphics case: layers of a
// "type" of its own, the map's settings before they are added, and the
// waiting for their drawing once they are on it.
class Map_case_layers
{
public:
    virtual ~Map_case_layers() = default;
    // Null when the kind knows no layer of that type.
    virtual std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> layer_of(
        const std::string& type, const Vexa_runtimecore::Common::JSON_object& entry)
        = 0;
    // The map shows the case's view and holds no layer yet.
    virtual void set_up(Vexa_runtimecore::Map_renderer::Map& map) = 0;
    // The layers are built and the draw list made for the frame, which
    // is drawn next.
    virtual void settle(Vexa_runtimecore::Map_renderer::Map& map,
        const std::shared_ptr<Vexa_runtimecore::HAL::Device>& device)
        = 0;
};

// A map/graphics case drawn, with the labels', the time and the layers'
// additions when given; with canvas_members, the layer members and
// "selected" of map/canvas_graphics.
void render_map_case(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image, Map_case_labels* labels,
    Map_case_time* time = nullptr, bool canvas_members = false, Map_case_layers* more_layers = nullptr);

} // namespace Render_cases
