// The comparison of the XML cases: results equal in the geometry peer's
// normal form pass, and a wrong result fails however it is ordered.

#include "geometry/support/Expected_geometry.h"
#include "geometry/support/Xml_operand.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"

#include <gtest/gtest.h>

namespace Expected_geometry_test {

using namespace Vexa_runtimecore::Geometry;

// One row: two operand texts and whether they should compare equal. Only expected may be the empty
// collection, because actual goes straight to read_xml_operand, which throws for it.
struct Comparison
{
    const char* expected;
    const char* actual;
    bool matches;
};

// Both checks are non-fatal, so one wrong row does not hide the rows after it. An exception from
// reading either text ends the whole test instead.
void check(const Comparison& c)
{
    std::string why;
    EXPECT_EQ(Expected_geometry(c.expected).matches(*read_xml_operand(c.actual), why), c.matches)
        << "expected " << c.expected << ", actual " << c.actual << (why.empty() ? "" : ": " + why);
    // The reason must be filled in exactly when the comparison fails: a mismatch without an
    // explanation fails here, and so does a match that leaves text behind.
    EXPECT_EQ(why.empty(), c.matches) << why;
}

TEST(Expected_geometry, matches_in_the_peers_normal_form)
{
    // The tolerance rows in numbers: with a largest coordinate of 1 the tolerance is about 1e-12,
    // so an offset of 1e-13 passes and 1e-11 fails. At 1000000 it is about 1e-6, so 1e-7 passes
    // and 1e-5 fails. At 10 it is 1e-11 even for the coordinate next to zero, so 1e-20 passes and
    // 1e-10 fails.
    const Comparison cases[] = {
        // Rings: any start vertex, either direction.
        { "LINESTRING (0 0, 0 6, 6 6, 6 0, 0 0)", "LINEARRING (6 6, 0 6, 0 0, 6 0, 6 6)", true },
        { "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))", "POLYGON ((10 10, 10 0, 0 0, 0 10, 10 10))", true },
        // Open paths: either direction, but the vertex order within holds.
        { "LINESTRING (0 0, 5 0, 10 0)", "LINESTRING (10 0, 5 0, 0 0)", true },
        { "LINESTRING (0 0, 5 0, 10 0)", "LINESTRING (0 0, 10 0, 5 0)", false },
        // Parts and holes in any order.
        { "MULTILINESTRING ((0 0, 10 0), (20 0, 20 10))", "MULTILINESTRING ((20 10, 20 0), (0 0, 10 0))", true },
        { "MULTIPOINT ((10 10), (20 20), (30 20))", "MULTIPOINT ((30 20), (10 10), (20 20))", true },
        { "MULTIPOLYGON (((0 0, 0 1, 1 1, 1 0, 0 0)), ((5 5, 5 6, 6 6, 6 5, 5 5)))",
            "MULTIPOLYGON (((5 5, 5 6, 6 6, 6 5, 5 5)), ((1 1, 1 0, 0 0, 0 1, 1 1)))", true },
        { "POLYGON ((0 0, 0 9, 9 9, 9 0, 0 0), (1 1, 2 1, 2 2, 1 1), (5 5, 6 5, 6 6, 5 5))",
            "POLYGON ((0 0, 0 9, 9 9, 9 0, 0 0), (5 5, 6 5, 6 6, 5 5), (1 1, 2 1, 2 2, 1 1))", true },
        // A hole is not a second polygon.
        { "POLYGON ((0 0, 0 9, 9 9, 9 0, 0 0), (1 1, 2 1, 2 2, 1 1))",
            "MULTIPOLYGON (((0 0, 0 9, 9 9, 9 0, 0 0)), ((1 1, 2 1, 2 2, 1 1)))", false },
        // Wrong vertices, counts and kinds.
        { "LINESTRING (0 0, 5 0, 10 0)", "LINESTRING (0 0, 5.1 0, 10 0)", false },
        { "LINESTRING (0 0, 5 0, 10 0)", "LINESTRING (0 0, 2.5 0, 5 0, 10 0)", false },
        { "MULTILINESTRING ((0 0, 10 0), (20 0, 20 10))", "LINESTRING (0 0, 10 0)", false },
        { "MULTIPOINT ((10 10))", "POINT (10 10)", false },
        { "LINESTRING (0 0, 0 6, 6 6, 6 0, 0 0)", "POLYGON ((0 0, 0 6, 6 6, 6 0, 0 0))", false },
        // 1e-12 of the geometry's largest coordinate.
        { "LINESTRING (0 0, 1 1)", "LINESTRING (0 0, 1.0000000000001 1)", true },
        { "LINESTRING (0 0, 1 1)", "LINESTRING (0 0, 1.00000000001 1)", false },
        { "POINT (1000000 0)", "POINT (1000000.0000001 0)", true },
        { "POINT (1000000 0)", "POINT (1000000.00001 0)", false },
        { "LINESTRING (0 0, 10 10)", "LINESTRING (1e-20 0, 10 10)", true },
        { "LINESTRING (0 0, 10 10)", "LINESTRING (1e-10 0, 10 10)", false },
        // z counts where the expected text has it.
        { "LINESTRING Z (0 0 1, 10 0 2)", "LINESTRING Z (0 0 1, 10 0 2)", true },
        { "LINESTRING Z (0 0 1, 10 0 2)", "LINESTRING Z (0 0 1, 10 0 2.5)", false },
        { "LINESTRING Z (0 0 1, 10 0 2)", "LINESTRING (0 0, 10 0)", false },
        { "LINESTRING (0 0, 10 0)", "LINESTRING Z (0 0 1, 10 0 2)", true },
    };
    for (const Comparison& c : cases)
        check(c);
}

TEST(Expected_geometry, an_empty_collection_matches_any_empty_result)
{
    // The collection rows take the shortcut of an unset form, whatever the letter case and
    // spacing. The other empty texts are compared as normal forms without parts, where the kind is
    // checked first, so an empty multipoint does not match an empty point.
    const Comparison cases[] = {
        { "GEOMETRYCOLLECTION EMPTY", "POINT EMPTY", true },
        { "geometrycollection  empty", "MULTIPOINT EMPTY", true },
        { "GEOMETRYCOLLECTION EMPTY", "LINESTRING EMPTY", true },
        { "GEOMETRYCOLLECTION EMPTY", "POLYGON EMPTY", true },
        { "GEOMETRYCOLLECTION EMPTY", "POINT (1 1)", false },
        // Other empty texts keep their kind.
        { "LINESTRING EMPTY", "LINESTRING EMPTY", true },
        { "MULTIPOINT EMPTY", "POINT EMPTY", false },
        { "MULTIPOINT EMPTY", "MULTIPOINT ((1 1))", false },
        { "POINT (1 1)", "POINT EMPTY", false },
    };
    for (const Comparison& c : cases)
        check(c);
}

TEST(Expected_geometry, a_curve_is_not_compared_as_its_chord)
{
    // The curve has the same end points as the expected line, (0, 0) and (10, 0). Compared by
    // vertices alone the two would match, although the control points at y = 5 pull the curve off
    // the chord.
    Polyline curved;
    Cubic_bezier bezier;
    bezier.set_start_xy(0, 0);
    bezier.set_end_xy(10, 0);
    bezier.set_control_points({ 3, 5 }, { 7, 5 });
    static_cast<Multi_path_impl*>(curved.get_impl())->add_segment(bezier, true);
    std::string why;
    // The expected text is a plain line, so the exception comes from normalizing the curved
    // result, where add_paths finds a curve and throws before any vertex is compared.
    EXPECT_THROW(Expected_geometry("LINESTRING (0 0, 10 0)").matches(curved, why), std::invalid_argument);
}

} // namespace Expected_geometry_test
