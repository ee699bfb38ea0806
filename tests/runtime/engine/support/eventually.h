#pragma once

// Waiting in a test for what another thread does.

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Polls the condition every millisecond until it holds or the patience runs
// out; whether it held.
inline bool eventually(
    const std::function<bool()>& condition, std::chrono::milliseconds patience = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test_support
