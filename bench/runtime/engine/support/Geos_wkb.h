#pragma once

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdint>
#include <vector>

// GEOS's ISO WKB reader and writer, Z kept, in a context of their own: the
// peer side of the record-format benchmarks.
class Geos_wkb
{
public:
    Geos_wkb()
        : handle_(GEOS_init_r())
        , reader_(GEOSWKBReader_create_r(handle_))
        , writer_(GEOSWKBWriter_create_r(handle_))
    {
        GEOSWKBWriter_setFlavor_r(handle_, writer_, GEOS_WKB_ISO);
        GEOSWKBWriter_setOutputDimension_r(handle_, writer_, 3);
    }
    ~Geos_wkb()
    {
        GEOSWKBWriter_destroy_r(handle_, writer_);
        GEOSWKBReader_destroy_r(handle_, reader_);
        GEOS_finish_r(handle_);
    }
    Geos_wkb(const Geos_wkb&) = delete;
    Geos_wkb& operator=(const Geos_wkb&) = delete;

    GEOSContextHandle_t handle() const { return handle_; }

    GEOSGeometry* read(const std::vector<std::uint8_t>& bytes) const
    {
        return GEOSWKBReader_read_r(handle_, reader_, bytes.data(), bytes.size());
    }

    void destroy(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(handle_, geometry); }

    // Reads and drops every record: one pass of a timed read loop.
    template <typename Records>
    void read_each(const Records& records) const
    {
        for (const auto& bytes : records)
            destroy(read(bytes));
    }

    // Writes every geometry's WKB and frees it: one pass of a timed write loop.
    void write_each(const std::vector<GEOSGeometry*>& geometries) const
    {
        for (const GEOSGeometry* g : geometries) {
            std::size_t size = 0;
            unsigned char* bytes = GEOSWKBWriter_write_r(handle_, writer_, g, &size);
            benchmark::DoNotOptimize(bytes);
            GEOSFree_r(handle_, bytes);
        }
    }

private:
    GEOSContextHandle_t handle_;
    GEOSWKBReader* reader_;
    GEOSWKBWriter* writer_;
};
