/*
 * Applies six affine or eight projective coefficients to x, y pairs in place, or undoes them with
 * the inverse worked out from the same coefficients. The affine pair returns the full count on
 * success, while the projective pair counts the points that place could put. Two further functions
 * supply identity coefficients, which leave a point where it is.
 */
#include "projection/lists/pe_method_slots.h"
#include "projection/objects/pe_array.h"

#include <cmath>
#include <limits>

// Affine_Parametric and 2D_Projective_Parametric: plane points mapped
// through the coefficients of an adjusted coordinate system. A set that
// cannot be inverted changes nothing. A projective point on the vanishing
// line (w = 0) has no image: it becomes the NaN pair and is not counted.

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The point divided by w, or the NaN pair when that has no finite result.
bool place(double* point, double x, double y, double w)
{
    const double px = x / w;
    const double py = y / w;
    if (w == 0.0 || !std::isfinite(px) || !std::isfinite(py)) {
        point[0] = nan;
        point[1] = nan;
        return false;
    }
    point[0] = px;
    point[1] = py;
    return true;
}

} // namespace

int pe_affine_forward(const void*, const double* a, int count, double* points)
{
    if (a == nullptr || points == nullptr || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        // Both old coordinates are copied first, since the second result still needs x after p[0]
        // has been overwritten.
        const double x = p[0];
        const double y = p[1];
        p[0] = a[0] * x + a[1] * y + a[2];
        p[1] = a[3] * x + a[4] * y + a[5];
    }
    return count;
}

int pe_affine_inverse(const void*, const double* a, int count, double* points)
{
    if (a == nullptr || points == nullptr || count <= 0)
        return 0;
    const double d = a[0] * a[4] - a[1] * a[3];
    // The negated comparison also refuses a NaN determinant, which a plain test against zero would
    // let through.
    if (!(std::fabs(d) > 0.0))
        return 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        // Cramer's rule with the translation folded in. For a = 2, 0, 10, 0, 4, 20 the forward
        // result of (1, 1) is (12, 24); here d = 8 and x = (4 * 12 - 4 * 10) / 8 = 1.
        p[0] = (a[4] * x - a[1] * y + a[1] * a[5] - a[4] * a[2]) / d;
        p[1] = (a[0] * y - a[3] * x + a[3] * a[2] - a[0] * a[5]) / d;
    }
    return count;
}

pe_array* pe_affine_coefficients()
{
    constexpr double identity[] = { 1, 0, 0, 0, 1, 0 };
    return pe_array_new_errext("Coefficients", 6, identity, nullptr);
}

int pe_projective_forward(const void*, const double* a, int count, double* points)
{
    if (a == nullptr || points == nullptr || count <= 0)
        return 0;
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        // The ninth coefficient is fixed at 1. With a[6] = 0.5, a[7] = 0 and the rest identity,
        // (2, 4) has w = 2 and becomes (1, 2), while x = -2 gives w = 0.
        const double w = a[6] * x + a[7] * y + 1.0;
        converted += place(p, a[0] * x + a[1] * y + a[2], a[3] * x + a[4] * y + a[5], w) ? 1 : 0;
    }
    return converted;
}

int pe_projective_inverse(const void*, const double* a, int count, double* points)
{
    if (a == nullptr || points == nullptr || count <= 0)
        return 0;
    // m, l and k are the last column of the adjugate of the 3 by 3 matrix, and the determinant is
    // expanded from them along the matrix's bottom row.
    const double m = a[0] * a[4] - a[1] * a[3];
    const double l = a[1] * a[5] - a[2] * a[4];
    const double k = a[2] * a[3] - a[0] * a[5];
    const double determinant = a[6] * l + a[7] * k + m;
    if (!(std::fabs(determinant) > 0.0))
        return 0;
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0];
        const double y = p[1];
        // The adjugate is used without dividing by the determinant, because that common factor
        // cancels when place divides by q.
        const double q = (a[7] * a[3] - a[6] * a[4]) * x + (a[6] * a[1] - a[7] * a[0]) * y + m;
        converted += place(p, (a[4] - a[7] * a[5]) * x + (a[7] * a[2] - a[1]) * y + l,
                         (a[6] * a[5] - a[3]) * x + (a[0] - a[6] * a[2]) * y + k, q)
            ? 1
            : 0;
    }
    return converted;
}

pe_array* pe_projective_coefficients()
{
    constexpr double identity[] = { 1, 0, 0, 0, 1, 0, 0, 0 };
    return pe_array_new_errext("Coefficients", 8, identity, nullptr);
}
