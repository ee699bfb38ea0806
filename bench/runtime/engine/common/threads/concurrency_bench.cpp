// Same work on both sides: the same guarded reads and writes, the same tasks, the same messages posted and taken.
//
// The engine's concurrency blocks beside plain peers:
// - Read_write_lock beside std::shared_mutex, read-heavy (7 readers, 1 writer)
//   and write-contended (8 writers); real time and CPU time (the yield loop's
//   burn shows in the CPU column);
// - 100 000 small tasks through the constrained scheduler beside the bare
//   thread-pool scheduler it runs on;
// - Message_queue post/get pairs beside a mutex-and-deque queue.

#include "support/Ratio_reporter.h"

#include "common/threads/Constrained_scheduler.h"
#include "common/threads/Message_queue.h"
#include "common/threads/Read_write_lock.h"
#include "common/threads/platform_threads.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace Common = Vexa_runtimecore::Common;

namespace {

// The names handed to the reporter in main spell this count out as "threads:8", so a new value
// here needs the same change in those strings.
constexpr int lock_threads = 8;
constexpr int task_count = 100000;

// Data guarded by the locks: a small record read and written under them.
struct Guarded
{
    // A write adds one to each element, so under the lock the first and last are equal: after n
    // writes a reader's sum is 2n.
    long values[8] = {};
};

// The benchmark library runs one function on several threads at once, so the locks and their data
// live at namespace scope, where all of those threads reach the same objects. The data is not
// reset between runs.
Common::Read_write_lock engine_lock;
std::shared_mutex peer_lock;
Guarded engine_data;
Guarded peer_data;

// Each callable takes and releases its own lock, so the loop is the same for both lock types. As
// template parameters the lambdas can be inlined, which keeps call overhead out of a very short
// measurement.
template <typename Read, typename Write>
void lock_loop(benchmark::State& state, bool read_heavy, Read read, Write write)
{
    // Thread indices start at 0, so in the read-heavy case thread 0 writes and threads 1 to 7
    // read; otherwise all eight write.
    const bool writes = !read_heavy || state.thread_index() == 0;
    long sink = 0;
    for (auto _ : state) {
        if (writes)
            write();
        else
            sink += read();
    }
    // Using the sum keeps the compiler from dropping the reads; in a writing thread it stays 0.
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}

void engine_lock_run(benchmark::State& state, bool read_heavy)
{
    lock_loop(
        state, read_heavy,
        [] {
            engine_lock.lock_read();
            const long seen = engine_data.values[0] + engine_data.values[7];
            // There is no guard object: the same unlock ends a read and a write hold, and the sum
            // must be taken before it, while writers are still kept out.
            engine_lock.unlock();
            return seen;
        },
        [] {
            engine_lock.lock_write();
            for (long& value : engine_data.values)
                ++value;
            engine_lock.unlock();
        });
}

void peer_lock_run(benchmark::State& state, bool read_heavy)
{
    lock_loop(
        state, read_heavy,
        [] {
            std::shared_lock hold(peer_lock);
            // The sum is computed before the guard's destructor releases the lock, so this read is
            // covered too.
            return peer_data.values[0] + peer_data.values[7];
        },
        [] {
            std::unique_lock hold(peer_lock);
            for (long& value : peer_data.values)
                ++value;
        });
}

void engine_lock_read_heavy(benchmark::State& state)
{
    engine_lock_run(state, true);
}
void shared_mutex_read_heavy(benchmark::State& state)
{
    peer_lock_run(state, true);
}
void engine_lock_write_contended(benchmark::State& state)
{
    engine_lock_run(state, false);
}
void shared_mutex_write_contended(benchmark::State& state)
{
    peer_lock_run(state, false);
}

// Counts finished tasks and wakes the benchmark when all are done.
struct Completion
{
    std::atomic<int> left { 0 };
    std::mutex mutex;
    std::condition_variable done;

    // Static because the scheduler takes a plain function pointer and a void pointer, which
    // carries the Completion shared by the whole batch.
    static void task(void* raw)
    {
        auto* completion = static_cast<Completion*>(raw);
        // fetch_sub returns the value before the subtraction: with three tasks left they see 3, 2
        // and 1, and only the one that sees 1 takes the mutex and notifies.
        if (completion->left.fetch_sub(1) == 1) {
            // Without the mutex, the notification could fall between the waiter's test of the
            // count and its going to sleep, and be lost.
            std::lock_guard lock(completion->mutex);
            completion->done.notify_all();
        }
    }

    void wait()
    {
        std::unique_lock lock(mutex);
        // The predicate returns at once if the tasks finished before the wait began, and sends the
        // thread back to sleep after a spurious wakeup.
        done.wait(lock, [this] { return left.load() == 0; });
    }
};

void run_tasks(benchmark::State& state, pplx::scheduler_interface& scheduler)
{
    Completion completion;
    for (auto _ : state) {
        // The full count is set before the first task is scheduled. Early tasks may finish while
        // later ones are still being handed over, so counting up along the way could reach 0 too
        // soon.
        completion.left = task_count;
        for (int i = 0; i < task_count; ++i)
            scheduler.schedule(&Completion::task, &completion);
        completion.wait();
    }
    state.SetItemsProcessed(state.iterations() * task_count);
}

void constrained_scheduler_tasks(benchmark::State& state)
{
    // Built before the timed loop in run_tasks, on the same kind of base scheduler that the peer
    // uses directly, so the ratio shows the cost of the layer between.
    Common::Constrained_scheduler scheduler(Common::make_base_scheduler(), Common::processor_count() + 1);
    run_tasks(state, scheduler);
}

void linux_scheduler_tasks(benchmark::State& state)
{
    const auto scheduler = Common::make_base_scheduler();
    run_tasks(state, *scheduler);
}

struct Note : Common::Message_queue::Message
{
};

void message_queue_pairs(benchmark::State& state)
{
    Common::Message_queue queue;
    // One message is shared by all passes, so neither queue's time includes allocating messages.
    const auto note = std::make_shared<Note>();
    for (auto _ : state) {
        queue.post(note, 2);
        benchmark::DoNotOptimize(queue.get(false));
    }
    state.SetItemsProcessed(state.iterations());
}

void mutex_deque_pairs(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable available;
    std::deque<std::shared_ptr<Common::Message_queue::Message>> queue;
    const auto note = std::make_shared<Note>();
    for (auto _ : state) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(note);
            available.notify_one();
        }
        // Declared outside the locked block, so the reference it holds is dropped after the mutex
        // is released.
        std::shared_ptr<Common::Message_queue::Message> taken;
        {
            std::lock_guard lock(mutex);
            // The push just above on this same thread guarantees an element, so front() is valid
            // without waiting. Moving it out avoids a reference count change.
            taken = std::move(queue.front());
            queue.pop_front();
        }
        benchmark::DoNotOptimize(taken);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(engine_lock_read_heavy)->Threads(lock_threads)->UseRealTime();
BENCHMARK(shared_mutex_read_heavy)->Threads(lock_threads)->UseRealTime();
BENCHMARK(engine_lock_write_contended)->Threads(lock_threads)->UseRealTime();
BENCHMARK(shared_mutex_write_contended)->Threads(lock_threads)->UseRealTime();
// The tasks run on pool threads, so the CPU time of the benchmark's own thread would miss most of
// the work; wall time covers it.
BENCHMARK(constrained_scheduler_tasks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(linux_scheduler_tasks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(message_queue_pairs);
BENCHMARK(mutex_deque_pairs);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Names must match the registered ones with their suffixes: UseRealTime adds "/real_time" and
    // Threads adds "/threads:8". The queue benchmarks use neither, so their names stand bare.
    Ratio_reporter reporter({
        { "engine_lock_read_heavy/real_time/threads:8", "shared_mutex_read_heavy/real_time/threads:8" },
        { "engine_lock_write_contended/real_time/threads:8", "shared_mutex_write_contended/real_time/threads:8" },
        { "constrained_scheduler_tasks/real_time", "linux_scheduler_tasks/real_time" },
        { "message_queue_pairs", "mutex_deque_pairs" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
