// The graphics canvas layer towards the map: its items for the canvas
// pipeline, its hit tests from the top down, its label source and its
// reactions to binding and to its display settings.

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/graphics_layers/container_label_source.h"
#include "map_renderer/graphics_layers/layer_label_state.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Vexa_runtimecore::Map_renderer {

// Turns the layer's graphics into canvas items, answers hit tests and passes binding, visibility
// and scale changes on to labelling. Drawing and picking walk the same sorted draw order, upwards
// for drawing and downwards for hits, and choose symbol and angle in similar ways. Both hold the
// graphics lock shared while they read; the exclusive hold is for preparing temporal renderers and
// for widening the symbol extent. Hit tests first narrow the graphics through a spatial index that
// is built on demand. Asynchronous requests wait in a queue until a display is supplied.
bool Graphics_canvas_layer::passes_time_filter_(const Graphic& graphic, const Time_extent& extent) const
{
    if (!m_time_aware || extent.unbounded())
        return true;
    const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(&graphic);
    return !graphic_2D || graphic_2D->in_time_extent(extent, m_start_time_field, m_end_time_field, m_time_offset);
}

// Takes no lock itself, although it reads the draw order and the frame's time extent, which
// draw_items writes under the exclusive hold. The caller has to hold the graphics lock. The result
// keeps the order of the keys, lowest first.
std::vector<std::shared_ptr<Graphic>> Graphics_canvas_layer::drawn_graphics_() const
{
    std::vector<std::shared_ptr<Graphic>> drawn;
    drawn.reserve(m_draw_order.size());
    for (const auto& [key, graphic] : m_draw_order) {
        if (graphic->visible() && passes_time_filter_(*graphic, m_frame_time_extent))
            drawn.push_back(graphic);
    }
    return drawn;
}

std::shared_ptr<Graphic> Graphics_canvas_layer::find_graphic_(std::int32_t id) const
{
    const auto found = m_graphics.find(id);
    return found == m_graphics.end() ? nullptr : found->second->second;
}

void Graphics_canvas_layer::draw_items(
    Item::Queue& queue, const Render_properties& render_properties, const std::vector<Geometry::Envelope_2D>& /*regions*/)
{
    // The rasteriser clips to the regions; the walk does not filter by them.
    std::vector<std::shared_ptr<Graphic>> lines;
    bool observations = false;
    {
        // This look under a shared hold spares layers without a temporal renderer the exclusive
        // one, which would stall other readers on each draw.
        const Hold hold(m_graphics_lock, false);
        observations = m_time_aware && m_sp_renderer && m_sp_renderer->kind() == Renderer::temporal;
    }
    if (observations) {
        // The renderer's engine rewrites the latest set that the drawing
        // threads read, so it works alone.
        const Hold hold(m_graphics_lock, true);
        m_frame_time_extent = render_properties.time_extent;
        // The lock was free between the two holds, so the renderer may have been taken away since
        // the first look and is tested again.
        if (m_sp_renderer)
            lines = m_sp_renderer->prepare_canvas_draw(shared_from_this());
    }
    const Hold hold(m_graphics_lock, false);
    // The lines go into the queue ahead of the graphics. They pass through the same visibility,
    // time and geometry checks, but never as observations.
    for (const auto& line : lines) {
        if (render_properties.is_canceled())
            return;
        submit_graphic_(queue, line, render_properties, false);
    }
    // Read once more because the renderer or the time setting may have changed while no lock was
    // held. The value from the first look could send a graphic to the wrong kind of renderer call.
    observations = m_time_aware && m_sp_renderer && m_sp_renderer->kind() == Renderer::temporal;
    for (const auto& [key, graphic] : m_draw_order) {
        if (render_properties.is_canceled())
            return;
        submit_graphic_(queue, graphic, render_properties, observations);
    }
}

// Needs the graphics lock held by the caller. It submits at most one item, and none for a graphic
// that is hidden, outside the time extent, without geometry or without a symbol.
void Graphics_canvas_layer::submit_graphic_(Item::Queue& queue, const std::shared_ptr<Graphic>& sp_graphic,
    const Render_properties& render_properties, bool observations) const
{
    const Graphic& graphic = *sp_graphic;
    if (!graphic.visible() || !passes_time_filter_(graphic, render_properties.time_extent))
        return;
    const auto& geometry = graphic.geometry();
    if (!geometry || geometry->is_empty())
        return;
    float angle = graphic.angle();
    // Track lines carry no id of the layer and are never selected.
    bool highlighted = m_selectable && m_selected_ids.count(graphic.id()) != 0;
    std::shared_ptr<Symbol> symbol;
    // The selection symbol takes the place of the highlight, so the flag is cleared and the item
    // is not marked as selected as well. Without a selection symbol the usual symbol is drawn and
    // the item carries the mark.
    if (highlighted && m_sp_selection_symbol) {
        symbol = m_sp_selection_symbol;
        highlighted = false;
    } else if (graphic.symbol()) {
        symbol = graphic.symbol();
    } else if (m_sp_renderer) {
        // The latest mark travels to the renderer: the graphic is shared
        // with other readers and is not written here.
        symbol = observations ? m_sp_renderer->symbol_for_observation(&graphic, m_latest_set.count(sp_graphic) != 0)
                              : m_sp_renderer->symbol_for_graphic(&graphic);
        // Only a symbol from the renderer takes the renderer's rotation. A graphic at 30 with a
        // renderer rotation of 45 is drawn at 75; with its own symbol or the selection symbol it
        // stays at 30.
        if (symbol)
            angle += m_sp_renderer->rotation_for_graphic(&graphic);
    }
    if (!symbol)
        return;
    const std::shared_ptr<Item> item = queue.acquire();
    // The item shares the geometry with the graphic and may outlive this hold. Edits therefore
    // have to put a new geometry in place and not alter the shared one.
    item->geometry = geometry;
    item->symbol = std::move(symbol);
    item->angle = angle;
    item->selected = highlighted;
    queue.submit(item);
}

Geometry::Envelope_2D Graphics_canvas_layer::symbol_extent() const
{
    const Hold hold(m_graphics_lock, false);
    if (m_selected_ids.empty())
        return m_symbols_extent;
    // Selected graphics need room for the highlight on every side. With a highlight width of 3 the
    // margin is 6, so an extent from -5 to 5 becomes -11 to 11 on both axes.
    const double m = 2.0 * highlight_width();
    const Geometry::Envelope_2D& e = m_symbols_extent;
    return { e.xmin - m, e.ymin - m, e.xmax + m, e.ymax + m };
}

bool Graphics_canvas_layer::has_selection() const
{
    const Hold hold(m_graphics_lock, false);
    return !m_selected_ids.empty();
}

bool Graphics_canvas_layer::has_content() const
{
    const Hold hold(m_graphics_lock, false);
    return !m_draw_order.empty();
}

// Finds the graphics drawn with this very symbol object, by pointer and not by equal content, and
// collects their footprints for a redraw. The hold is exclusive because the symbol extent may
// grow.
void Graphics_canvas_layer::symbol_resources_ready(const std::shared_ptr<Symbol>& symbol)
{
    if (!symbol)
        return;
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        bool used = false;
        for (const auto& [key, graphic] : m_draw_order) {
            if (draw_symbol_(*graphic) != symbol)
                continue;
            used = true;
            area.merge(draw_extent_(*graphic, k));
        }
        // The picture's size is known only now.
        if (used)
            merge_symbol_extent_(symbol);
    }
    invalidate(area);
}

// Throws when the layer has no map. The cast is there because the change scope takes a non-const
// layer.
void Graphics_canvas_layer::check_bound_() const
{
    const Layer_change_scope scope(std::const_pointer_cast<Layer_2D>(shared_from_this()));
    if (!scope.attached())
        throw Common::Internal_error_exception("Graphics layer is not bound to a map");
}

// Answers at once on the calling thread, so the request has no callback. An unbound layer throws,
// while a map that has no display properties yet gives an empty result.
std::vector<std::int64_t> Graphics_canvas_layer::hit_test(const Hit_query& query, std::int32_t max_results)
{
    check_bound_();
    const auto map = get_map();
    const auto display = map ? map->current_display_properties() : nullptr;
    if (!display)
        return {};
    const Hit_test_request_details request(query, nullptr, max_results);
    return graphics_hit_test(request, *display);
}

// Only queues the request and hands it back. The test itself runs later, when
// process_hit_test_requests is called with a display.
std::shared_ptr<Hit_test_request> Graphics_canvas_layer::hit_test_async(
    const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results)
{
    check_bound_();
    auto request = std::make_shared<Hit_test_request_details>(query, std::move(callback), max_results);
    enqueue(pending_requests, request);
    return request;
}

void Graphics_canvas_layer::process_hit_test_requests(const std::shared_ptr<Display_properties>& display)
{
    // Without a display the requests stay in the queue for a later call.
    if (display)
        answer_in_background(
            pending_requests, shared_from_this(), display, [](Layer_2D& layer, const auto& request, const auto& view) {
                return static_cast<Graphics_canvas_layer&>(layer).graphics_hit_test(request, *view);
            });
}

std::vector<std::int64_t> Graphics_canvas_layer::graphics_hit_test(
    const Hit_test_request_details& request, const Display_properties& display) const
{
    if (!initialized())
        throw Common::Internal_error_exception("Layer has not been initialized!");
    {
        // The scope ends with this block, so it is released before the graphics lock is taken
        // below.
        const Layer_change_scope scope(std::const_pointer_cast<Layer_2D>(shared_from_this()));
        if (!scope.attached())
            throw Common::Internal_error_exception("Layer is not bound to a map!");
    }
    if (!visible() || !is_visible_at_scale(display.scale))
        return {};
    const double reference_factor = reference_scale_ratio(display.scale);
    const bool antialias = anti_aliased();
    const Hold hold(m_graphics_lock, false);
    // Symbols turn with their graphics: their reach any way round.
    const Geometry::Envelope_2D& e = m_symbols_extent;
    // The radius is the distance to the farthest corner the extent could have. For x from -6 to 4
    // and y from -2 to 8 it is hypot(6, 8) = 10, and the helper gets a box from -10 to 10 on both
    // axes.
    const double r = std::hypot(std::max(std::abs(e.xmin), std::abs(e.xmax)), std::max(std::abs(e.ymin), std::abs(e.ymax)));
    Pick_helper helper(request.query, Geometry::Envelope_2D(-r, -r, r, r), std::make_shared<Display_properties>(display),
        reference_factor, antialias, Pick_helper::offsets_with_item);
    const bool observations = m_time_aware && m_sp_renderer && m_sp_renderer->kind() == Renderer::temporal;

    std::vector<std::int64_t> hits;
    for (const Draw_key& key : hit_candidates_(helper)) {
        if (request.cancelled)
            break;
        // The key is sure to be found: index keys come from the draw order, edits that change a
        // key invalidate the index, and the shared hold lasts from the candidate search to the end
        // of this loop.
        const auto entry = m_draw_order.find(key);
        const Graphic& graphic = *entry->second;
        if (!graphic.visible() || !passes_time_filter_(graphic, display.time_extent))
            continue;
        const auto& geometry = graphic.geometry();
        if (!geometry || geometry->is_empty() || !helper.may_reach(*geometry))
            continue;
        // As drawn: the graphic's own symbol, else the renderer's, at the
        // angle the drawing gives it.
        std::shared_ptr<Symbol> symbol = graphic.symbol();
        if (!symbol && m_sp_renderer)
            symbol = observations
                ? m_sp_renderer->symbol_for_observation(&graphic, m_latest_set.count(entry->second) != 0)
                : m_sp_renderer->symbol_for_graphic(&graphic);
        if (!symbol)
            continue;
        if (helper.hit_test(draw_angle_(graphic, graphic.symbol() != nullptr), geometry, symbol))
            hits.push_back(key.second);
        // Candidates come topmost first, so a limit of 1 returns the uppermost graphic hit. Zero
        // or a negative limit means no limit.
        if (request.max_results > 0 && hits.size() >= std::size_t(request.max_results))
            break;
    }
    // A cancelled request gives nothing, even if some hits were already collected.
    if (request.cancelled)
        return {};
    return hits;
}

std::vector<Graphics_canvas_layer::Draw_key> Graphics_canvas_layer::hit_candidates_(const Pick_helper& helper) const
{
    // Several hit tests can hold the graphics lock shared at the same time. This second lock keeps
    // them from building the index together or reading it half built.
    const std::lock_guard lock(m_index_mutex);
    if (!m_index_valid) {
        std::vector<Geometry::Envelope_2D> envelopes;
        std::vector<Draw_key> keys;
        for (const auto& [key, graphic] : m_draw_order) {
            const auto& geometry = graphic->geometry();
            if (!geometry || geometry->is_empty())
                continue;
            Geometry::Envelope_2D envelope;
            geometry->query_envelope_2D(envelope);
            if (envelope.is_empty())
                continue;
            envelopes.push_back(envelope);
            keys.push_back(key);
        }
        m_index_keys.clear();
        if (!envelopes.empty()) {
            m_index.build(envelopes);
            // The index answers with slots in its packed order, so the keys are laid out the same
            // way. With keys A, B, C and a packed order of 2, 0, 1 they become C, A, B, and slot 0
            // leads to C.
            for (const std::int32_t index : m_index.packed_order())
                m_index_keys.push_back(keys[std::size_t(index)]);
        }
        // Set even when no graphic has an extent, so that an empty layer does not repeat the walk
        // for each hit test.
        m_index_valid = true;
    }
    std::vector<Draw_key> candidates;
    // With no keys the index was not rebuilt and may still hold older envelopes, so it must not be
    // queried.
    if (m_index_keys.empty())
        return candidates;
    std::vector<std::int32_t> slots;
    for (std::int32_t copy = helper.first_world_copy(); copy <= helper.last_world_copy(); ++copy) {
        const Geometry::Envelope_2D window = helper.world_copy_window(copy);
        if (!window.is_empty())
            m_index.query(window, slots);
    }
    candidates.reserve(slots.size());
    for (const std::int32_t slot : slots)
        candidates.push_back(m_index_keys[std::size_t(slot)]);
    // Topmost first; two world copies may find a graphic twice.
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

bool Graphics_canvas_layer::on_bind()
{
    notify(Labelable::bound);
    return Canvas_layer::on_bind();
}

void Graphics_canvas_layer::on_unbind()
{
    notify(Labelable::unbound);
    drain_requests(pending_requests, true, [](Hit_test_request_details&) {});
}

void Graphics_canvas_layer::on_visibility_changed()
{
    Canvas_layer::on_visibility_changed();
    notify(Labelable::visibility_changed);
    // Waiting requests are drained whichever way the visibility changed, with a handler that does
    // nothing for them.
    drain_requests(pending_requests, true, [](Hit_test_request_details&) {});
}

void Graphics_canvas_layer::on_opacity_changed()
{
    notify(Labelable::opacity_changed);
}

void Graphics_canvas_layer::on_max_scale_changed()
{
    Canvas_layer::on_max_scale_changed();
    notify(Labelable::scale_range_changed);
}

void Graphics_canvas_layer::on_min_scale_changed()
{
    Canvas_layer::on_min_scale_changed();
    // Both scale limits send the same notice, as the label side reads them together as one range.
    notify(Labelable::scale_range_changed);
}

std::shared_ptr<Labeling::Label_engine<2>> Graphics_canvas_layer::label_engine()
{
    return attached_map_label_engine(*this);
}

std::int32_t Graphics_canvas_layer::attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    const auto self = std::static_pointer_cast<const Graphics_canvas_layer>(shared_from_this());
    // The callback and the source id are members because detach_label_source needs the same two to
    // undo this.
    return attach_container_label_source(*this, std::static_pointer_cast<const Graphics_container>(self), engine,
        m_sp_label_source_callback, m_label_source_id);
}

void Graphics_canvas_layer::detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    detach_container_label_source(*this, engine, m_sp_label_source_callback, m_label_source_id);
}

bool Graphics_canvas_layer::is_labelable()
{
    return layer_shows_labels(*this);
}

double Graphics_canvas_layer::label_opacity()
{
    return layer_label_opacity(*this);
}

std::pair<double, double> Graphics_canvas_layer::label_scale_range()
{
    return layer_label_scale_range(*this);
}

} // namespace Vexa_runtimecore::Map_renderer
