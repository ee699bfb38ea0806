/*
 * Builds the header that precedes the WKB in a GeoPackage geometry and leaves room for the WKB
 * behind it. The size function and the blob builder apply the same threshold, so a caller can ask
 * where the WKB starts and write it there.
 */
#include "geodatabase/sqlite/geopackage_blob.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::size_t header_size = 8;
constexpr std::uint8_t little_endian_flag = 0x01;
constexpr std::uint8_t envelope_xy_flag = 0x02;
constexpr std::uint8_t empty_flag = 0x10;
// Byte sizes by envelope kind; entry 1 holds four doubles, which makes the longer header 8 + 32 =
// 40 bytes.
constexpr std::size_t envelope_sizes[] = { 0, 32, 48, 48, 64 };

void put_le(std::uint8_t* out, std::uint64_t bits, int bytes)
{
    // Shifting gives the same order on any host: 4326, or 0x10E6, is written as E6 10 00 00.
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void put_double_le(std::uint8_t* out, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put_le(out, bits, 8);
}

} // namespace

std::size_t geopackage_header_size(std::size_t wkb_size)
{
    return header_size + (wkb_size > geopackage_envelope_threshold ? envelope_sizes[1] : 0);
}

std::vector<std::uint8_t> make_geopackage_blob(
    std::size_t wkb_size, std::int32_t srid, const Geopackage_envelope& envelope, bool is_empty)
{
    const bool with_envelope = wkb_size > geopackage_envelope_threshold;
    std::vector<std::uint8_t> blob(geopackage_header_size(wkb_size) + wkb_size, 0);
    blob[0] = 'G';
    blob[1] = 'P';
    blob[2] = 0;
    blob[3] = static_cast<std::uint8_t>(
        little_endian_flag | (with_envelope ? envelope_xy_flag : 0) | (is_empty ? empty_flag : 0));
    put_le(&blob[4], static_cast<std::uint32_t>(srid), 4);
    // The doubles fill bytes 8 to 39, right up to the WKB at 40.
    if (with_envelope) {
        put_double_le(&blob[8], envelope.xmin);
        put_double_le(&blob[16], envelope.xmax);
        put_double_le(&blob[24], envelope.ymin);
        put_double_le(&blob[32], envelope.ymax);
    }
    return blob;
}

} // namespace Vexa_runtimecore::Geodatabase
