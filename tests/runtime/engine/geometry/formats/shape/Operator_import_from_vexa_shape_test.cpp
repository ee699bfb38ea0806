#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/shape/shape_bytes.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Operator_import_from_vexa_shape_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_text::describe;
using shape_bytes::outcome;
using shape_bytes::Record;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double no_data = -1.7976931348623157e308;
const std::string corrupted = "error 3 'c_corrupted_shape'";
const std::string invalid_type = "error 3 'invalid shape type'";
const std::string shapetype = "error 2005 ''";

Record multi_path(int code, std::initializer_list<std::int64_t> starts, std::int64_t n)
{
    Record r;
    r.int32(code).numbers({ 0, 0, 10, 10 }).int32(std::int64_t(starts.size())).int32(n);
    for (std::int64_t s : starts)
        r.int32(s);
    return r;
}

TEST(Operator_import_from_vexa_shape, points_null_shapes_and_short_buffers)
{
    // The null shape is no geometry whatever is asked for.
    for (int type : { 0, 513, 8710, 25607, 27656, 3077, 12345 })
        EXPECT_EQ(outcome(Record().int32(0).data, type), "null");
    // Fewer than 4 bytes: nothing read past the end.
    EXPECT_EQ(outcome({}), corrupted);
    EXPECT_EQ(outcome({ 1, 0, 0 }), corrupted);
    // 19 bytes are short of a point; 20 make one.
    auto point = Record().int32(1).numbers({ 1, 2 }).data;
    EXPECT_EQ(outcome(point), "Point (1 2)");
    point.pop_back();
    EXPECT_EQ(outcome(point), corrupted);
    // A Z record that ends after its Z value has no M (as OGR writes them);
    // one cut inside its Z value is damaged.
    EXPECT_EQ(outcome(Record().int32(11).numbers({ 1, 2, 3 }).data), "Point Z (1 2 3)");
    EXPECT_EQ(outcome(Record().int32(11).numbers({ 1, 2 }).int32(0).data), corrupted);
    EXPECT_EQ(outcome(Record().int32(11).numbers({ 1, 2, 3, no_data }).data), "Point ZM (1 2 3 nan)");
    EXPECT_EQ(outcome(Record().int32(21).numbers({ 1, 2, 4 }).data), "Point M (1 2 4)");
    EXPECT_EQ(outcome(Record().int32(1).numbers({ no_data, no_data }).data), "Point empty");
    EXPECT_EQ(outcome(Record().int32(9).numbers({ nan, nan, 3 }).data), "Point Z empty");
    // Unknown codes, and the bits above a basic code ignored.
    EXPECT_EQ(outcome(Record().int32(2).numbers({ 1, 2 }).data), invalid_type);
    EXPECT_EQ(outcome(Record().int32(0x7FFFFF01).numbers({ 1, 2 }).data), "Point (1 2)");
}

TEST(Operator_import_from_vexa_shape, z_records_without_their_m_section)
{
    // Two vertices, the Z range and the Z values, and nothing after them.
    const auto multi_point = Record().int32(18).numbers({ 0, 0, 1, 1 }).int32(2).numbers({ 0, 0, 1, 1, 5, 6, 5, 6 });
    EXPECT_EQ(outcome(multi_point.data), "Multi_point Z (0 0 5, 1 1 6)");
    auto polyline = multi_path(13, { 0 }, 2);
    polyline.numbers({ 0, 0, 1, 1, 5, 6, 5, 6 });
    EXPECT_EQ(outcome(polyline.data), "Polyline Z [0](0 0 5, 1 1 6)");
    auto polygon = multi_path(15, { 0 }, 4);
    polygon.numbers({ 0, 0, 0, 1, 1, 1, 0, 0, 2, 3, 2, 3, 2, 2 });
    EXPECT_EQ(outcome(polygon.data), "Polygon Z [1](0 0 2, 0 1 3, 1 1 2)");
    // With its M section the record keeps M; cut inside it, it is damaged.
    auto with_m = multi_path(13, { 0 }, 2);
    with_m.numbers({ 0, 0, 1, 1, 5, 6, 5, 6, 7, 8, 7, 8 });
    EXPECT_EQ(outcome(with_m.data), "Polyline ZM [0](0 0 5 7, 1 1 6 8)");
    with_m.data.resize(with_m.data.size() - 4);
    EXPECT_EQ(outcome(with_m.data), corrupted);
    // A Z-only code never has an M to drop.
    auto z_only = multi_path(10, { 0 }, 2);
    z_only.numbers({ 0, 0, 1, 1, 5, 6, 5, 6 });
    EXPECT_EQ(outcome(z_only.data), "Polyline Z [0](0 0 5, 1 1 6)");
}

TEST(Operator_import_from_vexa_shape, requested_types)
{
    const auto point = Record().int32(0x90000034).numbers({ 1, 2, 3 }).int32(6).data;
    const auto multi_point = Record().int32(8).numbers({ 1, 2, 1, 2 }).int32(1).points({ 1, 2 }).data;
    const auto polyline = multi_path(3, { 0 }, 2).points({ 1, 2, 3, 4 }).data;
    const auto polygon = multi_path(5, { 0 }, 4).points({ 0, 0, 0, 1, 1, 1, 0, 0 }).data;
    struct Case
    {
        const std::vector<std::uint8_t>& record;
        int type;
        std::string expected;
    };
    const Case cases[] = {
        { point, 0, "Point Z (1 2 3)" },
        { point, 513, "Point Z (1 2 3)" },
        { point, 8710, "Multi_point Z (1 2 3)" },
        { point, 3077, "type 3077" },
        { point, 25607, invalid_type },
        { multi_point, 8710, "Multi_point (1 2)" },
        { multi_point, 3077, "type 3077" },
        { multi_point, 513, invalid_type },
        { polyline, 25607, "Polyline [0](1 2, 3 4)" },
        { polyline, 3077, "type 3077" },
        { polyline, 27656, shapetype },
        { polyline, 513, shapetype },
        { polygon, 27656, "Polygon [1](0 0, 0 1, 1 1)" },
        { polygon, 25607, invalid_type },
        { polygon, 8710, invalid_type },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(outcome(c.record, c.type), c.expected);
    }
    // The envelope of a point carries its attributes' intervals.
    const auto envelope = std::static_pointer_cast<Envelope>(shape_bytes::read(point, 3077));
    EXPECT_EQ(envelope->query_interval(Semantics::id, 0).vmax, 6);
    EXPECT_EQ(envelope->query_interval(Semantics::z, 0).vmin, 3);
}

TEST(Operator_import_from_vexa_shape, polygon_rings_and_closing_points)
{
    const auto triangle = multi_path(5, { 0 }, 4).points({ 0, 0, 0, 1, 1, 1, 0, 0 }).data;
    const auto read = shape_bytes::read(triangle);
    EXPECT_EQ(describe(read), "Polygon [1](0 0, 0 1, 1 1)");
    double tolerance = -1;
    EXPECT_EQ(read->get_impl()->get_is_known_simple(0.0, tolerance), 1);
    // A moved closing point stays, its Z and ID read with it; simplicity is
    // left unknown with the no-mark flag.
    Record moved = multi_path(0x90000033, { 0 }, 4);
    moved.points({ 0, 0, 0, 1, 1, 1, 0.5, 0 }).numbers({ 1, 4, 1, 2, 3, 4 }).int32(1).int32(2).int32(3).int32(4);
    const auto kept = shape_bytes::read(moved.data, 0, shape_import_no_simple_mark);
    EXPECT_EQ(describe(kept), "Polygon Z [1](0 0 1, 0 1 2, 1 1 3, 0.5 0 4)");
    EXPECT_EQ(kept->get_impl()->get_is_known_simple(0.0, tolerance), -1);
    EXPECT_EQ(kept->get_impl()->get_attribute_as_dbl(Semantics::id, 3, 0), 4);
    // A dropped closing point takes its Z, M and ID with it.
    Record two = multi_path(0x90000033, { 0, 4 }, 7);
    two.points({ 0, 0, 0, 1, 1, 1, 0, 0, 5, 5, 5, 6, 7, 7 }).numbers({ 0, 9, 1, 2, 3, 9, 4, 5, 6 });
    for (int id = 1; id <= 7; ++id)
        two.int32(id);
    const auto rings = shape_bytes::read(two.data);
    EXPECT_EQ(describe(rings), "Polygon Z [1](0 0 1, 0 1 2, 1 1 3) [1](5 5 4, 5 6 5, 7 7 6)");
    EXPECT_EQ(rings->get_impl()->get_attribute_as_dbl(Semantics::id, 3, 0), 5);
    // A ring of one point keeps it.
    EXPECT_EQ(outcome(multi_path(5, { 0 }, 1).points({ 3, 3 }).data), "Polygon [1](3 3)");
}

// Rings that start at a vertex without x or without y: the writer closes
// them with that vertex again, and the reader drops it like any closing
// point, so write and read give back the rings, and the record its bytes,
// however often (each round used to add one vertex per such ring).
TEST(Operator_import_from_vexa_shape, rings_starting_without_x_or_y_round_trip)
{
    Record record = multi_path(0x90000033, { 0, 4 }, 8);
    record.points({ nan, 1, 0, 1, 1, 1, nan, 1, 5, nan, 5, 6, 7, 7, 5, nan })
        .numbers({ 1, 6, 1, 2, 3, 1, 4, 5, 6, 4 });
    for (int id : { 1, 2, 3, 1, 5, 6, 7, 5 })
        record.int32(id);
    const auto rings = shape_bytes::read(record.data);
    const std::string expected = "Polygon Z [1](nan 1 1, 0 1 2, 1 1 3) [1](5 nan 4, 5 6 5, 7 7 6)";
    ASSERT_EQ(describe(rings), expected);
    EXPECT_EQ(rings->get_impl()->get_attribute_as_dbl(Semantics::id, 3, 0), 5);

    const auto written = shape_bytes::write(rings);
    std::int32_t points = 0;
    std::memcpy(&points, written.data() + 40, 4);
    EXPECT_EQ(points, 8) << "each ring closed by its first vertex";
    const auto again = shape_bytes::read(written);
    EXPECT_EQ(describe(again), expected);
    EXPECT_EQ(shape_bytes::hex(shape_bytes::write(again)), shape_bytes::hex(written));
}

TEST(Operator_import_from_vexa_shape, part_starts_and_counts)
{
    const auto six = { 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 3.0, 3.0, 4.0, 4.0, 5.0, 5.0 };
    // An empty part is dropped; so is an empty last part.
    EXPECT_EQ(
        outcome(multi_path(3, { 0, 0, 3 }, 6).points(six).data), "Polyline [0](0 0, 1 1, 2 2) [0](3 3, 4 4, 5 5)");
    EXPECT_EQ(
        outcome(multi_path(3, { 0, 3, 6 }, 6).points(six).data), "Polyline [0](0 0, 1 1, 2 2) [0](3 3, 4 4, 5 5)");
    // Decreasing, negative, beyond n, not starting at 0, or no part at all.
    for (auto starts : { std::initializer_list<std::int64_t> { 0, 4, 2 }, { 0, -1 }, { 0, 7 }, { 2, 4 }, {} })
        EXPECT_EQ(outcome(multi_path(3, starts, 6).points(six).data), corrupted);
    // Negative counts, and counts whose byte sizes wrap 32 bits.
    EXPECT_EQ(outcome(multi_path(3, {}, -1).data), corrupted);
    EXPECT_EQ(outcome(Record().int32(3).numbers({ 0, 0, 1, 1 }).int32(-1).int32(0).data), corrupted);
    EXPECT_EQ(outcome(multi_path(3, { 0 }, 0x10000000).points(six).data), corrupted);
    EXPECT_EQ(
        outcome(Record().int32(3).numbers({ 0, 0, 1, 1 }).int32(0x40000000).int32(1).int32(0).points({ 1, 1 }).data),
        corrupted);
    EXPECT_EQ(outcome(Record().int32(8).numbers({ 0, 0, 1, 1 }).int32(0x10000000).points({ 1, 1 }).data), corrupted);
    // Sections short of their values.
    EXPECT_EQ(outcome(multi_path(10, { 0 }, 2).points({ 0, 0, 1, 1 }).numbers({ 0, 1, 0 }).data), corrupted);
    EXPECT_EQ(outcome(Record().int32(0x10000035).numbers({ 0, 0, 1, 1 }).int32(2).points({ 0, 0, 1, 1 }).int32(1).data),
        corrupted);
    // An empty record reads nothing after its header.
    EXPECT_EQ(outcome(Record().int32(15).numbers({ nan, nan, nan, nan }).int32(0).int32(0).data), "Polygon ZM empty");
}

TEST(Operator_import_from_vexa_shape, stored_ranges_and_default_values)
{
    // The record's box and ranges are the cached envelope, not recomputed.
    Record r = multi_path(13, { 0 }, 2);
    r.points({ 1, 1, 2, 2 }).numbers({ -5, 5, 0, 0, no_data, 8, no_data, 8 });
    const auto line = shape_bytes::read(r.data);
    Envelope_2D box;
    line->query_envelope_2D(box);
    EXPECT_EQ(box.xmax, 10);
    EXPECT_EQ(line->query_interval(Semantics::z, 0).vmin, -5);
    EXPECT_TRUE(std::isnan(line->query_interval(Semantics::m, 0).vmin));
    // All-zero Z reads as its default and is written back as it was.
    EXPECT_EQ(describe(line), "Polyline ZM [0](1 1 0 nan, 2 2 0 8)");
    const auto again = shape_bytes::write(line);
    EXPECT_EQ(shape_bytes::hex(again).substr(0, 8), "0d000000");
    EXPECT_EQ(again.size(), r.data.size());
    // All-NaN M and all-zero IDs read as their defaults.
    const auto plain = shape_bytes::read(Record()
                                             .int32(0x50000035)
                                             .numbers({ 0, 0, 1, 1 })
                                             .int32(2)
                                             .points({ 0, 0, 1, 1 })
                                             .numbers({ nan, no_data, no_data, nan })
                                             .int32(0)
                                             .int32(0)
                                             .data);
    EXPECT_EQ(describe(plain), "Multi_point M (0 0 nan, 1 1 nan)");
    EXPECT_TRUE(plain->has_attribute(Semantics::id));
    EXPECT_EQ(plain->get_impl()->get_attribute_as_dbl(Semantics::id, 1, 0), 0);
}

TEST(Operator_import_from_vexa_shape, a_box_holding_nan_gives_way_to_the_points)
{
    // Records whose box is not a box but whose points are sound: read, the
    // envelope comes from the points, and the geometry writes back with its
    // Z and M ranges.
    const std::vector<std::uint8_t> records[] = {
        // Polyline ZM, xmin NaN.
        Record()
            .int32(13)
            .numbers({ nan, 0, 10, 10 })
            .int32(1)
            .int32(2)
            .int32(0)
            .points({ 1, 1, 2, 3 })
            .numbers({ 5, 6, 5, 6, 7, 8, 7, 8 })
            .data,
        // Polygon ZM, every bound NaN.
        Record()
            .int32(15)
            .numbers({ nan, nan, nan, nan })
            .int32(1)
            .int32(4)
            .int32(0)
            .points({ 0, 0, 0, 2, 2, 0, 0, 0 })
            .numbers({ 1, 3, 1, 2, 3, 1, 0, 0, 0, 0, 0, 0 })
            .data,
        // Multipoint M, ymax NaN.
        Record().int32(28).numbers({ 0, 0, 4, nan }).int32(2).points({ 1, 2, 3, 4 }).numbers({ 9, 9, 9, 9 }).data,
    };
    for (const auto& record : records) {
        const auto geometry = shape_bytes::read(record);
        ASSERT_TRUE(geometry);
        Envelope_2D box;
        geometry->query_envelope_2D(box);
        EXPECT_FALSE(box.is_empty()) << describe(geometry);
        EXPECT_FALSE(std::isnan(box.xmin) || std::isnan(box.ymax)) << describe(geometry);
        std::vector<std::uint8_t> written;
        ASSERT_NO_THROW(written = shape_bytes::write(geometry)) << describe(geometry);
        // The second record is the first's: nothing drifts on later cycles.
        EXPECT_EQ(shape_bytes::hex(shape_bytes::write(shape_bytes::read(written))), shape_bytes::hex(written));
        EXPECT_EQ(describe(shape_bytes::read(written)), describe(geometry));
    }
    const auto line = shape_bytes::read(records[0]);
    Envelope_2D box;
    line->query_envelope_2D(box);
    EXPECT_EQ(box.xmin, 1);
    EXPECT_EQ(box.ymax, 3);
    EXPECT_EQ(line->query_interval(Semantics::z, 0).vmax, 6);

    // Points without x and y too: the envelope stays empty, and the ranges
    // written are those of the values.
    const auto blank = [](std::initializer_list<double> sections) {
        return Record()
            .int32(13)
            .numbers({ nan, nan, nan, nan })
            .int32(1)
            .int32(2)
            .int32(0)
            .points({ nan, nan, nan, nan })
            .numbers(sections)
            .data;
    };
    std::vector<std::uint8_t> written;
    ASSERT_NO_THROW(written = shape_bytes::write(shape_bytes::read(blank({ 0, 0, 5, 6, 0, 0, 7, 8 }))));
    EXPECT_EQ(shape_bytes::hex(written), shape_bytes::hex(blank({ 5, 6, 5, 6, 7, 8, 7, 8 })));
}

TEST(Operator_import_from_vexa_shape, byte_order)
{
    auto big = Record(false).int32(9).numbers({ 1, 2, 3 }).data;
    Byte_buffer buffer(std::int32_t(big.size()), big.data());
    buffer.little_endian = false;
    const auto reader = Operator_import_from_vexa_shape::local();
    // Marked big-endian but read as little-endian without the flag: the
    // type word 9 read the other way round has the low byte 0, the null
    // shape.
    EXPECT_EQ(describe(reader->execute(0, 0, buffer, nullptr)), "null");
    EXPECT_FALSE(buffer.little_endian);
    EXPECT_EQ(describe(reader->execute(shape_import_keep_byte_order, 0, buffer, nullptr)), "Point Z (1 2 3)");
    EXPECT_FALSE(buffer.little_endian);
    // A failure gives the flag back too.
    auto short_big = Record(false).int32(9).numbers({ 1 }).data;
    Byte_buffer short_buffer(std::int32_t(short_big.size()), short_big.data());
    short_buffer.little_endian = false;
    EXPECT_THROW(reader->execute(shape_import_keep_byte_order, 0, short_buffer, nullptr),
        Vexa_runtimecore::Common::Invalid_argument_exception);
    EXPECT_FALSE(short_buffer.little_endian);
}

} // namespace Operator_import_from_vexa_shape_test
