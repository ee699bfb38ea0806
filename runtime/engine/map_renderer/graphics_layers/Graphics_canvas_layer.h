#pragma once

#include "common/threads/Read_write_lock.h"
#include "geometry/base/Envelope_2D.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/graphics_layers/Canvas_track_source.h"
#include "map_renderer/display/Time_extent.h"
#include "map_renderer/graphics_layers/Envelope_tree.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/graphics_layers/Hit_testable.h"
#include "map_renderer/graphics_layers/Labelable.h"
#include "map_renderer/map/Periodic_step_hook.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Graphics_container_label_data_source_callback;
class Pick_helper;

// The graphics layer of the static rendering mode: graphics kept in draw
// order and rasterised by the canvas pipeline rather than turned into
// device sequences. An edit only records the map area it changes (the
// footprints of the graphics it touches, symbols included); the next
// canvas pass draws that area again from the graphics themselves. Hit tests
// walk the graphics from the top down.
//
// One read/write lock guards the graphics, the selection and the settings:
// reads, drawing and hit tests share it, edits hold it alone. Listeners are
// told under it, on the editing thread. A renderer that keeps draw state of
// its own (the temporal renderer's tracks) reads the layer as a
// Canvas_track_source under the lock held alone, during content reports and
// before each draw.
class Graphics_canvas_layer : public Canvas_layer,
                              public Labelable<2>,
                              public Hit_testable,
                              public Graphics_container,
                              public Canvas_track_source,
                              public Periodic_step_hook
{
public:
    // Bottom first: ascending draw order, then ascending id.
    using Draw_key = std::pair<std::int32_t, std::int32_t>;
    using Draw_order_map = std::map<Draw_key, std::shared_ptr<Graphic>>;

    static std::shared_ptr<Graphics_canvas_layer> create(std::shared_ptr<Spatial_reference_status_callback> callback);
    // Requests still queued complete with no results; listeners are not told.
    ~Graphics_canvas_layer() override;
    Graphics_canvas_layer(const Graphics_canvas_layer&) = delete;
    Graphics_canvas_layer& operator=(const Graphics_canvas_layer&) = delete;

    // --- the container ---
    void initialize(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
        const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* accepted_references,
        const Geometry::Envelope_2D* full_extent) override;
    // Later edits of the renderer's content are drawn at the next frame
    // (prepare).
    void set_renderer(std::shared_ptr<Renderer> renderer) override;
    std::shared_ptr<Renderer> renderer() const override;
    bool has_renderer() const override;

    std::int32_t add_graphic(std::shared_ptr<Graphic> graphic) override;
    // Outputs stay as they were when nothing is added.
    void add_graphics(
        const std::vector<std::shared_ptr<Graphic>>& graphics, std::int32_t& first_id, std::int32_t& last_id) override;
    std::size_t graphic_count() const override;
    bool contains_graphic(std::int32_t id) const override;
    // In draw order, bottom first.
    std::vector<std::int32_t> graphic_ids() const override;
    std::shared_ptr<Graphic> graphic(std::int32_t id) const override;
    std::vector<std::shared_ptr<Graphic>> graphics() const override;
    // Null_ptr_exception "Graphic must not be null!" for a null graphic.
    void update_graphic(std::int32_t id, std::shared_ptr<Graphic> graphic) override;
    // Null_value_exception "Graphics map is empty." for an empty map.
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
    // Internal_error_exception "Layer is not selectable." on a layer that is
    // not; so do select_graphics and clear_selection.
    void set_graphic_selected(std::int32_t id, bool selected) override;
    using Graphics_container::select_graphics;
    // Invalid_argument_exception "Invalid graphic ID: <id>" for the first id
    // not held, before anything changes.
    void select_graphics(const std::vector<std::int32_t>& ids, bool append) override;
    bool is_selectable() const override;
    // Off, the selection is emptied.
    void set_selectable(bool selectable) override;
    std::vector<std::int32_t> selected_graphic_ids() const override;
    void clear_selection() override;

    // The centre of the graphic's drawn footprint, symbol included, goes to
    // the point (wrapped into the world of a wrapping map).
    void move_graphic(std::int32_t id, const Geometry::Point_2D& point) override;
    Variant graphic_attribute(std::int32_t id, const std::string& name) const override;
    // A change of an attribute the renderer reads redraws the graphic.
    void set_graphic_attribute(std::int32_t id, const std::string& name, const Variant& value, int refresh) override;
    std::map<std::string, Variant> graphic_attributes(std::int32_t id) const override;
    void set_graphic_attributes(
        std::int32_t id, const std::map<std::string, Variant>& attributes, int refresh, bool replace) override;
    bool has_graphic_attribute(std::int32_t id, const std::string& name) const override;
    void remove_graphic_attribute(std::int32_t id, const std::string& name) override;
    void remove_graphic_attributes(std::int32_t id, const std::set<std::string>& names) override;
    // The type of graphic_draw_symbol's symbol; -1 without one.
    std::int32_t graphic_symbol_type(std::int32_t id) const override;
    // The graphic's own symbol, else the renderer's; never the selection
    // symbol.
    std::shared_ptr<Symbol> graphic_draw_symbol(std::int32_t id) const;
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
    // The unbounded extent answers true for any id.
    bool is_graphic_in_time_extent(std::int32_t id, const Time_extent& extent) const;
    // A time-aware layer draws and hit-tests only the graphics whose time
    // fields meet the frame's time extent.
    void set_time_aware(bool time_aware);
    bool time_aware() const;

    // --- the canvas pipeline ---
    bool on_bind() override;
    void on_unbind() override;
    // The symbols' extent, grown by twice the highlight width while
    // something is selected, as the highlight is drawn round the symbol.
    Geometry::Envelope_2D symbol_extent() const override;
    bool has_selection() const override;
    bool has_content() const override;
    // A renderer edited since it was last drawn redraws the layer.
    void prepare(const Display_properties& display) override;
    // A time-aware layer with a temporal renderer first lets the renderer
    // prepare (under the lock held alone) and draws the track lines it
    // answers beneath the graphics.
    void draw_items(Item::Queue& queue, const Render_properties& render_properties,
        const std::vector<Geometry::Envelope_2D>& regions) override;

    // The pictures of a picture symbol arrived: every graphic drawn with it
    // is drawn again.
    void symbol_resources_ready(const std::shared_ptr<Symbol>& symbol);

    // --- hit tests: topmost first. Internal_error_exception "Graphics
    // layer is not bound to a map" when unbound. ---
    std::vector<std::int64_t> hit_test(const Hit_query& query, std::int32_t max_results) override;
    std::shared_ptr<Hit_test_request> hit_test_async(
        const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results) override;
    void process_hit_test_requests(const std::shared_ptr<Display_properties>& display) override;
    // The map's periodic step serves the queued hit tests.
    void on_periodic_step(const std::shared_ptr<Display_properties>& display) override
    {
        process_hit_test_requests(display);
    }
    // Internal_error_exception "Layer has not been initialized!" before
    // initialize, "Layer is not bound to a map!" when unbound.
    std::vector<std::int64_t> graphics_hit_test(
        const Hit_test_request_details& request, const Display_properties& display) const;

    // The label source hears of each change; every change of visibility
    // completes the waiting hit tests with no results.
    void on_visibility_changed() override;
    void on_opacity_changed() override;
    void on_max_scale_changed() override;
    void on_min_scale_changed() override;

protected:
    std::mutex& graphics_mutex() const override { return m_listener_mutex; }

    std::shared_ptr<Labeling::Label_engine<2>> label_engine() override;
    std::int32_t attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) override;
    void detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) override;
    bool is_labelable() override;
    double label_opacity() override;
    std::pair<double, double> label_scale_range() override;

private:
    explicit Graphics_canvas_layer(std::shared_ptr<Spatial_reference_status_callback> callback);

    // Holds the read/write lock for one scope, shared or alone.
    class Hold
    {
    public:
        Hold(Common::Read_write_lock& lock, bool exclusive)
            : m_lock(lock)
        {
            if (exclusive)
                lock.lock_write();
            else
                lock.lock_read();
        }
        ~Hold() { m_lock.unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Common::Read_write_lock& m_lock;
    };

    // Invalid_argument_exception "Invalid graphic ID!" for an id not held.
    const std::shared_ptr<Graphic>& graphic_or_throw_(std::int32_t id) const;
    // With the lock held: the symbol a graphic is drawn with, and its angle.
    std::shared_ptr<Symbol> draw_symbol_(const Graphic& graphic) const;
    float draw_angle_(const Graphic& graphic, bool own_symbol) const;
    // Where the graphic draws at k map units per point; the bare geometry's
    // envelope without a symbol, empty without a geometry.
    Geometry::Envelope_2D draw_extent_(const Graphic& graphic, double k) const;
    // With the exclusive lock: the id it gets, or -1.
    std::int32_t insert_(const std::shared_ptr<Graphic>& graphic);
    // Whether a symbol changed.
    bool replace_(std::int32_t id, std::shared_ptr<Graphic> graphic);
    void erase_(std::int32_t id);
    void recompute_symbols_extent_();
    // Alone with the graphics and the listener set: the renderer's newest
    // successor becomes the one drawn with (Renderer::take_for_drawing), the
    // renderers told; only when it is another one unless asked to tell them
    // again.
    void take_renderer_(std::shared_ptr<Renderer> renderer, bool tell_again);
    void merge_symbol_extent_(const std::shared_ptr<Symbol>& symbol);
    // Whether the renderer reads any of the names; a change of them redraws.
    bool renderer_reads_(const std::vector<std::string>& names) const;
    void check_selectable_() const;
    bool passes_time_filter_(const Graphic& graphic, const Time_extent& extent) const;
    // The listeners told under the listener mutex, with the lock held.
    void tell_added_(const std::vector<std::int32_t>& ids) const;
    void tell_updated_(std::int32_t id) const;
    void tell_removed_(const std::vector<std::int32_t>& ids) const;
    void check_bound_() const;
    // With the lock held shared: one graphic's item, if it is drawn.
    void submit_graphic_(Item::Queue& queue, const std::shared_ptr<Graphic>& graphic,
        const Render_properties& render_properties, bool observations) const;

    // --- what a renderer's engine reads, with the lock held ---
    // Visible and, for a time-aware layer, within the last frame's time
    // extent.
    std::vector<std::shared_ptr<Graphic>> drawn_graphics_() const override;
    std::shared_ptr<Graphic> find_graphic_(std::int32_t id) const override;
    Geometry::Envelope_2D graphic_symbol_area_(const Graphic& graphic, double map_units_per_point) const override
    {
        return draw_extent_(graphic, map_units_per_point);
    }
    Latest_set& latest_set_() override { return m_latest_set; }
    const std::string& start_time_field_() const override { return m_start_time_field; }
    const std::string& end_time_field_() const override { return m_end_time_field; }
    std::int64_t time_offset_() const override { return m_time_offset; }
    Time_extent time_extent_() const override { return m_frame_time_extent; }
    // With the lock held shared: the keys of the graphics whose geometries
    // lie near the pick, topmost first, from the index built again when an
    // edit has left it stale.
    std::vector<Draw_key> hit_candidates_(const Pick_helper& helper) const;
    void invalidate_index_() { m_index_valid = false; }
    // An attribute edit: applies it, tells the listeners and redraws the
    // graphic when the renderer reads one of the names.
    void edit_attributes_(std::int32_t id, const std::vector<std::string>& names,
        const std::function<void(Graphic&)>& edit);
    // A geometry or symbol edit: the old and the new footprint drawn again.
    void edit_footprint_(std::int32_t id, const std::function<void(Graphic&)>& edit);

    mutable Common::Read_write_lock m_graphics_lock;
    // Guards the listener set; taken inside m_graphics_lock.
    mutable std::mutex m_listener_mutex;
    std::shared_ptr<Renderer> m_sp_renderer;
    // The renderer's edit count the layer last drew with.
    std::atomic<std::uint64_t> m_drawn_renderer_revision { 0 };
    Geometry::Envelope_2D m_symbols_extent { 0, 0, 0, 0 };
    Draw_order_map m_draw_order;
    std::unordered_map<std::int32_t, Draw_order_map::iterator> m_graphics;
    std::unordered_set<std::int32_t> m_selected_ids;
    std::shared_ptr<Symbol> m_sp_selection_symbol;
    std::int32_t m_container_tag = 0x07000000;
    bool m_selectable = true;
    // The latest observation of each track, as the temporal renderer's
    // engine found them; the symbol lookup reads it, the graphics are not
    // marked.
    Latest_set m_latest_set;
    // The time extent of the last temporal draw, which the engine filters
    // by between draws.
    Time_extent m_frame_time_extent;
    std::string m_start_time_field;
    std::string m_end_time_field;
    std::int64_t m_time_offset = 0;
    // Where the graphics lie for hit tests: their geometries' envelopes and
    // draw keys by slot. Hit tests share the graphics lock, so the one that
    // rebuilds it holds the index mutex too.
    mutable std::mutex m_index_mutex;
    mutable std::atomic<bool> m_index_valid { false };
    mutable Envelope_tree m_index;
    mutable std::vector<Draw_key> m_index_keys;
    // Guarded by the label source's mutex.
    std::shared_ptr<Graphics_container_label_data_source_callback> m_sp_label_source_callback;
    std::int32_t m_label_source_id = -1;
};

} // namespace Vexa_runtimecore::Map_renderer
