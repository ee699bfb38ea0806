/*
 * Exercises a line through its constructors, end attributes, comparison, hash, distance and
 * envelope, then the buffer that holds a segment. Each test builds its own objects, so none relies
 * on another having run. Within a test the steps do build on one another: an end or attribute set
 * early is what later expectations read, so moving or removing a step changes the values below it.
 * Refusals are checked by exception type, and by message where the text matters.
 */
#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/attribute_values.h"
#include "geometry/operators/create_geometry.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Segment_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// Handing such a point to set_endpoint is how the tests below give a line its m: the line gains
// the attribute for both ends, and an end that was never given a value reads NaN.
Point point_with_m(double x, double y, double m)
{
    Point p(x, y);
    p.set_m(m);
    return p;
}

TEST(Segment, default_and_described_construction)
{
    Line line;
    EXPECT_FALSE(line.is_empty());
    EXPECT_EQ(line.get_start_xy(), Point_2D(0, 0));
    EXPECT_EQ(line.get_end_xy(), Point_2D(0, 0));
    EXPECT_EQ(line.get_state_flag(), 0);
    EXPECT_EQ(line.get_dimension(), 1);
    EXPECT_EQ(line.estimate_memory_size(), 56);
    line.set_empty();
    // Emptying has no lasting effect on a line: it still counts as non-empty.
    EXPECT_FALSE(line.is_empty());
    EXPECT_THROW(Line(static_cast<const Vertex_description*>(nullptr)), Invalid_argument_exception);

    // A described segment starts at the description's defaults at both ends.
    const Vertex_description* xyzm = get_vertex_description(7);
    const Line described(xyzm);
    // The defaults differ by attribute, 0 for z and NaN for m. NaN is unequal to itself, so m
    // needs isnan where z can be compared directly.
    for (int end = 0; end < 2; ++end) {
        EXPECT_EQ(described.get_end_attribute(end, Semantics::z, 0), 0.0);
        EXPECT_TRUE(std::isnan(described.get_end_attribute(end, Semantics::m, 0)));
    }
    // z and m add one double each at both ends: 2 ends of 16 bytes over the plain line's 56, so
    // 88.
    EXPECT_EQ(described.estimate_memory_size(), 56 + 16 * 2);
    release_vertex_description(xyzm);

    auto made = create_geometry(Geometry_type::Line, nullptr);
    EXPECT_EQ(made->get_type(), 5122);
}

TEST(Segment, end_points_and_their_attributes)
{
    Line line(0, 0, 10, 0);
    line.set_endpoint(0, point_with_m(1, 2, 5));
    EXPECT_TRUE(line.has_attribute(Semantics::m));
    EXPECT_EQ(line.get_end_attribute(0, Semantics::m, 0), 5);
    EXPECT_TRUE(std::isnan(line.get_end_attribute(1, Semantics::m, 0)));
    EXPECT_THROW(line.set_endpoint(1, Point()), Empty_geometry_exception);

    Point end;
    // An index other than 0 or 1 is not refused here: 5 reads the end point.
    line.query_endpoint(5, end);
    EXPECT_EQ(end.get_xy(), Point_2D(10, 0));
    Point start;
    line.query_start(start);
    EXPECT_EQ(start.get_xy(), Point_2D(1, 2));
    EXPECT_EQ(start.get_m(), 5);
    // m has a single component, so component 1 is already out of range.
    EXPECT_THROW(line.get_end_attribute(0, Semantics::m, 1), Out_of_range_exception);

    // Dropping an attribute forgets its values: the 9 set at the end does not return when z is
    // added again, and both ends read the default 0.
    line.add_attribute(Semantics::z);
    line.set_end_attribute(1, Semantics::z, 0, 9);
    line.drop_attribute(Semantics::z);
    line.add_attribute(Semantics::z);
    EXPECT_EQ(line.get_end_attribute(0, Semantics::z, 0), 0);
    EXPECT_EQ(line.get_end_attribute(1, Semantics::z, 0), 0);
    EXPECT_EQ(line.get_end_attribute(0, Semantics::m, 0), 5); // kept through both changes

    line.set_start_xyz(3, 4, 8);
    EXPECT_EQ(line.get_end_attribute(0, Semantics::z, 0), 8);

    line.set_end_attribute(1, Semantics::m, 0, 6);
    // Reversal must carry the attributes along with the coordinates. Before it the start is (3, 4)
    // with z 8 and m 5, and the end is (10, 0) with m 6; afterwards the 6 is read at the start,
    // the 5 and the 8 at the end.
    line.reverse();
    EXPECT_EQ(line.get_start_xy(), Point_2D(10, 0));
    EXPECT_EQ(line.get_end_attribute(0, Semantics::m, 0), 6);
    EXPECT_EQ(line.get_end_attribute(1, Semantics::m, 0), 5);
    EXPECT_EQ(line.get_end_attribute(1, Semantics::z, 0), 8);

    Line closed(1, 1, 1, 1);
    EXPECT_TRUE(closed.is_closed());
    EXPECT_FALSE(Line(0, 0, 1, 0).is_closed());
    // Both ends are written alike, yet NaN equals nothing, so the line is not closed.
    EXPECT_FALSE(Line(NAN, 0, NAN, 0).is_closed());
}

TEST(Segment, equality_swap_copy_and_hash)
{
    Line plain(0, 0, 1, 1);
    Line with_z(0, 0, 1, 1);
    with_z.add_attribute(Semantics::z);
    // Same coordinates, but a differing set of attributes is enough to make two lines unequal.
    EXPECT_FALSE(plain.equals(with_z));
    EXPECT_TRUE(plain.equals(Line(0, 0, 1, 1)));
    // The end differs by 0.05 in x, within the tolerance of 0.1.
    EXPECT_TRUE(plain.equals(Line(0, 0, 1.05, 1), 0.1));
    EXPECT_FALSE(plain.equals(Point(0, 0)));

    plain.get_state_flag();
    plain.swap(plain);
    EXPECT_EQ(plain.get_state_flag(), 1);
    Point point(1, 1);
    // Caught by hand because the message is checked too; ADD_FAILURE covers the case where nothing
    // is thrown.
    try {
        plain.swap(point);
        ADD_FAILURE();
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "wrong geometry type");
    }
    EXPECT_THROW(plain.copy_to(point), Invalid_argument_exception);
    // The swap exchanges the attribute sets as well as the values, so z changes sides.
    plain.swap(with_z);
    EXPECT_TRUE(plain.has_attribute(Semantics::z));
    EXPECT_FALSE(with_z.has_attribute(Semantics::z));

    Line target(5, 5, 6, 6);
    plain.copy_to(target);
    EXPECT_TRUE(target.equals(plain));
    EXPECT_TRUE(plain.clone()->equals(plain));

    // The hash rule: mask, the four coordinates, the values, then the curve's.
    auto word = [](double v) {
        // Folds the 64 bits of a double into 32 by XOR of its halves: 1.0 is 0x3FF0000000000000
        // and gives 0x3FF00000.
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return std::uint32_t(bits) ^ std::uint32_t(bits >> 32);
    };
    Line hashed(1, 2, 3, 4);
    hashed.set_endpoint(1, point_with_m(3, 4, 7));
    // Starts from the mask of position and m. The first step gives (5 ^ 0x3FF00000) = 0x3FF00005;
    // the start's m, never set, enters as NaN before the end's 7. Clearing the top bit at each
    // step keeps the result non-negative as an int.
    std::uint32_t h = 5;
    for (double v : { 1.0, 2.0, 3.0, 4.0, std::nan(""), 7.0 })
        h = (h ^ word(v)) & 0x7FFFFFFFu;
    EXPECT_EQ(hashed.hash(), int(h ^ 962078803u));
    EXPECT_EQ(hashed.hash_curve(), 962078803);
}

TEST(Segment, distance_between_lines)
{
    const Line base(0, 0, 10, 0);
    double ta = -1;
    double tb = -1;
    // They cross at (5, 0), halfway along both.
    EXPECT_EQ(base.distance(Line(5, -5, 5, 5), false, &ta, &tb), 0);
    EXPECT_EQ(ta, 0.5);
    EXPECT_EQ(tb, 0.5);
    // Parallel: every end is 2 away; the first candidate (this start) stays.
    EXPECT_EQ(base.distance(Line(0, 2, 10, 2), false, &ta, &tb), 2);
    EXPECT_EQ(ta, 0);
    EXPECT_EQ(tb, 0);
    // Nearest through the other's start against this line.
    EXPECT_EQ(base.distance(Line(4, 3, 6, 9), true, &ta, &tb), 3);
    EXPECT_EQ(ta, 0.4);
    EXPECT_EQ(tb, 0);
    // The lines share only the end (10, 0): that counts as intersecting with the last argument
    // false, and not with it true.
    EXPECT_TRUE(base.is_intersecting(Line(10, 0, 12, 3), 0, false));
    EXPECT_FALSE(base.is_intersecting(Line(10, 0, 12, 3), 0, true));
}

TEST(Segment, envelope_with_attribute_intervals)
{
    Line line(0, 0, 4, 2);
    line.set_endpoint(0, point_with_m(4, 2, 7));
    line.set_endpoint(0, point_with_m(0, 0, 7));
    line.set_endpoint(1, point_with_m(4, 2, 3));
    Envelope e;
    line.query_envelope(e);
    EXPECT_EQ(e.get_description(), line.get_description());
    // The interval is ordered by value, not by direction: m runs from 7 down to 3 along the line.
    EXPECT_EQ(e.query_interval(Semantics::m, 0).vmin, 3);
    EXPECT_EQ(e.query_interval(Semantics::m, 0).vmax, 7);
    Envelope_2D r;
    e.query_envelope_2D(r);
    EXPECT_EQ(r.xmax, 4);
    EXPECT_EQ(r.ymax, 2);
    Envelope_2D nan_line;
    // One NaN coordinate leaves the whole envelope empty, although the other end is finite.
    Line(NAN, 0, 1, 1).query_envelope_2D(nan_line);
    EXPECT_TRUE(nan_line.is_empty());
}

TEST(Segment_buffer, create_detach_and_copy)
{
    Segment_buffer buffer;
    EXPECT_EQ(buffer.get(), nullptr);
    EXPECT_EQ(buffer.detach(), nullptr);
    try {
        buffer.create(513);
        ADD_FAILURE();
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "Segment_buffer::create");
    }
    Segment& line = buffer.create(Geometry_type::Line);
    line.set_start_xy(1, 2);
    line.set_end_xy(3, 4);
    // The copy owns a segment of its own, so the later change made through line, which refers to
    // the buffer's segment, must not show in it.
    const Segment_buffer copy(buffer);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_NE(copy.get(), buffer.get());
    EXPECT_TRUE(copy.get()->equals(line));
    line.set_end_xy(9, 9);
    EXPECT_EQ(copy.get()->get_end_xy(), Point_2D(3, 4));

    // Detaching hands over the segment itself, last change included, and leaves the buffer with
    // nothing, so a second call gives null.
    const auto detached = buffer.detach();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->get_end_xy(), Point_2D(9, 9));
    EXPECT_EQ(buffer.detach(), nullptr);
}

} // namespace Segment_test
