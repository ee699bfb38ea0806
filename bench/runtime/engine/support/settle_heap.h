#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

// glibc keeps small freed chunks unmerged (its fast bins) and merges them all
// at the next large request or large free, whoever makes it. Called while a
// benchmark's timing is paused, after its untimed setup or cleanup has freed
// many objects, it makes that merge happen now: the timed code of one side
// then pays for merging what it freed itself, not what the setup freed.
inline void settle_heap()
{
    // A request above glibc's small sizes (1 KiB) and its per-thread cache
    // merges the fast bins before it is served.
    void* large = std::malloc(4096);
    benchmark::DoNotOptimize(large);
    std::free(large);
}
