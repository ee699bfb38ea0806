#pragma once

#include "labeling/values/Variant.h"

#include <string>

namespace Vexa_runtimecore::Labeling {

// A label pattern without "%" in the C library's time format: single letters
// s H h y m M d (and yyyy, MMMM, MMM, dddd, ddd) stand for one field each.
// A pattern holding "%" is already a time format and comes back unchanged.
std::string time_format_of_pattern(const std::string& pattern);

// The date in local time through the pattern; the empty text for an empty
// pattern, a value that is not a date, a date outside 1970-01-01 to
// 2106-02-07 06:28:15 UTC, and a result longer than 4096 bytes.
std::string format_date_time(const Map_renderer::Variant& date, const std::string& pattern);

} // namespace Vexa_runtimecore::Labeling
