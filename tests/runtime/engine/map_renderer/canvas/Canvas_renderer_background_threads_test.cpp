/*
 * Runs background drawing end to end: the layer produces items on the calling thread while a
 * scheduler task draws them and returns them to a pool of limited size. The producer can finish a
 * long stream only if the task keeps giving items back, even after a cancel or a failure. Finished
 * pictures go through the request's sandwich, which has a slot for each layer, and reach the
 * recording renderer from the task. Tests therefore poll for results after draw_in_background
 * returns, and the state shared between the threads is atomic or locked.
 */
#include "map_renderer/canvas/Canvas_renderer.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"
#include "common/threads/Scheduler_registry.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/canvas/Item_queue.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/symbols/Simple_line_symbol.h"

#include "support/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Canvas_renderer_background_threads_test {

using test_support::eventually;

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace std::chrono_literals;
using Geometry::Envelope_2D;
using Request = Canvas_layer::Render_properties;

// Stands in for the clock in microseconds. It is atomic because the producer advances it while the
// drawing task may be reading it.
std::atomic<std::int64_t> now_us { 0 };
std::int64_t ticks()
{
    return now_us.load();
}

// Horizontal red lines at map y = 15 - i of a 32 × 32 view over (-16, -16,
// 16, 16), produced for a background task; `each` runs before every item.
class Lines_layer : public Canvas_layer
{
public:
    Lines_layer()
        : Canvas_layer(nullptr)
    { }

    void draw_items_in_background(Item::Queue& queue, const Render_properties& request) override
    {
        for (int i = 0; i < lines; ++i) {
            // The hook runs before acquire, while the producer holds no item. A hook that waits
            // for the whole pool to be free would otherwise wait for the very item its own caller
            // holds.
            if (each)
                each(i, queue);
            auto line = std::make_shared<Geometry::Polyline>();
            // Map y 15.5 - i is the centre of pixel row i, as the frame's top edge lies at 16. At
            // 96 DPI a width of 0.75 points is one pixel, so each line fills exactly one row.
            line->start_path(-100, 15.5 - i);
            line->line_to(100, 15.5 - i);
            const auto item = queue.acquire();
            // The renderer does not fill these in for a background item; the producer copies them
            // from the request's first extent.
            item->offset = request.extents.front().offset;
            item->extent = request.extents.front().envelope;
            item->geometry = line;
            item->symbol
                = std::make_shared<Simple_line_symbol>(Color(255, 0, 0, 255), 0.75f, Simple_line_symbol::solid);
            queue.submit(item);
        }
        // An item submitted without geometry marks the end of the stream.
        queue.submit(queue.acquire());
        // Set last, so it proves that the producer got through every acquire without being stuck
        // on an empty pool.
        produced = true;
    }
    Envelope_2D symbol_extent() const override
    {
        // The throw strikes in the drawing task and not in the producer, which goes on submitting
        // items.
        if (fail)
            throw Common::Internal_error_exception("symbol extent unavailable");
        return Canvas_layer::symbol_extent();
    }

    int lines = 30;
    bool fail = false;
    std::function<void(int, Item::Queue&)> each;
    std::atomic<bool> produced { false };
};

// Keeps every hand-over in order of arrival, marking whether it was a whole image or a partial
// update. The lock is needed because hand-overs come from the task while the test reads.
class Recording_renderer : public Canvas_renderer
{
public:
    struct Shown
    {
        std::shared_ptr<Kit::Bitmap> image;
        bool partial;
        std::int32_t unfinished;
    };
    // Returns a copy, so the caller can look through it while further hand-overs arrive. The
    // bitmaps themselves are shared, not copied.
    std::vector<Shown> shown() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

protected:
    void set_image(const std::shared_ptr<Kit::Bitmap>& image, const Envelope_2D&) override
    {
        std::lock_guard lock(m_mutex);
        m_shown.push_back({ image, false, 0 });
    }
    void update_image_parts(const std::shared_ptr<Kit::Bitmap>& image, const Envelope_2D&,
        const std::vector<Envelope_2D>&, std::int32_t unfinished, double) override
    {
        std::lock_guard lock(m_mutex);
        m_shown.push_back({ image, true, unfinished });
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Shown> m_shown;
};

std::shared_ptr<Request> frame(std::size_t layers, bool partial = false)
{
    auto request = Request::create();
    request->width = 32;
    request->height = 32;
    request->resolution = 1;
    request->half_size = { 16, 16 };
    request->reference_offset = { 0, 0 };
    request->image_extent = { -16, -16, 16, 16 };
    request->extents.push_back({ request->image_extent, { 0, 0 } });
    request->dirty_list.push_back(request->image_extent);
    request->partial_update = partial;
    // One slot for each layer. The frame completes when all of them are finished, so a test that
    // wants it to stay open asks for more layers than it draws.
    request->sandwich = std::make_shared<Request::Image_sandwich>(32, 32, layers);
    return request;
}

int alpha(const Kit::Bitmap& bitmap, int x, int y)
{
    return bitmap.pixels()[(y * bitmap.width() + x) * 4 + 3];
}

// The rows of column 5 that are opaque.
int opaque_rows(const Kit::Bitmap& bitmap)
{
    int rows = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        rows += alpha(bitmap, 5, y) == 255;
    return rows;
}

struct Background : ::testing::Test
{
    // The tasks run on the engine's schedulers, which live while a map does:
    // held here as a map holds them, so that a map made and gone earlier in
    // the process leaves them armed.
    void SetUp() override
    {
        Common::initialize_schedulers();
        // The row counts below rely on 96 DPI, where 0.75 points make one pixel.
        HAL::set_display_dpi(96, 72);
    }
    void TearDown() override
    {
        // Puts the real clock back here rather than in the test, so that it also happens when an
        // assertion ends the test early.
        Performance_counter::reset_source();
        Common::release_schedulers();
    }
    Canvas_renderer::Draw_request request_for(std::shared_ptr<Request> properties, std::int32_t index = 0)
    {
        return { std::move(properties), renderer, layer, index };
    }
    std::shared_ptr<Recording_renderer> renderer = std::make_shared<Recording_renderer>();
    std::shared_ptr<Lines_layer> layer = std::make_shared<Lines_layer>();
};

TEST_F(Background, a_stream_longer_than_the_pool_is_drawn_and_completes_the_frame)
{
    // Thirty lines and the end mark are 31 items against a pool of 20, so the producer must wait
    // for the task to free some.
    const auto properties = frame(1);
    renderer->draw_in_background(request_for(properties));
    EXPECT_TRUE(layer->produced) << "the producer ran on the calling thread and was never left waiting";
    // The producer is done when the call returns, but the task may still be drawing, so the state
    // is polled. The image is then read without another wait, which means it must be handed over
    // before the state turns complete.
    ASSERT_TRUE(eventually([&] { return properties->state() == Request::state_complete; }));
    const auto shown = renderer->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].partial);
    // Thirty one-pixel lines from the top row down.
    EXPECT_EQ(opaque_rows(*shown[0].image), 30);
    EXPECT_EQ(alpha(*shown[0].image, 5, 0), 255);
    EXPECT_EQ(alpha(*shown[0].image, 5, 30), 0);

    // Drawn once: a second start is refused.
    renderer->draw_in_background(request_for(properties));
    EXPECT_EQ(renderer->shown().size(), 1u);
}

TEST_F(Background, bad_requests_are_refused_before_the_task_starts)
{
    const auto properties = frame(1);
    properties->width = 0;
    try {
        renderer->draw_in_background(request_for(properties));
        ADD_FAILURE() << "drawn at width 0";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "Invalid bitmap dimensions.");
    }
    // The exception reaches the caller directly and the layer was never asked for items.
    EXPECT_FALSE(layer->produced);
    layer.reset();
    try {
        renderer->draw_in_background({ frame(1), renderer, {}, 0 });
        ADD_FAILURE() << "drawn without a layer";
    } catch (const Common::Null_value_exception& e) {
        EXPECT_EQ(e.message(), "Canvas layer is null.");
    }
}

TEST_F(Background, a_progressive_layer_shows_a_snapshot_after_half_a_second)
{
    // A million ticks a second makes the counter's unit a microsecond, matching the fake clock.
    Performance_counter::set_source(&ticks, 1000000);
    layer->set_progressive(true);
    layer->lines = 3;
    // Each item waits until the task drew the one before; the clock moves
    // 0.6 s before the second.
    layer->each = [](int i, Canvas_layer::Item::Queue& queue) {
        auto& items = dynamic_cast<Item_queue&>(queue);
        if (i > 0) {
            // All items being free again is the sign that the task has drawn the previous one.
            ASSERT_TRUE(eventually([&] { return items.free_items() == Item_queue::pool_size; }));
        }
        if (i == 1)
            now_us += 600000;
    };
    // A second layer still draws: only a progressive layer shows anything.
    const auto properties = frame(2, true);
    renderer->draw_in_background(request_for(properties));
    ASSERT_TRUE(eventually([&] { return renderer->shown().size() == 2; }));
    const auto shown = renderer->shown();
    EXPECT_TRUE(shown[0].partial);
    EXPECT_EQ(shown[0].unfinished, 2) << "both slots were unfinished at the snapshot";
    // Read after the third line was drawn, so this also shows that the snapshot is a bitmap of its
    // own and not the one still being drawn into.
    EXPECT_EQ(opaque_rows(*shown[0].image), 2) << "the snapshot holds the lines drawn by then";
    EXPECT_EQ(opaque_rows(*shown[1].image), 3);
    EXPECT_TRUE(properties->sandwich->slot(1).skip_next) << "the other layer's next snapshot is not shown";
    // Slot 1 was never drawn, which keeps the frame open.
    EXPECT_NE(properties->state(), Request::state_complete);
}

TEST_F(Background, a_canceled_stream_is_drained_and_hands_nothing_over)
{
    const auto properties = frame(1);
    layer->lines = 100;
    // Cancels in mid-stream. The remaining 90 lines are still more than the pool holds, so the
    // producer finishes only if the task goes on returning items without drawing them.
    layer->each = [&](int i, Canvas_layer::Item::Queue&) {
        if (i == 10)
            properties->cancel();
    };
    renderer->draw_in_background(request_for(properties));
    EXPECT_TRUE(layer->produced);
    // Nothing signals that a hand-over will not come, so the test gives the task a moment before
    // checking.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(renderer->shown().empty());
    EXPECT_EQ(properties->state(), Request::state_canceled);
    EXPECT_FALSE(properties->sandwich->slot(0).merged);
}

#ifdef NDEBUG
// Atomic because the handler is called from the failing task while the test polls the count.
std::atomic<int> reports { 0 };
void count_report(std::string_view)
{
    ++reports;
}

TEST_F(Background, a_failing_task_cancels_opens_the_pool_and_finishes_its_slot_empty)
{
    reports = 0;
    Common::set_internal_error_handler(count_report);
    layer->fail = true;
    layer->lines = 100;
    const auto properties = frame(1);
    renderer->draw_in_background(request_for(properties));
    // 100 items against a pool of 20: the producer gets through only
    // because the failed task opened the pool again.
    EXPECT_TRUE(layer->produced);
    // The checks below follow without another wait, so the task has to cancel the request and
    // finish its slot before it reports.
    ASSERT_TRUE(eventually([&] { return reports.load() == 1; }));
    Common::set_internal_error_handler(nullptr);
    EXPECT_EQ(properties->state(), Request::state_canceled);
    // Unlike a canceled stream, which leaves its slot unmerged, a failed task marks the slot as
    // finished.
    EXPECT_TRUE(properties->sandwich->slot(0).merged);
    EXPECT_TRUE(renderer->shown().empty());
}
#endif

} // namespace Canvas_renderer_background_threads_test
