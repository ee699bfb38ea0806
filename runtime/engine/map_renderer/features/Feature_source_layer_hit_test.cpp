// Which rows of a feature layer lie under a picked area of the screen: the
// rows near the pick, last drawn first, tested by their symbols as drawn.

#include "map_renderer/features/Feature_source_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/tables/Query_filter.h"
#include "geometry/model/Envelope.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"


#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

// Throws unless the layer is attached to a map. The scope ends on return, so the answer holds for
// that moment; hit_test still copes with a null map afterwards. shared_from_this needs the layer
// to be owned by a shared_ptr.
void Feature_source_layer::check_bound() const
{
    const auto self = std::const_pointer_cast<Layer_2D>(shared_from_this());
    const Layer_change_scope scope(self);
    if (!scope.attached())
        throw Common::Internal_error_exception("Graphics layer is not bound to a map");
}

// Answers on the calling thread, with a request that has no callback. Without a map or display
// properties there is no view to pick in, and the result is empty.
std::vector<std::int64_t> Feature_source_layer::hit_test(const Hit_query& query, std::int32_t max_results)
{
    check_bound();
    const auto map = get_map();
    const auto display = map ? map->current_display_properties() : nullptr;
    if (!display)
        return {};
    const Hit_test_request_details request(query, nullptr, max_results);
    return pick(request, *display);
}

std::shared_ptr<Hit_test_request> Feature_source_layer::hit_test_async(
    const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results)
{
    // Checked before queueing, so an unbound layer throws at the caller instead of leaving a
    // request waiting.
    check_bound();
    auto request = std::make_shared<Hit_test_request_details>(query, std::move(callback), max_results);
    enqueue(pending_requests, request);
    return request;
}

void Feature_source_layer::process_hit_test_requests(const std::shared_ptr<Display_properties>& display)
{
    // Without a display the requests stay in pending_requests for a later call.
    if (display)
        answer_in_background(
            pending_requests, shared_from_this(), display, [](Layer_2D& layer, const auto& request, const auto& view) {
                return static_cast<Feature_source_layer&>(layer).pick(request, *view);
            });
}

void Feature_source_layer::on_visibility_changed()
{
    Canvas_layer::on_visibility_changed();
    notify(Labelable::visibility_changed);
    // A layer that is off the map, hidden or fully transparent has nothing to pick, so its waiting
    // requests are drained with a handler that runs no pick. Writing the opacity test as !(x > 0)
    // makes NaN count as transparent.
    if (!get_map() || !effective_visible() || !(effective_opacity() > 0))
        drain_requests(pending_requests, true, [](Hit_test_request_details&) {});
}

// Queries the rows near the pick once per world copy, newest drawn first, and lets the helper test
// each shape with its symbol and rotation. Hits are therefore ordered within a copy, and copies
// follow in ascending number.
std::vector<std::int64_t> Feature_source_layer::pick(
    const Hit_test_request_details& request, const Display_properties& display)
{
    const std::shared_ptr<Renderer> renderer = this->renderer();
    if (!renderer || !feature_source_)
        return {};
    const double reference_factor = reference_scale_ratio(display.scale);
    // The helper is given the extent of the renderer's symbols as well as the query, because a
    // symbol can reach the picked spot while its geometry lies outside it.
    Pick_helper helper(request.query, renderer->symbols_extent(), std::make_shared<Display_properties>(display),
        reference_factor, anti_aliased(), Pick_helper::offsets_with_item);

    const std::vector<std::string> fields = drawing_fields();
    const std::string oid = Feature_cache::Data_source::quote_identifier(feature_source_->oid_field());
    Gdb::Query_filter filter;
    filter.set_subfields(subfield_list(fields));
    filter.set_where_clause(where_clause(display.time_extent));
    // The last drawn come first.
    filter.set_order_by(
        feature_source_->table()->definition().is_change_tracked() ? "abs(" + oid + ") DESC" : oid + " DESC");

    std::vector<std::int64_t> hits;
    // A max_results of zero or less means no limit. With 3, reading stops as soon as the third hit
    // is stored, in the row loop and in the loop over copies.
    const auto full = [&] { return request.max_results > 0 && hits.size() >= std::size_t(request.max_results); };
    for (std::int32_t copy = helper.first_world_copy(); copy <= helper.last_world_copy() && !full(); ++copy) {
        const Geometry::Envelope_2D window = helper.world_copy_window(copy);
        if (window.is_empty())
            continue;
        // The filter is reused from copy to copy; the window is the one part that changes.
        filter.set_spatial_filter(Gdb::Spatial_relation::envelope_intersects, std::make_shared<Geometry::Envelope>(window));
        Gdb::Row_cursor cursor = feature_source_->query(filter);
        // Taken anew for each copy and released between them. It guards hidden_ids_ during the row
        // loop.
        std::lock_guard lock(selection_mutex_);
        while (!request.cancelled && !full() && cursor->next_row()) {
            const std::int64_t id = cursor->get_object_id();
            // A feature can turn up in the windows of several world copies. It is reported once,
            // at its first hit.
            if (hidden_ids_.count(id) != 0 || std::find(hits.begin(), hits.end(), id) != hits.end())
                continue;
            const Gdb::Row_values row = row_of(cursor, fields);
            const auto shape = row.find(feature_source_->geometry_field());
            if (shape == row.end() || shape->second.is_null())
                continue;
            const std::shared_ptr<Geometry::Geometry> geometry = shape->second.get_geometry();
            const std::shared_ptr<Symbol>* symbol = renderer->symbol_for_row(row, field_names_);
            // symbol_for_row may give no pointer at all or a pointer to an empty symbol; both mean
            // the row is not drawn and cannot be hit.
            if (!geometry || !symbol || !*symbol)
                continue;
            if (helper.hit_test(renderer->rotation_for_row(row), geometry, *symbol))
                hits.push_back(id);
        }
    }
    // A cancelled request gives nothing rather than the part found so far.
    if (request.cancelled)
        return {};
    return hits;
}

} // namespace Vexa_runtimecore::Map_renderer
