#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

struct Index_envelope;
struct Spatial_reference_record;

// The spatial-type blob: magic 100, a 24-bit srid, the point count, the
// geometry type code and the entity byte, then varints (the envelope when
// there are more than ten points, the part list of multipart lines and
// areas, an 8-byte coordinate header whose first varint is the length of the
// coordinate stream, and the stream of first point and differences).
inline constexpr std::uint8_t st_blob_magic = 100;
inline constexpr std::size_t st_header_size = 10;
// The shortest blob the spatial-type tables accept.
inline constexpr std::size_t st_blob_minimum_size = 18;

// Entities: 0 nil, 1 point, 2 line, 4 simple line, 8 area, and with 256 added
// their multipart forms; 1000 more for entity bytes from 100 on.
struct St_header
{
    std::int32_t srid = 0;
    std::int32_t point_count = 0;
    int type_code = 0;
    int entity = 0;
};

// The first ten bytes; -27 when the magic is wrong. The caller makes sure
// ten bytes are there.
int read_st_header(const std::uint8_t* blob, St_header& header);

// One varint from position, read no further than end and at most ten bytes
// long (a longer one cannot be a 64-bit value): the position after it, or
// null when the varint is cut off or too long.
const std::uint8_t* decode_st_varint(const std::uint8_t* position, const std::uint8_t* end, std::int64_t& value);

// The blob's 2D envelope through the reference's false origin and units:
// 0, -1 for a blob shorter than its header, -27 for a wrong magic or a
// varint that runs past the blob (no byte after the blob is read).
int st_blob_envelope(
    const std::uint8_t* blob, std::size_t length, const Spatial_reference_record& reference, Index_envelope& envelope);

// The structural checks of a stored spatial-type blob: the length, magic,
// envelope order, part values and counts, the entity against the point count
// and type code, and the length against the coordinate stream's.
bool st_blob_is_valid(const std::uint8_t* blob, std::size_t length);

} // namespace Vexa_runtimecore::Geodatabase
