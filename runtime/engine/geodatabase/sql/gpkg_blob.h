#pragma once

#include "geodatabase/sql/Index_envelope.h"

#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The GeoPackage geometry blob: "GP", version 0, flags (bit 0 the header's
// byte order, bits 1-3 the envelope code, bit 4 empty, bit 5 extended), the
// srs_id and an envelope of 0, 4, 6, 6 or 8 doubles, then ISO WKB.
inline constexpr std::size_t gpkg_blob_minimum_size = 17;
inline constexpr std::uint8_t gpkg_flag_little_endian = 0x01;
inline constexpr std::uint8_t gpkg_flag_empty = 0x10;
inline constexpr std::uint8_t gpkg_flag_extended = 0x20;

struct Gpkg_header
{
    int version = 0;
    std::uint8_t flags = 0;
    bool is_empty = false;
    std::int32_t srs_id = 0;
    // From the header's envelope; empty when it has none.
    Index_envelope envelope;
    bool has_envelope = false;
    // Where the WKB starts, its byte order byte (1 little-endian) and type.
    std::size_t header_length = 0;
    bool wkb_little_endian = true;
    std::uint32_t wkb_type = 0;
};

// The header and the WKB's type: 0, -29 for the extended format, -27 for
// anything else that is wrong (a blob of 16 bytes or less, the magic, the
// version, an envelope code above 4, fewer than 9 bytes after the header, a
// byte order byte other than 0 or 1).
int read_gpkg_header(const std::uint8_t* blob, std::size_t length, Gpkg_header& header);

// The byte order byte and type of the WKB geometry at position, with the
// member count (header length 9) of multi types and collections, else count
// 1 and header length 5: 0, or -27 when the 9 (or 5) bytes are not there
// before end or the byte order byte is neither 0 nor 1.
int read_wkb_header(const std::uint8_t* position, const std::uint8_t* end, bool& little_endian, std::uint32_t& type,
    std::uint32_t& count, std::size_t& header_length);

// The value at position in the data's byte order (the host's is little-endian).
std::uint32_t read_wkb_uint32(const std::uint8_t* position, bool little_endian);
double read_wkb_double(const std::uint8_t* position, bool little_endian);

// 1 for a blob a GeoPackage may hold (also its srs_id at least -1 and an ISO
// WKB type of a point, line, polygon, their multi forms or a collection).
int gpkg_blob_is_valid(const std::uint8_t* blob, std::size_t length);

// The blob's 2D envelope: empty for a blob flagged empty, the header's when
// it has one, else that of the WKB (-1 when the WKB cannot be read); the
// header's own statuses otherwise.
int gpkg_blob_envelope(const std::uint8_t* blob, std::size_t length, Index_envelope& envelope);

} // namespace Vexa_runtimecore::Geodatabase
