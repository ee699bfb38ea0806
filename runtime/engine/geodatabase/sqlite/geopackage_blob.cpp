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
constexpr std::size_t envelope_sizes[] = { 0, 32, 48, 48, 64 };

void put_le(std::uint8_t* out, std::uint64_t bits, int bytes)
{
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
    if (with_envelope) {
        put_double_le(&blob[8], envelope.xmin);
        put_double_le(&blob[16], envelope.xmax);
        put_double_le(&blob[24], envelope.ymin);
        put_double_le(&blob[32], envelope.ymax);
    }
    return blob;
}

std::size_t geopackage_wkb_offset(const std::uint8_t* blob, std::size_t size, std::int32_t table_srid)
{
    // Stored bytes are outside input: nothing is read before the length
    // that holds it is known to be there.
    if (size < header_size)
        raise<Invalid_shape_type_exception>("Geopackage header is truncated");
    if (blob[0] != 'G' || blob[1] != 'P')
        raise<Invalid_shape_type_exception>("Geopackage header identifier wrong");
    if (blob[2] != 0)
        raise<Invalid_shape_type_exception>("Unknown version of Geopackage");
    const std::uint8_t flags = blob[3];
    std::uint32_t srid_bits = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t byte = blob[4 + i];
        srid_bits |= (flags & little_endian_flag) ? byte << (8 * i) : byte << (8 * (3 - i));
    }
    const auto srid = static_cast<std::int32_t>(srid_bits);
    if (srid != 0 && table_srid != 0 && srid != table_srid)
        raise<Invalid_shape_type_exception>("Geopackage geometry SRID does not match table SRID");
    const unsigned indicator = (flags >> 1) & 0x07;
    if (indicator > 4)
        raise<Invalid_shape_type_exception>("Geopackage header has invalid envelope contents indicator");
    const std::size_t offset = header_size + envelope_sizes[indicator];
    if (size <= offset)
        raise<Invalid_shape_type_exception>("Geopackage geometry has no WKB after its header");
    return offset;
}

} // namespace Vexa_runtimecore::Geodatabase
