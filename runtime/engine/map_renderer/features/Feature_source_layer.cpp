/*
 * Keeps a map layer's state in step with its feature source and tells drawing and labels when it
 * changes. The renderer, the definition expression and the id sets sit behind separate mutexes,
 * and their getters return copies, so other tasks can read while a setter runs. Setters store
 * under the lock and announce the change once it is released. Row changes arrive through the
 * callback registered while the layer is bound, update the id sets and end in a redraw of a region
 * or of the whole layer.
 */
#include "map_renderer/features/Feature_source_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/tables/Query_filter.h"
#include "geometry/base/Envelope_2D.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/features/Layer_time_info.h"
#include "map_renderer/renderers/row_numbers.h"

#include <algorithm>
#include <exception>

namespace Vexa_runtimecore::Map_renderer {

// The constructor is private, so std::make_shared cannot reach it. Shared ownership is required,
// as on_bind hands out a pointer from shared_from_this.
std::shared_ptr<Feature_source_layer> Feature_source_layer::create(
    std::shared_ptr<Spatial_reference_status_callback> callback)
{
    return std::shared_ptr<Feature_source_layer>(new Feature_source_layer(std::move(callback)));
}

Feature_source_layer::Feature_source_layer(std::shared_ptr<Spatial_reference_status_callback> callback)
    : Canvas_layer(std::move(callback))
{
    // Rows are read on the drawing task itself, under the selection lock.
    set_synchronous(true);
    set_canvas_drawn(true);
}

Feature_source_layer::~Feature_source_layer()
{
    // The label threads read the layer: stopped before its parts go.
    stop_label_tasks_();
    // Removal goes by raw pointer, since no shared owner is left during destruction. The source is
    // null if the layer was not initialized.
    if (feature_source_)
        feature_source_->remove_data_changed_callback(this);
}

void Feature_source_layer::set_renderer(std::shared_ptr<Renderer> renderer)
{
    // The fields are checked before anything is stored, so a throw leaves the previous renderer in
    // place. Names are lowered because field_names_ holds lower case. A null renderer skips the
    // check.
    if (renderer) {
        std::vector<std::string> fields;
        renderer->add_required_fields(fields);
        // A renderer not yet told its field (an empty name) reads none: it
        // draws every row with its default symbol until its content is
        // filled in, which the next frame then shows.
        for (const std::string& field : fields)
            if (!field.empty() && field_names_.count(lower_case_name(field)) == 0)
                throw Common::Not_found_exception("Field \"" + field + "\" does not exist.");
    }
    {
        Renderer::Taken taken = Renderer::take_for_drawing(std::move(renderer));
        // Renderer and revision are stored as a pair under one lock; take_renderer_edits compares
        // them to tell whether the renderer was edited since.
        const std::lock_guard lock(renderer_mutex_);
        renderer_ = std::move(taken.renderer);
        drawn_renderer_revision_ = taken.revision;
    }
    mark_changed();
}

std::shared_ptr<Renderer> Feature_source_layer::renderer() const
{
    const std::lock_guard lock(renderer_mutex_);
    return renderer_;
}

void Feature_source_layer::take_renderer_edits()
{
    {
        const std::lock_guard lock(renderer_mutex_);
        // If revision 4 was drawn and an edit raised it to 5, the two differ and the renderer is
        // taken again; when equal, the frame costs only this comparison.
        if (!renderer_ || renderer_->revision() == drawn_renderer_revision_)
            return;
        Renderer::Taken taken = Renderer::take_for_drawing(renderer_);
        renderer_ = std::move(taken.renderer);
        drawn_renderer_revision_ = taken.revision;
    }
    // A change marked redraws the whole view, as a new renderer does.
    mark_changed();
}

void Feature_source_layer::set_definition_expression(const std::string& text)
{
    // The table's own statement compiler is the judge: a text that is no
    // expression over its fields (a syntax error, an unknown field, a second
    // statement) fails here rather than at every frame's query.
    std::exception_ptr failure;
    if (!text.empty() && feature_source_) {
        try {
            // The trial asks for the object id alone, because only whether the query fails
            // matters; its rows are dropped. Without a source the text is stored untried.
            Geodatabase::Query_filter trial;
            trial.set_subfields(Feature_cache::Data_source::quote_identifier(feature_source_->oid_field()));
            trial.set_where_clause(text);
            feature_source_->query(trial);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    {
        std::lock_guard lock(expression_mutex_);
        // Null stands for no expression. A new string replaces the old one instead of altering it,
        // so a task still holding the earlier text can go on reading it.
        definition_expression_ = text.empty() ? nullptr : std::make_shared<const std::string>(text);
        definition_fails_ = failure != nullptr;
    }
    notify(Labelable::data_changed);
    mark_changed();
    // Raised last, so that the stored text, the labels and the redraw already agree when the
    // caller sees the error.
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<const std::string> Feature_source_layer::definition_expression() const
{
    std::lock_guard lock(expression_mutex_);
    return definition_expression_;
}

bool Feature_source_layer::definition_fails() const
{
    std::lock_guard lock(expression_mutex_);
    return definition_fails_;
}

std::unordered_set<std::int64_t> Feature_source_layer::selected_ids() const
{
    std::lock_guard lock(selection_mutex_);
    return selected_ids_;
}

std::unordered_set<std::int64_t> Feature_source_layer::hidden_ids() const
{
    std::lock_guard lock(selection_mutex_);
    return hidden_ids_;
}

bool Feature_source_layer::on_bind()
{
    if (feature_source_)
        feature_source_->add_data_changed_callback(
            std::static_pointer_cast<Feature_source_layer>(shared_from_this()));
    notify(Labelable::bound);
    return Canvas_layer::on_bind();
}

void Feature_source_layer::on_unbind()
{
    if (feature_source_)
        feature_source_->remove_data_changed_callback(this);
    notify(Labelable::unbound);
    // The action passed in is empty, so no hit test is run for the requests still waiting.
    drain_requests(pending_requests, true, [](Hit_test_request_details&) {});
}

bool Feature_source_layer::has_selection() const
{
    std::lock_guard lock(selection_mutex_);
    return !selected_ids_.empty();
}

bool Feature_source_layer::has_content() const
{
    // One copy serves both the null check and the call, so a renderer replaced in between does no
    // harm. Symbols with an empty extent count as no content.
    const std::shared_ptr<Renderer> drawn = renderer();
    return drawn && !drawn->symbols_extent().is_empty();
}

double Feature_source_layer::effective_map_units_per_point(const Display_properties& display) const
{
    const float screen = HAL::display_dpi();
    // The layer's DPI counts only when positive and is capped at the screen's. With a layer at 48,
    // a screen at 96, 72 points to the inch, resolution 3 and a scale ratio of 1, the result is 48
    // / 72 * 3 = 2 map units per point.
    const float effective = dpi() > 0 ? std::min(dpi(), screen) : screen;
    return static_cast<double>(effective) / HAL::points_per_inch() * display.resolution
        * reference_scale_ratio(display.scale);
}

void Feature_source_layer::on_data_changed(const std::vector<Row_change>& changes, const Geometry::Envelope& extent)
{
    {
        std::lock_guard lock(selection_mutex_);
        if (changes.empty()) {
            selected_ids_.clear();
            hidden_ids_.clear();
        }
        // These remember ids dropped earlier in this same list, so order matters. With 7 selected,
        // "deleted 7, added 7" keeps it selected, while "added 7, deleted 7" ends without it. An
        // added id that was not deleted before it joins neither set.
        std::unordered_set<std::int64_t> were_selected;
        std::unordered_set<std::int64_t> were_hidden;
        for (const Row_change& change : changes) {
            if (change.kind == Row_change::deleted) {
                if (selected_ids_.erase(change.object_id) != 0)
                    were_selected.insert(change.object_id);
                if (hidden_ids_.erase(change.object_id) != 0)
                    were_hidden.insert(change.object_id);
            } else if (change.kind == Row_change::added) {
                if (were_selected.count(change.object_id) != 0)
                    selected_ids_.insert(change.object_id);
                if (were_hidden.count(change.object_id) != 0)
                    hidden_ids_.insert(change.object_id);
            }
        }
    }
    const std::shared_ptr<Renderer> renderer = this->renderer();
    const std::shared_ptr<Display_properties> display = current_display_state();
    // The id sets are already updated by now; without a renderer, a display or an extent only the
    // redraw is skipped.
    if (!renderer || !display || extent.is_empty())
        return;
    const auto [low, high] = display->visible_bounds();
    Geometry::Envelope_2D view(low.x, low.y, high.x, high.y);
    view.normalize();
    Geometry::Envelope_2D changed;
    extent.query_envelope_2D(changed);
    const Geometry::Envelope_2D symbols = renderer->symbols_extent();
    const double f = effective_map_units_per_point(*display);
    // The symbol box is in points around a row's position, so f turns it into map units. A point
    // at x 100 with symbols from -6 to 6 and f = 2 covers 88 to 112.
    changed.set_coords(changed.xmin + symbols.xmin * f, changed.ymin + symbols.ymin * f,
        changed.xmax + symbols.xmax * f, changed.ymax + symbols.ymax * f);
    // Only areas are compared, not whether the region overlaps the view. In a view of 100 by 100
    // the limit is 7500: a region of 90 by 90 (8100) redraws the whole layer, one of 80 by 80
    // (6400) just itself.
    if (changed.get_width() * changed.get_height() > 0.75 * view.get_width() * view.get_height())
        mark_changed();
    else
        invalidate(changed);
}

} // namespace Vexa_runtimecore::Map_renderer
