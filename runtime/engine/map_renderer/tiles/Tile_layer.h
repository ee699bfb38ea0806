#pragma once

#include "map_renderer/labels/Refresh_throttle.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Tiled_layer.h"
#include "map_renderer/tiles/Tile.h"
#include "map_renderer/tiles/Tile_key.h"
#include "map_renderer/tiles/Tiling_scheme.h"

#include <pplx/pplxtasks.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
}
namespace Vexa_runtimecore::HAL {
class Tex_quad_shader_program;
}

namespace Vexa_runtimecore::Map_renderer {

// The base of every tiled raster layer. It owns the tiling scheme (filled by
// the subclass, which then marks the layer initialized), picks the level of
// detail for the view, requests the tiles of the view from the centre out
// through the subclass's fetch, at most as many at once as there are
// hardware threads, cancels those that leave the view, asks for parent tiles
// in place of missing ones when told to, uploads arrived tiles a few per
// frame and draws them with a fade-in over the coarser tiles that stand in
// until every cell of the view is covered.
class Tile_layer : public Layer_2D, public Drawable, public Tiled_layer
{
public:
    // What one prepared frame covers; fixed once made.
    class Tile_render_properties : public Drawable::Render_properties
    {
    public:
        Tile_render_properties(std::int32_t level, bool too_coarse);
        // The key's level and cell lie in the range, or one of its child
        // keys (recursively) does.
        bool in_range(const Tile_key& key) const;

        Geometry::Envelope_2D view_extent;
        Tile_range range { 1, 1, -1, -1 };
        std::int32_t level;
        std::int32_t wrap_first_column = 1;
        std::int32_t wrap_last_column = 1;
        std::int32_t wrap_column_count = 1;
        double world_width = 0;
        bool invalid = true;
        bool too_coarse;
        bool wraps = false;
    };

    // One requested tile. The subclass's fetch sets the image and status 2
    // (3 when there is no tile) and then completes it through the base
    // process_tile_request_.
    class Tile_request
    {
    public:
        static constexpr std::int32_t status_not_started = 0;
        static constexpr std::int32_t status_running = 1;
        static constexpr std::int32_t status_image = 2;
        static constexpr std::int32_t status_no_image = 3;

        explicit Tile_request(const Tile_key& key);

        Tile_key key;
        std::atomic<bool> cancelled { false };
        std::atomic<std::int32_t> status { status_not_started };
        const std::int32_t id;
        std::shared_ptr<Kit::Bitmap> image;
        std::shared_ptr<const Tile_render_properties> render_properties;
    };

    Tile_layer(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t layer_kind);
    ~Tile_layer() override;

    // The level index for the view, -1 without levels.
    virtual std::int32_t select_level(const Display_properties& display);
    // Completes one request; subclasses fetch the tile, then call this.
    virtual void process_tile_request_(const std::shared_ptr<Tile_request>& request);
    // Subclasses stop their outstanding fetches of the keys, and with reset
    // also drop every tile they keep.
    virtual void cancel_requests(const std::vector<Tile_key>& keys, bool reset);

    // The full extent of the tiling scheme.
    const Geometry::Envelope_2D* extent() const override;
    void on_unbind() override;
    void on_graphics_release() override;

    bool is_visible() override;
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference) override;
    bool prepare(std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    void release_graphics_hardware_resources() override;
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device) override;
    bool begin_use() override { return Layer_2D::begin_use(); }
    void end_use() override { Layer_2D::end_use(); }
    bool is_busy() override;

    // NaN without levels.
    double finest_level_resolution() const override;

    // Drops every tile and tells the subclass, when a reset was requested.
    bool flush();

    void set_brightness(float brightness);
    void set_contrast(float contrast);
    void set_gamma(float gamma);
    float brightness() const { return m_brightness; }
    float contrast() const { return m_contrast; }
    float gamma() const { return m_gamma; }

    void set_maximum_uploads_per_draw(std::int32_t uploads) { m_maximum_uploads_per_draw = uploads; }
    void set_request_parent_on_missing_tile(bool request) { m_request_parent_on_missing_tile = request; }
    // Spaces out the request passes while the display animates (timer a)
    // or the user interacts (timer b); both intervals start at 0, off.
    Refresh_throttle& refresh_timers() { return m_refresh_timers; }

    // Copies of the scheme's geometry for the map's wrap-around.
    std::pair<std::int32_t, std::int32_t> wrap_columns(std::int32_t level) const;
    Tile_range tile_range(
        const Geometry::Envelope_2D& extent, std::int32_t level, const Tile_render_properties& properties) const;
    Geometry::Envelope_2D tile_extent(std::int32_t level, std::int32_t row, std::int32_t column,
        std::int32_t wrapped_column, const Tile_render_properties& properties) const;
    std::shared_ptr<Tile_render_properties> make_render_properties(
        const Geometry::Envelope_2D& extent, std::int32_t level, bool too_coarse) const;
    // The frame of the same view at a level, made from a frame alone,
    // without asking the map: fetch threads make their parents' frames.
    std::shared_ptr<Tile_render_properties> render_properties_at(
        const Tile_render_properties& frame, std::int32_t level) const;

    // The keys of the tiles on each step of their way, in key order, with
    // copies of their child lists.
    std::vector<Tile_key> pending_keys() const;
    std::vector<Tile_key> loaded_keys() const;
    std::vector<Tile_key> drawable_keys() const;
    std::vector<Tile_key> queued_keys() const;
    // The request of a pending tile, null when none.
    std::shared_ptr<Tile_request> pending_request(const Tile_key& key) const;
    // Fetch tasks running at most, the same for every layer.
    static std::size_t concurrency_limit();

protected:
    // The scheme, filled by the subclass before it marks the layer
    // initialized.
    Tiling_scheme& tiling_scheme() { return m_tiling_scheme; }
    void set_initialized() { m_initialized = true; }

private:
    struct Running_task
    {
        std::int32_t request_id;
        pplx::task<unsigned char> task;
        // Set by the task when a worker takes it up.
        std::shared_ptr<std::atomic<bool>> started;
    };
    using Pending_tile = std::pair<std::shared_ptr<Tile>, std::shared_ptr<Tile_request>>;

    bool wraps_now() const;
    double world_width() const;
    // Waits for the fetches that a worker has taken up, except one that runs
    // this very call. Those not yet taken up are cancelled and only look at
    // the layer through a weak reference: waiting for them could wait for
    // ever once the scheduler stops, as it does when the process exits.
    void wait_for_tasks();
    bool is_running_on_this_thread(std::int32_t request_id) const;
    void request_tiles_in_rings(const std::shared_ptr<const Tile_render_properties>& properties);
    void request_tile(
        const std::shared_ptr<const Tile_render_properties>& properties, std::int32_t row, std::int32_t column);
    void queue_request(const std::shared_ptr<Tile>& tile, const std::shared_ptr<Tile_request>& request);
    bool start_request(const std::shared_ptr<Tile_request>& request);
    static void run_request(const std::weak_ptr<Layer_2D>& weak_layer, const std::shared_ptr<Tile_request>& request);
    void cancel_out_of_range(const Tile_render_properties& properties);
    void issue_queued_requests();
    // parent_properties: the failed request's frame at the coarser level.
    void request_parent_tiles(const std::shared_ptr<Tile_request>& failed,
        const std::shared_ptr<const Tile_render_properties>& parent_properties);
    // The pending entry of the key; with wrapping also one of the same
    // level, row and wrapped column.
    std::map<Tile_key, Pending_tile>::iterator find_pending(const Tile_key& key, bool wraps);
    void draw_tiles(const std::shared_ptr<HAL::Device>& device, const Tile_render_properties& properties,
        const Display_properties& display);

    mutable std::mutex m_scheme_mutex;
    Tiling_scheme m_tiling_scheme;
    mutable std::mutex m_tiles_mutex;
    std::map<Tile_key, std::shared_ptr<Tile_request>> m_queued_requests;
    std::map<Tile_key, Pending_tile> m_pending_tiles;
    std::map<Tile_key, std::shared_ptr<Tile>> m_loaded_tiles;
    std::map<Tile_key, std::shared_ptr<Tile>> m_drawable_tiles;
    std::shared_ptr<HAL::Tex_quad_shader_program> m_sp_tile_renderer;
    std::mutex m_tasks_mutex;
    std::list<Running_task> m_running_tasks;
    std::int32_t m_maximum_uploads_per_draw = 3;
    bool m_request_parent_on_missing_tile = false;
    bool m_fading = false;
    bool m_covered = true;
    bool m_reset_requested = false;
    bool m_flushed = false;
    bool m_refresh_pending = false;
    Refresh_throttle m_refresh_timers;
    float m_brightness = 0;
    float m_contrast = 0;
    float m_gamma = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
