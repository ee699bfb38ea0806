// The operator factory made by the first of many threads asking at once: a
// case of its own, so that each run starts without a factory.

#include "cim_rasterizer/operators/Carto_operator.h"
#include "cim_rasterizer/operators/Carto_operator_factory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Carto_operator_factory_threads_test {

using namespace Vexa_runtimecore::Cim_rasterizer;

TEST(Carto_operator_factory_threads, threads_asking_at_once_share_one_factory_and_operator)
{
    constexpr int thread_count = 8;
    std::vector<std::shared_ptr<Carto_operator_factory>> factories(thread_count);
    std::vector<std::shared_ptr<Carto_operator>> dashes(thread_count);
    std::atomic<int> waiting { thread_count };
    std::vector<std::thread> threads;
    for (int i = 0; i < thread_count; ++i)
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            factories[std::size_t(i)] = Carto_operator_factory::instance();
            dashes[std::size_t(i)] = factories[std::size_t(i)]->get_operator(5);
        });
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < thread_count; ++i) {
        EXPECT_EQ(factories[std::size_t(i)], factories[0]);
        EXPECT_EQ(dashes[std::size_t(i)], dashes[0]);
    }
    EXPECT_EQ(factories[0], Carto_operator_factory::instance());
}

} // namespace Carto_operator_factory_threads_test
