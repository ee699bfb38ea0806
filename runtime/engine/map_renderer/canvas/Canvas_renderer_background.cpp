/*
 * Draws a canvas layer on a scheduler task while the calling thread produces its items, the two
 * joined by an Item_queue. The caller opens the queue, starts the task and then runs the layer's
 * producer; the task closes the queue, takes items until an end item arrives, draws them into one
 * bitmap and recycles them. A progressive layer's unfinished bitmap goes through the sandwich to
 * the renderer along the way, and the finished one goes to hand_over. Cancellation, read from the
 * shared properties, stops the drawing but not the draining of the queue.
 */
#include "map_renderer/canvas/Canvas_renderer.h"

#include "common/errors/report_internal_error.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/canvas/Item_draw_queue.h"
#include "map_renderer/canvas/Item_queue.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/display/Performance_counter.h"

#include <pplx/pplxtasks.h>

#include <cmath>
#include <exception>
#include <optional>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool same_offset(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    // NaN never equals: the first item always sets the translation.
    return a.x == b.x && a.y == b.y;
}

bool same_view(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    // Empty envelopes compare by emptiness alone, so leftover coordinates cannot make two empty
    // views differ and force a new pass.
    if (a.is_empty() || b.is_empty())
        return a.is_empty() && b.is_empty();
    return a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax && a.ymax == b.ymax;
}

} // namespace

void Canvas_renderer::draw_in_background(const Draw_request& request)
{
    const auto& properties = request.properties;
    // start() comes before checked_layer, so a request it turns down returns quietly, even when
    // its layer is gone.
    if (!properties || !properties->start())
        return;
    const auto layer = checked_layer(request);
    // The producer runs ahead freely until the drawing task takes over.
    const auto queue = std::make_shared<Item_queue>();
    queue->open();
    // The lambda holds its own copies of the request and the queue pointer, since the task may
    // outlast this call.
    pplx::create_task([request, queue] { draw_queued_items(request, *queue); });
    layer->draw_items_in_background(*queue, *properties);
}

void Canvas_renderer::draw_queued_items(const Draw_request& request, Item_queue& queue)
{
    try {
        draw_queued_items_unguarded(request, queue);
    } catch (const std::exception& e) {
        // A producer must never wait on a pool nobody refills, and the frame
        // must not wait for this layer.
        request.properties->cancel();
        queue.open();
        request.properties->sandwich->set_layer_image(static_cast<std::size_t>(request.layer_index), false, nullptr);
        Common::report_internal_error(std::string("Background canvas drawing failed: ") + e.what());
    }
}

void Canvas_renderer::draw_queued_items_unguarded(const Draw_request& request, Item_queue& queue)
{
    const auto& properties = request.properties;
    // This ends the free run begun in draw_in_background, so every early exit from here has to
    // open the queue again.
    queue.close();
    const auto renderer = request.renderer.lock();
    const auto layer = request.layer.lock();
    if (!renderer || !layer || properties->is_canceled()) {
        queue.open();
        return;
    }
    const auto bitmap = allocate_canvas_bitmap(properties->width, properties->height);
    const auto canvas = std::make_shared<Kit::Canvas>(*bitmap);
    const auto scales = symbol_scales(*layer, *properties);
    const auto margin = symbol_margin(*layer, scales);
    const auto helper = make_draw_helper(*layer, scales, *properties, canvas);

    Geometry::Point_2D translation { NAN, NAN };
    Geometry::Envelope_2D view;
    if (!properties->extents.empty()) {
        translation = properties->extents.front().offset;
        view = properties->extents.front().envelope;
    }
    helper->origin_x = translation.x;
    helper->origin_y = translation.y;
    // One queue per view: it clips and wraps the items drawn into it.
    std::optional<Item_draw_queue> pass;
    const auto slot = static_cast<std::size_t>(request.layer_index);
    double last_handover = Performance_counter::seconds();
    bool drew = false;
    for (;;) {
        const auto item = queue.take(true);
        // An item without geometry marks the end; it still goes back to the pool before the loop
        // stops.
        if (!item || !item->geometry) {
            if (item)
                queue.recycle(item);
            break;
        }
        if (!same_offset(item->offset, translation)) {
            translation = item->offset;
            helper->origin_x = translation.x;
            helper->origin_y = translation.y;
            helper->device_dirty = true;
        }
        if (!same_view(item->extent, view)) {
            view = item->extent;
            pass.reset();
        }
        // A canceled request still drains the producer to its end item.
        if (!properties->is_canceled()) {
            if (!pass)
                pass.emplace(layer, properties, helper, view, margin, scales.units_per_point);
            pass->submit(item);
            // The flag is sticky, so a later pass that draws nothing does not hide what an earlier
            // one drew.
            drew = drew || pass->drew();
        }
        queue.recycle(item);

        const double now = Performance_counter::seconds();
        if (layer->progressive() && now - last_handover > snapshot_seconds && !properties->is_canceled()) {
            // The flag is read before this snapshot is stored. If it was already set, the slot is
            // updated but nothing is composed or shown.
            const bool shown_before = properties->sandwich->slot(slot).skip_next;
            const std::int32_t unfinished = properties->sandwich->set_layer_image(slot, true, bitmap);
            if (!shown_before && !properties->is_canceled()) {
                const auto composite = properties->sandwich->compose();
                if (composite && !properties->is_canceled())
                    renderer->update_image_parts(composite, properties->image_extent, properties->dirty_list,
                        unfinished, properties->resolution);
            }
            // The wait restarts even when nothing was shown: after a snapshot at 10.0 s the next
            // one comes later than 10.5 s.
            last_handover = now;
        }
    }
    helper->clear_target();
    if (properties->is_canceled())
        return;
    renderer->hand_over(request, bitmap, drew, layer->progressive());
}

} // namespace Vexa_runtimecore::Map_renderer
