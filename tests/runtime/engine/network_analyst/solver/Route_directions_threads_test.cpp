// Solves with directions of one route task on two threads at once, one
// with "Minutes" as directions time attribute and one without, so that
// nearly every solve rebuilds the directions style: each gives what the
// same solve gives alone.

#include "network_analyst/solver/directions_route.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Route_directions_threads_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using directions_route::texts;
using Texts = std::vector<std::vector<Na::Directions_string>>;

TEST(Route_directions_threads, two_threads_never_interleave_inside_the_generator)
{
    directions_route::Directions_route fixture("route_directions_threads");
    const std::vector<std::string> times { "Minutes", "" };
    std::vector<Texts> alone;
    for (const std::string& time : times) {
        Na::Route_settings settings = fixture.settings(time);
        alone.push_back(texts(fixture.task.solve(settings)));
    }
    ASSERT_FALSE(alone[0].empty());
    ASSERT_NE(alone[0], alone[1]);

    constexpr int rounds = 20;
    std::vector<std::vector<Texts>> together(times.size());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < times.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round) {
                Na::Route_settings settings = fixture.settings(times[t]);
                together[t].push_back(texts(fixture.task.solve(settings)));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < times.size(); ++t) {
        ASSERT_EQ(together[t].size(), static_cast<std::size_t>(rounds));
        for (const Texts& solved : together[t])
            EXPECT_EQ(solved, alone[t]) << times[t];
    }
}

} // namespace Route_directions_threads_test
