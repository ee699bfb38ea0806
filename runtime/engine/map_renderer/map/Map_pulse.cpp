/*
 * Advances the map by one step and decides whether a frame is needed. pulse steps the animations,
 * updates the live view and draw list under the display lock, and clones them into a snapshot.
 * Layers are then prepared on that snapshot without the lock, and it is published for draw under
 * the draw lock. The return value tells whether there is something to draw, or to free while
 * graphics are unavailable.
 */
#include "hal/targets/Magnifier.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Group_layer.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"
#include "map_renderer/map/Periodic_step_hook.h"
#include "map_renderer/map/Tiled_layer.h"
#include "map_renderer/map/map_owned_creators.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// xmax > xmin and ymax > ymin, which NaN bounds fail.
bool is_proper_rectangle(const Geometry::Envelope_2D& e)
{
    return e.xmax > e.xmin && e.ymax > e.ymin;
}

} // namespace

// Fills in the pending view settings that are still unset, then adopts the layer's spatial
// reference. NaN marks an unset scale or resolution, so values set beforehand win. Returns false
// while no base layer has a spatial reference, and pulse tries again next time.
bool Map::take_view_from_base_layer()
{
    const auto base = m_sp_layer_manager->base_layer();
    if (!base || !base->spatial_reference())
        return false;
    // The layer's extent is where it opens; its full extent bounds the view.
    auto& p = m_pending;
    const auto& full_extent = base->full_extent();
    if (p.max_extent.is_empty() && !full_extent.is_empty())
        p.max_extent = full_extent;
    if (!is_proper_rectangle(p.extent)) {
        const auto* initial_extent = base->extent();
        // The layer's opening extent is used only if it has a positive width and height; otherwise
        // the full extent stands in.
        if (initial_extent && is_proper_rectangle(*initial_extent))
            p.extent = *initial_extent;
        else if (!full_extent.is_empty())
            p.extent = full_extent;
    }
    if (std::isnan(p.max_scale) && base->max_scale() > 0)
        p.max_scale = base->max_scale();
    // A tiled base layer has no sharper tiles than its finest level's.
    if (std::isnan(p.min_resolution)) {
        if (const auto* tiled = dynamic_cast<const Tiled_layer*>(base.get()))
            p.min_resolution = tiled->finest_level_resolution() / 2;
    }
    if (std::isnan(p.min_scale) && base->min_scale() > 0)
        p.min_scale = base->min_scale();
    return set_spatial_reference(base->spatial_reference());
}

// Settles a wrap-around request once, as active or unavailable. Later calls return at the first
// test until the state is set to requested again.
void Map::evaluate_wrap_around()
{
    if (m_wrap_around_state != wrap_around_requested)
        return;
    if (world_width_locked() == -1) {
        m_wrap_around_state = wrap_around_unavailable;
        return;
    }
    // Both start true, so a map without layers gets wrap-around, and layers that are not Layer_2D
    // have no say beyond being initialized.
    bool all_initialized = true;
    bool all_wrap = true;
    for (const auto& layer : m_sp_layer_manager->layers()) {
        if (!layer->initialized()) {
            all_initialized = false;
            break;
        }
        // A layer wraps once it is ready; a group when all its children are.
        if (const auto layer_2d = std::dynamic_pointer_cast<Layer_2D>(layer))
            all_wrap = all_wrap && layer_2d->is_ready();
    }
    // The request stays open, and a later pulse looks again once more layers are initialized.
    if (!all_initialized)
        return;
    m_wrap_around_state = all_wrap ? wrap_around_active : wrap_around_unavailable;
    if (all_wrap)
        m_redraw_requested = true;
}

// Prepares each drawable that accepts the map's spatial reference. Returns whether one of them
// asks for a redraw, and adds to busy whether one is still working.
bool Map::prepare_snapshot(Layer_manager& snapshot, bool& busy)
{
    bool changed = false;
    const auto& display = snapshot.m_sp_display_properties;
    for (auto& item : snapshot.draw_items()) {
        auto& drawable = *item.drawable;
        if (!drawable.accepts_spatial_reference(m_sp_spatial_reference))
            continue;
        Drawable_use use(drawable);
        // Prepared into a local and moved to the item only on success, so a drawable that throws
        // leaves nothing half built in the item.
        std::shared_ptr<Drawable::Render_properties> render_properties;
        try {
            changed |= drawable.prepare(render_properties, display);
        } catch (...) {
            // One broken layer must not stop the map: it sits out the frame.
            item.failed = true;
            continue;
        }
        busy |= drawable.is_busy();
        item.render_properties = std::move(render_properties);
    }
    return changed;
}

// Second attempt for visible drawables whose first prepare produced no render properties. The
// frame is going to be drawn anyway, and without this they would be missing from it.
void Map::prepare_unprepared(Layer_manager& snapshot)
{
    const auto& display = snapshot.m_sp_display_properties;
    // Set on the snapshot's own copy of the display properties, not on the live view.
    display->view_unchanged = true;
    for (auto& item : snapshot.draw_items()) {
        auto& drawable = *item.drawable;
        if (item.failed || item.render_properties || !drawable.is_visible()
            || !drawable.accepts_spatial_reference(m_sp_spatial_reference))
            continue;
        Drawable_use use(drawable);
        try {
            drawable.prepare(item.render_properties, display);
        } catch (...) {
            // Here prepare writes straight into the item, so whatever it stored before throwing
            // has to be dropped.
            item.render_properties.reset();
            item.failed = true;
        }
    }
}

void Map::report_activity(bool busy)
{
    const auto callback = m_sp_activity_callback;
    // Only changes are reported: busy, busy, idle gives one became_busy and one became_idle.
    if (!callback || busy == m_busy_notified)
        return;
    m_busy_notified = busy;
    if (busy)
        callback->became_busy();
    else
        callback->became_idle();
}

bool Map::pulse()
{
    {
        std::lock_guard lock(m_display_mutex);
        if (m_graphics_unavailable) {
            std::lock_guard resource_lock(m_resource_mutex);
            // True while disposed resources are waiting, since draw frees them even when it cannot
            // draw. Nothing else is stepped in this state.
            return !m_disposal_queue.empty();
        }
    }
    // Animations move the view through the map's own locked operations.
    m_sp_animator->manager()->step();
    if (const auto pulse_location_display = map_owned_creators().pulse_location_display;
        pulse_location_display && m_sp_location_display)
        pulse_location_display(*m_sp_location_display);
    std::shared_ptr<Layer_manager> snapshot;
    std::shared_ptr<Layer_2D> location_layer;
    std::shared_ptr<Layer_2D> label_layer;
    bool result = false;
    {
        std::unique_lock lock(m_display_mutex);
        // Reads and clears the request in one go under the lock, so a request made after this
        // point counts for the next pulse.
        result = std::exchange(m_redraw_requested, false);
        if (!m_sp_spatial_reference && !take_view_from_base_layer())
            return false;
        auto* display = view();
        if (!display)
            return false;
        evaluate_wrap_around();
        display->world_width = world_width_locked();
        display->set_wrap_around(m_wrap_around_state == wrap_around_active);
        result |= display->rebase_drawing_origin();
        for (const auto& layer : m_sp_layer_manager->layers())
            if (is_group_layer(*layer))
                layer->is_spatial_reference_supported(m_sp_spatial_reference);
        // Empty means not yet built or invalidated. A rebuild that finds drawables forces a
        // redraw.
        if (m_sp_layer_manager->draw_list().empty()) {
            m_sp_layer_manager->build_draw_list(m_sp_layer_manager->layers());
            result |= !m_sp_layer_manager->draw_list().empty();
        }
        result |= m_background_grid.update(*display) || m_background_grid.animating();
        // Cloned before the dirty flags are cleared below, so the snapshot still knows whether the
        // view was dirty.
        snapshot = m_sp_layer_manager->clone_for_draw();
        if (!snapshot)
            return false;
        result |= display->time_extent_changed || display->dirty;
        display->time_extent_changed = false;
        display->dirty = false;
        // Copies made under the lock keep these two layers alive for their step hooks, which run
        // after it is released.
        location_layer = m_sp_location_layer;
        label_layer = m_sp_label_layer;
        // The map's own layers draw over the listed ones.
        for (const std::shared_ptr<Layer>& layer :
            { m_sp_grid_layer, std::shared_ptr<Layer>(m_sp_location_layer), std::shared_ptr<Layer>(m_sp_label_layer) })
            if (auto drawable = std::dynamic_pointer_cast<Drawable>(layer))
                snapshot->add_draw_item(std::move(drawable));
    }
    if (m_sp_magnifier && m_sp_magnifier->is_visible())
        result = true;
    const auto step_hook = [&](Layer* layer) {
        // The cast gives null for a missing layer as well as for one without the hook, so neither
        // needs a test of its own.
        if (auto* hook = dynamic_cast<Periodic_step_hook*>(layer))
            hook->on_periodic_step(snapshot->m_sp_display_properties);
    };
    snapshot->for_each_layer(true, [&](const std::shared_ptr<Layer>& layer) { step_hook(layer.get()); });
    step_hook(location_layer.get());
    step_hook(label_layer.get());
    bool busy = false;
    result |= prepare_snapshot(*snapshot, busy);
    // Comes before the early return, because a pulse with nothing to redraw is the one that
    // reports the map idle.
    report_activity(busy || result);
    if (!result)
        return false;
    // Tests the snapshot's copy, as the live flag is already cleared. When the view was dirty, the
    // second attempt is skipped.
    if (!snapshot->m_sp_display_properties->dirty)
        prepare_unprepared(*snapshot);
    {
        // The previous snapshot unpins its layers outside the draw lock.
        std::lock_guard lock(m_draw_mutex);
        m_sp_draw_snapshot.swap(snapshot);
    }
    // After the swap this is the previous snapshot. If a draw still holds it, it lives until that
    // frame ends.
    snapshot.reset();
    // Called with no lock held and after the new snapshot is in place, so a draw started from the
    // callback finds it.
    if (const auto callback = m_sp_draw_request_callback)
        callback->draw_requested();
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
