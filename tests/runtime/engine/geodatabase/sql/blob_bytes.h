#pragma once

// Handmade geometry blobs for the readers' tests and fuzz seeds.

#include <cstdint>
#include <cstring>
#include <vector>

namespace sql_test {

using Bytes = std::vector<std::uint8_t>;

// One spatial-type varint: sign and six bits, then seven bits a byte.
inline void put_st_varint(Bytes& out, std::int64_t value)
{
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint8_t first = static_cast<std::uint8_t>((magnitude & 0x3F) | (value < 0 ? 0x40 : 0));
    magnitude >>= 6;
    out.push_back(static_cast<std::uint8_t>(first | (magnitude ? 0x80 : 0)));
    while (magnitude) {
        const auto group = static_cast<std::uint8_t>(magnitude & 0x7F);
        magnitude >>= 7;
        out.push_back(static_cast<std::uint8_t>(group | (magnitude ? 0x80 : 0)));
    }
}

// The ten header bytes of a spatial-type blob.
inline Bytes st_header(std::uint32_t srid, std::int32_t points, std::uint8_t type_code, std::uint8_t entity)
{
    Bytes out { 100, static_cast<std::uint8_t>(srid), static_cast<std::uint8_t>(srid >> 8),
        static_cast<std::uint8_t>(srid >> 16) };
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(points) >> (8 * i)));
    out.push_back(type_code);
    out.push_back(entity);
    return out;
}

// A spatial-type blob of a point or a line of stored integer coordinates:
// the 8-byte coordinate header, then the first point and the differences.
inline Bytes st_line(std::uint32_t srid, const std::vector<std::pair<std::int64_t, std::int64_t>>& points)
{
    const bool point = points.size() == 1;
    Bytes out = st_header(srid, static_cast<std::int32_t>(points.size()), point ? 4 : 12, point ? 1 : 2);
    Bytes stream;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const auto& [px, py] : points) {
        put_st_varint(stream, px - x);
        put_st_varint(stream, py - y);
        x = px;
        y = py;
    }
    Bytes coordinate_header;
    put_st_varint(coordinate_header, static_cast<std::int64_t>(stream.size()));
    coordinate_header.resize(8, 0);
    out.insert(out.end(), coordinate_header.begin(), coordinate_header.end());
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

inline void put_uint32(Bytes& out, std::uint32_t value, bool little_endian)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (little_endian ? 8 * i : 8 * (3 - i))));
}

inline void put_double(Bytes& out, double value, bool little_endian)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (little_endian ? 8 * i : 8 * (7 - i))));
}

// A little-endian WKB point.
inline Bytes wkb_point(double x, double y)
{
    Bytes out { 1 };
    put_uint32(out, 1, true);
    put_double(out, x, true);
    put_double(out, y, true);
    return out;
}

// A GeoPackage blob: flags as given, srs_id and envelope (when the flags'
// envelope code is 1) in the flags' byte order, then the WKB.
inline Bytes gpkg_blob(std::uint8_t flags, std::int32_t srs_id, const Bytes& wkb, const double envelope[4] = nullptr)
{
    const bool little_endian = flags & 1;
    Bytes out { 'G', 'P', 0, flags };
    put_uint32(out, static_cast<std::uint32_t>(srs_id), little_endian);
    if (envelope != nullptr)
        for (int i = 0; i < 4; ++i)
            put_double(out, envelope[i], little_endian);
    out.insert(out.end(), wkb.begin(), wkb.end());
    return out;
}

} // namespace sql_test
