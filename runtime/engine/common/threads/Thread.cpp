/*
 * Keeps one worker alternating between waiting on wake and calling run(). Calls from other threads
 * wait for idle first, so a new pass or a stop follows the current pass; the worker reads
 * stop_requested after each wake to decide whether to leave its loop.
 */
#include "common/threads/Thread.h"

#include "common/errors/report_internal_error.h"

#include <exception>
#include <utility>

namespace Vexa_runtimecore::Common {

Thread::Thread(std::string name)
    : signals_(std::make_shared<Signals>())
    , name_(std::move(name))
    , idle(signals_->idle)
    , worker_(&Thread::body, this, signals_)
{ }

Thread::~Thread()
{
    const bool self = on_worker();
    if (!self)
        signals_->idle.wait();
    if (!signals_->stop_requested.exchange(true))
        signals_->wake.set();
    if (worker_.joinable()) {
        if (self)
            worker_.detach();
        else
            worker_.join();
    }
}

void Thread::start()
{
    signals_->idle.wait();
    if (signals_->stop_requested.load())
        return;
    // Cleared before the wake: in the other order a short pass could set idle first and this reset
    // would erase it, leaving the next waiter stuck.
    signals_->idle.reset();
    signals_->wake.set();
}

void Thread::stop()
{
    const bool self = on_worker();
    if (!self)
        signals_->idle.wait();
    if (signals_->stop_requested.exchange(true))
        return;
    signals_->wake.set();
    if (!self && worker_.joinable())
        worker_.join();
}

void Thread::body(Thread* self, std::shared_ptr<Signals> signals)
{
    for (;;) {
        signals->wake.wait();
        if (signals->stop_requested.load())
            return;
        try {
            self->run();
        } catch (const std::exception& failure) {
            report_internal_error(std::string("Thread pass failed: ") + failure.what());
            // run() may have thrown before setting idle; without this the next start() would wait
            // for ever.
            signals->idle.set();
        } catch (...) {
            report_internal_error("Thread pass failed");
            signals->idle.set();
        }
    }
}

} // namespace Vexa_runtimecore::Common
