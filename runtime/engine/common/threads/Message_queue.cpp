/*
 * Stores messages in one list per priority under a single mutex and wakes blocked takers through a
 * manual-reset event; they recheck the lists, since another taker may have been quicker.
 */
#include "common/threads/Message_queue.h"

#include "common/errors/Common_exceptions.h"

#include <algorithm>

namespace Vexa_runtimecore::Common {

void Message_queue::post(std::shared_ptr<Message> message, unsigned priority)
{
    std::lock_guard lock(mutex_);
    if (priority >= priority_count)
        throw Invalid_argument_exception("Invalid priority. Must be in range 0-4 inclusive");
    messages_[priority].push_back(std::move(message));
    message_available_.set();
    on_posted();
}

std::shared_ptr<Message_queue::Message> Message_queue::get(bool wait)
{
    std::unique_lock lock(mutex_);
    while (empty()) {
        if (!wait) {
            on_empty();
            return nullptr;
        }
        // Cleared while the queue is still locked, so a post cannot slip in
        // between the clearing and the wait.
        message_available_.reset();
        // post() needs this mutex to add the message that ends the wait.
        lock.unlock();
        message_available_.wait();
        lock.lock();
    }
    // Some list is non-empty once the loop ends, so the search cannot yield end(). With levels 1
    // and 3 filled, level 1 is served.
    auto level = std::find_if(messages_.begin(), messages_.end(), [](const auto& list) { return !list.empty(); });
    std::shared_ptr<Message> message = std::move(level->front());
    level->pop_front();
    return message;
}

bool Message_queue::empty() const
{
    return std::all_of(messages_.begin(), messages_.end(), [](const auto& list) { return list.empty(); });
}

} // namespace Vexa_runtimecore::Common
