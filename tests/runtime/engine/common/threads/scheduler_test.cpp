/*
 * Checks the scheduler registry, the constrained scheduler and the inline scheduler by running
 * real work items and task chains on them. A Gate holds work items inside their procedure, so a
 * case can read how many run at once, let them go by number and follow the order in which they
 * start. The registry cases pair initialise and release calls and check the count each call
 * returns, while the constrained scheduler cases build their own instance with a limit of 1. Waits
 * on other threads have a long timeout, whereas short sleeps give something wrong the time to show
 * itself.
 */
#include "common/threads/Constrained_scheduler.h"
#include "common/threads/Inlining_scheduler.h"
#include "common/threads/Scheduler_registry.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"

#include <gtest/gtest.h>

#include <pplx/pplxtasks.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// The registry and the task library's default scheduler are process-wide: each
// case releases every initialisation it makes and sets up its own counters, so
// the cases run in any order in one process.

namespace Common = Vexa_runtimecore::Common;
using namespace std::chrono_literals;

namespace {

// Upper bound for waits on events that should happen. A passing run returns as soon as the event
// occurs, so the length costs time only on a failure.
constexpr auto patience = 20s;

int expected_limit()
{
    // hardware_concurrency() may return 0 when the count is unknown, which is treated as 1. Eight
    // hardware threads give a limit of 9, an unknown count gives 2.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency())) + 1;
}

// Blocking work items: each records its start and waits for its release.
class Gate
{
public:
    struct Item
    {
        Gate* gate;
        int index;
    };

    // Has the void(void*) shape that schedule() takes. The Item and its Gate must outlive the
    // call, since only raw pointers travel through the scheduler. The start is recorded under the
    // lock, so started_ lists items in the order in which they took the mutex.
    static void run(void* raw)
    {
        auto* item = static_cast<Item*>(raw);
        Gate& gate = *item->gate;
        std::unique_lock lock(gate.mutex_);
        gate.started_.push_back(item->index);
        ++gate.running_;
        gate.peak_ = std::max(gate.peak_, gate.running_);
        gate.changed_.notify_all();
        // released_ counts permits and is not a flag: each waiting item takes one, and a permit
        // given early is kept. The wait gives up the mutex, so other items can still record their
        // start.
        gate.changed_.wait(lock, [&] { return gate.released_ > 0; });
        --gate.released_;
        --gate.running_;
        ++gate.finished_;
        gate.changed_.notify_all();
    }

    void release(int count)
    {
        std::lock_guard lock(mutex_);
        released_ += count;
        changed_.notify_all();
    }

    // The condition runs with the mutex held, so it must use the _locked helpers; running() or
    // finished() would lock the same non-recursive mutex again. Returns false if the condition
    // still fails after the timeout.
    bool wait_for(const std::function<bool()>& condition)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, patience, condition);
    }

    std::vector<int> started() const
    {
        std::lock_guard lock(mutex_);
        return started_;
    }

    int running() const
    {
        std::lock_guard lock(mutex_);
        return running_;
    }

    int peak() const
    {
        std::lock_guard lock(mutex_);
        return peak_;
    }

    int finished() const
    {
        std::lock_guard lock(mutex_);
        return finished_;
    }

    // Condition helpers, called with the lock held by wait_for.
    std::size_t started_count_locked() const { return started_.size(); }
    int running_locked() const { return running_; }
    int finished_locked() const { return finished_; }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> started_;
    int running_ = 0;
    int peak_ = 0;
    int released_ = 0;
    int finished_ = 0;
};

// Passes only if the call throws Null_ptr_exception with this exact text and facility 4. An
// exception of another type leaves the helper and fails the case through the test framework.
void expect_null_ptr(const std::function<void()>& call, const char* text)
{
    try {
        call();
        ADD_FAILURE() << "no failure for: " << text;
    } catch (const Common::Null_ptr_exception& failure) {
        EXPECT_EQ(failure.message(), text);
        EXPECT_EQ(failure.facility(), 4);
    }
}

void nothing(void*) { }

} // namespace

TEST(Scheduler_registry, runs_limit_items_at_a_time_oldest_first)
{
    ASSERT_EQ(Common::initialize_schedulers(), 1);
    const int limit = expected_limit();
    auto scheduler = Common::get_background_scheduler();
    auto* constrained = dynamic_cast<Common::Constrained_scheduler*>(scheduler.get());
    ASSERT_NE(constrained, nullptr);
    EXPECT_EQ(constrained->limit(), limit);
    EXPECT_EQ(pplx::get_ambient_scheduler(), scheduler);

    Gate gate;
    // With a limit of 9 this makes 27 items: 0 to 8 start at once and 18 stay pending.
    const int total = 3 * limit;
    std::vector<Gate::Item> items;
    for (int i = 0; i < total; ++i)
        items.push_back({ &gate, i });
    for (Gate::Item& item : items)
        scheduler->schedule(&Gate::run, &item);

    ASSERT_TRUE(gate.wait_for([&] { return gate.running_locked() == limit; }));
    // Reaching the limit does not show that it holds. The pause gives a surplus item time to start
    // before the count is read again.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(gate.running(), limit) << "no more than the limit may run";

    // Each freed slot goes to the oldest pending item.
    for (int next = limit; next < total; ++next) {
        // One permit ends one item, so exactly one pending item can start before the next check.
        // With a limit of 9 the first round waits for 10 starts and expects item 9 to be the last.
        gate.release(1);
        ASSERT_TRUE(gate.wait_for([&] { return gate.started_count_locked() == static_cast<std::size_t>(next + 1); }));
        EXPECT_EQ(gate.started().back(), next);
    }
    // By now every item has started and total - limit have been let go, so the last limit items
    // still wait for a permit.
    gate.release(limit);
    ASSERT_TRUE(gate.wait_for([&] { return gate.finished_locked() == total; }));
    EXPECT_EQ(gate.peak(), limit);
    // The first limit items start side by side and may take the mutex in any order. Sorting leaves
    // only the question of which items they were.
    std::vector<int> first = gate.started();
    first.resize(static_cast<std::size_t>(limit));
    std::sort(first.begin(), first.end());
    for (int i = 0; i < limit; ++i)
        EXPECT_EQ(first[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(Common::release_schedulers(), 0);
}

TEST(Scheduler_registry, getters_need_an_initialisation)
{
    expect_null_ptr([] { Common::get_background_scheduler(); }, "Schedulers have not been initialized");
    expect_null_ptr([] { Common::get_inline_scheduler(); }, "Schedulers have not been initialized");
}

TEST(Scheduler_registry, the_last_release_shuts_down_and_the_next_initialisation_rearms)
{
    EXPECT_EQ(Common::initialize_schedulers(), 1);
    EXPECT_EQ(Common::initialize_schedulers(), 2);
    const auto ambient = pplx::get_ambient_scheduler();
    const auto background = Common::get_background_scheduler();
    EXPECT_EQ(ambient, background);

    EXPECT_EQ(Common::release_schedulers(), 1);
    // One initialisation is still held, so the schedulers must go on working after the first of
    // two releases.
    EXPECT_EQ(pplx::create_task([] { return 20; }).then([](int n) { return n + 1; }).get(), 21);

    EXPECT_EQ(Common::release_schedulers(), 0);
    // The shared pointer keeps the scheduler object alive past the last release, but it has no
    // base scheduler any more and refuses work by throwing.
    expect_null_ptr([&] { ambient->schedule(&nothing, nullptr); }, "Base scheduler is null");
    expect_null_ptr([] { Common::get_background_scheduler(); }, "Schedulers have not been initialized");
    expect_null_ptr([] { Common::get_inline_scheduler(); }, "Schedulers have not been initialized");

    EXPECT_EQ(Common::initialize_schedulers(), 1);
    // The same object has to become usable again, because the task library still points to it.
    EXPECT_EQ(pplx::get_ambient_scheduler(), ambient) << "the task library keeps its one default";
    EXPECT_EQ(Common::get_background_scheduler(), ambient);
    auto* constrained = dynamic_cast<Common::Constrained_scheduler*>(ambient.get());
    ASSERT_NE(constrained, nullptr);
    EXPECT_EQ(constrained->running(), 0);

    // Chains run on the constrained scheduler again.
    std::atomic<int> steps { 0 };
    auto chain = pplx::create_task([&] {
        ++steps;
        return 1;
    }).then([&](int n) {
        ++steps;
        return n + 1;
    });
    // get() waits for the continuation, so both increments are done before steps is read and
    // before it goes out of scope.
    EXPECT_EQ(chain.get(), 2);
    EXPECT_EQ(steps.load(), 2);
    EXPECT_EQ(Common::release_schedulers(), 0);
}

TEST(Scheduler_registry, an_unpaired_release_changes_nothing)
{
    // The count stays at 0 instead of going negative; otherwise the next initialisation would not
    // return 1.
    EXPECT_EQ(Common::release_schedulers(), 0);
    EXPECT_EQ(Common::initialize_schedulers(), 1);
    EXPECT_EQ(Common::release_schedulers(), 0);
}

TEST(Inlining_scheduler, runs_in_place)
{
    EXPECT_EQ(Common::initialize_schedulers(), 1);
    auto inline_scheduler = Common::get_inline_scheduler();
    ASSERT_NE(dynamic_cast<Common::Inlining_scheduler*>(inline_scheduler.get()), nullptr);
    std::thread::id ran_on;
    auto record = [](void* where) { *static_cast<std::thread::id*>(where) = std::this_thread::get_id(); };
    inline_scheduler->schedule(record, &ran_on);
    // ran_on starts as the id of no thread, so equality shows that the procedure ran on this
    // thread before schedule() returned.
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    inline_scheduler->schedule(nullptr, nullptr); // a null procedure is ignored

    // A continuation on the inline scheduler runs where its task finished (the
    // task is held until the continuation is attached).
    std::promise<void> attached;
    std::shared_future<void> go = attached.get_future().share();
    std::thread::id task_thread;
    std::thread::id continuation_thread;
    auto chain = pplx::create_task([&] {
        go.wait();
        task_thread = std::this_thread::get_id();
    })
                     .then([&] { continuation_thread = std::this_thread::get_id(); },
                         pplx::task_options(pplx::scheduler_ptr(inline_scheduler)));
    // Released only after then() has returned. Had the task finished earlier, the continuation
    // could have run on the attaching thread instead.
    attached.set_value();
    chain.wait();
    EXPECT_NE(task_thread, std::this_thread::get_id());
    EXPECT_EQ(task_thread, continuation_thread);
    EXPECT_EQ(Common::release_schedulers(), 0);
}

TEST(Constrained_scheduler, shutdown_finishes_pending_work_and_work_scheduled_meanwhile)
{
    auto scheduler
        = std::make_shared<Common::Constrained_scheduler>(std::make_shared<pplx::details::linux_scheduler>(), 1);
    Gate gate;
    Gate::Item items[3] = { { &gate, 0 }, { &gate, 1 }, { &gate, 2 } };
    scheduler->schedule(&Gate::run, &items[0]);
    scheduler->schedule(&Gate::run, &items[1]);
    ASSERT_TRUE(gate.wait_for([&] { return gate.running_locked() == 1; }));

    // shutdown() blocks until the work has drained, so it needs a thread of its own while the case
    // goes on scheduling and releasing.
    auto shutdown = std::async(std::launch::async, [&] { scheduler->shutdown(); });
    // The pending item starts regardless of the limit.
    ASSERT_TRUE(gate.wait_for([&] { return gate.running_locked() == 2; }));
    // Work scheduled while it drains is accepted and run.
    scheduler->schedule(&Gate::run, &items[2]);
    ASSERT_TRUE(gate.wait_for([&] { return gate.running_locked() == 3; }));
    // Three items are still held at the gate, so shutdown() must not have returned yet.
    EXPECT_EQ(shutdown.wait_for(20ms), std::future_status::timeout);

    gate.release(3);
    ASSERT_EQ(shutdown.wait_for(patience), std::future_status::ready);
    EXPECT_EQ(gate.finished(), 3);
    EXPECT_EQ(scheduler->running(), 0);
    expect_null_ptr([&] { scheduler->schedule(&nothing, nullptr); }, "Base scheduler is null");
}

#ifdef NDEBUG
namespace {
// The handler is a plain function without a context argument, so its counter lives at namespace
// scope. It is atomic because reports may come from a scheduler thread.
std::atomic<int> reports { 0 };
void count_report(std::string_view)
{
    ++reports;
}
void throwing(void*)
{
    throw std::runtime_error("work item failed");
}
} // namespace

TEST(Constrained_scheduler, a_throwing_item_is_reported_and_frees_its_slot)
{
    reports = 0;
    Common::set_internal_error_handler(count_report);
    auto scheduler
        = std::make_shared<Common::Constrained_scheduler>(std::make_shared<pplx::details::linux_scheduler>(), 1);
    scheduler->schedule(&throwing, nullptr);
    std::promise<void> ran;
    // With a limit of 1 this item can run only once the throwing one has given up its slot, so the
    // promise being set proves the slot was freed.
    scheduler->schedule([](void* p) { static_cast<std::promise<void>*>(p)->set_value(); }, &ran);
    EXPECT_EQ(ran.get_future().wait_for(patience), std::future_status::ready);
    // Draining first ensures that no item still uses the promise or reports an error once the
    // handler is reset.
    scheduler->shutdown();
    Common::set_internal_error_handler(nullptr);
    EXPECT_EQ(reports.load(), 1);
}
#endif
