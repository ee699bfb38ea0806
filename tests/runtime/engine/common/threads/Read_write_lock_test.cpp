/*
 * Checks a lock that many readers or one writer can hold, with nested reads by the same thread.
 * The cases cover calls it must refuse, the order between waiting writers and new readers,
 * exclusion under load, and destruction while held. Waiting threads run through std::async or
 * std::thread and report through atomics, so the test thread can look at them while they are
 * blocked. The destruction case has two forms, chosen by NDEBUG.
 */
#include "common/threads/Read_write_lock.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"

#include "support/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace Read_write_lock_test {

using test_support::eventually;

namespace Common = Vexa_runtimecore::Common;
using namespace std::chrono_literals;

// An upper bound for waits that should end soon; reaching it counts as a failure.
constexpr auto patience = 10s;

// Runs the call and expects one exact failure: type, message, code and facility. Returning
// normally fails too, and another exception type passes through to the test framework.
void expect_internal_error(const std::function<void()>& call, const char* text)
{
    try {
        call();
        ADD_FAILURE() << "no failure for: " << text;
    } catch (const Common::Internal_error_exception& failure) {
        EXPECT_EQ(failure.message(), text);
        EXPECT_EQ(failure.code(), 19);
        EXPECT_EQ(failure.facility(), 4);
    }
}

TEST(Read_write_lock, refuses_unbalanced_and_self_deadlocking_calls)
{
    Common::Read_write_lock lock;
    expect_internal_error([&] { lock.unlock(); }, "Unlock called with no current locks!");

    lock.lock_read();
    expect_internal_error([&] { lock.lock_write(); }, "Write lock requested by a thread that holds a read lock!");
    // Left as it was: still one read hold of this thread, no writer.
    std::thread([&] {
        expect_internal_error([&] { lock.unlock(); }, "Unlock called by thread that does not own lock!");
        lock.lock_read(); // no writer was left behind
        lock.unlock();
    }).join();
    // Gives back the one read hold. That the next unlock fails again shows that the refused calls
    // above did not change the count.
    lock.unlock();
    expect_internal_error([&] { lock.unlock(); }, "Unlock called with no current locks!");

    // With no holds left, the same thread may now take the write lock that it was refused before.
    lock.lock_write();
    lock.unlock();
}

TEST(Read_write_lock, a_reader_reenters_while_a_writer_waits)
{
    Common::Read_write_lock lock;
    lock.lock_read();

    std::atomic<bool> writer_in { false };
    auto writer = std::async(std::launch::async, [&] {
        lock.lock_write();
        writer_in = true;
        lock.unlock();
    });
    // has_writer() is already true while the writer only waits. The nested read below tests
    // something only once the writer is queued, hence this wait.
    EXPECT_TRUE(eventually([&] { return lock.has_writer(); })) << "the writer never came";
    EXPECT_FALSE(writer_in.load());

    // The holder reads again although a writer waits.
    lock.lock_read();

    // A new reader waits behind the writer.
    std::atomic<bool> newcomer_in { false };
    // Must start after the writer is queued, or it could join the current readers at once.
    auto newcomer = std::async(std::launch::async, [&] {
        lock.lock_read();
        newcomer_in = true;
        lock.unlock();
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(newcomer_in.load());
    EXPECT_FALSE(writer_in.load());

    // This thread holds two reads, and the writer may enter only after both are given back.
    lock.unlock();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(writer_in.load()) << "one read hold is still out";
    lock.unlock();

    ASSERT_EQ(writer.wait_for(patience), std::future_status::ready);
    EXPECT_TRUE(writer_in.load());
    ASSERT_EQ(newcomer.wait_for(patience), std::future_status::ready);
    EXPECT_TRUE(newcomer_in.load());
}

TEST(Read_write_lock, writers_and_readers_keep_a_counter_exact)
{
    Common::Read_write_lock lock;
    long counter = 0; // guarded by the lock
    // Counts writers between lock and unlock. fetch_add returns the earlier count, so anything but
    // 0 means that two writers were inside together.
    std::atomic<int> inside_writers { 0 };
    std::atomic<bool> overlap { false };
    constexpr int rounds = 2000;

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Even threads write and odd ones read, four of each, so the counter must end at 4 * 2000
        // = 8000.
        const bool writes = t % 2 == 0;
        threads.emplace_back([&, writes] {
            for (int i = 0; i < rounds; ++i) {
                if (writes) {
                    lock.lock_write();
                    if (inside_writers.fetch_add(1) != 0)
                        overlap = true;
                    ++counter;
                    inside_writers.fetch_sub(1);
                    lock.unlock();
                } else {
                    lock.lock_read();
                    lock.lock_read(); // nested reads
                    if (inside_writers.load() != 0)
                        overlap = true;
                    // volatile keeps the compiler from dropping a read whose result is not used.
                    volatile long seen = counter;
                    (void)seen;
                    // Each lock_read needs its own unlock; with one missing, the writers would
                    // wait forever.
                    lock.unlock();
                    lock.unlock();
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 4L * rounds);
    EXPECT_FALSE(overlap.load());
}

TEST(Read_write_lock, progress_is_bounded)
{
    // The writer of the previous cases must never starve behind a stream of
    // readers: new readers wait for it.
    Common::Read_write_lock lock;
    std::atomic<bool> stop { false };
    std::vector<std::thread> readers;
    // With four overlapping readers there may hardly be a moment without a read hold, so a writer
    // that had to wait for such a gap could starve.
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            while (!stop.load()) {
                lock.lock_read();
                std::this_thread::yield();
                lock.unlock();
            }
        });
    auto writer = std::async(std::launch::async, [&] {
        for (int i = 0; i < 100; ++i) {
            lock.lock_write();
            lock.unlock();
        }
    });
    // A failed expectation does not leave the test here, so the readers are still stopped and
    // joined below.
    EXPECT_EQ(writer.wait_for(patience), std::future_status::ready);
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_TRUE(eventually([&] { return writer.wait_for(0s) == std::future_status::ready; }));
}

#ifdef NDEBUG

// Filled by the handler, a plain function without captures. It copies the text, because a
// string_view does not own its characters.
std::string reported;
void keep_report(std::string_view text)
{
    reported = text;
}

TEST(Read_write_lock, destroying_a_held_lock_reports_and_never_throws)
{
    // Set before the lock exists, since the report comes from its destructor at the end of the
    // inner block.
    Common::set_internal_error_handler(keep_report);
    {
        Common::Read_write_lock lock;
        lock.lock_write();
    }
    // Takes the handler away again, so that later reports do not end up in this test's string.
    Common::set_internal_error_handler(nullptr);
    EXPECT_EQ(reported, "Lock is in-place during destruction!");
}

#else

// Without NDEBUG the destructor ends the process. EXPECT_DEATH runs the block in a child process
// and looks for the text in its error output; here a read hold is left instead of a write hold.
TEST(Read_write_lock, destroying_a_held_lock_reports_and_never_throws)
{
    EXPECT_DEATH(
        {
            Common::Read_write_lock lock;
            lock.lock_read();
        },
        "Lock is in-place during destruction!");
}

#endif

} // namespace Read_write_lock_test
