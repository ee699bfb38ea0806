// Eight threads measure through the shared proximity and distance operators
// at once, on one polygon whose caches (envelope, ring areas, path hint) an
// edit has just made stale; each answer equals the one computed alone on a
// twin of the polygon.

#include "geometry/operators/distance/Operator_distance.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/distance/Closest_point_info.h"
#include "support/Reader_rounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace Vexa_runtimecore::Geometry;

// A ring of 64 vertices around the origin with a square hole.
std::unique_ptr<Polygon> holed_ring()
{
    auto polygon = std::make_unique<Polygon>();
    for (int i = 0; i < 64; ++i) {
        const double angle = -i * 2 * 3.14159265358979323846 / 64;
        const double r = i % 2 == 0 ? 100 : 90;
        if (i == 0)
            polygon->start_path(r * std::cos(angle), r * std::sin(angle));
        else
            polygon->line_to(r * std::cos(angle), r * std::sin(angle));
    }
    polygon->start_path(-10, -10);
    polygon->line_to(10, -10);
    polygon->line_to(10, 10);
    polygon->line_to(-10, 10);
    return polygon;
}

const Operator_distance& distance()
{
    return static_cast<const Operator_distance&>(
        *Operator_factory_local::get_instance()->get_operator(Operator_type::Distance));
}

struct Answers
{
    Proximity_2D_result inside;
    Proximity_2D_result outside;
    double to_line = 0;
    Closest_point_info at_polygon;

    bool operator==(const Answers& o) const
    {
        return same(inside, o.inside) && same(outside, o.outside) && to_line == o.to_line
            && at_polygon.point == o.at_polygon.point && at_polygon.vertex_index == o.at_polygon.vertex_index;
    }
    static bool same(const Proximity_2D_result& a, const Proximity_2D_result& b)
    {
        return a.get_coordinate() == b.get_coordinate() && a.get_vertex_index() == b.get_vertex_index()
            && a.get_distance() == b.get_distance() && a.get_flags() == b.get_flags();
    }
};

Answers measure(const Polygon& polygon, const Polyline& line)
{
    Answers a;
    const auto proximity = Operator_proximity_2D::local();
    a.inside = proximity->get_nearest_coordinate(polygon, { 50, 3 }, true, true);
    a.outside = proximity->get_nearest_coordinate(polygon, { 0, 0 }, true, true);
    a.to_line = distance().execute(polygon, line, nullptr, &a.at_polygon, nullptr, 500);
    return a;
}

TEST(Nearest_operators_threads, shared_operators_answer_every_thread_alike_on_a_freshly_edited_polygon)
{
    const auto polygon = holed_ring();
    const auto twin = holed_ring();
    Polyline line;
    line.start_path(150, -40);
    line.line_to(160, 40);
    line.line_to(300, 0);
    Answers expected;
    const int wrong = run_reader_rounds(
        30, 8,
        [&](int round) {
            // Move one outer vertex of both: every cache of the shared polygon
            // goes stale, the twin answers alone.
            const Point_2D moved(100 + round, round % 7 - 3);
            polygon->set_xy(0, moved);
            twin->set_xy(0, moved);
            expected = measure(*twin, line);
        },
        [&](int, int) { return measure(*polygon, line) == expected; });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(expected.inside.get_distance(), 0);
    EXPECT_GT(expected.outside.get_distance(), 0);
    EXPECT_GT(expected.to_line, 0);
}

} // namespace
