// The selection and the hidden features of a feature layer, and the map
// regions their changes redraw.

#include "map_renderer/features/Feature_source_layer.h"

#include "geodatabase/tables/Query_filter.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/renderers/row_numbers.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

namespace Feature_source_layer_selection {

// The envelope turned by the angle (degrees, counterclockwise) about the
// point, as the bounding box of its turned corners.
Geometry::Envelope_2D turned(const Geometry::Envelope_2D& e, double degrees, double cx, double cy)
{
    const double radians = degrees * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Geometry::Envelope_2D box;
    for (const double x : { e.xmin, e.xmax })
        for (const double y : { e.ymin, e.ymax })
            box.merge(Geometry::Point_2D(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c));
    return box;
}

} // namespace Feature_source_layer_selection

Geometry::Envelope_2D Feature_source_layer::symbol_extent() const
{
    const double m = has_selection() ? 2.0 * highlight_width() : 0.0;
    const std::shared_ptr<Renderer> drawn = renderer();
    if (!drawn)
        return { m, m, m, m };
    Geometry::Envelope_2D e = drawn->symbols_extent();
    if (e.is_empty())
        return e;
    Geometry::Envelope_2D grown(e.xmin - m, e.ymin - m, e.xmax + m, e.ymax + m);
    if (!(grown.xmin <= grown.xmax && grown.ymin <= grown.ymax))
        grown.set_empty();
    return grown;
}

Geometry::Envelope_2D Feature_source_layer::features_extent(
    const std::vector<std::int64_t>& ids, std::vector<std::int64_t>* found)
{
    Geometry::Envelope_2D region;
    const std::shared_ptr<Renderer> renderer = this->renderer();
    if (ids.empty() || !feature_source_)
        return region;
    const std::string& shape_field = feature_source_->geometry_field();
    // A layer without a renderer draws nothing, but its rows are still
    // selected: only the region to redraw needs the symbols.
    std::vector<std::string> fields;
    if (renderer)
        renderer->add_required_fields(fields);
    std::string subfields = Feature_cache::Data_source::quote_identifier(shape_field);
    std::vector<std::string> read { shape_field };
    for (const std::string& field : fields) {
        if (lower_case_name(field) == lower_case_name(shape_field)
            || lower_case_name(field) == lower_case_name(feature_source_->oid_field()))
            continue;
        subfields += ", " + Feature_cache::Data_source::quote_identifier(field);
        read.push_back(field);
    }
    Gdb::Query_filter filter;
    filter.set_subfields(subfields);
    filter.set_where_clause(feature_source_->ids_where_clause(ids));
    const double f = map_units_per_point();
    Gdb::Row_cursor cursor = feature_source_->query(filter);
    while (cursor->next_row()) {
        const Gdb::Row_values row = row_of(cursor, read);
        const Gdb::Row_value& shape = row.at(shape_field);
        const std::shared_ptr<Geometry::Geometry> geometry = shape.is_null() ? nullptr : shape.get_geometry();
        if (!geometry)
            continue;
        if (found)
            found->push_back(cursor->get_object_id());
        Geometry::Envelope_2D e;
        geometry->query_envelope_2D(e);
        const std::shared_ptr<Symbol>* symbol = renderer ? renderer->symbol_for_row(row, field_names_) : nullptr;
        if (symbol && *symbol && !e.is_empty()) {
            Geometry::Envelope_2D s = (*symbol)->envelope();
            if (!s.is_empty()) {
                s.set_coords(s.xmin * f, s.ymin * f, s.xmax * f, s.ymax * f);
                s.normalize();
                if (const float angle = renderer->rotation_for_row(row); angle != 0) {
                    const auto* marker = dynamic_cast<const Marker_symbol*>(symbol->get());
                    const double ox = marker ? marker->xoffset() * f : 0.0;
                    const double oy = marker ? marker->yoffset() * f : 0.0;
                    s = Feature_source_layer_selection::turned(s, -angle, ox, oy);
                }
                e.set_coords(e.xmin + s.xmin, e.ymin + s.ymin, e.xmax + s.xmax, e.ymax + s.ymax);
                if (!(e.xmin <= e.xmax && e.ymin <= e.ymax))
                    e.set_empty();
            }
        }
        region.merge(e);
    }
    if (get_map() && !region.is_empty()) {
        const double border = std::trunc(HAL::points_per_inch() / HAL::display_dpi() * 4.0f) * f;
        region.inflate(border, border);
    }
    return region;
}

void Feature_source_layer::select_features(const std::vector<std::int64_t>& ids, bool add)
{
    Geometry::Envelope_2D region;
    {
        std::lock_guard lock(selection_mutex_);
        std::unordered_set<std::int64_t> keep;
        std::vector<std::int64_t> fresh;
        for (const std::int64_t id : ids) {
            if (selected_ids_.count(id) != 0)
                keep.insert(id);
            else
                fresh.push_back(id);
        }
        if (!add && !selected_ids_.empty()) {
            std::vector<std::int64_t> dropped;
            for (const std::int64_t id : selected_ids_)
                if (keep.count(id) == 0)
                    dropped.push_back(id);
            selected_ids_ = keep;
            region = features_extent(dropped, nullptr);
        }
        std::vector<std::int64_t> found;
        region.merge(features_extent(fresh, &found));
        selected_ids_.insert(found.begin(), found.end());
    }
    invalidate(region);
}

void Feature_source_layer::unselect_features(const std::vector<std::int64_t>& ids)
{
    Geometry::Envelope_2D region;
    {
        std::lock_guard lock(selection_mutex_);
        if (ids.empty() || selected_ids_.empty())
            return;
        std::vector<std::int64_t> removed;
        for (const std::int64_t id : ids)
            if (selected_ids_.erase(id) != 0)
                removed.push_back(id);
        region = features_extent(removed, nullptr);
    }
    invalidate(region);
}

void Feature_source_layer::clear_selection()
{
    Geometry::Envelope_2D region;
    {
        std::lock_guard lock(selection_mutex_);
        if (selected_ids_.empty())
            return;
        const std::vector<std::int64_t> all(selected_ids_.begin(), selected_ids_.end());
        selected_ids_.clear();
        region = features_extent(all, nullptr);
    }
    invalidate(region);
}

void Feature_source_layer::set_feature_hidden(std::int64_t id, bool hidden)
{
    Geometry::Envelope_2D region;
    {
        std::lock_guard lock(selection_mutex_);
        if ((hidden_ids_.count(id) != 0) == hidden)
            return;
        std::vector<std::int64_t> found;
        region = features_extent({ id }, &found);
        if (found.empty())
            return;
        if (hidden)
            hidden_ids_.insert(id);
        else
            hidden_ids_.erase(id);
    }
    notify(Labelable::data_changed);
    invalidate(region);
}

} // namespace Vexa_runtimecore::Map_renderer
