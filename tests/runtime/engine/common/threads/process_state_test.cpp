/*
 * Checks state shared by the whole process: atomic counters, named mutexes and the engine's
 * start-up. Cases that depend on untouched state or change the environment first call
 * run_in_fresh_process and return when it answers true, so their checks run only where it answers
 * false. The other cases accept whatever state earlier tests left and compare against values taken
 * at their start.
 */
#include "common/threads/Scheduler_registry.h"
#include "common/threads/process_counters.h"
#include "common/threads/process_locks.h"
#include "engine_init.h"
#include "support/Fresh_process.h"

#include <boost/filesystem/path.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>

#include <mutex>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

// Counters at their load values and the first engine start-up: those cases run
// in a fresh process of their own.

namespace Common = Vexa_runtimecore::Common;

TEST(Process_state, counters_start_at_their_load_values)
{
    if (run_in_fresh_process())
        return;
    EXPECT_EQ(Common::live_curve_count.load(), 0);
    EXPECT_EQ(Common::graphic_id_counter.load(), 1);
    EXPECT_EQ(Common::tile_cache_database_serial.load(), 0);
}

TEST(Process_state, counters_stay_exact_across_threads)
{
    // Other tests in this process may have moved the counters, so the checks are relative to these
    // values.
    const std::int32_t live = Common::live_curve_count.load();
    const std::int32_t first = Common::graphic_id_counter.load();
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes only to its own entry, so the id
    // lists need no lock.
    std::vector<std::vector<std::int32_t>> ids(4);
    for (std::size_t t = 0; t < ids.size(); ++t)
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < 100; ++i) {
                Common::live_curve_count.fetch_add(1);
                ids[t].push_back(Common::graphic_id_counter.fetch_add(1));
            }
            // Takes back the 100 added above, so each thread's net change is 0 and a lost update
            // leaves a difference.
            for (int i = 0; i < 100; ++i)
                Common::live_curve_count.fetch_sub(1);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Common::live_curve_count.load(), live);
    // The set drops duplicates. 400 different ids from first to first + 399 mean that no id was
    // given out twice or skipped.
    std::set<std::int32_t> all;
    for (const auto& taken : ids)
        all.insert(taken.begin(), taken.end());
    EXPECT_EQ(all.size(), 400U);
    EXPECT_EQ(*all.begin(), first);
    EXPECT_EQ(*all.rbegin(), first + 399);
}

TEST(Process_state, locks_are_distinct_shared_and_of_their_kind)
{
    // Checked at compile time: each function returns a reference to a recursive mutex, not a copy
    // or a plain mutex.
    static_assert(std::is_same_v<decltype(Common::ring_flags_mutex()), std::recursive_mutex&>);
    static_assert(std::is_same_v<decltype(Common::geometry_cache_mutex()), std::recursive_mutex&>);
    static_assert(std::is_same_v<decltype(Common::carto_operator_factory_mutex()), std::recursive_mutex&>);
    static_assert(std::is_same_v<decltype(Common::projection_recursive_mutex()), std::recursive_mutex&>);
    // Collects addresses, so two functions that returned the same mutex would make the set smaller
    // than 12.
    const std::set<const void*> locks = {
        &Common::ring_flags_mutex(),
        &Common::geometry_cache_mutex(),
        &Common::carto_operator_factory_mutex(),
        &Common::projection_recursive_mutex(),
        &Common::shader_manager_mutex(),
        &Common::text_cache_mutex_1(),
        &Common::text_cache_mutex_2(),
        &Common::projection_mutex(),
        &Common::curve_cache_mutex(),
        &Common::database_registry_mutex(),
        &Common::utm_grid_mutex(),
        &Common::scheduler_registry_mutex(),
    };
    EXPECT_EQ(locks.size(), 12U);
    EXPECT_EQ(&Common::curve_cache_mutex(), &Common::curve_cache_mutex());

    // Created unlocked; the recursive ones re-enter.
    std::lock_guard outer(Common::ring_flags_mutex());
    // This second lock on the same thread would not be allowed on a plain mutex.
    std::lock_guard inner(Common::ring_flags_mutex());
    // A recursive mutex lets its owner in again, so only another thread can see that it is held.
    std::thread([] {
        EXPECT_TRUE(Common::utm_grid_mutex().try_lock());
        Common::utm_grid_mutex().unlock();
        EXPECT_FALSE(Common::ring_flags_mutex().try_lock()) << "held by the test's thread";
    }).join();
}

TEST(Process_state, engine_init_survives_a_locale_the_machine_lacks)
{
    if (run_in_fresh_process())
        return;
    // The tests run with LANG=en_US.UTF-8, which machines rarely generate.
    const char* lang = std::getenv("LANG");
    ASSERT_NE(lang, nullptr);
    // Constructing std::locale("") throws when the locale named by the environment is missing. The
    // result decides which outcome is expected below.
    bool environment_locale_exists = true;
    try {
        std::locale("");
    } catch (const std::runtime_error&) {
        environment_locale_exists = false;
    }
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Vexa_runtimecore::engine_init());
    // The second call runs inside the capture as well, so a repeated report would be seen.
    Vexa_runtimecore::engine_init();
    const std::string reported = testing::internal::GetCapturedStderr();
    if (environment_locale_exists) {
        EXPECT_EQ(reported, "");
        // The UTF-8 bytes C3 A4 must become the one character U+00E4, which shows that paths are
        // converted as UTF-8.
        EXPECT_EQ(boost::filesystem::path("\xc3\xa4.bin").wstring(), L"\u00e4.bin");
    } else {
        EXPECT_NE(reported.find("locale is not available"), std::string::npos) << reported;
        // The first line break is also the last character, so exactly one line was written.
        EXPECT_EQ(reported.find('\n'), reported.size() - 1) << "reported once";
    }
}

TEST(Process_state, engine_init_prepares_the_path_library_in_a_generated_locale)
{
    if (run_in_fresh_process())
        return;
    // Must come before engine_init, so that start-up sees this locale. It changes the environment
    // of the whole process, another reason for a process of its own.
    setenv("LANG", "C.UTF-8", 1);
    Vexa_runtimecore::engine_init();
    EXPECT_EQ(boost::filesystem::path("\xc3\xa4.bin").wstring(), L"\u00e4.bin");
}
