/*
 * Checks the buffer operator in its two forms: one that takes a cursor with a list of distances
 * and one that takes a single geometry with one distance. Expected areas are built from
 * disc_area(), because a buffered point comes out as a polygon of 96 vertices and not as a true
 * circle. The cursor form is also checked for when it reads its input, which ids it reports, how
 * it merges results and how long it holds the tracker it was given.
 */
#include "geometry/topology_operators/buffer/Operator_buffer.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/support/Xml_operand.h"

#include "common/errors/Common_exceptions.h"

#include "geometry/support/Counting_cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Operator_buffer_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// The lookup happens on the first call, and the static pointer keeps the operator alive for the
// references handed out. The cast is unchecked, so the type key must belong to this class.
const Operator_buffer& buffer_operator()
{
    static const auto op = std::static_pointer_cast<Operator_buffer>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Buffer));
    return *op;
}

// The area of a regular 96-gon inscribed in a circle of radius r.
double disc_area(double r)
{
    // 96 triangles from the centre, each 0.5 * r * r * sin(2 pi / 96). Radius 1 gives about
    // 3.1394, a little under pi, a difference far larger than the tolerances used below.
    return 0.5 * 96 * r * r * std::sin(2 * M_PI / 96);
}

TEST(Operator_buffer, distances_are_taken_in_turn_and_the_last_one_holds_for_the_rest)
{
    std::vector<std::shared_ptr<Geometry>> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(std::make_shared<Point>(i * 100.0, 0.0));
    // This cursor counts the calls of next() and numbers its geometries from 10, which the id
    // check below relies on.
    auto input = std::make_shared<Counting_cursor>(points);
    const auto cursor = buffer_operator().execute(input, nullptr, { 1.0, 2.0 }, false, nullptr);
    EXPECT_EQ(input->calls, 0); // nothing is read before next()
    // Four points but two distances: the third and fourth point reuse 2.0.
    const double expected[] = { 1.0, 2.0, 2.0, 2.0 };
    for (int i = 0; i < 4; ++i) {
        const auto polygon = cursor->next();
        ASSERT_TRUE(polygon);
        EXPECT_EQ(polygon->get_type(), Geometry_type::Polygon);
        EXPECT_EQ(polygon->get_impl()->get_point_count(), 96) << i;
        // The tolerance is relative, so it is equally strict for both radii.
        EXPECT_NEAR(polygon->calculate_area_2D(), disc_area(expected[i]), 1e-9 * disc_area(expected[i])) << i;
        // The id comes from the input cursor, 10 to 13, and is not a count of the results.
        EXPECT_EQ(cursor->get_geometry_id(), 10 + i);
    }
    // The end is asked of the input every time.
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->next(), nullptr);
    // Four points and two calls past the end. The buffer cursor keeps no note that its input has
    // run out.
    EXPECT_EQ(input->calls, 6);

    // One distance applies to all.
    const auto same = buffer_operator().execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(points)), nullptr, { 3.0 },
        false, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(same->next()->calculate_area_2D(), disc_area(3.0), 1e-9 * disc_area(3.0)) << i;
        // The same pass-through of ids, with an input that numbers from 0.
        EXPECT_EQ(same->get_geometry_id(), i);
    }
}

// The empty line takes 5.0, so the point gets 1.0. If empty input were skipped without using its
// distance, the second area would be 25 times as large.
TEST(Operator_buffer, an_empty_geometry_gives_an_empty_polygon_and_uses_up_its_distance)
{
    auto input = std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector {
        read_xml_operand("LINESTRING EMPTY"), std::make_shared<Point>(0.0, 0.0) });
    const auto cursor = buffer_operator().execute(input, nullptr, { 5.0, 1.0 }, false, nullptr);
    const auto empty = cursor->next();
    // An empty result is still a geometry; a null here would read as the end of the cursor.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->get_type(), Geometry_type::Polygon);
    EXPECT_TRUE(empty->is_empty());
    EXPECT_NEAR(cursor->next()->calculate_area_2D(), disc_area(1.0), 1e-9);
}

TEST(Operator_buffer, the_single_form_buffers_one_geometry)
{
    const auto line = read_xml_operand("LINESTRING (0 0, 10 0)");
    const auto polygon = buffer_operator().execute(line, nullptr, 1.0, nullptr);
    ASSERT_EQ(polygon->get_type(), Geometry_type::Polygon);
    // A stadium: the rectangle and the two half discs.
    EXPECT_NEAR(polygon->calculate_area_2D(), 20.0 + disc_area(1.0), 1e-9);
    // The call has let go of its input: the test holds the one remaining reference.
    EXPECT_EQ(line.use_count(), 1);
    // A null geometry is refused with an exception, unlike an empty one, which gives an empty
    // polygon.
    EXPECT_THROW(
        buffer_operator().execute(std::shared_ptr<Geometry>(), nullptr, 1.0, nullptr), Invalid_argument_exception);
}

// Discs of radius 1 around x = 0 and x = 1 overlap, the one around x = 10 stands apart. The union
// is thus larger than two discs and smaller than three, about 8.2 against 6.3 and 9.4.
TEST(Operator_buffer, merged_buffers_come_out_as_one_polygon)
{
    auto input = std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector {
        std::make_shared<Point>(0.0, 0.0), std::make_shared<Point>(1.0, 0.0), std::make_shared<Point>(10.0, 0.0) });
    const auto cursor = buffer_operator().execute(input, nullptr, { 1.0 }, true, nullptr);
    const auto merged = cursor->next();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->get_type(), Geometry_type::Polygon);
    const auto& rings = static_cast<const Multi_path&>(*merged);
    EXPECT_EQ(rings.get_path_count(), 2); // the two overlapping discs as one ring, the far one alone
    EXPECT_GT(merged->calculate_area_2D(), disc_area(1.0) * 2);
    EXPECT_LT(merged->calculate_area_2D(), disc_area(1.0) * 3);
    // Merging turns the whole input into a single result, so the second call is already the end.
    EXPECT_EQ(cursor->next(), nullptr);
}

TEST(Operator_buffer, an_empty_distance_list_is_refused_before_anything_is_read)
{
    auto input = std::make_shared<Counting_cursor>(
        std::vector<std::shared_ptr<Geometry>> { std::make_shared<Point>(0.0, 0.0) });
    for (const bool merge : { false, true }) {
        // The throw comes from execute() itself and not from a later next(), with and without
        // merging. The input is shared by both rounds, so its count must still be 0 after the
        // second.
        EXPECT_THROW(buffer_operator().execute(input, nullptr, {}, merge, nullptr), Invalid_argument_exception);
        EXPECT_EQ(input->calls, 0);
    }
}

// Reads the owner as an int, so it fits only trackers whose owner is the shared counter made in
// the test below.
void count_call(Progress_tracker* tracker)
{
    ++*static_cast<int*>(tracker->owner.get());
}

TEST(Operator_buffer, the_cursor_keeps_its_own_tracker_and_the_merge_uses_it)
{
    auto calls = std::make_shared<int>(0);
    // Declared outside the block so that it outlives the tracker and the distances that it is made
    // from.
    std::shared_ptr<Geometry_cursor> cursor;
    {
        Progress_tracker tracker { calls, count_call };
        std::vector<double> distances { 2.0 };
        auto input = std::make_shared<Simple_geometry_cursor>(
            Simple_geometry_cursor::Geometry_vector { read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))"),
                read_xml_operand("POLYGON ((5 5, 5 15, 15 15, 15 5, 5 5))") });
        // Receives the address of a local tracker. Keeping that pointer would leave it dangling
        // after the block, so the cursor has to hold a copy.
        cursor = buffer_operator().execute(input, nullptr, distances, true, &tracker);
    } // the caller's tracker and distances are gone
    // The test's own pointer accounts for one reference and the local tracker's is gone, so
    // anything above 1 belongs to a copy.
    EXPECT_GT(calls.use_count(), 1); // the cursors' copies share the owner
    const auto merged = cursor->next();
    ASSERT_TRUE(merged);
    // The squares already overlap in x and y 5..10, so their buffers join into one ring.
    EXPECT_EQ(static_cast<const Multi_path&>(*merged).get_path_count(), 1);
    EXPECT_EQ(cursor->next(), nullptr);
    // The merge and its simplify report through the copy that outlived the
    // buffer cursor the union had already let go.
    EXPECT_GT(*calls, 0);
    cursor.reset();
    // With the cursor gone no copy of the tracker is left, so the counter is back to the test's
    // single reference.
    EXPECT_EQ(calls.use_count(), 1);
}

// A path without vertices, open, first, among others or last, bounds nothing
// and reads no position: the buffer is that of the other paths. Alone
// beside a closed path, and alone with one point, it takes the roads of
// paths grouped end to end and of a path buffered by itself.
TEST(Operator_buffer, open_paths_without_vertices_add_nothing)
{
    struct Case
    {
        const char* polyline;
        int empty_at; // the path index the empty path is inserted at, -1 last
    };
    // The inputs vary what lies beside the empty path: one open line, several of them, a closed
    // ring with a line, and a line whose two points coincide.
    const Case cases[] = {
        { "LINESTRING (0 0, 10 0)", 0 },
        { "LINESTRING (0 0, 10 0)", -1 },
        { "MULTILINESTRING ((0 0, 10 0), (10 0, 10 10))", 1 },
        { "MULTILINESTRING ((0 0, 10 0), (10 0, 10 10), (0 20, 30 20))", -1 },
        { "MULTILINESTRING ((0 0, 10 0, 10 10, 0 0), (20 0, 30 0))", 0 },
        { "MULTILINESTRING ((5 5, 5 5))", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polyline);
        const auto plain = read_xml_operand(c.polyline);
        // The empty path goes into a clone, which leaves the plain geometry as the reference to
        // compare with.
        const std::shared_ptr<Geometry> with_empty = plain->clone();
        auto& paths = static_cast<Multi_path_impl&>(*with_empty->get_impl());
        // A null source with a count of 0 inserts a path that has no vertices at all.
        paths.insert_path(c.empty_at, nullptr, 0, 0, true);
        // Makes sure the empty path is really there; without it both buffers would come from the
        // same input and the comparison would prove nothing.
        ASSERT_EQ(paths.get_path_count(), static_cast<const Multi_path&>(*plain).get_path_count() + 1);
        // 2.0 is short against most of these lines, 40.0 is longer than any path in the list.
        for (const double distance : { 2.0, 40.0 }) {
            const auto expected = buffer_operator().execute(plain, nullptr, distance, nullptr);
            const auto result = buffer_operator().execute(with_empty, nullptr, distance, nullptr);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->get_type(), Geometry_type::Polygon);
            // Relative again, because the areas range from a small disc to several thousand.
            EXPECT_NEAR(
                result->calculate_area_2D(), expected->calculate_area_2D(), 1e-9 * expected->calculate_area_2D())
                << distance;
            // Equal areas could hide extra vertices on a straight side, so the point counts have
            // to match as well.
            EXPECT_EQ(result->get_impl()->get_point_count(), expected->get_impl()->get_point_count()) << distance;
        }
    }
}

} // namespace Operator_buffer_test
