// Drawing the graphics layer's buffer each frame, and the hit test by the
// pixels drawn, which runs on the drawing thread.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"
#include "hal/targets/Offscreen_buffer.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Culled_pick_visitor.h"
#include "map_renderer/graphics_layers/query_path.h"
#include "map_renderer/graphics_layers/topmost_ids.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/shaders/Sequence_draw_visitor.h"
#include "map_renderer/shaders/Sequence_pick_visitor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr HAL::Render_state::Blend_factor one = 1;
constexpr HAL::Render_state::Blend_factor source_alpha = 4;
constexpr HAL::Render_state::Blend_factor one_minus_source_alpha = 5;

// The window the pixel pick reads: the query clipped to the view, with a
// mask unless it is a rectangle or at most 2 × 2 pixels.
struct Pick_window
{
    Geometry::Point_2D centre;
    int width = 0;
    int height = 0;
    std::shared_ptr<const Sequence_pick_visitor::Mask> mask;
};

std::optional<Pick_window> pick_window(const Hit_query& query, const Display_properties& display)
{
    if (query.size() < 3)
        return std::nullopt;
    // Clipped first, so that the mask never outgrows the view.
    std::vector<Geometry::Point_2D> ring;
    ring.reserve(query.size());
    Geometry::Envelope_2D envelope;
    envelope.set_empty();
    for (const auto& p : query) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        ring.push_back({ std::clamp(p.x, 0.0, double(display.width)), std::clamp(p.y, 0.0, double(display.height)) });
        envelope.merge(ring.back());
    }
    const double width = envelope.xmax - envelope.xmin;
    const double height = envelope.ymax - envelope.ymin;
    Pick_window window;
    window.centre = { (envelope.xmin + envelope.xmax) / 2, (envelope.ymin + envelope.ymax) / 2 };
    window.width = static_cast<int>(std::max(width, 1.0));
    window.height = static_cast<int>(std::max(height, 1.0));
    if ((width > 2 || height > 2) && !is_axis_aligned_rectangle(ring)) {
        Kit::Bitmap bitmap;
        fill_query_mask(ring, static_cast<float>(envelope.xmin), static_cast<float>(envelope.ymin), window.width,
            window.height, bitmap);
        // The frame is read bottom row first.
        auto mask = std::make_shared<Sequence_pick_visitor::Mask>(
            static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height));
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(bitmap.pixels());
        for (int row = 0; row < window.height; ++row) {
            const std::uint32_t* source = pixels + static_cast<std::size_t>(window.height - 1 - row) * window.width;
            for (int column = 0; column < window.width; ++column)
                (*mask)[static_cast<std::size_t>(row) * window.width + column] = (source[column] >> 24) != 0 ? 1 : 0;
        }
        window.mask = std::move(mask);
    }
    return window;
}

} // namespace

void Graphics_layer::draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>&,
    const std::shared_ptr<Display_properties>& display)
{
    if (device == nullptr || display == nullptr)
        return;
    const Layer_change_scope scope(shared_from_this());
    if (!scope.attached() || !is_visible_at_scale(display->scale))
        return;
    if (!m_hardware_ready) {
        m_draw_thread.store(std::this_thread::get_id());
        m_wp_device = device;
        init_graphics_hardware_resources(device);
        m_hardware_ready = true;
    }
    const float opacity = effective_opacity();
    if (!effective_visible() || !(opacity > 0))
        return;

    const std::lock_guard lock(m_graphics_mutex);
    if (m_sp_graphic_buffer == nullptr)
        return;
    auto& state = *device->device_state();
    std::shared_ptr<HAL::Offscreen_buffer> offscreen;
    if (opacity < 1) {
        // Drawn once at full strength, then laid over the frame translucent:
        // overlapping graphics do not show through each other.
        offscreen = scope.map()->offscreen_buffer();
        if (offscreen == nullptr || !offscreen->prepare(device, display->width, display->height))
            return;
    }
    state.set_blend_function(one, one_minus_source_alpha, one, offscreen ? one : one_minus_source_alpha);
    const auto visitor = Sequence_draw_visitor::create(-1, device, display);
    m_sp_graphic_buffer->draw(device, visitor, false);
    if (offscreen) {
        offscreen->end_drawing(device);
        state.set_blend_function(source_alpha, one_minus_source_alpha, one, one_minus_source_alpha);
        offscreen->finish(device, opacity);
        state.set_blend_function(one, one_minus_source_alpha, one, one_minus_source_alpha);
        ++m_offscreen_draws;
    }
    drain_requests(
        m_render_queue, true, [&](Hit_test_request_details& request) { pixel_pick_(request, device, display); });
}

void Graphics_layer::release_graphics_hardware_resources()
{
    const std::lock_guard lock(m_graphics_mutex);
    if (m_sp_graphic_buffer != nullptr)
        m_sp_graphic_buffer->release_graphics_hardware_resources();
    m_hardware_ready = false;
}

namespace {

// A culled pick of the candidates' sequences, which the graphics hold
// while the caller holds the graphics mutex.
std::shared_ptr<Sequence_pick_visitor> culled_pick(const std::vector<const Footprint_index::Entry*>& candidates,
    const std::shared_ptr<HAL::Device>& device, const Display_properties& display)
{
    Culled_pick_visitor::Sequences sequences;
    sequences.reserve(candidates.size());
    for (const auto* candidate : candidates) {
        const auto* graphic = dynamic_cast<const Graphic_2D*>(candidate->graphic);
        const auto* drawn = graphic != nullptr ? graphic->sequences().get() : nullptr;
        for (std::size_t i = 0; drawn != nullptr && i < drawn->size(); ++i)
            sequences.push_back(&drawn->at(i));
    }
    return Culled_pick_visitor::create(device, display.clone(), sequences);
}

// The pick ids the visitor reads in the window after drawing the buffer.
std::vector<std::uint64_t> drawn_ids(Graphic_buffer& buffer, const std::shared_ptr<Sequence_pick_visitor>& visitor,
    const Pick_window& window, const std::shared_ptr<HAL::Device>& device)
{
    visitor->set_pick_request(window.centre.x, window.centre.y, window.width, window.height, window.mask);
    buffer.draw(device, visitor, false);
    return visitor->results();
}

bool ranks_above(const Footprint_index::Entry& a, const Footprint_index::Entry& b)
{
    return a.draw_order != b.draw_order ? a.draw_order > b.draw_order : a.id > b.id;
}

} // namespace

const Footprint_index::Entry* Graphics_layer::topmost_shape_hit_(
    Pick_helper& helper, const std::vector<const Footprint_index::Entry*>& candidates) const
{
    const auto& symbols = m_footprints.symbols();
    const Footprint_index::Entry* topmost = nullptr;
    for (const auto* candidate : candidates) {
        if (!candidate->point || !candidate->visible || candidate->symbol < 0
            || (topmost != nullptr && !ranks_above(*candidate, *topmost)))
            continue;
        const auto* footprint
            = helper.marker_footprint(candidate->angle, symbols[static_cast<std::size_t>(candidate->symbol)]);
        const auto& envelope = m_footprints.envelope(*candidate);
        if (footprint != nullptr && footprint->meets({ envelope.xmin, envelope.ymin }))
            topmost = candidate;
    }
    return topmost;
}

void Graphics_layer::pixel_pick_(Hit_test_request_details& request, const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<Display_properties>& display) const
{
    if (m_sp_graphic_buffer == nullptr)
        return;
    const auto window = pick_window(request.query, *display);
    if (!window)
        return;
    // The graphics whose symbols can reach the window are found as the
    // footprint test finds them, two pixels wider for the pixels the window
    // reads whole. A view that wraps round draws copies the footprints do
    // not follow: there, and for a pick that names no area, all is drawn.
    Pick_helper helper = footprint_pick_helper_(request.query, display);
    const bool wraps = display->wrap_around && display->world_width > 0;
    std::vector<std::uint64_t> ids;
    if (wraps || helper.world_copy_window(0).is_empty() || !(display->resolution > 0)) {
        ids = drawn_ids(*m_sp_graphic_buffer, Sequence_pick_visitor::create(device, display->clone()), *window, device);
    } else {
        const auto candidates = footprint_candidates_(helper, 2 * display->resolution);
        // One result is the topmost graphic with a pixel in the window, and
        // a graphic's pixels are the same whatever is drawn beneath it (the
        // buffer draws by draw order, then id). So the candidates ranked at
        // or above the topmost one whose shape surely meets the pick are
        // drawn first: when any of them shows, none left out can outrank
        // it; only when none does is everything drawn.
        if (request.max_results == 1) {
            if (const auto* sure = topmost_shape_hit_(helper, candidates)) {
                std::vector<const Footprint_index::Entry*> above;
                for (const auto* candidate : candidates) {
                    if (candidate == sure || ranks_above(*candidate, *sure))
                        above.push_back(candidate);
                }
                ids = drawn_ids(*m_sp_graphic_buffer, culled_pick(above, device, *display), *window, device);
            }
        }
        if (ids.empty())
            ids = drawn_ids(*m_sp_graphic_buffer, culled_pick(candidates, device, *display), *window, device);
    }

    std::vector<Ranked_hit> hits;
    for (const std::uint64_t id : ids) {
        const auto graphic = find_graphic_(static_cast<std::int32_t>(id));
        // Ids the layer no longer holds count as the lowest.
        hits.push_back({ graphic ? graphic->draw_order() : std::numeric_limits<std::int32_t>::min(),
            static_cast<std::int32_t>(id) });
    }
    const std::size_t kept = request.limit(hits.size());
    auto ranked = topmost_ids(hits, kept);
    if (!ranked.empty())
        request.results = std::move(ranked);
}

} // namespace Vexa_runtimecore::Map_renderer
