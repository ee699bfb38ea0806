/*
 * Replaces the performance counter's source by a tick count that tests move themselves, so time
 * passes exactly and without sleeping.
 */
#pragma once

#include "map_renderer/display/Performance_counter.h"

#include <atomic>
#include <cstdint>

namespace Map_fixtures {

// The graphics clock in microseconds, moved by hand while the fixture lives.
class Manual_clock
{
public:
    Manual_clock()
    {
        now() = 0;
        Vexa_runtimecore::Map_renderer::Performance_counter::set_source(&ticks, 1000000);
    }
    ~Manual_clock() { Vexa_runtimecore::Map_renderer::Performance_counter::reset_source(); }
    Manual_clock(const Manual_clock&) = delete;
    Manual_clock& operator=(const Manual_clock&) = delete;

    // The added half rounds a non-negative step to the nearest tick: 0.0159 s gives 15900 even if
    // the product falls just short.
    void advance_seconds(double seconds) { now() += static_cast<std::int64_t>(seconds * 1e6 + 0.5); }

private:
    // Static because the source is a plain function without an object; clocks share the count,
    // hence the reset on construction.
    static std::atomic<std::int64_t>& now()
    {
        static std::atomic<std::int64_t> microseconds { 0 };
        return microseconds;
    }
    static std::int64_t ticks() { return now().load(); }
};

} // namespace Map_fixtures
