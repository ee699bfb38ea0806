// The first projection through a shared projected system runs its set-up
// once, and every thread sees the finished coefficient block.

#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include "plate_carree_double.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace pe_projcs_thread_test {

TEST(Pe_projcs_threads, eight_threads_share_one_fresh_system)
{
    constexpr int thread_count = 8;
    constexpr int rounds = 50;
    for (int round = 0; round < rounds; ++round) {
        pe_projcs* system = plate_carree_double::system(15.0, 500.0, 0.0);
        ASSERT_NE(system, nullptr);
        const int calls_before = plate_carree_double::setup_calls;
        std::atomic<int> waiting { thread_count };
        std::atomic<int> wrong { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < thread_count; ++t) {
            threads.emplace_back([&, t] {
                --waiting;
                while (waiting.load() > 0)
                    std::this_thread::yield();
                double points[] = { 15.0 + t, 0.0, 15.0, 10.0 };
                // The block holds the central meridian: a half-written block
                // would show as a wrong x.
                if (pe_projcs_forward_points(system, 2, points) != 2 || points[0] < 500.0 || points[2] != 500.0)
                    ++wrong;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(plate_carree_double::setup_calls, calls_before + 1);
        EXPECT_EQ(pe_projcs_setup_state(system), PE_SETUP_READY);
        pe_projcs_free(system);
    }
}

} // namespace pe_projcs_thread_test
