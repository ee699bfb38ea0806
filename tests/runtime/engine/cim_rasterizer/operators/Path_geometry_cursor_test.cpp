// The path-by-path frame of the effect cursors, through a cursor made here
// that answers each path with a copy of it (a chosen path with nothing) and
// records which paths it was asked for.

#include "cim_rasterizer/operators/Carto_operator_factory.h"
#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include "carto_shapes.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Path_geometry_cursor_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Paths;

// Gives results_per_path copies of a path and then a null, holding repeat_path true in between so
// that the frame asks for the same path again. With the default of 1 a path is thus asked for
// twice: once for its copy and once for the null.
class Copying_path_cursor final : public Path_geometry_cursor
{
public:
    Copying_path_cursor(std::vector<std::shared_ptr<Geometry::Geometry>> input, bool accept_areas,
        bool accept_polylines, std::set<int> silent_paths = {}, int results_per_path = 1)
        : Path_geometry_cursor(
            std::make_shared<Geometry::Simple_geometry_cursor>(std::move(input)), accept_areas, accept_polylines)
        , silent_paths_(std::move(silent_paths))
        , results_per_path_(results_per_path)
    { }

    // Both lists grow by one entry per call, null answers included, so they show the frame's calls
    // and not its results.
    std::vector<int> asked_paths;
    std::vector<int> asked_types;

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override
    {
        // Recorded ahead of the early returns below, or the calls that answer null would be
        // missing from the lists.
        asked_paths.push_back(path_index);
        asked_types.push_back(geometry->get_type());
        // repeat_path is left alone here. It is already false, since the path before cleared it
        // when it ended.
        if (silent_paths_.count(path_index) != 0)
            return nullptr;
        // Results past the last one of the path end it.
        if (given_ == results_per_path_) {
            // Without this reset the next path would find the count already full and give nothing.
            given_ = 0;
            // Lets the frame move on; left true, it would ask for this path again.
            repeat_path = false;
            return nullptr;
        }
        ++given_;
        // Must be set before the copy is returned, since the frame uses it to choose the path of
        // its next call.
        repeat_path = true;
        // The copy is a polyline even when the path comes from a polygon, so ring vertices come
        // back as an open list.
        auto copy = std::make_shared<Geometry::Polyline>();
        copy->add_path(*geometry, path_index, true);
        return copy;
    }

    std::set<int> silent_paths_;
    int results_per_path_;
    int given_ = 0;
};

// Checks on the way that the id stays -1 while results are coming, and copies out the vertices of
// each result.
std::vector<Paths> drain(Geometry::Geometry_cursor& cursor)
{
    std::vector<Paths> results;
    while (const auto geometry = cursor.next()) {
        EXPECT_EQ(cursor.get_geometry_id(), -1);
        results.push_back(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*geometry)));
    }
    return results;
}

TEST(Carto_operator_factory, refuses_a_code_without_operator_and_stays_one_object)
{
    const auto factory = Carto_operator_factory::instance();
    EXPECT_EQ(factory, Carto_operator_factory::instance());
    // Negative and unassigned codes must be refused alike, by an exception and not by a null
    // operator.
    for (const int code : { 3, 6, 17, 108, -1 }) {
        try {
            factory->get_operator(code);
            // Reached only if no exception came. One of another type would leave the test and fail
            // it as well.
            ADD_FAILURE() << code;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "unsupported carto operator");
        }
    }
}

TEST(Path_geometry_cursor, takes_an_envelope_as_its_ring_when_it_accepts_areas)
{
    // The corners (1, 2) and (5, 7) become a ring that starts at the lower left and goes up first,
    // which makes it clockwise.
    const auto envelope = std::make_shared<Geometry::Envelope>(1, 2, 5, 7);
    Copying_path_cursor areas({ envelope }, true, true);
    EXPECT_EQ(areas.get_geometry_id(), -1);
    const auto results = drain(areas);
    EXPECT_EQ(results, (std::vector<Paths> { { { { 1, 2 }, { 1, 7 }, { 5, 7 }, { 5, 2 } } } }));
    // Two entries for one path: the copy, then the null that ends it. The effect sees a polygon
    // and never the envelope.
    EXPECT_EQ(
        areas.asked_types, (std::vector<int> { Geometry::Geometry_type::Polygon, Geometry::Geometry_type::Polygon }));
    EXPECT_EQ(areas.get_geometry_id(), -1);

    const auto line = Testing::polyline_of({ { { 0, 0 }, { 3, 0 } } });
    // With areas refused, the envelope and the polygon are both passed over and the line behind
    // them is still reached.
    Copying_path_cursor lines(
        { envelope, Testing::polygon_of({ { { 0, 0 }, { 0, 1 }, { 1, 1 } } }), line }, false, true);
    EXPECT_EQ(drain(lines), (std::vector<Paths> { Testing::paths_of(*line) }));
}

// Points have no paths to walk and an empty polyline has none to offer. The frame must go on past
// all three to the line.
TEST(Path_geometry_cursor, skips_what_it_cannot_walk_and_goes_on_with_the_next_geometry)
{
    auto points = std::make_shared<Geometry::Multi_point>();
    points->add(Geometry::Point(1, 1));
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 3, 0 } } });
    Copying_path_cursor cursor(
        { std::make_shared<Geometry::Point>(1, 1), points, std::make_shared<Geometry::Polyline>(), line }, true, true);
    EXPECT_EQ(drain(cursor), (std::vector<Paths> { Testing::paths_of(*line) }));
    // The empty polyline never reached the effect.
    EXPECT_EQ(cursor.asked_paths, (std::vector<int> { 0, 0 }));

    // The opposite filter: polylines refused, so the run ends without a result.
    Copying_path_cursor areas_only({ line }, true, false);
    EXPECT_TRUE(drain(areas_only).empty());
}

// Path 1 answers null at once and is asked for a single time, while paths 0 and 2 are asked twice,
// for a copy and for the closing null. One null must therefore not end the geometry.
TEST(Path_geometry_cursor, a_path_without_result_drops_only_itself)
{
    const Paths three = { { { 0, 0 }, { 1, 0 } }, { { 0, 1 }, { 1, 1 } }, { { 0, 2 }, { 1, 2 } } };
    Copying_path_cursor cursor({ Testing::polyline_of(three) }, true, true, { 1 });
    EXPECT_EQ(drain(cursor), (std::vector<Paths> { { three[0] }, { three[2] } }));
    EXPECT_EQ(cursor.asked_paths, (std::vector<int> { 0, 0, 1, 2, 2 }));
}

// Three results a path take four calls, the last being the null. Results 0 to 2 belong to the
// first path and 3 to 5 to the second, so indices 2 and 3 sit on either side of the change.
TEST(Path_geometry_cursor, asks_the_same_path_again_while_the_effect_repeats_it)
{
    const Paths two = { { { 0, 0 }, { 1, 0 } }, { { 0, 1 }, { 1, 1 } } };
    Copying_path_cursor cursor({ Testing::polyline_of(two) }, true, true, {}, 3);
    const auto results = drain(cursor);
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[2], Paths { two[0] });
    EXPECT_EQ(results[3], Paths { two[1] });
    EXPECT_EQ(cursor.asked_paths, (std::vector<int> { 0, 0, 0, 0, 1, 1, 1, 1 }));
}

} // namespace Path_geometry_cursor_test
