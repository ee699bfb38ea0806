#pragma once

#include "map_renderer/map/Group_layer.h"
#include "map_renderer/map/Layer_2D.h"

#include <functional>

namespace Vexa_runtimecore::Map_renderer {

// The group layer of a 2D map: binds its children to the map it is bound
// to, forwards the graphics hooks and answers ready for its children. Child
// lists are copied under the group lock and walked without it, and the map
// is asked to redraw only after the lock is released: the map builds its
// draw list under its display lock and takes group locks there.
class Group_layer_2D : public Layer_2D, public Group_layer
{
public:
    // Initialised at once.
    static std::shared_ptr<Group_layer_2D> create(std::shared_ptr<Spatial_reference_status_callback> callback);
    explicit Group_layer_2D(std::shared_ptr<Spatial_reference_status_callback> callback);
    Group_layer_2D(const Group_layer_2D& other);
    ~Group_layer_2D() override;

    std::shared_ptr<Group_layer> clone() override;
    bool insert(const std::shared_ptr<Layer>& child, std::int32_t index) override;
    std::int32_t add(const std::shared_ptr<Layer>& child) override;
    void remove_at(std::int32_t index) override;
    void move(std::int32_t from, std::int32_t to) override;
    void clear() override;

    bool is_ready() override;
    bool on_bind() override;
    void on_unbind() override;
    void on_graphics_release() override;
    void on_graphics_ready() override;

private:
    // Checks, binds, hands down and stores the child at index (the end for
    // -1) and answers where it stands; the locks are released before the
    // redraw.
    std::int32_t put_child(const std::shared_ptr<Layer>& child, std::int32_t index);
    // Opens a change scope and, when attached, redraws after the lock.
    void redraw_after(std::unique_lock<std::mutex>& lock);
    void for_each_child_2D(const std::function<void(Layer_2D&)>& function) const;
};

} // namespace Vexa_runtimecore::Map_renderer
