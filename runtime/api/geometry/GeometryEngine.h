#pragma once

#include "geometry/Envelope.h"
#include "geometry/GeodesicDistanceResult.h"
#include "geometry/GeodesicEllipseParameters.h"
#include "geometry/GeodesicSectorParameters.h"
#include "geometry/Geometry.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Proximity2DResult.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class SpatialReference;
class Unit;

// The geometry operations of the public API, each a thin layer over one of
// the engine's operators: relations, planar measures and constructions,
// overlays, projection and proximity, and the measures and constructions on
// the ellipsoid. Results come in the first input's spatial reference.
//
// Nothing here throws. A refused input or an engine failure answers a
// neutral result (false, -1, an empty geometry, result or list) and leaves a
// message for lastError(); the message is kept per thread, so each caller
// reads its own. A success leaves the last message as it is.
//
// Units are any public unit (null where a default is described); their kind
// is checked where the operation needs one kind.
class GeometryEngine
{
public:
    GeometryEngine() = delete;

    // The calling thread's last message; emptied in the same step when asked.
    static QString lastError(bool clear = false);
    static void clearError();

    static bool contains(const Geometry& geometry1, const Geometry& geometry2);
    static bool crosses(const Geometry& geometry1, const Geometry& geometry2);
    static bool disjoint(const Geometry& geometry1, const Geometry& geometry2);
    static bool equals(const Geometry& geometry1, const Geometry& geometry2);
    static bool touches(const Geometry& geometry1, const Geometry& geometry2);
    static bool within(const Geometry& geometry1, const Geometry& geometry2);

    // In the plane, in the units of the data; -1 on failure.
    static double distance(const Geometry& geometry1, const Geometry& geometry2);
    // The distance in `unit` (null: the spatial reference's), converted into
    // the spatial reference's unit when the two are of one kind.
    static Polygon buffer(const Geometry& geometry, double distance, const Unit* unit = nullptr);
    // The geometry itself when it or the envelope is empty.
    static Geometry clip(const Geometry& geometry, const Envelope& envelope);
    // Segments split to at most maxSegmentLength (a NaN splits nothing).
    static Geometry densify(const Geometry& geometry, double maxSegmentLength);
    static Geometry difference(const Geometry& geometry, const Geometry& subtractor);
    static Geometry intersect(const Geometry& geometry, const Geometry& intersector);
    // The union of all.
    static Geometry join(const QList<Geometry>& geometries);
    static Geometry simplify(const Geometry& geometry);
    // Paths moved sideways (square joins) by the distance in `unit` (null:
    // the spatial reference's); the geometry itself for a distance of 0.
    static Geometry offset(const Geometry& geometry, const Unit* unit, double distance);
    // An empty Envelope when the engine has no transformation between the
    // two references.
    static Geometry project(const Geometry& geometry, const SpatialReference& spatialReference);
    // The point (x, y) of WGS 84 (4326) in the spatial reference.
    static Point project(double x, double y, const SpatialReference& spatialReference);
    // Folded into the pannable extent of a wrapping spatial reference; the
    // geometry itself in one that does not wrap.
    static Geometry normalizeCentralMeridian(const Geometry& geometry);

    static Proximity2DResult nearestCoordinate(
        const Geometry& geometry, const Point& inputPoint, bool testPolygonInterior = false);
    static Proximity2DResult nearestVertex(const Geometry& geometry, const Point& inputPoint);
    // Nearest first.
    static QList<Proximity2DResult> nearestVertices(
        const Geometry& geometry, const Point& inputPoint, double searchRadius, int maxVertexCountToReturn);

    // On the ellipsoid, along geodesics. Lengths in `linearUnit`, metres
    // without one.
    static double geodesicLength(const Geometry& geometry, const Unit* linearUnit = nullptr);
    // In `areaUnit`; without one in the square of the spatial reference's
    // linear unit, square metres for geographic data.
    static double geodesicArea(const Geometry& geometry, const Unit* areaUnit = nullptr);
    // maxSegmentLength in `linearUnit`, else in the spatial reference's
    // linear unit.
    static Geometry geodesicDensifyGeometry(
        const Geometry& geometry, double maxSegmentLength, const Unit* linearUnit = nullptr);
    // Azimuths in degrees; the distance in `linearUnit`, metres without one.
    static GeodesicDistanceResult geodesicDistanceBetweenPoints(
        const Point& point1, const Point& point2, const Unit* linearUnit = nullptr);
    // Every point moved the distance (in `linearUnit`, metres without one)
    // along the azimuth (degrees), in the first point's spatial reference.
    static QList<Point> geodesicMovePoints(
        const QList<Point>& points, double distance, double azimuth, const Unit* linearUnit = nullptr);
    static Geometry createGeodesicEllipse(const GeodesicEllipseParameters& parameters);
    static Geometry createGeodesicSector(const GeodesicSectorParameters& parameters);
};

} // namespace VexaRuntimeQt
