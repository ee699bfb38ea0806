/*
 * Checks how WKT text becomes geometries. The local read runs the importer and gives either a
 * description of the result or the failure as one string, so most tests are tables of text against
 * expected string. In a description a path's flags stand in brackets before its vertices: 0 on
 * polylines, 3 on exterior rings, 1 on holes. The last two tests call the importer directly, to
 * look at the simplicity record and to hand a polygon to the WKT writer.
 */
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"

#include <gtest/gtest.h>

#include <string>

namespace Operator_import_from_WKT_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_text::describe;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// What reading a text gives: the geometry described, or the failure.
std::string read(const std::string& text, int type = 0, int flags = 0)
{
    // The type comes before the flags in this helper's parameters but after them in execute; both
    // are int, so a swap would compile. Left at 0, the type accepts what the keyword names.
    // Exceptions of other classes escape and fail the test.
    try {
        return describe(Operator_import_from_WKT::local()->execute(flags, type, text, nullptr));
    } catch (const Invalid_argument_exception& e) {
        return "Invalid_argument(" + std::to_string(e.code()) + ") '" + e.message() + "'";
    } catch (const Invalid_shapetype_exception& e) {
        return "Invalid_shapetype(" + std::to_string(e.code()) + ")";
    }
}

// The malformed texts in the tables fail alike, with code 3 and no message, so the result doesn't
// tell where the reading stopped.
const std::string syntax_error = "Invalid_argument(3) ''";

struct Case
{
    const char* text;
    std::string result;
};

TEST(Operator_import_from_WKT, reads_the_published_cases)
{
    // A point with NaN in x and y becomes empty, text after the closing parenthesis is ignored,
    // and a path of a single vertex has it doubled. In a MULTIPOINT the first vertex settles
    // whether vertices are bare or in parentheses: a change of style halfway is a syntax error in
    // both directions.
    const Case cases[] = {
        { "POINT (1 2)", "Point (1 2)" },
        { "point(1 2)", "Point (1 2)" },
        { "Point ( 1  2 )", "Point (1 2)" },
        { "POINT EMPTY", "Point empty" },
        { "POINT Z EMPTY", "Point Z empty" },
        { "POINT (1 2 3)", syntax_error },
        { "POINT Z (1 2 3)", "Point Z (1 2 3)" },
        { "POINTZ(1 2 3)", "Point Z (1 2 3)" },
        { "POINT ZM (1 2 3 4)", "Point ZM (1 2 3 4)" },
        { "POINT Z M (1 2 3 4)", syntax_error },
        { "POINT (nan NaN)", "Point empty" },
        { "POINT (.5 -1e3)", "Point (0.5 -1000)" },
        { "POINT (1. 2)", "Point (1 2)" },
        { "POINT (1 2", syntax_error },
        { "POINT (1 2) and more", "Point (1 2)" },
        { "LINESTRING (1 2)", "Polyline [0](1 2, 1 2)" },
        { "LINESTRING (0 0, 1 1, 0 0)", "Polyline [0](0 0, 1 1, 0 0)" },
        { "LINESTRING ()", syntax_error },
        { "MULTIPOINT (1 2, 3 4)", "Multi_point (1 2, 3 4)" },
        { "MULTIPOINT ((1 2), (3 4))", "Multi_point (1 2, 3 4)" },
        { "MULTIPOINT ((1 2), 3 4)", syntax_error },
        { "MULTIPOINT (1 2, (3 4))", syntax_error },
        { "MULTIPOINT (EMPTY, (1 2))", "Multi_point (1 2)" },
        // Clockwise in the text already; the closing vertex dropped.
        { "POLYGON ((0 0, 0 1, 1 1, 0 0))", "Polygon [3](0 0, 0 1, 1 1)" },
        // Counter-clockwise: reversed from its first vertex.
        { "POLYGON ((0 0, 1 0, 1 1, 0 0))", "Polygon [3](0 0, 1 1, 1 0)" },
        { "POLYGON (EMPTY, (0 0, 0 1, 1 1))", "Polygon [3](0 0, 0 1, 1 1)" },
        { "GEOMETRYCOLLECTION (POINT (1 2))", "null" },
        { "LINEARRING (0 0, 1 1)", syntax_error },
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.text), c.result) << c.text;
    // The text is well formed, so it is the requested Point alone that fails, with another
    // exception class and code 2005.
    EXPECT_EQ(read("MULTIPOINT ((1 2))", Geometry_type::Point), "Invalid_shapetype(2005)");
}

TEST(Operator_import_from_WKT, lexical_rules)
{
    // NaN in x or y empties a point, while NaN in z is kept. Overflow gives infinity and underflow
    // zero, not a failure: 1e400 reads as inf and 1e-400 as 0. The long numeral lies just above
    // the double nearest to 0.1, and its tail must neither change the result nor upset the
    // reading. EMPTY members are skipped, but not in a MULTIPOINT of bare vertices, where 1 2,
    // EMPTY is refused.
    const Case cases[] = {
        // Keywords are case-blind prefixes; tags follow without a blank.
        { "pOlYgOn((0 0, 0 1, 1 1))", "Polygon [3](0 0, 0 1, 1 1)" },
        { "POINTS (1 2)", syntax_error },
        { "POINTM(1 2 3)", "Point M (1 2 3)" },
        { "POINT zm (1 2 3 4)", "Point ZM (1 2 3 4)" },
        { "POINT MZ (1 2 3 4)", syntax_error },
        { "POINT Z", syntax_error },
        { "POINT EMPTYISH", "Point empty" },
        { " \t\n\v\f\rPOINT\r\n(\t1\n2\v)", "Point (1 2)" },
        { "", syntax_error },
        { "   ", syntax_error },
        { "POIN", syntax_error },
        // Numbers: "nan" in any case is a whole number; signs, fractions and
        // exponents; a number never ends the text.
        { "POINT (NaN 1)", "Point empty" },
        { "POINT (1 nAn)", "Point empty" },
        { "POINT Z (1 2 nan)", "Point Z (1 2 nan)" },
        { "POINT (-nan 1)", syntax_error },
        { "POINT (nanx 1)", syntax_error },
        { "POINT (+1.5e+2 -.25E-1)", "Point (150 -0.025)" },
        { "POINT (1e 2)", syntax_error },
        { "POINT (1e+ 2)", syntax_error },
        { "POINT (. 2)", syntax_error },
        { "POINT (- 2)", syntax_error },
        { "POINT (1 2.", syntax_error },
        { "POINT (1 2", syntax_error },
        { "POINT (1 2e-", syntax_error },
        { "POINT (1e400 -1e400)", "Point (inf -inf)" },
        { "POINT (1e-400 0)", "Point (0 0)" },
        { "POINT "
          "(0.1000000000000000055511151231257827021181583404541015625000000000000000000000000000000000000000000001 "
          "2)",
            "Point (0.1 2)" },
        // Exactly 2, 3 or 4 numbers a vertex, as the tag says.
        { "POINT (1)", syntax_error },
        { "POINT Z (1 2)", syntax_error },
        { "POINT Z (1 2 3 4)", syntax_error },
        { "POINT ZM (1 2 3)", syntax_error },
        { "LINESTRING M (1 2 3, 4 5 6)", "Polyline M [0](1 2 3, 4 5 6)" },
        { "LINESTRING (1 2, 3)", syntax_error },
        { "LINESTRING (1 2,, 3 4)", syntax_error },
        { "LINESTRING (1 2 3 4)", syntax_error },
        // The structure: "(" always asks for a number or a nested text.
        { "MULTILINESTRING ((1 2), EMPTY, (3 4, 5 6))", "Polyline [0](1 2, 1 2) [0](3 4, 5 6)" },
        { "MULTILINESTRING (EMPTY)", "Polyline empty" },
        { "MULTILINESTRING ()", syntax_error },
        { "MULTILINESTRING (1 2)", syntax_error },
        { "MULTIPOINT ()", syntax_error },
        { "MULTIPOINT (EMPTY, EMPTY)", "Multi_point empty" },
        { "MULTIPOINT Z EMPTY", "Multi_point Z empty" },
        { "MULTIPOINT Z ((1 2 3), EMPTY, (4 5 6))", "Multi_point Z (1 2 3, 4 5 6)" },
        { "MULTIPOINT (1 2, EMPTY)", syntax_error },
        { "MULTIPOINT (1 2 3 4)", syntax_error },
        { "POINT ((1 2))", syntax_error },
        { "LINESTRING EMPTY", "Polyline empty" },
        { "LINESTRING ZM EMPTY", "Polyline ZM empty" },
        { "POLYGON (())", syntax_error },
        { "POLYGON ((0 0, 0 1, 1 1, 0 0)", syntax_error },
        { "POLYGON ((0 0, 0 1, 1 1, 0 0)) trailing (((", "Polygon [3](0 0, 0 1, 1 1)" },
        // Nothing after the keyword of a collection is read.
        { "GEOMETRYCOLLECTION", "null" },
        { "geometrycollection ((((garbage", "null" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.text), c.result) << c.text;
}

TEST(Operator_import_from_WKT, rings_end_in_the_engine_orientation_without_closing_vertices)
{
    // Reversal keeps the first vertex: 0 0, 10 0, 10 10, 0 10 is stored as 0 0, 0 10, 10 10, 10 0.
    // The closing vertex is judged on its ordinates together, so a ring that starts at z 1 and
    // ends at z 9 in the same place keeps four vertices. Three vertices 0 0, 0 1, 0 0 shrink to
    // two, yet 0 0, 0 0 stays, being too short to strip. A lone 3 4 is doubled.
    const Case cases[] = {
        // A hole given clockwise is stored counter-clockwise, and the
        // exterior the other way round; the first ring with vertices is the
        // exterior of each polygon text.
        { "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2))",
            "Polygon [3](0 0, 0 10, 10 10, 10 0) [1](2 2, 8 2, 8 8, 2 8)" },
        { "MULTIPOLYGON (((0 0, 0 1, 1 1)), EMPTY, (EMPTY, (5 5, 5 6, 6 6), (5.1 5.2, 5.2 5.3, 5.2 5.2)))",
            "Polygon [3](0 0, 0 1, 1 1) [3](5 5, 5 6, 6 6) [1](5.1 5.2, 5.2 5.2, 5.2 5.3)" },
        { "MULTIPOLYGON EMPTY", "Polygon empty" },
        { "MULTIPOLYGON (EMPTY, EMPTY)", "Polygon empty" },
        { "POLYGON (EMPTY)", "Polygon empty" },
        // Closing vertices: equal in every ordinate, NaN equal to NaN, and
        // only on rings of more than two vertices.
        { "POLYGON Z ((0 0 1, 0 1 2, 1 1 3, 0 0 1))", "Polygon Z [3](0 0 1, 0 1 2, 1 1 3)" },
        { "POLYGON Z ((0 0 1, 0 1 2, 1 1 3, 0 0 9))", "Polygon Z [3](0 0 1, 0 1 2, 1 1 3, 0 0 9)" },
        { "POLYGON M ((0 0 nan, 0 1 2, 1 1 3, 0 0 NAN))", "Polygon M [3](0 0 nan, 0 1 2, 1 1 3)" },
        { "POLYGON ZM ((0 0 nan 1, 0 1 2 2, 1 1 3 3, 0 0 nan 1))", "Polygon ZM [3](0 0 nan 1, 0 1 2 2, 1 1 3 3)" },
        { "POLYGON ((0 0, 0 1, 0 0))", "Polygon [3](0 0, 0 1)" },
        { "POLYGON ((0 0, 0 0))", "Polygon [3](0 0, 0 0)" },
        { "POLYGON ((3 4))", "Polygon [3](3 4, 3 4)" },
        // Polylines are never closed by the reader.
        { "LINESTRING (0 0, 1 0, 1 1, 0 0)", "Polyline [0](0 0, 1 0, 1 1, 0 0)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.text), c.result) << c.text;
}

TEST(Operator_import_from_WKT, type_argument_must_fit_the_keyword)
{
    struct Fit
    {
        const char* text;
        int type;
    };
    const Fit fits[] = {
        { "POINT (1 2)", Geometry_type::Point },
        { "MULTIPOINT (1 2)", Geometry_type::Multi_point },
        { "LINESTRING (1 2, 3 4)", Geometry_type::Polyline },
        { "MULTILINESTRING ((1 2, 3 4))", Geometry_type::Polyline },
        { "POLYGON ((0 0, 0 1, 1 1))", Geometry_type::Polygon },
        { "MULTIPOLYGON (((0 0, 0 1, 1 1)))", Geometry_type::Polygon },
    };
    // No keyword here yields an Envelope or a Line, so these two must be refused for every text.
    const int types[] = { Geometry_type::Point, Geometry_type::Multi_point, Geometry_type::Polyline,
        Geometry_type::Polygon, Geometry_type::Envelope, Geometry_type::Line };
    for (const auto& fit : fits) {
        for (int type : types) {
            const std::string result = read(fit.text, type);
            // Naming the right type must change nothing against leaving it at 0. Of the 36 pairs,
            // 6 take this branch.
            if (type == fit.type)
                EXPECT_EQ(result, read(fit.text)) << fit.text << " as " << type;
            else
                EXPECT_EQ(result, "Invalid_shapetype(2005)") << fit.text << " as " << type;
        }
    }
    // The mismatch is found before the body, whatever the body holds.
    EXPECT_EQ(read("POLYGON garbage", Geometry_type::Polyline), "Invalid_shapetype(2005)");
    // A collection gives null even when a type is asked for, so callers must test for null
    // although they named a type.
    EXPECT_EQ(read("GEOMETRYCOLLECTION (POINT (1 2))", Geometry_type::Polygon), "null");
    EXPECT_EQ(read("GEOMETRYCOLLECTION EMPTY", Geometry_type::Envelope), "null");
}

TEST(Operator_import_from_WKT, polygons_are_recorded_weakly_simple_unless_asked_not_to)
{
    const auto reader = Operator_import_from_WKT::local();
    // POLYGON EMPTY is among them: a polygon without vertices gets the record too.
    for (const char* text : { "POLYGON ((0 0, 0 1, 1 1))", "POLYGON EMPTY", "MULTIPOLYGON (((0 0, 1 1, 0 1, 0 0)))" }) {
        // Starts at -1 so that the 0.0 expected later must have been stored by the call.
        double tolerance = -1.0;
        const auto recorded = reader->execute(0, 0, text, nullptr);
        // The call returns the record and puts its tolerance in the second argument: 1 is the weak
        // record, which the WKT writer refuses under require_simple, and -1 means none was made.
        EXPECT_EQ(recorded->get_impl()->get_is_known_simple(0.0, tolerance), 1) << text;
        EXPECT_EQ(tolerance, 0.0);
        const auto unrecorded = reader->execute(skip_simplicity_record, 0, text, nullptr);
        EXPECT_EQ(unrecorded->get_impl()->get_is_known_simple(0.0, tolerance), -1) << text;
    }
    // Polylines are never recorded.
    double tolerance = 0.0;
    EXPECT_EQ(
        reader->execute(0, 0, "LINESTRING (0 0, 1 1)", nullptr)->get_impl()->get_is_known_simple(0.0, tolerance), -1);
}

// A ring of no area has no orientation the ring flags could be recomputed
// from: the reader's exterior mark stands, so the polygon can be written.
TEST(Operator_import_from_WKT, exterior_flags_stand_as_the_reader_set_them)
{
    // The ring 0 0, 1 1, 2 2 has a signed area of 0, which isn't taken as clockwise, so it is
    // reversed like a counter-clockwise one. It still carries 3, the exterior mark; with 1 the
    // writer would find no exterior ring and fail.
    const auto flat = Operator_import_from_WKT::local()->execute(0, 0, "POLYGON ((0 0, 1 1, 2 2, 0 0))", nullptr);
    EXPECT_EQ(describe(flat), "Polygon [3](0 0, 2 2, 1 1)");
    // Writing reverses the ring again and closes it, which brings back the order of the text.
    EXPECT_EQ(Operator_export_to_WKT::local()->execute(0, *flat, nullptr), "MULTIPOLYGON (((0 0, 1 1, 2 2, 0 0)))");
}

} // namespace Operator_import_from_WKT_test
