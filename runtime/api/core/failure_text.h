#pragma once

#include <QString>

#include <exception>

namespace VexaRuntimeQt {

// The words of the failure a guard's report is handed (core/guarded_call.h).
// The report runs inside the guard's handler, where the failure is the
// current exception: an engine exception gives the message of its raise
// site (its what() names only its kind, used when it has none), another
// std::exception its what(). Empty for any other failure, and outside a
// handler.
QString failure_text();

// Hands `read` the failure being handled (inside a guard's report) when it
// is an E, for a report that tells kinds apart; false when it is none.
template <typename E, typename Read>
bool read_failure(Read&& read)
{
    if (!std::current_exception())
        return false;
    try {
        throw;
    } catch (const E& failure) {
        read(failure);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace VexaRuntimeQt
