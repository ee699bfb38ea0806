// The rows a feature layer draws: the query of one canvas pass and the
// items it hands to the pass's queue.

#include "map_renderer/features/Feature_source_layer.h"

#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Row_reader.h"
#include "geometry/model/Envelope.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/features/Layer_time_info.h"
#include "map_renderer/renderers/row_numbers.h"

#include <set>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

// Joins the definition expression and the time clause into one SQL condition; with neither, the
// result is empty and nothing narrows the rows. draw_items and pick pass the time extent of their
// view, so both see the same rows. The parentheses matter because AND binds tighter than OR: "A =
// 1 OR B = 2" with a time clause T becomes "(A = 1 OR B = 2) AND (T)".
std::string Feature_source_layer::where_clause(const Time_extent& time_extent) const
{
    // A definition expression the table refused selects nothing: the layer
    // must not pass for filtered while it shows every row.
    if (definition_fails())
        return "0";
    const std::shared_ptr<const std::string> definition = definition_expression();
    const std::string time = m_time_aware && time_info_ ? time_info_->time_where_clause(time_extent) : std::string();
    if (definition && !definition->empty() && !time.empty())
        return "(" + *definition + ") AND (" + time + ")";
    return definition && !definition->empty() ? *definition : time;
}

// Collects the columns a drawing or pick query needs: object id, geometry, then what the renderer
// asks for. Names are compared in lower case and the first spelling wins, so a renderer asking for
// "objectid" after "OBJECTID" adds nothing. A name the table lacks is dropped here, since it would
// make the whole query fail.
std::vector<std::string> Feature_source_layer::drawing_fields() const
{
    std::vector<std::string> names { feature_source_->oid_field(), feature_source_->geometry_field() };
    if (const std::shared_ptr<Renderer> drawn = renderer())
        drawn->add_required_fields(names);
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        const std::string lower = lower_case_name(name);
        if (field_names_.count(lower) != 0 && seen.insert(lower).second)
            kept.push_back(name);
    }
    return kept;
}

std::string Feature_source_layer::subfield_list(const std::vector<std::string>& fields)
{
    std::string list;
    for (const std::string& field : fields)
        list += (list.empty() ? "" : ", ") + Feature_cache::Data_source::quote_identifier(field);
    return list;
}

// Copies the current row of the cursor into a map. The fields must be among those the query
// selected, so pass the list that went into subfield_list.
Gdb::Row_values Feature_source_layer::row_of(Gdb::Row_cursor& cursor, const std::vector<std::string>& fields)
{
    Gdb::Row_values row;
    for (const std::string& field : fields)
        row.emplace(field, Gdb::Row_value(cursor->bound_value(field)));
    return row;
}

// Clips the requested regions to the table's extent, queries the rows they touch and submits one
// item for each row that has a shape and a symbol.
void Feature_source_layer::draw_items(
    Item::Queue& queue, const Render_properties& render_properties, const std::vector<Geometry::Envelope_2D>& regions)
{
    const std::shared_ptr<Renderer> renderer = this->renderer();
    if (!renderer || !feature_source_)
        return;
    Geometry::Envelope_2D table_extent;
    if (const auto stored = feature_source_->table()->calculate_extent())
        stored->query_envelope_2D(table_extent);
    if (table_extent.is_empty())
        return;
    std::vector<Geometry::Envelope> kept;
    double kept_area = 0.0;
    // Taken by value because intersect cuts the region down to the part inside the table extent.
    for (Geometry::Envelope_2D region : regions) {
        if (region.is_empty() || !region.intersect(table_extent))
            continue;
        // Comparisons with NaN are false, so a region with such an edge is dropped here and cannot
        // turn kept_area into NaN.
        if (region.xmin <= region.xmax && region.ymin <= region.ymax) {
            kept.emplace_back(region);
            kept_area += region.get_width() * region.get_height();
        }
    }
    if (kept.empty())
        return;

    const std::vector<std::string> fields = drawing_fields();
    Gdb::Query_filter filter;
    filter.set_subfields(subfield_list(fields));
    filter.set_where_clause(where_clause(render_properties.time_extent));
    // pick sorts by the same abs() expression, descending, to meet the last drawn row first.
    // Change the two together.
    if (feature_source_->table()->definition().is_change_tracked())
        filter.set_order_by("abs(" + Feature_cache::Data_source::quote_identifier(feature_source_->oid_field()) + ")");
    // A pass over most of the table reads it whole rather than through the
    // spatial index. Each region is its own index test: the regions of a
    // partial redraw (strips after a pan, dirty cells far apart) would, as
    // one envelope, read every row between them.
    if (kept_area <= 0.5 * table_extent.get_width() * table_extent.get_height()) {
        // Reached when the kept regions cover at most half of the table extent. For an extent of
        // 100 by 100 the limit is 5000: a strip of 30 by 100 uses the index, one of 60 by 100
        // reads the table whole. If all rows share one point, both sides are 0 and the index is
        // used.
        filter.set_spatial_filter(Gdb::Spatial_relation::envelope_intersects, nullptr);
        filter.search_envelopes = std::move(kept);
    }

    Gdb::Row_cursor cursor = feature_source_->query(filter);
    Gdb::Row_reader reader(*cursor, fields);
    // Fetched once and looked at again after each read(), so the loop relies on the reader
    // refilling the same value in place. Null means the geometry column was not among the fields.
    const Gdb::Row_value* const shape = reader.value_of(feature_source_->geometry_field());
    if (!shape)
        return;
    // Held for the whole pass, as hidden_ids_, selected_ids_ and selection_symbol_ are consulted
    // for every row; other users of this mutex wait until the pass ends.
    std::lock_guard lock(selection_mutex_);
    while (!render_properties.is_canceled() && cursor->next_row()) {
        const std::int64_t id = cursor->get_object_id();
        // Tested before reader.read(), so a hidden row costs no reading of its values.
        if (hidden_ids_.count(id) != 0)
            continue;
        const Gdb::Row_values& row = reader.read();
        if (shape->is_null())
            continue;
        std::shared_ptr<Geometry::Geometry> geometry = shape->get_geometry();
        if (!geometry || geometry->is_empty())
            continue;
        const bool selected = selected_ids_.count(id) != 0;
        std::shared_ptr<Symbol> symbol;
        // The selection symbol, when set, replaces the renderer's symbol. Otherwise a selected row
        // keeps its own symbol and is marked through item->selected below, so a row never gets
        // both.
        if (selected && selection_symbol_) {
            symbol = selection_symbol_;
        } else if (const std::shared_ptr<Symbol>* chosen = renderer->symbol_for_row(row, field_names_)) {
            symbol = *chosen;
        }
        if (!symbol)
            continue;
        const std::shared_ptr<Item> item = queue.acquire();
        item->geometry = std::move(geometry);
        item->symbol = std::move(symbol);
        item->angle = renderer->rotation_for_row(row);
        item->selected = selected && !selection_symbol_;
        queue.submit(item);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
