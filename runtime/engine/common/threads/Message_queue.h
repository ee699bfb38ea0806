#pragma once

#include "common/threads/Event_signal.h"

#include <array>
#include <list>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Common {

// A thread-safe queue of shared messages in five priority levels: 0 is served
// first, and within a level messages leave in the order they came.
class Message_queue
{
public:
    class Message : public std::enable_shared_from_this<Message>
    {
    public:
        virtual ~Message() = default;
    };

    static constexpr unsigned priority_count = 5;

    Message_queue() = default;
    Message_queue(const Message_queue&) = delete;
    Message_queue& operator=(const Message_queue&) = delete;
    virtual ~Message_queue() = default;

    // Raises Invalid_argument_exception for a priority above 4 (a negative one
    // converts to a large unsigned value and is refused the same way).
    void post(std::shared_ptr<Message> message, unsigned priority);
    // The front message of the lowest-numbered non-empty level. When the queue
    // is empty: with wait, blocks until a post; without, calls on_empty() and
    // answers null.
    std::shared_ptr<Message> get(bool wait);

protected:
    // Called under the queue's lock after each post and when a non-blocking take
    // finds nothing; they may call empty() but not post() or get().
    virtual void on_posted() { }
    virtual void on_empty() { }

    // Whether every level is empty; the caller holds the queue's lock (the hooks do).
    bool empty() const;

private:
    std::mutex mutex_;
    Event_signal message_available_ { false };
    std::array<std::list<std::shared_ptr<Message>>, priority_count> messages_;
};

} // namespace Vexa_runtimecore::Common
