#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "map_renderer/display/Time_extent.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Graphics_resource_disposer.h"
#include "map_renderer/map/map_owned_creators.h"
#include "map_renderer/shaders/Simple_grid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Labeling {
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::HAL {
class Device;
class Magnifier;
class Offscreen_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Layer;
class Layer_2D;
class Location_display;
class Map_animator;
class Resource_request_callback;
class Resource_request_manager;
class Vector_pipeline;

// One map display of the engine: the ordered layers (index 0 at the bottom),
// the view, the map's own layers, the drawing objects its layers share and
// the GPU resources waiting to be freed on the render thread. Always held
// by shared reference. Locks in order: display lock, then draw lock; the
// resource lock is taken alone. Callbacks to the owner run with no map lock
// held.
class Map : public Graphics_resource_disposer, public std::enable_shared_from_this<Map>
{
public:
    class Spatial_reference_initialized_callback
    {
    public:
        virtual ~Spatial_reference_initialized_callback() = default;
        virtual void spatial_reference_initialized() = 0;
    };
    class Draw_request_callback
    {
    public:
        virtual ~Draw_request_callback() = default;
        virtual void draw_requested() = 0;
    };
    class Activity_callback
    {
    public:
        virtual ~Activity_callback() = default;
        virtual void became_idle() = 0;
        virtual void became_busy() = 0;
    };

    // The live layer list, display properties and draw list; guarded by the
    // map's display lock.
    class Layer_manager
    {
    public:
        struct Draw_item
        {
            std::shared_ptr<Drawable> drawable;
            std::shared_ptr<Drawable::Render_properties> render_properties;
            // Its prepare failed: left out of this frame.
            bool failed = false;
        };

        explicit Layer_manager(std::weak_ptr<Map> map);
        // Unpins the drawables of the draw list.
        ~Layer_manager();
        Layer_manager(const Layer_manager&) = delete;
        Layer_manager& operator=(const Layer_manager&) = delete;

        const std::shared_ptr<Layer>& layer_at(std::size_t index) const { return m_layers.at(index); }
        std::size_t layer_count() const { return m_layers.size(); }
        bool insert_at(std::shared_ptr<Layer> layer, std::size_t index);
        // An index equal to the count only invalidates.
        void erase_at(std::size_t index);
        // Detaches every drawable, empties the list, marks the view dirty.
        void invalidate_draw_list();
        void add_draw_item(std::shared_ptr<Drawable> drawable);
        // Appends the drawables of the layers in order, the children of a
        // group in its place, canvas layers through add_canvas_layer.
        void build_draw_list(const std::vector<std::shared_ptr<Layer>>& layers);
        // Canvas layers are shown by canvas drawables, which a higher
        // package makes: it installs how a canvas layer joins the draw list
        // (before the first map is made). Without one they draw nothing.
        using Canvas_layer_joiner = void (*)(Layer_manager& manager, const std::shared_ptr<Layer>& layer);
        static void install_canvas_layer_joiner(Canvas_layer_joiner joiner);
        void add_canvas_layer(const std::shared_ptr<Layer>& layer);
        // The snapshot one frame draws: a copy of the view, of the layers
        // (groups by their clones) and of the draw items, each pinned again;
        // null without display properties.
        std::shared_ptr<Layer_manager> clone_for_draw() const;
        std::vector<Draw_item>& draw_items() { return m_draw_list; }
        const std::vector<Draw_item>& draw_list() const { return m_draw_list; }
        const std::vector<std::shared_ptr<Layer>>& layers() const { return m_layers; }
        // Each layer in order and, with recurse, the children of every group
        // right after it, depth first.
        void for_each_layer(bool recurse, const std::function<void(const std::shared_ptr<Layer>&)>& function) const;
        // The first layer in list order that is not a group, entering groups;
        // null when there is none.
        std::shared_ptr<Layer> base_layer() const;

        std::weak_ptr<Map> m_map;
        std::shared_ptr<Display_properties> m_sp_display_properties;

    private:
        std::vector<std::shared_ptr<Layer>> m_layers;
        std::vector<Draw_item> m_draw_list;
    };

    // Wrap-around states.
    static constexpr std::int32_t wrap_around_off = 0;
    static constexpr std::int32_t wrap_around_requested = 1;
    static constexpr std::int32_t wrap_around_unavailable = 2;
    static constexpr std::int32_t wrap_around_active = 3;

    class Pulse_thread;

    // Stores the display DPI and points per inch process-wide (96 and 72
    // when not positive). Null when the map cannot be set up. With
    // use_pulse_thread the map pulses itself every 16 ms while its graphics
    // are ready; without, the owner calls pulse from its own timer.
    static std::shared_ptr<Map> create(std::shared_ptr<Spatial_reference_initialized_callback> initialized_callback,
        std::shared_ptr<Draw_request_callback> draw_request_callback, float dpi, float points_per_inch,
        bool use_pulse_thread, std::shared_ptr<Activity_callback> activity_callback,
        std::int32_t offscreen_buffer_mode);
    // Ends the pulse thread first, then unbinds every layer; reports GPU
    // resources still queued.
    ~Map() override;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // The periodic step: advances the view, keeps the draw list in step with
    // the layers, lets every drawable prepare and, when anything visible
    // changed, publishes a draw snapshot and asks the owner to draw. True
    // when the map needs another frame; while graphics are unavailable,
    // whether resources wait for disposal. One thread at a time.
    bool pulse();
    // Draws the last published snapshot on the render thread; holds the
    // draw lock only to pick it up and clear the frame.
    void draw(const std::shared_ptr<HAL::Device>& device);

    // Queued until the next free_disposed_resources.
    void dispose(std::shared_ptr<HAL::Graphics_hardware_resource> resource) override;
    // Frees every queued resource nobody else holds.
    void free_disposed_resources();
    std::size_t disposal_queue_size() const;

    // The graphics context exists (again): the pipeline reloads its default
    // resources, every 2D layer hears of it and the pulse thread resumes.
    void graphics_ready();
    // Stops drawing and pauses the pulse thread; with free_resources also
    // releases the GPU resources of
    // the layers, the drawables, the background grid and the pipeline.
    void release_graphics(bool free_resources);
    bool graphics_unavailable() const;

    // Layer list. A layer that is not a 2D layer throws
    // Invalid_argument_exception and leaves the list unchanged.
    int add_layer(const std::shared_ptr<Layer>& layer);
    bool insert_layer(const std::shared_ptr<Layer>& layer, int index);
    // Throws std::out_of_range for an index outside the list.
    void remove_layer_at(int index);
    bool move_layer(int from, int to);
    std::shared_ptr<Layer> layer_at(int index) const;
    int layer_count() const;
    // The listed layers in order, then the location, grid and label layers.
    void for_each_layer(const std::function<void(const std::shared_ptr<Layer>&)>& function) const;
    void request_full_redraw();
    // Takes the flag.
    bool take_redraw_requested();

    void set_grid_layer(const std::shared_ptr<Layer>& layer);
    std::shared_ptr<Layer> grid_layer() const;
    // Made on first use by the installed creators; null without them.
    std::shared_ptr<Layer_2D> location_layer();
    std::shared_ptr<Layer_2D> label_layer();
    std::shared_ptr<Label_engine> label_engine();
    std::shared_ptr<Location_display> location_display() const;
    // Animated navigation, stepped by every pulse.
    const std::shared_ptr<Map_animator>& animator() const { return m_sp_animator; }

    const std::shared_ptr<Vector_pipeline>& vector_pipeline() const { return m_sp_vector_pipeline; }
    const std::shared_ptr<Resource_request_manager>& resource_request_manager() const
    {
        return m_sp_resource_request_manager;
    }
    const std::shared_ptr<HAL::Magnifier>& magnifier() const { return m_sp_magnifier; }
    // The render target layers share, made on first use for the current
    // graphics API; on the render thread.
    const std::shared_ptr<HAL::Offscreen_buffer>& offscreen_buffer();
    void set_resource_request_callback(std::shared_ptr<Resource_request_callback> callback);
    void resource_received(const std::string& name, const std::vector<std::uint8_t>& data);

    // Colours red, green, blue, alpha.
    void set_background(std::array<std::uint8_t, 4> color, std::array<std::uint8_t, 4> grid_line_color, float grid_size,
        float grid_line_width, bool fill);
    std::array<std::uint8_t, 4> background_color() const;
    bool fill_background() const;
    void set_animating(bool animating);
    bool is_animating() const;
    void set_interacting(bool interacting);
    std::int32_t offscreen_buffer_mode() const;

    // The display lock: guards the view, the layer list, the map's own layers
    // and its flags.
    std::mutex& display_mutex() { return m_display_mutex; }

    // View. Screen points are device pixels, origin top left, y down.
    void set_size(int width, int height);
    int width() const;
    int height() const;
    bool visible_extent(Geometry::Envelope_2D& out);
    bool to_map_point(float sx, float sy, double& mx, double& my) const;
    bool to_screen_point(double mx, double my, float& sx, float& sy) const;
    // Without the lock, for callers that hold it and have display properties.
    void screen_to_map(float sx, float sy, double& mx, double& my) const;
    void map_to_screen(double mx, double my, float& sx, float& sy) const;
    std::shared_ptr<Display_properties> display_properties() const;
    std::shared_ptr<Display_properties> current_display_properties() const;

    void center(double& x, double& y) const;
    // The caller holds the display lock.
    void set_center(double x, double y);
    // Takes the display lock.
    void set_center_locked(double x, double y);
    bool zoom_to_scale(double scale);
    double scale() const;
    void zoom_to_resolution(double resolution);
    void zoom_to_resolution_at(double resolution, float x, float y);
    double resolution() const;
    bool zoom(double factor);
    bool zoom_at(double factor, float x, float y);
    bool pan(float dx, float dy);
    // Brought into (-180, 180].
    void set_rotation(double degrees);
    void rotate_around(double degrees, float x, float y);
    double rotation() const;
    // In [0, 360).
    double rotation_0_360() const;
    void set_screen_anchor(float x, float y);

    void set_extent(const Geometry::Envelope_2D& extent);
    void set_max_extent(const Geometry::Envelope_2D& extent);
    void set_max_scale(double scale);
    double max_scale() const;
    void set_min_scale(double scale);
    double min_scale() const;
    void set_max_resolution(double resolution);
    double max_resolution() const;
    double min_resolution() const;

    void set_time_extent(std::int64_t start, std::int64_t end);
    Time_extent time_extent() const;

    void enable_wrap_around();
    void disable_wrap_around();
    std::int32_t wrap_around_state() const;
    // The periodic step's decision on a requested wrap-around: active when
    // the spatial reference has a pannable world, else unavailable.
    void settle_wrap_around(bool available);
    // The pannable world's width, -1 without one; computed once.
    double world_width();

    // The caller holds the display lock. False when a spatial reference is
    // set already or sr is null.
    bool set_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> spatial_reference);
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const;
    // The caller holds the display lock; it is released around the
    // spatial-reference-initialized callback, so the view is checked again
    // after it.
    bool ensure_display_properties();

protected:
    Map(std::shared_ptr<Spatial_reference_initialized_callback> initialized_callback,
        std::shared_ptr<Draw_request_callback> draw_request_callback,
        std::shared_ptr<Activity_callback> activity_callback, std::int32_t dpi);

private:
    struct Pending_view
    {
        static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        float anchor_x = std::numeric_limits<float>::quiet_NaN();
        float anchor_y = std::numeric_limits<float>::quiet_NaN();
        double scale = nan;
        double max_scale = nan;
        double min_scale = nan;
        double resolution = nan;
        double max_resolution = nan;
        double min_resolution = nan;
        double center_x = nan;
        double center_y = nan;
        Geometry::Envelope_2D extent;
        Geometry::Envelope_2D max_extent;
        Geometry::Envelope_2D visible_extent;
        Time_extent time_extent;
    };

    bool initialize(bool use_pulse_thread);
    // Under the display lock.
    void bind_layer(const std::shared_ptr<Layer>& layer);
    std::shared_ptr<Layer_2D> map_owned_layer(std::shared_ptr<Layer_2D>& field, std::shared_ptr<Layer_2D> (*creator)());
    // Under the display lock: the live display properties, or null.
    Display_properties* view() const;
    bool resolve_initial_view();
    double inches_per_unit() const;
    void invalidate_visible_extent();
    double world_width_locked();
    void report_leaks();
    void for_each_layer_2D(const std::function<void(Layer_2D&)>& function) const;
    // Pulse steps under the display lock: the view taken from the base layer
    // while there is no spatial reference, and the wrap-around decision.
    bool take_view_from_base_layer();
    void evaluate_wrap_around();
    // Pulse steps on the snapshot, without map locks.
    bool prepare_snapshot(Layer_manager& snapshot, bool& busy);
    void prepare_unprepared(Layer_manager& snapshot);
    void report_activity(bool busy);

    std::mutex m_release_mutex;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_viewport_x = 0;
    std::int32_t m_viewport_y = 0;
    std::int32_t m_dpi;
    double m_rotation = 0;
    std::shared_ptr<Geometry::Spatial_reference> m_sp_spatial_reference;
    std::shared_ptr<Spatial_reference_initialized_callback> m_sp_initialized_callback;
    std::shared_ptr<Draw_request_callback> m_sp_draw_request_callback;
    std::shared_ptr<Activity_callback> m_sp_activity_callback;
    mutable std::mutex m_display_mutex;
    mutable std::mutex m_draw_mutex;
    std::shared_ptr<Layer_manager> m_sp_layer_manager;
    std::shared_ptr<Layer_manager> m_sp_draw_snapshot;
    std::shared_ptr<Layer> m_sp_grid_layer;
    std::shared_ptr<Layer_2D> m_sp_location_layer;
    std::shared_ptr<Layer_2D> m_sp_label_layer;
    std::shared_ptr<Label_engine> m_sp_label_engine;
    std::shared_ptr<Vector_pipeline> m_sp_vector_pipeline;
    std::shared_ptr<HAL::Offscreen_buffer> m_sp_offscreen_buffer;
    Simple_grid m_background_grid;
    std::array<std::uint8_t, 4> m_background_color { 0, 0, 47, 255 };
    std::int32_t m_offscreen_buffer_mode = 0;
    bool m_fill_background = true;
    Pending_view m_pending;
    std::int32_t m_wrap_around_state = wrap_around_off;
    double m_world_width = std::numeric_limits<double>::quiet_NaN();
    mutable std::mutex m_resource_mutex;
    std::vector<std::shared_ptr<HAL::Graphics_hardware_resource>> m_disposal_queue;
    std::shared_ptr<HAL::Magnifier> m_sp_magnifier;
    std::shared_ptr<Resource_request_manager> m_sp_resource_request_manager;
    bool m_redraw_requested = false;
    bool m_graphics_unavailable = true;
    std::shared_ptr<Location_display> m_sp_location_display;
    bool m_schedulers_acquired = false;
    std::unique_ptr<Pulse_thread> m_sp_pulse_thread;
    std::shared_ptr<Map_animator> m_sp_animator;
    // The activity callback was last told busy.
    bool m_busy_notified = false;
};

} // namespace Vexa_runtimecore::Map_renderer
