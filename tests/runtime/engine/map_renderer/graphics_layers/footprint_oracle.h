#pragma once

// GEOS as the oracle of footprint hit tests: a symbol of half size h
// (pixels) drawn on a geometry meets a tap ring when the ring touches the
// geometry or lies closer to it than h. Decisions within 1.5 pixels of that
// edge are left to anti-aliasing and flattening. Geometries and rings in
// pixels of a square view, y up.

#include "geometry/base/Point_2D.h"
#include "map_renderer/graphics_layers/Hit_testable.h"

#include <geos_c.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace footprint_oracle {

class Geos
{
public:
    Geos() { m_context = GEOS_init_r(); }
    ~Geos() { GEOS_finish_r(m_context); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // None when the symbol's edge passes within 1.5 pixels of the ring.
    std::optional<bool> meets(const std::string& geometry_wkt, const std::string& ring_wkt, double half,
        double* distance_out = nullptr) const
    {
        GEOSGeometry* geometry = read(geometry_wkt);
        GEOSGeometry* ring = read(ring_wkt);
        double distance = 0;
        GEOSDistance_r(m_context, geometry, ring, &distance);
        const bool inside = GEOSIntersects_r(m_context, geometry, ring) == 1;
        GEOSGeom_destroy_r(m_context, geometry);
        GEOSGeom_destroy_r(m_context, ring);
        if (distance_out)
            *distance_out = distance;
        if (!inside && std::abs(distance - half) < 1.5)
            return std::nullopt;
        return inside || distance < half;
    }

private:
    GEOSGeometry* read(const std::string& wkt) const
    {
        GEOSWKTReader* reader = GEOSWKTReader_create_r(m_context);
        GEOSGeometry* geometry = GEOSWKTReader_read_r(m_context, reader, wkt.c_str());
        GEOSWKTReader_destroy_r(m_context, reader);
        return geometry;
    }

    GEOSContextHandle_t m_context;
};

// One vertex: a point; more: a line; polygon: a ring of the vertices.
inline std::string wkt_of(const std::vector<Vexa_runtimecore::Geometry::Point_2D>& vertices, bool polygon = false)
{
    std::ostringstream text;
    text.precision(17);
    if (polygon) {
        text << "POLYGON((";
        for (std::size_t i = 0; i <= vertices.size(); ++i)
            text << (i ? "," : "") << vertices[i % vertices.size()].x << " " << vertices[i % vertices.size()].y;
        text << "))";
    } else if (vertices.size() == 1) {
        text << "POINT(" << vertices[0].x << " " << vertices[0].y << ")";
    } else {
        text << "LINESTRING(";
        for (std::size_t i = 0; i < vertices.size(); ++i)
            text << (i ? "," : "") << vertices[i].x << " " << vertices[i].y;
        text << ")";
    }
    return text.str();
}

// A hit ring given in screen pixels (y down) of a view `side` pixels high.
inline std::string wkt_of_ring(const Vexa_runtimecore::Map_renderer::Hit_query& ring, int side)
{
    std::ostringstream text;
    text.precision(17);
    text << "POLYGON((";
    for (std::size_t i = 0; i < ring.size(); ++i)
        text << (i ? "," : "") << ring[i].x << " " << side - ring[i].y;
    text << "))";
    return text.str();
}

} // namespace footprint_oracle
