// When a feature layer over a feature service asks it for the rows of the
// view: a recording callback sees each request, the throttle's timers run
// on a test clock.

#include "Cache_fixture.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/map/Map.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace Feature_source_layer_requests_test {

using namespace feature_cache_test;
using Vexa_runtimecore::Geometry::Envelope_2D;

// Time stands still on this clock, so whether a frame makes a request depends on the frames the
// test shows and not on how fast it runs.
std::int64_t fixed_ticks()
{
    return 5000;
}

// The requests come from background queries while the test waits on its own thread, so the list of
// calls is guarded by the mutex.
struct Recording_callback : Mr::Feature_source_layer::Request_data_callback
{
    struct Call
    {
        std::deque<std::int64_t> ids;
        Envelope_2D extent;
        double scale;
    };
    // The arguments are copied, as the test reads them after this call has returned.
    void request(const std::deque<std::int64_t>& ids, const Envelope_2D& extent, double scale) override
    {
        std::lock_guard lock(mutex);
        calls.push_back({ ids, extent, scale });
        arrived.notify_all();
    }
    // The calls once there are n of them (at most a few seconds' wait).
    std::vector<Call> wait_for(std::size_t n)
    {
        // Gives back a copy made under the lock. If fewer calls come within five seconds it
        // returns those it has, so a test checks the size before it uses an index.
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(5), [&] { return calls.size() >= n; });
        return calls;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Call> calls;
};

// Points at 10, 30, ..., 190 on the diagonal; the view shows 0 to 100.
struct Data_requests : ::testing::Test
{
    void SetUp() override
    {
        // The clock is global to the process: set first here and put back last in TearDown.
        Mr::Performance_counter::set_source(&fixed_ticks, 1000);
        source = cache->add_feature_source(parsed(point_layer_json("Points",
                                               R"(,"drawingInfo":{"renderer":{"type":"simple","symbol":)"
                                               R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[1,2,3,255],"size":4}}})")),
            0);
        // Row i lies at 10 + 20 * i, so row 4 at 90 is the last one in the first view and row 5 at
        // 110 is just outside it.
        for (int i = 0; i < 10; ++i)
            ids.push_back(source->add_row(point_row(10 + 20 * i, 10 + 20 * i, "p"), true));
        layer->initialize(source, nullptr);
        layer->set_request_callback(callback);
        map->set_size(256, 256);
        {
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(source->spatial_reference());
        }
        view({ 0, 0, 100, 100 });
        ASSERT_TRUE(layer->bind(map));
    }
    void TearDown() override
    {
        // Waits for the answer to every request that requested() counted, so that no query is
        // still on its way when the layer is unbound.
        callback->wait_for(expected_calls);
        layer->unbind(true);
        Mr::Performance_counter::reset_source();
    }
    void view(const Envelope_2D& extent) { map->set_extent(extent); }
    Mr::Display_properties frame() { return *map->display_properties(); }
    // Runs the frame's check; true when it made a request.
    bool requested(const Mr::Display_properties& display)
    {
        const double before = callback->last_request_scale;
        const Envelope_2D extent = callback->last_requested_extent;
        layer->prepare(display);
        const double after = callback->last_request_scale;
        // NaN is not equal to itself, so two NaN scales have to be treated as the same explicitly;
        // otherwise a frame without a request would look like one with.
        const bool same_scale = before == after || (std::isnan(before) && std::isnan(after));
        const bool made = !same_scale || !extent.equals(callback->last_requested_extent);
        expected_calls += made ? 1 : 0;
        return made;
    }
    std::filesystem::path path = geodatabase_test::scratch_path("requests.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Mr::Feature_source_layer> layer = Mr::Feature_source_layer::create(nullptr);
    std::shared_ptr<Mr::Map> map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    std::shared_ptr<Recording_callback> callback = std::make_shared<Recording_callback>();
    std::vector<std::int64_t> ids;
    std::size_t expected_calls = 0;
};

TEST_F(Data_requests, the_first_view_asks_for_its_rows_and_the_same_view_again_asks_nothing)
{
    ASSERT_TRUE(requested(frame()));
    const auto calls = callback->wait_for(1);
    ASSERT_EQ(calls.size(), 1u);
    // The view grown by the symbols: the rows at 10 to 90.
    EXPECT_EQ(calls[0].ids, (std::deque<std::int64_t>(ids.begin(), ids.begin() + 5)));
    EXPECT_TRUE(calls[0].extent.contains(Envelope_2D(0, 0, 100, 100)));
    // The extent may grow past 100 for the size of the symbols, but must stay short of the next
    // row at 110.
    EXPECT_LT(calls[0].extent.xmax, 110);
    EXPECT_FALSE(requested(frame()));
}

// Each change of view takes two frames. The first still sees a scale other than that of the frame
// before and holds back; the second sees it unchanged and asks.
TEST_F(Data_requests, zooming_in_asks_once_the_zoom_stops_and_zooming_out_past_the_extent_too)
{
    ASSERT_TRUE(requested(frame()));
    view({ 25, 25, 75, 75 });
    // The scale still changes: the request waits.
    EXPECT_FALSE(requested(frame()));
    EXPECT_TRUE(requested(frame()));
    EXPECT_FALSE(requested(frame()));

    view({ 0, 0, 200, 200 });
    EXPECT_FALSE(requested(frame()));
    EXPECT_TRUE(requested(frame()));
    auto calls = callback->wait_for(3);
    ASSERT_EQ(calls.size(), 3u);
    // The background queries may answer in any order.
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.scale < b.scale; });
    // After sorting, the smallest scale is the view from 25 to 75 with the rows at 30, 50 and 70.
    // The largest is the view from 0 to 200 with all ten.
    EXPECT_EQ(calls[0].ids.size(), 3u);
    EXPECT_EQ(calls[2].ids.size(), 10u);
}

TEST_F(Data_requests, a_map_that_animates_holds_the_request_until_it_stops)
{
    // Only this copy of the frame is marked as animating. The map itself is unchanged, so the next
    // frame() is still and makes the request that was held.
    Mr::Display_properties animating = frame();
    animating.animation_count = 1;
    EXPECT_FALSE(requested(animating));
    EXPECT_TRUE(requested(frame()));
}

// Each obstacle is taken away before the next one is set, so every refusal has a single cause.
TEST_F(Data_requests, hidden_transparent_or_unbound_layers_ask_nothing)
{
    layer->set_visible(false);
    EXPECT_FALSE(requested(frame()));
    layer->set_visible(true);
    layer->set_opacity(0);
    EXPECT_FALSE(requested(frame()));
    layer->set_opacity(1);
    layer->unbind(true);
    EXPECT_FALSE(requested(frame()));
    ASSERT_TRUE(layer->bind(map));
    // None of the refused frames counted as a request, so the first frame after binding again
    // still asks for the view.
    EXPECT_TRUE(requested(frame()));
}

} // namespace Feature_source_layer_requests_test
