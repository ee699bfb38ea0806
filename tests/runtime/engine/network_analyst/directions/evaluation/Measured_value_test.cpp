// Lengths and times from network units into base units and out again, and
// every conversion that has no meaning.

#include "network_analyst/directions/evaluation/Measured_value.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Measured_value_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;

// Each row converts one value and names its expected result, with the meaning of the unit codes
// readable from the row's text.
TEST(Measured_value, converts_times_and_lengths_through_base_units)
{
    struct Case
    {
        const char* what;
        double value;
        std::int32_t from;
        // A callable lets one table mix in_units and in_directions_units, whose codes are numbered
        // separately: feet are 1 for the first and 0 for the second, kilometers 4 and 3.
        std::function<double(const Na::Measured_value&)> convert;
        double expected;
    };
    const Case cases[] = {
        { "hours in seconds by minutes", 2.0, 8, [](const Na::Measured_value& m) { return m.in_units(7); }, 120.0 },
        { "hours back in hours", 2.0, 8, [](const Na::Measured_value& m) { return m.in_units(8); }, 2.0 },
        { "minutes in hours", 90.0, 7, [](const Na::Measured_value& m) { return m.in_units(8); }, 1.5 },
        // The exact chain of the two factors, each the double nearest its quotient.
        { "kilometer in feet", 1.0, 4, [](const Na::Measured_value& m) { return m.in_units(1); },
            (1.0 / 1.609344) / (1.0 / 5280.0) },
        { "feet in miles", 5280.0, 1, [](const Na::Measured_value& m) { return m.in_units(2); }, 1.0 },
        { "nautical mile in meters", 1.0, 5, [](const Na::Measured_value& m) { return m.in_units(3); }, 1852.0 },
        { "degree in miles", 1.0, 6, [](const Na::Measured_value& m) { return m.in_units(2); }, 111120.0 / 1609.344 },
        { "miles in directions feet", 1.0, 2, [](const Na::Measured_value& m) { return m.in_directions_units(0); },
            5280.0 },
        { "meters in directions kilometers", 2500.0, 3,
            [](const Na::Measured_value& m) { return m.in_directions_units(3); }, 2.5 },
    };
    // The comparison allows only a few units in the last place, which is why some expected values
    // are written as the chain of factors instead of a rounded decimal.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.convert(Na::Measured_value(c.value, c.from)), c.expected) << c.what;

    // The table computes this value from the factors; here it is held against the familiar figure,
    // 3280.84 feet to a kilometer.
    EXPECT_NEAR(Na::Measured_value(1.0, 4).in_units(1), 3280.84, 0.001);
    // A degree counts as 60 nautical miles: 60 * 1852 = 111120 meters.
    EXPECT_NEAR(Na::Measured_value(1.0, 6).in_directions_units(2), 111120.0, 1e-9);
}

// Covers times as lengths, lengths as times, and codes outside either numbering.
TEST(Measured_value, refuses_conversions_without_meaning)
{
    struct Case
    {
        const char* what;
        // No argument is needed, since each lambda builds its own value.
        std::function<double()> convert;
    };
    // Code 0 to 0 and 9 to 9 fail although both sides are equal, so equal units are no shortcut
    // past the check; hours to hours, 8 to 8, does work.
    const Case cases[] = {
        { "minutes as a length", [] { return Na::Measured_value(5.0, 7).in_units(3); } },
        { "minutes in directions units", [] { return Na::Measured_value(5.0, 7).in_directions_units(1); } },
        { "unknown units as unknown", [] { return Na::Measured_value(5.0, 0).in_units(0); } },
        { "unknown units as miles", [] { return Na::Measured_value(5.0, 0).in_units(2); } },
        { "unknown units as minutes", [] { return Na::Measured_value(5.0, 0).in_units(7); } },
        { "units past the table", [] { return Na::Measured_value(5.0, 9).in_units(9); } },
        { "a length in minutes", [] { return Na::Measured_value(5.0, 3).in_units(7); } },
        { "a length in directions code 4", [] { return Na::Measured_value(5.0, 3).in_directions_units(4); } },
        { "a length in directions code -1", [] { return Na::Measured_value(5.0, 3).in_directions_units(-1); } },
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped, because only the exception matters.
            c.convert();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const Common::Invalid_argument_exception& e) {
            // Every refusal is expected to carry the same message, whichever rule was broken.
            EXPECT_EQ(e.message(), "Unsupported conversion") << c.what;
        }
    }
}

} // namespace Measured_value_test
