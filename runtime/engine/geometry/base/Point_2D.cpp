#include "geometry/base/Point_2D.h"

#include "geometry/base/orientation_2D_exact.h"
#include "geometry/math/double_is_nan.h"
#include "geometry/math/math_constants.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

int sign_of(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Error of the product u v of two values carrying error bounds.
double product_error(double product, double u, double eu, double v, double ev)
{
    return std::fabs(product) * epsilon + std::fabs(u) * ev + std::fabs(v) * eu + eu * ev;
}
} // namespace

bool Point_2D::is_NaN() const
{
    return double_is_nan(x) || double_is_nan(y);
}

double Point_2D::norm_inf() const
{
    if (is_NaN())
        return std::numeric_limits<double>::quiet_NaN();
    return std::fmax(std::fabs(x), std::fabs(y));
}

void Point_2D::normalize()
{
    const double length = std::sqrt(x * x + y * y);
    if (length == 0.0) {
        x = 1.0;
        y = 0.0;
        return;
    }
    x /= length;
    y /= length;
}

int Point_2D::quadrant() const
{
    if (x > 0.0)
        return y >= 0.0 ? 1 : 4;
    if (y > 0.0)
        return 2;
    return x == 0.0 ? 4 : 3;
}

int Point_2D::compare(const Point_2D& a, const Point_2D& b)
{
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    return 0;
}

int Point_2D::compare_by_angle(const Point_2D& a, const Point_2D& b)
{
    const int qa = a.quadrant();
    const int qb = b.quadrant();
    if (qa != qb)
        return qa < qb ? -1 : 1;
    const double c = a.x * b.y - a.y * b.x;
    return c < 0.0 ? 1 : (c > 0.0 ? -1 : 0);
}

int Point_2D::orientation_2D(const Point_2D& p, const Point_2D& q, const Point_2D& r)
{
    const double dx1 = q.x - p.x;
    const double dy1 = q.y - p.y;
    const double dx2 = r.x - p.x;
    const double dy2 = r.y - p.y;
    const double e_dx1 = std::fabs(dx1) * epsilon;
    const double e_dy1 = std::fabs(dy1) * epsilon;
    const double e_dx2 = std::fabs(dx2) * epsilon;
    const double e_dy2 = std::fabs(dy2) * epsilon;
    const double p1 = dx1 * dy2;
    const double p2 = dx2 * dy1;
    const double e_p1 = product_error(p1, dx1, e_dx1, dy2, e_dy2);
    const double e_p2 = product_error(p2, dx2, e_dx2, dy1, e_dy1);
    const double det = p1 - p2;
    const double bound = e_p1 + e_p2 + std::fabs(det) * epsilon;
    if (std::fabs(det) > bound)
        return sign_of(det);
    // A zero bound is exact only when both products are truly zero, not
    // underflowed products of subnormal differences.
    if (bound == 0.0 && (dx1 == 0.0 || dy2 == 0.0) && (dx2 == 0.0 || dy1 == 0.0))
        return sign_of(det);
    // Undecided, or an overflow made det or its bound infinite or NaN. Exact
    // numbers exist only for finite coordinates; with an infinity or a NaN the
    // floating sign stands (0 for NaN).
    if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(r.x)
            && std::isfinite(r.y)))
        return sign_of(det);
    return orientation_2D_exact(p, q, r);
}

} // namespace Vexa_runtimecore::Geometry
