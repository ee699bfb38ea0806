// The matrix builder's cells for the pairs the routines set by themselves,
// shortcut through envelopes, or read from the topology graph; each case's
// matrix is asked cell by cell, so a wrong cell names itself.
#include "geometry/relations/Relate_matrix_builder.h"

#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology_operators/relational/Operator_overlaps.h"
#include "geometry/topology_operators/relational/Operator_relate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Relate_matrix_builder_test {

using namespace Vexa_runtimecore::Geometry;

// The engine's matrix, each cell found by the one pattern that fixes it.
std::string matrix_of(const char* a_text, const char* b_text)
{
    const auto a = read_xml_operand(a_text);
    const auto b = read_xml_operand(b_text);
    std::string m;
    for (int i = 0; i < 9; ++i) {
        char found = '?';
        for (const char value : { 'F', '0', '1', '2' }) {
            std::string pattern(9, '*');
            pattern[std::size_t(i)] = value;
            if (Operator_relate::local()->execute(*a, *b, nullptr, pattern, nullptr))
                found = value;
        }
        m += found;
    }
    return m;
}

TEST(Relate_matrix_builder, matrices_of_the_edge_cases)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* matrix;
    };
    const Case cases[] = {
        // Disjoint polygons, and one inside the other both ways round.
        { "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", "POLYGON ((5 5, 5 6, 6 6, 6 5, 5 5))", "FF2FF1212" },
        { "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))", "POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))", "212FF1FF2" },
        { "POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))", "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))", "2FF1FF212" },
        // Polygons sharing an edge, from each side.
        { "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))", "POLYGON ((1 0, 1 1, 2 1, 2 0, 1 0))", "FF2F11212" },
        // A closed polyline has no boundary.
        { "POLYGON ((5 5, 5 6, 6 6, 6 5, 5 5))", "LINESTRING (0 0, 0 1, 1 1, 0 0)", "FF2FF11F2" },
        { "POLYGON ((0 0, 0 4, 4 4, 4 0, 0 0))", "LINESTRING (1 1, 2 2, 6 2)", "1020F1102" },
        // Lines crossing at an inner point; lines sharing an end.
        { "LINESTRING (0 0, 2 2)", "LINESTRING (0 2, 2 0)", "0F1FF0102" },
        { "LINESTRING (0 0, 1 1)", "LINESTRING (1 1, 2 0)", "FF1F00102" },
        // Lines overlapping on a stretch.
        { "LINESTRING (0 0, 2 0)", "LINESTRING (1 0, 3 0)", "1010F0102" },
        // A point at a line's end and at an inner vertex.
        { "LINESTRING (0 0, 1 1, 2 0)", "POINT (0 0)", "FF10F0FF2" },
        { "LINESTRING (0 0, 1 1, 2 0)", "POINT (1 1)", "0F1FF0FF2" },
        // A point outside a polygon but inside its envelope.
        { "POLYGON ((0 0, 0 10, 10 0, 0 0))", "POINT (9 9)", "FF2FF10F2" },
        { "POLYGON ((0 0, 0 10, 10 0, 0 0))", "POINT (0 5)", "FF20F1FF2" },
        { "POLYGON ((0 0, 0 10, 10 0, 0 0))", "MULTIPOINT ((1 1), (0 5), (9 9))", "0F20F10F2" },
        // A multipoint against a point: one equal and one not, then all equal.
        { "MULTIPOINT ((1 1), (2 2))", "POINT (1 1)", "0F0FFFFF2" },
        { "MULTIPOINT ((1 1), (1 1))", "POINT (1 1)", "0FFFFFFF2" },
        { "MULTIPOINT ((1 1), (2 2))", "MULTIPOINT ((2 2), (3 3))", "0F0FFF0F2" },
        { "LINESTRING (0 0, 2 0)", "MULTIPOINT ((0 0), (1 0), (5 5))", "0F10F00F2" },
        { "POINT (1 1)", "POINT (1 1)", "0FFFFFFF2" },
        { "POINT (1 1)", "POINT (2 1)", "FF0FFF0F2" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(matrix_of(c.a, c.b), c.matrix) << c.a << " and " << c.b;
}

// Envelopes that meet with boundaries that do not: the rings' places alone
// decide, and a ring inside the other polygon must not be taken for apart.
TEST(Relate_matrix_builder, boundaries_apart_inside_the_envelopes)
{
    const char* holed = "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2))";
    struct Case
    {
        const char* a;
        const char* b;
        const char* matrix;
        bool overlaps;
    };
    const Case cases[] = {
        { "POLYGON ((0 0, 0 10, 10 0, 0 0))", "POLYGON ((6 6, 6 9, 9 9, 9 6, 6 6))", "FF2FF1212", false },
        // In the hole; around the hole within the shell; straddling nothing
        // but holding the hole.
        { holed, "POLYGON ((4 4, 4 6, 6 6, 6 4, 4 4))", "FF2FF1212", false },
        { holed, "POLYGON ((0.5 0.5, 0.5 1.5, 1.5 1.5, 1.5 0.5, 0.5 0.5))", "212FF1FF2", false },
        { holed, "POLYGON ((1 1, 1 9, 9 9, 9 1, 1 1))", "2121F12F2", true },
        { "POLYGON ((0 0, 0 10, 10 0, 0 0))", "LINESTRING (6 6, 9 9)", "FF2FF1102", false },
        { holed, "LINESTRING (3 3, 7 7)", "FF2FF1102", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matrix_of(c.a, c.b), c.matrix) << c.a << " and " << c.b;
        if (std::string(c.b).rfind("POLYGON", 0) == 0) {
            EXPECT_EQ(
                Operator_overlaps::local()->execute(*read_xml_operand(c.a), *read_xml_operand(c.b), nullptr, nullptr),
                c.overlaps)
                << c.a << " and " << c.b;
        }
    }
}

TEST(Relate_matrix_builder, an_all_star_pattern_matches_at_once)
{
    const auto a = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto b = read_xml_operand("LINESTRING (1 1, 20 20)");
    EXPECT_TRUE(Relate_matrix_builder::relate_polygon_polyline(
        static_cast<const Polygon&>(*a), static_cast<const Multi_path&>(*b), "*********", nullptr, 1e-10));
}

TEST(Relate_matrix_builder, an_empty_point_throws)
{
    const auto a = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto points = read_xml_operand("MULTIPOINT ((1 1))");
    const Point empty;
    EXPECT_THROW(Relate_matrix_builder::relate_polygon_point(static_cast<const Polygon&>(*a), empty, "T********", 0.0),
        Empty_geometry_exception);
    EXPECT_THROW(Relate_matrix_builder::relate_multipoint_point(
                     static_cast<const Multi_point&>(*points), empty, "T********", 0.0),
        Empty_geometry_exception);
    EXPECT_THROW(Relate_matrix_builder::relate_point_point(empty, empty, "T********", 0.0), Empty_geometry_exception);
}

TEST(Relate_matrix_builder, empty_operands_meet_nothing)
{
    EXPECT_EQ(matrix_of("POLYGON EMPTY", "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))"), "FFFFFF212");
    EXPECT_EQ(matrix_of("LINESTRING (0 0, 1 1)", "MULTIPOINT EMPTY"), "FF1FF0FF2");
}

} // namespace Relate_matrix_builder_test
