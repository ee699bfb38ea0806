/*
 * Finds which way three points turn by forming both products of the cross product in rationals,
 * overwriting dx1 and dy1 in place; p = (0, 0), q = (1, 0), r = (0, 1) gives 1 - 0, so 1.
 */
#include "geometry/base/orientation_2D_exact.h"

#include "geometry/math/Exact_rational.h"

namespace Vexa_runtimecore::Geometry {

int orientation_2D_exact(const Point_2D& p, const Point_2D& q, const Point_2D& r)
{
    const Exact_rational px(p.x);
    const Exact_rational py(p.y);
    Exact_rational dx1(q.x);
    dx1.add(px, -1);
    Exact_rational dy2(r.y);
    dy2.add(py, -1);
    Exact_rational dy1(q.y);
    dy1.add(py, -1);
    Exact_rational dx2(r.x);
    dx2.add(px, -1);
    dx1.multiply(dy2);
    dy1.multiply(dx2);
    dx1.add(dy1, -1);
    return dx1.sign();
}

} // namespace Vexa_runtimecore::Geometry
