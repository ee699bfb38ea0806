// The convex hull operator through the factory: the inputs that are their
// own hull, the ones it answers itself, and its two cursors.
#include "geometry/topology_operators/convex_hull/Operator_convex_hull.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Operator_convex_hull_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

// Hands out its geometries and counts the calls that come after its end.
class Counting_cursor final : public Geometry_cursor
{
public:
    // The index starts at -1, one before the first geometry, so get_geometry_id() gives -1 until
    // next() has handed something out.
    explicit Counting_cursor(std::vector<std::shared_ptr<Geometry>> g)
        : geometries_(std::move(g))
    { }
    std::shared_ptr<Geometry> next() override
    {
        // The index does not move at the end, so the id stays that of the last geometry however
        // often next() is called again. With an empty vector the first call already lands here,
        // since 0 >= 0.
        if (index_ + 1 >= int(geometries_.size())) {
            ++calls_after_end;
            return nullptr;
        }
        return geometries_[std::size_t(++index_)];
    }
    int get_geometry_id() override { return index_; }
    int calls_after_end = 0;

private:
    std::vector<std::shared_ptr<Geometry>> geometries_;
    int index_ = -1;
};

TEST(Operator_convex_hull, convex_inputs_come_back_as_they_are)
{
    const auto op = Operator_convex_hull::local();
    // The list covers an empty polygon, single points, an envelope, a two-point line and a
    // triangle. A one-point multipoint counts as its own hull, while two points do not, as the
    // next test shows.
    const std::vector<std::shared_ptr<Geometry>> same { std::make_shared<Polygon>(), std::make_shared<Point>(1, 1),
        std::make_shared<Envelope>(0, 0, 1, 1), read_xml_operand("MULTIPOINT ((1 1))"),
        read_xml_operand("LINESTRING (0 0, 1 1)"), read_xml_operand("POLYGON ((0 0, 0 1, 1 0, 0 0))") };
    for (const auto& g : same) {
        EXPECT_TRUE(op->is_convex(*g, nullptr));
        // Comparing the shared pointers checks identity: the operator must hand back the very same
        // object, not an equal copy.
        EXPECT_EQ(op->execute(g, nullptr), g);
    }
}

TEST(Operator_convex_hull, answers_segments_two_points_and_several_rings_itself)
{
    const auto op = Operator_convex_hull::local();
    // A segment is not passed through like the two-point polyline above: is_convex denies it, and
    // execute turns it into a polyline with the same end points.
    const auto from_line = op->execute(std::make_shared<Line>(0, 0, 3, 4), nullptr);
    ASSERT_EQ(from_line->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(from_line->get_impl()->get_xy(1), Point_2D(3, 4));
    EXPECT_FALSE(op->is_convex(Line(0, 0, 1, 1), nullptr));

    const auto two = read_xml_operand("MULTIPOINT ((5 5), (1 2))");
    const auto from_two = op->execute(two, nullptr);
    ASSERT_EQ(from_two->get_type(), Geometry_type::Polyline);
    // The two points keep their input order. Sorting them by coordinate would put (1, 2) first and
    // fail here.
    EXPECT_EQ(from_two->get_impl()->get_xy(0), Point_2D(5, 5));
    EXPECT_EQ(from_two->get_impl()->get_xy(1), Point_2D(1, 2));

    // Each square is convex alone, but the pair is not. The hull spans x from 0 to 4 and y from 0
    // to 1, so its area is 4, against 2 for the squares themselves.
    const auto rings = read_xml_operand("MULTIPOLYGON (((0 0, 0 1, 1 1, 1 0, 0 0)), ((3 0, 3 1, 4 1, 4 0, 3 0)))");
    EXPECT_FALSE(op->is_convex(*rings, nullptr));
    const auto hull = op->execute(rings, nullptr);
    EXPECT_NE(hull, rings);
    EXPECT_DOUBLE_EQ(hull->calculate_area_2D(), 4.0);
}

TEST(Operator_convex_hull, the_merging_cursor_answers_once)
{
    // The three points form a right triangle with legs of 3, so the merged hull has the area 3 * 3
    // / 2 = 4.5.
    auto input = std::make_shared<Counting_cursor>(std::vector<std::shared_ptr<Geometry>> {
        std::make_shared<Point>(0, 0), std::make_shared<Point>(0, 3), std::make_shared<Point>(3, 0) });
    const auto cursor = Operator_convex_hull::local()->execute(input, true, nullptr);
    const auto hull = cursor->next();
    ASSERT_NE(hull, nullptr);
    EXPECT_DOUBLE_EQ(hull->calculate_area_2D(), 4.5);
    // The merged hull belongs to no single input, so the id is -1 rather than the index of the
    // last point read.
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    EXPECT_EQ(cursor->next(), nullptr);

    // An empty point as the only input leaves nothing to build a hull from, and the merging form
    // throws instead of returning an empty geometry. The expression covers both execute and
    // next(), so the test does not fix which of them throws.
    auto bad = std::make_shared<Simple_geometry_cursor>(std::make_shared<Point>());
    EXPECT_THROW(Operator_convex_hull::local()->execute(bad, true, nullptr)->next(), Common::Exception);
}

TEST(Operator_convex_hull, the_plain_cursor_stops_asking_after_the_end)
{
    // (1, 1) lies inside the triangle of the other three points, since 1 + 1 < 3, so the hull
    // keeps three vertices. The second geometry is a plain point and passes through with its type.
    auto input = std::make_shared<Counting_cursor>(std::vector<std::shared_ptr<Geometry>> {
        read_xml_operand("MULTIPOINT ((0 0), (0 3), (3 0), (1 1))"), std::make_shared<Point>(2, 2) });
    const auto cursor = Operator_convex_hull::local()->execute(input, false, nullptr);
    EXPECT_EQ(cursor->next()->get_impl()->get_point_count(), 3);
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    EXPECT_EQ(cursor->next()->get_type(), Geometry_type::Point);
    EXPECT_EQ(cursor->get_geometry_id(), 1);
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->next(), nullptr);
    // next() returned null twice, but the input was asked only once after its end: the cursor
    // remembers that it has finished.
    EXPECT_EQ(input->calls_after_end, 1);
    // A null cursor is refused by execute, before any call to next().
    EXPECT_THROW(Operator_convex_hull::local()->execute(std::shared_ptr<Geometry_cursor>(), false, nullptr),
        Common::Invalid_argument_exception);
}

} // namespace Operator_convex_hull_test
