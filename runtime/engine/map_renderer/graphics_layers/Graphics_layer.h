#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "map_renderer/display/Time_extent.h"
#include "map_renderer/graphics_layers/Footprint_index.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/graphics_layers/Hit_testable.h"
#include "map_renderer/graphics_layers/Label_visibility_control.h"
#include "map_renderer/graphics_layers/Labelable.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/graphics_layers/Symbol_reaches.h"
#include "map_renderer/map/Drawable.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Periodic_step_hook.h"

#include <pplx/pplxtasks.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
struct Graphic_update;
class Graphics_container_label_data_source_callback;
class Sequence_factory;
class Symbol_image_listener;
class Vector_pipeline;

// The 2D layer of client-side graphics: graphics kept by id, each with a
// geometry, an optional symbol, attributes, a draw order and visible and
// selected flags. One mutex guards the graphics, their pending sequence
// updates and the listeners; notifications run under it.
//
// While bound, a graphic's drawing is built off the editing thread: edits
// queue the graphic and one background task at a time drains the queue in
// batches of at most 20 ms into the layer's graphic buffer, which the map
// draws each frame.
class Graphics_layer : public Layer_2D,
                       public Drawable,
                       public Labelable<2>,
                       public Hit_testable,
                       public Graphics_container,
                       public Label_visibility_control,
                       public Periodic_step_hook
{
public:
    // How a graphic's drawing is to be rebuilt.
    static constexpr std::int32_t update_none = 0;
    static constexpr std::int32_t update_full = 1;
    static constexpr std::int32_t update_scale_refresh = 2;

    // buffer_kind: the kind of graphic buffer the layer draws into.
    static std::shared_ptr<Graphics_layer> create(
        std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t buffer_kind);
    // Requests still queued complete with no results.
    ~Graphics_layer() override;
    Graphics_layer(const Graphics_layer&) = delete;
    Graphics_layer& operator=(const Graphics_layer&) = delete;

    void initialize(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
        const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* accepted_references,
        const Geometry::Envelope_2D* full_extent) override;
    void set_renderer(std::shared_ptr<Renderer> renderer) override;
    std::shared_ptr<Renderer> renderer() const override;
    bool has_renderer() const override;

    std::int32_t add_graphic(std::shared_ptr<Graphic> graphic) override;
    void add_graphics(
        const std::vector<std::shared_ptr<Graphic>>& graphics, std::int32_t& first_id, std::int32_t& last_id) override;
    std::size_t graphic_count() const override;
    bool contains_graphic(std::int32_t id) const override;
    std::vector<std::int32_t> graphic_ids() const override;
    std::vector<std::int32_t> graphic_ids_ascending() const override;
    std::shared_ptr<Graphic> graphic(std::int32_t id) const override;
    std::vector<std::shared_ptr<Graphic>> graphics() const override;
    void update_graphic(std::int32_t id, std::shared_ptr<Graphic> graphic) override;
    void update_graphics(const std::map<std::int32_t, std::shared_ptr<Graphic>>& graphics) override;
    void remove_graphic(std::int32_t id) override;
    void remove_graphics(const std::vector<std::int32_t>& ids) override;
    void remove_all_graphics() override;

    bool is_graphic_visible(std::int32_t id) const override;
    void set_graphic_visible(std::int32_t id, bool visible) override;
    std::int32_t graphic_draw_order(std::int32_t id) const override;
    void set_graphic_draw_order(std::int32_t id, std::int32_t draw_order) override;
    std::optional<std::int32_t> max_draw_order() override;
    std::optional<std::int32_t> min_draw_order() override;

    std::shared_ptr<Symbol> selection_symbol() const override;
    void set_selection_symbol(std::shared_ptr<Symbol> symbol) override;
    bool is_graphic_selected(std::int32_t id) const override;
    void set_graphic_selected(std::int32_t id, bool selected) override;
    using Graphics_container::select_graphics;
    void select_graphics(const std::vector<std::int32_t>& ids, bool append) override;
    bool is_selectable() const override;
    void set_selectable(bool selectable) override;
    std::vector<std::int32_t> selected_graphic_ids() const override;
    void clear_selection() override;

    void move_graphic(std::int32_t id, const Geometry::Point_2D& point) override;
    Variant graphic_attribute(std::int32_t id, const std::string& name) const override;
    void set_graphic_attribute(std::int32_t id, const std::string& name, const Variant& value, int refresh) override;
    std::map<std::string, Variant> graphic_attributes(std::int32_t id) const override;
    void set_graphic_attributes(
        std::int32_t id, const std::map<std::string, Variant>& attributes, int refresh, bool replace) override;
    bool has_graphic_attribute(std::int32_t id, const std::string& name) const override;
    void remove_graphic_attribute(std::int32_t id, const std::string& name) override;
    void remove_graphic_attributes(std::int32_t id, const std::set<std::string>& names) override;
    std::int32_t graphic_symbol_type(std::int32_t id) const override;
    void set_graphic_symbol(std::int32_t id, std::shared_ptr<Symbol> symbol) override;
    std::shared_ptr<Symbol> graphic_symbol(std::int32_t id) const override;
    std::size_t visit_label_graphics(
        const std::int32_t* ids, std::size_t count, const Graphic_visit& visit) const override;
    std::int32_t graphic_geometry_type(std::int32_t id) const override;
    std::shared_ptr<Geometry::Geometry> graphic_geometry(std::int32_t id) const override;
    void set_graphic_geometry(std::int32_t id, std::shared_ptr<Geometry::Geometry> geometry) override;
    void set_graphic_texts(std::int32_t id, const std::string& text_a, const std::string& text_b) override;
    std::pair<std::string, std::string> graphic_texts(std::int32_t id) const override;
    std::string graphic_text_a(std::int32_t id) const override;
    std::string graphic_text_b(std::int32_t id) const override;
    std::int32_t container_tag() const override;
    void set_container_tag(std::int32_t tag) override;
    std::string start_time_field() const override;
    void set_start_time_field(const std::string& field) override;
    std::string end_time_field() const override;
    void set_end_time_field(const std::string& field) override;
    std::int64_t time_offset() const override;
    void set_time_offset(std::int64_t offset) override;

    // Label settings go to the renderer when it keeps its own.
    bool labels_visible() const override;
    void set_labels_visible(bool visible) override;
    double label_min_scale() const override;
    void set_label_min_scale(double scale) override;
    double label_max_scale() const override;
    void set_label_max_scale(double scale) override;

    // The graphics under the query by their symbols as drawn, topmost
    // first: higher draw order, then higher id. Internal_error_exception
    // "Graphics layer is not bound to a map" while unbound.
    std::vector<std::int64_t> hit_test(const Hit_query& query, std::int32_t max_results) override;
    std::shared_ptr<Hit_test_request> hit_test_async(
        const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results) override;
    void process_hit_test_requests(const std::shared_ptr<Display_properties>& display) override;
    // The map's periodic step serves the queued hit tests.
    void on_periodic_step(const std::shared_ptr<Display_properties>& display) override
    {
        process_hit_test_requests(display);
    }
    // Waits for the update task, empties the queue, unregisters the label
    // classes and hands the buffer to the map; hit-test requests still
    // queued complete with no results.
    void on_unbind() override;
    // Makes the graphic buffer and queues every graphic, and has the label
    // classes registered; false without a map or a vector pipeline.
    bool on_bind() override;
    // The label source hears of each change; a hidden or transparent layer
    // also completes its waiting hit tests with no results.
    void on_visibility_changed() override;
    void on_opacity_changed() override;
    void on_max_scale_changed() override;
    void on_min_scale_changed() override;
    // Blocks until the running update task, and those it started, end.
    void on_graphics_release() override;

    bool is_visible() override;
    // A layer whose reference was never set takes the map's.
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference) override;
    // Queues the rebuilds a change of origin, wrap-around, resolution, time
    // extent or label visibility needs; true when the layer needs a frame.
    bool prepare(std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display) override;
    // Translucent layers draw through the map's offscreen buffer; then the
    // render-thread hit tests are served.
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display) override;
    // The next draw initialises the buffer again.
    void release_graphics_hardware_resources() override;
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device) override;
    bool begin_use() override { return Layer_2D::begin_use(); }
    void end_use() override { Layer_2D::end_use(); }
    bool is_busy() override { return has_pending_updates(); }

    // The pictures of a picture symbol arrived: the graphics waiting for
    // them are built again. Internal_error_exception "Uknown symbol type"
    // for a symbol without pictures.
    void symbol_resources_ready(const std::shared_ptr<Symbol>& symbol);
    // Off: edits build the graphic's drawing at once, on the calling thread.
    void set_async_sequence_updates(bool asynchronous);
    // How often the layer's drawing was composited through the offscreen
    // buffer.
    std::int32_t offscreen_draw_count() const { return m_offscreen_draws.load(); }

    // A time-aware layer shows, and hit-tests, only the graphics whose time
    // fields meet the map's time extent.
    void set_time_aware(bool time_aware);
    // Markers turn round their centre (true) or their origin (false).
    void set_marker_rotation_mode(bool around_centre);

    // One graphic's display state changed in place on what is drawn, as the
    // map's animators step it; markers turn and scale about their pivot.
    // Invalid_argument_exception "Invalid graphic ID!" for an id not held.
    void set_graphic_angle(std::int32_t id, float angle);
    float graphic_angle(std::int32_t id) const;
    void set_graphic_scale(std::int32_t id, float scale);
    // Nobody is told: listeners read nothing of the alpha.
    void set_graphic_alpha(std::int32_t id, std::uint8_t alpha);
    void apply_graphic_update(std::int32_t id, const Graphic_update& update);
    std::int32_t buffer_kind() const { return m_buffer_kind; }
    // Whether some graphic waits for its drawing to be built.
    bool has_pending_updates() const;

    // For layers built on this one and for content listeners, which are
    // told with graphics_mutex() held and must not take it again (the
    // tracks of a temporal renderer): the held graphics by id, one of them
    // or null, a rebuild of one's drawing, and the time settings graphics
    // are shown by.
    using Graphic_map = std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>;
    const Graphic_map& held_graphics_() const { return m_graphics; }
    std::shared_ptr<Graphic> find_graphic_(std::int32_t id) const;
    void rebuild_graphic_(const std::shared_ptr<Graphic>& graphic) { queue_sequence_update_(graphic, update_full); }
    const std::string& start_time_field_() const { return m_start_time_field; }
    const std::string& end_time_field_() const { return m_end_time_field; }
    std::int64_t time_offset_() const { return m_time_offset; }
    const Time_extent& time_extent_() const { return m_time_extent; }
    // Graphics drawn with the layer's own that it does not hold by id (no
    // id, no hit test, no label, no listener told): a temporal renderer's
    // track lines. Setting one builds its drawing at once, and the layer
    // builds it again with all its graphics; removing one releases its
    // drawing. With graphics_mutex() held.
    void set_companion_graphic_(const std::shared_ptr<Graphic>& graphic);
    void remove_companion_graphic_(const std::shared_ptr<Graphic>& graphic);
    std::size_t companion_graphic_count_() const { return m_companion_graphics.size(); }

protected:
    Graphics_layer(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t buffer_kind);

    std::mutex& graphics_mutex() const override { return m_graphics_mutex; }

    // The label source over this layer's graphics. The engine is the map's
    // while the layer is bound to one.
    std::shared_ptr<Labeling::Label_engine<2>> label_engine() override;
    std::int32_t attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) override;
    void detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) override;
    // Both visibility flags set and the product of both opacities above 0.
    bool is_labelable() override;
    double label_opacity() override;
    std::pair<double, double> label_scale_range() override;

    // A removal as remove_graphic's, with graphics_mutex() held, for layers
    // built on this one.
    void remove_held_graphic_(std::int32_t id);

private:
    // Invalid_argument_exception "Invalid graphic ID!" for an id not held.
    const std::shared_ptr<Graphic>& graphic_or_throw_(std::int32_t id) const;
    void check_ids_(const std::vector<std::int32_t>& ids) const;
    void register_graphic_(const std::shared_ptr<Graphic>& graphic);
    void replace_graphic_(std::int32_t id, std::shared_ptr<Graphic> graphic);
    void erase_graphic_(std::int32_t id);
    void select_graphic_(const std::shared_ptr<Graphic>& graphic, bool selected);
    // Sequence updates, with m_graphics_mutex held unless noted.
    void queue_sequence_update_(const std::shared_ptr<Graphic>& graphic, std::int32_t mode);
    void cancel_sequence_update_(const Graphic& graphic);
    void start_sequence_update_task_();
    void update_graphic_sequences_(const std::shared_ptr<Graphic>& graphic, std::int32_t mode);
    // Take the mutex themselves.
    void sequence_update_task_();
    void sequence_update_batch_();
    void create_graphic_buffer_();
    std::shared_ptr<Symbol> symbol_for_graphic_(const Graphic& graphic) const;
    // Where a marker drawn with the symbol turns and scales, in points.
    Geometry::Point_2D marker_pivot_(const Symbol* symbol) const;
    void release_graphic_sequences_(Graphic& graphic) const;
    void refresh_scale_dependent_graphics_();
    void rescale_graphics_();
    void apply_time_extent_();
    void tell_time_settings_changed_();
    void set_graphic_labels_visible_(bool visible);
    // The origin, wrap-around, resolution and time steps of prepare.
    bool prepare_locked_(const Display_properties& display, bool needs_redraw);
    // Drawing-thread hit tests by the pixels drawn; m_graphics_mutex held.
    void pixel_pick_(Hit_test_request_details& request, const std::shared_ptr<HAL::Device>& device,
        const std::shared_ptr<Display_properties>& display) const;
    // The topmost candidate whose marker's shape meets the pick; null for
    // none.
    const Footprint_index::Entry* topmost_shape_hit_(
        Pick_helper& helper, const std::vector<const Footprint_index::Entry*>& candidates) const;
    void refresh_all_graphics_();
    // With the graphics mutex held: the renderer's newest successor becomes
    // the one drawn with (Renderer::take_for_drawing), the renderers told;
    // only when it is another one unless asked to tell them again.
    void take_renderer_(std::shared_ptr<Renderer> renderer, bool tell_again);
    void draw_order_arriving_(std::int32_t draw_order);
    void draw_order_departing_(std::int32_t draw_order);
    void recompute_draw_orders_();
    void set_selection_symbol_in_use_(Graphic& graphic) const;
    Label_visibility_control* renderer_label_control_() const;
    void invalidate_renderer_symbols_();
    double wrapped_x_(double x) const;
    // Throws unless bound to a live map; answers the map.
    std::shared_ptr<Map> check_bound_() const;
    // The symbol hit tests judge a graphic by: its own, else the renderer's.
    std::shared_ptr<Symbol> hit_test_symbol_(const Graphic& graphic) const;
    // The symbol as drawn for a graphic of that scale: a marker grown, and
    // its offset with it as drawing moves it.
    std::shared_ptr<Symbol> scaled_for_hit_test_(const std::shared_ptr<Symbol>& symbol, float scale) const;
    // The angle, in [0, 360) degrees, the graphic's marker is drawn turned by.
    double marker_angle_(const Graphic& graphic) const;
    // With m_graphics_mutex held: the pick of the query by the footprints'
    // symbols, and the graphics near it (its windows grown by the margin,
    // in map units), by id.
    Pick_helper footprint_pick_helper_(
        const Hit_query& query, const std::shared_ptr<Display_properties>& display) const;
    std::vector<const Footprint_index::Entry*> footprint_candidates_(
        const Pick_helper& helper, double margin = 0) const;
    // Takes m_graphics_mutex.
    std::vector<std::int64_t> geometric_hit_test_(
        const Hit_test_request_details& request, const std::shared_ptr<Display_properties>& display) const;

    void build_companion_graphics_(std::int32_t mode);

    mutable std::mutex m_graphics_mutex;
    Graphic_map m_graphics;
    // The ids of m_graphics ascending, kept as graphics arrive (ids only
    // grow) and made again after a removal: labelling reads the graphics in
    // this order on every pass. Beside them their graphics, which a read in
    // that order takes one after the other without a look-up.
    mutable std::vector<std::int32_t> m_ids_ascending;
    mutable std::vector<const Graphic*> m_graphics_ascending;
    // Where in that list the last labelling read stopped: the next read of
    // the list most likely starts there.
    mutable std::size_t m_label_read_position = 0;
    mutable bool m_ids_ascending_valid = true;
    std::vector<std::shared_ptr<Graphic>> m_companion_graphics;
    // Graphics waiting for a rebuild, first in first out, each once, with
    // the rebuild each waits for by id.
    std::deque<std::shared_ptr<Graphic>> m_sequence_update_queue;
    std::unordered_map<std::int32_t, std::int32_t> m_sequence_update_modes;
    // The last update task started; default until the first bind.
    pplx::task<std::uint8_t> m_sequence_update_task;
    // An update task runs or is about to: set when one starts, cleared by
    // the task that finds the queue empty.
    bool m_sequence_task_active = false;
    // The thread running a batch, which must not wait for itself when its
    // scope's end unbinds the layer.
    std::atomic<std::thread::id> m_batch_thread {};
    std::int32_t m_async_sequence_updates = 1;
    std::shared_ptr<Graphic_buffer> m_sp_graphic_buffer;
    // The pipeline of the map the buffer was made for, which fetches the
    // pictures of picture symbols and tells the listener.
    std::weak_ptr<Vector_pipeline> m_wp_pipeline;
    std::shared_ptr<Symbol_image_listener> m_sp_symbol_listener;
    std::shared_ptr<Sequence_factory> m_sp_sequence_factory;
    std::shared_ptr<Sequence_factory> m_sp_scale_sequence_factory;
    // 2 index buffers; 0 vertex buffers only, after an overflow.
    std::int32_t m_index_mode = 2;
    Geometry::Point_2D m_buffer_origin { std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::quiet_NaN() };
    bool m_graphic_labels_visible = true;
    double m_resolution = 1.0;
    bool m_animating = false;
    bool m_resolution_changed = false;
    bool m_resolution_change_handled = false;
    Time_extent m_time_extent;
    // Drawing-thread state.
    bool m_hardware_ready = false;
    // Read by hit tests on any thread; the device only on this one.
    std::atomic<std::thread::id> m_draw_thread {};
    std::weak_ptr<HAL::Device> m_wp_device;
    std::atomic<std::int32_t> m_offscreen_draws { 0 };
    // Where graphics lie for the geometric hit test; rebuilt by the first
    // test after an edit.
    mutable Footprint_index m_footprints;
    mutable Symbol_reaches m_symbol_reaches;
    // The ranks a footprint hit test found: scratch space, kept between taps.
    mutable std::vector<std::uint32_t> m_hit_ranks;
    // Requests answered by the pixel pick in the next draw.
    Request_queue m_render_queue;
    std::int32_t m_buffer_kind;
    std::shared_ptr<Renderer> m_sp_renderer;
    // The renderer's edit count the graphics were last built with.
    std::uint64_t m_built_renderer_revision = 0;
    std::shared_ptr<Symbol> m_sp_selection_symbol;
    std::optional<std::int32_t> m_max_draw_order;
    std::optional<std::int32_t> m_min_draw_order;
    bool m_selectable = true;
    double m_world_width = 0.0;
    bool m_wrap_around = false;
    std::int32_t m_marker_rotation_mode = 0;
    std::int32_t m_container_tag = 0x07000000;
    std::string m_start_time_field;
    std::string m_end_time_field;
    std::int64_t m_time_offset = 0;
    // The label source's registration, guarded by the label source's mutex:
    // the listener that tells the engine of changed graphics, and the id the
    // engine knows the data source by (-1 while none is registered).
    std::shared_ptr<Graphics_container_label_data_source_callback> m_sp_label_source_callback;
    std::int32_t m_label_source_id = -1;
};

} // namespace Vexa_runtimecore::Map_renderer
