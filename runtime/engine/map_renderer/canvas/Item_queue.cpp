/*
 * Moves drawing items around a loop: acquire hands out a pooled item, submit posts it, take gets
 * it for drawing, and recycle clears it and returns it to the pool. m_pool_mutex guards the pool
 * and the no-wait flag, and m_pool_event wakes a waiting producer when either changes.
 */
#include "map_renderer/canvas/Item_queue.h"

namespace Vexa_runtimecore::Map_renderer {

Item_queue::Item_queue()
{
    for (std::size_t i = 0; i < pool_size; ++i)
        m_free.push_back(std::make_shared<Canvas_layer::Item>());
}

void Item_queue::submit(const std::shared_ptr<Canvas_layer::Item>& item)
{
    m_messages.post(item, item_priority);
}

std::shared_ptr<Canvas_layer::Item> Item_queue::acquire()
{
    std::unique_lock lock(m_pool_mutex);
    while (m_free.empty() && !m_no_wait) {
        // Reset while holding the lock under which the event is set, so a recycle after the unlock
        // still ends the wait. The loop then looks again, since another producer may have taken
        // the item.
        m_pool_event.reset();
        lock.unlock();
        m_pool_event.wait();
        lock.lock();
    }
    if (m_free.empty())
        return std::make_shared<Canvas_layer::Item>();
    auto item = std::move(m_free.front());
    m_free.pop_front();
    return item;
}

std::shared_ptr<Canvas_layer::Item> Item_queue::take(bool wait)
{
    return std::static_pointer_cast<Canvas_layer::Item>(m_messages.get(wait));
}

void Item_queue::recycle(const std::shared_ptr<Canvas_layer::Item>& item)
{
    std::lock_guard lock(m_pool_mutex);
    item->clear();
    m_free.push_back(item);
    m_pool_event.set();
}

void Item_queue::open()
{
    std::lock_guard lock(m_pool_mutex);
    m_no_wait = true;
    m_pool_event.set();
}

void Item_queue::close()
{
    std::lock_guard lock(m_pool_mutex);
    m_no_wait = false;
    m_pool_event.set();
}

std::size_t Item_queue::free_items() const
{
    std::lock_guard lock(m_pool_mutex);
    return m_free.size();
}

} // namespace Vexa_runtimecore::Map_renderer
