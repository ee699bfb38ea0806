// What a feature layer checks each frame: edits of its renderer, and when
// a layer over a feature service asks for the rows of the view, with the
// background query whose ids it hands to the callback.

#include "map_renderer/features/Feature_source_layer.h"

#include "geodatabase/tables/Query_filter.h"
#include "geometry/model/Envelope.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/canvas/refresh_view_state.h"
#include "map_renderer/display/Display_properties.h"

#include <pplx/pplxtasks.h>

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace Feature_source_layer_requests {

constexpr double relative_epsilon = 2.220446049250313e-16;

bool scales_differ(double a, double b)
{
    return std::abs(a - b) >= std::abs(a * relative_epsilon);
}

} // namespace Feature_source_layer_requests

void Feature_source_layer::set_request_callback(std::shared_ptr<Request_data_callback> callback)
{
    std::lock_guard lock(request_mutex_);
    request_callback_ = std::move(callback);
    redraw_throttle_.enabled = true;
}

Geometry::Envelope_2D Feature_source_layer::query_extent(const Display_properties& display) const
{
    const auto [low, high] = display.visible_bounds();
    Geometry::Envelope_2D view(low.x, low.y, high.x, high.y);
    if (const std::shared_ptr<Renderer> renderer = this->renderer()) {
        const Geometry::Envelope_2D s = renderer->symbols_extent();
        const double f = static_cast<double>(HAL::display_dpi()) / HAL::points_per_inch()
            * reference_scale_ratio(display.scale) * display.resolution;
        if (!s.is_empty())
            view.set_coords(view.xmin - f * s.xmax, view.ymin - f * s.ymax, view.xmax - f * s.xmin,
                view.ymax - f * s.ymin);
    }
    view.normalize();
    return view;
}

void Feature_source_layer::prepare(const Display_properties& display)
{
    namespace Requests = Feature_source_layer_requests;
    take_renderer_edits();
    std::lock_guard lock(request_mutex_);
    const std::shared_ptr<Request_data_callback> callback = request_callback_;
    if (!callback || !feature_source_ || !get_map() || !effective_visible() || !(effective_opacity() > 0)
        || !is_visible_at_scale(display.scale))
        return;
    const Geometry::Envelope_2D extent = query_extent(display);
    const double scale = display.scale;
    const bool zoomed_in = Requests::scales_differ(callback->last_request_scale, scale)
        && scale < callback->zoom_threshold * callback->last_request_scale;
    const bool needed = !callback->last_requested_extent.contains(extent) || zoomed_in;
    if (!request_pending_ && !needed)
        return;
    const bool zooming = !std::isnan(callback->previous_scale) && Requests::scales_differ(callback->previous_scale, scale);
    callback->previous_scale = scale;
    const std::int32_t mode = redraw_throttle_.decide(refresh_view_state(display), true, false);
    if (mode == 2 || zooming) {
        request_pending_ = true;
        return;
    }
    if (mode != 3 && !(mode != 1 && request_pending_))
        return;
    request_pending_ = false;
    redraw_throttle_.restart();
    const double k = callback->extent_factor;
    Geometry::Envelope_2D requested;
    if (!(k < 0))
        requested.set_coords(extent.xmin * k, extent.ymin * k, extent.xmax * k, extent.ymax * k);
    callback->last_requested_extent = requested;
    callback->last_request_scale = scale;
    const auto self = std::static_pointer_cast<Feature_source_layer>(shared_from_this());
    pplx::create_task([self, callback, requested, scale] {
        std::deque<std::int64_t> ids;
        try {
            Geodatabase::Query_filter filter;
            filter.set_subfields(Feature_cache::Data_source::quote_identifier(self->feature_source_->oid_field()));
            filter.set_spatial_filter(
                Geodatabase::Spatial_relation::envelope_intersects, std::make_shared<Geometry::Envelope>(requested));
            Geodatabase::Row_cursor cursor = self->feature_source_->query(filter);
            while (cursor->next_row())
                ids.push_back(cursor->get_object_id());
        } catch (const std::exception&) {
            // The service is asked for the extent all the same; the ids only
            // spare it sending rows the cache holds.
            ids.clear();
        }
        callback->request(ids, requested, scale);
    });
}

} // namespace Vexa_runtimecore::Map_renderer
