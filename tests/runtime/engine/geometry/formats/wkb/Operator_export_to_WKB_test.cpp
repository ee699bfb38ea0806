/*
 * Checks the bytes, sizes, type codes and failures of the WKB writer, mostly on geometries parsed
 * from WKT. The write helper turns either the bytes or the exception into one string, so both are
 * compared the same way against hex built with wkb_bytes. The writer is used in three forms:
 * without a buffer argument it returns a new buffer, with a null one it only returns the size, and
 * with a Byte_buffer it fills that in the buffer's byte order. Some tests pass the bytes on to the
 * WKB reader and compare descriptions of the geometries.
 */
#include "geometry/formats/wkb/Operator_export_to_WKB.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkb/wkb_bytes.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/segments/Line.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Operator_export_to_WKB_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Invalid_call_exception;
using wkb_bytes::Bytes;
using wkb_bytes::hex;

const double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Geometry> wkt(const std::string& text)
{
    return Operator_import_from_WKT::local()->execute(0, 0, text, nullptr);
}

// The bytes written (the new-buffer form), or the failure.
std::string write(const Geometry& g, int flags = 0)
{
    // Only these four kinds of failure become text. Another exception leaves this function and
    // fails the test, which is why size and buffer failures are checked with EXPECT_THROW
    // elsewhere.
    try {
        const auto buffer = Operator_export_to_WKB::local()->execute(flags, g, nullptr);
        EXPECT_TRUE(buffer->little_endian);
        EXPECT_TRUE(buffer->owns_data);
        return hex(buffer->data, std::size_t(buffer->size));
    } catch (const Invalid_argument_exception& e) {
        return "Invalid_argument '" + e.message() + "'";
    } catch (const Internal_error_exception& e) {
        return "Internal_error '" + e.message() + "'";
    } catch (const Corrupted_geometry_exception& e) {
        return "Corrupted_geometry(" + std::to_string(e.code()) + ")";
    } catch (const Non_simple_geometry_exception& e) {
        return "Non_simple_geometry(" + std::to_string(e.code()) + ")";
    }
}

std::string expect(const Bytes& bytes)
{
    return hex(bytes.data);
}

TEST(Operator_export_to_WKB, writes_the_published_cases_byte_for_byte)
{
    // One order byte, 01 for little-endian, then the type code in four bytes, lowest first, then
    // two doubles: 1 + 4 + 16 = 21 bytes, or 42 hex digits.
    EXPECT_EQ(write(Point(1, 2)), "0101000000" + wkb_bytes::hex_le(1) + wkb_bytes::hex_le(2));
    EXPECT_EQ(write(Point(1, 2)).size(), 2u * 21);
    // The multipoint form holds a count of 1 and then a whole point, with an order byte and type
    // code of its own.
    EXPECT_EQ(write(Point(1, 2), as_multi_point),
        "010400000001000000"
        "0101000000"
            + wkb_bytes::hex_le(1) + wkb_bytes::hex_le(2));
    // A point has no count that could be zero, so an empty one is written with NaN coordinates.
    // The multipoint form has one and writes 0.
    EXPECT_EQ(write(Point()), expect(Bytes().header(1).point({ nan, nan })));
    EXPECT_EQ(write(Point(), as_multi_point), expect(Bytes().header(4).count(0)));

    Polygon square;
    square.start_path(0, 0);
    square.line_to(0, 10);
    square.line_to(10, 10);
    square.line_to(10, 0);
    // The square is built clockwise, and its ring is expected the other way round from the same
    // first vertex, with that vertex repeated: four vertices give a count of 5.
    const Bytes ring
        = Bytes().count(1).count(5).point({ 0, 0 }).point({ 10, 0 }).point({ 10, 10 }).point({ 0, 10 }).point({ 0, 0 });
    EXPECT_EQ(write(square), expect(Bytes().header(6).count(1).header(3)) + hex(ring.data));
    // The single form drops the outer header and count, and the polygon inside stays the same.
    EXPECT_EQ(write(square, as_polygon), expect(Bytes().header(3)) + hex(ring.data));

    const Envelope envelope(0, 0, 1, 2);
    const std::string envelope_wkb = expect(
        Bytes().header(3).count(1).count(5).point({ 0, 0 }).point({ 1, 0 }).point({ 1, 2 }).point({ 0, 2 }).point(
            { 0, 0 }));
    EXPECT_EQ(write(envelope), envelope_wkb);
    // 5 bytes of header, 4 for the ring count, 4 for the point count and 5 points of 16 bytes make
    // 93.
    EXPECT_EQ(envelope_wkb.size(), 2u * 93);
    EXPECT_EQ(write(envelope, as_multi_polygon), expect(Bytes().header(6).count(1)) + envelope_wkb);
}

TEST(Operator_export_to_WKB, sizes_by_class_and_ordinates)
{
    // With a null buffer the writer only measures and returns the size in bytes.
    const auto size = [](const Geometry& g, int flags = 0) {
        return Operator_export_to_WKB::local()->execute(flags, g, nullptr, nullptr);
    };
    Point zm(1, 2, 3);
    zm.set_m(4);
    // Each further ordinate adds 8 bytes to the 21 of a plain point, and each drop flag takes 8
    // away again.
    EXPECT_EQ(size(Point(1, 2)), 21);
    EXPECT_EQ(size(Point(1, 2, 3)), 29);
    EXPECT_EQ(size(zm), 37);
    EXPECT_EQ(size(zm, drop_z), 29);
    EXPECT_EQ(size(zm, drop_z | drop_m), 21);
    Envelope envelope(0, 0, 1, 2);
    EXPECT_EQ(size(envelope), 93);
    envelope.set_interval(Semantics::z, 0, 5, 6);
    // The extra ordinate is written for each of the five ring points, so it costs 40 bytes: 93,
    // 133, 173.
    EXPECT_EQ(size(envelope), 133);
    envelope.set_interval(Semantics::m, 0, 7, 8);
    EXPECT_EQ(size(envelope), 173);
    // The outer header and count add 5 + 4 bytes to the 173.
    EXPECT_EQ(size(envelope, as_multi_polygon), 182);
    // Empty forms are a header and a zero count, 5 + 4 bytes.
    EXPECT_EQ(size(Envelope()), 9);
    EXPECT_EQ(size(Envelope(), as_multi_polygon), 9);
    EXPECT_EQ(size(*wkt("MULTIPOINT EMPTY")), 9);
    // As a single point there is no count to set to zero, so the size is that of a point with two
    // coordinates.
    EXPECT_EQ(size(*wkt("MULTIPOINT EMPTY"), as_point), 21);
    EXPECT_EQ(size(*wkt("LINESTRING EMPTY")), 9);
    EXPECT_EQ(size(*wkt("LINESTRING EMPTY"), as_line_string), 9);
    EXPECT_EQ(size(*wkt("POLYGON EMPTY")), 9);
    EXPECT_EQ(size(*wkt("POLYGON EMPTY"), as_polygon), 9);
}

// Every class against every form flag: refused, or the type code written
// (the 1000 of Z and the 2000 of M added).
TEST(Operator_export_to_WKB, type_codes_by_class_and_flag)
{
    const auto type_of = [](const Geometry& g, int flags) -> std::string {
        const std::string bytes = write(g, flags);
        // Failure texts are passed through: they contain quotes, which hex never does. Ten digits
        // are the least that hold the order byte and the code.
        if (bytes.size() < 10 || bytes.find('\'') != std::string::npos)
            return bytes;
        std::vector<std::uint8_t> data = { 0, 0, 0, 0 };
        // Starts at the third digit, after the order byte. For "01e9030000" the bytes are e9 03 00
        // 00, which is 1001.
        for (int i = 0; i < 4; ++i)
            data[std::size_t(i)] = std::uint8_t(std::stoi(bytes.substr(std::size_t(2 + 2 * i), 2), nullptr, 16));
        return std::to_string(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
    };
    const std::string refused = "Invalid_argument ''";
    struct Row
    {
        const char* text;
        std::string by_flag[7]; // flags 0, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20
    };
    // Without a flag a point is written in its single form, but lines and polygons in the multi
    // form: the LineString with Z and M gives 5 + 3000 = 3005, and 3002 when the single form is
    // asked for.
    const Row rows[] = {
        { "POINT (1 2)", { "1", "1", "4", refused, refused, refused, refused } },
        { "POINT Z (1 2 3)", { "1001", "1001", "1004", refused, refused, refused, refused } },
        { "MULTIPOINT M ((1 2 3))", { "2004", "2001", "2004", refused, refused, refused, refused } },
        { "LINESTRING ZM (1 2 3 4, 5 6 7 8)", { "3005", refused, refused, "3002", "3005", refused, refused } },
        { "POLYGON ((0 0, 0 1, 1 1))", { "6", refused, refused, refused, refused, "3", "6" } },
        { "POLYGON Z ((0 0 0, 0 1 0, 1 1 0))", { "1006", refused, refused, refused, refused, "1003", "1006" } },
    };
    const int flags[] = { 0, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20 };
    for (const auto& row : rows)
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(type_of(*wkt(row.text), flags[f]), row.by_flag[f]) << row.text << " with " << flags[f];
    // An envelope takes the same two form flags as a polygon, but without a flag it is written as
    // a single polygon, 3 and not 6.
    Envelope envelope(0, 0, 1, 1);
    envelope.set_interval(Semantics::m, 0, 1, 2);
    const std::string envelope_codes[] = { "2003", refused, refused, refused, refused, "2003", "2006" };
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(type_of(envelope, flags[f]), envelope_codes[f]) << "envelope with " << flags[f];
    EXPECT_EQ(type_of(envelope, drop_m), "3");
}

TEST(Operator_export_to_WKB, single_forms_of_several_parts_and_other_failures)
{
    // A single form can hold just one point, path or exterior ring, so two of them are refused
    // rather than cut down to the first.
    EXPECT_EQ(write(*wkt("MULTIPOINT (1 2, 3 4)"), as_point), "Invalid_argument ''");
    EXPECT_EQ(write(*wkt("MULTILINESTRING ((1 2, 3 4), (5 6, 7 8))"), as_line_string), "Invalid_argument ''");
    EXPECT_EQ(write(*wkt("MULTIPOLYGON (((0 0, 0 1, 1 1)), ((5 5, 5 6, 6 6)))"), as_polygon), "Invalid_argument ''");
    // A Line fails in another way than a wrong form does, and adding a form flag makes no
    // difference.
    EXPECT_EQ(write(Line(0, 0, 1, 1)), "Internal_error ''");
    EXPECT_EQ(write(Line(0, 0, 1, 1), as_point), "Internal_error ''");
    // Counter-clockwise, which makes the ring a hole here, so there is no exterior ring for it to
    // belong to.
    Polygon hole_only;
    hole_only.start_path(0, 0);
    hole_only.line_to(1, 0);
    hole_only.line_to(1, 1);
    EXPECT_EQ(write(hole_only), "Corrupted_geometry(2001)");
}

TEST(Operator_export_to_WKB, paths_rings_and_their_closing_points)
{
    Polyline closed;
    closed.start_path(0, 0);
    closed.line_to(1, 0);
    closed.line_to(1, 1);
    // Closes only the path that exists by now. The one started next stays open, hence counts of 4
    // and 2 below.
    closed.close_all_paths();
    closed.start_path(5, 5);
    closed.line_to(6, 6);
    EXPECT_EQ(write(closed),
        expect(Bytes()
                   .header(5)
                   .count(2)
                   .header(2)
                   .count(4)
                   .point({ 0, 0 })
                   .point({ 1, 0 })
                   .point({ 1, 1 })
                   .point({ 0, 0 })
                   .header(2)
                   .count(2)
                   .point({ 5, 5 })
                   .point({ 6, 6 })));
    // Rings grouped from each exterior ring, written backwards and closed.
    const auto polygons = wkt("MULTIPOLYGON (((0 0, 10 0, 10 10, 0 0), (1 2, 2 2, 1 1)), ((20 0, 30 0, 30 10)))");
    // The second ring is a hole and joins the first polygon; the third is an exterior and opens a
    // new one with its own header. The first ring is closed in the text and the others are not,
    // yet each is written with 4 points, so no closing point is doubled.
    EXPECT_EQ(write(*polygons),
        expect(Bytes()
                   .header(6)
                   .count(2)
                   .header(3)
                   .count(2)
                   .count(4)
                   .point({ 0, 0 })
                   .point({ 10, 0 })
                   .point({ 10, 10 })
                   .point({ 0, 0 })
                   .count(4)
                   .point({ 1, 2 })
                   .point({ 2, 2 })
                   .point({ 1, 1 })
                   .point({ 1, 2 })
                   .header(3)
                   .count(1)
                   .count(4)
                   .point({ 20, 0 })
                   .point({ 30, 0 })
                   .point({ 30, 10 })
                   .point({ 20, 0 })));
    // Attributes without streams write their defaults: z 0, m NaN.
    Polyline defaults;
    defaults.start_path(1, 2);
    defaults.line_to(3, 4);
    defaults.add_attribute(Semantics::z);
    defaults.add_attribute(Semantics::m);
    EXPECT_EQ(write(defaults, as_line_string),
        expect(Bytes().header(3002).count(2).point({ 1, 2, 0, nan }).point({ 3, 4, 0, nan })));
    Envelope envelope(0, 0, 2, 1);
    envelope.set_interval(Semantics::z, 0, 5, 6);
    envelope.set_interval(Semantics::m, 0, 7, 8);
    // Z and M alternate between the ends of their intervals from corner to corner: 5 and 7, then 6
    // and 8, and so on. The fifth point repeats the first, ordinates included.
    EXPECT_EQ(write(envelope),
        expect(Bytes()
                   .header(3003)
                   .count(1)
                   .count(5)
                   .point({ 0, 0, 5, 7 })
                   .point({ 2, 0, 6, 8 })
                   .point({ 2, 1, 5, 7 })
                   .point({ 0, 1, 6, 8 })
                   .point({ 0, 0, 5, 7 })));
}

TEST(Operator_export_to_WKB, require_simple_wants_the_strong_record)
{
    auto polygon = wkt("POLYGON ((0 0, 0 1, 1 1))");
    // Without a record of simplicity a polygon is refused as non-simple, while the polyline
    // further down fails as corrupted geometry.
    EXPECT_EQ(write(*polygon, require_simple), "Non_simple_geometry(2007)");
    polygon->get_impl()->set_is_known_simple(2, 0.0);
    // Once the record is there, the flag changes nothing in the bytes.
    EXPECT_EQ(write(*polygon, require_simple), write(*polygon));
    // A polyline recorded weakly at tolerance 0, as a reader records, may
    // still cross itself: it needs the strong record too.
    auto bowtie = wkt("LINESTRING (0 0, 1 1, 1 0, 0 1)");
    EXPECT_EQ(write(*bowtie, require_simple), "Corrupted_geometry(2001)");
    bowtie->get_impl()->set_is_known_simple(1, 0.0);
    EXPECT_EQ(write(*bowtie, require_simple), "Corrupted_geometry(2001)");
    // The writer goes by the record and does not test the geometry: this line crosses itself at
    // (0.5, 0.5) and is still written.
    bowtie->get_impl()->set_is_known_simple(2, 0.0);
    EXPECT_EQ(write(*bowtie, require_simple), write(*bowtie));
    // A point needs no record.
    EXPECT_EQ(write(Point(1, 2), require_simple), write(Point(1, 2)));
}

TEST(Operator_export_to_WKB, writes_in_the_byte_order_of_the_callers_buffer)
{
    const auto polygon = wkt("POLYGON Z ((0 0 1, 10 0 2, 10 10 3, 0 10 4), (2 2 5, 2 8 6, 8 8 7, 8 2 8))");
    const auto writer = Operator_export_to_WKB::local();
    // Measured with the same flag as the write below, since the form changes the size.
    const int size = writer->execute(as_polygon, *polygon, nullptr, nullptr);
    // Three bytes more than needed, filled with a pattern, show whether the writer goes past the
    // size it measured.
    std::vector<std::uint8_t> data(std::size_t(size) + 3, 0xAA);
    Byte_buffer big(std::int32_t(data.size()), data.data());
    // Has to be set before the write, because the writer takes the byte order from the buffer.
    big.little_endian = false;
    EXPECT_EQ(writer->execute(as_polygon, *polygon, &big, nullptr), size);
    // An order byte of 0 marks big-endian.
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(hex(data.data() + size, 3), "aaaaaa");
    // The reader is handed the whole buffer, with the three spare bytes after the geometry.
    const auto back = Operator_import_from_WKB::local()->execute(0, 0, big, nullptr);
    EXPECT_EQ(geometry_text::describe(back), geometry_text::describe(polygon));
    EXPECT_FALSE(big.little_endian);
}

TEST(Operator_export_to_WKB, a_buffer_one_byte_short_is_left_unchanged)
{
    const auto line = wkt("LINESTRING (1 2, 3 4)");
    const int size = Operator_export_to_WKB::local()->execute(0, *line, nullptr, nullptr);
    // The full size is 50 bytes: 9 for the outer header and count, 9 for those of the line, 32 for
    // two points. The pattern in the 49 given would show a partial write.
    std::vector<std::uint8_t> data(std::size_t(size - 1), 0x5A);
    Byte_buffer buffer(size - 1, data.data());
    EXPECT_THROW(Operator_export_to_WKB::local()->execute(0, *line, &buffer, nullptr), Buffer_is_too_small_exception);
    EXPECT_EQ(data, std::vector<std::uint8_t>(std::size_t(size - 1), 0x5A));
}

// 2^27 vertices make a LineString of 2^31 bytes and more: refused when
// measured, before any vertex is read or any buffer made. The position
// stream is never written, so its pages are never touched.
TEST(Operator_export_to_WKB, a_wkb_beyond_2147483646_bytes_is_refused)
{
    // 134217728 vertices of 16 bytes are 2147483648 bytes before any header, already more than an
    // int can hold.
    const int vertices = 1 << 27;
    Polyline huge;
    auto& impl = static_cast<Multi_path_impl&>(*huge.get_impl());
    // Path starts have one entry more than there are paths, the last being the end: 0 and the
    // vertex count describe a single path.
    auto starts = std::make_shared<Attribute_stream_of_int32>(2);
    starts->write(0, 0);
    starts->write(1, vertices);
    impl.set_attribute_stream(Semantics::position, std::make_shared<Attribute_stream_of_dbl>(2 * vertices));
    impl.set_paths_stream(starts);
    impl.set_path_flags_stream(std::make_shared<Attribute_stream_of_int_8>(2, std::int8_t(0)));
    // The streams were replaced behind the geometry's back, so it has to be told before its counts
    // are used. The assertion below makes sure that it sees all the vertices.
    impl.notify_modified(Multi_vertex_geometry_impl::everything_and_layout);
    ASSERT_EQ(huge.get_point_count(), vertices);
    EXPECT_THROW(
        Operator_export_to_WKB::local()->execute(as_line_string, huge, nullptr, nullptr), Invalid_call_exception);
    // The form that makes its own buffer must fail just as the measuring one does.
    EXPECT_THROW(Operator_export_to_WKB::local()->execute(0, huge, nullptr), Invalid_call_exception);
}

// Engine to WKB to engine, in both byte orders, gives the geometry back.
TEST(Operator_export_to_WKB, round_trips_through_the_reader)
{
    // Lines and polygons are written in their multi form here, as no flag is given, and must still
    // be described the same after reading. The empty polygon covers a count of zero.
    const char* texts[] = {
        "POINT ZM (1 2 3 4)",
        "MULTIPOINT M ((1 2 3), (4 5 6))",
        "MULTILINESTRING Z ((1 2 3, 4 5 6), (7 8 9, 1 1 1, 2 2 2))",
        "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10), (2 2, 2 8, 8 8, 8 2)), ((20 0, 30 0, 30 10)))",
        "POLYGON EMPTY",
    };
    for (const char* text : texts) {
        const auto g = wkt(text);
        for (bool le : { true, false }) {
            // Byte order does not change the size, so it is measured without a buffer and fits
            // both orders exactly.
            const int size = Operator_export_to_WKB::local()->execute(0, *g, nullptr, nullptr);
            std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
            Byte_buffer buffer(size, data.data());
            buffer.little_endian = le;
            Operator_export_to_WKB::local()->execute(0, *g, &buffer, nullptr);
            EXPECT_EQ(geometry_text::describe(Operator_import_from_WKB::local()->execute(0, 0, buffer, nullptr)),
                geometry_text::describe(g))
                << text << (le ? " little endian" : " big endian");
        }
    }
}

} // namespace Operator_export_to_WKB_test
