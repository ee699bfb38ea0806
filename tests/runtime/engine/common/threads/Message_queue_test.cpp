/*
 * Checks the order, the refusals, the blocking and the thread safety of a message queue with
 * priorities. Messages carry a number, so that each take can be compared with the post it came
 * from. The single-threaded cases use a subclass that counts the queue's hook calls; the others
 * use the plain queue with waiting takes on other threads.
 */
#include "common/threads/Message_queue.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace Message_queue_test {

namespace Common = Vexa_runtimecore::Common;
using namespace std::chrono_literals;

struct Numbered : Common::Message_queue::Message
{
    explicit Numbered(int n)
        : number(n)
    { }
    int number;
};

// Makes the two protected hooks visible as counts. The counters are plain ints, so this class is
// used from one thread only.
class Counting_queue : public Common::Message_queue
{
public:
    int posted = 0;
    int found_empty = 0;

protected:
    void on_posted() override
    {
        ++posted;
        // The message must already be stored when the hook runs, and the hook must be able to call
        // empty() without deadlocking.
        EXPECT_FALSE(empty());
    }
    void on_empty() override { ++found_empty; }
};

// Maps a null result to -1, which no test posts. The cast is unchecked, so every message in these
// queues must be a Numbered.
int number_of(const std::shared_ptr<Common::Message_queue::Message>& message)
{
    return message ? static_cast<const Numbered&>(*message).number : -1;
}

TEST(Message_queue, serves_lower_priorities_first_in_posting_order)
{
    Counting_queue queue;
    const int priorities[] = { 3, 0, 3, 1 };
    for (int i = 0; i < 4; ++i)
        queue.post(std::make_shared<Numbered>(i), static_cast<unsigned>(priorities[i]));
    EXPECT_EQ(queue.posted, 4);

    EXPECT_EQ(number_of(queue.get(false)), 1); // priority 0
    EXPECT_EQ(number_of(queue.get(false)), 3); // priority 1
    EXPECT_EQ(number_of(queue.get(false)), 0); // first 3
    EXPECT_EQ(number_of(queue.get(false)), 2); // second 3
    // Taking the last message does not call on_empty; only the next take, which finds nothing,
    // does.
    EXPECT_EQ(queue.found_empty, 0);
    EXPECT_EQ(queue.get(false), nullptr);
    EXPECT_EQ(queue.found_empty, 1);
}

TEST(Message_queue, refuses_priorities_outside_0_to_4)
{
    Counting_queue queue;
    // Cast to unsigned, -1 becomes the largest value, so an upper bound alone refuses it.
    for (const int priority : { 5, -1 }) {
        try {
            queue.post(std::make_shared<Numbered>(7), static_cast<unsigned>(priority));
            ADD_FAILURE() << priority << " was accepted";
        } catch (const Common::Invalid_argument_exception& failure) {
            EXPECT_EQ(failure.message(), "Invalid priority. Must be in range 0-4 inclusive");
            EXPECT_EQ(failure.facility(), 4);
            EXPECT_EQ(failure.code(), 3);
        }
    }
    // A refused post must not reach on_posted. The post below then shows that 4, the highest
    // priority number, is still accepted.
    EXPECT_EQ(queue.posted, 0);
    queue.post(std::make_shared<Numbered>(4), 4);
    EXPECT_EQ(number_of(queue.get(false)), 4);
}

TEST(Message_queue, a_waiting_get_blocks_until_a_post)
{
    Common::Message_queue queue;
    std::atomic<bool> posted { false };
    auto taken = std::async(std::launch::async, [&] {
        auto message = queue.get(true);
        EXPECT_TRUE(posted.load()) << "get(true) returned before the post";
        return number_of(message);
    });
    // Still waiting after 50 ms shows that get(true) blocks. The flag is set before the post, so a
    // take that the post released sees it as true.
    EXPECT_EQ(taken.wait_for(50ms), std::future_status::timeout);
    posted = true;
    queue.post(std::make_shared<Numbered>(9), 2);
    ASSERT_EQ(taken.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(taken.get(), 9);
}

// The queue's availability signal is manual-reset: it stays set while
// messages wait and is cleared when a take drains the queue, so a drained
// queue blocks the next waiting take instead of answering nothing.
TEST(Message_queue, a_drained_queue_blocks_the_next_waiting_get)
{
    Common::Message_queue queue;
    queue.post(std::make_shared<Numbered>(1), 0);
    queue.post(std::make_shared<Numbered>(2), 0);
    EXPECT_EQ(number_of(queue.get(true)), 1);
    EXPECT_EQ(number_of(queue.get(true)), 2);
    auto taken = std::async(std::launch::async, [&] { return number_of(queue.get(true)); });
    EXPECT_EQ(taken.wait_for(50ms), std::future_status::timeout);
    queue.post(std::make_shared<Numbered>(3), 4);
    ASSERT_EQ(taken.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(taken.get(), 3);
}

TEST(Message_queue, producers_and_consumers_lose_nothing)
{
    Common::Message_queue queue;
    constexpr int producers = 4;
    constexpr int per_producer = 2000;
    std::atomic<long> sum { 0 };
    std::atomic<int> received { 0 };
    std::vector<std::thread> threads;
    for (int c = 0; c < 2; ++c)
        threads.emplace_back([&] {
            for (;;) {
                const int n = number_of(queue.get(true));
                // Producers number their messages from 1, which leaves 0 free as the end mark.
                if (n < 0 || n == 0)
                    return; // 0 ends a consumer
                sum += n;
                ++received;
            }
        });
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            for (int i = 1; i <= per_producer; ++i)
                queue.post(std::make_shared<Numbered>(i), static_cast<unsigned>((i + p) % 5));
        });
    // Threads 0 and 1 are the consumers and 2 to 5 the producers. The producers are joined first,
    // so the end marks are posted after every real message.
    for (int p = 2; p < 2 + producers; ++p)
        threads[static_cast<std::size_t>(p)].join();
    // One end mark for each consumer, since a consumer returns after taking one. Priority 4 is
    // served last and in posting order, so no real message is left behind the marks.
    queue.post(std::make_shared<Numbered>(0), 4);
    queue.post(std::make_shared<Numbered>(0), 4);
    threads[0].join();
    threads[1].join();
    EXPECT_EQ(received.load(), producers * per_producer);
    // Each producer adds 2000 * 2001 / 2 = 2001000, so four give 8004000. A lost or doubled
    // message changes the count or the sum.
    EXPECT_EQ(sum.load(), producers * (per_producer * (per_producer + 1L) / 2));
}

} // namespace Message_queue_test
