#pragma once

#include "geometry/base/Envelope_3D.h"
#include "geometry/base/Point_3D.h"

namespace Vexa_runtimecore::Geometry {

// The affine map of space, stored as four groups: the coefficients of x for
// the three outputs and the x offset, then those of y and the y offset, then
// those of z and the z offset.
struct Transformation_3D
{
    double xx = 1.0;
    double yx = 0.0;
    double zx = 0.0;
    double xd = 0.0;
    double xy = 0.0;
    double yy = 1.0;
    double zy = 0.0;
    double yd = 0.0;
    double xz = 0.0;
    double yz = 0.0;
    double zz = 1.0;
    double zd = 0.0;

    Point_3D transform(const Point_3D& p) const
    {
        return { xx * p.x + xy * p.y + xz * p.z + xd, yx * p.x + yy * p.y + yz * p.z + yd,
            zx * p.x + zy * p.y + zz * p.z + zd };
    }
    // As Transformation_2D::transform, with the same range rule.
    void transform(const Point_3D* source, int count, Point_3D* destination) const;
    // The bounding box of the eight mapped corners; empty stays empty.
    void transform_envelope(Envelope_3D& box) const;
};

} // namespace Vexa_runtimecore::Geometry
