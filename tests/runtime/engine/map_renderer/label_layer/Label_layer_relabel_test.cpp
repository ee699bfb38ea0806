// When the label layer starts a labeling pass of the real label engine:
// frame by frame on the test clock, with a point source whose every query
// is one pass.

#include "label_layer_fixture.h"

#include "labeling/engine/Label_engine_2D_.h"
#include "map_renderer/labels/Label_extent_2D.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Label_layer_relabel_test {

using namespace label_layer_fixture;

TEST_F(Engine_fed_layer_test, the_first_frame_places_the_labels_and_an_identical_frame_starts_nothing)
{
    add_point(1, 0, 0, "ONE");
    frame(view(0, 0, 10000));
    EXPECT_EQ(pass_count(), 1u);
    ASSERT_EQ(layer->graphic_count(), 1u);
    EXPECT_EQ(layer->graphic_attribute(layer->graphic_ids()[0], "o").to_int32(), 255);

    clock.advance_ms(500);
    frame(view(0, 0, 10000));
    EXPECT_EQ(pass_count(), 1u);
    EXPECT_FALSE(layer->engine()->has_pending_commands());
}

TEST_F(Engine_fed_layer_test, zooming_waits_for_a_stable_frame_and_starts_at_once_when_idle)
{
    add_point(1, 0, 0, "ONE");
    frame(view(0, 0, 10000));
    // Every frame of the zoom has another scale: no pass.
    for (const double scale : { 9000.0, 8000.0, 7000.0 }) {
        clock.advance_ms(20);
        frame(view(0, 0, scale));
    }
    EXPECT_EQ(pass_count(), 1u);
    // A scale within 0.001 counts as stable.
    clock.advance_ms(20);
    frame(view(0, 0, 7000.0005));
    EXPECT_EQ(pass_count(), 2u);
}

// Holds the source's reads while set, once a pass reads a feature.
struct Held_source_test : Engine_fed_layer_test
{
    Held_source_test()
    {
        add_point(1, 0, 0, "ONE");
        add_point(2, 300, 0, "TWO");
        frame(view(0, 0, 10000));
        source->on_feature = [this] {
            if (holding.load())
                gate.wait();
        };
        holding = true;
    }
    // Pans to x and waits until the pass it starts is held.
    void start_held_pass(double x)
    {
        layer->draw(nullptr, nullptr, view(x, 0, 10000));
        while (!gate.waited_at())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void release()
    {
        holding = false;
        gate.open();
    }

    Gate gate;
    std::atomic<bool> holding { false };
};

TEST_F(Held_source_test, a_running_pass_is_followed_150_ms_after_the_extent_began_to_change)
{
    start_held_pass(100);
    // Panned while the pass runs: nothing is queued before 150 ms.
    layer->draw(nullptr, nullptr, view(200, 0, 10000));
    clock.advance_ms(149);
    layer->draw(nullptr, nullptr, view(200, 0, 10000));
    EXPECT_FALSE(layer->engine()->has_pending_commands());
    clock.advance_ms(2);
    layer->draw(nullptr, nullptr, view(200, 0, 10000));
    EXPECT_TRUE(layer->engine()->has_pending_commands());

    // The running task takes the new extent too.
    release();
    layer->wait_for_labeling();
    EXPECT_FALSE(layer->engine()->has_pending_commands());
    EXPECT_EQ(pass_count(), 3u);
    const auto& regions = dynamic_cast<const Mr::Label_extent_2D&>(*source->queries.back().view).regions();
    const auto [low, high] = view(200, 0, 10000)->visible_bounds();
    EXPECT_EQ(regions.region_1.xmin, low.x);
    EXPECT_EQ(regions.region_1.xmax, high.x);
}

TEST_F(Held_source_test, a_layer_destroyed_during_a_pass_waits_for_it_first)
{
    start_held_pass(100);
    std::mutex mutex;
    std::vector<std::string> events;
    source->on_feature = [&] {
        if (holding.load())
            gate.wait();
        const std::lock_guard lock(mutex);
        events.push_back("read");
    };
    std::thread last_owner([&, owned = std::move(layer)]() mutable {
        owned.reset();
        const std::lock_guard lock(mutex);
        events.push_back("destroyed");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(events.empty());
    }
    release();
    last_owner.join();
    // Whatever the pass still did, it did before the layer went.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "destroyed");
}

struct Moving_case
{
    bool interacting;
    bool relabel_while_moving;
    // Milliseconds of panning after which the first pass has started; 0:
    // none before the motion ends.
    double first_pass_after;
};

struct Moving_map : Engine_fed_layer_test, ::testing::WithParamInterface<Moving_case>
{ };

TEST_P(Moving_map, panning_relabels_only_after_the_delay_or_at_the_end)
{
    const Moving_case c = GetParam();
    layer->set_relabel_while_moving(c.relabel_while_moving);
    add_point(1, 0, 0, "ONE");
    frame(view(0, 0, 10000));
    double x = 0;
    double panned = 0;
    const auto moving = [&](double dx) {
        auto display = view(x += dx, 0, 10000);
        display->animation_count = c.interacting ? 0 : 1;
        display->interacting = c.interacting;
        return display;
    };
    // The first frame of the pan starts the dirty time.
    frame(moving(10));
    // Steps of 30 ms keep clear of the delay itself.
    while (panned <= 300) {
        EXPECT_EQ(pass_count(), c.first_pass_after != 0 && panned > c.first_pass_after ? 2u : 1u) << panned;
        clock.advance_ms(30);
        panned += 30;
        frame(moving(10));
    }
    clock.advance_ms(20);
    frame(view(x, 0, 10000));
    EXPECT_EQ(pass_count(), c.first_pass_after != 0 ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Label_layer, Moving_map,
    ::testing::Values(Moving_case { false, true, 200 }, Moving_case { true, true, 200 },
        Moving_case { false, false, 0 }, Moving_case { true, false, 0 }));

} // namespace Label_layer_relabel_test
