#include "map_renderer/tiles/Service_tile_layer.h"

#include "fixture_tile_layer.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace Service_tile_layer_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
using Call = std::tuple<std::int32_t, std::int32_t, std::int32_t>; // level, column, row

// Only records; the owner's thread answers later.
struct Queueing_callback : Service_tile_layer::Tile_request_callback
{
    void request_tile(std::int32_t level, std::int32_t column, std::int32_t row) override
    {
        std::lock_guard lock(mutex);
        queued.emplace_back(level, column, row);
        ++requests;
    }
    void cancel_tile(std::int32_t, std::int32_t, std::int32_t) override { }

    std::vector<Call> take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(queued, {});
    }

    std::mutex mutex;
    std::vector<Call> queued;
    std::atomic<int> requests { 0 };
};

// The owner answers from its own thread while the layer's workers keep
// asking: even columns with a tile, odd ones with bytes that do not decode.
// Every cell is asked for once; the decoded ones load, the others fail and
// are not asked again.
TEST(Service_tile_layer_threads, answers_from_the_owner_thread_load_or_fail_each_tile_once)
{
    const auto callback = std::make_shared<Queueing_callback>();
    const auto layer = Service_tile_layer::create(nullptr, callback);
    const std::array<double, 4> extent { 0, 8192 - 256, 256, 8192 };
    const std::array<double, 2> scales { 2000, 1000 };
    const std::array<double, 2> resolutions { 2, 1 };
    ASSERT_TRUE(layer->initialize(Geometry::Spatial_reference::create(3857), 0, 8192, extent.data(), scales.data(),
        resolutions.data(), 2, 96, 16, 16));
    const auto map = map_with(layer, 64, 32, { 0, 8160, 64, 8192 });

    Kit::Bitmap bitmap;
    bitmap.allocate(16, 16);
    bitmap.erase(Kit::argb(255, 10, 20, 30));
    const auto png = Kit::encode_png(bitmap);
    const std::vector<std::uint8_t> garbage { 0x89, 'P', 'N', 'G', 0, 1 };
    std::atomic<bool> done { false };
    std::atomic<int> answered { 0 };
    std::thread owner([&] {
        while (!done) {
            for (const auto& [level, column, row] : callback->take()) {
                const auto& bytes = column % 2 == 0 ? png : garbage;
                layer->set_tile(level, column, row, bytes.data(), static_cast<std::int64_t>(bytes.size()));
                ++answered;
            }
            std::this_thread::yield();
        }
    });
    std::shared_ptr<Drawable::Render_properties> properties;
    layer->prepare(properties, map->display_properties());
    const bool settled = eventually([&] {
        const int requests = callback->requests;
        return requests > 0 && answered == requests && layer->queued_keys().empty()
            && layer->loaded_keys().size() + layer->pending_keys().size() == std::size_t(requests);
    });
    done = true;
    owner.join();
    ASSERT_TRUE(settled);

    EXPECT_GE(callback->requests, 8); // the view's four by two cells at least
    EXPECT_FALSE(layer->loaded_keys().empty());
    std::set<Call> requested_once;
    for (const auto& key : layer->loaded_keys()) {
        EXPECT_EQ(key.wrapped_column % 2, 0);
        requested_once.emplace(key.level, key.wrapped_column, key.row);
    }
    for (const auto& key : layer->pending_keys()) {
        EXPECT_EQ(key.wrapped_column % 2, 1); // failed, kept so as not to ask again
        requested_once.emplace(key.level, key.wrapped_column, key.row);
    }
    EXPECT_EQ(requested_once.size(), std::size_t(callback->requests.load()));
}

} // namespace Service_tile_layer_threads_test
