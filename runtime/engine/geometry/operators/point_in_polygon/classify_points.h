#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Polyline;
class Segment;

// Classify many points at once against an area or a line, writing for each
// point 1 (interior), 0 (exterior) or 2 (boundary, within the tolerance).

// The boundary is a band of width tolerance centred on the envelope's sides;
// an empty envelope classifies every point as exterior. Returns count.
int classify_points_in_envelope(
    const Envelope_2D& envelope, const Point_2D* points, int count, int* results, double tolerance);
// A Polygon point by point, an Envelope by its rectangle; any other type
// throws Invalid_call.
void classify_points_in_area(const Geometry& area, const Point_2D* points, int count, int* results, double tolerance);
// Lines have no interior: 2 within the tolerance of the line, else 0.
void classify_points_on_segment(
    const Segment& segment, const Point_2D* points, int count, int* results, double tolerance);
// Points on the outside cells of the polyline's raster (when it has one that
// decides at the tolerance) are exterior without a walk.
void classify_points_on_polyline(
    const Polyline& polyline, const Point_2D* points, int count, int* results, double tolerance);
// A Polyline or a segment; any other type throws Invalid_call.
void classify_points_on_line(const Geometry& line, const Point_2D* points, int count, int* results, double tolerance);

} // namespace Vexa_runtimecore::Geometry
