/*
 * Swaps the layer manager's canvas joiner for one that calls the engine's joiner and then records
 * a weak pointer to the drawable left at the back of the draw list. The constructor installs it;
 * the destructor restores the engine's and clears the list that any_active searches. One mutex
 * guards that list.
 */
#include "canvas_watch.h"

#include "map_renderer/canvas/Canvas_drawable.h"
#include "map_renderer/map/Map.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace Canvas_watch_drawables {

std::mutex& mutex()
{
    // Never deleted, so it outlives the destructors of other static objects.
    static auto& m = *new std::mutex;
    return m;
}

std::vector<std::weak_ptr<Map_renderer::Canvas_drawable>>& drawables()
{
    static auto& list = *new std::vector<std::weak_ptr<Map_renderer::Canvas_drawable>>;
    return list;
}

void join(Map_renderer::Map::Layer_manager& manager, const std::shared_ptr<Map_renderer::Layer>& layer)
{
    Map_renderer::Canvas_drawable::add_canvas_layer(manager, layer);
    if (manager.draw_list().empty())
        return;
    // The last entry may hold another kind of drawable, which is skipped.
    if (auto drawable = std::dynamic_pointer_cast<Map_renderer::Canvas_drawable>(manager.draw_list().back().drawable)) {
        std::lock_guard lock(mutex());
        drawables().push_back(drawable);
    }
}

} // namespace Canvas_watch_drawables

Canvas_watch::Canvas_watch()
{
    Map_renderer::Map::Layer_manager::install_canvas_layer_joiner(&Canvas_watch_drawables::join);
}

Canvas_watch::~Canvas_watch()
{
    Map_renderer::Map::Layer_manager::install_canvas_layer_joiner(&Map_renderer::Canvas_drawable::add_canvas_layer);
    std::lock_guard lock(Canvas_watch_drawables::mutex());
    Canvas_watch_drawables::drawables().clear();
}

bool Canvas_watch::any_active()
{
    std::lock_guard lock(Canvas_watch_drawables::mutex());
    for (const auto& weak : Canvas_watch_drawables::drawables())
        if (const auto drawable = weak.lock(); drawable && drawable->has_active_request())
            return true;
    return false;
}

} // namespace Render_cases
