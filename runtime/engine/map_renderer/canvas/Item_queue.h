#pragma once

#include "common/threads/Event_signal.h"
#include "common/threads/Message_queue.h"
#include "map_renderer/canvas/Canvas_layer.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Map_renderer {

// Items from one producing layer to one background drawing task: a pool of
// reusable items keeps production at most a pool ahead of drawing, and a
// message queue carries the filled items in order.
class Item_queue : public Canvas_layer::Item::Queue
{
public:
    static constexpr std::size_t pool_size = 20;
    static constexpr unsigned item_priority = 2;

    Item_queue();

    void submit(const std::shared_ptr<Canvas_layer::Item>& item) override;
    // A free item; while the pool is closed and empty, waits for a recycle.
    // An open pool makes a new item instead of waiting.
    std::shared_ptr<Canvas_layer::Item> acquire() override;

    // The next submitted item, waiting for one with `wait`.
    std::shared_ptr<Canvas_layer::Item> take(bool wait);
    // Clears the item and gives it back to the pool.
    void recycle(const std::shared_ptr<Canvas_layer::Item>& item);

    // Producers never wait: until the consumer runs, and after it failed, so
    // that a producer is not left blocked on a pool no one refills.
    void open();
    // Producers wait for recycled items from now on. Waiters wake to look
    // again.
    void close();

    std::size_t free_items() const;

private:
    mutable std::mutex m_pool_mutex;
    Common::Event_signal m_pool_event { false, true };
    std::deque<std::shared_ptr<Canvas_layer::Item>> m_free;
    bool m_no_wait = false;
    Common::Message_queue m_messages;
};

} // namespace Vexa_runtimecore::Map_renderer
