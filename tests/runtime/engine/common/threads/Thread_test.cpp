#include "common/threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace Thread_test {

namespace Common = Vexa_runtimecore::Common;
using namespace std::chrono_literals;

constexpr auto patience = 10s;

// Counts its passes; each pass ends by setting idle.
class Counting_thread : public Common::Thread
{
public:
    Counting_thread()
        : Thread("Counting")
    { }
    ~Counting_thread() override { stop(); }

    std::atomic<int> passes { 0 };

protected:
    void run() override
    {
        ++passes;
        idle.set();
    }
};

// Bounds a blocking call: fails the test instead of hanging it.
template <typename Call>
void finishes_in_time(Call call, const char* what)
{
    auto done = std::async(std::launch::async, call);
    ASSERT_EQ(done.wait_for(patience), std::future_status::ready) << what;
    done.get();
}

TEST(Thread, each_start_gives_one_run)
{
    Counting_thread thread;
    EXPECT_EQ(thread.name(), "Counting");
    for (int i = 0; i < 50; ++i)
        thread.start();
    thread.stop(); // waits for the last pass
    EXPECT_EQ(thread.passes.load(), 50);
}

TEST(Thread, start_after_stop_does_nothing_and_stop_twice_is_harmless)
{
    Counting_thread thread;
    thread.start();
    finishes_in_time([&] { thread.stop(); }, "first stop");
    const int passes = thread.passes.load();
    EXPECT_EQ(passes, 1);
    finishes_in_time([&] { thread.stop(); }, "second stop");
    finishes_in_time([&] { thread.start(); }, "start after stop");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(thread.passes.load(), passes);
}

TEST(Thread, destroying_a_thread_never_started_returns_at_once)
{
    const auto began = std::chrono::steady_clock::now();
    finishes_in_time([] { Counting_thread thread; }, "destruction");
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
}

// Stops itself from its own pass, then finishes the pass.
class Self_stopping_thread : public Common::Thread
{
public:
    Self_stopping_thread()
        : Thread("Self stopping")
    { }
    ~Self_stopping_thread() override { stop(); }

    std::atomic<bool> stopped_inside { false };

protected:
    void run() override
    {
        stop(); // on the worker: neither waits for idle nor joins
        stopped_inside = true;
        idle.set();
    }
};

// Destroys itself at the end of its pass.
class Self_destroying_thread : public Common::Thread
{
public:
    explicit Self_destroying_thread(std::promise<void>& destroyed)
        : Thread("Self destroying")
        , destroyed_(destroyed)
    { }

protected:
    void run() override
    {
        std::promise<void>& destroyed = destroyed_;
        idle.set();
        delete this; // the destructor runs on the worker: it detaches
        destroyed.set_value();
    }

private:
    std::promise<void>& destroyed_;
};

TEST(Thread, stopped_from_its_own_pass_and_joined_later)
{
    auto thread = std::make_unique<Self_stopping_thread>();
    thread->start();
    finishes_in_time([&] { thread->stop(); }, "stop after a self-stop");
    EXPECT_TRUE(thread->stopped_inside.load());
    finishes_in_time([&] { thread.reset(); }, "destruction joins the worker");
}

TEST(Thread, destroyed_from_its_own_pass)
{
    std::promise<void> destroyed;
    auto* thread = new Self_destroying_thread(destroyed);
    thread->start();
    EXPECT_EQ(destroyed.get_future().wait_for(patience), std::future_status::ready);
}

} // namespace Thread_test
