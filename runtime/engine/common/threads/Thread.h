#pragma once

#include "common/threads/Event_signal.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Vexa_runtimecore::Common {

// A named worker thread that sleeps until it is started, runs one pass of its
// work (run()), and waits again, until it is stopped. run() ends its pass by
// setting the protected idle event.
//
// A subclass whose run() uses the subclass's own members calls stop() in its
// destructor, so no pass outlives them.
class Thread
{
public:
    explicit Thread(std::string name);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Stops the worker and joins it; on the worker itself (a pass that destroys
    // its own thread) the worker is detached instead and ends after that pass.
    virtual ~Thread();

    // Waits until the thread is idle, then has the worker run() once; does
    // nothing after a stop.
    void start();
    // Waits until the thread is idle, asks the worker to end and joins it. A
    // second call only waits for idleness. Called on the worker itself it
    // neither waits nor joins: the worker ends after the current pass.
    virtual void stop();

    const std::string& name() const { return name_; }

protected:
    virtual void run() = 0;

private:
    // Shared with the worker, so a pass that destroys its own thread object
    // leaves the worker something valid to finish with.
    struct Signals
    {
        std::atomic<bool> stop_requested { false };
        Event_signal wake { true };
        Event_signal idle { false, true };
    };

    static void body(Thread* self, std::shared_ptr<Signals> signals);
    bool on_worker() const { return std::this_thread::get_id() == worker_.get_id(); }

    std::shared_ptr<Signals> signals_;
    std::string name_;

protected:
    // Set while no pass is pending or running; run() sets it when its pass ends.
    Event_signal& idle;

private:
    // Last: the worker starts once everything above exists.
    std::thread worker_;
};

} // namespace Vexa_runtimecore::Common
