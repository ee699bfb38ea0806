/*
 * Keeps a 3D bounding box whose z interval can be empty while x and y are set. Both merge and
 * set_from_points start the box at a first point and then grow it with widen, which expects a box
 * that is not empty.
 */
#include "geometry/base/Envelope_3D.h"

#include "geometry/math/math_constants.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

void widen(Envelope_3D& box, double x, double y, double z)
{
    if (x < box.xmin)
        box.xmin = x;
    else if (x > box.xmax)
        box.xmax = x;
    if (y < box.ymin)
        box.ymin = y;
    else if (y > box.ymax)
        box.ymax = y;
    // A box without a z interval takes its first one from this z.
    if (double_is_nan(box.zmin)) {
        box.zmin = box.zmax = z;
    } else if (z < box.zmin) {
        box.zmin = z;
    } else if (z > box.zmax) {
        box.zmax = z;
    }
}
} // namespace

void Envelope_3D::set_empty()
{
    xmin = ymin = zmin = nan;
    xmax = ymax = zmax = 0.0;
}

void Envelope_3D::merge(double x, double y, double z)
{
    // One sum tests all three coordinates; it is also NaN when opposite infinities meet.
    if (double_is_nan(x + y + z))
        return;
    if (is_empty()) {
        xmin = xmax = x;
        ymin = ymax = y;
        zmin = zmax = z;
        return;
    }
    widen(*this, x, y, z);
}

void Envelope_3D::normalize()
{
    if (double_is_nan(xmin))
        return;
    if (xmin > xmax)
        std::swap(xmin, xmax);
    if (ymin > ymax)
        std::swap(ymin, ymax);
    if (zmin > zmax)
        std::swap(zmin, zmax);
    // The swaps skip NaN bounds, since comparisons with them are false. A NaN in x or y then
    // empties the whole box, whereas a NaN zmax clears only the z interval.
    if (double_is_nan(xmax) || double_is_nan(ymin) || double_is_nan(ymax)) {
        set_empty();
        return;
    }
    if (double_is_nan(zmax))
        zmin = nan;
}

void Envelope_3D::set_from_points(const Point_3D* corners)
{
    int i = 0;
    auto start_at = [&](const Point_3D& c) {
        xmin = xmax = c.x;
        ymin = ymax = c.y;
        zmin = zmax = c.z;
    };
    start_at(corners[0]);
    while (is_empty() && i + 1 < 8)
        start_at(corners[++i]);
    for (++i; i < 8; ++i)
        widen(*this, corners[i].x, corners[i].y, corners[i].z);
}

} // namespace Vexa_runtimecore::Geometry
