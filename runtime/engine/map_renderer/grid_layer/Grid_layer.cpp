/*
 * Runs a coordinate grid's levels through frames in two stages. prepare asks the renderers for new
 * lines and labels and parks the results in pending_; draw later moves them into the levels'
 * graphic buffers and draws those. The first prepare of a visible grid attaches the renderers to
 * the map's spatial reference and makes the buffers, and unbinding undoes that. mutex_ guards the
 * levels, the pending sequences and the attached flag, which both stages share.
 */
#include "map_renderer/grid_layer/Grid_layer.h"

#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/device/display_dpi.h"
#include "hal/resources/Device.h"
#include "hal/targets/Offscreen_buffer.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grid_drawing/Grid_render_data.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_renderers.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/shaders/Sequence_draw_visitor.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Sort orders of a level's sequences: finer levels below coarser ones.
constexpr std::int32_t level_orders = 1000000;
// Blend factors of the device's render state.
constexpr HAL::Render_state::Blend_factor blend_one = 1;
constexpr HAL::Render_state::Blend_factor blend_source_alpha = 4;
constexpr HAL::Render_state::Blend_factor blend_one_minus_source_alpha = 5;

} // namespace

std::shared_ptr<Grid_layer> Grid_layer::create(
    std::int32_t type, const std::vector<Grid_level_properties>& supplied, std::int32_t level_count)
{
    auto renderers = make_grid_renderers(type, supplied, level_count);
    if (renderers.empty())
        return nullptr;
    return std::make_shared<Grid_layer>(std::move(renderers));
}

Grid_layer::Grid_layer(std::vector<std::shared_ptr<Grid_renderer>> renderers)
    : Layer_2D(nullptr, layer_kind_grid)
{
    // The buffers stay null until attach_levels makes them, because they need the map's vector
    // pipeline.
    for (auto& renderer : renderers)
        levels_.push_back({ std::move(renderer), nullptr, nullptr, false });
    // The map's first prepare hands the new grid to a frame.
    mark_changed();
}

Grid_layer::~Grid_layer() = default;

void Grid_layer::set_options(const Grid_options& options)
{
    std::lock_guard lock(mutex_);
    for (const Level& level : levels_)
        level.renderer->set_options(options);
}

std::vector<std::shared_ptr<Grid_renderer>> Grid_layer::renderers() const
{
    std::lock_guard lock(mutex_);
    // The list is a copy, so a caller can walk it without the lock, but the renderers in it are
    // still shared with the layer.
    std::vector<std::shared_ptr<Grid_renderer>> result;
    for (const Level& level : levels_)
        result.push_back(level.renderer);
    return result;
}

// prepare and draw call this while they hold mutex_, so it must not lock it: a std::mutex cannot
// be taken twice by one thread.
bool Grid_layer::is_visible()
{
    return get_map() != nullptr && effective_visible() && effective_opacity() > 0;
}

bool Grid_layer::accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference)
{
    return map_reference != nullptr;
}

// The caller holds mutex_. On failure attached_ stays false, so the next prepare of a visible grid
// tries again.
bool Grid_layer::attach_levels(
    const std::shared_ptr<Map>& map, const std::shared_ptr<Geometry::Spatial_reference>& reference)
{
    if (map == nullptr)
        return false;
    const auto cache = make_projection_cache(reference);
    if (cache == nullptr)
        return false;
    for (Level& level : levels_) {
        level.renderer->attach(cache);
        level.lines = Graphic_buffer::create(map->vector_pipeline(), 0, false);
        level.labels = Graphic_buffer::create(map->vector_pipeline(), 0, false);
        level.initialised = false;
        level.origin_set = false;
    }
    // Sequences still waiting were made for the previous buffers and must not reach the new ones.
    pending_.levels.clear();
    attached_ = true;
    return true;
}

void Grid_layer::on_unbind()
{
    std::lock_guard lock(mutex_);
    for (Level& level : levels_) {
        // Without a cache the renderer's update generates nothing until the layer is attached
        // again.
        level.renderer->attach(nullptr);
        level.lines = nullptr;
        level.labels = nullptr;
    }
    pending_.levels.clear();
    attached_ = false;
}

// Returns whether a new frame is needed. render_properties is replaced only when the levels were
// gone through; the early returns leave it as it was.
bool Grid_layer::prepare(
    std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>& display)
{
    // The map's spatial reference is read before this layer's lock: the map
    // takes its display lock for it, and releases its layers' graphics
    // (this layer's lock) under that lock.
    const auto map = get_map();
    const auto map_reference = map != nullptr ? map->spatial_reference() : nullptr;
    std::lock_guard lock(mutex_);
    if (display == nullptr)
        return false;
    // Read after the display check, so a call without a display leaves the change mark for a later
    // prepare.
    const bool changed = take_changed();
    // Levels hidden while the map animated show again once it stops.
    const bool animating = display->animation_count > 0 || display->interacting;
    const bool animation_ended = last_update_animating_ && !animating;
    last_update_animating_ = animating;
    // A grid just hidden still asks for a frame: the one without it.
    if (!is_visible() || (!attached_ && !attach_levels(map, map_reference)))
        return changed;
    auto frame = std::make_shared<Grid_render_properties>();
    bool regenerated = false;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        Level& level = levels_[i];
        if (!level.origin_set) {
            level.lines->set_origin(display->drawing_origin.x, display->drawing_origin.y);
            level.labels->set_origin(display->drawing_origin.x, display->drawing_origin.y);
            level.origin_set = true;
        }
        const auto lines = Sequence_factory::create(level.lines, -1, display->resolution, 1);
        const auto labels = Sequence_factory::create(level.labels, -1, display->resolution, 1);
        // The first level is the coarsest and gets the highest orders: of three levels the
        // coarsest starts at 3000000 and the finest at 1000000. Labels lie 500000 above their own
        // lines, which still keeps them below the lines of the next coarser level.
        Grid_render_data data(
            lines, labels, HAL::display_dpi(), static_cast<std::int32_t>(levels_.size() - i) * level_orders);
        // Nothing new for this level: its buffers, and anything already pending for it, stay as
        // they are.
        if (!level.renderer->update(*display, data))
            continue;
        regenerated = true;
        // Results are filed under the renderer's name here and in pending_, so the names within
        // one layer must differ.
        auto& sequences = frame->levels[level.renderer->name()];
        sequences.lines_regenerated = data.lines_regenerated;
        sequences.labels_regenerated = data.labels_regenerated;
        sequences.lines = data.line_sequences();
        sequences.labels = data.label_sequences();
        // The newest of each kind waits for the next draw.
        auto& pending = pending_.levels[level.renderer->name()];
        // Lines and labels are replaced separately. If one prepare regenerates lines and the next
        // only labels before any draw, the earlier lines still wait beside the newer labels.
        if (sequences.lines_regenerated) {
            pending.lines_regenerated = true;
            pending.lines = sequences.lines;
        }
        if (sequences.labels_regenerated) {
            pending.labels_regenerated = true;
            pending.labels = sequences.labels;
        }
    }
    render_properties = frame;
    return regenerated || changed || animation_ended;
}

// Draws from pending_ and the level buffers rather than from the render properties passed in, so a
// skipped frame loses nothing.
void Grid_layer::draw(const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<Render_properties>& /*render_properties*/, const std::shared_ptr<Display_properties>& display)
{
    if (device == nullptr || display == nullptr)
        return;
    const auto map = get_map();
    const float opacity = effective_opacity();
    // A translucent grid is drawn whole into the map's offscreen target and
    // composited once, so that crossing lines do not darken each other.
    const std::shared_ptr<HAL::Offscreen_buffer> target
        = map != nullptr && opacity < 1 ? map->offscreen_buffer() : nullptr;
    std::lock_guard lock(mutex_);
    if (!attached_ || !is_visible())
        return;
    auto& state = *device->device_state();
    // If the target cannot be prepared, the grid is drawn directly, like an opaque one.
    const bool offscreen = target != nullptr && target->prepare(device, display->width, display->height);
    state.set_blend_function(
        blend_one, blend_one_minus_source_alpha, blend_one, offscreen ? blend_one : blend_one_minus_source_alpha);
    draw_levels(device, display);
    if (!offscreen)
        return;
    target->end_drawing(device);
    // The composite covers the display's own viewport, so that is set before the target is
    // finished.
    device->rendering_device()->set_viewport(display->viewport_x, display->viewport_y,
        static_cast<unsigned>(display->width), static_cast<unsigned>(display->height));
    state.set_blend_function(blend_source_alpha, blend_one_minus_source_alpha, blend_one, blend_one_minus_source_alpha);
    target->finish(device, opacity);
    // Leaves the same blend function that a direct draw leaves, so both paths hand on equal state.
    state.set_blend_function(blend_one, blend_one_minus_source_alpha, blend_one, blend_one_minus_source_alpha);
}

// The caller holds mutex_ and has checked that the levels are attached, so the buffers exist.
void Grid_layer::draw_levels(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Display_properties>& display)
{
    // On a wrapping map every level holds the lines of the primary world,
    // drawn again in each world copy the view shows.
    const float world_width_pixels = display->wrap_around && display->world_width > 0 && display->resolution > 0
        ? static_cast<float>(display->world_width / display->resolution)
        : -1.0f;
    // The width is -1 when the display does not wrap. Otherwise it is the world's width in pixels:
    // 1000 map units at a resolution of 2 give 500.
    const auto visitor = Sequence_draw_visitor::create(world_width_pixels, device, display);
    // Finest level first: coarser lines and labels lie on top.
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
        if (!level->initialised) {
            // A failure leaves the flag false, so the next draw tries again. Skipping the level
            // before its pending sequences are touched keeps them for that attempt.
            level->initialised = level->lines->initialize(device) && level->labels->initialize(device);
            if (!level->initialised)
                continue;
        }
        if (const auto found = pending_.levels.find(level->renderer->name()); found != pending_.levels.end()) {
            const auto& regenerated = found->second;
            // The old content is cleared first because the new sequences replace it. A regenerated
            // kind without sequences therefore ends up empty, while a kind not regenerated keeps
            // its buffer.
            if (regenerated.lines_regenerated) {
                level->lines->clear();
                for (const auto& sequence : regenerated.lines)
                    sequence->add_to_buffer(level->lines);
            }
            if (regenerated.labels_regenerated) {
                level->labels->clear();
                for (const auto& sequences : regenerated.labels)
                    sequences->add_to_buffer(level->labels);
            }
            // Once moved, the sequences live on in the buffers, and later draws reuse those until
            // the level regenerates.
            pending_.levels.erase(found);
        }
        bool lines = false;
        bool labels = false;
        // Visibility is asked for at draw time, after the buffers are filled, so a level hidden
        // for a while keeps up-to-date buffers to show again.
        level->renderer->shown_at(*display, lines, labels);
        if (lines)
            level->lines->draw(device, visitor, true);
        if (labels)
            level->labels->draw(device, visitor, true);
    }
}

void Grid_layer::release_graphics_hardware_resources()
{
    std::lock_guard lock(mutex_);
    for (Level& level : levels_) {
        // The buffer objects and the attachment stay. Clearing the flag makes the next draw
        // initialise the buffers again with the device it is given.
        if (level.initialised) {
            level.lines->release_graphics_hardware_resources();
            level.labels->release_graphics_hardware_resources();
            level.initialised = false;
        }
    }
}

bool Grid_layer::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>&)
{
    // Nothing to do here, as draw_levels initialises the buffers when it first needs them.
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
