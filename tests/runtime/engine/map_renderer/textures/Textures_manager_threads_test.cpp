/*
 * Runs one Textures_manager from several threads and checks that a key never ends up with two
 * glyphs. The first test forces two threads into the rasterising callback together, then reads the
 * placement of a later glyph to see how much room was used. The second mixes glyph lookups, line
 * textures and updates on eight threads and compares what each was handed. Results are compared
 * only after every thread is joined, so the tests need no lock of their own.
 */
#include "map_renderer/textures/Textures_manager.h"

#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"

#include "mosaic_images.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Textures_manager_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Bytes 4 and 5 hold the low and high byte of n, so 300 gives 44 and 1, and keys stay distinct for
// n from 0 to 65535.
Glyph_key symbol_key(int n)
{
    Glyph_key key {};
    key[0] = 7;
    key[4] = static_cast<std::uint8_t>(n);
    key[5] = static_cast<std::uint8_t>(n >> 8);
    return key;
}

// Both threads rasterise (neither holds the lock meanwhile); the first
// placement wins and the other is handed the same glyph, in one cell.
TEST(Textures_manager_threads, two_threads_asking_for_one_new_key_get_the_same_glyph)
{
    auto manager = Textures_manager::create();
    manager->init();
    std::atomic<int> rasterising { 0 };
    const auto rasterize = [&](std::shared_ptr<Texture_glyph>& glyph) {
        ++rasterising;
        // Each callback waits until the other has started. If the manager held its lock here, the
        // second could not start; the deadline then lets the test fail on the count instead of
        // hanging.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (rasterising.load() < 2 && std::chrono::steady_clock::now() < give_up)
            std::this_thread::yield();
        glyph = Texture_glyph::from_box({}, 0, 0, 10, 10, 0, 0, 10, 10);
        return solid_image(10, 10);
    };
    std::shared_ptr<Texture_glyph> got[2];
    std::thread first([&] { got[0] = manager->rasterized_glyph(false, 0, symbol_key(1), rasterize); });
    std::thread second([&] { got[1] = manager->rasterized_glyph(false, 0, symbol_key(1), rasterize); });
    first.join();
    second.join();
    EXPECT_EQ(rasterising.load(), 2);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    const auto mosaic = manager->mosaics().front();
    EXPECT_EQ(mosaic->glyph_count(), 1u);
    // Only one cell was used: the next glyph takes the second.
    const auto next = manager->rasterized_glyph(false, 0, symbol_key(2), [](std::shared_ptr<Texture_glyph>& glyph) {
        glyph = Texture_glyph::from_box({}, 0, 0, 10, 10, 0, 0, 10, 10);
        return solid_image(10, 10);
    });
    // Holds when s_left is 20/2048; a second cell spent on the losing image would push this glyph
    // further along.
    EXPECT_EQ(next->s_left * 2048 + 2, 22);
}

// Many threads asking for cached and new keys, removing and updating, all
// at once: every key resolves to one glyph while it stays.
TEST(Textures_manager_threads, lookups_placements_and_updates_run_together)
{
    auto manager = Textures_manager::create();
    manager->init();
    constexpr int threads = 8;
    constexpr int keys = 64;
    // Sized before the threads start, so each worker appends to its own inner vector and the outer
    // one never reallocates.
    std::vector<std::vector<std::shared_ptr<Texture_glyph>>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round)
                for (int k = 0; k < keys; ++k) {
                    auto glyph = manager->rasterized_glyph(
                        round % 2 == 0, 0, symbol_key(k), [](std::shared_ptr<Texture_glyph>& made) {
                            made = Texture_glyph::from_box({}, 0, 0, 6, 6, 0, 0, 6, 6);
                            return solid_image(6, 6);
                        });
                    // Only the last round is recorded, in key order, so the vectors can be
                    // compared element by element, by pointer.
                    if (round == 3)
                        seen[t].push_back(glyph);
                    // 5 and 4 share no factor, so the 64 keys run through all 20 pairs of
                    // arguments.
                    manager->line_texture(static_cast<float>(k % 5), k % 4);
                    if (t == 0 && k % 16 == 0)
                        manager->update_textures(nullptr);
                }
        });
    for (auto& worker : workers)
        worker.join();
    for (int t = 1; t < threads; ++t)
        EXPECT_EQ(seen[t], seen[0]) << t;
    EXPECT_EQ(manager->mosaics().front()->glyph_count(), static_cast<std::size_t>(keys));
}

} // namespace Textures_manager_threads_test
