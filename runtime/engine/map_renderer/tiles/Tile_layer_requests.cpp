/*
 * Takes a tile from a cell of the view to an image ready for upload. request_tiles_in_rings enters
 * missing cells in m_pending_tiles, start_request hands them to pplx tasks while slots are free,
 * and run_request fetches one, completes it through process_tile_request_ and passes its slot to a
 * waiting tile. Arrived images move to m_loaded_tiles; failed tiles can leave parent requests in
 * m_queued_requests, which issue_queued_requests turns into pending tiles. m_tiles_mutex guards
 * the tile maps and m_tasks_mutex the task list; where both are held here, m_tiles_mutex is taken
 * first.
 */
#include "map_renderer/tiles/Tile_layer.h"

#include "map_renderer/tiles/crop_tile_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::atomic<std::int32_t>& request_counter()
{
    static std::atomic<std::int32_t> counter { 0 };
    return counter;
}

// The layer and request whose fetch this thread runs, if any: an unbind
// left pending while a fetch used the layer runs on that fetch's own thread
// when the use ends, and must not wait for itself.
thread_local const Tile_layer* running_layer = nullptr;
// Request ids count up from 0, so -1 matches no request.
thread_local std::int32_t running_request_id = -1;

// Holds a layer in use, so that an unbind waits for it, for one scope.
class Layer_use_pin
{
public:
    explicit Layer_use_pin(Layer_2D& layer)
        : m_layer(layer)
        , m_attached(layer.begin_use())
    { }
    ~Layer_use_pin()
    {
        // Only a begin_use that succeeded is answered by an end_use.
        if (m_attached)
            m_layer.end_use();
    }
    // A copy would end the same use a second time.
    Layer_use_pin(const Layer_use_pin&) = delete;
    Layer_use_pin& operator=(const Layer_use_pin&) = delete;
    bool attached() const { return m_attached; }

private:
    Layer_2D& m_layer;
    bool m_attached;
};

// The layer kind of cache tile layers, whose tiles are cut to the full
// extent.
constexpr std::int32_t cache_tile_layer_kind = 0x104;

} // namespace

// fetch_add returns the value before the addition, so the first request gets id 0. The counter is
// shared by all layers, so requests of different layers also differ in id.
Tile_layer::Tile_request::Tile_request(const Tile_key& tile_key)
    : key(tile_key)
    , id(request_counter().fetch_add(1))
{ }

bool Tile_layer::is_running_on_this_thread(std::int32_t request_id) const
{
    return running_layer == this && running_request_id == request_id;
}

std::size_t Tile_layer::concurrency_limit()
{
    // hardware_concurrency may return 0 when the count is unknown. The limit is then 1, since with
    // 0 start_request would refuse every task.
    static const std::size_t limit = std::max(1u, std::thread::hardware_concurrency());
    return limit;
}

void Tile_layer::request_tiles_in_rings(const std::shared_ptr<const Tile_render_properties>& properties)
{
    // Held for the whole pass, because request_tile and queue_request read and change the tile
    // maps without locking them.
    std::lock_guard lock(m_tiles_mutex);
    if (properties->too_coarse)
        return;
    for (const auto& [row, column] : ring_order(properties->range))
        request_tile(properties, row, column);
}

std::map<Tile_key, Tile_layer::Pending_tile>::iterator Tile_layer::find_pending(const Tile_key& key, bool wraps)
{
    auto found = m_pending_tiles.find(key);
    if (found != m_pending_tiles.end() || !wraps)
        return found;
    // With wrapping, two columns can show the same tile: in a world of 4 columns starting at 0,
    // columns -1 and 3 both have wrapped column 3. The scan finds the pending one under its other
    // column, so the tile is not fetched twice. The caller holds m_tiles_mutex.
    return std::find_if(m_pending_tiles.begin(), m_pending_tiles.end(), [&](const auto& entry) {
        return entry.first.level == key.level && entry.first.row == key.row
            && entry.first.wrapped_column == key.wrapped_column;
    });
}

void Tile_layer::request_tile(
    const std::shared_ptr<const Tile_render_properties>& properties, std::int32_t row, std::int32_t column)
{
    if (!properties->range.contains(row, column))
        return;
    std::int32_t wrapped = column;
    if (properties->wraps)
        wrapped = wrapped_column(column, properties->wrap_first_column, properties->wrap_column_count);
    const Tile_key key { properties->level, row, column, wrapped, nullptr };
    if (find_pending(key, properties->wraps) != m_pending_tiles.end() || m_loaded_tiles.count(key) != 0
        || m_drawable_tiles.count(key) != 0)
        return;
    const auto extent = tile_extent(key.level, row, column, wrapped, *properties);
    if (!extent.intersects(properties->view_extent))
        return;
    auto tile = Tile::create(extent, key);
    auto request = std::make_shared<Tile_request>(key);
    // The frame travels with the request so that a fetch thread can later work out the parent's
    // frame from it, without the map. Without a frame no parent is asked for.
    if (m_request_parent_on_missing_tile)
        request->render_properties = properties;
    queue_request(tile, request);
}

void Tile_layer::queue_request(const std::shared_ptr<Tile>& tile, const std::shared_ptr<Tile_request>& request)
{
    tile->set_state(Tile::state_requested);
    request->status = Tile_request::status_not_started;
    // A key already pending keeps its old entry, and the new tile and request are dropped. When no
    // slot is free the result of start_request is ignored on purpose: the entry stays pending with
    // status_not_started, which is what run_request looks for when a task ends.
    if (m_pending_tiles.emplace(tile->key(), Pending_tile { tile, request }).second)
        start_request(request);
}

bool Tile_layer::start_request(const std::shared_ptr<Tile_request>& request)
{
    std::lock_guard lock(m_tasks_mutex);
    if (m_running_tasks.size() >= concurrency_limit())
        return false;
    request->status = Tile_request::status_running;
    // A task that still waits for a worker must not keep the layer alive; run_request takes the
    // strong reference once it runs.
    const std::weak_ptr<Layer_2D> weak_layer = shared_from_this();
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto task = pplx::create_task([weak_layer, request, started]() -> unsigned char {
        started->store(true);
        run_request(weak_layer, request);
        return 0;
    });
    // Still under m_tasks_mutex, so even a task that finishes at once finds its entry in the list
    // when it comes to remove it. Were the entry added after the lock, it could arrive after the
    // removal and occupy a slot for good.
    m_running_tasks.push_back({ request->id, std::move(task), std::move(started) });
    return true;
}

void Tile_layer::run_request(const std::weak_ptr<Layer_2D>& weak_layer, const std::shared_ptr<Tile_request>& request)
{
    const auto locked = weak_layer.lock();
    if (!locked)
        return;
    auto& layer = static_cast<Tile_layer&>(*locked);
    // A cancelled request skips the fetch but still goes on to free its slot and start the next
    // one.
    if (!request->cancelled) {
        running_layer = &layer;
        running_request_id = request->id;
        layer.process_tile_request_(request);
        running_layer = nullptr;
        running_request_id = -1;
    }
    {
        // The task gives up its own slot before it looks for more work; with a full list
        // start_request would otherwise refuse the next tile. The scope also releases this lock
        // before m_tiles_mutex is taken, which keeps the lock order.
        std::lock_guard lock(layer.m_tasks_mutex);
        layer.m_running_tasks.remove_if([&](const Running_task& running) { return running.request_id == request->id; });
    }
    std::lock_guard lock(layer.m_tiles_mutex);
    // One finished task starts one waiting tile, the first in key order, so the number of running
    // tasks stays within the limit.
    for (const auto& [key, pending] : layer.m_pending_tiles) {
        const auto& waiting = pending.second;
        if (!waiting->cancelled && waiting->status == Tile_request::status_not_started) {
            layer.start_request(waiting);
            break;
        }
    }
}

void Tile_layer::process_tile_request_(const std::shared_ptr<Tile_request>& request)
{
    // The layer is pinned to its map, but the map is not held: a fetch
    // thread that held the last reference would destroy the map there,
    // and the map's teardown waits for the very scheduler the fetch runs on.
    // What the fetch needs of the map, its frame brought along.
    Layer_use_pin pin(*this);
    if (!pin.attached())
        return;
    const bool wraps = request->render_properties && request->render_properties->wraps;
    std::shared_ptr<const Tile_render_properties> parent_properties;
    // Level 0 is the coarsest and has no parent. The frame is made before m_tiles_mutex is taken
    // and passed on to request_parent_tiles.
    if (m_request_parent_on_missing_tile && request->status == Tile_request::status_no_image && request->key.level > 0
        && request->render_properties)
        parent_properties = render_properties_at(*request->render_properties, request->key.level - 1);
    std::lock_guard lock(m_tiles_mutex);
    const auto found = find_pending(request->key, wraps);
    // The tile may have left the view during the fetch; cancel_out_of_range has then erased its
    // entry, and the result is dropped.
    if (found == m_pending_tiles.end() || request->cancelled)
        return;
    const auto tile = found->second.first;
    const std::int32_t status = request->status;
    if (status == Tile_request::status_image) {
        // The tile was copied out of the entry above, as erasing makes the iterator invalid. Both
        // maps change under the same lock, so a request pass can't find the key in neither of them
        // and ask for the tile again.
        m_pending_tiles.erase(found);
        if (!request->image)
            return;
        auto image = request->image;
        if (layer_kind() == cache_tile_layer_kind) {
            std::lock_guard scheme_lock(m_scheme_mutex);
            image = crop_tile_image(image, tile->extent(), m_tiling_scheme.full_extent,
                m_tiling_scheme.levels[tile->key().level].inverse_resolution, wraps);
        }
        tile->set_state(Tile::state_image_ready);
        tile->fade().start();
        tile->set_image(std::move(image));
        m_loaded_tiles[tile->key()] = tile;
        mark_changed();
    } else if (status == Tile_request::status_no_image) {
        // The entry is left in m_pending_tiles, so request_tile still finds the key and does not
        // ask again for a tile that failed. It goes when cancel_out_of_range drops it.
        tile->set_state(Tile::state_failed);
        if (parent_properties)
            request_parent_tiles(request, parent_properties);
    } else {
        tile->set_state(Tile::state_failed);
        std::fprintf(stderr, "Tile_layer::process_tile_request_ - tile status = %d.\n", status);
    }
}

void Tile_layer::cancel_out_of_range(const Tile_render_properties& properties)
{
    std::vector<Tile_key> keys;
    {
        std::lock_guard lock(m_tiles_mutex);
        for (auto it = m_pending_tiles.begin(); it != m_pending_tiles.end();) {
            // Tests the tile's own key, not the map's: request_parent_tiles adds child keys to the
            // tile, and a parent outside the range must stay while one of its children lies in it.
            if (properties.in_range(it->second.first->key())) {
                ++it;
                continue;
            }
            keys.push_back(it->first);
            // The running task shares the request, so it sees the flag even after the entry is
            // gone.
            it->second.second->cancelled = true;
            it = m_pending_tiles.erase(it);
        }
    }
    // Called with the lock released, so a subclass may take its own locks or call methods that
    // lock the tile maps.
    if (!keys.empty())
        cancel_requests(keys, false);
}

void Tile_layer::issue_queued_requests()
{
    std::lock_guard lock(m_tiles_mutex);
    // Uses the request's key rather than the map's, since children that failed later were added
    // only to the former.
    for (const auto& [key, request] : m_queued_requests) {
        if (!request->render_properties)
            continue;
        const auto& properties = *request->render_properties;
        auto tile = Tile::create(tile_extent(request->key.level, request->key.row, request->key.column,
                                     request->key.wrapped_column, properties),
            request->key);
        queue_request(tile, request);
    }
    m_queued_requests.clear();
}

void Tile_layer::request_parent_tiles(
    const std::shared_ptr<Tile_request>& failed, const std::shared_ptr<const Tile_render_properties>& parent_properties)
{
    const std::int32_t level = failed->key.level;
    const auto properties = failed->render_properties;
    if (level == 0 || !properties)
        return;
    Geometry::Envelope_2D extent
        = tile_extent(level, failed->key.row, failed->key.column, failed->key.wrapped_column, *properties);
    Geometry::Envelope_2D full_extent;
    Level_of_detail parent_level;
    double origin_x, origin_y;
    {
        std::lock_guard lock(m_scheme_mutex);
        full_extent = m_tiling_scheme.full_extent;
        parent_level = m_tiling_scheme.levels[level - 1];
        origin_x = m_tiling_scheme.origin_x;
        origin_y = m_tiling_scheme.origin_y;
    }
    const double w = properties->world_width;
    // Moves the tile by whole worlds back to the scheme's own copy. With a world 1024 wide and a
    // full extent from -512, a tile at xmin -768 gives floor(-256 / 1024) = -1, a shift of -1024
    // and a new xmin of 256.
    if (properties->wraps && w > 0 && !full_extent.is_empty()) {
        const double shift = std::floor((extent.xmin - full_extent.xmin) / w) * w;
        extent.xmin -= shift;
        extent.xmax -= shift;
    }
    // A tile that reaches beyond the full extent asks for no parent; written as a negation, the
    // test also turns away NaN bounds.
    if (!(extent.xmin >= full_extent.xmin && extent.ymin >= full_extent.ymin && extent.xmax <= full_extent.xmax
            && extent.ymax <= full_extent.ymax))
        return;

    const double sx = parent_level.tile_width_map;
    const double sy = parent_level.tile_height_map;
    std::int32_t left, right, top, bottom;
    // The edges are drawn in by 0.0001 of a parent tile, so that an edge on a parent's border
    // doesn't count as the next cell. With parents 512 wide from origin 0, a child from 256 to 512
    // gives columns 0 and 0; without the inset the right edge would give 1. Rows are counted
    // downwards from origin_y.
    if (!tile_index((extent.xmin + 0.0001 * sx - origin_x) / sx, left)
        || !tile_index((extent.xmax - 0.0001 * sx - origin_x) / sx, right)
        || !tile_index((origin_y - (extent.ymax - 0.0001 * sy)) / sy, top)
        || !tile_index((origin_y - (extent.ymin + 0.0001 * sy)) / sy, bottom))
        return;
    const std::pair<std::int32_t, std::int32_t> corners[]
        = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
    // Lies outside the parent frame's range, so a first corner within that range is not taken for
    // a repeat. A child inside a single parent has four equal corners and handles that parent
    // once.
    std::pair<std::int32_t, std::int32_t> previous { parent_properties->range.first_column - 1,
        parent_properties->range.first_row - 1 };
    for (const auto& cell : corners) {
        if (cell == previous)
            continue;
        previous = cell;
        const auto [column, row] = cell;
        std::int32_t wrapped = column;
        if (parent_properties->wraps)
            wrapped
                = wrapped_column(column, parent_properties->wrap_first_column, parent_properties->wrap_column_count);
        Tile_key parent { level - 1, row, column, wrapped, nullptr };
        // A parent that is already queued, pending, loaded or drawable only gains the child key.
        // Four failed children of one new parent thus make one request that carries all four keys.
        const auto queued = m_queued_requests.find(parent);
        if (queued != m_queued_requests.end()) {
            add_child_key(queued->second->key, failed->key);
            continue;
        }
        const auto pending = find_pending(parent, parent_properties->wraps);
        if (pending != m_pending_tiles.end()) {
            pending->second.first->add_child_key(failed->key);
            continue;
        }
        const auto loaded = m_loaded_tiles.find(parent);
        if (loaded != m_loaded_tiles.end()) {
            loaded->second->add_child_key(failed->key);
            continue;
        }
        const auto drawable = m_drawable_tiles.find(parent);
        if (drawable != m_drawable_tiles.end()) {
            drawable->second->add_child_key(failed->key);
            continue;
        }
        // Added before the request copies the key, so the request knows its first child.
        add_child_key(parent, failed->key);
        auto request = std::make_shared<Tile_request>(parent);
        request->render_properties = parent_properties;
        m_queued_requests.emplace(parent, std::move(request));
    }
}

} // namespace Vexa_runtimecore::Map_renderer
