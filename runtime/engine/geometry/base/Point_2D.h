#pragma once

namespace Vexa_runtimecore::Geometry {

// A plane coordinate or direction vector; empty when x or y is NaN.
struct Point_2D
{
    double x = 0.0;
    double y = 0.0;

    Point_2D() = default;
    Point_2D(double x_, double y_)
        : x(x_)
        , y(y_)
    { }

    bool is_NaN() const;
    // max(|x|, |y|); NaN when a coordinate is NaN.
    double norm_inf() const;
    // Unit length; the zero vector becomes (1, 0).
    void normalize();
    // 1 to 4, each quadrant holding its starting axis; the origin and the
    // negative y axis are 4, a NaN x is 3.
    int quadrant() const;

    Point_2D operator+(const Point_2D& other) const { return { x + other.x, y + other.y }; }
    Point_2D operator-(const Point_2D& other) const { return { x - other.x, y - other.y }; }
    // IEEE comparison: a NaN point differs from every point, itself included.
    bool operator!=(const Point_2D& other) const { return x != other.x || y != other.y; }
    bool operator==(const Point_2D& other) const { return x == other.x && y == other.y; }

    // The engine's point order: -1 when a is the lower point (smaller y, on
    // equal y smaller x), 1 when b is, 0 when they are equal.
    static int compare(const Point_2D& a, const Point_2D& b);
    // Orders direction vectors by polar angle counter-clockwise from +x.
    static int compare_by_angle(const Point_2D& a, const Point_2D& b);
    // Sign of (q - p) x (r - p): 1 counter-clockwise, -1 clockwise, 0
    // collinear. Exact for finite coordinates; never throws.
    static int orientation_2D(const Point_2D& p, const Point_2D& q, const Point_2D& r);
};

} // namespace Vexa_runtimecore::Geometry
