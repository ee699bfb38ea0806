/*
 * Builds and multiplies the affine matrices of the drawing code, each taking (x, y) to (xx·x +
 * xy·y + xd, yx·x + yy·y + yd).
 */
#include "cim_rasterizer/drawing/affine.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

Matrix times(const Matrix& a, const Matrix& b)
{
    Matrix r;
    r.xx = a.xx * b.xx + a.xy * b.yx;
    r.xy = a.xx * b.xy + a.xy * b.yy;
    // b's shift goes through a before a's own is added: scaling by 2 after a translation by 3
    // gives xd = 6.
    r.xd = a.xx * b.xd + a.xy * b.yd + a.xd;
    r.yx = a.yx * b.xx + a.yy * b.yx;
    r.yy = a.yx * b.xy + a.yy * b.yy;
    r.yd = a.yx * b.xd + a.yy * b.yd + a.yd;
    return r;
}

Matrix rotation(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return { c, -s, 0, s, c, 0 };
}

Matrix translation(double dx, double dy)
{
    return { 1, 0, dx, 0, 1, dy };
}

Matrix scaling(double sx, double sy)
{
    return { sx, 0, 0, 0, sy, 0 };
}

Matrix scaled(double c, const Matrix& m)
{
    return { c * m.xx, c * m.xy, c * m.xd, c * m.yx, c * m.yy, c * m.yd };
}

// Compares exactly, so rotation(2π) fails through rounding in the sine.
bool is_identity(const Matrix& m)
{
    return m.xx == 1 && m.xy == 0 && m.xd == 0 && m.yx == 0 && m.yy == 1 && m.yd == 0;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
