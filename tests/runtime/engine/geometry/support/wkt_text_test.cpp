// The tests' WKT text: what it reads, what it writes back, and what it
// refuses.

#include "geometry/support/wkt_text.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

namespace {

using namespace Vexa_runtimecore::Geometry;

// Reads each text and writes it straight back. Where the two columns differ, the row shows what is
// normalised: letter case, the Z tag, brackets around points, ring direction, EMPTY members and
// the form of numbers.
TEST(Wkt_text, writes_back_what_it_reads)
{
    const struct
    {
        const char* text;
        const char* written;
    } cases[] = {
        { "POINT (10 10)", "POINT (10 10)" },
        { "point empty", "POINT EMPTY" },
        { "POINT (1 2 3)", "POINT Z (1 2 3)" },
        { "POINT Z EMPTY", "POINT Z EMPTY" },
        { "MULTIPOINT ((10 10), (20 10))", "MULTIPOINT ((10 10), (20 10))" },
        { "MULTIPOINT (10 10, 20 10)", "MULTIPOINT ((10 10), (20 10))" },
        { "MULTIPOINT EMPTY", "MULTIPOINT EMPTY" },
        { "LINESTRING(10 10,20 10)", "LINESTRING (10 10, 20 10)" },
        // A line whose ends meet stays an open path of all its vertices.
        { "LINESTRING (10 10, 20 20, 20 10, 10 10)", "LINESTRING (10 10, 20 20, 20 10, 10 10)" },
        { "LINESTRING Z (0 0 1, 10 0 2)", "LINESTRING Z (0 0 1, 10 0 2)" },
        { "LINEARRING (0 0, 0 6, 6 6, 6 0, 0 0)", "LINESTRING (0 0, 0 6, 6 6, 6 0, 0 0)" },
        { "LINEARRING EMPTY", "LINESTRING EMPTY" },
        { "MULTILINESTRING ((0 0, 10 0), (20 0, 20 10))", "MULTILINESTRING ((0 0, 10 0), (20 0, 20 10))" },
        { "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2))",
            "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2))" },
        // Rings turned the engine's way, from the same first vertex.
        { "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2))",
            "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2))" },
        { "MULTIPOLYGON (((0 0, 0 1, 1 1, 1 0, 0 0)), ((5 5, 5 6, 6 6, 6 5, 5 5)))",
            "MULTIPOLYGON (((0 0, 0 1, 1 1, 1 0, 0 0)), ((5 5, 5 6, 6 6, 6 5, 5 5)))" },
        { "POLYGON EMPTY", "POLYGON EMPTY" },
        // The engine keeps no empty part: an EMPTY member adds nothing.
        { "MULTIPOINT (EMPTY, (1 1))", "MULTIPOINT ((1 1))" },
        { "MULTILINESTRING (EMPTY, (0 0, 1 1))", "LINESTRING (0 0, 1 1)" },
        { "MULTIPOLYGON (EMPTY, ((0 0, 0 1, 1 1, 1 0, 0 0)))", "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))" },
        // Numbers as the peer writes them; written back in their shortest form.
        { "POINT (1e-16 -2.5E+10)", "POINT (1e-16 -2.5e+10)" },
        { "POINT (+3 .5)", "POINT (3 0.5)" },
        { "POINT (0.1 2.999999)", "POINT (0.1 2.999999)" },
    };
    // One assertion serves every row, so the source text is streamed out to tell which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(write_wkt(*read_wkt(c.text)), c.written) << c.text;
}

// Looks at the geometry itself, since the written text puts the closing vertex back and so cannot
// show that it was dropped.
TEST(Wkt_text, rings_are_closed_paths_without_their_closing_vertex)
{
    const auto ring = std::dynamic_pointer_cast<Polyline>(read_wkt("LINEARRING (0 0, 0 6, 6 6, 6 0, 0 0)"));
    // A failed cast gives a null pointer, so the test has to stop here before using it.
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->get_path_count(), 1);
    EXPECT_TRUE(ring->has_closed_flag(0));
    // Five vertices are in the text, but the closing one is held only by the flag.
    EXPECT_EQ(ring->get_point_count(), 4);

    // Both rings run against the engine's orientation, the exterior counter-clockwise and the hole
    // clockwise, so both have to be reversed.
    const auto polygon = std::dynamic_pointer_cast<Polygon>(
        read_wkt("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2))"));
    ASSERT_TRUE(polygon);
    ASSERT_EQ(polygon->get_path_count(), 2);
    // Ten vertices in the text less one closing vertex for each of the two rings.
    EXPECT_EQ(polygon->get_point_count(), 8);
    EXPECT_TRUE(polygon->has_closed_flag(0) && polygon->has_closed_flag(1));
    // Exterior ring positive, hole negative, whichever way the text ran.
    EXPECT_EQ(polygon->calculate_ring_area_2D(0), 100);
    // The hole is 6 by 6, hence 36 with a minus sign.
    EXPECT_EQ(polygon->calculate_ring_area_2D(1), -36);

    // Ends that meet do not close a LINESTRING: all three vertices stay and the flag is off.
    const auto line = std::dynamic_pointer_cast<Polyline>(read_wkt("LINESTRING (0 0, 1 1, 0 0)"));
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->has_closed_flag(0));
    EXPECT_EQ(line->get_point_count(), 3);
}

TEST(Wkt_text, refuses_what_it_cannot_read)
{
    // The texts fail at different stages. The empty one has no keyword, and a second POINT is
    // caught as text after the geometry. In POINT (1e 2) the token 1e is not used up by the
    // number. LINESTRING Z (0 0, 1 1) fails at its first coordinate, because the tag has already
    // asked for three ordinates, while LINESTRING (0 0, 1 1 1) fails at its second. The last two
    // have rings that do not return to their start.
    for (const char* text : {
             "",
             "GEOMETRYCOLLECTION EMPTY",
             "CIRCULARSTRING (0 0, 1 1, 2 0)",
             "POINT M (1 2 3)",
             "POINT ZM (1 2 3 4)",
             "POINT (1)",
             "POINT (1 , 2)",
             "POINT (1e 2)",
             "POINT (+-1 2)",
             "POINT (1 2",
             "POINT (1 2) POINT (3 4)",
             "LINESTRING (0 0, 1 1 1)",
             "LINESTRING Z (0 0, 1 1)",
             "POLYGON (EMPTY)",
             "MULTIPOLYGON ((EMPTY))",
             "POLYGON ((0 0, 1 0, 1 1))",
             "LINEARRING (0 0, 1 0, 1 1)",
         })
        EXPECT_THROW(read_wkt(text), Wkt_error) << text;
}

} // namespace
