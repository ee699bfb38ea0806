/*
 * Checks what clipping to an extent and joining two cursors give back, both for single geometries
 * and for streams. Clipping hands back the input object when nothing is cut, and otherwise an
 * empty or shortened geometry. The cursor tests call next and get_geometry_id in turn, since the
 * id belongs to the geometry returned last. The two operators differ at the end of a stream:
 * clipping keeps the last id, appending goes back to -1.
 */
#include "geometry/projecting/clip_append/Operator_append_cursors.h"
#include "geometry/projecting/clip_append/Operator_clip.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

namespace clip_append_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// The vector is taken by value and moved on, so a test can pass a braced list of geometries and
// keep its own pointers for identity checks.
std::shared_ptr<Geometry_cursor> cursor_of(Simple_geometry_cursor::Geometry_vector geometries)
{
    return std::make_shared<Simple_geometry_cursor>(std::move(geometries));
}

TEST(Operator_clip, what_comes_back_by_type)
{
    const auto clip = Operator_clip::local();
    EXPECT_EQ(clip->get_type(), Operator_type::Clip);
    const Envelope_2D extent(0, 0, 10, 10);

    // The extent is closed: a point on its corner counts as inside and comes back as the same
    // object, while x = 10.5 is outside and gives an empty geometry.
    const std::shared_ptr<Geometry> corner = std::make_shared<Point>(10.0, 0.0);
    EXPECT_EQ(clip->execute(corner, extent, nullptr, nullptr), corner);
    EXPECT_TRUE(clip->execute(std::make_shared<Point>(10.5, 0.0), extent, nullptr, nullptr)->is_empty());

    auto inside = std::make_shared<Multi_point>();
    inside->add(Point(1, 1));
    inside->add(Point(10, 10));
    EXPECT_EQ(clip->execute(inside, extent, nullptr, nullptr), inside);

    // A polygon away from the extent: an empty polygon with its attributes.
    auto far = std::make_shared<Polygon>();
    // The extra attribute is there to be looked for afterwards: the result has lost all its
    // vertices but must keep the type and the attributes of its input.
    far->add_attribute(1);
    far->add_envelope(Envelope(20, 20, 30, 30), false);
    const auto gone = clip->execute(far, extent, nullptr, nullptr);
    EXPECT_TRUE(gone->is_empty());
    EXPECT_EQ(gone->get_type(), far->get_type());
    EXPECT_TRUE(gone->has_attribute(1));

    // The line is 20 long and sticks out by 5 at each end, from -5 to 0 and from 10 to 15, so 10
    // must remain.
    auto across = std::make_shared<Polyline>();
    across->start_path(-5, 5);
    across->line_to(15, 5);
    const auto cut = clip->execute(across, extent, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(cut->calculate_length_2D(), 10.0);

    const auto envelope = clip->execute(std::make_shared<Envelope>(5, 5, 20, 20), extent, nullptr, nullptr);
    Envelope_2D meet;
    envelope->query_envelope_2D(meet);
    EXPECT_EQ(meet.xmin, 5.0);
    EXPECT_EQ(meet.ymin, 5.0);
    EXPECT_EQ(meet.xmax, 10.0);
    EXPECT_EQ(meet.ymax, 10.0);
}

TEST(Operator_clip, cursor_ids_and_null_input)
{
    const auto clip = Operator_clip::local();
    // The typed null pointer selects the cursor overload, as a bare nullptr would fit a geometry
    // as well. The exception comes from execute itself, before next is called.
    EXPECT_THROW(clip->execute(std::shared_ptr<Geometry_cursor>(), Envelope_2D(0, 0, 1, 1), nullptr, nullptr),
        Invalid_argument_exception);
    const auto clipped
        = clip->execute(cursor_of({ std::make_shared<Point>(0.5, 0.5), std::make_shared<Point>(5.0, 5.0) }),
            Envelope_2D(0, 0, 1, 1), nullptr, nullptr);
    EXPECT_EQ(clipped->get_geometry_id(), -1);
    EXPECT_FALSE(clipped->next()->is_empty());
    EXPECT_EQ(clipped->get_geometry_id(), 0);
    // The second point lies outside the extent, yet it still yields an empty geometry with id 1.
    // Nothing is skipped, so results and inputs stay in step.
    EXPECT_TRUE(clipped->next()->is_empty());
    EXPECT_EQ(clipped->get_geometry_id(), 1);
    EXPECT_EQ(clipped->next(), nullptr);
    EXPECT_EQ(clipped->get_geometry_id(), 1);
}

TEST(Operator_append_cursors, streams_in_order_with_their_own_ids)
{
    const auto append = Operator_append_cursors::local();
    EXPECT_EQ(append->get_type(), Operator_type::Append_cursors);
    const auto a = std::make_shared<Point>(1.0, 1.0);
    const auto b = std::make_shared<Point>(2.0, 2.0);
    const auto c = std::make_shared<Point>(3.0, 3.0);
    const auto joined = append->execute(cursor_of({ a, b }), cursor_of({ c }), nullptr);
    EXPECT_EQ(joined->next(), a);
    EXPECT_EQ(joined->get_geometry_id(), 0);
    EXPECT_EQ(joined->next(), b);
    EXPECT_EQ(joined->get_geometry_id(), 1);
    EXPECT_EQ(joined->next(), c);
    // The id is the one that c has in its own cursor, so it starts again at 0. Ids of a joined
    // stream are therefore not unique.
    EXPECT_EQ(joined->get_geometry_id(), 0);
    EXPECT_EQ(joined->next(), nullptr);
    EXPECT_EQ(joined->get_geometry_id(), -1);

    // An empty first stream yields exactly the second.
    const auto second_only = append->execute(cursor_of({}), cursor_of({ a, b }), nullptr);
    EXPECT_EQ(second_only->next(), a);
    EXPECT_EQ(second_only->get_geometry_id(), 0);

    // A null cursor is refused on either side, whereas an empty cursor is valid input, as the case
    // above shows.
    EXPECT_THROW(append->execute(nullptr, cursor_of({}), nullptr), Invalid_argument_exception);
    EXPECT_THROW(append->execute(cursor_of({}), nullptr, nullptr), Invalid_argument_exception);
}

} // namespace clip_append_test
