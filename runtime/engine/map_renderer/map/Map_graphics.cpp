/*
 * Switches the map's graphics on and off. release_graphics stops the pulses and marks graphics
 * unavailable before it frees anything; graphics_ready prepares the pipeline and layers first,
 * then clears the mark and resumes the pulses. Hooks into layers run on a copied list, without the
 * display lock.
 */
#include "hal/targets/Magnifier.h"
#include "hal/targets/Offscreen_buffer.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Group_layer.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Pulse_thread.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

#include <unordered_set>

namespace Vexa_runtimecore::Map_renderer {

void Map::for_each_layer_2D(const std::function<void(Layer_2D&)>& function) const
{
    // The hooks run without the display lock: a graphics layer waits there
    // for update tasks that ask this map for a redraw.
    std::vector<std::shared_ptr<Layer_2D>> layers;
    // The copied shared pointers keep the layers alive even if one is removed from the map before
    // its hook has run.
    for_each_layer([&](const std::shared_ptr<Layer>& layer) {
        if (auto layer_2d = std::dynamic_pointer_cast<Layer_2D>(layer))
            layers.push_back(std::move(layer_2d));
    });
    for (const auto& layer : layers)
        function(*layer);
}

void Map::graphics_ready()
{
    m_sp_vector_pipeline->init_default_resources(nullptr);
    for_each_layer_2D([](Layer_2D& layer) { layer.on_graphics_ready(); });
    {
        std::lock_guard lock(m_display_mutex);
        // Marks the view dirty so that the next pulse asks for a redraw even if nothing else has
        // changed.
        if (auto* display = view())
            display->dirty = true;
        m_graphics_unavailable = false;
    }
    if (m_sp_pulse_thread)
        m_sp_pulse_thread->resume();
}

void Map::release_graphics(bool free_resources)
{
    // Held for the whole call, so two releases never overlap.
    std::lock_guard release_lock(m_release_mutex);
    if (m_sp_pulse_thread)
        m_sp_pulse_thread->pause();
    {
        std::lock_guard lock(m_display_mutex);
        m_graphics_unavailable = true;
    }
    // Without free_resources this is a mere pause: layers, buffers and snapshot stay, and pulse
    // and draw return early because of the mark.
    if (!free_resources)
        return;
    for_each_layer_2D([](Layer_2D& layer) { layer.on_graphics_release(); });
    {
        std::lock_guard lock(m_draw_mutex);
        m_sp_offscreen_buffer.reset();
    }
    if (m_sp_magnifier)
        m_sp_magnifier->release_resources();
    {
        std::lock_guard lock(m_display_mutex);
        // The map's layers as well as the draw list: a list invalidated by a
        // layer added or removed since the last pulse lacks layers that drew.
        std::unordered_set<Drawable*> released;
        // A layer found both in the draw list and among the map's layers is released once, since
        // the second insert fails. Layers that are not drawables arrive as null and are skipped.
        const auto release = [&released](Drawable* drawable) {
            if (drawable != nullptr && released.insert(drawable).second)
                drawable->release_graphics_hardware_resources();
        };
        for (const auto& item : m_sp_layer_manager->draw_list())
            release(item.drawable.get());
        visit_layers(m_sp_layer_manager->layers(), true, [&release](const std::shared_ptr<Layer>& layer) {
            release(dynamic_cast<Drawable*>(layer.get()));
            return true;
        });
        m_sp_layer_manager->invalidate_draw_list();
        // These layers join snapshots only, never the manager's own list, so the loops above do
        // not reach them.
        for (const std::shared_ptr<Layer>& layer :
            { std::shared_ptr<Layer>(m_sp_location_layer), std::shared_ptr<Layer>(m_sp_label_layer), m_sp_grid_layer })
            if (auto* drawable = dynamic_cast<Drawable*>(layer.get()))
                drawable->release_graphics_hardware_resources();
        m_background_grid.release_graphics_hardware_resources();
        m_sp_vector_pipeline->release_graphics_hardware_resources(nullptr);
    }
    {
        std::lock_guard lock(m_draw_mutex);
        m_sp_draw_snapshot.reset();
    }
    // Comes last, so resources queued during this release can go now if nothing else holds them.
    free_disposed_resources();
}

const std::shared_ptr<HAL::Offscreen_buffer>& Map::offscreen_buffer()
{
    std::lock_guard lock(m_draw_mutex);
    // Created on first use, and again on the first use after release_graphics has reset it.
    if (!m_sp_offscreen_buffer)
        m_sp_offscreen_buffer = HAL::create_offscreen_buffer();
    return m_sp_offscreen_buffer;
}

bool Map::graphics_unavailable() const
{
    std::lock_guard lock(m_display_mutex);
    return m_graphics_unavailable;
}

} // namespace Vexa_runtimecore::Map_renderer
