/*
 * Checks, with a table of field lists and names, when an output field counts as requested, and
 * that an empty name is refused even if the list holds "*".
 */
#include "geocoding/locator/output_field_selection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace output_field_selection_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

TEST(Output_field_selection, requested_fields)
{
    using List = std::vector<std::string>;
    struct Case
    {
        List out_fields;
        const char* name;
        bool requested;
    };
    // An empty list still yields some fields, such as Score, but not City. Listed names are
    // compared whole, without case and with outer blanks cut: "  city\t" requests City, "Cit" does
    // not.
    const Case cases[] = {
        { {}, "Score", true },
        { {}, "SHAPE", true },
        { {}, "match_addr", true },
        { {}, "Status", true },
        { {}, "City", false },
        { { "*" }, "City", true },
        { { " * " }, "City", true },
        { { "Street" }, "City", false },
        { { "Street", "  city\t" }, "City", true },
        { { "CITY" }, "city", true },
        { { "Cit" }, "City", false },
        { { "" }, "City", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Geocoding::is_output_field_requested(c.out_fields, c.name), c.requested) << c.name;
    try {
        Geocoding::is_output_field_requested({ "*" }, "");
        ADD_FAILURE() << "an empty name must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "name");
    }
}

} // namespace output_field_selection_test
