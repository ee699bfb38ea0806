/*
 * Feeds Performance_counter from one process-wide atomic count of microseconds, at 1,000,000 ticks
 * a second. The constructor sets the count before it installs the source, so the first reading is
 * already the start time; the destructor puts the default source back.
 */
#include "case_clock.h"

#include "map_renderer/display/Performance_counter.h"

#include <atomic>

namespace Render_cases {

namespace {

std::atomic<std::int64_t>& case_clock_microseconds()
{
    static std::atomic<std::int64_t> microseconds { 0 };
    return microseconds;
}

std::int64_t case_clock_ticks()
{
    return case_clock_microseconds().load();
}

} // namespace

Case_clock::Case_clock(std::int64_t start_microseconds)
{
    case_clock_microseconds() = start_microseconds;
    Vexa_runtimecore::Map_renderer::Performance_counter::set_source(&case_clock_ticks, 1'000'000);
}

Case_clock::~Case_clock()
{
    Vexa_runtimecore::Map_renderer::Performance_counter::reset_source();
}

void Case_clock::advance_microseconds(std::int64_t microseconds) const
{
    case_clock_microseconds() += microseconds;
}

} // namespace Render_cases
