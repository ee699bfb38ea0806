/*
 * Queues, steps and ends animations per channel under one mutex. add applies the policies that can
 * act at once; a take-over, or a retarget that found nothing running, waits in the queue until
 * step_queue sees it behind a running animation. Dropped pointers go into a Released list declared
 * before the lock, so they are destroyed after the unlock.
 */
#include "map_renderer/map/Animation_manager.h"

#include <iterator>

namespace Vexa_runtimecore::Map_renderer {

void Animation_manager::stop_locked(std::int32_t channel, Released& released)
{
    const auto found = m_queues.find(channel);
    if (found == m_queues.end())
        return;
    auto& queue = found->second;
    // Only the front is ever stepped here, so the waiting ones are dropped without an interrupt.
    if (!queue.empty())
        queue.front()->interrupt();
    std::move(queue.begin(), queue.end(), std::back_inserter(released));
    m_queues.erase(found);
}

void Animation_manager::add(const std::shared_ptr<Animation>& animation)
{
    if (!animation)
        return;
    Released released;
    std::lock_guard lock(m_mutex);
    const auto channel = animation->channel();
    switch (animation->policy()) {
    case Animation::policy_replace:
        stop_locked(channel, released);
        break;
    case Animation::policy_supersede: {
        auto& queue = m_queues[channel];
        if (queue.size() > 1) {
            // With A running and B and C waiting, adding D leaves A and D.
            std::move(queue.begin() + 1, queue.end(), std::back_inserter(released));
            queue.erase(queue.begin() + 1, queue.end());
        }
        break;
    }
    case Animation::policy_retarget: {
        auto& queue = m_queues[channel];
        // A front still in its delay is not running: the new animation then queues, and step_queue
        // retargets the front once it runs.
        if (!queue.empty() && queue.front()->running()) {
            queue.front()->retarget(*animation);
            std::move(queue.begin() + 1, queue.end(), std::back_inserter(released));
            queue.erase(queue.begin() + 1, queue.end());
            return;
        }
        break;
    }
    default:
        break;
    }
    m_queues[channel].push_back(animation);
}

void Animation_manager::step_queue(Queue& queue, Released& released)
{
    // The copy keeps the animation alive after pop_front. The queue must not be empty.
    const auto first = queue.front();
    first->step();
    if (first->finished()) {
        // The next animation gets its first step in the following pass, not in this one.
        released.push_back(first);
        queue.pop_front();
        return;
    }
    if (queue.size() < 2 || !first->running())
        return;
    const auto next = queue[1];
    if (next->policy() == Animation::policy_take_over) {
        // The predecessor is in place before next is stepped for the first time.
        next->set_predecessor(first);
        first->interrupt();
        released.push_back(first);
        queue.pop_front();
    } else if (next->policy() == Animation::policy_retarget) {
        // first keeps its place and its callback; next is dropped without ever starting.
        first->retarget(*next);
        released.push_back(next);
        queue.erase(queue.begin() + 1);
    }
}

void Animation_manager::step()
{
    Released released;
    std::lock_guard lock(m_mutex);
    for (auto it = m_queues.begin(); it != m_queues.end();) {
        if (!it->second.empty())
            step_queue(it->second, released);
        it = it->second.empty() ? m_queues.erase(it) : std::next(it);
    }
}

bool Animation_manager::is_animating(std::int32_t channel) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_queues.find(channel);
    return found != m_queues.end() && !found->second.empty();
}

void Animation_manager::stop(std::int32_t channel)
{
    Released released;
    std::lock_guard lock(m_mutex);
    stop_locked(channel, released);
}

void Animation_manager::stop_all()
{
    Released released;
    std::lock_guard lock(m_mutex);
    // stop_locked erases the channel's entry, so each turn shortens the map and the loop ends.
    while (!m_queues.empty())
        stop_locked(m_queues.begin()->first, released);
}

} // namespace Vexa_runtimecore::Map_renderer
