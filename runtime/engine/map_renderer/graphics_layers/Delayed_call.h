#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Map_renderer {

// Runs a callback once, a delay after the first of a burst of requests, on a
// thread of its own: a request made while one is pending is merged into it.
// The delay is measured on the graphics stack's clock (Performance_counter).
// Pending is cleared before the callback runs, so a request made while it
// runs schedules another call.
//
// The owner's destruction must not race a pending call: `cancel` (also run
// by the destructor) drops what is pending and waits for a running callback,
// so that no callback touches an object that is going away. An owner whose
// callback reads its derived parts calls it from its own destructor.
class Delayed_call
{
public:
    Delayed_call();
    ~Delayed_call();
    Delayed_call(const Delayed_call&) = delete;
    Delayed_call& operator=(const Delayed_call&) = delete;

    // False, and nothing started, while a call is pending.
    bool start(double delay_milliseconds, std::function<void()> callback);
    bool pending() const;
    // Drops the pending call and waits for a running one; later requests
    // are refused. Never from the callback itself, which it would wait for.
    void cancel();

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool pending = false;
        bool cancelled = false;
        int running = 0;
    };

    std::shared_ptr<State> m_sp_state;
};

} // namespace Vexa_runtimecore::Map_renderer
