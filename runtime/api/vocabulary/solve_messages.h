#pragma once

// Readable messages for the local route solver's result codes. "%1" marks the
// subject the route task inserts: a stop's name, a barrier's index, or an
// attribute or parameter name.

#include "vocabulary/latin1_literal.h"
#include <QLatin1String>
#include <QString>

namespace VexaRuntimeQt {

inline constexpr int solve_code_unknown_error = 34;

// The name a stop without a "Name" goes by in its message; %1 is its index.
inline constexpr QLatin1String unnamed_stop_name { "Stop at index %1"_latin1 };

// The message of codes 0 to 33; "Network Analyst Error" for any other code.
QString solve_code_message(int code);

} // namespace VexaRuntimeQt
