#pragma once

#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/graphics_layers/Hit_testable.h"
#include "map_renderer/graphics_layers/Label_visibility_control.h"
#include "map_renderer/map/Layer_2D.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Vexa_runtimecore::Map_renderer {

// The 2D layer of client-side graphics: graphics kept by id, each with a
// geometry, an optional symbol, attributes, a draw order and visible and
// selected flags. One mutex guards the graphics, their pending sequence
// updates and the listeners; notifications run under it.
class Graphics_layer : public Layer_2D, public Hit_testable, public Graphics_container, public Label_visibility_control
{
public:
    // How a graphic's drawing is to be rebuilt.
    static constexpr std::int32_t update_full = 1;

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
    // Requests still queued complete with no results.
    void on_unbind() override;

    // Markers turn round their centre (true) or their origin (false).
    void set_marker_rotation_mode(bool around_centre);
    std::int32_t buffer_kind() const { return m_buffer_kind; }
    // Whether some graphic waits for its drawing to be built.
    bool has_pending_updates() const;

protected:
    Graphics_layer(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t buffer_kind);

    std::mutex& graphics_mutex() const override { return m_graphics_mutex; }

private:
    using Graphic_map = std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>;

    // With m_graphics_mutex held.
    std::shared_ptr<Graphic> find_graphic_(std::int32_t id) const;
    // Invalid_argument_exception "Invalid graphic ID!" for an id not held.
    const std::shared_ptr<Graphic>& graphic_or_throw_(std::int32_t id) const;
    void check_ids_(const std::vector<std::int32_t>& ids) const;
    void register_graphic_(const std::shared_ptr<Graphic>& graphic);
    void replace_graphic_(std::int32_t id, std::shared_ptr<Graphic> graphic);
    void erase_graphic_(std::int32_t id);
    void select_graphic_(const std::shared_ptr<Graphic>& graphic, bool selected);
    void queue_sequence_update_(const Graphic& graphic, std::int32_t mode);
    void cancel_sequence_update_(const Graphic& graphic);
    void refresh_all_graphics_();
    void draw_order_arriving_(std::int32_t draw_order);
    void draw_order_departing_(std::int32_t draw_order);
    void recompute_draw_orders_();
    void set_selection_symbol_in_use_(Graphic& graphic) const;
    Label_visibility_control* renderer_label_control_() const;
    double wrapped_x_(double x) const;
    void check_bound_() const;
    // Takes m_graphics_mutex.
    std::vector<std::int64_t> geometric_hit_test_(
        const Hit_test_request_details& request, const std::shared_ptr<Display_properties>& display) const;

    mutable std::mutex m_graphics_mutex;
    Graphic_map m_graphics;
    // Graphic id to the rebuild it waits for.
    std::unordered_map<std::int32_t, std::int32_t> m_pending_sequence_updates;
    std::int32_t m_buffer_kind;
    std::shared_ptr<Renderer> m_sp_renderer;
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
};

} // namespace Vexa_runtimecore::Map_renderer
