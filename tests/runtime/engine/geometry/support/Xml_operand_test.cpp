// The XML cases' geometry texts as the runner reads them: through the
// engine's WKT and WKB readers, with the peer's LINEARRING and untagged z
// adapted, and a GEOMETRYCOLLECTION left to skip.

#include "geometry/support/Xml_operand.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include <gtest/gtest.h>

namespace Xml_operand_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_text::describe;

// Each row runs one text through read_xml_operand and compares describe()'s rendering of the
// result, so type, vertex order and the presence of z are checked together.
TEST(Xml_operand, reads_the_peers_texts_with_the_engines_readers)
{
    // Two rows differ only in how meeting ends are treated: the LINESTRING keeps all four vertices
    // and shows [0], while the LINEARRING loses its repeated last vertex and shows [1]. The
    // POLYGON row is given counter-clockwise and must come back clockwise from the same first
    // vertex.
    const struct
    {
        const char* text;
        const char* read;
    } cases[] = {
        { "  POINT (10 10)\n", "Point (10 10)" },
        { "MULTIPOINT (10 10, 20 10)", "Multi_point (10 10, 20 10)" },
        { "LINESTRING (10 10, 20 20, 20 10, 10 10)", "Polyline [0](10 10, 20 20, 20 10, 10 10)" },
        { "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", "Polygon [3](0 0, 0 10, 10 10, 10 0)" },
        // A ring: one closed path without its closing vertex.
        { "LINEARRING (0 0, 0 6, 6 6, 6 0, 0 0)", "Polyline [1](0 0, 0 6, 6 6, 6 0)" },
        { "LINEARRING EMPTY", "Polyline empty" },
        // Three numbers without a tag are x, y and z.
        { "LINESTRING(1 2 3, 4 5 6)", "Polyline Z [0](1 2 3, 4 5 6)" },
        { "POINT (1 2 3)", "Point Z (1 2 3)" },
        // Hexadecimal WKB, either byte order.
        { "0101000000000000000000F03F0000000000000040", "Point (1 2)" },
        { "000000000140000000000000004010000000000000", "Point (2 4)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(read_xml_operand(c.text)), c.read) << c.text;
}

TEST(Xml_operand, operands_are_not_recorded_simple)
{
    double tolerance = 0;
    // WKT and hexadecimal input take separate readers, so both are asked; -1 must come back from
    // each.
    EXPECT_EQ(read_xml_operand("POLYGON ((0 0, 0 1, 1 1, 0 0))")->get_impl()->get_is_known_simple(0, tolerance), -1);
    EXPECT_EQ(read_xml_operand("01030000000100000004000000000000000000000000000000000000000000000000000000000000000000F"
                               "03F000000000000F03F000000000000F03F00000000000000000000000000000000")
                  ->get_impl()
                  ->get_is_known_simple(0, tolerance),
        -1);
}

TEST(Xml_operand, collections_are_skipped_and_faults_reported)
{
    // A collection has its own exception type, so a caller can tell a case to skip from a text
    // that is broken.
    EXPECT_THROW(read_xml_operand("GEOMETRYCOLLECTION (POINT (1 2))"), Xml_operand_skip);
    EXPECT_THROW(read_xml_operand("POINT (1 2"), Vexa_runtimecore::Common::Invalid_argument_exception);
    // Three untagged numbers are taken as x, y and z, but a fourth is refused.
    EXPECT_THROW(read_xml_operand("POINT (1 2 3 4)"), Vexa_runtimecore::Common::Invalid_argument_exception);
    EXPECT_THROW(read_xml_operand("0107000000"), Invalid_shapetype_exception);
    // The keyword is upper-cased, with the leading blank dropped and the bracket ending it. A text
    // that starts with digits answers HEX instead.
    EXPECT_EQ(operand_keyword(" linearring(0 0, 1 1)"), "LINEARRING");
    EXPECT_EQ(operand_keyword("0101"), "HEX");
}

TEST(Xml_operand, results_are_written_in_their_single_forms_where_they_fit)
{
    EXPECT_EQ(write_xml_result(*read_xml_operand("MULTILINESTRING ((0 0, 1 1))")), "LINESTRING (0 0, 1 1)");
    // The ring goes in clockwise and is written counter-clockwise, still starting at 0 0.
    EXPECT_EQ(
        write_xml_result(*read_xml_operand("MULTIPOLYGON (((0 0, 0 1, 1 1, 0 0)))")), "POLYGON ((0 0, 1 1, 0 1, 0 0))");
    EXPECT_EQ(write_xml_result(*read_xml_operand("MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))")),
        "MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))");
}

} // namespace Xml_operand_test
