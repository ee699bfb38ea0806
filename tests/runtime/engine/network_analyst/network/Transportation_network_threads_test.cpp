/*
 * Lets eight threads ask one shared network for its source tables at the same time, then checks on
 * the main thread that they all received the same table objects and matching ids.
 */
#include "network_fixture.h"

#include "network_analyst/network/Transportation_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Transportation_network_threads_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

TEST(Transportation_network_threads, fills_the_source_tables_once)
{
    network_fixture::City city = network_fixture::make_city("threads");
    const auto network = Gdb::open_transportation_network(city.database, "City_ND");
    constexpr int thread_count = 8;
    // The outer vectors get their full size before any thread starts, and each thread appends only
    // to its own element, so the results need no lock.
    std::vector<std::vector<std::shared_ptr<Gdb::Table>>> seen(thread_count);
    std::vector<std::vector<std::int64_t>> ids(thread_count);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            // Threads wait here until all have started, so that the first lookups overlap.
            while (ready < thread_count)
                std::this_thread::yield();
            for (std::int32_t source = 0; source < 5; ++source) {
                // Thread 3 asks for 3, 4, 0, 1, 2. Threads 0 and 5 both begin with source 0, so
                // the same table and different ones are requested at once.
                const std::int32_t s = (source + t) % 5;
                seen[t].push_back(network->get_table_for_source(s));
                ids[t].push_back(network->get_table_id_for_source(s));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < thread_count; ++t) {
        for (std::int32_t i = 0; i < 5; ++i) {
            // The same formula recovers which source entry i of thread t belongs to.
            const std::int32_t s = (i + t) % 5;
            EXPECT_EQ(seen[t][i], network->get_table_for_source(s));
            EXPECT_EQ(ids[t][i], seen[t][i]->definition().dsid());
        }
    }
}

} // namespace Transportation_network_threads_test
