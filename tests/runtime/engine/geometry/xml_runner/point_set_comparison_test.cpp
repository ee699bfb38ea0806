// The data runner's point-set comparison of line results: coordinates one
// unit in the last place apart are the same line, a line moved or cut
// short by more than the runner's tolerance is not.
#include "geometry/xml_runner/point_set_comparison.h"

#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <string>

namespace point_set_comparison_test {

TEST(Point_set_comparison, lines_agree_within_the_tolerance_and_differ_beyond_it)
{
    struct Case
    {
        const char* ours;
        const char* expected;
        bool same;
    };
    // 8/3 rounds to 2.6666666666666665; a split point computed another way
    // may come out one unit in the last place above it.
    const Case cases[] = {
        { "MULTILINESTRING ((0 0, 2.666666666666667 1), (2.666666666666667 1, 8 3))",
            "LINESTRING (0 0, 2.6666666666666665 1, 8 3)", true },
        { "MULTILINESTRING ((1 7, 2.666666666666667 2.6666666666666665), (2.666666666666667 2.6666666666666665, 9 "
          "0.5))",
            "MULTILINESTRING ((1 7, 2.6666666666666665 2.666666666666667, 9 0.5))", true },
        { "LINESTRING (0 0, 8 3)", "LINESTRING (0 0, 8 3)", true },
        // Moved by 1e-9 of the extent, cut short, or with a piece missing.
        { "LINESTRING (0 0, 2.666666666666667 1.000000008, 8 3)", "LINESTRING (0 0, 2.6666666666666665 1, 8 3)",
            false },
        { "LINESTRING (0 0, 7.99 2.99625)", "LINESTRING (0 0, 8 3)", false },
        { "MULTILINESTRING ((0 0, 2 0), (3 0, 5 0))", "LINESTRING (0 0, 5 0)", false },
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(same_point_set({ read_xml_operand(c.ours) }, c.expected, why), c.same)
            << c.ours << " against " << c.expected << ": " << why;
        if (!c.same) {
            EXPECT_EQ(why.rfind("the lines differ by ", 0), 0u) << why;
        }
    }
}

} // namespace point_set_comparison_test
