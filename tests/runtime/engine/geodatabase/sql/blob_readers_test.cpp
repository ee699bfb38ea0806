// The readers of both geometry blob formats on handmade bytes: varints,
// headers, envelopes, and every prefix of valid blobs (copied to buffers of
// exactly that size, so that a read past the blob shows under the address
// sanitizer).

#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/Spatial_reference_record.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/geometry_type_code.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sql/st_blob.h"

#include "blob_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace blob_readers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace sql_test;

// The record turns a stored integer into a coordinate by stored / units + false origin. With
// grid(-100, -200, 10) the stored (50, 70) becomes (50 / 10 - 100, 70 / 10 - 200) = (-95, -193).
// The fields not set here keep what the record's own initialization gives them.
Gdb::Spatial_reference_record grid(double false_x, double false_y, double units)
{
    Gdb::Spatial_reference_record record;
    record.false_x = false_x;
    record.false_y = false_y;
    record.xy_units = units;
    return record;
}

// Runs reader on an exactly sized heap copy of each prefix shorter than the
// whole blob and answers whether every one failed.
template <typename Reader>
bool every_prefix_fails(const Bytes& blob, Reader reader)
{
    // The loop ends one byte short of the blob, so the whole blob is not run here. An empty blob
    // gives true without a single call of reader.
    for (std::size_t n = 0; n < blob.size(); ++n) {
        // The empty prefix still gets a one-byte buffer, but reader is told a size of 0.
        auto copy = std::make_unique<std::uint8_t[]>(n == 0 ? 1 : n);
        std::copy(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(n), copy.get());
        // A result of 0 counts as success, as in the envelope functions. A reader that answers
        // with a bool has to be turned round first, as the lambda around st_blob_is_valid does.
        if (reader(copy.get(), n) == 0)
            return false;
    }
    return true;
}

// In the first byte 0x80 announces another byte, 0x40 is the sign and six bits are value; later
// bytes carry seven value bits each, lowest group first. So 0xC1 0x01 is 1 + (1 << 6) = 65 with
// the sign set: -65.
TEST(St_varint, decodes_sign_and_groups_and_stops_at_the_end_or_the_tenth_byte)
{
    struct Case
    {
        Bytes bytes;
        bool decoded;
        std::int64_t value;
    };
    // Nine bytes that carry nothing but the continuation bit, then a 1. The tenth byte starts at
    // bit 6 + 8 * 7 = 62, hence the expected 1 << 62.
    Bytes ten(9, 0x80);
    ten.push_back(0x01);
    // Here the tenth byte still announces another, which fails although an eleventh byte is there
    // and ends the run.
    Bytes eleven(10, 0x80);
    eleven.push_back(0x01);
    const Case cases[] = {
        { { 0x41 }, true, -1 },
        { { 0x81, 0x01 }, true, 65 },
        { { 0x00 }, true, 0 },
        { { 0x3F }, true, 63 },
        { { 0xC1, 0x01 }, true, -65 },
        { ten, true, std::int64_t(1) << 62 },
        { { 0x81 }, false, 0 },
        { eleven, false, 0 },
        { {}, false, 0 },
    };
    for (const Case& c : cases) {
        std::int64_t value = 0;
        // For the empty case the start equals end, so the decoder has to fail before it reads a
        // byte.
        const std::uint8_t* end = c.bytes.data() + c.bytes.size();
        const std::uint8_t* after = Gdb::decode_st_varint(c.bytes.data(), end, value);
        // A null result is the failure signal; what value holds then is not tested.
        EXPECT_EQ(after != nullptr, c.decoded) << c.bytes.size();
        if (c.decoded) {
            // The returned pointer is where a following varint would begin, so it must be exactly
            // one past the last byte used.
            EXPECT_EQ(after, end);
            EXPECT_EQ(value, c.value);
        }
    }
    // Every varint the test's writer makes reads back.
    for (const std::int64_t value : { std::int64_t(0), std::int64_t(-1), std::int64_t(1) << 40,
             -(std::int64_t(1) << 50), std::int64_t(123456789) }) {
        Bytes bytes;
        // The values differ in encoded length: 0 and -1 fit one byte, 123456789 needs four (6 + 3
        // * 7 = 27 bits), 1 << 40 six and -(1 << 50) eight.
        put_st_varint(bytes, value);
        std::int64_t read = 0;
        ASSERT_NE(Gdb::decode_st_varint(bytes.data(), bytes.data() + bytes.size(), read), nullptr);
        EXPECT_EQ(read, value);
    }
}

TEST(St_blob, envelope_of_points_lines_and_stored_envelopes)
{
    const auto record = grid(-100, -200, 10);
    // One envelope serves all calls of this test, so each call must discard the old bounds: the
    // -95 left by the first blob would otherwise remain min_x of the next, where -1 is expected.
    Gdb::Index_envelope envelope;

    const Bytes point = st_line(4326, { { 50, 70 } });
    ASSERT_EQ(Gdb::st_blob_envelope(point.data(), point.size(), record, envelope), 0);
    EXPECT_DOUBLE_EQ(envelope.min_x, -95);
    EXPECT_DOUBLE_EQ(envelope.max_x, -95);
    EXPECT_DOUBLE_EQ(envelope.min_y, -193);
    EXPECT_DOUBLE_EQ(envelope.max_y, -193);

    // The running point (-1, 0) separates parts and is no vertex; the first
    // point counts whatever it is.
    const Bytes line = st_line(4326, { { -1, 0 }, { 10, 10 }, { -1, 0 }, { 30, 20 } });
    ASSERT_EQ(Gdb::st_blob_envelope(line.data(), line.size(), grid(0, 0, 1), envelope), 0);
    EXPECT_EQ(envelope.min_x, -1);
    EXPECT_EQ(envelope.min_y, 0);
    EXPECT_EQ(envelope.max_x, 30);
    EXPECT_EQ(envelope.max_y, 20);
    // With the separator in second place its skipping shows in the result: counted as a vertex, it
    // would make min_x -1 instead of 5.
    const Bytes separated = st_line(4326, { { 10, 10 }, { -1, 0 }, { 5, 5 } });
    ASSERT_EQ(Gdb::st_blob_envelope(separated.data(), separated.size(), grid(0, 0, 1), envelope), 0);
    EXPECT_EQ(envelope.min_x, 5);
    EXPECT_EQ(envelope.max_x, 10);

    // Eleven points: the four envelope varints and nothing after them; the
    // coordinates are never read.
    Bytes many = st_header(4326, 11, 12, 2);
    // The order is min x, min y, max x, max y, in stored units. With 2 units to the coordinate, 1,
    // 2, 30, 40 become 0.5, 1, 15, 20.
    for (const std::int64_t v : { 1, 2, 30, 40 })
        put_st_varint(many, v);
    ASSERT_EQ(Gdb::st_blob_envelope(many.data(), many.size(), grid(0, 0, 2), envelope), 0);
    EXPECT_EQ(envelope.min_x, 0.5);
    EXPECT_EQ(envelope.min_y, 1);
    EXPECT_EQ(envelope.max_x, 15);
    EXPECT_EQ(envelope.max_y, 20);

    // No points, or the nil entity: the empty envelope.
    const Bytes nil = st_header(4326, 0, 4, 0);
    ASSERT_EQ(Gdb::st_blob_envelope(nil.data(), nil.size(), record, envelope), 0);
    EXPECT_TRUE(envelope.is_empty());
    // The empty envelope is inverted, its minimum far above its maximum, so that merging an
    // ordinary coordinate by min and max yields just that coordinate. It comes with status 0: a
    // blob without points is no error.
    EXPECT_EQ(envelope.min_x, 9.999e35);
    EXPECT_EQ(envelope.max_y, -9.999e35);
}

TEST(St_blob, cut_forged_and_wrong_blobs_fail_within_the_blob)
{
    const auto record = grid(0, 0, 1);
    const auto envelope_of = [&record](const std::uint8_t* blob, std::size_t size) {
        Gdb::Index_envelope envelope;
        return Gdb::st_blob_envelope(blob, size, record, envelope);
    };
    Bytes many = st_header(7, 11, 12, 2);
    // 300000 and 400000 take three bytes each (13 bits fit in two), so some prefixes end inside a
    // varint and others between two.
    for (const std::int64_t v : { 1, 2, 300000, 400000 })
        put_st_varint(many, v);
    for (const Bytes& blob :
        { st_line(4326, { { 5, 7 } }), st_line(4326, { { 5, 7 }, { 100000, -3 }, { 9, 9 } }), many })
        EXPECT_TRUE(every_prefix_fails(blob, envelope_of)) << blob.size();

    // Nine bytes of value 100, one short of the ten-byte header. A blob this short gives
    // engine_operation_failed, while damage found in a longer one gives engine_invalid_shape in
    // the cases below.
    Bytes short_blob(9, 100);
    EXPECT_EQ(envelope_of(short_blob.data(), short_blob.size()), Gdb::engine_operation_failed);
    Bytes wrong_magic = st_line(4326, { { 5, 7 } });
    wrong_magic[0] = 101;
    EXPECT_EQ(envelope_of(wrong_magic.data(), wrong_magic.size()), Gdb::engine_invalid_shape);
    // A point count of 2^31 - 1 over 20 bytes: the envelope varints run to
    // the blob's end, or are read and the blob is not valid.
    Bytes forged = st_header(4326, 0x7FFFFFFF, 12, 2);
    // Each 0x81 announces another byte, so the first envelope varint is still open at its tenth
    // byte and fails there.
    forged.resize(forged.size() + 20, 0x81);
    EXPECT_EQ(envelope_of(forged.data(), forged.size()), Gdb::engine_invalid_shape);
    // From byte 10, just past the header, each 0x01 is now a complete varint. Four of them make
    // the envelope, which succeeds without a look at the other 16 bytes; only the validity check
    // holds the stated count against the blob's size.
    std::fill(forged.begin() + 10, forged.end(), 0x01);
    EXPECT_EQ(envelope_of(forged.data(), forged.size()), 0);
    EXPECT_FALSE(Gdb::st_blob_is_valid(forged.data(), forged.size()));
    Bytes forged_line = st_line(4326, { { 1, 1 }, { 2, 2 } });
    // Byte 4 is the low byte of the point count. Nine points is too few for a stored envelope, so
    // the reader has to walk the coordinates and runs out after the second point.
    forged_line[4] = 9; // nine points stated, two stored
    EXPECT_EQ(envelope_of(forged_line.data(), forged_line.size()), Gdb::engine_invalid_shape);
    // Varints of eleven continuation bytes in the envelope.
    Bytes long_varints = st_header(4326, 11, 12, 2);
    long_varints.insert(long_varints.end(), 44, 0xFF);
    EXPECT_EQ(envelope_of(long_varints.data(), long_varints.size()), Gdb::engine_invalid_shape);
}

TEST(St_blob, header_fields_entities_and_validity)
{
    struct Case
    {
        std::uint8_t entity_byte;
        int entity;
    };
    // 65, 66, 68 and 72 carry the bit 64, which becomes 256 in the entity: 65 = 64 + 1 gives 256 +
    // 1 = 257. 101 and 172 do not follow this rule (101 = 64 + 37 would give 293) and need values
    // of their own.
    for (const Case c : { Case { 0, 0 }, Case { 1, 1 }, Case { 8, 8 }, Case { 65, 257 }, Case { 66, 258 },
             Case { 68, 260 }, Case { 72, 264 }, Case { 101, 1257 }, Case { 172, 1072 } }) {
        const Bytes blob = st_header(0x123456, 3, 12, c.entity_byte);
        Gdb::St_header header;
        // read_st_header takes no size, so its caller must already know that the whole header is
        // there.
        ASSERT_EQ(Gdb::read_st_header(blob.data(), header), 0);
        EXPECT_EQ(header.entity, c.entity) << int(c.entity_byte);
        EXPECT_EQ(header.srid, 0x123456);
        EXPECT_EQ(header.point_count, 3);
        EXPECT_EQ(header.type_code, 12);
    }

    const Bytes point = st_line(4326, { { 5, 7 } });
    EXPECT_TRUE(Gdb::st_blob_is_valid(point.data(), point.size()));
    const Bytes line = st_line(4326, { { 5, 7 }, { 8, 9 } });
    EXPECT_TRUE(Gdb::st_blob_is_valid(line.data(), line.size()));
    Bytes longer = line;
    // A valid blob ends exactly with its last coordinate; one byte left over makes it invalid.
    longer.push_back(0);
    EXPECT_FALSE(Gdb::st_blob_is_valid(longer.data(), longer.size()));
    Bytes point_as_line = point;
    // Byte 8 is the type code. 12 is a line string, for which a single point is not enough.
    point_as_line[8] = 12;
    EXPECT_FALSE(Gdb::st_blob_is_valid(point_as_line.data(), point_as_line.size()));
    EXPECT_TRUE(every_prefix_fails(
        line, [](const std::uint8_t* b, std::size_t n) { return Gdb::st_blob_is_valid(b, n) ? 0 : 1; }));
}

// Part values of a multipart line: each at least 3, their running total below
// the point count. A value near 2^63 after the first part would run a plain
// sum over (a negative total that passes); it makes the blob invalid.
TEST(St_blob, part_values_are_bounded_by_the_points_left)
{
    const auto multiline = [](const std::vector<std::int64_t>& parts) {
        // Ten points, so no envelope varints stand between the header and the part count; the
        // eleven-point blobs above have them.
        Bytes blob = st_header(4326, 10, 20, 66);
        put_st_varint(blob, static_cast<std::int64_t>(parts.size()));
        for (const std::int64_t part : parts)
            put_st_varint(blob, part);
        Bytes coordinate_header;
        // The 20 is the number of coordinate bytes: ten points of two one-byte varints, all zero,
        // as appended below. The varint is padded to eight bytes, the length of this inner header.
        put_st_varint(coordinate_header, 20);
        coordinate_header.resize(8, 0);
        blob.insert(blob.end(), coordinate_header.begin(), coordinate_header.end());
        blob.resize(blob.size() + 20, 0);
        return blob;
    };
    struct Case
    {
        std::vector<std::int64_t> parts;
        bool valid;
    };
    // 3 + 6 = 9 leaves a point and passes, 3 + 7 = 10 leaves none. INT64_MAX - 2 is the smallest
    // value that wraps after a 3. Comparing each value with the points left, instead of adding
    // first, avoids the overflow.
    for (const Case& c : {
             Case { { 3, 4 }, true },
             Case { { 3, 6 }, true },
             Case { { 3, 7 }, false },
             Case { { 2, 4 }, false },
             Case { { 3, INT64_MAX, 3 }, false },
             Case { { 3, INT64_MAX - 2 }, false },
             Case { { 9, INT64_MAX }, false },
         }) {
        const Bytes blob = multiline(c.parts);
        EXPECT_EQ(Gdb::st_blob_is_valid(blob.data(), blob.size()), c.valid) << c.parts.size() << " " << c.parts[1];
    }
}

TEST(Gpkg_blob, headers_by_flags)
{
    const Bytes point = wkb_point(3, 4);
    Gdb::Index_envelope envelope;
    Gdb::Gpkg_header header;

    // 0x01: little-endian, no envelope: eight header bytes, the box from the WKB.
    const Bytes plain = gpkg_blob(0x01, 4326, point);
    ASSERT_EQ(Gdb::read_gpkg_header(plain.data(), plain.size(), header), 0);
    EXPECT_EQ(header.header_length, 8u);
    EXPECT_EQ(header.srs_id, 4326);
    EXPECT_EQ(header.wkb_type, 1u);
    EXPECT_FALSE(header.is_empty);
    ASSERT_EQ(Gdb::gpkg_blob_envelope(plain.data(), plain.size(), envelope), 0);
    EXPECT_EQ(envelope.min_x, 3);
    EXPECT_EQ(envelope.max_y, 4);

    // A point of NaN coordinates not flagged empty is empty all the same.
    const Bytes unflagged = gpkg_blob(0x01, 4326, wkb_point(std::nan(""), std::nan("")));
    ASSERT_EQ(Gdb::gpkg_blob_envelope(unflagged.data(), unflagged.size(), envelope), 0);
    EXPECT_TRUE(envelope.is_empty());

    // 0x11: flagged empty, whatever the WKB holds.
    const Bytes empty = gpkg_blob(0x11, 4326, wkb_point(std::nan(""), std::nan("")));
    ASSERT_EQ(Gdb::gpkg_blob_envelope(empty.data(), empty.size(), envelope), 0);
    EXPECT_TRUE(envelope.is_empty());

    // A big-endian header with an envelope (code 1), read as it stands.
    const double box[4] = { -1, 2, -3, 4 };
    // The box order is min x, max x, min y, max y, unlike the stored ST envelope. The point (3, 4)
    // lies outside this box, so the expected bounds can come from the header alone.
    const Bytes big = gpkg_blob(0x02, 3857, point, box);
    ASSERT_EQ(Gdb::read_gpkg_header(big.data(), big.size(), header), 0);
    EXPECT_EQ(header.srs_id, 3857);
    EXPECT_EQ(header.header_length, 40u);
    ASSERT_EQ(Gdb::gpkg_blob_envelope(big.data(), big.size(), envelope), 0);
    EXPECT_EQ(envelope.min_x, -1);
    EXPECT_EQ(envelope.max_x, 2);
    EXPECT_EQ(envelope.min_y, -3);
    EXPECT_EQ(envelope.max_y, 4);

    // Envelope codes 0 to 7 over a blob long enough for any envelope.
    Bytes padded(64, 0);
    // 64 bytes is the largest envelope, code 4. With the 8 fixed bytes and the 21-byte point the
    // blob has 93 bytes, so the point copied to offset 72 still fits exactly.
    padded.insert(padded.end(), point.begin(), point.end());
    const int expected[] = { 0, 0, 0, 0, 0, -27, -27, -27 };
    for (int code = 0; code < 8; ++code) {
        const Bytes blob = gpkg_blob(static_cast<std::uint8_t>(0x01 | code << 1), 4326, padded);
        // Codes 2 and 3 share a length: 8 + 6 doubles = 56. The 72 also computed for codes 5 to 7
        // is not used, since those must fail with -27.
        const std::size_t header_length = code == 0 ? 8 : code == 1 ? 40 : code < 4 ? 56 : 72;
        Bytes shaped = blob;
        if (code <= 4) // the WKB right after the envelope
            std::copy(point.begin(), point.end(), shaped.begin() + static_cast<std::ptrdiff_t>(header_length));
        EXPECT_EQ(Gdb::read_gpkg_header(shaped.data(), shaped.size(), header), expected[code]) << code;
    }

    // The extended format is refused by every reader.
    const Bytes extended = gpkg_blob(0x21, 4326, point);
    EXPECT_EQ(Gdb::read_gpkg_header(extended.data(), extended.size(), header), Gdb::engine_invalid_entity_type);
    EXPECT_EQ(Gdb::gpkg_blob_envelope(extended.data(), extended.size(), envelope), Gdb::engine_invalid_entity_type);
    EXPECT_EQ(Gdb::gpkg_blob_is_valid(extended.data(), extended.size()), 0);
}

TEST(Gpkg_blob, validity_and_cut_or_forged_blobs)
{
    const Bytes point = wkb_point(3, 4);
    struct Case
    {
        Bytes blob;
        int valid;
    };
    Bytes bad_magic = gpkg_blob(0x01, 4326, point);
    bad_magic[1] = 'Q';
    Bytes version = gpkg_blob(0x01, 4326, point);
    version[2] = 1;
    Bytes byte_order = gpkg_blob(0x01, 4326, point);
    // Byte 8 is the first WKB byte, its byte order mark, which may be 0 or 1.
    byte_order[8] = 2;
    Bytes polyhedral { 1 };
    put_uint32(polyhedral, 15, true);
    // 21 bytes is the size of a valid point, so the type 15 is what gets this blob refused, not
    // its length.
    polyhedral.resize(21, 0);
    const Case cases[] = {
        { gpkg_blob(0x01, 4326, point), 1 },
        { gpkg_blob(0x01, -1, point), 1 },
        { gpkg_blob(0x01, -2, point), 0 },
        { gpkg_blob(0x41, 4326, point), 0 },
        { gpkg_blob(0x81, 4326, point), 0 },
        { bad_magic, 0 },
        { version, 0 },
        { byte_order, 0 },
        { gpkg_blob(0x01, 4326, polyhedral), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gdb::gpkg_blob_is_valid(c.blob.data(), c.blob.size()), c.valid);

    const auto envelope_of = [](const std::uint8_t* blob, std::size_t size) {
        Gdb::Index_envelope envelope;
        return Gdb::gpkg_blob_envelope(blob, size, envelope);
    };
    const double box[4] = { 0, 1, 0, 1 };
    EXPECT_TRUE(every_prefix_fails(gpkg_blob(0x01, 4326, point), envelope_of));
    // With a header envelope the WKB is not read: nine bytes of it suffice.
    const Bytes boxed = gpkg_blob(0x03, 4326, point, box);
    // 49 is the 40-byte header plus nine bytes of WKB. All shorter cuts must fail, even though the
    // box itself is complete at 40 bytes.
    EXPECT_TRUE(every_prefix_fails(Bytes(boxed.begin(), boxed.begin() + 49), envelope_of));
    EXPECT_EQ(envelope_of(boxed.data(), 49), 0);
    // A multipoint claiming a million members in 20 bytes.
    Bytes multipoint { 1 };
    put_uint32(multipoint, 4, true);
    put_uint32(multipoint, 1000000, true);
    // 20 bytes remain after the nine-byte multipoint header, less than the 21 of even one member
    // point. The count must be checked against the bytes there, not trusted for a loop or an
    // allocation.
    multipoint.resize(29, 1);
    const Bytes forged = gpkg_blob(0x01, 4326, multipoint);
    EXPECT_EQ(envelope_of(forged.data(), forged.size()), Gdb::engine_operation_failed);
}

TEST(Wkb_header, member_counts_of_multi_types_only)
{
    Bytes multipoint { 0 };
    put_uint32(multipoint, 1004, false);
    put_uint32(multipoint, 3, false);
    // Starts as the opposite of the expected answer, so the test notices if the reader leaves it
    // unset.
    bool little_endian = true;
    std::uint32_t type = 0;
    std::uint32_t count = 0;
    std::size_t length = 0;
    ASSERT_EQ(Gdb::read_wkb_header(multipoint.data(), multipoint.data() + 9, little_endian, type, count, length), 0);
    EXPECT_FALSE(little_endian);
    EXPECT_EQ(type, 1004u);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(Gdb::read_wkb_header(multipoint.data(), multipoint.data() + 8, little_endian, type, count, length),
        Gdb::engine_invalid_shape);
    const Bytes point = wkb_point(1, 2);
    // A plain point has no count field: five bytes suffice, and the count is given as 1.
    ASSERT_EQ(Gdb::read_wkb_header(point.data(), point.data() + 5, little_endian, type, count, length), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(length, 5u);
}

TEST(Geometry_type_code, from_wkb_and_named)
{
    struct Case
    {
        std::uint32_t wkb;
        int code;
        const char* name;
    };
    // The thousands digit of the WKB type adds 2 for 1, 1 for 2 and 3 for 3, so 1001 gives 4 + 2 =
    // 6 and 2001 gives 5. The name ignores these additions: 4 to 7 are all ST_POINT.
    const Case cases[] = {
        { 1, 4, "ST_POINT" },
        { 1001, 6, "ST_POINT" },
        { 2001, 5, "ST_POINT" },
        { 3001, 7, "ST_POINT" },
        { 2, 12, "ST_LINESTRING" },
        { 3, 16, "ST_POLYGON" },
        { 4, 8, "ST_MULTIPOINT" },
        { 5, 20, "ST_MULTILINESTRING" },
        { 3006, 27, "ST_MULTIPOLYGON" },
        { 7, 28, "ST_GEOMETRYCOLLECTION" },
        { 15, 0, "UNKNOWN" },
        { 4001, 0, "UNKNOWN" },
        { 0, 0, "UNKNOWN" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gdb::geometry_type_code_from_wkb(c.wkb), c.code) << c.wkb;
        EXPECT_STREQ(Gdb::geometry_type_code_name(c.code), c.name);
    }
    EXPECT_STREQ(Gdb::geometry_type_code_name(32), "UNKNOWN");
}

TEST(Index_envelope, widened_for_single_precision_storage)
{
    Gdb::Index_envelope exact;
    exact.min_x = exact.min_y = 1;
    exact.max_x = exact.max_y = 2;
    Gdb::widen_envelope_for_float(exact);
    // 1 and 2 are exact as floats, so their rounding error is 0 and the smallest widening applies,
    // here 2^-22 on each side.
    const double floor_step = std::ldexp(1.0, -22);
    EXPECT_EQ(exact.min_x, 1 - floor_step);
    EXPECT_EQ(exact.max_y, 2 + floor_step);

    Gdb::Index_envelope rounded;
    rounded.min_x = rounded.min_y = 0;
    rounded.max_x = rounded.max_y = 1e9 + 0.3;
    Gdb::widen_envelope_for_float(rounded);
    // Floats near 1e9 are 64 apart, so 1e9 + 0.3 is stored as 1e9 and the error is about 0.3.
    // Twice the largest error moves every side, even min_x, whose own 0 is exact.
    const double error = std::fabs(1e9 + 0.3 - static_cast<double>(static_cast<float>(1e9 + 0.3)));
    EXPECT_EQ(rounded.max_x, 1e9 + 0.3 + 2 * error);
    EXPECT_EQ(rounded.min_x, -2 * error);
}

TEST(Engine_error_text, texts_and_codes_without_one)
{
    std::string text;
    EXPECT_EQ(Gdb::engine_error_text(-27, &text), 0);
    EXPECT_EQ(text, "Invalid shape");
    EXPECT_EQ(Gdb::engine_error_text(-29, &text), 0);
    EXPECT_EQ(text, "Invalid entity type");
    EXPECT_EQ(Gdb::engine_error_text(-255, &text), 0);
    EXPECT_EQ(text, "Spatial reference entry does not exist");
    EXPECT_EQ(Gdb::engine_error_text(0, &text), 0);
    EXPECT_EQ(text, "Success");
    EXPECT_EQ(Gdb::engine_error_text(-255, nullptr), -65);
    text = "kept";
    // A code without a text, negative or positive, gives -66 and must leave the caller's string
    // alone; a missing string for a known code gives -65.
    EXPECT_EQ(Gdb::engine_error_text(-2000, &text), -66);
    EXPECT_EQ(Gdb::engine_error_text(5, &text), -66);
    EXPECT_EQ(text, "kept");
}

} // namespace blob_readers_test
