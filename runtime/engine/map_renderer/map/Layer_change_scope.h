#pragma once

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Layer_2D;
class Map;

// Keeps a layer in use while an edit runs and finds the map to redraw: make
// the scope, change the data, release the layer's lock, and when attached
// ask the map for a full redraw.
class Layer_change_scope
{
public:
    explicit Layer_change_scope(std::shared_ptr<Layer_2D> layer);
    ~Layer_change_scope();
    Layer_change_scope(const Layer_change_scope&) = delete;
    Layer_change_scope& operator=(const Layer_change_scope&) = delete;

    // The layer is bound to a live map.
    bool attached() const { return m_attached; }
    const std::shared_ptr<Map>& map() const { return m_sp_map; }

private:
    std::shared_ptr<Layer_2D> m_sp_layer;
    std::shared_ptr<Map> m_sp_map;
    bool m_attached = false;
};

} // namespace Vexa_runtimecore::Map_renderer
