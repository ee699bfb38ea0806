// Landmarks near route positions, from a real point feature class of a
// mobile geodatabase: distances and azimuths against GeographicLib, the
// inclusive threshold, the area searched, levels, the nearest candidate and segment, and field
// names from the network's metadata checked before any query.

#include "network_analyst/directions/recognition/Landmark_search.h"

#include "network_analyst/directions/recognition/landmark_table.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Landmark_search_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using namespace landmark_table;

// Wraps a position as a search candidate. The level counts only when the search runs with its
// level filter on, so tests without the filter leave it at 0.
Na::Landmark_candidate point_candidate(std::int32_t id, double lon, double lat, std::int32_t level = 0)
{
    return { id, std::make_shared<Geo::Point>(lon, lat), level, 0.0, 0.0 };
}

// Every match of one search.
std::vector<Na::Landmark_match> matches(
    const Na::Landmark_source& source, std::vector<Na::Landmark_candidate> candidates, bool level_filter = false)
{
    // Drains a whole search into a vector. start must come before the first next, and next returns
    // false once no match is left.
    Na::Landmark_search search;
    search.start(source, std::move(candidates), level_filter);
    std::vector<Na::Landmark_match> found;
    Na::Landmark_match match;
    while (search.next(match)) {
        found.push_back(match);
        // A fresh match for each round, so a field that next leaves unset can't carry over a value
        // from the landmark before.
        match = Na::Landmark_match {};
    }
    return found;
}

// Eight landmarks spiral out from one position: bearings 10, 55 and so on to 325 degrees, at 5, 8
// and so on to 26 m, all well inside the 40 m threshold. Every quadrant is covered, so a swapped
// axis or a wrong sign shows up in some azimuth.
TEST(Landmark_search, distances_and_azimuths_agree_with_geographiclib)
{
    const double lon = 10.0;
    const double lat = 50.0;
    std::vector<Landmark> listed;
    for (int k = 0; k < 8; ++k)
        listed.push_back({ "L" + std::to_string(k), place(lon, lat, 45.0 * k + 10.0, 5.0 + 3.0 * k), {} });
    // Beyond 1.5 thresholds: outside the grown area.
    listed.push_back({ "Far", place(lon, lat, 0.0, 200.0), {} });
    Landmarks landmarks("landmark_oracle", listed);
    const Na::Landmark_source source(landmarks.table, "Name", "", 40.0);

    // The id 7 has no meaning beyond being neither 0 nor an index, so finding it again in each
    // match shows that the candidate itself is handed back.
    const auto found = matches(source, { point_candidate(7, lon, lat) });
    ASSERT_EQ(found.size(), 8u);
    for (const Na::Landmark_match& match : found) {
        double s12 = 0.0;
        double azi1 = 0.0;
        double azi2 = 0.0;
        // The inverse problem runs from the landmark to the route position, because a match's
        // azimuth is the bearing at the landmark looking back. The landmark placed at bearing 10
        // therefore gives about -170; swapping the two ends would be off by about 180 degrees.
        oracle().Inverse(match.landmark_point.y, match.landmark_point.x, lat, lon, s12, azi1, azi2);
        EXPECT_NEAR(match.distance, s12, oracle_tolerance) << match.landmark_name;
        EXPECT_NEAR(match.azimuth, azi1, oracle_tolerance) << match.landmark_name;
        EXPECT_EQ(match.candidate.id, 7);
        EXPECT_EQ(match.segment_index, 0);
        // Compared exactly: the closest point of a point candidate is the point itself, with
        // nothing computed on the way.
        EXPECT_EQ(match.closest_point.x, lon);
        EXPECT_GT(match.landmark_id, 0);
    }
}

TEST(Landmark_search, the_threshold_is_inclusive)
{
    const double lon = -73.0;
    const double lat = 40.5;
    Landmarks landmarks("landmark_threshold", { { "Gate", place(lon, lat, 120.0, 30.0), {} } });
    // A first search with a generous 100 m threshold yields the distance as the search itself
    // measures it. The nominal 30 m would not do for an exact comparison, as the stored point is
    // snapped.
    const auto probe
        = matches(Na::Landmark_source(landmarks.table, "Name", "", 100.0), { point_candidate(1, lon, lat) });
    ASSERT_EQ(probe.size(), 1u);
    const double distance = probe[0].distance;
    // The measured distance used as the threshold must still match, which fails if the comparison
    // is strict; one centimetre less must not.
    EXPECT_EQ(
        matches(Na::Landmark_source(landmarks.table, "Name", "", distance), { point_candidate(1, lon, lat) }).size(),
        1u);
    EXPECT_TRUE(
        matches(Na::Landmark_source(landmarks.table, "Name", "", distance - 0.01), { point_candidate(1, lon, lat) })
            .empty());
}

TEST(Landmark_search, landmarks_at_the_threshold_on_the_axes_lie_inside_the_grown_area)
{
    // The area's corners move 1.5 thresholds diagonally, at 225 and 45
    // degrees: a landmark a threshold due north, east, south or west needs
    // more than the square root of 2 of it. A millimetre over the
    // threshold absorbs the snapping of the stored points (some 5e-5 m
    // here).
    const double lon = 30.0;
    const double lat = 60.0;
    // With 25 m the corners move 37.5 m diagonally, about 26.5 m along each axis, so the landmarks
    // due north, east, south and west are inside. Moving the corners by 25 m would give only about
    // 17.7 m per axis and lose those four.
    const double threshold = 25.0;
    std::vector<Landmark> listed;
    for (const double azimuth : { 0.0, 90.0, 180.0, 270.0, 45.0, 225.0 })
        listed.push_back({ std::to_string(static_cast<int>(azimuth)), place(lon, lat, azimuth, threshold), {} });
    Landmarks landmarks("landmark_axes", listed);
    const auto found
        = matches(Na::Landmark_source(landmarks.table, "Name", "", threshold + 1e-3), { point_candidate(1, lon, lat) });
    std::vector<std::string> names;
    for (const Na::Landmark_match& match : found)
        names.push_back(match.landmark_name);
    // Comparing whole lists checks the order too: matches come in the order the landmarks were
    // inserted.
    EXPECT_EQ(names, (std::vector<std::string> { "0", "90", "180", "270", "45", "225" }));
}

TEST(Landmark_search, a_null_level_matches_level_minus_one_only)
{
    const double lon = 2.0;
    const double lat = 48.0;
    Landmarks landmarks("landmark_levels",
        { { "First floor", place(lon, lat, 90.0, 5.0), 1 }, { "Unknown", place(lon, lat, 180.0, 6.0), {} } });
    const Na::Landmark_source source(landmarks.table, "Name", "Level", 20.0);
    // Level 0 stands here to show that a null level is not read as zero: it finds neither the
    // landmark on level 1 nor the one without a level.
    const struct
    {
        std::int32_t level;
        const char* expected;
    } cases[] = { { 1, "First floor" }, { -1, "Unknown" }, { 0, nullptr } };
    for (const auto& c : cases) {
        const auto found = matches(source, { point_candidate(1, lon, lat, c.level) }, true);
        // A null expected name marks a level that must find nothing; the loop moves on before
        // found[0] is read.
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.level;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.level;
        EXPECT_EQ(found[0].landmark_name, c.expected);
    }
    // Without the filter both match.
    EXPECT_EQ(matches(source, { point_candidate(1, lon, lat, 3) }).size(), 2u);
}

TEST(Landmark_search, the_nearest_candidate_and_segment_win)
{
    const double lon = 151.0;
    const double lat = -33.9;
    const auto tower = place(lon, lat, 0.0, 10.0);
    Landmarks landmarks("landmark_nearest", { { "Tower", tower, {} } });
    const Na::Landmark_source source(landmarks.table, "Name", "", 25.0);

    // The tower is 15 m from the first candidate and 4 m from the second, both within 25 m. It
    // must still be reported once, and the nearer candidate comes second so that keeping the first
    // hit would fail.
    const auto far_point = place(lon, lat, 180.0, 5.0);
    const auto near_point = place(tower.first, tower.second, 270.0, 4.0);
    const auto by_points = matches(source,
        { point_candidate(1, far_point.first, far_point.second),
            point_candidate(2, near_point.first, near_point.second) });
    ASSERT_EQ(by_points.size(), 1u);
    EXPECT_EQ(by_points[0].candidate.id, 2);

    // A route west to east passing south of the tower, then turning north
    // right beside it: the second segment is nearer.
    const auto start = place(lon, lat, 270.0, 20.0);
    // The corner lies 3 m east of the tower and the bend straight south of it, so segment 0 passes
    // about 10 m away and segment 1 about 3 m.
    const auto corner = place(tower.first, tower.second, 90.0, 3.0);
    const auto bend = std::make_pair(corner.first, lat);
    auto line = std::make_shared<Geo::Polyline>();
    line->start_path(start.first, start.second);
    line->line_to(bend.first, bend.second);
    // The line runs on 0.001 degrees, some 111 m, beyond the corner, so the closest point falls
    // within the segment and not on a vertex.
    line->line_to(corner.first, corner.second + 0.001);
    const auto by_line = matches(source, { { 5, line, 0, 0.0, 0.0 } });
    ASSERT_EQ(by_line.size(), 1u);
    EXPECT_EQ(by_line[0].segment_index, 1);
    // A match on a line carries the largest double in place of an azimuth, so it must not be used
    // as an angle.
    EXPECT_EQ(by_line[0].azimuth, std::numeric_limits<double>::max());
    EXPECT_NEAR(by_line[0].closest_point.x, corner.first, 1e-12);
    double s12 = 0.0;
    // Measured to the closest point the search reported, so this checks the distance; that the
    // point lies on the right segment is checked above.
    oracle().Inverse(by_line[0].landmark_point.y, by_line[0].landmark_point.x, by_line[0].closest_point.y,
        by_line[0].closest_point.x, s12);
    EXPECT_NEAR(by_line[0].distance, s12, oracle_tolerance);
}

TEST(Landmark_search, field_names_are_checked_before_any_query)
{
    Landmarks landmarks("landmark_fields", {});
    // The list starts with the shape and id columns, then the label and the level. An empty level
    // field adds no column, and "name" comes back in the table's own spelling, "Name".
    EXPECT_EQ(Na::Landmark_search::field_list(Na::Landmark_source(landmarks.table, "Name", "Level", 1.0)),
        "Shape,ObjectID,Name,Level");
    EXPECT_EQ(
        Na::Landmark_search::field_list(Na::Landmark_source(landmarks.table, "name", "", 1.0)), "Shape,ObjectID,Name");
    // The constructor of the source throws, so a bad name never reaches a search. An empty label
    // is an error, but an empty level field is allowed and means no level, hence "Floor" takes its
    // place in the second check.
    for (const char* bad : { "x, y FROM t; --", "Label", "" }) {
        EXPECT_THROW(Na::Landmark_source(landmarks.table, bad, "", 1.0), Gdb::Field_not_found_exception) << bad;
        EXPECT_THROW(
            Na::Landmark_source(landmarks.table, "Name", bad[0] ? bad : "Floor", 1.0), Gdb::Field_not_found_exception)
            << bad;
    }
}

} // namespace Landmark_search_test
