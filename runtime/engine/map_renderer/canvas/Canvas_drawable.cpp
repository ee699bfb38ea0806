/*
 * Keeps one composite image for a group of canvas layers and has tasks redraw the parts that went
 * stale. prepare runs update, which gathers the layers' changes, chooses between a partial and a
 * full redraw, and makes one request with a sandwich slot for each layer; submit_request turns
 * each layer to be drawn into a task, and draw shows the image held so far. requests_mutex_ guards
 * active_, while tasks_mutex_ guards pending_ and running_. Teardown cancels the requests first
 * and then waits for the tasks, since these use the layers and the image.
 */
#include "map_renderer/canvas/Canvas_drawable.h"

#include "common/errors/Exception.h"
#include "common/threads/platform_threads.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/canvas/Image_container.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/canvas/refresh_view_state.h"
#include "map_renderer/canvas/snap_to_tile_grid.h"
#include "map_renderer/display/Display_properties.h"

#include <pplx/pplxtasks.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>

namespace Vexa_runtimecore::Map_renderer {

namespace Canvas_drawable_frame {

// The border of the shown image that is always drawn again, in pixels:
// symbols near an edge may have been cut there.
constexpr double border_pixels = 64.0;
// Dirty areas above this share of the frame become one full redraw.
constexpr double full_redraw_share = 0.75;
// Multiplied by the last resolution before use, so the test for a changed resolution is equally
// strict at small and large scales.
constexpr double relative_epsilon = 2.220446049250313e-16;

// How the held image relates to the resolution wanted now. Parts can be drawn into an image of the
// same resolution; with a different one or none, update asks for a full redraw unless a request at
// that resolution is already active.
enum class Image_state { none, same, different };

double area(const Geometry::Envelope_2D& e)
{
    return e.is_empty() ? 0.0 : e.get_width() * e.get_height();
}

// An envelope too small for the margin becomes empty: 100 units wide and shrunk by 64, it would
// run from 64 to 36. The negated test also makes one with NaN coordinates empty.
Geometry::Envelope_2D shrunk(const Geometry::Envelope_2D& e, double by)
{
    Geometry::Envelope_2D inner(e.xmin + by, e.ymin + by, e.xmax - by, e.ymax - by);
    if (!(inner.xmin <= inner.xmax && inner.ymin <= inner.ymax))
        inner.set_empty();
    return inner;
}

// The parts of the snapped view outside the shown image less its border:
// up to four strips, each kept when wider and higher than the border.
std::vector<Geometry::Envelope_2D> exposed_strips(
    const Geometry::Envelope_2D& view, const Geometry::Envelope_2D& image, double resolution)
{
    const Geometry::Envelope_2D kept = shrunk(image, border_pixels * resolution);
    if (kept.is_empty() || !view.intersects(kept))
        return { view };
    std::vector<Geometry::Envelope_2D> strips;
    const auto add = [&](double xmin, double ymin, double xmax, double ymax) {
        // The width test keeps small moves from causing a redraw. With an image and view of 0 to
        // 1000 at resolution 1, the kept part is 64 to 936 and the side strips are exactly 64
        // wide, so they are dropped. A view of 10 to 1010 has a left strip of 54, dropped, and a
        // right strip of 74, drawn.
        if ((xmax - xmin) / resolution > border_pixels && (ymax - ymin) / resolution > border_pixels)
            strips.emplace_back(xmin, ymin, xmax, ymax);
    };
    const double left = std::max(view.xmin, kept.xmin);
    const double right = std::min(view.xmax, kept.xmax);
    // The side strips take the full height and the other two just the width between them, so no
    // area is drawn twice. Where the kept part reaches past the view, the strip has no size and
    // add drops it.
    add(view.xmin, view.ymin, left, view.ymax);
    add(right, view.ymin, view.xmax, view.ymax);
    add(left, view.ymin, right, std::max(view.ymin, kept.ymin));
    add(left, std::min(view.ymax, kept.ymax), right, view.ymax);
    return strips;
}

// The format must hold exactly one %s, which text fills.
void write_failure(const char* format, const char* text)
{
    std::fprintf(stderr, format, text);
    std::fputs("\n", stderr);
}

} // namespace Canvas_drawable_frame

Canvas_drawable::~Canvas_drawable()
{
    // An empty extent cancels all requests. end_use comes after the wait because a running task
    // may still be drawing its layer; it answers the begin_use of add_canvas_layer.
    cancel_requests({});
    wait_for_tasks();
    for (const auto& layer : layers_)
        layer->end_use();
}

bool Canvas_drawable::accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference)
{
    // One layer that supports the reference is enough; a drawable without layers accepts none.
    return std::any_of(layers_.begin(), layers_.end(),
        [&](const std::shared_ptr<Canvas_layer>& layer) { return layer->is_spatial_reference_supported(map_reference); });
}

bool Canvas_drawable::prepare(std::shared_ptr<Drawable::Render_properties>& /*render_properties*/,
    const std::shared_ptr<Display_properties>& display_properties)
{
    if (display_properties)
        update(*display_properties);
    // update runs first so that a change it flags is reported for this same frame. The exchange
    // stands on the left so that the flag is consumed even when redraw_requested is set.
    return image_changed_.exchange(false) || redraw_requested;
}

void Canvas_drawable::draw(const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<Drawable::Render_properties>& /*render_properties*/,
    const std::shared_ptr<Display_properties>& display_properties)
{
    if (display_properties)
        draw_image(device, *display_properties, 1.0f);
}

void Canvas_drawable::update(const Display_properties& display)
{
    using namespace Canvas_drawable_frame;
    // An image let go is a change of the frame: without asking for one, a
    // layer that left its scale range (or the map) would stay on screen
    // until the view moves.
    if (layers_.empty()) {
        clear_image();
        return;
    }
    const float device_dpi = HAL::display_dpi();
    double pixel_ratio = 1.0;
    // The first layer speaks for all, as add_canvas_layer groups layers by dpi. A setting of 96 on
    // a 192 dpi display gives a ratio of 0.5, so one image pixel covers twice the map units; a
    // setting of 0 or one above the display's leaves the ratio at 1.
    const float setting = layers_.front()->dpi();
    if (setting > 0 && std::min(setting, device_dpi) > 0)
        pixel_ratio = static_cast<double>(std::min(setting, device_dpi)) / device_dpi;
    const double r = display.resolution / pixel_ratio;
    const auto [low, high] = display.visible_bounds();
    Geometry::Envelope_2D view(low.x, low.y, high.x, high.y);
    view.normalize();
    // A width of 0 stands for no wrapping. One drawn layer that cannot wrap turns it off for the
    // whole request.
    double wrap_width = display.wrap_around && display.world_width > 0 ? display.world_width : 0.0;

    const std::shared_ptr<Image_container> image = current_image();
    const Image_state image_state
        = !image ? Image_state::none : (image->has_resolution(r) ? Image_state::same : Image_state::different);
    // A comparison with NaN is false, so a NaN last resolution is tested on its own and counts as
    // a change.
    const bool resolution_changed = std::isnan(last_resolution_)
        || std::abs(last_resolution_ - r) >= std::abs(last_resolution_ * relative_epsilon);
    last_resolution_ = r;

    bool force_full = resolution_changed;
    bool any_visible = false;
    bool draw_any = false;
    bool animating = false;
    bool partial_allowed = false;
    Geometry::Envelope_2D union_dirty;
    std::set<std::size_t> to_draw;
    const Refresh_view_state view_state = refresh_view_state(display);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Canvas_layer& layer = *layers_[i];
        if (!layer.canvas_drawn())
            continue;
        layer.prepare(display);
        const Canvas_layer::Dirty_state dirty = layer.take_dirty_state();
        const bool visible = layer.effective_visible() && layer.effective_opacity() > 0
            && layer.is_visible_at_scale(display.scale) && layer.has_content();
        force_full = force_full || dirty.changed;
        any_visible = any_visible || visible;
        // add_canvas_layer lets layers share a drawable when their throttles are alike, so one
        // layer with its throttle off stands for the group.
        partial_allowed = partial_allowed || !layer.refresh_throttle().enabled;
        const bool changed = dirty.changed || !dirty.area.is_empty();
        // A hidden layer with a dirty area is still drawn. One that reports a change without an
        // area stays out of to_draw, but goes on below so that its change can lead to a redraw
        // without it.
        if (visible || !dirty.area.is_empty()) {
            union_dirty.merge(dirty.area);
            to_draw.insert(i);
            if (!layer.supports_wrap_around())
                wrap_width = 0.0;
        } else if (!changed && !layer.refresh_pending()) {
            continue;
        }
        if (layer.full_redraw_when_animating() && display.animation_count > 0)
            animating = true;
        const std::int32_t mode
            = layer.refresh_throttle().decide(view_state, changed, layer.full_redraw_when_animating());
        // Mode 2 puts the redraw off. A changed resolution does the same for all layers that get
        // here, so draw_any stays false and nothing is drawn while a zoom goes on; the pending
        // flag brings the redraw in a later update, once the resolution holds still and the user
        // has stopped interacting.
        if (mode == 2 || resolution_changed) {
            layer.set_refresh_pending(true);
        } else if (mode == 3 || (layer.refresh_pending() && !display.interacting)) {
            // Strips and dirty cells need an image of this resolution to go into. A request
            // already active at r will supply one, so it is left to finish; a full redraw would
            // cancel it.
            if (!force_full && image_state != Image_state::same && !has_request_at(r))
                force_full = true;
            draw_any = true;
            layer.refresh_throttle().restart();
            // The redraw is made now: left set, the flag would make every
            // later frame redraw a layer whose throttle forbids partial
            // updates.
            layer.set_refresh_pending(false);
        }
    }
    if (!any_visible) {
        clear_image();
        return;
    }
    if (!draw_any)
        return;

    // From here on the request covers the snapped extent, not the exact view, so that successive
    // frames share one grid.
    const Geometry::Envelope_2D snapped = snap_to_tile_grid(view, r).first;
    if (snapped.is_empty())
        return;
    std::vector<Geometry::Envelope_2D> list
        = dirty_list(snapped, r, wrap_width, union_dirty, force_full || animating || !partial_allowed);
    // Nothing is dirty and the held image still covers the view well enough.
    if (list.empty())
        return;

    auto request = Canvas_layer::Render_properties::create();
    const Geometry::Point_2D center { (snapped.xmin + snapped.xmax) / 2, (snapped.ymin + snapped.ymax) / 2 };
    request->set_regions(std::move(list), snapped, center, wrap_width);
    request->width = static_cast<std::int32_t>(snapped.get_width() / r);
    request->height = static_cast<std::int32_t>(snapped.get_height() / r);
    request->resolution = r;
    request->scale = display.scale * pixel_ratio;
    request->half_size = { request->width * 0.5, request->height * 0.5 };
    request->partial_update = partial_allowed;
    request->time_extent = display.time_extent;
    request->owner = map();
    request->sandwich = std::make_shared<Canvas_layer::Render_properties::Image_sandwich>(
        request->width, request->height, layers_.size());
    // The image the frame's composite goes into: chunks of the former
    // extent that lie in the new one move over.
    prepare_extent(snapped, r);
    // True means that a request not yet started has taken over this one's regions. Its tasks are
    // already submitted, so submitting more would draw the layers twice.
    if (register_request(request))
        return;
    const auto self = std::static_pointer_cast<Canvas_drawable>(shared_from_this());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (to_draw.count(i) != 0) {
            request->sandwich->set_opacity(i, layers_[i]->effective_opacity());
            submit_request({ request, self, layers_[i], static_cast<std::int32_t>(i) });
        } else {
            // A layer that is not drawn still has to finish its slot, or the sandwich would wait
            // for it.
            request->sandwich->set_layer_image(i, false, nullptr);
        }
    }
}

std::vector<Geometry::Envelope_2D> Canvas_drawable::dirty_list(const Geometry::Envelope_2D& snapped,
    double resolution, double wrap_width, const Geometry::Envelope_2D& union_dirty, bool full)
{
    using namespace Canvas_drawable_frame;
    if (full) {
        cancel_requests({});
        return { snapped };
    }
    // Requests that still touch the new extent go on, as their results remain of use.
    cancel_requests(snapped);
    const std::shared_ptr<Image_container> image = current_image();
    std::vector<Geometry::Envelope_2D> list
        = exposed_strips(snapped, image ? image->extent() : Geometry::Envelope_2D(), resolution);
    if (union_dirty.is_empty())
        return list;
    // Dirty cells that lie wholly in the frame's border are left out below; exposed_strips does
    // not count the border as kept, so it is drawn again once the view has moved far enough.
    const Geometry::Envelope_2D inner = shrunk(snapped, border_pixels * resolution);
    std::vector<Geometry::Envelope_2D> candidates;
    // The number of the world copy that holds x, with copy 0 centered on 0. For a width of 360,
    // 170 gives 0, 190 gives 1 and -190 gives -1. It must not be called with a width of 0, hence
    // the tests below.
    const auto copy_of = [wrap_width](double x) { return std::floor((x + wrap_width / 2) / wrap_width); };
    const double first = wrap_width > 0 ? copy_of(snapped.xmin) : 0.0;
    const double last = wrap_width > 0 ? copy_of(snapped.xmax) : 0.0;
    // The dirty area is given in copy 0 and is shifted into each copy in view. Without wrapping
    // the loop runs once with no shift.
    for (double i = first; i <= last; ++i) {
        const Geometry::Envelope_2D shifted(union_dirty.xmin + i * wrap_width, union_dirty.ymin,
            union_dirty.xmax + i * wrap_width, union_dirty.ymax);
        const Geometry::Envelope_2D cells = snap_to_tile_grid(shifted, resolution).first;
        if (!cells.is_empty() && !inner.is_empty() && cells.intersects(inner))
            candidates.push_back(cells);
    }
    // Overlaps count twice, so the sum can overstate the area and tip toward a full redraw. Strips
    // of half the frame and cells of 0.3 of it make 0.8, above the limit of 0.75.
    double sum = 0.0;
    for (const auto& e : candidates)
        sum += area(e);
    for (const auto& e : list)
        sum += area(e);
    if (sum > full_redraw_share * area(snapped))
        return { snapped };
    // The shown pixels under the dirty cells are stale: a progressive
    // layer's first snapshot of them must replace them.
    for (const auto& e : candidates)
        invalidate_image_area(e);
    list.insert(list.end(), candidates.begin(), candidates.end());
    return list;
}

void Canvas_drawable::stop()
{
    // The images are released after the wait, since a task that is still drawing may write to
    // them.
    cancel_requests({});
    wait_for_tasks();
    release_images(map());
}

bool Canvas_drawable::has_active_request() const
{
    std::lock_guard lock(requests_mutex_);
    // Finished and canceled requests stay in the list until the next cancel_requests, so a list
    // that is not empty does not prove activity.
    return std::any_of(active_.begin(), active_.end(), [](const auto& request) {
        const auto state = request->state();
        return state == Canvas_layer::Render_properties::state_new
            || state == Canvas_layer::Render_properties::state_running;
    });
}

bool Canvas_drawable::has_request_at(double resolution) const
{
    std::lock_guard lock(requests_mutex_);
    // Exact equality works because update derives the resolution the same way each time, so an
    // unchanged display gives the identical double.
    return std::any_of(active_.begin(), active_.end(),
        [resolution](const auto& request) { return !request->is_canceled() && request->resolution == resolution; });
}

void Canvas_drawable::cancel_requests(const Geometry::Envelope_2D& extent)
{
    std::lock_guard lock(requests_mutex_);
    for (auto it = active_.begin(); it != active_.end();) {
        // Besides canceling, this is where ended requests leave the list. Erasing one drops just
        // this reference; tasks hold their own and notice the cancellation through the request.
        auto& request = **it;
        if (extent.is_empty() || !request.intersects(extent))
            request.cancel();
        const auto state = request.state();
        if (state == Canvas_layer::Render_properties::state_canceled
            || state == Canvas_layer::Render_properties::state_complete)
            it = active_.erase(it);
        else
            ++it;
    }
}

bool Canvas_drawable::register_request(const std::shared_ptr<Canvas_layer::Render_properties>& request)
{
    std::lock_guard lock(requests_mutex_);
    // Once a request is running its regions are in use, so new ones are merged only into a request
    // that has not started. The lock is held over both steps, so two requests cannot be registered
    // at once.
    for (const auto& active : active_)
        if (active->state() == Canvas_layer::Render_properties::state_new && active->merge(*request))
            return true;
    active_.push_back(request);
    return false;
}

std::size_t Canvas_drawable::task_limit()
{
    return static_cast<std::size_t>(Common::processor_count());
}

void Canvas_drawable::submit_request(const Draw_request& request)
{
    {
        std::lock_guard lock(tasks_mutex_);
        // At the limit the request waits in pending_, and task_finished starts it when a running
        // task ends.
        if (running_ >= task_limit()) {
            pending_.push_back(request);
            return;
        }
        // Counted before the task exists, so wait_for_tasks cannot miss one that is about to
        // start.
        ++running_;
    }
    // The destructor waits for every task, so the task may end its own
    // bookkeeping through this pointer even while the last owner lets go.
    // The task's own reference goes only after that bookkeeping, so a
    // destructor it runs finds no task left to wait for.
    Canvas_drawable* const owner = this;
    const std::weak_ptr<Canvas_drawable> weak = std::static_pointer_cast<Canvas_drawable>(shared_from_this());
    pplx::create_task([owner, weak, request] {
        const std::shared_ptr<Canvas_drawable> self = weak.lock();
        if (self)
            draw_layer_(*self, request);
        owner->task_finished(self != nullptr);
    });
}

void Canvas_drawable::draw_layer_(Canvas_drawable& self, const Draw_request& request)
{
    if (request.properties->is_canceled())
        return;
    // Nothing may escape from here: an exception would skip task_finished in the calling task,
    // running_ would stay above 0 and wait_for_tasks would block forever. The inner try handles a
    // failed drawing and the outer one a failure while cleaning up after it.
    try {
        try {
            // The layers read the map's display while they draw.
            const std::shared_ptr<Map> owner = request.properties->owner.lock();
            if (const std::shared_ptr<Canvas_layer> layer = request.layer.lock()) {
                if (layer->synchronous())
                    self.Canvas_renderer::draw(request);
                else
                    self.draw_in_background(request);
            }
            return;
        } catch (const Common::Exception& failure) {
            Canvas_drawable_frame::write_failure("Exception thrown - %s", failure.message().c_str());
        } catch (const std::exception& failure) {
            Canvas_drawable_frame::write_failure("Exception thrown - \"%s\"", failure.what());
        } catch (...) {
            Canvas_drawable_frame::write_failure("%s", "Unknown exception thrown in Canvas_drawable::draw_layer_().");
        }
        // Once canceled, the request no longer counts in has_request_at, so a later update may ask
        // for this resolution again.
        request.properties->cancel();
        // Finished empty at once, so the frame's sandwich does not wait for
        // this layer forever when no later update replaces the request.
        request.properties->sandwich->set_layer_image(static_cast<std::size_t>(request.layer_index), false, nullptr);
    } catch (...) {
        // Finishing the slot failed too; the request stays canceled.
    }
}

void Canvas_drawable::task_finished(bool owner_alive)
{
    std::optional<Draw_request> next;
    {
        std::lock_guard lock(tasks_mutex_);
        --running_;
        // A drawable being destroyed starts nothing new.
        while (owner_alive && !pending_.empty()) {
            // Oldest first. Requests canceled while they waited are dropped here without taking up
            // a task.
            Draw_request front = std::move(pending_.front());
            pending_.erase(pending_.begin());
            if (!front.properties->is_canceled()) {
                next = std::move(front);
                break;
            }
        }
        // Notified with the mutex still held, so a waiting destructor cannot go on and destroy the
        // condition variable during the call.
        if (running_ == 0 && !next)
            tasks_done_.notify_all();
    }
    // Started after the lock is released, because submit_request locks tasks_mutex_ itself.
    if (next)
        submit_request(*next);
}

void Canvas_drawable::wait_for_tasks()
{
    std::unique_lock lock(tasks_mutex_);
    // Emptied first, so that ending tasks find nothing more to start; both callers have already
    // canceled these requests. This must not be called from one of the drawable's own counted
    // tasks, which would wait for itself.
    pending_.clear();
    tasks_done_.wait(lock, [this] { return running_ == 0; });
}

void Canvas_drawable::set_image(const std::shared_ptr<Kit::Bitmap>& image, const Geometry::Envelope_2D& extent)
{
    // The resolution follows from the extent: 1024 map units over 512 pixels give 2. The width
    // test keeps out a division by zero.
    if (image && image->width() > 0)
        Image_drawable::set_image(*image, extent, extent.get_width() / image->width());
}

void Canvas_drawable::update_image_parts(const std::shared_ptr<Kit::Bitmap>& image,
    const Geometry::Envelope_2D& extent, const std::vector<Geometry::Envelope_2D>& dirty, std::int32_t unfinished,
    double resolution)
{
    if (image)
        update_regions(*image, extent, dirty, unfinished, resolution);
}

void Canvas_drawable::add_canvas_layer(Map::Layer_manager& manager, const std::shared_ptr<Layer>& layer)
{
    const auto canvas_layer = std::dynamic_pointer_cast<Canvas_layer>(layer);
    if (!canvas_layer)
        return;
    const float display_dpi = HAL::display_dpi();
    // 0 stands for the display's own dpi, and a higher setting is cut to the display's: 300 on a
    // 96 dpi display gives 96.
    const float effective_dpi = canvas_layer->dpi() > 0 ? std::min(canvas_layer->dpi(), display_dpi) : 0.0f;
    std::shared_ptr<Canvas_drawable> drawable;
    // Only the last draw item is a candidate, since joining an earlier one would put the layer
    // below items added after that one. If the last item is not a Canvas_drawable, the cast gives
    // null and a new one is made.
    if ((canvas_layer->drawing_flags() & Canvas_layer::own_drawable) == 0 && !manager.draw_list().empty())
        drawable = std::dynamic_pointer_cast<Canvas_drawable>(manager.draw_list().back().drawable);
    if (drawable) {
        const auto& members = drawable->layers();
        // A last member with this flag ends its group, so the next layer starts a new drawable.
        const bool closed
            = !members.empty() && (members.back()->drawing_flags() & Canvas_layer::closes_drawable) != 0;
        const bool same_throttle
            = members.empty() || members.front()->refresh_throttle().enabled == canvas_layer->refresh_throttle().enabled;
        const float dpi = drawable->dpi();
        // A NaN or negative dpi fits any layer. A drawable at 0 also takes a layer whose dpi
        // equals the display's, as both mean the same pixels.
        const bool same_dpi = std::isnan(dpi) || dpi < 0 || dpi == effective_dpi
            || (dpi == 0 && effective_dpi == display_dpi);
        if (closed || !same_throttle || !same_dpi)
            drawable.reset();
    }
    if (!drawable) {
        drawable = std::make_shared<Canvas_drawable>();
        manager.add_draw_item(drawable);
    }
    // A layer that refuses is not added, so the destructor calls end_use just for layers whose
    // begin_use succeeded.
    if (!canvas_layer->begin_use())
        return;
    if (drawable->dpi() != effective_dpi)
        drawable->set_dpi(effective_dpi);
    drawable->add_layer(canvas_layer);
    canvas_layer->mark_changed();
}

} // namespace Vexa_runtimecore::Map_renderer
