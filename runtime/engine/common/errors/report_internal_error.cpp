/*
 * Sends a report to the installed handler or to standard error, then asserts.
 */
#include "common/errors/report_internal_error.h"

#include <atomic>
#include <cassert>
#include <cstdio>

namespace Vexa_runtimecore::Common {

namespace {

std::atomic<Internal_error_handler> installed_handler { nullptr };

} // namespace

void report_internal_error(std::string_view text) noexcept
{
    // Loaded once, so a concurrent change to null cannot slip in between the test and the call.
    // The handler must not throw, as this function is noexcept.
    if (const Internal_error_handler handler = installed_handler.load())
        handler(text);
    else
        std::fprintf(stderr, "engine internal error: %.*s\n", static_cast<int>(text.size()), text.data());
    assert(!"engine internal error");
}

void set_internal_error_handler(Internal_error_handler handler) noexcept
{
    installed_handler.store(handler);
}

} // namespace Vexa_runtimecore::Common
