#pragma once

#include <atomic>
#include <thread>
#include <vector>

// Rounds of concurrent readers of one geometry: before round r the calling
// thread runs edit(r) alone (so every cache goes stale), then `readers`
// threads run read(t, r) at the same time; nothing is edited during a round.
// read returns whether it saw what it should. Returns the number of reads
// that did not.
template <typename Edit, typename Read>
int run_reader_rounds(int rounds, int readers, Edit edit, Read read)
{
    std::atomic<int> arrived { 0 };
    std::atomic<int> round { -1 };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < readers; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                while (round.load() < r)
                    std::this_thread::yield();
                if (!read(t, r))
                    wrong.fetch_add(1);
                arrived.fetch_add(1);
            }
        });
    }
    for (int r = 0; r < rounds; ++r) {
        edit(r);
        round.store(r);
        while (arrived.load() < (r + 1) * readers)
            std::this_thread::yield();
    }
    for (auto& thread : threads)
        thread.join();
    return wrong.load();
}
