#pragma once

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/math/double_is_nan.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

// An axis-aligned rectangle; empty when xmin is NaN. The normalising setters
// keep xmin <= xmax and ymin <= ymax for every non-empty rectangle.
struct Envelope_2D
{
    double xmin = std::numeric_limits<double>::quiet_NaN();
    double ymin = std::numeric_limits<double>::quiet_NaN();
    double xmax = std::numeric_limits<double>::quiet_NaN();
    double ymax = std::numeric_limits<double>::quiet_NaN();

    Envelope_2D() = default;
    Envelope_2D(double xmin_, double ymin_, double xmax_, double ymax_) { set_coords(xmin_, ymin_, xmax_, ymax_); }

    bool is_empty() const { return double_is_nan(xmin); }
    void set_empty();
    void set_coords(double xmin_, double ymin_, double xmax_, double ymax_);
    void assign_normalized(const Envelope_2D& other);
    void normalize();
    void set_from_center(const Point_2D& center, double width, double height);
    // Restarts while the first point has a NaN x; NaN coordinates of later
    // points widen nothing.
    void set_from_points(const Point_2D* points, int count);

    void merge(const Point_2D& point);
    void merge(const Envelope_2D& other);
    // Negative amounts larger than half the size empty the rectangle.
    void inflate(double dx, double dy);
    Envelope_2D get_inflated(double dx, double dy) const;

    bool equals(const Envelope_2D& other) const;
    // Closed: touching rectangles intersect. Nothing intersects an empty one.
    bool intersects(const Envelope_2D& other) const;
    // Intersects in place; false (this unchanged) when either is empty, false
    // (this emptied) when they are disjoint.
    bool intersect(const Envelope_2D& other);
    bool contains(const Point_2D& point) const;
    bool contains(const Envelope_2D& other) const;

    Envelope_1D query_interval_x() const;
    Envelope_1D query_interval_y() const;
    double get_width() const { return xmax - xmin; }
    double get_height() const { return ymax - ymin; }
    Point_2D get_center() const { return { (xmin + xmax) * 0.5, (ymin + ymax) * 0.5 }; }

    // A working tolerance for coordinates of this size: 100 ulps of 1 per unit
    // of the bounds' magnitudes.
    double calculate_tolerance() const;

    // Moves a point onto the boundary (not necessarily to its nearest point:
    // an interior point moves across the axis on which its larger distance to
    // a side is the larger one). An empty rectangle makes the point NaN.
    void snap_to_boundary(Point_2D& point) const;
    // Position along the perimeter, clockwise from (xmin, ymin) up the left side.
    double boundary_distance(const Point_2D& point) const;
    // Cohen-Sutherland: 0 outside, 4 inside unchanged, else bit 1 when p1
    // moved and bit 2 when p2 moved.
    int clip_line(Point_2D& p1, Point_2D& p2) const;
};

} // namespace Vexa_runtimecore::Geometry
