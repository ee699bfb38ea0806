// Hit tests of the graphics layer by each graphic's symbol as drawn.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/graphics_layers/topmost_ids.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// What the reach round an anchor covers turned by any angle: renderers and
// symbols turn markers, and their offsets with them.
Geometry::Envelope_2D turned_any_way(const Geometry::Envelope_2D& reach)
{
    if (reach.is_empty())
        return reach;
    const double r = std::hypot(
        std::max(std::abs(reach.xmin), std::abs(reach.xmax)), std::max(std::abs(reach.ymin), std::abs(reach.ymax)));
    return Geometry::Envelope_2D(-r, -r, r, r);
}

} // namespace

Graphics_layer::~Graphics_layer()
{
    drain_requests(m_render_queue, false, [](Hit_test_request_details&) {});
    drain_requests(pending_requests, false, [](Hit_test_request_details&) {});
}

void Graphics_layer::check_bound_() const
{
    auto self
        = std::const_pointer_cast<Graphics_layer>(std::static_pointer_cast<const Graphics_layer>(shared_from_this()));
    const Layer_change_scope scope(self);
    if (!scope.attached())
        throw Common::Internal_error_exception("Graphics layer is not bound to a map");
}

std::vector<std::int64_t> Graphics_layer::hit_test(const Hit_query& query, std::int32_t max_results)
{
    check_bound_();
    const auto map = get_map();
    const auto display = map ? map->current_display_properties() : nullptr;
    if (!display)
        return {};
    Hit_test_request_details request(query, nullptr, max_results);
    // On the drawing thread, with its device alive, the pixels drawn answer.
    if (max_results == 1 && m_draw_thread.load() == std::this_thread::get_id()) {
        if (const auto device = m_wp_device.lock()) {
            const std::lock_guard lock(m_graphics_mutex);
            pixel_pick_(request, device, display);
            return request.results;
        }
    }
    return geometric_hit_test_(request, display);
}

std::shared_ptr<Hit_test_request> Graphics_layer::hit_test_async(
    const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results)
{
    check_bound_();
    auto request = std::make_shared<Hit_test_request_details>(query, std::move(callback), max_results);
    // One result is the pixel pick's, in the next frame.
    enqueue(max_results == 1 ? m_render_queue : pending_requests, request);
    return request;
}

void Graphics_layer::process_hit_test_requests(const std::shared_ptr<Display_properties>& display)
{
    if (!display)
        return;
    const bool in_range = answer_in_background(
        pending_requests, shared_from_this(), display, [](Layer_2D& layer, const auto& request, const auto& view) {
            return static_cast<Graphics_layer&>(layer).geometric_hit_test_(request, view);
        });
    if (!in_range)
        drain_requests(m_render_queue, true, [](Hit_test_request_details&) {});
}

std::shared_ptr<Symbol> Graphics_layer::hit_test_symbol_(const Graphic& graphic) const
{
    return graphic.symbol() ? graphic.symbol()
                            : (m_sp_renderer ? m_sp_renderer->symbol_for_graphic(&graphic) : nullptr);
}

Pick_helper Graphics_layer::footprint_pick_helper_(
    const Hit_query& query, const std::shared_ptr<Display_properties>& display) const
{
    m_footprints.update(m_graphics, [this](const Graphic& graphic) { return hit_test_symbol_(graphic); });
    // What the symbols drawn here may cover round their anchors, the
    // selection's included; measured each time, as symbols change in place.
    Geometry::Envelope_2D symbols_extent(0, 0, 0, 0);
    const auto add_reach = [&symbols_extent](Symbol& symbol) {
        const Geometry::Envelope_2D envelope = turned_any_way(Pick_helper::symbol_reach(symbol));
        if (!envelope.is_empty())
            symbols_extent.merge(envelope);
    };
    for (const auto& symbol : m_footprints.symbols())
        add_reach(*symbol);
    if (m_sp_selection_symbol)
        add_reach(*m_sp_selection_symbol);
    const std::int32_t mode
        = m_marker_rotation_mode == 1 ? Pick_helper::offsets_with_item : Pick_helper::offsets_with_view;
    return Pick_helper(query, symbols_extent, display, 1.0, true, mode);
}

std::vector<Footprint_index::Entry> Graphics_layer::footprint_candidates_(
    const Pick_helper& helper, double margin) const
{
    std::vector<Footprint_index::Entry> candidates;
    const std::int32_t last_copy = helper.last_world_copy();
    for (std::int32_t copy = helper.first_world_copy(); copy <= last_copy; ++copy) {
        Geometry::Envelope_2D window = helper.world_copy_window(copy);
        if (!window.is_empty())
            window.set_coords(window.xmin - margin, window.ymin - margin, window.xmax + margin, window.ymax + margin);
        m_footprints.query(window, candidates);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

std::vector<std::int64_t> Graphics_layer::geometric_hit_test_(
    const Hit_test_request_details& request, const std::shared_ptr<Display_properties>& display) const
{
    const std::lock_guard lock(m_graphics_mutex);
    Pick_helper helper = footprint_pick_helper_(request.query, display);
    const auto candidates = footprint_candidates_(helper);
#if defined(__GNUC__)
    // The graphics lie anywhere in memory: asked for all at once, their
    // cache misses overlap instead of following each other.
    for (const auto& candidate : candidates)
        __builtin_prefetch(candidate.graphic);
#endif

    std::vector<Ranked_hit> hits;
    for (const auto& [id, graphic] : candidates) {
        if (request.cancelled)
            return {};
        if (!graphic->visible() || !graphic->geometry() || !helper.may_reach(*graphic->geometry()))
            continue;
        if (m_time_aware) {
            const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(graphic);
            if (graphic_2D != nullptr
                && !graphic_2D->in_time_extent(m_time_extent, m_start_time_field, m_end_time_field, m_time_offset))
                continue;
        }
        const auto symbol = hit_test_symbol_(*graphic);
        if (!symbol)
            continue;
        const double angle = m_sp_renderer ? m_sp_renderer->rotation_for_graphic(graphic) : 0.0;
        if (helper.hit_test(angle, graphic->geometry(), symbol))
            hits.push_back({ graphic->draw_order(), id });
    }
    if (request.cancelled)
        return {};
    const std::size_t kept = request.limit(hits.size());
    return topmost_ids(std::move(hits), kept);
}

} // namespace Vexa_runtimecore::Map_renderer
