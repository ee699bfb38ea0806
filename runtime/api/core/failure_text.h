#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The words of the failure a guard's report is handed (core/guarded_call.h).
// The report runs inside the guard's handler, where the failure is the
// current exception: an engine exception gives the message of its raise
// site (its what() names only its kind, used when it has none), another
// std::exception its what(). Empty for any other failure, and outside a
// handler.
QString failure_text();

} // namespace VexaRuntimeQt
