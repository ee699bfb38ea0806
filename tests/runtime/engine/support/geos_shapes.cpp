/*
 * Converts the engine's geometries to GEOS ones in the caller's context. to_geos() chooses by
 * type; paths become coordinate sequences in path_sequence(), then lines or rings, then one
 * collection. Each of these GEOS constructors takes over the pieces it is given, so the caller
 * owns and destroys just the final geometry. read_pair() goes the other way, from a sequence to
 * plain numbers.
 */
#include "support/geos_shapes.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <vector>

namespace Vexa_runtimecore::Geometry::Testing {

namespace {

GEOSCoordSequence* path_sequence(GEOSContextHandle_t context, const Multi_path& multipath, int path, bool close)
{
    const int start = multipath.get_path_start(path);
    const int size = multipath.get_path_size(path);
    // A closed path gets one coordinate more, as the start vertex is written again at the end: 4
    // vertices give 5 coordinates. GEOS accepts a linear ring only when its first and last points
    // are equal.
    const unsigned count = unsigned(size) + (close ? 1u : 0u);
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, count, 2);
    for (int i = 0; i < size; ++i) {
        const Point_2D xy = multipath.get_xy(start + i);
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), xy.x, xy.y);
    }
    if (close) {
        const Point_2D xy = multipath.get_xy(start);
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(size), xy.x, xy.y);
    }
    return sequence;
}

GEOSGeometry* collection(GEOSContextHandle_t context, int type, std::vector<GEOSGeometry*>& parts)
{
    return GEOSGeom_createCollection_r(context, type, parts.data(), unsigned(parts.size()));
}

GEOSGeometry* polygons(GEOSContextHandle_t context, const Multi_path& multipath)
{
    std::vector<GEOSGeometry*> made;
    const int paths = multipath.get_path_count();
    // The first ring is taken as a shell, and its sign marks the other shells, so either
    // orientation works. This relies on holes following their shell: areas 9, -1, 4 give two
    // polygons, the first with one hole.
    const bool first_positive = paths > 0 && multipath.calculate_ring_area_2D(0) > 0;
    for (int p = 0; p < paths;) {
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(context, path_sequence(context, multipath, p, true));
        std::vector<GEOSGeometry*> holes;
        // Steps past the shell, then collects rings of the opposite sign; it stops at the next
        // shell, where the outer loop goes on.
        for (++p; p < paths && (multipath.calculate_ring_area_2D(p) > 0) != first_positive; ++p)
            holes.push_back(GEOSGeom_createLinearRing_r(context, path_sequence(context, multipath, p, true)));
        made.push_back(GEOSGeom_createPolygon_r(context, shell, holes.data(), unsigned(holes.size())));
    }
    return collection(context, GEOS_MULTIPOLYGON, made);
}

} // namespace

GEOSGeometry* to_geos_lines(GEOSContextHandle_t context, const Geometry& geometry)
{
    // The cast is unchecked: the geometry must be a polyline or a polygon.
    const auto& multipath = static_cast<const Multi_path&>(geometry);
    // Polygon rings are always closed, while a polyline's path is closed only when its flag says
    // so.
    const bool polygon = geometry.get_type() == Geometry_type::Polygon;
    std::vector<GEOSGeometry*> lines;
    for (int p = 0; p < multipath.get_path_count(); ++p)
        lines.push_back(GEOSGeom_createLineString_r(
            context, path_sequence(context, multipath, p, polygon || multipath.has_closed_flag(p))));
    return collection(context, GEOS_MULTILINESTRING, lines);
}

GEOSGeometry* to_geos(GEOSContextHandle_t context, const Geometry& geometry)
{
    // Handled before the type is looked at, so an empty geometry of whatever type becomes an empty
    // collection and the cases below have coordinates to read.
    if (geometry.is_empty())
        return GEOSGeom_createEmptyCollection_r(context, GEOS_GEOMETRYCOLLECTION);
    switch (geometry.get_type()) {
    case Geometry_type::Point: {
        const Point_2D& xy = static_cast<const Point&>(geometry).get_xy();
        return GEOSGeom_createPointFromXY_r(context, xy.x, xy.y);
    }
    case Geometry_type::Multi_point: {
        const auto& points = static_cast<const Multi_vertex_geometry&>(geometry);
        std::vector<GEOSGeometry*> made;
        for (int i = 0; i < points.get_point_count(); ++i) {
            const Point_2D xy = points.get_xy(i);
            made.push_back(GEOSGeom_createPointFromXY_r(context, xy.x, xy.y));
        }
        return collection(context, GEOS_MULTIPOINT, made);
    }
    case Geometry_type::Polyline:
        return to_geos_lines(context, geometry);
    case Geometry_type::Polygon:
        return polygons(context, static_cast<const Multi_path&>(geometry));
    case Geometry_type::Envelope: {
        Envelope_2D e;
        geometry.query_envelope_2D(e);
        return GEOSGeom_createRectangle_r(context, e.xmin, e.ymin, e.xmax, e.ymax);
    }
    // Other types give null, which the caller has to expect.
    default:
        return nullptr;
    }
}

// Reads the first two points, so the sequence must hold at least two, and destroys it: the caller
// must not use it again.
Geos_point_pair read_pair(GEOSContextHandle_t context, GEOSCoordSequence* sequence)
{
    Geos_point_pair pair {};
    GEOSCoordSeq_getXY_r(context, sequence, 0, &pair.x1, &pair.y1);
    GEOSCoordSeq_getXY_r(context, sequence, 1, &pair.x2, &pair.y2);
    GEOSCoordSeq_destroy_r(context, sequence);
    return pair;
}

} // namespace Vexa_runtimecore::Geometry::Testing
