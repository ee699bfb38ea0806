#pragma once

#include "map_renderer/canvas/Canvas_renderer.h"
#include "map_renderer/canvas/Image_drawable.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/map/Map.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;

// Shows a run of neighbouring canvas layers as one image. Each frame it
// finds the layers to redraw and the map areas that are dirty, makes one
// render request whose image sandwich stacks the layers' bitmaps, and draws
// each layer on a task of its own, at most as many at once as the machine
// has hardware threads; the composite becomes the image it shows.
class Canvas_drawable : public Image_drawable, public Canvas_renderer
{
public:
    Canvas_drawable() = default;
    // Cancels the requests, waits for the tasks and lets the layers go.
    ~Canvas_drawable() override;

    // --- Drawable ---
    // True when any layer accepts the map's spatial reference.
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference) override;
    // The frame update; true when a new image arrived since the last one or
    // the image still fades.
    bool prepare(std::shared_ptr<Drawable::Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    void draw(const std::shared_ptr<HAL::Device>& device,
        const std::shared_ptr<Drawable::Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;

    // The frame update proper: see the steps in the source.
    void update(const Display_properties& display);
    // Cancels every active request and waits for the running tasks.
    void stop();
    // Some request of a frame is new or running.
    bool has_active_request() const;
    // Sets the flag; answers whether it was set.
    bool mark_image_changed() { return image_changed_.exchange(true); }

    // The layers bottom first; a layer's position is its sandwich slot.
    void add_layer(std::shared_ptr<Canvas_layer> layer) { layers_.push_back(std::move(layer)); }
    const std::vector<std::shared_ptr<Canvas_layer>>& layers() const { return layers_; }
    // The layers' effective DPI; NaN until the first layer sets it.
    float dpi() const { return dpi_; }
    void set_dpi(float dpi) { dpi_ = dpi; }

    // Joins a canvas layer to the last canvas drawable of the draw list, or
    // to a new one added to the list: two layers share a drawable unless
    // the layer asks for one of its own, the drawable's last layer closes
    // it, their refresh throttles are not both on or off, or their
    // effective DPIs differ. A layer that cannot be pinned joins nothing.
    static void add_canvas_layer(Map::Layer_manager& manager, const std::shared_ptr<Layer>& layer);

protected:
    // Starts a drawing task, or queues the request while every task slot
    // is taken.
    virtual void submit_request(const Draw_request& request);
    // Canvas_renderer: the composite replaces the image or parts of it.
    void set_image(const std::shared_ptr<Kit::Bitmap>& image, const Geometry::Envelope_2D& extent) override;
    void update_image_parts(const std::shared_ptr<Kit::Bitmap>& image, const Geometry::Envelope_2D& extent,
        const std::vector<Geometry::Envelope_2D>& dirty, std::int32_t unfinished, double resolution) override;
    // Image_drawable: a new or patched image, or a modifier changed.
    void image_changed() override { mark_image_changed(); }

    // The body of a drawing task; a failure is written to standard error,
    // cancels the frame and finishes the layer's slot empty, so that the
    // frame's image is still handed over.
    static void draw_layer_(Canvas_drawable& self, const Draw_request& request);
    // Drops the queued requests and waits until no task runs.
    void wait_for_tasks();
    // Cancels the active requests that do not serve the extent (every one
    // for an empty extent) and forgets those canceled or complete.
    void cancel_requests(const Geometry::Envelope_2D& extent);
    // True when an active request that has not started absorbed this one.
    bool register_request(const std::shared_ptr<Canvas_layer::Render_properties>& request);

private:
    // The most drawing tasks one drawable runs at once.
    static std::size_t task_limit();
    // Ends a task: while the drawable lives, the next queued request that is
    // not canceled starts.
    void task_finished(bool owner_alive);
    // An active request that is not canceled draws at the resolution.
    bool has_request_at(double resolution) const;
    // The map areas to draw this frame; empty when nothing needs drawing.
    std::vector<Geometry::Envelope_2D> dirty_list(const Geometry::Envelope_2D& snapped, double resolution,
        double wrap_width, const Geometry::Envelope_2D& union_dirty, bool full);

    mutable std::mutex tasks_mutex_;
    std::condition_variable tasks_done_;
    std::vector<Draw_request> pending_;
    std::size_t running_ = 0;
    mutable std::mutex requests_mutex_;
    std::list<std::shared_ptr<Canvas_layer::Render_properties>> active_;
    std::vector<std::shared_ptr<Canvas_layer>> layers_;
    double last_resolution_ = std::numeric_limits<double>::quiet_NaN();
    float dpi_ = std::numeric_limits<float>::quiet_NaN();
    std::atomic<bool> image_changed_ { false };
};

} // namespace Vexa_runtimecore::Map_renderer
