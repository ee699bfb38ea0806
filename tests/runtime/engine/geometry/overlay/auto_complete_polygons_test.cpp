/*
 * Runs auto-complete on small shapes written as text and checks the number and the areas of the
 * faces it makes. The helper loads lines and areas into one edit shape, derives the tolerance from
 * their joint extent, and drains the cursor into a list. The cases cover gaps closed between
 * areas, rings in empty space, and input that must give no face.
 */
#include "geometry/overlay/auto_complete_polygons.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/calculate_tolerance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace auto_complete_polygons_test {

using namespace Vexa_runtimecore::Geometry;

using Operand = std::shared_ptr<Geometry>;

// Loads as the operator does: the polylines merged into one record, then,
// when that record has a vertex, each non-empty area as its own geometry.
std::vector<Operand> auto_complete(const std::vector<const char*>& polylines, const std::vector<const char*>& areas)
{
    auto shape = std::make_shared<Edit_shape>();
    Envelope_2D extent;
    // Stays -1 until the first polyline is added. Even an empty polyline creates the record, so
    // the list of polylines needs at least one entry.
    int record = -1;
    for (const char* text : polylines) {
        const Operand line = read_xml_operand(text);
        Envelope_2D e;
        line->query_envelope_2D(e);
        extent.merge(e);
        if (record == -1)
            record = shape->add_geometry(*line);
        else
            shape->append_multi_path(record, *line);
    }
    if (shape->get_point_count(record) > 0) {
        for (const char* text : areas) {
            const Operand area = read_xml_operand(text);
            Envelope_2D e;
            area->query_envelope_2D(e);
            extent.merge(e);
            shape->add_geometry(*area);
        }
    }
    // Must follow all the loading, because the tolerance depends on the extent merged from lines
    // and areas together.
    const auto cursor = auto_complete_polygons(shape, record, nullptr, calculate_tolerance(0.0, extent, true));
    std::vector<Operand> faces;
    while (Operand face = cursor->next())
        faces.push_back(face);
    return faces;
}

TEST(Auto_complete_polygons, the_gap_between_two_squares_closed_by_two_lines)
{
    // The lines close the gap from x = 4 to 6 and y = 0 to 10, an area of 20. The hole in the left
    // polygon gives no face.
    const auto faces = auto_complete({ "LINESTRING (4 10, 6 10)", "LINESTRING (4 0, 6 0)" },
        { "POLYGON ((0 0, 0 10, 4 10, 4 0, 0 0), (1 1, 3 1, 3 3, 1 3, 1 1))", "POLYGON ((6 0, 6 10, 10 10, 10 0, 6 0))" });
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->get_type(), Geometry_type::Polygon);
    EXPECT_DOUBLE_EQ(faces[0]->calculate_area_2D(), 20.0);
}

TEST(Auto_complete_polygons, a_ring_in_empty_space_and_an_island_as_its_hole)
{
    const auto alone = auto_complete({ "LINESTRING (0 0, 0 5, 5 5, 5 0, 0 0)" }, {});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_DOUBLE_EQ(alone[0]->calculate_area_2D(), 25.0);

    // The ring's 100 less the island's 2 by 2 leaves 96, and the second path is the hole.
    const auto around = auto_complete({ "LINESTRING (0 0, 0 10, 10 10, 10 0, 0 0)" }, { "POLYGON ((4 4, 4 6, 6 6, 6 4, 4 4))" });
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(static_cast<const Multi_path&>(*around[0]).get_path_count(), 2);
    EXPECT_DOUBLE_EQ(around[0]->calculate_area_2D(), 96.0);
}

TEST(Auto_complete_polygons, touches_covered_faces_and_zero_areas_give_nothing)
{
    const char* const square = "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))";
    struct Case
    {
        const char* polyline;
        const char* area;
    };
    // In order: a line that touches the square but closes nothing, a ring inside the covered
    // square, a line that runs there and back, and one whose last stretch doubles back on itself.
    for (const Case c : {
             Case { "LINESTRING (10 5, 15 5)", square },
             Case { "LINESTRING (2 2, 2 4, 4 4, 4 2, 2 2)", square },
             Case { "LINESTRING (20 0, 25 0, 20 0)", square },
             Case { "LINESTRING (20 0, 25 0, 25 5, 25 0)", square },
         })
        EXPECT_TRUE(auto_complete({ c.polyline }, { c.area }).empty()) << c.polyline;
}

TEST(Auto_complete_polygons, areas_are_ignored_without_polylines)
{
    EXPECT_TRUE(auto_complete({ "LINESTRING EMPTY" }, { "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))" }).empty());
}

} // namespace auto_complete_polygons_test
