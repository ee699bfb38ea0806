/*
 * Exercises the pool of canvas items and the first-in, first-out queue they travel through, first
 * on one thread and then with a producer thread waiting in acquire. Tests that need a dry pool
 * drain it and hold on to the drained items, so the next acquire can be satisfied by nothing but a
 * recycle or an open pool.
 */
#include "map_renderer/canvas/Item_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Item_queue_threads_test {

using namespace Vexa_runtimecore::Map_renderer;
using namespace std::chrono_literals;

// Takes every free item of the pool.
std::vector<std::shared_ptr<Canvas_layer::Item>> drain(Item_queue& queue)
{
    std::vector<std::shared_ptr<Canvas_layer::Item>> items;
    for (std::size_t i = 0; i < Item_queue::pool_size; ++i)
        items.push_back(queue.acquire());
    return items;
}

TEST(Item_queue, items_travel_in_order_and_come_back_cleared)
{
    Item_queue queue;
    EXPECT_EQ(queue.free_items(), 20u);
    auto first = queue.acquire();
    first->angle = 10;
    auto second = queue.acquire();
    second->angle = 20;
    queue.submit(first);
    queue.submit(second);
    // Submitting does not free an item: both are still out of the pool, 20 - 2 = 18, until recycle
    // brings one back.
    EXPECT_EQ(queue.free_items(), 18u);
    EXPECT_EQ(queue.take(false), first);
    EXPECT_EQ(queue.take(false), second);
    EXPECT_FALSE(queue.take(false));
    queue.recycle(first);
    EXPECT_EQ(first->angle, 0.0f);
    EXPECT_EQ(queue.free_items(), 19u);
}

TEST(Item_queue, an_open_pool_makes_new_items_instead_of_waiting)
{
    Item_queue queue;
    const auto pool = drain(queue);
    queue.open();
    const auto extra = queue.acquire();
    ASSERT_TRUE(extra);
    for (const auto& item : pool)
        EXPECT_NE(item, extra);
}

TEST(Item_queue, a_closed_empty_pool_blocks_until_a_recycle)
{
    Item_queue queue;
    const auto pool = drain(queue);
    std::atomic<bool> acquired { false };
    std::shared_ptr<Canvas_layer::Item> got;
    std::thread producer([&] {
        got = queue.acquire();
        acquired = true;
    });
    // Gives the producer time to reach its wait. A late start cannot fail the test, since the pool
    // stays empty until the recycle below.
    std::this_thread::sleep_for(50ms);
    // Closing again only wakes the producer to look: it still waits.
    queue.close();
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(acquired.load());
    queue.recycle(pool[3]);
    producer.join();
    // The pointer is not atomic, so it may be read only after join, which orders the producer's
    // write before this read.
    EXPECT_EQ(got, pool[3]);
}

TEST(Item_queue, opening_the_pool_releases_a_producer_whose_consumer_failed)
{
    Item_queue queue;
    const auto pool = drain(queue);
    std::thread producer([&] { EXPECT_TRUE(queue.acquire()); });
    std::this_thread::sleep_for(50ms);
    // The consumer's failure path: it will never recycle again.
    queue.open();
    producer.join();
    // The extra item made for the producer was dropped there and does not count as a free item of
    // the pool.
    EXPECT_EQ(queue.free_items(), 0u);
}

} // namespace Item_queue_threads_test
