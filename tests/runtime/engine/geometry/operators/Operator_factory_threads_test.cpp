#include "geometry/operators/Operator_factory_local.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Operator_factory_threads_test {

using namespace Vexa_runtimecore::Geometry;

// A fresh process of its own: the eight threads make the first request together.
TEST(Operator_factory_threads, racing_first_requests_make_one_factory)
{
    if (run_in_fresh_process())
        return;
    constexpr int threads = 8;
    std::atomic<int> waiting { threads };
    std::vector<const Operator_factory_local*> seen(threads);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&, i] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            seen[i] = Operator_factory_local::get_instance().get();
            // Read the table at once, as a caller would.
            seen[i]->get_operator(Operator_type::Boundary);
        });
    for (auto& t : pool)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (const auto* factory : seen)
        EXPECT_EQ(factory, seen[0]);
}

} // namespace Operator_factory_threads_test
