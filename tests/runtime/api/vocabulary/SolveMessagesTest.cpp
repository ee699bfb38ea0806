/*
 * Pins the texts solve_code_message returns, word for word, for the codes from 0 to
 * solve_code_unknown_error, and the fallback for codes outside that range. Some texts carry Qt's
 * %1 marker, which the caller fills with QString::arg, so the last case checks lookup and
 * substitution together.
 */
#include "vocabulary/solve_messages.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

TEST(SolveMessages, EveryCodeWordForWord)
{
    // The position in this array is the code, so an entry added or moved in the middle shifts the
    // expected text of the codes after it.
    const char* const expected[] = {
        "Insufficient number of stops",
        "%1 was not located",
        "%1 is located on a non traversable element",
        "%1 is located on a soft restricted element",
        "Point barrer at index %1 was not located",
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
        "%1 is an invalid attribute paramater value type",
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
    // An ASSERT, because the loop below indexes expected by code: with 35 entries
    // solve_code_unknown_error has to be 34, or the loop would read past the end or leave entries
    // unchecked.
    ASSERT_EQ(std::size(expected), std::size_t(solve_code_unknown_error + 1));
    for (int code = 0; code <= solve_code_unknown_error; ++code)
        EXPECT_EQ(solve_code_message(code), expected[code]) << code;
}

TEST(SolveMessages, CodesOutsideTheTableAreUnknownErrors)
{
    // 35 is the first value past the last code, 34, and -1 the first one below 0. The int limits
    // catch a range check that does arithmetic on the code and overflows.
    for (int code : { -1, 35, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_EQ(solve_code_message(code), "Network Analyst Error") << code;
}

TEST(SolveMessages, SubjectsFillThePlaceholder)
{
    EXPECT_EQ(solve_code_message(1).arg("Depot"), "Depot was not located");
    // The integer overload of arg writes the index in decimal.
    EXPECT_EQ(solve_code_message(4).arg(2), "Point barrer at index 2 was not located");
    EXPECT_EQ(QString(unnamed_stop_name).arg(3), "Stop at index 3");
}
