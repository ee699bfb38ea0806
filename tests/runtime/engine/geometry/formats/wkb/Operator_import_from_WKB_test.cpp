/*
 * Lays out WKB byte by byte, runs it through the importer and compares the outcome with literal
 * text. Most cases go through read, which turns the resulting geometry or one of two expected
 * exceptions into a string, so that good and refused input can be checked in the same way. Tests
 * that need more than the text, such as stored coordinates, the simplicity record or the state of
 * the buffer, call import or the operator directly. The cases share only constants, and each test
 * builds its own bytes.
 */
#include "geometry/formats/wkb/Operator_import_from_WKB.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/wkb_bytes.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Operator_import_from_WKB_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_text::describe;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using wkb_bytes::Bytes;

const double nan = std::numeric_limits<double>::quiet_NaN();

// The vector is taken by value, so the buffer gets a writable pointer to a private copy and the
// caller's bytes stay as they were. That copy dies on return, so the geometry must not depend on
// it. With type 0 any of the supported kinds is accepted.
std::shared_ptr<Geometry> import(std::vector<std::uint8_t> data, int type = 0, int flags = 0)
{
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    return Operator_import_from_WKB::local()->execute(flags, type, buffer, nullptr);
}

// What reading the bytes gives: the geometry described, or the failure.
std::string read(const Bytes& bytes, int type = 0, int flags = 0)
{
    // Only these two exceptions become text. Anything else leaves the function and fails the test
    // that called it, so an unexpected kind of failure can't pass for a refusal.
    try {
        return describe(import(bytes.data, type, flags));
    } catch (const Invalid_argument_exception& e) {
        return "Invalid_argument '" + e.message() + "'";
    } catch (const Invalid_shapetype_exception& e) {
        return "Invalid_shapetype(" + std::to_string(e.code()) + ")";
    }
}

// Compared as whole strings, so a refusal counts only with the right exception type and also the
// right message or code.
const std::string corrupted = "Invalid_argument 'c_corrupted_shape'";
const std::string shapetype = "Invalid_shapetype(2005)";

// A square with a hole, rings in the OGC orientation (exterior
// counter-clockwise), closed, in the byte order given.
Bytes holed_square(bool little_endian)
{
    // Each distinct vertex has its own z, 1 to 4 outside and 5 to 8 in the hole. After a ring is
    // turned, the z values show whether each one moved along with its x and y.
    Bytes b;
    b.header(little_endian, 1003).count(2);
    b.count(5).point({ 0, 0, 1 }).point({ 10, 0, 2 }).point({ 10, 10, 3 }).point({ 0, 10, 4 }).point({ 0, 0, 1 });
    b.count(5).point({ 2, 2, 5 }).point({ 2, 8, 6 }).point({ 8, 8, 7 }).point({ 8, 2, 8 }).point({ 2, 2, 5 });
    return b;
}

TEST(Operator_import_from_WKB, points_in_every_variant_and_byte_order)
{
    // The thousands of the type code choose the ordinates: 1 is plain, 1001 adds Z, 2001 adds M
    // and 3001 adds both. So 1001 and 2001 both carry three doubles, and only the code tells a z
    // from an m.
    for (bool le : { true, false }) {
        SCOPED_TRACE(le ? "little endian" : "big endian");
        EXPECT_EQ(read(Bytes().header(le, 1).point({ 1, 2 })), "Point (1 2)");
        EXPECT_EQ(read(Bytes().header(le, 1001).point({ 1, 2, 3 })), "Point Z (1 2 3)");
        EXPECT_EQ(read(Bytes().header(le, 2001).point({ 1, 2, 4 })), "Point M (1 2 4)");
        EXPECT_EQ(read(Bytes().header(le, 3001).point({ 1, 2, 3, 4 })), "Point ZM (1 2 3 4)");
        EXPECT_EQ(read(Bytes().header(le, 1).point({ nan, nan })), "Point empty");
        // A NaN in x alone is enough to make the point empty, although y, z and m hold numbers
        // here.
        EXPECT_EQ(read(Bytes().header(le, 3001).point({ nan, 2, 3, 4 })), "Point ZM empty");
    }
    // Any first byte but 1 is big endian; bytes after the geometry are not read.
    EXPECT_EQ(
        read(Bytes().raw({ 7, 0, 0, 0, 1 }).point({}).raw({ 0x3f, 0xf0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0 })),
        "Point (1 2)");
    EXPECT_EQ(read(Bytes().header(true, 1).point({ 1, 2 }).raw({ 0xde, 0xad })), "Point (1 2)");
}

TEST(Operator_import_from_WKB, multipoints_keep_every_point)
{
    Bytes b;
    // Unlike a single point, an element whose ordinates are all NaN isn't dropped or turned into
    // an empty geometry: it stays as the second of three points, so the indices of the later ones
    // don't shift. The last element switches to big endian inside a little-endian outer form.
    b.header(1004).count(3).header(1001).point({ 1, 2, 3 }).header(1001).point({ nan, nan, nan });
    b.header(false, 1001).point({ 5, 6, 7 });
    EXPECT_EQ(read(b), "Multi_point Z (1 2 3, nan nan nan, 5 6 7)");
    EXPECT_EQ(read(Bytes().header(2004).count(0)), "Multi_point M empty");
}

TEST(Operator_import_from_WKB, linestrings_become_open_paths)
{
    Bytes b;
    // One element for each edge case: a single point is doubled to make a path of two vertices, an
    // empty line adds no path, and a line that ends where it began keeps its last point, since
    // closing points are dropped for rings only.
    b.header(5).count(3);
    b.header(2).count(1).point({ 1, 2 });
    b.header(2).count(0);
    b.header(2).count(3).point({ 0, 0 }).point({ 1, 1 }).point({ 0, 0 });
    EXPECT_EQ(read(b), "Polyline [0](1 2, 1 2) [0](0 0, 1 1, 0 0)");
    EXPECT_EQ(read(Bytes().header(2).count(2).point({ 1, 2 }).point({ 3, 4 })), "Polyline [0](1 2, 3 4)");
    EXPECT_EQ(read(Bytes().header(2002).count(0)), "Polyline M empty");
    EXPECT_EQ(read(Bytes().header(5).count(1).header(2).count(0)), "Polyline empty");
}

TEST(Operator_import_from_WKB, rings_are_stored_clockwise_without_closing_points)
{
    // The published square in both orientations, and the holed square in
    // both byte orders.
    const std::string square = "Polygon [3](0 0, 0 10, 10 10, 10 0)";
    // Given counter-clockwise, so the order is reversed while the first vertex stays in front:
    // after 0 0 comes 0 10, the last point before the closing one. The second reading is clockwise
    // already and keeps its order, so both match the same text.
    EXPECT_EQ(read(Bytes()
                       .header(3)
                       .count(1)
                       .count(5)
                       .point({ 0, 0 })
                       .point({ 10, 0 })
                       .point({ 10, 10 })
                       .point({ 0, 10 })
                       .point({ 0, 0 })),
        square);
    EXPECT_EQ(read(Bytes()
                       .header(3)
                       .count(1)
                       .count(5)
                       .point({ 0, 0 })
                       .point({ 0, 10 })
                       .point({ 10, 10 })
                       .point({ 10, 0 })
                       .point({ 0, 0 })),
        square);
    // The flag in brackets is 3 for the exterior ring and 1 for the hole. The hole arrives
    // clockwise and is stored counter-clockwise, the opposite of the exterior: 2 2 5 stays first
    // and 8 2 8, the last before the closing point, follows it.
    const std::string holed = "Polygon Z [3](0 0 1, 0 10 4, 10 10 3, 10 0 2) [1](2 2 5, 8 2 8, 8 8 7, 2 8 6)";
    EXPECT_EQ(read(holed_square(true)), holed);
    EXPECT_EQ(read(holed_square(false)), holed);

    // A ring never ends up with fewer than two vertices. Three points with equal ends lose the
    // last one and leave two, two equal points are both kept, and a single point is written twice.
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::string result;
    };
    // The last point is dropped only when it equals the first in every ordinate, so a differing z
    // keeps it as a vertex of its own. In the spike cases the sum of x1*y2 - x2*y1 over the edges
    // is -50 for the first order, which is clockwise and kept, and +50 for the reversed one, which
    // is turned. Both therefore give the same text.
    const Case cases[] = {
        { "closing point equal in z too",
            Bytes()
                .header(1003)
                .count(1)
                .count(4)
                .point({ 0, 0, 1 })
                .point({ 0, 1, 2 })
                .point({ 1, 1, 3 })
                .point({ 0, 0, 1 }),
            "Polygon Z [3](0 0 1, 0 1 2, 1 1 3)" },
        { "closing point differing in z",
            Bytes()
                .header(1003)
                .count(1)
                .count(4)
                .point({ 0, 0, 1 })
                .point({ 0, 1, 2 })
                .point({ 1, 1, 3 })
                .point({ 0, 0, 9 }),
            "Polygon Z [3](0 0 1, 0 1 2, 1 1 3, 0 0 9)" },
        { "NaN equals NaN",
            Bytes()
                .header(3001 + 2)
                .count(1)
                .count(4)
                .point({ 0, 0, nan, nan })
                .point({ 0, 1, 2, 2 })
                .point({ 1, 1, 3, 3 })
                .point({ 0, 0, nan, nan }),
            "Polygon ZM [3](0 0 nan nan, 0 1 2 2, 1 1 3 3)" },
        { "three points closed", Bytes().header(3).count(1).count(3).point({ 0, 0 }).point({ 0, 1 }).point({ 0, 0 }),
            "Polygon [3](0 0, 0 1)" },
        { "two points kept", Bytes().header(3).count(1).count(2).point({ 0, 0 }).point({ 0, 0 }),
            "Polygon [3](0 0, 0 0)" },
        { "one point doubled", Bytes().header(3).count(1).count(1).point({ 3, 4 }), "Polygon [3](3 4, 3 4)" },
        // The first ring that holds points is the exterior one.
        { "empty first ring",
            Bytes().header(3).count(2).count(0).count(4).point({ 0, 0 }).point({ 0, 1 }).point({ 1, 1 }).point(
                { 0, 0 }),
            "Polygon [3](0 0, 0 1, 1 1)" },
        { "two polygons",
            Bytes()
                .header(6)
                .count(3)
                .header(3)
                .count(1)
                .count(3)
                .point({ 0, 0 })
                .point({ 0, 1 })
                .point({ 1, 1 })
                .header(3)
                .count(0)
                .header(3)
                .count(1)
                .count(3)
                .point({ 5, 5 })
                .point({ 6, 6 })
                .point({ 5, 6 }),
            "Polygon [3](0 0, 0 1, 1 1) [3](5 5, 5 6, 6 6)" },
        { "empty polygon", Bytes().header(1006).count(0), "Polygon Z empty" },
        // A spike at the top vertex leaves no turn there: the ring's area
        // decides, in either orientation, and beside rings the top decides.
        { "spike at the top",
            Bytes()
                .header(3)
                .count(1)
                .count(5)
                .point({ 10, 0 })
                .point({ 0, 0 })
                .point({ 10, 10 })
                .point({ 5, 5 })
                .point({ 10, 0 }),
            "Polygon [3](10 0, 0 0, 10 10, 5 5)" },
        { "spike at the top, reversed",
            Bytes()
                .header(3)
                .count(1)
                .count(5)
                .point({ 10, 0 })
                .point({ 5, 5 })
                .point({ 10, 10 })
                .point({ 0, 0 })
                .point({ 10, 0 }),
            "Polygon [3](10 0, 0 0, 10 10, 5 5)" },
        { "hole with a spike at the top",
            Bytes()
                .header(3)
                .count(2)
                .count(5)
                .point({ 0, 0 })
                .point({ 10, 0 })
                .point({ 10, 10 })
                .point({ 0, 10 })
                .point({ 0, 0 })
                .count(5)
                .point({ 8, 2 })
                .point({ 2, 2 })
                .point({ 8, 8 })
                .point({ 5, 5 })
                .point({ 8, 2 }),
            "Polygon [3](0 0, 0 10, 10 10, 10 0) [1](8 2, 5 5, 8 8, 2 2)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.bytes), c.result) << c.name;
}

TEST(Operator_import_from_WKB, a_ring_across_a_position_block_reads_as_one_inside_it)
{
    // Position streams hold 16 384 vertices a block: the exterior ring ends
    // just short of the first block's end and the hole runs across it. The
    // exterior is given clockwise and the hole clockwise too, so the hole is
    // turned as it is read; both are closed.
    const int exterior = 16380;
    // The hole takes vertices 16380 to 16479: four of them fall in the first block and 96 in the
    // next, so turning it has to move vertices between blocks.
    const int hole = 100;
    const auto circle = [](int n, double radius, int i) {
        // The minus sign makes the circle run clockwise. Taking i modulo n makes the closing point
        // bit for bit the same as the first; computed from the full angle, its sine would be a
        // tiny non-zero number and the point would be kept as an extra vertex.
        const double angle = -2 * M_PI * (i % n) / n;
        return Point_2D(radius * std::cos(angle), radius * std::sin(angle));
    };
    Bytes bytes;
    bytes.header(3).count(2).count(exterior + 1);
    for (int i = 0; i <= exterior; ++i)
        bytes.point({ circle(exterior, 1000, i).x, circle(exterior, 1000, i).y });
    bytes.count(hole + 1);
    for (int i = 0; i <= hole; ++i)
        bytes.point({ circle(hole, 10, i).x, circle(hole, 10, i).y });

    // The cast is unchecked and relies on type code 3 giving a Multi_path. The ASSERT checks on
    // the counts come before the loops, so that a wrong count stops the test before get_xy is
    // called with an index out of range.
    const auto polygon = std::static_pointer_cast<Multi_path>(import(bytes.data));
    ASSERT_EQ(polygon->get_path_count(), 2);
    // 16381 and 101 points are read, and each ring loses its closing point, which leaves 16480.
    ASSERT_EQ(polygon->get_point_count(), exterior + hole);
    ASSERT_EQ(polygon->get_path_start(1), exterior);
    for (int i = 0; i < exterior; ++i)
        ASSERT_EQ(polygon->get_xy(i), circle(exterior, 1000, i)) << i;
    // Turned about its first vertex: h0, h99, h98, ..., h1.
    for (int i = 0; i < hole; ++i)
        ASSERT_EQ(polygon->get_xy(exterior + i), circle(hole, 10, (hole - i) % hole)) << i;
}

TEST(Operator_import_from_WKB, types_and_expected_types)
{
    // Headers with a count of zero are enough for the other five, since the expected type is
    // compared even when the geometry is empty.
    const Bytes point = Bytes().header(1).point({ 1, 2 });
    const Bytes multi_point = Bytes().header(4).count(0);
    const Bytes line = Bytes().header(2).count(0);
    const Bytes multi_line = Bytes().header(5).count(0);
    const Bytes polygon = Bytes().header(3).count(0);
    const Bytes multi_polygon = Bytes().header(6).count(0);
    struct Fit
    {
        // Refers to the local constants above, which outlive the table.
        const Bytes& bytes;
        int type;
    };
    // The single and the multi form share one geometry type: codes 2 and 5 both give a Polyline, 3
    // and 6 both a Polygon.
    const Fit fits[] = { { point, Geometry_type::Point }, { multi_point, Geometry_type::Multi_point },
        { line, Geometry_type::Polyline }, { multi_line, Geometry_type::Polyline }, { polygon, Geometry_type::Polygon },
        { multi_polygon, Geometry_type::Polygon } };
    const int types[] = { Geometry_type::Point, Geometry_type::Multi_point, Geometry_type::Polyline,
        Geometry_type::Polygon, Geometry_type::Envelope, Geometry_type::Line, 1 };
    // Of the 42 pairs, the six that match must read and the other 36 must be refused. Comparing
    // the two conditions checks both directions in one line.
    for (const auto& fit : fits)
        for (int type : types)
            EXPECT_EQ(read(fit.bytes, type) == shapetype, type != fit.type) << read(fit.bytes) << " as " << type;
    // No codes beyond the ISO ones: collections, curves, and the extended
    // flags of other dialects are refused.
    for (std::uint32_t code : { 0u, 7u, 8u, 17u, 1000u, 1007u, 3007u, 4001u, 0x80000001u, 0x20000001u })
        EXPECT_EQ(read(Bytes().header(code).point({ 1, 2 })), shapetype) << code;
}

TEST(Operator_import_from_WKB, polygons_are_recorded_weakly_simple_with_their_ring_flags)
{
    // A flat ring has no orientation to recompute its flag from.
    const Bytes flat
        = Bytes().header(3).count(1).count(4).point({ 0, 0 }).point({ 1, 1 }).point({ 2, 2 }).point({ 0, 0 });
    const auto polygon = import(flat.data);
    // Starts at a value the call is not expected to give, so the later check for 0.0 proves that
    // the tolerance was written.
    double tolerance = -1;
    EXPECT_EQ(polygon->get_impl()->get_is_known_simple(0.0, tolerance), 1);
    EXPECT_EQ(tolerance, 0.0);
    // The returned size is 86 bytes: 9 for the outer header and count, 9 for the polygon inside
    // it, 4 for the ring's point count and 64 for four points, as the closing point is written
    // again. The flat ring is thus still exported as an exterior.
    EXPECT_EQ(Operator_export_to_WKB::local()->execute(0, *polygon, nullptr, nullptr), 9 + 9 + 4 + 4 * 16);
    // With the flag set nothing is recorded, and the answer is -1 instead of 1. A polyline gives
    // -1 even without the flag, as the record is made for polygons.
    EXPECT_EQ(import(flat.data, 0, skip_simplicity_record)->get_impl()->get_is_known_simple(0.0, tolerance), -1);
    EXPECT_EQ(import(Bytes().header(2).count(2).point({ 0, 0 }).point({ 1, 1 }).data)
                  ->get_impl()
                  ->get_is_known_simple(0.0, tolerance),
        -1);
}

// A Z or M stream of nothing but the default (0 for z, the NaN for m) is not
// kept: the values read the same without it.
TEST(Operator_import_from_WKB, default_z_and_m_read_as_defaults)
{
    // The type keeps its Z and M even when each value is the default, so the text still says ZM
    // and shows 0 and nan.
    const auto line = import(Bytes().header(3002).count(2).point({ 1, 2, 0, nan }).point({ 3, 4, 0, nan }).data);
    EXPECT_EQ(describe(line), "Polyline ZM [0](1 2 0 nan, 3 4 0 nan)");
    const auto minus_zero = import(Bytes().header(1002).count(2).point({ 1, 2, -0.0 }).point({ 3, 4, 0 }).data);
    // The sign has to be looked at directly, because -0.0 == 0.0 holds. A test for defaults by
    // plain comparison would drop this stream and lose the sign.
    EXPECT_TRUE(std::signbit(minus_zero->get_impl()->get_attribute_as_dbl(Semantics::z, 0, 0)));
}

TEST(Operator_import_from_WKB, byte_order_flag_is_restored)
{
    std::vector<std::uint8_t> data = Bytes().header(true, 1).point({ 1, 2 }).data;
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    // Set against the data, which is little endian. The reader has to follow the byte-order byte
    // and then put the caller's value back.
    buffer.little_endian = false;
    Operator_import_from_WKB::local()->execute(0, 0, buffer, nullptr);
    EXPECT_FALSE(buffer.little_endian);
    // The same must hold when the call ends in an exception, here for a point read as a polygon.
    EXPECT_THROW(Operator_import_from_WKB::local()->execute(0, Geometry_type::Polygon, buffer, nullptr),
        Invalid_shapetype_exception);
    EXPECT_FALSE(buffer.little_endian);
    // The line promises five points, 80 bytes, but only 16 follow. The failure comes after the
    // reader has met big-endian data, and the flag must still return to the true it started with.
    std::vector<std::uint8_t> big = Bytes().header(false, 2).count(5).point({ 1, 2 }).data;
    Byte_buffer short_buffer(std::int32_t(big.size()), big.data());
    EXPECT_THROW(Operator_import_from_WKB::local()->execute(0, 0, short_buffer, nullptr), Invalid_argument_exception);
    EXPECT_TRUE(short_buffer.little_endian);
}

// Every read is checked against the buffer's end: each cut of a valid WKB is
// refused, counts that run past the end included.
TEST(Operator_import_from_WKB, data_past_the_end_is_corrupted)
{
    Bytes multi;
    multi.header(3006)
        .count(2)
        .header(3003)
        .count(1)
        .count(3)
        .point({ 0, 0, 1, 2 })
        .point({ 0, 1, 1, 2 })
        .point({ 1, 1, 1, 2 });
    multi.header(false, 3003).count(1).count(1).point({ 5, 5, 1, 2 });
    // Makes sure that the uncut bytes don't give this failure, otherwise the loop below would
    // prove nothing.
    ASSERT_NE(read(multi), corrupted);
    // Runs from no bytes at all to one short of the full 163, so the cuts fall inside byte-order
    // bytes, type codes, counts and ordinates, in both byte orders.
    for (std::size_t size = 0; size < multi.data.size(); ++size) {
        Bytes cut;
        cut.data.assign(multi.data.begin(), multi.data.begin() + std::ptrdiff_t(size));
        EXPECT_EQ(read(cut), corrupted) << size << " bytes";
    }
    // The count is negative as a signed 32-bit number, and 2^31 points of 16 bytes wrap to 0 in 32
    // bits, so a check in that width would let it through. The next two counts would be -1 if
    // signed, and the last is the largest positive one.
    EXPECT_EQ(read(Bytes().header(2).count(0x80000000u).point({ 1, 2 })), corrupted);
    EXPECT_EQ(read(Bytes().header(4).count(0xFFFFFFFFu).header(1).point({ 1, 2 })), corrupted);
    EXPECT_EQ(read(Bytes().header(6).count(0xFFFFFFFFu)), corrupted);
    EXPECT_EQ(read(Bytes().header(3).count(0x7FFFFFFFu).count(0)), corrupted);
}

// Each element of a multi form has its own byte order and must be the
// element kind of the outer type with the same Z and M.
TEST(Operator_import_from_WKB, elements_are_read_with_their_own_headers)
{
    Bytes mixed;
    mixed.header(true, 5).count(2).header(false, 2).count(2).point({ 1, 2 }).point({ 3, 4 });
    mixed.header(true, 2).count(2).point({ 5, 6 }).point({ 7, 8 });
    EXPECT_EQ(read(mixed), "Polyline [0](1 2, 3 4) [0](5 6, 7 8)");
    Bytes big_outer;
    big_outer.header(false, 4).count(2).header(true, 1).point({ 1, 2 }).header(false, 1).point({ 3, 4 });
    EXPECT_EQ(read(big_outer), "Multi_point (1 2, 3 4)");
    // An empty element has no ordinates for its Z and M to change.
    Bytes empty_without_z;
    // The first element lacks the Z of the outer type but passes because its count is zero. The
    // second has its one point doubled, as in any line.
    empty_without_z.header(1005).count(2).header(2).count(0).header(1002).count(1).point({ 1, 2, 3 });
    EXPECT_EQ(read(empty_without_z), "Polyline Z [0](1 2 3, 1 2 3)");
    EXPECT_EQ(read(Bytes().header(3006).count(1).header(3).count(0)), "Polygon ZM empty");

    // Being empty excuses a differing Z or M but not a wrong kind: a 5 inside a 5 is refused even
    // with a count of zero. The last case has a valid first element, so checking only that one
    // would not be enough.
    const Bytes wrong[] = {
        // A MultiPolygon of LineStrings.
        Bytes().header(6).count(1).header(2).count(2).point({ 1, 2 }).point({ 3, 4 }),
        // An element without the outer type's Z.
        Bytes().header(1006).count(1).header(3).count(1).count(1).point({ 1, 2 }),
        Bytes().header(4).count(1).header(1001).point({ 1, 2, 3 }),
        Bytes().header(5).count(1).header(5).count(0),
        Bytes().header(1005).count(1).header(2).count(1).point({ 1, 2 }),
        Bytes().header(1004).count(1).header(1).point({ 1, 2, 3 }),
        Bytes().header(4).count(2).header(1).point({ 1, 2 }).header(4).point({ 3, 4 }),
    };
    // The cases have no names, so a failure prints the bytes in hexadecimal.
    for (const auto& bytes : wrong)
        EXPECT_EQ(read(bytes), shapetype) << wkb_bytes::hex(bytes.data);
}

} // namespace Operator_import_from_WKB_test
