#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The GeoPackage binary geometry: "GP", version 0, flags, the SRID and an
// optional envelope in front of the WKB (read by read_gpkg_header of the
// spatial SQL package). Written little-endian with an
// envelope (minx, maxx, miny, maxy) exactly when the WKB is longer than
// 160 bytes, so points and short lines keep the 8-byte header.
struct Geopackage_envelope
{
    double xmin;
    double xmax;
    double ymin;
    double ymax;
};

inline constexpr std::size_t geopackage_envelope_threshold = 160;

// The header's size in front of a WKB of wkb_size bytes: 8, or 40 with the
// envelope.
std::size_t geopackage_header_size(std::size_t wkb_size);

// A zero-filled blob for a WKB of wkb_size bytes with its header written:
// the WKB is written in place from geopackage_header_size(wkb_size) on, so
// it is not copied on its way into the blob.
std::vector<std::uint8_t> make_geopackage_blob(
    std::size_t wkb_size, std::int32_t srid, const Geopackage_envelope& envelope, bool is_empty);

} // namespace Vexa_runtimecore::Geodatabase
