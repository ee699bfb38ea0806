#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// Dates in item XML are OLE automation dates: days since 1899-12-30, whose
// fraction counts forward from the day even before the epoch (-1.75 is
// 1899-12-29 18:00).
double milliseconds_to_ole_date(std::int64_t milliseconds);
// Rounded to the nearest millisecond, halves away from zero; a value outside
// the range of dates raises Common::Sqlite_mismatch_exception.
std::int64_t ole_date_to_milliseconds(double ole_date);

} // namespace Vexa_runtimecore::Geodatabase
