#pragma once

#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/display/Time_extent.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/graphics_layers/Hit_testable.h"
#include "map_renderer/graphics_layers/Labelable.h"
#include "map_renderer/renderers/Renderer.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_object;
}
namespace Vexa_runtimecore::Labeling {
class Label_class;
class Label_class_factory;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

class Layer_time_info;

// The map layer that draws the rows of one feature source through a
// renderer on the canvas pipeline. It is made once by create, configured
// once from the source's layer JSON (name, extent, scales, transparency,
// drawing and labeling information, time fields), and keeps the selection
// and the hidden features, which survive row changes reported by the cache.
// Its label classes reach the map's label engine while it is bound and its
// labels are on; changes of the rows, hidden features or the definition
// expression relabel at once, visibility, opacity and scales after 100 ms.
class Feature_source_layer : public Canvas_layer,
                             public Labelable<2>,
                             public Hit_testable,
                             public Feature_cache::Data_source::Data_changed_callback
{
public:
    // Where a layer over a feature service asks for the rows of the view:
    // the ids it holds there, the extent and the scale. It keeps what the
    // layer compares the next views with.
    class Request_data_callback
    {
    public:
        virtual ~Request_data_callback() = default;
        virtual void request(const std::deque<std::int64_t>& ids, const Geometry::Envelope_2D& extent, double scale)
            = 0;

        // The requested extent is the query extent with each bound times
        // this factor.
        double extent_factor = 1.0;
        // Zooming in below this share of the last request's scale asks again.
        double zoom_threshold = 1.0;
        Geometry::Envelope_2D last_requested_extent;
        double previous_scale = std::numeric_limits<double>::quiet_NaN();
        double last_request_scale = std::numeric_limits<double>::quiet_NaN();
    };

    // Hands the layer's rows to the label engine (its own header).
    class Feature_source_layer_label_data_source;
    // Forwards the source's row changes to the label engine.
    class Feature_source_layer_label_data_source_callback;

    static std::shared_ptr<Feature_source_layer> create(std::shared_ptr<Spatial_reference_status_callback> callback);
    ~Feature_source_layer() override;

    // Reads the source's stored layer JSON and advanced drawing JSON (an
    // empty text gives none) and initialises from them. Without a factory
    // label classes come from Text_symbol_label_class_factory; a factory
    // is handed no symbol and must supply the classes' own.
    void initialize(const std::shared_ptr<Feature_cache::Feature_source>& feature_source,
        const std::shared_ptr<Labeling::Label_class_factory>& label_class_factory);
    // The advanced drawing information's "drawingInfo" wins over the layer
    // information's. Invalid_call_exception when initialised before; a
    // failure leaves the layer uninitialised with the steps before it done.
    void initialize_from_json(const std::shared_ptr<Feature_cache::Feature_source>& feature_source,
        const std::shared_ptr<Common::JSON_object>& layer_info,
        const std::shared_ptr<Common::JSON_object>& advanced_drawing_info,
        const std::shared_ptr<Labeling::Label_class_factory>& label_class_factory);

    // Not_found_exception naming the first field the renderer reads that
    // the table lacks (letter case ignored); the renderer is then not kept.
    // An empty field name is no field. Later edits of the renderer's
    // content are drawn at the next frame (prepare), a copy published as
    // the renderer's successor taken in its place (Renderer::edit).
    void set_renderer(std::shared_ptr<Renderer> renderer);
    std::shared_ptr<Renderer> renderer() const;
    // An empty text removes the expression; the labels are read again. An
    // expression the table's query refuses is kept, selects no row (drawing,
    // labels and hit tests), and its error is raised after it is stored.
    void set_definition_expression(const std::string& text);
    std::shared_ptr<const std::string> definition_expression() const;
    bool definition_fails() const;

    // Only layers over feature services have one.
    void set_request_callback(std::shared_ptr<Request_data_callback> callback);
    // Decides when a deferred data request may go; on, with zero intervals,
    // so that requests wait while the map animates.
    Refresh_throttle& redraw_throttle() { return redraw_throttle_; }

    // When set, selected rows are drawn with it and not marked selected.
    void set_selection_symbol(std::shared_ptr<Symbol> symbol) { selection_symbol_ = std::move(symbol); }
    const std::shared_ptr<Symbol>& selection_symbol() const { return selection_symbol_; }

    const std::shared_ptr<Feature_cache>& feature_cache() const { return feature_cache_; }
    const std::shared_ptr<Feature_cache::Feature_source>& feature_source() const { return feature_source_; }
    // The table's field names in ASCII lower case.
    const Renderer::Field_names& field_names() const { return field_names_; }
    const std::shared_ptr<Layer_time_info>& time_info() const { return time_info_; }
    bool time_aware() const { return m_time_aware; }
    // The label classes the layer JSON gave whose fields the table has, in
    // "labelingInfo" order.
    const std::vector<std::shared_ptr<Labeling::Label_class>>& label_classes() const { return label_classes_; }
    // Why each class of "labelingInfo" naming a field the table lacks is
    // not among them, one text a class naming the field: such a class can
    // label nothing, and must not pass for one that labels.
    const std::vector<std::string>& refused_label_classes() const { return refused_label_classes_; }

    std::unordered_set<std::int64_t> selected_ids() const;
    std::unordered_set<std::int64_t> hidden_ids() const;
    // Only ids the table holds join the selection; without add the ids
    // selected before and not listed leave it. Each change redraws the
    // symbols' region of the rows it concerns.
    void select_features(const std::vector<std::int64_t>& ids, bool add);
    void unselect_features(const std::vector<std::int64_t>& ids);
    void clear_selection();
    // An id the table does not hold changes nothing; otherwise the labels
    // are read again.
    void set_feature_hidden(std::int64_t id, bool hidden);

    // --- Canvas_layer ---
    bool on_bind() override;
    void on_unbind() override;
    bool has_selection() const override;
    bool has_content() const override;
    // The frame's checks. A renderer edited since it was last drawn redraws
    // the layer. The data request check: once the view leaves the extent last
    // requested, or zooms in past the callback's threshold, and the map has
    // stopped zooming and its throttle lets it, the ids of the rows in the
    // new extent go to the callback from a background task.
    void prepare(const Display_properties& display) override;
    // The renderer's symbol extent, grown on every side by twice the
    // highlight width while something is selected.
    Geometry::Envelope_2D symbol_extent() const override;
    // One item a drawn row within the regions (map units): rows that pass
    // the definition expression and the frame's time extent, are not
    // hidden and have a geometry and a symbol; selected rows take the
    // selection symbol when one is set.
    void draw_items(Item::Queue& queue, const Render_properties& render_properties,
        const std::vector<Geometry::Envelope_2D>& regions) override;

    // --- hit tests: the ids of the rows whose symbols, drawn, touch the
    // query, last drawn first. Internal_error_exception "Graphics layer is
    // not bound to a map" when unbound. ---
    std::vector<std::int64_t> hit_test(const Hit_query& query, std::int32_t max_results) override;
    std::shared_ptr<Hit_test_request> hit_test_async(
        const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results) override;
    // Out of scale the waiting requests complete without results; else on
    // a background task.
    void process_hit_test_requests(const std::shared_ptr<Display_properties>& display) override;
    // Hidden or fully transparent, the waiting requests complete without
    // results.
    void on_visibility_changed() override;
    void on_opacity_changed() override;
    void on_max_scale_changed() override;
    void on_min_scale_changed() override;

    // --- the feature source's row changes ---
    // An empty list empties the selection and the hidden set; a deletion
    // forgets an id, and the same id added again in the same list takes
    // back its place in either set. The changed extent, grown by the
    // symbols, is drawn again: the whole layer once it covers more than
    // three quarters of the view.
    void on_data_changed(const std::vector<Row_change>& changes, const Geometry::Envelope& extent) override;

protected:
    // --- the label source ---
    std::shared_ptr<Labeling::Label_engine<2>> label_engine() override;
    // Registers a data source over this layer with the engine and a listener
    // that forwards the feature source's row changes to it.
    std::int32_t attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) override;
    void detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) override;
    bool is_labelable() override;
    double label_opacity() override;
    std::pair<double, double> label_scale_range() override;

private:
    explicit Feature_source_layer(std::shared_ptr<Spatial_reference_status_callback> callback);

    // Fields of the drawing information: opacity, renderer and its symbol
    // layer drawing.
    void read_drawing_info(const Common::JSON_object& drawing_info);
    // Type, name, time fields, extent and scales of the layer information.
    void read_layer_info(const Common::JSON_object& layer_info);
    void read_extent(const Common::JSON_object& extent);
    void read_labeling_info(
        const Common::JSON_object& drawing_info, const std::shared_ptr<Labeling::Label_class_factory>& factory);
    // The first field of the class's expression or where clause that the
    // table lacks; none when it has them all.
    std::optional<std::string> unknown_label_field(const Labeling::Label_class& label_class) const;
    // Marks the layer for redrawing when its renderer was edited since.
    void take_renderer_edits();
    // The definition expression and the time clause for the extent, each
    // in parentheses when both are set.
    std::string where_clause(const Time_extent& time_extent) const;
    // The object id, the shape and the renderer's fields the table has,
    // each once, quoted where their names need it.
    std::vector<std::string> drawing_fields() const;
    // The names quoted where they need it, joined by ", ".
    static std::string subfield_list(const std::vector<std::string>& fields);
    // The cursor's current row, the fields by name.
    static Geodatabase::Row_values row_of(Geodatabase::Row_cursor& cursor, const std::vector<std::string>& fields);
    // The map region the symbols of these rows cover, with the highlight
    // border when attached; the ids found are appended to found. Under the
    // selection lock.
    Geometry::Envelope_2D features_extent(const std::vector<std::int64_t>& ids, std::vector<std::int64_t>* found);
    void check_bound() const;
    std::vector<std::int64_t> pick(const Hit_test_request_details& request, const Display_properties& display);
    // The view grown by the symbols, so that rows whose symbols reach into
    // it are asked for too.
    Geometry::Envelope_2D query_extent(const Display_properties& display) const;
    // Map units per point at the display with the layer's effective DPI.
    double effective_map_units_per_point(const Display_properties& display) const;

    std::shared_ptr<Feature_cache> feature_cache_;
    std::shared_ptr<Feature_cache::Feature_source> feature_source_;
    Renderer::Field_names field_names_;
    // Set on the application's thread, replaced by its successor as a
    // frame starts, read by the drawing, label and hit-test tasks.
    mutable std::mutex renderer_mutex_;
    std::shared_ptr<Renderer> renderer_;
    // The renderer's edit count the layer last drew with.
    std::uint64_t drawn_renderer_revision_ = 0;
    std::shared_ptr<Layer_time_info> time_info_;
    mutable std::mutex expression_mutex_;
    std::shared_ptr<const std::string> definition_expression_;
    bool definition_fails_ = false;
    mutable std::mutex selection_mutex_;
    std::unordered_set<std::int64_t> selected_ids_;
    std::unordered_set<std::int64_t> hidden_ids_;
    std::shared_ptr<Symbol> selection_symbol_;
    std::vector<std::shared_ptr<Labeling::Label_class>> label_classes_;
    std::vector<std::string> refused_label_classes_;
    std::shared_ptr<Feature_source_layer_label_data_source_callback> label_callback_;
    std::int32_t label_source_id_ = -1;
    std::mutex request_mutex_;
    std::shared_ptr<Request_data_callback> request_callback_;
    Refresh_throttle redraw_throttle_;
    bool request_pending_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
