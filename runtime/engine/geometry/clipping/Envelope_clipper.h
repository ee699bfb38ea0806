#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/containers/Inline_array.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Geometry;

// Clips a polyline or polygon to a rectangle side by side, in the order
// x = xmin, y = ymin, x = xmax, y = ymax. A polyline is cut into a new
// polyline; a polygon is cut inside an Edit_shape (or, with x and y alone,
// the same way on flat rings: Flat_ring_clipper), each outside run of a ring
// replaced by one straight edge along the side it left through, and then the
// boundary is repaired (Boundary_repair), since such edges can overlap or
// run back and forth over the same stretch of a side. Made on the stack for
// one geometry.
class Envelope_clipper
{
public:
    // The rectangle is normalised (reversed bounds swapped).
    explicit Envelope_clipper(const Envelope_2D& envelope);
    ~Envelope_clipper();
    Envelope_clipper(const Envelope_clipper&) = delete;
    Envelope_clipper& operator=(const Envelope_clipper&) = delete;

    // clip_polygon for a Polygon, clip_polyline for a Polyline; any other
    // type throws Internal_error.
    std::shared_ptr<Geometry> clip(const std::shared_ptr<Geometry>& geometry, double densify_distance);
    // The input itself when no side cuts its envelope.
    std::shared_ptr<Geometry> clip_polyline(const std::shared_ptr<Geometry>& polyline);
    // On flat rings when the polygon has nothing but x and y on straight
    // edges (Flat_ring_clipper), in the shape otherwise; the answers are
    // the same.
    std::shared_ptr<Geometry> clip_polygon(const std::shared_ptr<Geometry>& polygon, double densify_distance);
    // Every step in the Edit_shape, whatever the polygon; public so that
    // tests hold the flat clip to it.
    std::shared_ptr<Geometry> clip_polygon_in_shape(const std::shared_ptr<Geometry>& polygon, double densify_distance);

private:
    // The boundary repair of the shape's polygon (Boundary_repair): split
    // overlapping edges along the side lines, remove the edges that run back
    // and forth and the zero-width spikes, and form the rings again from the
    // vertex cycles.
    void fix_boundary();
    // Adds the polygon to the shape, only what can meet the rectangle where
    // that is cheap to find; returns its handle.
    int load_polygon(const Geometry& polygon);
    // Splits the ring's segments at the side and removes the outside runs;
    // true when some piece lies inside.
    bool clip_ring(int ring, int side, double w);
    // Splits the segment at its crossings with the side line and classifies
    // the pieces into `classes`, each with its start vertex; returns the
    // vertex after the last piece.
    int cut_segment(int vertex, int side, double w, Inline_array<int, 16>& starts, Inline_array<int, 16>& classes);
    // Edges lying along one side line split into pieces no longer than d.
    void densify_boundary(double d);

    Envelope_2D envelope_;
    std::shared_ptr<Edit_shape> shape_;
    int geometry_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
