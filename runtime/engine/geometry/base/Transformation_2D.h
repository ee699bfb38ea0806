#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// The affine map (x, y) -> (xx x + xy y + xd, yx x + yy y + yd).
struct Transformation_2D
{
    double xx = 1.0;
    double xy = 0.0;
    double xd = 0.0;
    double yx = 0.0;
    double yy = 1.0;
    double yd = 0.0;

    Point_2D transform_xy(double x, double y) const { return { xx * x + xy * y + xd, yx * x + yy * y + yd }; }
    // Maps count points; the destination may be the source itself or start
    // before it, never strictly inside it.
    void transform(const Point_2D* source, int count, Point_2D* destination) const;
    // The bounding rectangle of the four mapped corners; empty stays empty.
    void transform_envelope(Envelope_2D& envelope) const;

    // This first, then other.
    void multiply(const Transformation_2D& other);
    // This first, then a counter-clockwise rotation about the origin.
    void rotate(double angle);
    void set_rotate(double angle);
    // A singular map becomes all zeros.
    void invert();
    // The map taking three source points to three destination points; false
    // with all six values 0 when the source points are collinear.
    bool initialize_from_points(const Point_2D* source, const Point_2D* destination);
};

} // namespace Vexa_runtimecore::Geometry
