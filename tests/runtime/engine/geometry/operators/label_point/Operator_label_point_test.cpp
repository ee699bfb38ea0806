#include "geometry/operators/label_point/Operator_label_point.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Operator_label_point_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

using Path = std::vector<Point_2D>;

std::shared_ptr<Operator_label_point> label_operator()
{
    return std::static_pointer_cast<Operator_label_point>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Label_point));
}

template <typename Multipath>
std::shared_ptr<Multipath> make(const std::vector<Path>& paths)
{
    auto made = std::make_shared<Multipath>();
    for (const Path& path : paths) {
        made->start_path(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i)
            made->line_to(path[i].x, path[i].y);
    }
    return made;
}

Point_2D label_of(std::shared_ptr<Geometry> geometry)
{
    const auto label = label_operator()->execute(std::move(geometry), nullptr);
    EXPECT_EQ(label->get_type(), Geometry_type::Point);
    EXPECT_EQ(label->get_description(), get_default_vertex_description());
    return static_cast<const Point&>(*label).get_xy();
}

std::string invalid_argument_message(std::shared_ptr<Geometry> geometry)
{
    try {
        label_operator()->execute(std::move(geometry), nullptr);
    } catch (const Invalid_argument_exception& e) {
        return e.message();
    }
    return "nothing thrown";
}

TEST(Operator_label_point, points_empty_geometries_and_unsupported_inputs)
{
    EXPECT_EQ(label_operator()->get_type(), Operator_type::Label_point);
    EXPECT_EQ(invalid_argument_message(nullptr), "null pointer is not allowed");
    EXPECT_THROW(label_operator()->execute(std::shared_ptr<Geometry_cursor>(), nullptr), Invalid_argument_exception);
    EXPECT_EQ(invalid_argument_message(std::make_shared<Line>(0, 0, 1, 1)), "geometry is not supported");

    // A point, empty or not, is its own label point.
    for (const auto& point : { std::make_shared<Point>(3, 4), std::make_shared<Point>() }) {
        const std::shared_ptr<Geometry> given = point;
        EXPECT_EQ(label_operator()->execute(given, nullptr), given);
    }
    // Any other empty geometry gives a new empty point with its description.
    const Vertex_description* xyz = get_default_vertex_description_3D();
    for (const std::shared_ptr<Geometry>& empty :
        std::vector<std::shared_ptr<Geometry>> { std::make_shared<Polyline>(xyz), std::make_shared<Polygon>(xyz),
            std::make_shared<Multi_point>(xyz), std::make_shared<Envelope>() }) {
        const auto label = label_operator()->execute(empty, nullptr);
        EXPECT_EQ(label->get_type(), Geometry_type::Point);
        EXPECT_TRUE(label->is_empty());
        EXPECT_EQ(label->get_description(), empty->get_description());
    }
}

TEST(Operator_label_point, envelopes_multipoints_and_polylines)
{
    EXPECT_EQ(label_of(std::make_shared<Envelope>(0, 0, 10, 4)), Point_2D(5, 2));

    // The envelope's centre is (5, 0.5): the nearest vertex.
    auto multi_point = std::make_shared<Multi_point>();
    for (const Point_2D& p : { Point_2D(0, 0), Point_2D(10, 0), Point_2D(4, 1) })
        multi_point->add(Point(p));
    EXPECT_EQ(label_of(multi_point), Point_2D(4, 1));

    const struct
    {
        const char* what;
        std::vector<Path> paths;
        Point_2D label;
    } polylines[] {
        { "one path: the middle vertex (0 + 4) / 2", { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } } }, { 2, 0 } },
        { "two-vertex paths: the midpoint of the longer segment", { { { 0, 0 }, { 1, 0 } }, { { 0, 5 }, { 3, 5 } } },
            { 1.5, 5 } },
        { "two-vertex paths of equal length: the first", { { { 0, 0 }, { 2, 0 } }, { { 0, 5 }, { 2, 5 } } }, { 1, 0 } },
        { "the longest path of more than two vertices",
            { { { 0, 0 }, { 1, 0 }, { 2, 0 } }, { { 0, 5 }, { 2, 5 }, { 4, 5 } } }, { 2, 5 } },
        { "of equally long paths the first", { { { 0, 0 }, { 1, 0 }, { 2, 0 } }, { { 0, 5 }, { 1, 5 }, { 2, 5 } } },
            { 1, 0 } },
        { "a longer two-vertex path does not count", { { { 0, 0 }, { 1, 0 }, { 2, 0 } }, { { 0, 5 }, { 100, 5 } } },
            { 1, 0 } },
    };
    for (const auto& c : polylines)
        EXPECT_EQ(label_of(make<Polyline>(c.paths)), c.label) << c.what;

    // Paths of one vertex have no segment to label: the first vertex.
    auto lone_vertices = std::make_shared<Polyline>();
    const Point_2D vertices[2] { { 7, 8 }, { 9, 9 } };
    auto& impl = static_cast<Multi_path_impl&>(*lone_vertices->get_impl());
    impl.insert_path(-1, vertices, 0, 1, true);
    impl.insert_path(-1, vertices, 1, 1, true);
    EXPECT_EQ(label_of(lone_vertices), Point_2D(7, 8));

    // NaN lengths choose no path: refused rather than read before the paths.
    const auto nan_path = make<Polyline>({ { { 0, 0 }, { 1, 0 }, { 2, 0 } } });
    nan_path->set_xy(0, std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_THROW(label_operator()->execute(nan_path, nullptr), Out_of_range_exception);
}

TEST(Operator_label_point, polygons_by_centroid_and_scan_lines)
{
    EXPECT_EQ(label_of(make<Polygon>({ { { 0, 0 }, { 0, 3 }, { 3, 0 } } })), Point_2D(1, 1));
    EXPECT_EQ(label_of(make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } })), Point_2D(5, 5));
    // No area: the centre of the ring's box.
    EXPECT_EQ(label_of(make<Polygon>({ { { 0, 0 }, { 10, 10 }, { 5, 5 }, { 2, 2 } } })), Point_2D(5, 5));
    EXPECT_EQ(label_of(make<Polygon>({ { { 0, 0 }, { 4, 0 }, { 10, 0 }, { 6, 0 } } })), Point_2D(5, 0));

    // A C open to the right: the centroid (4.42, 5) lies in the notch. The
    // scan points (2.5, 5), (5, 1.5) and (7.5, 1.5) lie 0.5, 1.5 and 1.5 from
    // the boundary; ranked by nearness to the centroid they weigh 0.83, 2 and
    // 1.5.
    const auto c_shape
        = make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 7 }, { 3, 7 }, { 3, 3 }, { 10, 3 }, { 10, 0 } } });
    EXPECT_EQ(is_point_in_polygon(*c_shape, { 318.0 / 72.0, 5 }, 0), 0);
    EXPECT_EQ(label_of(c_shape), Point_2D(5, 1.5));

    // Holes count through the boundary distance: the square's centre lies in
    // a hole, and the label moves into the ring around it.
    const auto holed
        = make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, { { 4, 4 }, { 6, 4 }, { 6, 6 }, { 4, 6 } } });
    const Point_2D around = label_of(holed);
    EXPECT_EQ(is_point_in_polygon(*holed, around, 0), 1);
}

// A needle narrower than the tolerance: every scan line runs along its long
// sides and its short top (overlaps, not single-point crossings), so no line
// has two crossings. Such lines are skipped: halfway between crossings held
// at the largest double, their "scan point" would lie at infinity (at 9e307
// with one crossing) and outweigh every other candidate. With no band left,
// the centroid is the label.
TEST(Operator_label_point, scan_lines_without_two_crossings_are_skipped)
{
    const double half_width = 1e-12;
    const auto needle = make<Polygon>({ { { -half_width, 100 }, { 0, 100 }, { half_width, 100 }, { 0, 0 } } });
    const Point_2D label = label_of(needle);
    EXPECT_NEAR(label.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(label.y, 200.0 / 3.0);
}

TEST(Operator_label_point, a_curve_met_by_a_scan_line_is_an_internal_error)
{
    auto polygon = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    Elliptic_arc upper;
    upper.construct_three_point({ 5, 0 }, { -5, 0 }, { 0, 5 });
    impl.add_segment(upper, true);
    impl.add_segment(Line(-5, 0, -5, -5), false);
    impl.add_segment(Line(-5, -5, 5, -5), false);
    EXPECT_THROW(label_operator()->execute(polygon, nullptr), Internal_error_exception);
}

TEST(Operator_label_point, the_cursor_answers_each_input_with_its_id)
{
    auto inputs = std::make_shared<Simple_geometry_cursor::Geometry_vector>();
    inputs->push_back(std::make_shared<Envelope>(0, 0, 10, 4));
    inputs->push_back(make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } }));
    const auto cursor = label_operator()->execute(std::make_shared<Simple_geometry_cursor>(inputs), nullptr);
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    EXPECT_EQ(static_cast<const Point&>(*cursor->next()).get_xy(), Point_2D(5, 2));
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    EXPECT_EQ(static_cast<const Point&>(*cursor->next()).get_xy(), Point_2D(5, 5));
    EXPECT_EQ(cursor->get_geometry_id(), 1);
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->get_geometry_id(), 1);

    const auto none = label_operator()->execute(
        std::make_shared<Simple_geometry_cursor>(std::shared_ptr<Simple_geometry_cursor::Geometry_vector>()), nullptr);
    EXPECT_EQ(none->next(), nullptr);
}

} // namespace Operator_label_point_test
