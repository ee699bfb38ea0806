/*
 * Maps a SQLite result code to its exception class through a switch generated from the kinds
 * table.
 */
#include "common/errors/Sqlite_exception.h"

#include <stdexcept>

namespace Vexa_runtimecore::Common {

void throw_sqlite_error(int result_code, const std::string& context)
{
    // Extended result codes keep the primary code in their low byte.
    const int primary = result_code & 0xFF;
    // For 2067 the low byte is 19, so a Sqlite_constraint_exception is raised with " (2067)"
    // appended.
    const bool extended = result_code != primary;
    const std::string message = extended ? context + " (" + std::to_string(result_code) + ")" : context;
    // Masking a negative code could hit a real kind (-255 gives 1), so negatives go to the
    // default.
    switch (result_code < 0 ? -1 : primary) {
#define VEXA_THROW_SQLITE_EXCEPTION(name, kind_code, sqlite_code, text)                                                \
    case sqlite_code:                                                                                                  \
        throw name(message, facility_geodatabase);
        VEXA_SQLITE_EXCEPTION_KINDS(VEXA_THROW_SQLITE_EXCEPTION)
#undef VEXA_THROW_SQLITE_EXCEPTION
    default:
        throw std::runtime_error(std::to_string(result_code) + context);
    }
}

} // namespace Vexa_runtimecore::Common
