#pragma once

#include <geos_c.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// GEOS's WKT and ISO WKB readers and writers, the oracle of the format tests
// (libgeos-dev, linked into those tests only). Texts are written with Z
// where a geometry has it and with GEOS's full precision.
class Geos_formats
{
public:
    using Owned = std::unique_ptr<GEOSGeometry, std::function<void(GEOSGeometry*)>>;

    Geos_formats();
    ~Geos_formats();
    Geos_formats(const Geos_formats&) = delete;
    Geos_formats& operator=(const Geos_formats&) = delete;

    // Null where GEOS refuses the input.
    Owned read_wkt(const std::string& text) const;
    Owned read_wkb(const std::vector<std::uint8_t>& data) const;
    Owned read_hex(const std::string& text) const;

    std::string write_wkt(const GEOSGeometry* g) const;
    std::vector<std::uint8_t> write_wkb(const GEOSGeometry* g, bool little_endian) const;

    // The geometry less its empty elements and empty polygon rings, which
    // the engine does not keep (the first ring with points is a polygon's
    // shell).
    Owned without_empty_parts(const GEOSGeometry* g) const;

    // Normalized, equal at tolerance 0, and equal in Z too (their normalized
    // WKB compared byte for byte); rings of no area, which normalizing cannot
    // orient, in either direction.
    bool same(const GEOSGeometry* a, const GEOSGeometry* b) const;

    GEOSContextHandle_t handle;

private:
    Owned own(GEOSGeometry* g) const;
    GEOSGeometry* polygon_without_empty_rings(const GEOSGeometry* polygon) const;
    bool same_normalized(const GEOSGeometry* a, const GEOSGeometry* b) const;

    GEOSWKTReader* wkt_reader_;
    GEOSWKTWriter* wkt_writer_;
    GEOSWKBReader* wkb_reader_;
    GEOSWKBWriter* wkb_writer_;
};
