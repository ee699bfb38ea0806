/*
 * Pins down the exact text the WKT writer gives for geometries built by hand or parsed from WKT.
 * Results are compared as strings through write, which turns three kinds of failure into text as
 * well, so a refusal can stand in the same table as a success. Stored rings run the opposite way
 * to written ones, so a ring's direction in an input text decides whether it comes back unchanged.
 * The round-trip test reads the written text again, tying writer and reader together.
 */
#include "geometry/formats/wkt/Operator_export_to_WKT.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Operator_export_to_WKT_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;

const double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Geometry> read(const std::string& text)
{
    // The zeros are flags and type: no option is set and the keyword alone picks the class. A
    // GEOMETRYCOLLECTION text would give null, and the tests dereference the result unchecked, so
    // pass another keyword.
    return Operator_import_from_WKT::local()->execute(0, 0, text, nullptr);
}

// The text written, or the failure.
std::string write(const Geometry& g, int flags = 0)
{
    // Any other exception passes through and fails the calling test. Two kinds are reported by
    // message and the third by code, so a refusal with an empty message reads Invalid_argument ''.
    try {
        return Operator_export_to_WKT::local()->execute(flags, g, nullptr);
    } catch (const Invalid_argument_exception& e) {
        return "Invalid_argument '" + e.message() + "'";
    } catch (const Internal_error_exception& e) {
        return "Internal_error '" + e.message() + "'";
    } catch (const Corrupted_geometry_exception& e) {
        return "Corrupted_geometry(" + std::to_string(e.code()) + ")";
    }
}

TEST(Operator_export_to_WKT, writes_the_published_cases)
{
    const Point point(1, 2);
    EXPECT_EQ(write(point), "POINT (1 2)");
    EXPECT_EQ(write(point, as_multi_point), "MULTIPOINT ((1 2))");
    Point empty_z;
    empty_z.add_attribute(Semantics::z);
    EXPECT_EQ(write(empty_z), "POINT Z EMPTY");
    // Three vertices go in and four come out: closing the path makes the writer repeat 0 0 at the
    // end.
    Polyline closed;
    closed.start_path(0, 0);
    closed.line_to(1, 0);
    closed.line_to(1, 1);
    closed.close_all_paths();
    EXPECT_EQ(write(closed), "MULTILINESTRING ((0 0, 1 0, 1 1, 0 0))");
    EXPECT_EQ(write(closed, as_line_string), "LINESTRING (0 0, 1 0, 1 1, 0 0)");
    // The input ring runs clockwise. An exterior ring is written counter-clockwise from the same
    // first vertex, so 0 1, 1 1 comes out as 1 1, 0 1.
    EXPECT_EQ(write(*read("POLYGON ((0 0, 0 1, 1 1, 0 0))")), "MULTIPOLYGON (((0 0, 1 1, 0 1, 0 0)))");
    EXPECT_EQ(write(Envelope(0, 0, 2, 1)), "POLYGON ((0 0, 2 0, 2 1, 0 1, 0 0))");
    // 17 significant digits expose the double nearest to 0.1; 0x4000 is 2 times 0x2000, so two
    // digits fewer are written and the text shortens to 0.1.
    EXPECT_EQ(write(Point(0.1, 0)), "POINT (0.10000000000000001 0)");
    EXPECT_EQ(write(Point(0.1, 0), 0x4000), "POINT (0.1 0)");
    Point nan_z(1, 2, nan);
    EXPECT_EQ(write(nan_z), "POINT Z (1 2 NAN)");
    EXPECT_EQ(write(closed, as_polygon), "Invalid_argument ''");
    Multi_point two;
    two.add(Point(1, 2));
    two.add(Point(3, 4));
    EXPECT_EQ(write(two, as_point), "Invalid_argument ''");
    EXPECT_EQ(write(Line(0, 0, 1, 1)), "Internal_error ''");
}

// Every class against every form flag: refused, the default form, or the
// other keyword.
TEST(Operator_export_to_WKT, form_flags_by_class)
{
    Multi_point one_point;
    one_point.add(Point(1, 2));
    const auto polyline = read("LINESTRING (1 2, 3 4)");
    const auto polygon = read("POLYGON ((0 0, 0 1, 1 1))");
    const Envelope envelope(0, 0, 1, 1);
    const std::string refused = "Invalid_argument ''";
    struct Row
    {
        // A reference, so geometries of different classes share one table without slicing; they
        // are locals declared earlier and outlive the rows.
        const Geometry& geometry;
        std::string by_flag[7]; // flags 0, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20
    };
    const Point point(1, 2);
    const Row rows[] = {
        { point, { "POINT (1 2)", "POINT (1 2)", "MULTIPOINT ((1 2))", refused, refused, refused, refused } },
        { one_point,
            { "MULTIPOINT ((1 2))", "POINT (1 2)", "MULTIPOINT ((1 2))", refused, refused, refused, refused } },
        { *polyline,
            { "MULTILINESTRING ((1 2, 3 4))", refused, refused, "LINESTRING (1 2, 3 4)", "MULTILINESTRING ((1 2, 3 4))",
                refused, refused } },
        { *polygon,
            { "MULTIPOLYGON (((0 0, 1 1, 0 1, 0 0)))", refused, refused, refused, refused,
                "POLYGON ((0 0, 1 1, 0 1, 0 0))", "MULTIPOLYGON (((0 0, 1 1, 0 1, 0 0)))" } },
        { envelope,
            { "POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))", refused, refused, refused, refused,
                "POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))", "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 1, 0 0)))" } },
    };
    // Column f of by_flag belongs to flags[f], so the two orders must stay in step; a new flag
    // means changing this list, the array size in Row and the loop bound of 7.
    const int flags[] = { 0, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20 };
    for (const auto& row : rows)
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(write(row.geometry, flags[f]), row.by_flag[f]) << row.by_flag[0] << " with " << flags[f];
}

TEST(Operator_export_to_WKT, empty_geometries_and_tags)
{
    struct Case
    {
        const char* text;
        int flags;
        const char* written;
    };
    // Dropping z from 1 2 3 4 leaves 1 2 4 under the tag M, so the third number is then m. The
    // POINT form accepts a multipoint of no points as well as one of a single point.
    const Case cases[] = {
        { "POINT EMPTY", 0, "POINT EMPTY" },
        { "POINT ZM EMPTY", as_multi_point, "MULTIPOINT ZM EMPTY" },
        { "MULTIPOINT M EMPTY", 0, "MULTIPOINT M EMPTY" },
        { "MULTIPOINT EMPTY", as_point, "POINT EMPTY" },
        { "LINESTRING Z EMPTY", 0, "MULTILINESTRING Z EMPTY" },
        { "LINESTRING EMPTY", as_line_string, "LINESTRING EMPTY" },
        { "POLYGON EMPTY", 0, "MULTIPOLYGON EMPTY" },
        { "POLYGON EMPTY", as_polygon, "POLYGON EMPTY" },
        { "POINT ZM (1 2 3 4)", 0, "POINT ZM (1 2 3 4)" },
        { "POINT ZM (1 2 3 4)", drop_z, "POINT M (1 2 4)" },
        { "POINT ZM (1 2 3 4)", drop_m, "POINT Z (1 2 3)" },
        { "POINT ZM (1 2 3 4)", drop_z | drop_m, "POINT (1 2)" },
        { "MULTIPOINT M ((1 2 3), (4 5 6))", 0, "MULTIPOINT M ((1 2 3), (4 5 6))" },
        { "MULTIPOINT M ((1 2 3))", as_point, "POINT M (1 2 3)" },
        { "MULTILINESTRING Z ((1 2 3, 4 5 6), (7 8 9, 1 1 1))", 0,
            "MULTILINESTRING Z ((1 2 3, 4 5 6), (7 8 9, 1 1 1))" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(*read(c.text), c.flags), c.written) << c.text;
    // Attributes without streams give their defaults: z 0, m NaN.
    Polyline defaults;
    defaults.start_path(1, 2);
    defaults.line_to(3, 4);
    defaults.add_attribute(Semantics::z);
    defaults.add_attribute(Semantics::m);
    EXPECT_EQ(write(defaults), "MULTILINESTRING ZM ((1 2 0 NAN, 3 4 0 NAN))");
}

TEST(Operator_export_to_WKT, polygons_group_their_rings_from_each_exterior_ring)
{
    // The reader puts all three rings into one polygon. The text already has exterior rings
    // counter-clockwise and the hole clockwise, the directions written, so it comes back
    // unchanged.
    const auto two = read("MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2)), "
                          "((20 0, 30 0, 30 10, 20 0)))");
    EXPECT_EQ(write(*two),
        "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2)), ((20 0, 30 0, 30 10, 20 0)))");
    // Two exterior rings make two groups, which the single POLYGON form can't hold; a hole stays
    // in the group of its exterior ring, so the holed polygon below still fits.
    EXPECT_EQ(write(*two, as_polygon), "Invalid_argument ''");
    const auto holed = read("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2))");
    EXPECT_EQ(write(*holed, as_polygon), "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2))");
}

TEST(Operator_export_to_WKT, require_simple_needs_a_strong_record_on_polygons)
{
    // The vertices stay the same through the four writes of this polygon; the record alone
    // changes, so it alone explains the differing results.
    auto polygon = read("POLYGON ((0 0, 0 1, 1 1))");
    // The reader's own mark is the weak one.
    EXPECT_EQ(write(*polygon, require_simple), "Corrupted_geometry(2001)");
    polygon->get_impl()->set_is_known_simple(2, 0.0);
    EXPECT_EQ(write(*polygon, require_simple), "MULTIPOLYGON (((0 0, 1 1, 0 1, 0 0)))");
    // Strong only at a larger tolerance still answers at 0.
    polygon->get_impl()->set_is_known_simple(2, 0.5);
    EXPECT_EQ(write(*polygon, require_simple), "MULTIPOLYGON (((0 0, 1 1, 0 1, 0 0)))");
    polygon->get_impl()->set_is_known_simple(0, 0.0);
    EXPECT_EQ(write(*polygon, require_simple), "Corrupted_geometry(2001)");
    // Read for polygons only.
    EXPECT_EQ(write(*read("LINESTRING (0 0, 1 1)"), require_simple), "MULTILINESTRING ((0 0, 1 1))");
    EXPECT_EQ(write(Point(1, 2), require_simple), "POINT (1 2)");
}

TEST(Operator_export_to_WKT, a_polygon_without_an_exterior_ring_is_corrupted)
{
    // Counter-clockwise is how holes are stored, exterior rings being clockwise, so this first
    // ring has no exterior ring to belong to. The failure needs no flag.
    Polygon hole_only;
    hole_only.start_path(0, 0);
    hole_only.line_to(1, 0);
    hole_only.line_to(1, 1);
    EXPECT_EQ(write(hole_only), "Corrupted_geometry(2001)");
}

TEST(Operator_export_to_WKT, numbers_take_17_less_n_significant_digits)
{
    const Point third(1.0 / 3.0, -2.0 / 3.0);
    EXPECT_EQ(write(third), "POINT (0.33333333333333331 -0.66666666666666663)");
    // The number n is counted in steps of 0x2000: here 1 leaves 16 digits, while 0xE000 is 7 and
    // leaves 10, rounded, hence the final 7 in -0.6666666667.
    EXPECT_EQ(write(third, 0x2000), "POINT (0.3333333333333333 -0.6666666666666666)");
    EXPECT_EQ(write(third, 0xE000), "POINT (0.3333333333 -0.6666666667)");
    EXPECT_EQ(write(third, 0xE000 | as_multi_point), "MULTIPOINT ((0.3333333333 -0.6666666667))");
    // Exponents are read back as values, whatever their digit count.
    const Point far(1e21, -1.5e-7);
    const auto back = read(write(far));
    EXPECT_EQ(static_cast<const Point&>(*back).get_x(), 1e21);
    EXPECT_EQ(static_cast<const Point&>(*back).get_y(), -1.5e-7);
}

// Corners (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax), closed, z
// and m alternating low and high.
TEST(Operator_export_to_WKT, envelope_corners_alternate_z_and_m)
{
    // Taking low, high, low, high gives z 5, 6, 5, 6 and the closing corner repeats the first, 5
    // 7. With m dropped the z sequence stays the same.
    Envelope envelope(0, 0, 2, 1);
    envelope.set_interval(Semantics::z, 0, 5, 6);
    envelope.set_interval(Semantics::m, 0, 7, 8);
    EXPECT_EQ(write(envelope), "POLYGON ZM ((0 0 5 7, 2 0 6 8, 2 1 5 7, 0 1 6 8, 0 0 5 7))");
    EXPECT_EQ(write(envelope, drop_m | as_multi_polygon), "MULTIPOLYGON Z (((0 0 5, 2 0 6, 2 1 5, 0 1 6, 0 0 5)))");
    EXPECT_EQ(write(Envelope(), as_multi_polygon), "MULTIPOLYGON EMPTY");
}

TEST(Operator_export_to_WKT, the_second_form_replaces_the_output)
{
    // Filled beforehand so that appending would show: it would leave "previous textPOINT (1 2)".
    std::string output = "previous text";
    Operator_export_to_WKT::local()->execute(0, Point(1, 2), output, nullptr);
    EXPECT_EQ(output, "POINT (1 2)");
}

// Every text the reader accepts comes back unchanged through the writer in
// the matching form.
TEST(Operator_export_to_WKT, round_trips_through_the_reader)
{
    struct Case
    {
        const char* text;
        int flags;
    };
    // Rings here are closed, with exteriors counter-clockwise and holes clockwise; other texts are
    // readable but would come back altered. LINESTRING and POLYGON need their flag, since the
    // default form is the MULTI one.
    const Case cases[] = {
        { "POINT ZM (1 2 3 4)", 0 },
        { "MULTIPOINT ((1 2), (3 4))", 0 },
        { "LINESTRING M (1 2 3, 4 5 6)", as_line_string },
        { "MULTILINESTRING ((1 2, 3 4), (5 6, 7 8, 9 10))", 0 },
        { "POLYGON Z ((0 0 1, 10 0 2, 10 10 3, 0 10 4, 0 0 1), (2 2 5, 2 8 6, 8 8 7, 8 2 8, 2 2 5))", as_polygon },
        { "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6, 5 5)))", 0 },
    };
    for (const auto& c : cases) {
        const auto g = read(c.text);
        EXPECT_EQ(write(*g, c.flags), c.text);
        EXPECT_EQ(geometry_text::describe(read(write(*g, c.flags))), geometry_text::describe(g));
    }
}

} // namespace Operator_export_to_WKT_test
