#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/shape/shape_bytes.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/formats/shape/shape_record_size.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Operator_export_to_vexa_shape_test {

using namespace Vexa_runtimecore::Geometry;
using shape_bytes::hex;
using shape_bytes::Record;
using Vexa_runtimecore::Common::Invalid_argument_exception;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double no_data = -1.7976931348623157e308;

std::shared_ptr<Geometry> wkt(const std::string& text)
{
    return Operator_import_from_WKT::local()->execute(0, 0, text, nullptr);
}

std::string written(const std::shared_ptr<Geometry>& g, int flags = 0)
{
    return hex(shape_bytes::write(g, flags));
}

TEST(Operator_export_to_vexa_shape, records_byte_for_byte)
{
    // Null shape, and points with each of Z, M and IDs: z at 20, m at 28 or 20.
    EXPECT_EQ(written(nullptr), "00000000");
    EXPECT_EQ(written(wkt("POINT (1 2)")), hex(Record().int32(1).numbers({ 1, 2 }).data));
    EXPECT_EQ(written(wkt("POINT Z (1 2 3)")), hex(Record().int32(9).numbers({ 1, 2, 3 }).data));
    EXPECT_EQ(written(wkt("POINT M (1 2 4)")), hex(Record().int32(21).numbers({ 1, 2, 4 }).data));
    EXPECT_EQ(written(wkt("POINT ZM (1 2 3 4)")), hex(Record().int32(11).numbers({ 1, 2, 3, 4 }).data));
    auto with_id = std::make_shared<Point>(1, 2, 3);
    with_id->set_id(7);
    EXPECT_EQ(written(with_id), hex(Record().int32(0x90000034).numbers({ 1, 2, 3 }).int32(7).data));
    // An empty point: no-data coordinates (NaN when kept), ID 0.
    auto empty_point = std::make_shared<Point>();
    empty_point->add_attribute(Semantics::id);
    EXPECT_EQ(written(empty_point), hex(Record().int32(0x10000034).numbers({ no_data, no_data }).int32(0).data));
    EXPECT_EQ(written(wkt("POINT EMPTY"), shape_export_keep_nans), hex(Record().int32(1).numbers({ nan, nan }).data));

    // Empty multipoint 40 bytes, empty multipath 44.
    EXPECT_EQ(written(wkt("MULTIPOINT EMPTY")), hex(Record().int32(8).numbers({ nan, nan, nan, nan }).int32(0).data));
    EXPECT_EQ(written(wkt("LINESTRING EMPTY")),
        hex(Record().int32(3).numbers({ nan, nan, nan, nan }).int32(0).int32(0).data));
    EXPECT_EQ(written(wkt("MULTIPOINT Z ((1 2 3), (5 0 1))")),
        hex(Record().int32(20).numbers({ 1, 0, 5, 2 }).int32(2).points({ 1, 2, 5, 0 }).numbers({ 1, 3, 3, 1 }).data));

    // The triangle: code 5 in 112 bytes, the first vertex repeated.
    const auto triangle = shape_bytes::write(wkt("POLYGON ((0 0, 0 1, 1 1, 0 0))"));
    EXPECT_EQ(triangle.size(), 112u);
    EXPECT_EQ(hex(triangle),
        hex(Record()
                .int32(5)
                .numbers({ 0, 0, 1, 1 })
                .int32(1)
                .int32(4)
                .int32(0)
                .points({ 0, 0, 0, 1, 1, 1, 0, 0 })
                .data));

    // A closed polyline path keeps 4 points, an open one 3; starts count the
    // closing points before them.
    auto closed = std::make_shared<Polyline>();
    closed->start_path(0, 0);
    closed->line_to(1, 0);
    closed->line_to(1, 1);
    closed->close_all_paths();
    closed->start_path(5, 5);
    closed->line_to(6, 6);
    EXPECT_EQ(written(closed),
        hex(Record()
                .int32(3)
                .numbers({ 0, 0, 6, 6 })
                .int32(2)
                .int32(6)
                .int32(0)
                .int32(4)
                .points({ 0, 0, 1, 0, 1, 1, 0, 0, 5, 5, 6, 6 })
                .data));

    // An envelope: one five-point ring; empty with Z: code 19 in 60 bytes.
    auto box = std::make_shared<Envelope>(1, 2, 3, 4);
    box->set_interval(Semantics::z, 0, 5, 6);
    EXPECT_EQ(written(box),
        hex(Record()
                .int32(19)
                .numbers({ 1, 2, 3, 4 })
                .int32(1)
                .int32(5)
                .int32(0)
                .points({ 1, 2, 1, 4, 3, 4, 3, 2, 1, 2 })
                .numbers({ 5, 6, 5, 6, 5, 6, 5 })
                .data));
    box->set_empty();
    EXPECT_EQ(written(box),
        hex(Record().int32(19).numbers({ nan, nan, nan, nan }).int32(0).int32(0).numbers({ no_data, no_data }).data));
    EXPECT_EQ(shape_bytes::write(box).size(), 60u);

    // A lone line: a polyline of one two-point path.
    EXPECT_EQ(written(std::make_shared<Line>(0, 1, 2, 3)),
        hex(Record().int32(3).numbers({ 0, 1, 2, 3 }).int32(1).int32(2).int32(0).points({ 0, 1, 2, 3 }).data));
}

TEST(Operator_export_to_vexa_shape, attributes_no_data_and_flags)
{
    // NaN M is the no-data value, NaN with keep_nans.
    const auto line = wkt("LINESTRING ZM (0 0 0 NaN, 1 1 0 2)");
    const auto header = Record().int32(13).numbers({ 0, 0, 1, 1 }).int32(1).int32(2).int32(0).points({ 0, 0, 1, 1 });
    EXPECT_EQ(written(line), hex(Record(header).numbers({ 0, 0, 0, 0, 2, 2, no_data, 2 }).data));
    EXPECT_EQ(written(line, shape_export_keep_nans), hex(Record(header).numbers({ 0, 0, 0, 0, 2, 2, nan, 2 }).data));
    // Dropped sections change the code.
    EXPECT_EQ(written(line, shape_export_drop_z | shape_export_drop_m).substr(0, 8), "03000000");
    EXPECT_EQ(written(line, shape_export_drop_z).substr(0, 8), "17000000");
    // IDs take the general code: 50 with the Z, M and ID flags.
    line->get_impl()->set_attribute(Semantics::id, 1, 0, 9);
    EXPECT_EQ(written(line).substr(0, 8), "320000d0");
    EXPECT_EQ(written(line, shape_export_drop_ids).substr(0, 8), "0d000000");
    EXPECT_EQ(written(line).substr(written(line).size() - 16), "0000000009000000");
}

TEST(Operator_export_to_vexa_shape, one_circular_arc_takes_the_curve_flag_and_28_bytes)
{
    Elliptic_arc arc;
    arc.construct_three_point({ 0, 0 }, { 2, 0 }, { 1, 0.5 });
    auto polyline = std::make_shared<Polyline>();
    static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(arc, true);
    const auto record = shape_bytes::write(polyline);
    EXPECT_EQ(hex(record).substr(0, 8), "32000020");
    ASSERT_EQ(record.size(), 44u + 4 + 32 + 4 + 28);
    // Count 1; start 0, type 1, the interior point, bits 0x80 (interior
    // point) | 0x10 (minor); clockwise, so no 0x08.
    EXPECT_EQ(hex(record).substr(2 * 80),
        hex(Record().int32(1).int32(0).int32(1).numbers({ 1, 0.5 }).int32(0x80 | 0x10).data));
}

TEST(Operator_export_to_vexa_shape, byte_order_into_a_callers_buffer)
{
    const auto point = wkt("POINT Z (1 2 3)");
    const auto writer = Operator_export_to_vexa_shape::local();
    ASSERT_EQ(writer->execute(0, point, nullptr, nullptr), 28);
    std::vector<std::uint8_t> bytes(28);
    Byte_buffer buffer(28, bytes.data());
    buffer.little_endian = false;
    // Without the flag a big-endian buffer gets a little-endian record.
    EXPECT_EQ(writer->execute(0, point, &buffer, nullptr), 28);
    EXPECT_EQ(hex(bytes), hex(Record().int32(9).numbers({ 1, 2, 3 }).data));
    EXPECT_FALSE(buffer.little_endian);
    // With it, the buffer's order: each field swapped whole.
    writer->execute(shape_export_keep_byte_order, point, &buffer, nullptr);
    EXPECT_EQ(hex(bytes), hex(Record(false).int32(9).numbers({ 1, 2, 3 }).data));
    EXPECT_FALSE(buffer.little_endian);
    // A new buffer is always little-endian.
    const auto fresh = writer->execute(shape_export_keep_byte_order, point, nullptr);
    EXPECT_TRUE(fresh->little_endian);
    EXPECT_EQ(hex(*fresh), hex(Record().int32(9).numbers({ 1, 2, 3 }).data));
    // Too small: Buffer_is_too_small, and the flag is given back.
    Byte_buffer small(10);
    small.little_endian = false;
    EXPECT_THROW(writer->execute(0, point, &small, nullptr), Buffer_is_too_small_exception);
    EXPECT_FALSE(small.little_endian);
    Byte_buffer three(3);
    EXPECT_THROW(writer->execute(0, nullptr, &three, nullptr), Buffer_is_too_small_exception);
}

TEST(Operator_export_to_vexa_shape, record_sizes_beyond_int32_are_too_big)
{
    // Measured in 64 bits: 1.3e8 points of 16 bytes no longer wrap.
    EXPECT_EQ(checked_record_size(2147483647), 2147483647);
    for (std::int64_t size : { std::int64_t(2147483648), 44 + 16 * std::int64_t(134217728), std::int64_t(1) << 40 }) {
        try {
            checked_record_size(size);
            ADD_FAILURE() << size;
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "c_geometry_too_big");
        }
    }
}

} // namespace Operator_export_to_vexa_shape_test
