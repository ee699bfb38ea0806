#pragma once

#include <exception>
#include <type_traits>
#include <utility>

namespace VexaRuntimeQt {

// Where a call leaves the runtime for its caller: a public method, a slot, a
// queued lambda, a pool worker, a getter a script reads. An exception the
// engine throws there must stop: in Qt's event loop or the script engine it
// would end the application, in a pool worker it would be kept in a future
// nobody reads. It becomes the call's neutral result, and `report` is handed
// its text (null for a failure that is no std::exception) to emit the
// object's error signal or ServiceError, or to log it. It runs inside the
// handler: a report that names the failure by more than its what() (an
// engine exception's message, its kind) reads it there as the current
// exception (core/failure_text.h).
template <typename Result, typename Work, typename Report>
Result guarded_or(Result neutral, Work&& work, Report&& report) noexcept
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::exception& failure) {
        report(failure.what());
    } catch (...) {
        report(nullptr);
    }
    return neutral;
}

// The work's result, or its type's default (null, false, 0, empty) when it
// throws. Work without a result answers whether it ran to its end.
template <typename Work, typename Report>
auto guarded(Work&& work, Report&& report) noexcept
{
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        return guarded_or(
            false,
            [&] {
                work();
                return true;
            },
            std::forward<Report>(report));
    } else {
        return guarded_or(Result(), work, std::forward<Report>(report));
    }
}

// For a failure whose neutral result says all there is to say.
inline void report_nothing(const char*) noexcept { }

} // namespace VexaRuntimeQt
