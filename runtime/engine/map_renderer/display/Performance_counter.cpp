/*
 * Reads time through a replaceable function and its tick rate, kept in two process-wide atomics
 * that set_source and reset_source exchange.
 */
#include "map_renderer/display/Performance_counter.h"

#include <atomic>
#include <chrono>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::int64_t steady_clock_ticks()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// A period of 1/1000000000 second gives 1000000000 ticks per second.
constexpr std::int64_t steady_clock_frequency
    = std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;

// Constant-initialised; replaced only by tests.
std::atomic<Performance_counter::Ticks_function> counter_source { &steady_clock_ticks };
std::atomic<std::int64_t> counter_frequency { steady_clock_frequency };

} // namespace

std::int64_t Performance_counter::ticks()
{
    return counter_source.load(std::memory_order_acquire)();
}

std::int64_t Performance_counter::frequency()
{
    return counter_frequency.load(std::memory_order_acquire);
}

void Performance_counter::set_source(Ticks_function ticks_function, std::int64_t ticks_per_second)
{
    // Falling back to the steady clock keeps ticks from calling null and seconds from dividing by
    // 0.
    if (!ticks_function || ticks_per_second <= 0)
        return reset_source();
    // The rate goes first: a thread that loads the new function with acquire then also sees the
    // new rate in a later load.
    counter_frequency.store(ticks_per_second, std::memory_order_release);
    counter_source.store(ticks_function, std::memory_order_release);
}

void Performance_counter::reset_source()
{
    counter_frequency.store(steady_clock_frequency, std::memory_order_release);
    counter_source.store(&steady_clock_ticks, std::memory_order_release);
}

} // namespace Vexa_runtimecore::Map_renderer
