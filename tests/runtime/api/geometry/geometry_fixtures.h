/*
 * Builds small polygons, lines and multipoints from lists of x, y pairs, in reference 4326 unless
 * the caller names another.
 */
#pragma once

// Small geometries the geometry engine's tests build their cases from.

#include "geometry/MultiPoint.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Polyline.h"
#include "geometry/SpatialReference.h"

#include <utility>
#include <vector>

namespace geometry_fixtures {

using VexaRuntimeQt::MultiPoint;
using VexaRuntimeQt::Point;
using VexaRuntimeQt::Polygon;
using VexaRuntimeQt::Polyline;
using VexaRuntimeQt::SpatialReference;

using XY = std::pair<double, double>;

// The ring needs at least one vertex, as front() of an empty vector is undefined. Its first vertex
// is not repeated at the end.
inline Polygon polygon(const std::vector<XY>& ring, const SpatialReference& sr = SpatialReference(4326))
{
    Polygon p;
    p.setSpatialReference(sr);
    p.startPath(ring.front().first, ring.front().second);
    for (std::size_t i = 1; i < ring.size(); ++i)
        p.lineTo(ring[i].first, ring[i].second);
    return p;
}

// The corners run clockwise from the lower left: square(0, 0, 10) gives (0, 0), (0, 10), (10, 10),
// (10, 0).
inline Polygon square(double x, double y, double size, const SpatialReference& sr = SpatialReference(4326))
{
    return polygon({ { x, y }, { x, y + size }, { x + size, y + size }, { x + size, y } }, sr);
}

// Needs a first vertex, as polygon does.
inline Polyline polyline(const std::vector<XY>& path, const SpatialReference& sr = SpatialReference(4326))
{
    Polyline l;
    l.setSpatialReference(sr);
    l.startPath(path.front().first, path.front().second);
    for (std::size_t i = 1; i < path.size(); ++i)
        l.lineTo(path[i].first, path[i].second);
    return l;
}

// Accepts an empty list, which leaves no points but still sets the reference.
inline MultiPoint multipoint(const std::vector<XY>& points, const SpatialReference& sr = SpatialReference(4326))
{
    MultiPoint m;
    m.setSpatialReference(sr);
    for (const XY& xy : points)
        m.add(xy.first, xy.second);
    return m;
}

} // namespace geometry_fixtures
