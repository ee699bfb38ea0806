/*
 * Turns a route solver's result code into text by indexing a constant table whose last entry
 * serves for codes the table does not know. A compile-time check ties the table's length to the
 * highest code, and the function replaces an out-of-range code before it indexes. The text is
 * returned with its "%1" still in place, so inserting the subject is left to the caller.
 */
#include "vocabulary/solve_messages.h"

namespace VexaRuntimeQt {

namespace {

// Indexed by code. Callers and logs match on these texts: the misspellings
// are kept.
constexpr const char* messages[] = {
    "Insufficient number of stops",
    "%1 was not located",
    "%1 is located on a non traversable element",
    "%1 is located on a soft restricted element",
    "Point barrer at index %1 was not located", // spelled as published; do not correct
    "Point barrier at index %1 has an invalid added cost attribute name",
    "Line barrier at index %1 has an invalid scaled cost attribute name",
    "Line barrier at index %1 does not cover any network elements",
    "Polygon barrier at index %1 has an invalid scaled cost attribute name",
    "Polygon barrier at index %1 does not cover any network elements",
    "%1 is an invalid impedance attribute",
    "%1 is an invalid restriction attribute",
    "%1 is an invalid accumulate attribute",
    "%1 is an invalid directions time attribute",
    "%1 is an invalid directions distance attribute",
    "%1 is an invalid attribute parameter value attribute name",
    "%1 is an invalid attribute parameter value parameter value",
    "%1 is an invalid attribute paramater value type", // spelled as published; do not correct
    "%1 is an invalid attribute parameter restrictions usage value",
    "%1 is a neutral attribute parameter restrictions usage value",
    "Elements with soft restriction: %1 were traversed",
    "Network has no hierarchy attribute",
    "No path was found between the stops",
    "Undefined input spatial reference",
    "Undefined output spatial reference",
    "Invalid directions style",
    "Invalid directions language",
    "Directions and time attribute mismatch",
    "Invalid directions road class attribute",
    "The earliest supported start time is the unix epoch (January 1st, 1970).",
    "One or more stops has a start time before the unix epoch (January 1st, 1970).",
    "One or more stops has a local time window before the unix epoch (January 1st, 1970).",
    "One or more stops has a UTC time window before the unix epoch (January 1st, 1970).",
    "One or more stops has a time window end that occurs before its time window start.",
    "Network Analyst Error",
};

// The highest code is 34, so the table needs 34 + 1 = 35 texts. Adding or dropping a text without
// changing the constant stops the build. Two swapped texts do not, so a new text must go in at the
// position of its code.
static_assert(sizeof(messages) / sizeof(messages[0]) == solve_code_unknown_error + 1);

} // namespace

QString solve_code_message(int code)
{
    // Codes -1 and 35 both become 34 here, which keeps the index below inside the table.
    if (code < 0 || code > solve_code_unknown_error)
        code = solve_code_unknown_error;
    return QLatin1String(messages[code]);
}

} // namespace VexaRuntimeQt
