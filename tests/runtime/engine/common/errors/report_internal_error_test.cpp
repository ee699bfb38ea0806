/*
 * Checks that a release build writes a report to stderr or passes it to an installed handler, and
 * that a debug build dies with the text.
 */
#include "common/errors/report_internal_error.h"

#include <gtest/gtest.h>

#include <string>

namespace report_internal_error_test {

namespace Common = Vexa_runtimecore::Common;

std::string reported;

void keep_report(std::string_view text)
{
    // Copies the text, as the view need not stay valid after the handler returns.
    reported = text;
}

#ifdef NDEBUG

TEST(Report_internal_error, writes_one_line_or_calls_the_installed_handler)
{
    testing::internal::CaptureStderr();
    Common::report_internal_error("worker failed: disk full");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "engine internal error: worker failed: disk full\n");

    Common::set_internal_error_handler(keep_report);
    Common::report_internal_error("routed");
    // Uninstalls the handler, which is process-wide state.
    Common::set_internal_error_handler(nullptr);
    EXPECT_EQ(reported, "routed");
}

#else

TEST(Report_internal_error, asserts_in_debug_builds)
{
    EXPECT_DEATH(Common::report_internal_error("worker failed"), "worker failed");
}

#endif

} // namespace report_internal_error_test
