/*
 * Reads spatial-type blobs: a fixed header, then varints for a stored envelope (more than ten
 * points), a part list (some entities), an 8-byte coordinate header and the coordinates as
 * differences. Varint_reader carries the position through these sections, which must be read in
 * that order, and after a failed read all later ones fail too. The envelope function uses the
 * stored box or scans the vertices, then scales by the spatial reference. The validity check tests
 * the structure without decoding coordinates.
 */
#include "geodatabase/sql/st_blob.h"

#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/Spatial_reference_record.h"
#include "geodatabase/sql/engine_error_text.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::size_t coordinate_header_size = 8;
constexpr int max_varint_bytes = 10;
// The running coordinates that separate parts in the stream; never a vertex.
constexpr std::int64_t separator_x = -1;
constexpr std::int64_t separator_y = 0;

// Put together byte by byte, so neither alignment nor the machine's byte order matters.
std::int32_t read_int32_le(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Bit 0x40 moves the low six bits up by 256: 66 (0x42) gives 2 + 256 = 258, while 8 stays 8.
int entity_of(std::uint8_t e)
{
    const int d = e >= 100 ? e - 100 : e;
    int entity = (e & 0x40) ? (d & 0x3F) + 256 : d;
    if (e >= 100)
        entity += 1000;
    return entity;
}

// Entity 257 is not among them, so no part list is looked for in its blobs.
bool has_part_list(int entity)
{
    return entity == 258 || entity == 260 || entity == 264;
}

// A cursor over the varints of one blob.
class Varint_reader
{
public:
    Varint_reader(const std::uint8_t* position, const std::uint8_t* end)
        : position_(position)
        , end_(end)
    { }

    bool read(std::int64_t& value)
    {
        if (position_ != nullptr)
            position_ = decode_st_varint(position_, end_, value);
        return position_ != nullptr;
    }
    const std::uint8_t* position() const { return position_; }
    // A position past the end counts as a failed read. The end itself is accepted, and the next
    // read fails there.
    void skip_to(const std::uint8_t* position) { position_ = position <= end_ ? position : nullptr; }

private:
    const std::uint8_t* position_;
    const std::uint8_t* end_;
};

// Reads the four envelope varints of a blob with more than ten points.
bool read_stored_envelope(Varint_reader& reader, std::int64_t box[4])
{
    for (int i = 0; i < 4; ++i)
        if (!reader.read(box[i]))
            return false;
    return true;
}

// Reads the part count and part values; checks them when asked.
bool skip_part_list(Varint_reader& reader, int entity, std::int32_t point_count, bool check)
{
    std::int64_t count = 0;
    if (!reader.read(count) || (check && count < 1))
        return false;
    // The least number of points a part may have, applied only when checking.
    const std::int64_t minimum = entity == 264 ? 5 : 3;
    std::int64_t total = 0;
    // A huge count cannot keep this running, as each part takes at least one byte and the reads
    // fail at the blob's end.
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t part = 0;
        if (!reader.read(part))
            return false;
        // The part is measured against the points left before it is added:
        // a value near 2^63 must not run the sum over.
        if (check) {
            // A part must be smaller than what is left. With 12 points, parts of 5 and 6 pass (5 <
            // 12, 6 < 7), but 5 and 7 fail because 7 >= 7.
            if (part < minimum || part >= point_count - total)
                return false;
            total += part;
        }
    }
    return true;
}

// Entity, point count and type code must fit together: entity 8 with 4 points and code 16 passes,
// with 3 points it fails. Entities not listed are refused.
bool entity_agrees(int entity, std::int32_t points, int type_code)
{
    const auto code_in = [type_code](int first, int last) { return type_code >= first && type_code <= last; };
    const bool lines = code_in(12, 15) || code_in(20, 23);
    const bool areas = code_in(16, 19) || code_in(24, 27);
    switch (entity) {
    case 0:
        return points == 0;
    case 1:
        return points == 1 && code_in(4, 11);
    case 2:
    case 4:
        return points > 1 && lines;
    case 8:
        return points > 3 && areas;
    case 257:
        return points >= 1 && code_in(8, 11);
    case 258:
    case 260:
        return points > 1 && code_in(20, 23);
    case 264:
        return points > 3 && code_in(24, 27);
    default:
        return false;
    }
}

} // namespace

// Takes no length, so the caller must have made sure of ten bytes. On a wrong first byte the
// header is left as it was.
int read_st_header(const std::uint8_t* blob, St_header& header)
{
    if (blob[0] != st_blob_magic)
        return engine_invalid_shape;
    // Three bytes give an srid from 0 to 16777215, never a negative one.
    header.srid = static_cast<std::int32_t>(blob[1] | blob[2] << 8 | blob[3] << 16);
    header.point_count = read_int32_le(blob + 4);
    header.type_code = blob[8];
    header.entity = entity_of(blob[9]);
    return 0;
}

// The first byte holds a continuation bit, a sign bit and six value bits; later bytes hold seven
// value bits, lowest first. So 0x81 0x02 is 1 + (2 << 6) = 129, and 0xC1 0x02 is -129. On failure
// the answer is null and value is untouched.
const std::uint8_t* decode_st_varint(const std::uint8_t* position, const std::uint8_t* end, std::int64_t& value)
{
    if (position >= end)
        return nullptr;
    std::uint8_t byte = *position++;
    const bool negative = (byte & 0x40) != 0;
    std::uint64_t magnitude = byte & 0x3F;
    int shift = 6;
    for (int count = 1; byte & 0x80; ++count) {
        if (count == max_varint_bytes || position >= end)
            return nullptr;
        byte = *position++;
        // The tenth byte's high bits fall off a 64-bit value; the shift stays
        // below 64.
        magnitude |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        shift += 7;
    }
    // Negated while unsigned, where the result is defined for every magnitude.
    value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return position;
}

int st_blob_envelope(
    const std::uint8_t* blob, std::size_t length, const Spatial_reference_record& reference, Index_envelope& envelope)
{
    // Emptied first, so a failure does not leave the caller's earlier box in place.
    envelope.set_empty();
    if (length < st_header_size)
        return engine_operation_failed;
    St_header header;
    if (const int status = read_st_header(blob, header); status != 0)
        return status;
    const std::uint8_t* end = blob + length;
    Varint_reader reader(blob + st_header_size, end);
    std::int64_t box[4] = {}; // min x, min y, max x, max y
    if (header.point_count > 10) {
        if (!read_stored_envelope(reader, box))
            return engine_invalid_shape;
    } else if (header.point_count < 1 || header.entity == 0) {
        // A shape without points is no error: it succeeds with the empty envelope.
        return 0;
    } else {
        if (has_part_list(header.entity) && !skip_part_list(reader, header.entity, header.point_count, false))
            return engine_invalid_shape;
        if (reader.position() == nullptr
            || end - reader.position() < static_cast<std::ptrdiff_t>(coordinate_header_size))
            return engine_invalid_shape;
        reader.skip_to(reader.position() + coordinate_header_size);
        std::int64_t x = 0;
        std::int64_t y = 0;
        if (!reader.read(x) || !reader.read(y))
            return engine_invalid_shape;
        // The first pair is absolute and starts the box; later pairs are differences. From (10,
        // 20) a step of (3, -5) leads to (13, 15), and the box becomes 10, 15, 13, 20.
        box[0] = box[2] = x;
        box[1] = box[3] = y;
        for (std::int32_t i = 1; i < header.point_count; ++i) {
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            if (!reader.read(dx) || !reader.read(dy))
                return engine_invalid_shape;
            // Wrapping sums: the blob is outside input.
            x = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(dx));
            y = static_cast<std::int64_t>(static_cast<std::uint64_t>(y) + static_cast<std::uint64_t>(dy));
            // The separator is kept out of the box but stays in the running sums, so the next
            // difference counts from (-1, 0).
            if (x == separator_x && y == separator_y)
                continue;
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    }
    // Grid integers become coordinates: 2500 with xy_units 1000 and false_x 10 gives 2.5 + 10 =
    // 12.5.
    envelope.min_x = static_cast<double>(box[0]) / reference.xy_units + reference.false_x;
    envelope.min_y = static_cast<double>(box[1]) / reference.xy_units + reference.false_y;
    envelope.max_x = static_cast<double>(box[2]) / reference.xy_units + reference.false_x;
    envelope.max_y = static_cast<double>(box[3]) / reference.xy_units + reference.false_y;
    return 0;
}

bool st_blob_is_valid(const std::uint8_t* blob, std::size_t length)
{
    St_header header;
    if (length < st_blob_minimum_size || read_st_header(blob, header) != 0)
        return false;
    const std::uint8_t* end = blob + length;
    Varint_reader reader(blob + st_header_size, end);
    if (header.point_count > 10) {
        std::int64_t box[4] = {};
        if (!read_stored_envelope(reader, box) || box[0] > box[2] || box[1] > box[3])
            return false;
    }
    if (has_part_list(header.entity) && !skip_part_list(reader, header.entity, header.point_count, true))
        return false;
    if (!entity_agrees(header.entity, header.point_count, header.type_code))
        return false;
    // Noted before the length is read, because the 8 bytes of the coordinate header include that
    // varint.
    const std::uint8_t* coordinate_header = reader.position();
    std::int64_t stream_length = 0;
    if (coordinate_header == nullptr || !reader.read(stream_length) || stream_length < 0)
        return false;
    const auto offset = static_cast<std::uint64_t>(coordinate_header - blob);
    // The stream must end exactly at the blob's end: a coordinate header at offset 20 with a
    // stream of 30 bytes needs a length of 58.
    return offset + coordinate_header_size + static_cast<std::uint64_t>(stream_length) == length;
}

} // namespace Vexa_runtimecore::Geodatabase
