// A canvas drawable with more layers than hardware threads: at most that
// many drawing tasks run at once, the others wait in order and run as
// tasks end, and those of a cancelled frame are skipped.

#include "map_renderer/canvas/Canvas_drawable.h"

#include "common/threads/platform_threads.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace Canvas_drawable_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;

// Counts the layers drawing at once; each waits until the test opens the
// gate.
struct Gate
{
    // Guards the counters and the flag while layers draw.
    std::mutex mutex;
    // Serves both directions, telling the test that a count changed and the layers that the gate
    // opened, hence notify_all.
    std::condition_variable changed;
    int running = 0;
    int most = 0;
    // Counted on entry, so it includes layers still held at the gate.
    int drawn = 0;
    // Stays true once set, so layers that start later pass straight through.
    bool open = false;
};

class Gated_layer : public Canvas_layer
{
public:
    explicit Gated_layer(Gate& gate)
        : Canvas_layer(nullptr)
        , gate_(gate)
    {
        set_synchronous(true);
        set_canvas_drawn(true);
    }
    void draw_items(Item::Queue& queue, const Render_properties& properties,
        const std::vector<Envelope_2D>& regions) override
    {
        std::unique_lock lock(gate_.mutex);
        ++gate_.drawn;
        gate_.most = std::max(gate_.most, ++gate_.running);
        gate_.changed.notify_all();
        // Waiting releases the mutex, which lets other layers enter and be counted.
        gate_.changed.wait(lock, [this] { return gate_.open; });
        --gate_.running;
        gate_.changed.notify_all();
        // Unlocked first so that the base drawing can overlap between layers. running has already
        // dropped by now, so a count of 0 does not mean the tasks have ended.
        lock.unlock();
        Canvas_layer::draw_items(queue, properties, regions);
    }

private:
    Gate& gate_;
};

class Test_drawable : public Canvas_drawable
{
public:
    using Canvas_drawable::cancel_requests;
    using Canvas_drawable::wait_for_tasks;
};

struct Many_layers : ::testing::Test
{
    void SetUp() override
    {
        map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
        map->set_size(256, 256);
        {
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(Geometry::Spatial_reference::create_local());
        }
        map->set_extent({ 0, 0, 256, 256 });
        // Three more layers than may draw at once: with 8 processors, 11 layers, of which 8 block
        // at the gate and 3 wait.
        for (int i = 0; i < limit + 3; ++i) {
            auto layer = std::make_shared<Gated_layer>(gate);
            ASSERT_TRUE(layer->bind(map));
            ASSERT_TRUE(layer->begin_use());
            drawable->add_layer(layer);
            layers.push_back(layer);
        }
        // The first update only marks the layers pending; the second draws.
        const Display_properties display = *map->display_properties();
        drawable->update(display);
        drawable->update(display);
        std::unique_lock lock(gate.mutex);
        // Each test therefore starts with the full number of tasks held at the gate and the
        // surplus not yet begun.
        gate.changed.wait(lock, [this] { return gate.running == limit; });
    }
    void TearDown() override
    {
        drawable.reset();
        for (const auto& layer : layers)
            layer->unbind(true);
    }
    void open_gate()
    {
        // Set under the mutex, so a layer between testing the flag and going to sleep cannot miss
        // the wake-up.
        std::lock_guard lock(gate.mutex);
        gate.open = true;
        gate.changed.notify_all();
    }
    const int limit = Common::processor_count();
    // Declared before the drawable and the layers, so it is destroyed after them; the layers hold
    // a reference to it.
    Gate gate;
    std::shared_ptr<Map> map;
    std::shared_ptr<Test_drawable> drawable = std::make_shared<Test_drawable>();
    std::vector<std::shared_ptr<Gated_layer>> layers;
};

TEST_F(Many_layers, the_surplus_waits_for_a_free_task_and_then_draws)
{
    EXPECT_EQ(gate.drawn, limit);
    EXPECT_TRUE(drawable->has_active_request());
    open_gate();
    {
        std::unique_lock lock(gate.mutex);
        // Both conditions are needed: running can touch 0 between tasks, and drawn reaches its
        // total while layers are still inside.
        gate.changed.wait(lock, [this] { return gate.drawn == limit + 3 && gate.running == 0; });
    }
    drawable->wait_for_tasks();
    EXPECT_EQ(gate.drawn, limit + 3);
    // The peak shows that the surplus took over freed places and did not run on top of the limit.
    EXPECT_EQ(gate.most, limit);
    EXPECT_FALSE(drawable->has_active_request());
}

TEST_F(Many_layers, waiting_requests_of_a_cancelled_frame_are_skipped)
{
    // Cancelled while the gate is shut; opened first, the gate could let surplus layers draw
    // before the cancellation.
    drawable->cancel_requests({});
    open_gate();
    drawable->wait_for_tasks();
    // The layers already drawing finish, but the three waiting ones do not enter draw_items.
    EXPECT_EQ(gate.drawn, limit);
    EXPECT_FALSE(drawable->has_active_request());
}

} // namespace Canvas_drawable_threads_test
