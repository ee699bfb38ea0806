/*
 * Races four builder threads against one drawing thread on a single shared buffer, then checks the
 * settled state exactly. Builders add a quad, edit it while it may already be in a draw, and take
 * every third one out again. The thread that set up the GL fixture is the one that draws, and it
 * keeps drawing until the builders have counted themselves down. Counts and regions are compared
 * after the joins and one last draw, when nothing can change any more.
 */
#include "map_renderer/sequences/Graphic_buffer.h"

#include "hal/resources/Device.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"

#include "gl_fixture.h"
#include "probe_visitor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Graphic_buffer_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Builders add, edit and remove sequences on their threads while the
// drawing thread draws; once they are done, one more draw leaves exactly the
// sequences they kept, every one placed, and totals that match them.
TEST(Graphic_buffer_threads, edits_from_builders_meet_draws)
{
    Gl_fixture gl(64, 64);
    auto device = HAL::Device::create(1, nullptr);
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    constexpr int builders = 4;
    constexpr int per_builder = 200;
    std::atomic<int> running { builders };
    // One list per builder, sized before any thread starts: each thread appends to its own list,
    // so the test needs no lock here.
    std::vector<std::vector<std::shared_ptr<Point_sequence>>> kept(builders);
    std::vector<std::thread> threads;
    for (int b = 0; b < builders; ++b)
        threads.emplace_back([&, b] {
            for (int i = 0; i < per_builder; ++i) {
                auto sequence = Point_sequence::create(nullptr, i, b, { i, b, 0 }, 0xFF000000u, b * 1000 + i + 1, 1, 0);
                sequence->add_quad({ { 0, 0 }, { 0, 1 }, {}, 0xFFFFFFFFu }, { { 0, 0 }, { 0, 0 }, {}, 0xFFFFFFFFu },
                    { { 0, 0 }, { 1, 1 }, {}, 0xFFFFFFFFu }, { { 0, 0 }, { 1, 0 }, {}, 0xFFFFFFFFu });
                sequence->add_to_buffer(buffer);
                sequence->set_selected(i % 2 == 0);
                sequence->translate_offsets({ 1, 0 });
                // For i from 0 to 199 this removes 67 sequences and keeps 133, so the four
                // builders leave 532 behind.
                if (i % 3 == 0)
                    sequence->remove_from_buffer();
                else
                    kept[static_cast<std::size_t>(b)].push_back(sequence);
            }
            // Counted down after the builder's last edit; the drawing loop ends on zero, and the
            // join still has to follow before the lists are read.
            --running;
        });
    auto visitor = std::make_shared<Probe_visitor>(device, false);
    while (running.load() > 0)
        buffer->draw(device, visitor, true);
    for (auto& thread : threads)
        thread.join();
    buffer->draw(device, visitor, true);

    int expected = 0;
    for (const auto& list : kept) {
        expected += static_cast<int>(list.size());
        for (const auto& sequence : list) {
            // One quad is two triangles, so 6 vertices of 32 bytes, or 192 bytes.
            EXPECT_EQ(sequence->region().size, 6 * 32);
            EXPECT_EQ(sequence->owner(), buffer);
        }
    }
    EXPECT_EQ(buffer->sequence_count(), expected);
    EXPECT_EQ(buffer->total_vertex_bytes(), expected * 6 * 32);
    EXPECT_EQ(visitor->runs()->run_count(), 1);
}

} // namespace Graphic_buffer_threads_test
