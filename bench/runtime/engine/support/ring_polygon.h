#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Polygon.h"

#include <geos_c.h>

#include <memory>
#include <vector>

// Rings, each given without its closing vertex, as a polygon of the engine
// and as a GEOS polygon (which repeats the first vertex at the end), so both
// sides of a benchmark start from the same coordinates. The first ring is the
// shell, the others its holes.
using Ring_2D = std::vector<Vexa_runtimecore::Geometry::Point_2D>;

inline std::shared_ptr<Vexa_runtimecore::Geometry::Polygon> engine_polygon(const std::vector<Ring_2D>& rings)
{
    auto polygon = std::make_shared<Vexa_runtimecore::Geometry::Polygon>();
    for (const Ring_2D& ring : rings) {
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
    }
    return polygon;
}

inline std::shared_ptr<Vexa_runtimecore::Geometry::Polygon> engine_polygon(const Ring_2D& ring)
{
    return engine_polygon(std::vector<Ring_2D> { ring });
}

inline GEOSGeometry* geos_ring(GEOSContextHandle_t context, const Ring_2D& ring)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        const auto& p = ring[i % ring.size()];
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), p.x, p.y);
    }
    return GEOSGeom_createLinearRing_r(context, sequence);
}

inline GEOSGeometry* geos_polygon(GEOSContextHandle_t context, const std::vector<Ring_2D>& rings)
{
    std::vector<GEOSGeometry*> holes;
    for (std::size_t i = 1; i < rings.size(); ++i)
        holes.push_back(geos_ring(context, rings[i]));
    return GEOSGeom_createPolygon_r(context, geos_ring(context, rings[0]), holes.data(), unsigned(holes.size()));
}

inline GEOSGeometry* geos_polygon(GEOSContextHandle_t context, const Ring_2D& ring)
{
    return geos_polygon(context, std::vector<Ring_2D> { ring });
}
