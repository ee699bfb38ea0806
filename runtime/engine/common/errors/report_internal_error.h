#pragma once

#include <string_view>

namespace Vexa_runtimecore::Common {

// Where no exception may leave (destructors, noexcept functions, C callbacks,
// thread entries, scheduled work), failures are reported here instead: one line
// on standard error, or the installed handler. Debug builds then assert.
void report_internal_error(std::string_view text) noexcept;

// Routes reports to the handler (null restores standard error). The runtime
// plugin installs one that writes to its logging category.
using Internal_error_handler = void (*)(std::string_view text);
void set_internal_error_handler(Internal_error_handler handler) noexcept;

} // namespace Vexa_runtimecore::Common
