/*
 * Tests a point as a position plus optional attributes laid out by its vertex description.
 * Emptiness depends on the coordinates alone, so attributes can be stored while the point is empty
 * and reappear once it has a position. Setting an attribute extends the description when needed,
 * while copy and swap carry the description along with the values. Reads of absent attributes give
 * defaults: NaN for m, 0 for z and id.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Point_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Point, default_point)
{
    Point p;
    EXPECT_TRUE(p.is_empty());
    EXPECT_EQ(p.get_description()->get_mask(), 1);
    EXPECT_EQ(p.hash(), 1);
    EXPECT_EQ(p.get_state_flag(), 0);
    // Coordinates of an empty point cannot be read: the getter throws instead of returning NaN.
    EXPECT_THROW(p.get_xy(), Empty_geometry_exception);
    EXPECT_EQ(p.get_type(), 513);
    EXPECT_EQ(p.get_dimension(), 0);
    EXPECT_EQ(p.get_boundary(), nullptr);
    EXPECT_EQ(p.get_impl(), nullptr);
    try {
        Point bad(static_cast<const Vertex_description*>(nullptr));
        ADD_FAILURE();
    } catch (const Invalid_argument_exception& e) {
        // The message is part of the contract, so a bare EXPECT_THROW would not be enough.
        EXPECT_EQ(e.message(), "null argument");
    }
}

TEST(Point, nan_coordinate_empties_but_keeps_values)
{
    Point p(0, 0);
    // One NaN coordinate is enough to empty the point, even though y is valid.
    p.set_xy(nan, 5);
    EXPECT_TRUE(p.is_empty());
    EXPECT_THROW(p.get_xy(), Empty_geometry_exception);
    // m is set while the point is empty and must still be there once the position is valid again.
    p.set_m(7);
    p.set_xy(1, 1);
    EXPECT_EQ(p.get_m(), 7);
    p.set_empty();
    p.set_xy(1, 1);
    EXPECT_TRUE(std::isnan(p.get_m())); // set_empty restored the default
}

TEST(Point, attribute_access)
{
    Point p(1, 2);
    EXPECT_TRUE(std::isnan(p.get_m()));
    EXPECT_EQ(p.get_z(), 0.0);
    EXPECT_EQ(p.get_id(), 0);
    p.set_id(-3);
    EXPECT_EQ(p.get_id(), -3);
    p.set_attribute(Semantics::id, 0, 2.9);
    // ids are ints, and a double is truncated toward zero: 2.9 gives 2, and -2.9 gives -2 rather
    // than -3.
    EXPECT_EQ(p.get_id(), 2);
    p.set_attribute(Semantics::id, 0, -2.9);
    EXPECT_EQ(p.get_id(), -2);
    // Ordinates start at 0 and z has just one, so 1 is out of range for reading and for writing.
    EXPECT_THROW(p.get_attribute_as_dbl(Semantics::z, 1), Out_of_range_exception);
    EXPECT_THROW(p.set_attribute(Semantics::z, 1, 4), Out_of_range_exception);
    EXPECT_THROW(p.set_attribute(Semantics::position, 2, 4), Out_of_range_exception);
    EXPECT_THROW(p.get_attribute_as_dbl(9, 0), Out_of_range_exception);
    p.set_attribute(Semantics::extra_7, 2, 8.5);
    // Writing ordinate 2 of a multi-value attribute leaves the others at their default, as the
    // next check on ordinate 0 shows.
    EXPECT_EQ(p.get_attribute_as_dbl(Semantics::extra_7, 2), 8.5);
    EXPECT_EQ(p.get_attribute_as_dbl(Semantics::extra_7, 0), 0.0);
    EXPECT_EQ(p.get_attribute_as_dbl(Semantics::position, 1), 2.0);
    p.set_xyz({ 4, 5, 6 });
    EXPECT_EQ(p.get_xyz().z, 6);
    // Adding z rearranges the stored values, and each must stay with its own attribute.
    EXPECT_EQ(p.get_id(), -2); // values survive the added z

    Point empty;
    empty.set_attribute(Semantics::m, 0, 3);
    EXPECT_TRUE(empty.is_empty());
    const Envelope_1D interval = empty.query_interval(Semantics::m, 0);
    // The stored m of 3 does not show: an empty point reports an empty interval.
    EXPECT_TRUE(interval.is_empty());
}

TEST(Point, equality)
{
    Point a(1, 2);
    Point b(1, 2);
    a.add_attribute(Semantics::m);
    b.add_attribute(Semantics::m);
    // NaN values count as equal here, unlike with the == operator; otherwise a point with an unset
    // m would differ from its own copy.
    EXPECT_TRUE(a.equals(b)); // both m NaN
    Point c(1, 2);
    c.add_attribute(Semantics::z); // z at its default 0, but another description
    Point d(1, 2);
    EXPECT_FALSE(c.equals(d));
    EXPECT_TRUE(Point().equals(Point()));
    EXPECT_FALSE(Point().equals(d));
    // Another kind of geometry is simply unequal, whereas copy_to and swap throw for it.
    EXPECT_FALSE(d.equals(Envelope(1, 2, 1, 2)));
    Point e(1.05, 2);
    // x differs by 0.05, which is within 0.1 but not within 0.01.
    EXPECT_TRUE(d.equals(e, 0.1));
    EXPECT_FALSE(d.equals(e, 0.01));
    EXPECT_TRUE(d.equals(d));
}

TEST(Point, swap_copy_and_clone)
{
    Point with_m(1, 2);
    with_m.set_m(9);
    Point plain(3, 4);
    // Descriptions and attribute values change hands with the coordinates, so m ends up in plain.
    with_m.swap(plain);
    EXPECT_EQ(with_m.get_description()->get_mask(), 1);
    EXPECT_TRUE(with_m.attribute_values().empty());
    EXPECT_EQ(with_m.get_xy(), Point_2D(3, 4));
    EXPECT_EQ(plain.get_m(), 9);

    Envelope envelope;
    EXPECT_THROW(plain.copy_to(envelope), Invalid_argument_exception);
    try {
        plain.swap(envelope);
        ADD_FAILURE();
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "wrong geometry type");
    }

    Point target(5, 5);
    target.set_z(1);
    with_m.copy_to(target); // no values: target takes the (x,y) description
    EXPECT_EQ(target.get_description()->get_mask(), 1);
    EXPECT_TRUE(target.attribute_values().empty());
    EXPECT_EQ(target.get_xy(), Point_2D(3, 4));

    const auto clone = plain.clone();
    EXPECT_TRUE(clone->equals(plain));
    const Point copied(plain);
    EXPECT_TRUE(copied.equals(plain));
    EXPECT_EQ(copied.get_description(), plain.get_description());
    // The 8 bytes are the one stored double, m.
    EXPECT_EQ(plain.estimate_memory_size(), int(sizeof(Point) + 8));
}

TEST(Point, envelopes_and_transformations)
{
    Point p(1, 2);
    p.set_m(4);
    Envelope_2D r;
    p.query_envelope_2D(r);
    EXPECT_EQ(r.xmin, 1);
    EXPECT_EQ(r.ymax, 2);
    Envelope_3D box;
    p.query_envelope_3D(box);
    // Without z the box is flat at the default height 0.
    EXPECT_EQ(box.zmin, 0);
    Envelope e;
    p.query_envelope(e);
    // The envelope takes on the point's description, so m arrives as an interval with both ends at
    // 4.
    EXPECT_EQ(e.get_description(), p.get_description());
    EXPECT_EQ(e.query_interval(Semantics::m, 0).vmin, 4);
    // An empty point yields an empty box, whereas an empty envelope throws on the same query.
    Point().query_envelope_3D(box);
    EXPECT_TRUE(box.is_empty());

    Transformation_2D shift;
    shift.xd = 10;
    p.apply_transformation(shift);
    EXPECT_EQ(p.get_xy(), Point_2D(11, 2));
    Transformation_3D lift;
    lift.zd = 5;
    // z is added at 0 and raised to 5, while m is not affected by the transformation.
    p.apply_transformation(lift);
    EXPECT_TRUE(p.has_attribute(Semantics::z));
    EXPECT_EQ(p.get_z(), 5);
    EXPECT_EQ(p.get_m(), 4);
    Point empty;
    empty.apply_transformation(lift);
    // An empty point has nothing to lift, so its description must not gain z either.
    EXPECT_FALSE(empty.has_attribute(Semantics::z));
}

} // namespace Point_test
