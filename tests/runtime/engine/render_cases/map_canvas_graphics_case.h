#pragma once

#include "map_case.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {
class Graphics_container;
} // namespace Vexa_runtimecore::Map_renderer

namespace Render_cases {

// Kind "map/canvas_graphics" extends map/graphics with the layer members
// "rendering_mode" ("dynamic", the default: a graphics layer; "static": a
// graphics canvas layer, drawn by the map's canvas drawable) and
// "selection_symbol" (symbol JSON), and the case's "selected" (indices into
// the first layer's graphics). Kinds that extend it derive from it.
class Map_canvas_graphics_case : public Map_case_extension
{
public:
    explicit Map_canvas_graphics_case(const Render_case& c);

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> graphics_layer_of(
        const Vexa_runtimecore::Common::JSON_object& entry) override;
    bool read_layer_member(const std::string& key, const Vexa_runtimecore::Common::JSON_value& member,
        Vexa_runtimecore::Map_renderer::Layer& layer) override;
    void layer_read(Vexa_runtimecore::Map_renderer::Layer& layer, const std::vector<std::int32_t>& ids) override;
    // The selection is made before the layers join the map.
    void set_up(Vexa_runtimecore::Map_renderer::Map& map) override;

private:
    std::shared_ptr<Vexa_runtimecore::Common::JSON_value> m_selected;
    bool m_first_read = false;
    Vexa_runtimecore::Map_renderer::Graphics_container* m_first = nullptr;
    std::vector<std::int32_t> m_first_ids;
};

} // namespace Render_cases
