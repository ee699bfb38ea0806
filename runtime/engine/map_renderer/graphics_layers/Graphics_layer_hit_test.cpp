// Hit tests of the graphics layer by each graphic's symbol as drawn.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "labeling/values/angle_degrees.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Symbol> Graphics_layer::scaled_for_hit_test_(const std::shared_ptr<Symbol>& symbol, float scale) const
{
    const auto* marker = dynamic_cast<const Marker_symbol*>(symbol.get());
    if (marker == nullptr || scale == 1.0f || !(scale > 0))
        return symbol;
    // As drawing scales a marker's offsets: about the pivot its sequences
    // turn round, so that a marker growing about its offset point stays
    // there and one growing about its anchor carries its offset out.
    const Geometry::Point_2D pivot = marker_pivot_(marker);
    auto scaled = std::static_pointer_cast<Marker_symbol>(symbol->clone());
    scaled->set_width(marker->width() * scale);
    scaled->set_height(marker->height() * scale);
    scaled->set_offsets(static_cast<float>(pivot.x + (marker->xoffset() - pivot.x) * scale),
        static_cast<float>(pivot.y + (marker->yoffset() - pivot.y) * scale));
    return scaled;
}

Graphics_layer::~Graphics_layer()
{
    // A refresh or registration still pending would read this layer.
    stop_label_tasks_();
    drain_requests(m_render_queue, false, [](Hit_test_request_details&) {});
    drain_requests(pending_requests, false, [](Hit_test_request_details&) {});
}

std::shared_ptr<Map> Graphics_layer::check_bound_() const
{
    auto self
        = std::const_pointer_cast<Graphics_layer>(std::static_pointer_cast<const Graphics_layer>(shared_from_this()));
    const Layer_change_scope scope(self);
    if (!scope.attached())
        throw Common::Internal_error_exception("Graphics layer is not bound to a map");
    return scope.map();
}

std::vector<std::int64_t> Graphics_layer::hit_test(const Hit_query& query, std::int32_t max_results)
{
    const auto map = check_bound_();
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

double Graphics_layer::marker_angle_(const Graphic& graphic) const
{
    // As the graphic's sequences are built: its own angle and the renderer's
    // turn of it add up, whichever symbol it is drawn with.
    const double angle = normalize_longitude_degrees(
        static_cast<double>(graphic.angle()) + (m_sp_renderer ? m_sp_renderer->rotation_for_graphic(&graphic) : 0.0f));
    return angle < 0 ? angle + 360 : angle;
}

Pick_helper Graphics_layer::footprint_pick_helper_(
    const Hit_query& query, const std::shared_ptr<Display_properties>& display) const
{
    m_footprints.update(
        m_graphics, [this](const Graphic& graphic) { return hit_test_symbol_(graphic); },
        [this](const Graphic& graphic) { return marker_angle_(graphic); });
    // What the symbols drawn here may cover round their anchors, the
    // selection's included, kept until a symbol or the index changes.
    const Geometry::Envelope_2D& symbols_extent = m_symbol_reaches.extent(m_footprints, m_sp_selection_symbol,
        display->rotation != 0, [this](std::size_t slot) {
            return scaled_for_hit_test_(m_footprints.symbols()[slot], m_footprints.symbol_scale(slot));
        });
    const std::int32_t mode
        = m_marker_rotation_mode == 1 ? Pick_helper::offsets_with_item : Pick_helper::offsets_with_view;
    return Pick_helper(query, symbols_extent, display, 1.0, true, mode);
}

std::vector<const Footprint_index::Entry*> Graphics_layer::footprint_candidates_(
    const Pick_helper& helper, double margin) const
{
    std::vector<const Footprint_index::Entry*> candidates;
    const std::int32_t last_copy = helper.last_world_copy();
    const bool first_copy_differs_from_last = helper.first_world_copy() != last_copy;
    for (std::int32_t copy = helper.first_world_copy(); copy <= last_copy; ++copy) {
        Geometry::Envelope_2D window = helper.world_copy_window(copy);
        if (!window.is_empty())
            window.set_coords(window.xmin - margin, window.ymin - margin, window.xmax + margin, window.ymax + margin);
        m_footprints.query(window, candidates);
    }
    // Only windows of two world copies can find a graphic twice.
    if (first_copy_differs_from_last) {
        std::sort(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }
    return candidates;
}

std::vector<std::int64_t> Graphics_layer::geometric_hit_test_(
    const Hit_test_request_details& request, const std::shared_ptr<Display_properties>& display) const
{
    const std::lock_guard lock(m_graphics_mutex);
    Pick_helper helper = footprint_pick_helper_(request.query, display);
    const auto& symbols = m_footprints.symbols();
    // A dense tap finds a few hundred: grown once or twice at most, and kept
    // for the next tap (under the lock). Each candidate is written and
    // counted only when it hits, without a branch on whether it did.
    std::vector<std::uint32_t>& hits = m_hit_ranks;
    if (hits.size() < 256)
        hits.resize(256);
    std::size_t hit_count = 0;
    const auto add = [&hits, &hit_count](const Footprint_index::Entry& candidate, bool hit) {
        if (hit_count == hits.size())
            hits.resize(2 * hits.size());
        hits[hit_count] = candidate.rank;
        hit_count += hit;
    };
    // A graphic's scale grows its marker as drawn: the symbol of each scaled
    // slot is scaled once a tap.
    std::unordered_map<std::size_t, std::shared_ptr<Symbol>> scaled_symbols;
    const auto scaled_symbol = [&](std::size_t slot, float scale) -> const std::shared_ptr<Symbol>& {
        auto& scaled = scaled_symbols[slot];
        if (!scaled)
            scaled = scaled_for_hit_test_(symbols[slot], scale);
        return scaled;
    };
    // Neighbours mostly share one symbol and angle: its shape is looked up
    // once for a run of them.
    const Marker_footprint* footprint = nullptr;
    std::int32_t footprint_slot = -1;
    double footprint_angle = 0;
    bool cancelled = false;
    const auto test = [&](const Footprint_index::Entry& candidate, const Geometry::Envelope_2D& envelope) {
        if (cancelled || (cancelled = request.cancelled))
            return;
        if (!candidate.visible || candidate.symbol < 0)
            return;
        const Graphic& graphic = *candidate.graphic;
        if (m_time_aware) {
            const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(&graphic);
            if (graphic_2D != nullptr
                && !graphic_2D->in_time_extent(m_time_extent, m_start_time_field, m_end_time_field, m_time_offset))
                return;
        }
        const auto slot = static_cast<std::size_t>(candidate.symbol);
        const float scale = m_footprints.symbol_scale(slot);
        const auto& symbol = scale == 1.0f ? symbols[slot] : scaled_symbol(slot, scale);
        // Points are settled from the index where their marker's shape
        // tells; the graphic itself is read only to draw its symbol. The
        // index window already holds every anchor whose symbols may reach
        // the pick: a point needs no further reach test.
        if (candidate.point) {
            if (candidate.symbol != footprint_slot || candidate.angle != footprint_angle) {
                footprint = helper.marker_footprint(candidate.angle, symbol);
                footprint_slot = candidate.symbol;
                footprint_angle = candidate.angle;
            }
            if (footprint != nullptr) {
                add(candidate, footprint->meets({ envelope.xmin, envelope.ymin }));
                return;
            }
        }
        const auto& geometry = graphic.geometry();
        if (geometry && helper.may_reach(*geometry) && helper.hit_test(candidate.angle, geometry, symbol))
            add(candidate, true);
    };
    // One world copy finds each graphic once: its entries are tested as the
    // index meets them.
    if (helper.first_world_copy() == helper.last_world_copy()) {
        m_footprints.visit(helper.world_copy_window(helper.first_world_copy()), test);
    } else {
        for (const auto* entry : footprint_candidates_(helper))
            test(*entry, m_footprints.envelope(*entry));
    }
    if (cancelled || request.cancelled)
        return {};
    const std::size_t kept = request.limit(hit_count);
    return m_footprints.topmost_ids(hits.data(), hit_count, kept);
}

} // namespace Vexa_runtimecore::Map_renderer
