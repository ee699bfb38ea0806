#pragma once

#include "map_renderer/map/Layer.h"

#include <condition_variable>

namespace Vexa_runtimecore::Map_renderer {

class Map;

// Layer kinds.
inline constexpr std::int32_t layer_kind_graphics = 0;
inline constexpr std::int32_t layer_kind_grid = 1;
inline constexpr std::int32_t layer_kind_image_service = 2;
inline constexpr std::int32_t layer_kind_canvas = 3;
inline constexpr std::int32_t layer_kind_tile_cache = 0x104;
inline constexpr std::int32_t layer_kind_service_tile = 0x204;
inline constexpr std::int32_t layer_kind_group = 0x406;

// A layer that lives in a 2D map: bound to one map at a time, counting the
// operations that hold it (change scopes and draws) so that an unbind asked
// for meanwhile waits for the last of them.
class Layer_2D : public virtual Layer, public std::enable_shared_from_this<Layer_2D>
{
public:
    Layer_2D(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t layer_kind);
    // Not bound, not in use.
    Layer_2D(const Layer_2D& other);
    ~Layer_2D() override = default;

    virtual bool is_ready() { return true; }
    // After the layer was bound; its answer is bind's.
    virtual bool on_bind() { return true; }
    // Before the map link is dropped.
    virtual void on_unbind() { }
    virtual void on_graphics_release() { }
    virtual void on_graphics_ready() { }

    std::shared_ptr<Map> get_map() const;
    // False for an empty map, for a layer bound to another live map and when
    // on_bind fails (the layer is then left unbound). A rebind to the same
    // map while an unbind waits cancels the unbind.
    bool bind(const std::shared_ptr<Map>& map);
    // Without wait, while the layer is in use, the last end_use unbinds.
    void unbind(bool wait);
    bool begin_use();
    void end_use();

    std::int32_t active_uses() const;
    bool unbind_pending() const;

private:
    // Under m_use_mutex.
    bool bound_to_live_map() const { return !m_map.expired(); }

    std::weak_ptr<Map> m_map;
    // The link was set and not yet dropped, even when its map has died: a
    // dying map still unbinds its layers.
    bool m_linked = false;
    mutable std::mutex m_use_mutex;
    // Signalled when the use count falls and when the map link is dropped.
    std::condition_variable m_use_released;
    std::int32_t m_active_uses = 0;
    bool m_unbind_pending = false;
};

} // namespace Vexa_runtimecore::Map_renderer
