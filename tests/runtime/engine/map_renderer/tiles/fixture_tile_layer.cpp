/*
 * Answers tile requests with generated images or chosen statuses, and builds a map to show them. A
 * request's key is recorded first, then the fetch may block on m_opened, and the finished request
 * goes on to the base class. One mutex guards the current answer, the latch state and the records
 * that tests read back. A latched fetch blocks its calling thread, so the release has to come from
 * another one.
 */
#include "fixture_tile_layer.h"

#include "local_tile_server.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/map/Map.h"

#include "support/eventually.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

Fixture_tile_layer::Fixture_tile_layer(
    std::vector<double> resolutions, int columns, int rows, Answer answer, std::int32_t layer_kind)
    : Tile_layer(nullptr, layer_kind)
    , m_answer(answer)
{
    Tiling_scheme& scheme = tiling_scheme();
    scheme.tile_width = scheme.tile_height = 256;
    scheme.inverse_tile_width = scheme.inverse_tile_height = 1.0 / 256;
    // Side of a level 0 tile in map units: with a first resolution of 2 it is 512, so 3 rows put
    // the origin at y = 1536, the top edge of the full extent.
    const double size = resolutions.empty() ? 256 : 256 * resolutions.front();
    scheme.origin_x = 0;
    scheme.origin_y = rows * size;
    scheme.full_extent = Geometry::Envelope_2D(0, 0, columns * size, rows * size);
    for (std::size_t i = 0; i < resolutions.size(); ++i)
        scheme.add_level(static_cast<std::int32_t>(i), 0, resolutions[i]);
    set_spatial_references(Geometry::Spatial_reference::create(3857));
    set_initialized();
}

std::shared_ptr<Kit::Bitmap> Fixture_tile_layer::image() const
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(256, 256);
    std::fill_n(reinterpret_cast<std::uint32_t*>(bitmap->pixels()), 256 * 256, colour);
    return bitmap;
}

void Fixture_tile_layer::process_tile_request_(const std::shared_ptr<Tile_request>& request)
{
    Answer answer;
    {
        std::unique_lock lock(m_mutex);
        m_fetched.push_back(request->key);
        // Copied under the lock, so a later set_answer does not change a request that is already
        // waiting.
        answer = m_answer;
        if (answer == Answer::latch || answer == Answer::http) {
            // Waiting gives up the mutex, which lets other fetches record their keys and lets the
            // test open the latch. The condition is checked before sleeping too, so a release that
            // came earlier is not missed.
            m_opened.wait(lock, [&] {
                return m_latch_open
                    || std::find(m_released.begin(), m_released.end(), request->key) != m_released.end();
            });
        }
    }
    switch (answer) {
    case Answer::image:
    case Answer::latch:
        request->image = image();
        request->status = Tile_request::status_image;
        break;
    case Answer::no_image:
        request->status = Tile_request::status_no_image;
        break;
    case Answer::other_status:
        request->status = 7;
        break;
    case Answer::never:
        // Returning here skips the base class call at the end, so the request keeps its status and
        // is not handed on.
        return;
    case Answer::http: {
        // A fetch that its layer cancelled meanwhile is not sent.
        if (request->cancelled)
            return;
        const auto& key = request->key;
        const std::string body = http_get(m_http_port,
            "/" + std::to_string(key.level) + "/" + std::to_string(key.row) + "/" + std::to_string(key.wrapped_column));
        if (body.empty()) {
            request->status = Tile_request::status_no_image;
        } else {
            request->image = image();
            request->status = Tile_request::status_image;
        }
        break;
    }
    }
    // Called after the lock's scope has ended, so the base class may call back into methods that
    // take m_mutex.
    Tile_layer::process_tile_request_(request);
}

void Fixture_tile_layer::cancel_requests(const std::vector<Tile_key>& keys, bool reset)
{
    std::lock_guard lock(m_mutex);
    // The call is just recorded: a latched fetch of a cancelled key goes on waiting until it is
    // released.
    m_cancelled.emplace_back(keys, reset);
}

void Fixture_tile_layer::set_answer(Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answer = answer;
}

void Fixture_tile_layer::open_latch()
{
    {
        std::lock_guard lock(m_mutex);
        m_latch_open = true;
    }
    m_opened.notify_all();
}

void Fixture_tile_layer::release_one()
{
    {
        std::lock_guard lock(m_mutex);
        std::vector<Tile_key> waiting;
        for (const auto& key : m_fetched) {
            if (std::find(m_released.begin(), m_released.end(), key) == m_released.end())
                waiting.push_back(key);
        }
        // Released keys stay in the list, so each call moves on to the next smallest: with keys A
        // < B < C fetched, the first call frees A and the second B. A repeated request for A then
        // passes at once.
        if (!waiting.empty())
            m_released.push_back(*std::min_element(waiting.begin(), waiting.end()));
    }
    // Every waiter is woken because each one checks for its own key; waking a single one could
    // pick a fetch whose key was not released.
    m_opened.notify_all();
}

std::vector<Tile_key> Fixture_tile_layer::fetched() const
{
    std::lock_guard lock(m_mutex);
    return m_fetched;
}

std::vector<std::pair<std::vector<Tile_key>, bool>> Fixture_tile_layer::cancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

std::shared_ptr<Map> map_with(
    const std::shared_ptr<Tile_layer>& layer, int width, int height, const Geometry::Envelope_2D& extent)
{
    auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    {
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(Geometry::Spatial_reference::create(3857));
    }
    map->set_size(width, height);
    map->set_extent(extent);
    map->add_layer(layer);
    return map;
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
