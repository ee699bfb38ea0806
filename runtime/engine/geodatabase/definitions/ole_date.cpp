#include "geodatabase/definitions/ole_date.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/date_helpers.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <cmath>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr double milliseconds_per_day = 86400000.0;
// 2440587.5 - 2415018.5: the Julian days of 1970-01-01 and 1899-12-30.
constexpr double days_1899_to_1970 = 25569.0;

} // namespace

double milliseconds_to_ole_date(std::int64_t milliseconds)
{
    const double days = static_cast<double>(milliseconds) / milliseconds_per_day + days_1899_to_1970;
    const double fraction = days - std::trunc(days);
    if (days < 0 && fraction < 0)
        return days - fraction - (fraction + 2);
    return days;
}

std::int64_t ole_date_to_milliseconds(double ole_date)
{
    double days = ole_date;
    const double fraction = ole_date - std::trunc(ole_date);
    if (ole_date < 0 && fraction < 0)
        days = std::trunc(ole_date) - fraction;
    const double milliseconds = (days - days_1899_to_1970) * milliseconds_per_day;
    // Item XML is outside input: a number no date can have is refused
    // rather than saturated.
    if (!(milliseconds >= -9.2e18 && milliseconds <= 9.2e18))
        raise<Common::Sqlite_mismatch_exception>();
    return round_to_int64(milliseconds);
}

} // namespace Vexa_runtimecore::Geodatabase
