#pragma once

#include <pplx/pplxtasks.h>

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Graphics_layers_test_support {

// The task library's ambient scheduler for a test binary, installed before
// any engine task exists. While held, tasks wait until the test runs them
// on its own thread; otherwise each runs on a thread of its own.
class Held_scheduler final : public pplx::scheduler_interface
{
public:
    static Held_scheduler& instance()
    {
        static const auto scheduler = [] {
            auto made = std::make_shared<Held_scheduler>();
            pplx::set_ambient_scheduler(made);
            return made;
        }();
        return *scheduler;
    }

    void schedule(pplx::TaskProc_t proc, void* param) override
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_holding) {
                m_held.emplace_back(proc, param);
                return;
            }
        }
        std::thread(proc, param).detach();
    }

    void hold(bool holding)
    {
        const std::lock_guard lock(m_mutex);
        m_holding = holding;
    }
    std::size_t held_count()
    {
        const std::lock_guard lock(m_mutex);
        return m_held.size();
    }
    // Runs the oldest held task here; false when none waits.
    bool run_one()
    {
        std::pair<pplx::TaskProc_t, void*> task;
        {
            const std::lock_guard lock(m_mutex);
            if (m_held.empty())
                return false;
            task = m_held.front();
            m_held.pop_front();
        }
        task.first(task.second);
        return true;
    }
    // Runs held tasks, and those they start, until none waits.
    void run_all()
    {
        while (run_one()) { }
    }

private:
    std::mutex m_mutex;
    bool m_holding = false;
    std::deque<std::pair<pplx::TaskProc_t, void*>> m_held;
};

} // namespace Graphics_layers_test_support
