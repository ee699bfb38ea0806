/*
 * Waits on a detached thread, then runs a callback, with all marks kept under one mutex. Starting
 * sets the marks before the thread exists; the thread drops its running count last. Cancelling
 * waits for that count to reach zero, in place of a join.
 */
#include "map_renderer/graphics_layers/Delayed_call.h"

#include "common/errors/report_internal_error.h"
#include "map_renderer/display/Performance_counter.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>

namespace Vexa_runtimecore::Map_renderer {

Delayed_call::Delayed_call()
    : m_sp_state(std::make_shared<State>())
{ }

Delayed_call::~Delayed_call()
{
    cancel();
}

bool Delayed_call::start(double delay_milliseconds, std::function<void()> callback)
{
    {
        const std::lock_guard lock(m_sp_state->mutex);
        if (m_sp_state->pending || m_sp_state->cancelled)
            return false;
        m_sp_state->pending = true;
        // Counted before the thread exists, so a cancel that comes first still waits for it.
        ++m_sp_state->running;
    }
    const double start = Performance_counter::seconds();
    // The thread shares the state, not this object: its last unlock may come after the destructor
    // has returned.
    std::thread([state = m_sp_state, delay = delay_milliseconds / 1000.0, start, callback = std::move(callback)] {
        std::unique_lock lock(state->mutex);
        // Polled, as the clock may be a test's: a cancel wakes it at once.
        while (!state->cancelled && Performance_counter::seconds() - start < delay)
            state->changed.wait_for(lock, std::chrono::milliseconds(1));
        state->pending = false;
        if (!state->cancelled) {
            // Unlocked, as the callback may call start or pending, which take this mutex.
            lock.unlock();
            try {
                callback();
            } catch (const std::exception& error) {
                Common::report_internal_error(std::string("Delayed call failed: ") + error.what());
            } catch (...) {
                Common::report_internal_error("Delayed call failed");
            }
            lock.lock();
        }
        --state->running;
        state->changed.notify_all();
    }).detach();
    return true;
}

bool Delayed_call::pending() const
{
    const std::lock_guard lock(m_sp_state->mutex);
    return m_sp_state->pending;
}

void Delayed_call::cancel()
{
    std::unique_lock lock(m_sp_state->mutex);
    m_sp_state->cancelled = true;
    m_sp_state->changed.notify_all();
    // The count can be 2: one callback running and a later call waiting.
    m_sp_state->changed.wait(lock, [&] { return m_sp_state->running == 0; });
}

} // namespace Vexa_runtimecore::Map_renderer
