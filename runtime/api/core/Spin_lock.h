#pragma once

#include <atomic>
#include <thread>

namespace VexaRuntimeQt {

// A lock for work of some dozens of nanoseconds that one thread almost
// always takes alone (a position fix from its source). Taking it is one
// atomic exchange and releasing it a plain store, where a mutex pays a
// second atomic exchange to learn whether a sleeper waits. A thread that
// finds it taken yields until it is free: use it only where the holder
// never blocks.
class Spin_lock
{
public:
    void lock() noexcept
    {
        while (m_taken.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }

    void unlock() noexcept { m_taken.clear(std::memory_order_release); }

private:
    std::atomic_flag m_taken = ATOMIC_FLAG_INIT;
};

} // namespace VexaRuntimeQt
