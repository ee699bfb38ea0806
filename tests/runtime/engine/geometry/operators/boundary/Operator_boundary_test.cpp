/*
 * Runs the boundary operator obtained from the factory, once over single geometries and once over
 * cursors. The single form is checked for the type, emptiness and vertex description of its
 * result, the cursor form for its order, its geometry ids and its behaviour at the end of the
 * input. Both forms must give equal geometry for the same polygon. Counting_cursor sits between
 * the operator and its input to record how often the input is asked.
 */
#include "geometry/operators/boundary/Operator_boundary.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Operator_boundary_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// The cast is unchecked and relies on the factory keeping an Operator_boundary under the Boundary
// code. The result shares ownership with the factory's own pointer.
std::shared_ptr<Operator_boundary> boundary_operator()
{
    return std::static_pointer_cast<Operator_boundary>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Boundary));
}

// Four vertices and no repeated first one. The polygon supplies the closing side from (4, 0) to
// (0, 0), which is why the boundary test expects 4 points but a length of 4 * 4 = 16.
std::shared_ptr<Polygon> square()
{
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 4);
    polygon->line_to(4, 4);
    polygon->line_to(4, 0);
    return polygon;
}

// Counts the input's next() calls, to show what the boundary cursor asks.
class Counting_cursor : public Simple_geometry_cursor
{
public:
    using Simple_geometry_cursor::Simple_geometry_cursor;
    std::shared_ptr<Geometry> next() override
    {
        // Counted before delegating, so a call that returns null is counted as well.
        ++calls;
        return Simple_geometry_cursor::next();
    }
    int calls = 0;
};

TEST(Operator_boundary, point_like_inputs_give_an_empty_point_with_their_description)
{
    const Vertex_description* xyz = get_default_vertex_description_3D();
    Point point(1, 2, 3);
    Multi_point multi_point(xyz);
    multi_point.add(Point(5, 6, 7));

    for (const Geometry* g : std::vector<const Geometry*> { &point, &multi_point }) {
        // The operator turns "no boundary" into an empty point, whereas calculate_boundary()
        // returns null for points and multipoints. Callers of the operator therefore get an object
        // to ask for its type.
        const auto b = boundary_operator()->execute(*g, nullptr);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->get_type(), Geometry_type::Point);
        EXPECT_TRUE(b->is_empty());
        // Compares addresses: the result must carry the very same description object, so the z
        // attribute stays declared even though the point is empty.
        EXPECT_EQ(b->get_description(), xyz);
    }
}

TEST(Operator_boundary, a_polygon_gives_its_rings_and_an_empty_polygon_an_empty_polyline)
{
    const auto rings = boundary_operator()->execute(*square(), nullptr);
    ASSERT_EQ(rings->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(static_cast<Polyline&>(*rings).get_point_count(), 4);
    EXPECT_DOUBLE_EQ(rings->calculate_length_2D(), 16);

    // The type stays Polyline when there is nothing to return, so a caller can cast by the input's
    // type without testing for emptiness first.
    const auto none = boundary_operator()->execute(Polygon(), nullptr);
    EXPECT_EQ(none->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(none->is_empty());
}

TEST(Operator_boundary, the_cursor_follows_its_input_and_stops_at_the_first_null)
{
    auto polyline = std::make_shared<Polyline>();
    polyline->start_path(0, 0);
    polyline->line_to(3, 0);
    // The null in third place ends the sequence. The square behind it must not be reached, which
    // the call count at the end confirms.
    auto input = std::make_shared<Counting_cursor>(Simple_geometry_cursor::Geometry_vector {
        square(), polyline, nullptr, square() });
    const auto cursor = boundary_operator()->execute(input, nullptr);
    // The id is -1 until the first geometry has been read; after that it follows the input's
    // position, 0 for the square and 1 for the polyline.
    EXPECT_EQ(cursor->get_geometry_id(), -1);

    const auto first = cursor->next();
    EXPECT_EQ(first->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    const auto ends = cursor->next();
    EXPECT_EQ(ends->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(static_cast<Multi_point&>(*ends).get_point_count(), 2);
    EXPECT_EQ(cursor->get_geometry_id(), 1);

    // The first of these calls reads the input's null as its third call. The second must answer
    // from the remembered end without asking again, so the count stays at 3 and the id stays at
    // that of the last real geometry.
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(input->calls, 3);
    EXPECT_EQ(cursor->get_geometry_id(), 1);
}

TEST(Operator_boundary, the_cursor_form_over_one_geometry_equals_the_single_form)
{
    const auto polygon = square();
    const auto single = boundary_operator()->execute(*polygon, nullptr);
    const auto cursor = boundary_operator()->execute(std::make_shared<Simple_geometry_cursor>(polygon), nullptr);
    const auto streamed = cursor->next();
    EXPECT_TRUE(single->equals(*streamed));
    EXPECT_EQ(cursor->next(), nullptr);

    // An input with no geometries ends on the first next(); no empty result is made up for it.
    const auto empty = boundary_operator()->execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector {}), nullptr);
    EXPECT_EQ(empty->next(), nullptr);
}

TEST(Operator_boundary, a_null_input_cursor_is_refused_at_once)
{
    // The typed null pointer selects the cursor overload. The exception has to come from execute()
    // itself, not from a later next().
    EXPECT_THROW(boundary_operator()->execute(std::shared_ptr<Geometry_cursor>(), nullptr),
        Invalid_argument_exception);
}

} // namespace Operator_boundary_test
