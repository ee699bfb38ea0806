/*
 * Drives one Cache_tile_layer from eight threads at once, each sending 60 requests drawn from five
 * fixed cells, and counts wrong answers in an atomic. Every request belongs to one thread, so the
 * threads share only the layer, the cell list and the counter.
 */
#include "map_renderer/tiles/Cache_tile_layer.h"

#include "generated_compact_cache.h"
#include "hal/kit/Bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace Cache_tile_layer_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;

// Requests arrive on several worker threads at once and share the one open
// bundle: each still gets its own tile, across blocks and levels.
TEST(Cache_tile_layer_threads, concurrent_requests_share_the_open_bundle_and_get_their_own_tiles)
{
    const Generated_compact_cache cache("threads", "tpk_stored");
    const auto layer = Cache_tile_layer::create(nullptr);
    layer->initialize(cache.path());
    const std::vector<std::array<int, 3>> cells { { 1, 0, 0 }, { 1, 2, 130 }, { 0, 0, 0 }, { 1, 127, 7 },
        { 1, 0, 24 } };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                // Thread t starts at cell t % 5, so neighbouring threads want different cells at
                // the same step: at i = 0 thread 6 asks for { 1, 2, 130 } and thread 7 for level
                // 0.
                const auto& [level, row, column] = cells[static_cast<std::size_t>(t + i) % cells.size()];
                const auto request
                    = std::make_shared<Tile_layer::Tile_request>(Tile_key { level, row, column, column, nullptr });
                layer->process_tile_request_(request);
                if (request->status != Tile_layer::Tile_request::status_image
                    || request->image->pixel(3, 3) != tile_colour(level, row, column))
                    ++wrong;
            }
        });
    }
    // The lambdas hold layer, cells and wrong by reference, so they must all end before these
    // locals go.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace Cache_tile_layer_threads_test
