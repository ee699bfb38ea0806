/*
 * Chooses the tiles that a view needs and draws those that have arrived. For a frame, prepare
 * picks the level, works out the range of cells, drops what lies outside it and asks for tiles;
 * draw takes the resulting render properties, moves tiles from the loaded to the drawable map as
 * their textures are made, and paints them. m_tiles_mutex guards the tile maps and the flags that
 * go with them, m_scheme_mutex the tiling scheme. A reset is requested through m_reset_requested
 * and carried out by flush, which prepare and the release callbacks call with m_tiles_mutex free.
 */
#include "map_renderer/tiles/Tile_layer.h"

#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture.h"
#include "hal/targets/Offscreen_buffer.h"
#include "hal/targets/Tex_quad_shader_program.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Above this many times the coarsest resolution the view shows no tiles.
constexpr double too_coarse_factor = 4;
constexpr HAL::Render_state::Blend_factor source_alpha_factor = 4;
constexpr HAL::Render_state::Blend_factor one_factor = 1;
constexpr HAL::Render_state::Blend_factor one_minus_source_alpha_factor = 5;

// The cells of the current level that a tile covers: its own, or those of
// the children it stands in for, recursively.
void mark_cells(const Tile_key& key, const Tile_layer::Tile_render_properties& properties, std::vector<bool>& covered)
{
    const Tile_range& range = properties.range;
    // covered is laid out row by row and must have been sized from this same range. With rows 10
    // to 11 and columns 5 to 7 there are 3 columns, so row 11, column 6 is cell 1 * 3 + 1 = 4.
    const std::int32_t columns = range.last_column - range.first_column + 1;
    if (key.level == properties.level) {
        if (range.contains(key.row, key.column))
            covered[static_cast<std::size_t>(key.row - range.first_row) * columns + (key.column - range.first_column)]
                = true;
        return;
    }
    // A tile of another level with no children marks nothing, even if it lies under the view.
    if (key.child_keys) {
        for (const Tile_key& child : *key.child_keys)
            mark_cells(child, properties, covered);
    }
}

// A copy of the key with copies of its child lists, which the tiles mutex
// guards in the layer's own keys.
Tile_key detached(const Tile_key& key)
{
    // This copy still shares the child list with the original, so the list is replaced below;
    // otherwise a reader without the lock could walk a vector that add_child_key is growing.
    Tile_key copy = key;
    if (key.child_keys) {
        copy.child_keys = std::make_shared<std::vector<Tile_key>>();
        for (const Tile_key& child : *key.child_keys)
            copy.child_keys->push_back(detached(child));
    }
    return copy;
}

std::vector<Tile_key> detached_keys(const std::map<Tile_key, std::shared_ptr<Tile>>& tiles)
{
    std::vector<Tile_key> keys;
    // The tile's own key is read, not the map's: a child list first created on the tile's key
    // after the map's copy was made is missing from that copy.
    for (const auto& [key, tile] : tiles)
        keys.push_back(detached(tile->key()));
    return keys;
}

} // namespace

Tile_layer::Tile_render_properties::Tile_render_properties(std::int32_t level_index, bool coarse)
    : level(level_index)
    , too_coarse(coarse)
{ }

bool Tile_layer::Tile_render_properties::in_range(const Tile_key& key) const
{
    // A coarser tile is in range when some tile it stands in for, at whatever depth, is. Without
    // children a tile of another level is out of range, and draw_tiles can then use it only as a
    // fallback.
    if (key.level == level && range.contains(key.row, key.column))
        return true;
    if (key.child_keys) {
        for (const Tile_key& child : *key.child_keys) {
            if (in_range(child))
                return true;
        }
    }
    return false;
}

Tile_layer::Tile_layer(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t layer_kind)
    : Layer_2D(std::move(callback), layer_kind)
{
    m_refresh_timers.enabled = true;
}

Tile_layer::~Tile_layer()
{
    release_graphics_hardware_resources();
}

// A negative answer means that no level fits, and prepare then stops.
std::int32_t Tile_layer::select_level(const Display_properties& display)
{
    std::lock_guard lock(m_scheme_mutex);
    return m_tiling_scheme.select_level(
        display.resolution, display_dpi(), display.inches_per_unit, dpi(), max_scale(), min_scale());
}

// Does nothing here. flush passes it the keys of the requests it has dropped, after letting go of
// m_tiles_mutex.
void Tile_layer::cancel_requests(const std::vector<Tile_key>&, bool) { }

double Tile_layer::finest_level_resolution() const
{
    std::lock_guard lock(m_scheme_mutex);
    // Levels run from coarsest to finest. With no levels the answer is NaN, for which both < and >
    // are false, so callers have to test for it.
    return m_tiling_scheme.levels.empty() ? std::numeric_limits<double>::quiet_NaN()
                                          : m_tiling_scheme.levels.back().resolution;
}

const Geometry::Envelope_2D* Tile_layer::extent() const
{
    std::lock_guard lock(m_scheme_mutex);
    // The pointer leads into the layer itself and is good only while the layer lives.
    return &m_tiling_scheme.full_extent;
}

bool Tile_layer::is_visible()
{
    return effective_visible() && effective_opacity() > 0;
}

bool Tile_layer::accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference)
{
    return is_spatial_reference_supported(map_reference);
}

bool Tile_layer::is_busy()
{
    std::lock_guard lock(m_tiles_mutex);
    // Both flags come from draw_tiles: the layer is busy until a draw has found each cell of the
    // view covered and no tile in range still fading in.
    return !m_covered || m_fading;
}

void Tile_layer::set_brightness(float brightness)
{
    // Setting the same value again asks for no redraw, so a caller may set it every frame.
    // Contrast and gamma work alike.
    if (brightness != m_brightness) {
        m_brightness = brightness;
        mark_changed();
    }
}

void Tile_layer::set_contrast(float contrast)
{
    if (contrast != m_contrast) {
        m_contrast = contrast;
        mark_changed();
    }
}

void Tile_layer::set_gamma(float gamma)
{
    if (gamma != m_gamma) {
        m_gamma = gamma;
        mark_changed();
    }
}

bool Tile_layer::wraps_now() const
{
    const auto map = get_map();
    return map && map->wrap_around_state() == Map::wrap_around_active;
}

double Tile_layer::world_width() const
{
    const auto map = get_map();
    // Zero stands for no map; prepare checks for a positive width before it divides by it.
    return map ? map->world_width() : 0;
}

std::pair<std::int32_t, std::int32_t> Tile_layer::wrap_columns(std::int32_t level) const
{
    return m_tiling_scheme.wrap_columns(level, world_width());
}

Tile_range Tile_layer::tile_range(
    const Geometry::Envelope_2D& extent, std::int32_t level, const Tile_render_properties& properties) const
{
    return m_tiling_scheme.tile_range(extent, level, properties.wraps);
}

Geometry::Envelope_2D Tile_layer::tile_extent(std::int32_t level, std::int32_t row, std::int32_t column,
    std::int32_t wrapped, const Tile_render_properties& properties) const
{
    return m_tiling_scheme.tile_extent(level, row, column, wrapped, properties.wraps, properties.wrap_first_column,
        properties.wrap_column_count, properties.world_width);
}

std::shared_ptr<Tile_layer::Tile_render_properties> Tile_layer::make_render_properties(
    const Geometry::Envelope_2D& extent, std::int32_t level, bool too_coarse) const
{
    const auto map = get_map();
    if (!map)
        return nullptr;
    // A carrier for the view and the map's wrap state only; its range stays unset.
    // render_properties_at copies what it needs from it and works out the range for the level it
    // is given, so one frame can serve several levels.
    Tile_render_properties frame(level, too_coarse);
    frame.view_extent = extent;
    frame.wraps = map->wrap_around_state() == Map::wrap_around_active;
    if (frame.wraps)
        frame.world_width = map->world_width();
    return render_properties_at(frame, level);
}

std::shared_ptr<Tile_layer::Tile_render_properties> Tile_layer::render_properties_at(
    const Tile_render_properties& frame, std::int32_t level) const
{
    if (level < 0 || level >= static_cast<std::int32_t>(m_tiling_scheme.levels.size()))
        return nullptr;
    auto properties = std::make_shared<Tile_render_properties>(level, frame.too_coarse);
    properties->view_extent = frame.view_extent;
    properties->invalid = false;
    properties->wraps = frame.wraps;
    if (properties->wraps) {
        properties->world_width = frame.world_width;
        const auto [first, last] = m_tiling_scheme.wrap_columns(level, properties->world_width);
        properties->wrap_first_column = first;
        properties->wrap_last_column = last;
        // Both ends count: columns 0 to 7 make 8.
        properties->wrap_column_count = last - first + 1;
    }
    // This has to come after wraps is set, because tile_range reads it from the properties.
    properties->range = tile_range(frame.view_extent, level, *properties);
    return properties;
}

bool Tile_layer::prepare(
    std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>& display)
{
    // shared_from_this throws unless a shared_ptr already owns the layer.
    Layer_change_scope scope(shared_from_this());
    if (!scope.attached() || !initialized() || !display)
        return false;
    const bool was_dirty = take_changed();
    // A layer that has just gone out of view still reports its change, so that the map can redraw
    // without it.
    if (!visible() || !is_visible_at_scale(display->scale))
        return was_dirty;
    issue_queued_requests();

    bool needs;
    {
        std::lock_guard lock(m_tiles_mutex);
        needs = m_fading || display->view_unchanged || display->dirty || was_dirty;
    }
    // flush stands first so that || cannot skip it, and outside the lock because it takes
    // m_tiles_mutex itself.
    needs = flush() || needs;
    // While the display changes, the refresh timers space out the request
    // passes so that navigation does not flood the fetch queue.
    Refresh_view_state view_state;
    view_state.count = display->animation_count;
    view_state.flag_one = display->dirty;
    view_state.flag_two = display->time_extent_changed;
    view_state.flag_three = display->interacting;
    bool request_now;
    {
        std::lock_guard lock(m_tiles_mutex);
        // Answer 2 puts the pass off and notes it in m_refresh_pending. Answer 3 makes a pass at
        // once. Answer 1 makes one only after a flush, when the tile maps have been emptied, and
        // otherwise leaves a noted pass waiting. The remaining answers make up for a noted pass.
        // Whichever way a pass comes about, it clears both flags.
        switch (m_refresh_timers.decide(view_state, was_dirty, m_time_aware)) {
        case 2:
            m_refresh_pending = true;
            request_now = false;
            break;
        case 3:
            request_now = true;
            break;
        case 1:
            request_now = m_flushed;
            break;
        default:
            request_now = m_refresh_pending || m_flushed;
            break;
        }
        if (request_now) {
            m_refresh_pending = false;
            m_flushed = false;
            needs = true;
        } else if (!needs && m_loaded_tiles.empty()) {
            // Nothing to request, upload or redraw, so the work on level and range is saved.
            return false;
        }
    }

    const std::int32_t level = select_level(*display);
    if (level < 0)
        return false;
    bool too_coarse;
    Geometry::Envelope_2D view;
    Geometry::Envelope_2D full_extent;
    {
        std::lock_guard lock(m_scheme_mutex);
        // With a coarsest resolution of 100, a view at 400 still shows tiles and one at 401 does
        // not. The level stays valid; draw_tiles drops its tiles on this flag.
        too_coarse = display->resolution > too_coarse_factor * m_tiling_scheme.levels[0].resolution;
        const auto bounds = display->visible_bounds();
        const Level_of_detail& lod = m_tiling_scheme.levels[level];
        // The view grows by one tile on each side, so tiles just off screen are requested and kept
        // before a pan reaches them. A visible x from 0 to 1000 with tiles 256 wide becomes -256
        // to 1256.
        view = Geometry::Envelope_2D(bounds.first.x - lod.tile_width_map, bounds.first.y - lod.tile_height_map,
            bounds.second.x + lod.tile_width_map, bounds.second.y + lod.tile_height_map);
        full_extent = m_tiling_scheme.full_extent;
    }
    if (!full_extent.is_empty()) {
        // Only x wraps around, so y is cut to the layer's extent in either case.
        view.ymin = std::max(view.ymin, full_extent.ymin);
        view.ymax = std::min(view.ymax, full_extent.ymax);
        const bool wraps = wraps_now();
        const double w = world_width();
        if (!wraps) {
            view.xmin = std::max(view.xmin, full_extent.xmin);
            view.xmax = std::min(view.xmax, full_extent.xmax);
        } else if (w > 0 && std::fabs(w - full_extent.get_width()) / w > 1e-6) {
            // The layer is narrower or wider than the world, so the view is cut to the copy of the
            // extent that it meets. With w = 360, an extent from 10 to 50 and a view from 380 to
            // 420, the shift is floor(370 / 360) * 360 = 360, the copy runs from 370 to 410 and
            // the view becomes 380 to 410. An extent as wide as the world leaves x uncut.
            Geometry::Envelope_2D copy = full_extent;
            const double shift = std::floor((view.xmin - copy.xmin) / w) * w;
            copy.xmin += shift;
            copy.xmax += shift;
            if (!copy.intersects(view)) {
                // The view may begin past the end of this copy yet reach the next. In the same
                // example a view from 350 to 400 gives shift 0 and misses 10 to 50, but meets 370
                // to 410.
                copy.xmin += w;
                copy.xmax += w;
            }
            if (!copy.intersects(view)) {
                // The next copy misses as well, so the first one is restored.
                copy.xmin -= w;
                copy.xmax -= w;
            }
            view.xmin = std::max(view.xmin, copy.xmin);
            view.xmax = std::min(view.xmax, copy.xmax);
        }
    }

    // The scheme is fixed once the layer is initialized; making the
    // properties asks the map, so no lock of the layer is held for it.
    const auto properties = make_render_properties(view, level, too_coarse);
    if (!properties)
        return false;
    cancel_out_of_range(*properties);
    if (request_now)
        request_tiles_in_rings(properties);
    {
        std::lock_guard lock(m_tiles_mutex);
        // Tiles that arrived for an earlier view go before they can cost an upload.
        for (auto it = m_loaded_tiles.begin(); it != m_loaded_tiles.end();) {
            if (properties->in_range(it->second->key()))
                ++it;
            else
                it = m_loaded_tiles.erase(it);
        }
        // A loaded tile gets its texture only in a draw, so one left here calls for a frame.
        needs = needs || !m_loaded_tiles.empty();
    }
    render_properties = std::move(properties);
    return needs;
}

bool Tile_layer::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    // draw calls this each time, so it must be cheap once the renderer exists. After a failed
    // setup the member stays null and the next draw tries again.
    if (m_sp_tile_renderer)
        return true;
    auto renderer = HAL::Tex_quad_shader_program::create();
    if (!renderer || !renderer->setup(device))
        return false;
    m_sp_tile_renderer = std::move(renderer);
    return true;
}

void Tile_layer::draw(const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>& display)
{
    Layer_change_scope scope(shared_from_this());
    // The cast gives null both for missing properties and for those of another layer kind, and the
    // test below covers the two together.
    const auto* properties = dynamic_cast<const Tile_render_properties*>(render_properties.get());
    if (!scope.attached() || !properties || !display || !effective_visible() || effective_opacity() <= 0
        || !is_visible_at_scale(display->scale) || properties->invalid)
        return;
    if (!init_graphics_hardware_resources(device))
        return;
    auto& modifiers = m_sp_tile_renderer->modifiers();
    modifiers.set_brightness(m_brightness);
    modifiers.set_contrast(m_contrast);
    modifiers.set_gamma(m_gamma);
    draw_tiles(device, *properties, *display);
}

void Tile_layer::draw_tiles(const std::shared_ptr<HAL::Device>& device, const Tile_render_properties& properties,
    const Display_properties& display)
{
    std::deque<std::shared_ptr<Tile>> current;
    std::multimap<std::int32_t, std::shared_ptr<Tile>> fallback;
    {
        // The lock covers the choice of tiles but not the drawing. The two local lists hold shared
        // pointers, so a flush in the meantime cannot destroy a tile that is about to be drawn.
        std::lock_guard lock(m_tiles_mutex);
        std::int32_t uploads = 0;
        for (auto it = m_loaded_tiles.begin(); it != m_loaded_tiles.end();) {
            // Limits the texture work of one frame; zero or less means no limit. With a limit of 4
            // and 10 loaded tiles in range, three draws take 4, 4 and 2, each of the first two
            // asking for another frame through mark_changed below.
            if (m_maximum_uploads_per_draw > 0 && uploads >= m_maximum_uploads_per_draw)
                break;
            // The pointer is copied, because erasing the entry drops the map's own reference. A
            // tile that fails the next test is thus let go without counting as an upload.
            const auto tile = it->second;
            it = m_loaded_tiles.erase(it);
            if (properties.in_range(tile->key()) && !properties.too_coarse) {
                // The answer is not needed: a tile without a texture still becomes drawable and
                // covers its cells, so the layer does not stay busy over it, and draw_one passes
                // over it.
                tile->create_texture(device);
                m_drawable_tiles[tile->key()] = tile;
                ++uploads;
            }
        }
        if (!m_loaded_tiles.empty())
            mark_changed();

        if (m_drawable_tiles.empty()) {
            m_fading = false;
        } else {
            for (auto it = m_drawable_tiles.begin(); it != m_drawable_tiles.end();) {
                // Tiles outside the range survive this as long as they touch the view, since they
                // may serve as fallback.
                if (it->second->extent().intersects(properties.view_extent))
                    ++it;
                else
                    it = m_drawable_tiles.erase(it);
            }
            if (properties.too_coarse) {
                m_drawable_tiles.clear();
                m_covered = true;
                m_fading = false;
            } else {
                const Tile_range& range = properties.range;
                // An empty range can have its last row below its first; without the lower bound of
                // 0 the cast would turn a negative count into a huge size.
                const auto rows = static_cast<std::size_t>(std::max(range.last_row - range.first_row + 1, 0));
                const auto columns = static_cast<std::size_t>(std::max(range.last_column - range.first_column + 1, 0));
                std::vector<bool> cells(rows * columns, false);
                bool fading = false;
                for (const auto& [key, tile] : m_drawable_tiles) {
                    if (!properties.in_range(tile->key()))
                        continue;
                    tile->fade().update();
                    // Written as a negation so that a NaN opacity counts as fading, which a plain
                    // < 1 would miss.
                    fading = fading || !(tile->fade().opacity() >= 1.0f);
                    if (tile->key().level == properties.level)
                        current.push_back(tile);
                    else
                        current.push_front(tile);
                    mark_cells(tile->key(), properties, cells);
                }
                // True also when there are no cells.
                const bool all_covered = std::all_of(cells.begin(), cells.end(), [](bool cell) { return cell; });
                if (all_covered && !fading) {
                    // The tiles in range now hide what lies beneath them, so the leftovers of
                    // other levels can go. Removing them sooner would open holes while new tiles
                    // are missing or still translucent.
                    for (auto it = m_drawable_tiles.begin(); it != m_drawable_tiles.end();) {
                        if (properties.in_range(it->second->key()))
                            ++it;
                        else
                            it = m_drawable_tiles.erase(it);
                    }
                } else {
                    for (const auto& [key, tile] : m_drawable_tiles) {
                        tile->fade().update();
                        // The multimap sorts by level, so finer fallback tiles are painted over
                        // coarser ones.
                        if (!properties.in_range(tile->key()))
                            fallback.emplace(tile->key().level, tile);
                    }
                }
                m_covered = all_covered;
                m_fading = fading;
            }
        }
    }
    if (current.empty() && fallback.empty())
        return;

    Display_properties drawn = display;
    const auto [low, high] = display.visible_bounds();
    const double w = display.world_width;
    if (display.wrap_around && w > 0) {
        const double centre_x = (low.x + high.x) / 2;
        // Counts the whole worlds between the one centred on x = 0 and the one holding the middle
        // of the view. With w = 360, a middle at 400 gives floor(580 / 360) = 1 and moves the
        // origin by 360; a middle at 100 gives 0.
        const double n = std::floor((w / 2 + centre_x) / w);
        drawn.drawing_origin.x += n * w;
    }
    const auto matrix = drawn.world_view_matrix();
    // The matrix and the quad corners must use this same shifted origin, or the tiles would land
    // whole worlds away.
    const Geometry::Point_2D origin = drawn.drawing_origin;

    const float alpha = effective_opacity();
    const auto map = get_map();
    // A translucent layer is first painted opaque into a buffer and then blended once. Drawn
    // directly at opacity 0.5, two overlapping tiles would add up to 0.75 and the overlap would
    // show. Without a buffer nothing is drawn.
    const std::shared_ptr<HAL::Offscreen_buffer> offscreen = alpha < 1 && map ? map->offscreen_buffer() : nullptr;
    if (alpha < 1 && !offscreen)
        return;
    const bool bound = offscreen && offscreen->prepare(device, display.width, display.height);
    // If the buffer could not be prepared, the tiles carry the layer's opacity themselves.
    const float drawn_alpha = bound ? 1.0f : alpha;
    auto& state = *device->device_state();
    state.set_blend_function(source_alpha_factor, one_minus_source_alpha_factor, one_factor,
        offscreen ? one_factor : one_minus_source_alpha_factor);
    m_sp_tile_renderer->begin(device, matrix.data(), drawn_alpha);
    const auto draw_one = [&](const Tile& tile) {
        if (tile.state() != Tile::state_texture_ready || !tile.texture())
            return;
        const auto& e = tile.extent();
        const HAL::Tex_quad_shader_program::Corners corners { { { e.xmin - origin.x, e.ymin - origin.y },
            { e.xmin - origin.x, e.ymax - origin.y }, { e.xmax - origin.x, e.ymin - origin.y },
            { e.xmax - origin.x, e.ymax - origin.y } } };
        const float fade = tile.fade().opacity();
        // A NaN opacity draws the tile in full instead of passing NaN on to the shader.
        m_sp_tile_renderer->draw_quad(device, tile.texture(), 1, &corners, std::isnan(fade) ? 1.0f : fade);
    };
    // Fallback tiles come first so that the tiles in range cover them.
    for (const auto& [level, tile] : fallback)
        draw_one(*tile);
    for (const auto& tile : current)
        draw_one(*tile);
    if (bound) {
        offscreen->end_drawing(device);
        // The blend function is set back before finish, which is handed the opacity that the tiles
        // were drawn without.
        state.set_blend_function(
            source_alpha_factor, one_minus_source_alpha_factor, one_factor, one_minus_source_alpha_factor);
        offscreen->finish(device, alpha);
    }
}

bool Tile_layer::flush()
{
    std::vector<Tile_key> keys;
    {
        std::lock_guard lock(m_tiles_mutex);
        if (!m_reset_requested)
            return false;
        m_reset_requested = false;
        for (const auto& [key, pending] : m_pending_tiles) {
            keys.push_back(key);
            // The request may have other holders, and the flag tells them that its result is no
            // longer wanted.
            pending.second->cancelled = true;
        }
        m_pending_tiles.clear();
        m_loaded_tiles.clear();
        if (const auto map = get_map()) {
            for (const auto& [key, tile] : m_drawable_tiles) {
                // With a map, textures are handed to it for disposal before the tiles go; without
                // one they are simply released along with their tiles.
                if (tile->texture())
                    map->dispose(tile->texture());
            }
        }
        m_drawable_tiles.clear();
    }
    // Called with the mutex released, from keys collected before the maps were cleared.
    cancel_requests(keys, true);
    mark_changed();
    std::lock_guard lock(m_tiles_mutex);
    // Makes the next prepare request tiles anew even when the refresh timers give answer 1.
    m_flushed = true;
    return true;
}

void Tile_layer::wait_for_tasks()
{
    std::vector<pplx::task<unsigned char>> tasks;
    {
        // Tasks are copied out and awaited after the lock is gone, so a task that needs this mutex
        // to finish cannot deadlock with the wait.
        std::lock_guard lock(m_tasks_mutex);
        for (const auto& running : m_running_tasks) {
            // Tasks that have not started are left out, and so is one running on this very thread,
            // which would otherwise wait for itself for ever.
            if (running.started->load() && !is_running_on_this_thread(running.request_id))
                tasks.push_back(running.task);
        }
    }
    for (auto& task : tasks) {
        try {
            // wait rethrows what the task threw; here only its end matters, so the error is
            // dropped and the next task is awaited.
            task.wait();
        } catch (...) { }
    }
}

void Tile_layer::on_unbind()
{
    {
        std::lock_guard lock(m_tiles_mutex);
        // flush does nothing without this flag. Setting it first empties the maps at once instead
        // of at the next prepare.
        m_reset_requested = true;
    }
    flush();
    // Waiting comes after flush, so that requests are already marked as cancelled by then.
    wait_for_tasks();
    if (const auto map = get_map()) {
        if (m_sp_tile_renderer)
            map->dispose(m_sp_tile_renderer);
    }
    m_sp_tile_renderer.reset();
}

void Tile_layer::on_graphics_release()
{
    {
        std::lock_guard lock(m_tiles_mutex);
        // The same reset as in on_unbind, again with the flag set under the lock and flush called
        // outside it.
        m_reset_requested = true;
    }
    flush();
    wait_for_tasks();
}

void Tile_layer::release_graphics_hardware_resources()
{
    // The destructor comes through here too. Unlike flush, this passes nothing to the map and
    // marks no request as cancelled; it just drops the layer's references. The caller must not
    // hold m_tiles_mutex.
    std::lock_guard lock(m_tiles_mutex);
    m_pending_tiles.clear();
    m_loaded_tiles.clear();
    m_drawable_tiles.clear();
    m_sp_tile_renderer.reset();
}

std::vector<Tile_key> Tile_layer::pending_keys() const
{
    std::lock_guard lock(m_tiles_mutex);
    std::vector<Tile_key> keys;
    // A pending entry pairs the tile with its request, and the tile's key is the one that carries
    // the current children.
    for (const auto& [key, pending] : m_pending_tiles)
        keys.push_back(detached(pending.first->key()));
    return keys;
}

std::vector<Tile_key> Tile_layer::loaded_keys() const
{
    std::lock_guard lock(m_tiles_mutex);
    return detached_keys(m_loaded_tiles);
}

std::vector<Tile_key> Tile_layer::drawable_keys() const
{
    std::lock_guard lock(m_tiles_mutex);
    return detached_keys(m_drawable_tiles);
}

std::vector<Tile_key> Tile_layer::queued_keys() const
{
    std::lock_guard lock(m_tiles_mutex);
    std::vector<Tile_key> keys;
    for (const auto& [key, request] : m_queued_requests)
        keys.push_back(detached(request->key));
    return keys;
}

std::shared_ptr<Tile_layer::Tile_request> Tile_layer::pending_request(const Tile_key& key) const
{
    std::lock_guard lock(m_tiles_mutex);
    const auto found = m_pending_tiles.find(key);
    // The request is shared with the layer, so it stays valid after a flush, though then marked as
    // cancelled.
    return found == m_pending_tiles.end() ? nullptr : found->second.second;
}

} // namespace Vexa_runtimecore::Map_renderer
