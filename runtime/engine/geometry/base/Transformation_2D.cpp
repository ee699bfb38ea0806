/*
 * Applies, combines, inverts and fits affine transformations of the plane, where x' = xx * x + xy
 * * y + xd and y' follows likewise from yx, yy and yd. Rotation is composed through multiply, and
 * envelopes are mapped by their corners. A singular inverse or a flat fitting triangle leaves all
 * six coefficients zero.
 */
#include "geometry/base/Transformation_2D.h"

#include "geometry/base/checked_transform_range.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

void Transformation_2D::transform(const Point_2D* source, int count, Point_2D* destination) const
{
    check_transform_range(source, count, destination);
    for (int i = 0; i < count; ++i) {
        const Point_2D p = source[i];
        destination[i] = transform_xy(p.x, p.y);
    }
}

void Transformation_2D::transform_envelope(Envelope_2D& envelope) const
{
    if (envelope.is_empty())
        return;
    // All four corners are needed, since a rotation can make any of them the extreme. The result
    // bounds the turned rectangle and may be larger: a unit square turned by 45 degrees gets a
    // width of about 1.41.
    const Point_2D corners[4] = {
        transform_xy(envelope.xmin, envelope.ymin),
        transform_xy(envelope.xmin, envelope.ymax),
        transform_xy(envelope.xmax, envelope.ymax),
        transform_xy(envelope.xmax, envelope.ymin),
    };
    envelope.set_from_points(corners, 4);
}

void Transformation_2D::multiply(const Transformation_2D& other)
{
    // The result applies this transformation first and other second. The copy keeps the old
    // coefficients readable while they are overwritten. A shift xd = 1 followed by a scale of 2
    // gives xd = 2.
    const Transformation_2D t = *this;
    xx = other.xx * t.xx + other.xy * t.yx;
    xy = other.xx * t.xy + other.xy * t.yy;
    xd = other.xx * t.xd + other.xy * t.yd + other.xd;
    yx = other.yx * t.xx + other.yy * t.yx;
    yy = other.yx * t.xy + other.yy * t.yy;
    yd = other.yx * t.xd + other.yy * t.yd + other.yd;
}

void Transformation_2D::rotate(double angle)
{
    Transformation_2D rotation;
    rotation.set_rotate(angle);
    // The rotation comes after what is already there, so existing shifts are turned about the
    // origin too.
    multiply(rotation);
}

void Transformation_2D::set_rotate(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    *this = { c, -s, 0.0, s, c, 0.0 };
}

void Transformation_2D::invert()
{
    const double det = xx * yy - xy * yx;
    // Only an exact zero counts as singular. Otherwise a scale of 2 with xd = 6 has det 4 and
    // inverts to xx = 0.5, xd = -3.
    if (det == 0.0) {
        *this = { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
        return;
    }
    const Transformation_2D t = *this;
    xx = t.yy / det;
    xy = -t.xy / det;
    xd = (t.yd * t.xy - t.xd * t.yy) / det;
    yx = -t.yx / det;
    yy = t.xx / det;
    yd = (t.xd * t.yx - t.yd * t.xx) / det;
}

bool Transformation_2D::initialize_from_points(const Point_2D* source, const Point_2D* destination)
{
    const double x0 = source[0].x, y0 = source[0].y;
    const double x1 = source[1].x, y1 = source[1].y;
    const double x2 = source[2].x, y2 = source[2].y;
    const double X0 = destination[0].x, Y0 = destination[0].y;
    const double X1 = destination[1].x, Y1 = destination[1].y;
    const double X2 = destination[2].x, Y2 = destination[2].y;
    const double a = y0 - y2;
    const double b = x0 - x1;
    const double c = y0 - y1;
    const double d = x0 - x2;
    // Twice the signed area of the source triangle, up to sign. The test below compares it with
    // its own products, so the triangle's scale does not matter.
    const double det = a * b - c * d;
    // Four machine epsilons of the products: the triangle is taken as flat.
    if (std::fabs(det) <= (std::fabs(a * b) + std::fabs(c * d)) * 8.881784197001252e-16) {
        *this = { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
        return false;
    }
    const double k = 1.0 / det;
    xx = ((X0 - X1) * a - (X0 - X2) * c) * k;
    xy = ((X0 - X2) * b - (X0 - X1) * d) * k;
    yx = ((Y0 - Y1) * a - (Y0 - Y2) * c) * k;
    yy = ((Y0 - Y2) * b - (Y0 - Y1) * d) * k;
    // The shift makes the first pair match once the linear part is known.
    xd = X0 - (y0 * xy + x0 * xx);
    yd = Y0 - (y0 * yy + x0 * yx);
    return true;
}

} // namespace Vexa_runtimecore::Geometry
