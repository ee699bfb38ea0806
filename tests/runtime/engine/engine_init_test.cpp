/*
 * Calls engine_init twice on each of eight threads and checks that they all end up with the same
 * non-null locale, whose decimal point is a full stop.
 */
#include "common/text/c_locale.h"
#include "engine_init.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <langinfo.h>

#include <thread>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

TEST(Engine_init, runs_once_from_any_number_of_threads)
{
    if (run_in_fresh_process())
        return;
    std::vector<locale_t> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own element, so no lock is needed; seen is read after the
        // joins.
        threads.emplace_back([&seen, i] {
            Vexa_runtimecore::engine_init();
            Vexa_runtimecore::engine_init();
            seen[i] = Common::c_locale();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (locale_t locale : seen)
        EXPECT_EQ(locale, seen[0]);
    // The common layer's locale is the C locale: "." is its decimal point.
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, seen[0]), ".");
}
