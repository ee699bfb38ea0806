#pragma once

#include "common/text/Date_time.h"

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3). NaN gives 0 and
// values beyond the 64-bit range saturate at its ends.
std::int64_t round_to_int64(double x);

// The system clock in whole milliseconds since 1970-01-01 UTC.
Common::Date_time now_milliseconds();

constexpr Common::Date_time date_time_from_milliseconds(std::int64_t milliseconds)
{
    return Common::Date_time(milliseconds);
}

} // namespace Vexa_runtimecore::Geodatabase
