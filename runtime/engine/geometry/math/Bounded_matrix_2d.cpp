/*
 * Products, inverse transpose and eigen decomposition of a 2x2 matrix, with an error bound carried
 * through each element. The eigenvalues come from solve_quadratic on the characteristic
 * polynomial, and eigen then builds a vector for each root from the matrix elements. Tests for
 * zero compare a value with its own bound, so the quality of the input bounds decides which
 * candidate vector is accepted.
 */
#include "geometry/math/Bounded_matrix_2d.h"

#include "geometry/math/math_constants.h"
#include "geometry/math/root_finding.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

bool vanishes(const Error_bounded_double& x)
{
    return std::fabs(x.value) <= x.error;
}

// x / det with the bound of the transposed inverse: the divisor's bound widens
// the quotient's when the determinant is poorly known.
Error_bounded_double divide_by_determinant(const Error_bounded_double& x, const Error_bounded_double& det)
{
    const double q = x.value / det.value;
    const double r = std::fabs(det.value);
    const double t = det.error;
    const double k = std::fabs(q);
    double base = (k * t + x.error) / r;
    // When the determinant is uncertain by more than 1 %, the bound grows by 1 + p + p^2 with p =
    // t / r; p = 0.1 gives 1.11.
    if (t > 0.01 * r)
        base *= (t / r) * (t / r + 1.0) + 1.0;
    return { q, base + k * epsilon };
}

// Whether the residual of an eigenvector candidate is zero within its bound.
bool residual_vanishes(const Error_bounded_double& p, const Error_bounded_double& q)
{
    return vanishes(p - q);
}

} // namespace

void Bounded_matrix_2d::multiply_left(const Bounded_matrix_2d& n)
{
    // The copy is needed because a10 uses the old a00 and a11 the old a01. n is read while the
    // elements change, so it must not be this same matrix.
    const Bounded_matrix_2d m = *this;
    a00 = n.a00 * m.a00 + n.a01 * m.a10;
    a10 = n.a10 * m.a00 + n.a11 * m.a10;
    a01 = n.a00 * m.a01 + n.a01 * m.a11;
    a11 = n.a10 * m.a01 + n.a11 * m.a11;
}

void Bounded_matrix_2d::multiply_right(const Bounded_matrix_2d& other)
{
    // Multiplying the copy from the left by this matrix gives this * other, and it also works when
    // other is this matrix.
    Bounded_matrix_2d copy = other;
    copy.multiply_left(*this);
    *this = copy;
}

void Bounded_matrix_2d::invert_transpose()
{
    // The determinant has to be nonzero, or the quotients become infinite or NaN. For the diagonal
    // 2, 4 it is 8, and the result is the diagonal 0.5, 0.25.
    const Error_bounded_double det = a00 * a11 - a01 * a10;
    const Error_bounded_double minus_a01 { -a01.value, a01.error };
    const Error_bounded_double minus_a10 { -a10.value, a10.error };
    const Bounded_matrix_2d m = *this;
    a00 = divide_by_determinant(m.a11, det);
    a10 = divide_by_determinant(minus_a01, det);
    a01 = divide_by_determinant(minus_a10, det);
    a11 = divide_by_determinant(m.a00, det);
}

int Bounded_matrix_2d::eigenvalues(Error_bounded_double roots[2]) const
{
    const double trace = a00.value + a11.value;
    // The polynomial is x^2 - trace * x + determinant. With 2 on the diagonal and 1 beside it,
    // that is x^2 - 4x + 3, with the roots 1 and 3.
    const Error_bounded_double linear { -trace, a00.error + a11.error + std::fabs(trace) * epsilon };
    const Error_bounded_double constant = a00 * a11 - a01 * a10;
    const double inf = std::numeric_limits<double>::infinity();
    return solve_quadratic({ 1.0, 0.0 }, linear, constant, -inf, inf, roots);
}

int Bounded_matrix_2d::eigen(Error_bounded_double vectors[2][2], Error_bounded_double roots[2]) const
{
    const int count = eigenvalues(roots);
    if (count == 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        // The vectors are row vectors: (x, y) times the matrix gives lambda * (x, y). For a
        // symmetric matrix this is the same as the column form.
        const Error_bounded_double& lambda = roots[i];
        // (a10, lambda - a00): an eigenvector unless it vanishes or misses.
        const Error_bounded_double x1 = a10;
        const Error_bounded_double y1 { lambda.value - a00.value,
            std::fabs(a00.value - lambda.value) * epsilon + a00.error + lambda.error };
        const Error_bounded_double a11_minus { a11.value - lambda.value,
            std::fabs(a11.value - lambda.value) * epsilon + a11.error + lambda.error };
        // The residual test is the characteristic equation a01 * a10 = (a00 - lambda) * (a11 -
        // lambda) within its bound; it rejects a candidate whose lambda is too far off.
        const bool first_fits = !(vanishes(x1) && vanishes(y1))
            && residual_vanishes(a01 * a10, Error_bounded_double { -1.0, 0.0 } * a11_minus * y1);
        if (first_fits) {
            vectors[i][0] = x1;
            vectors[i][1] = y1;
            continue;
        }
        // (a11 - lambda, -a01), else (1, 0).
        const Error_bounded_double x2 = a11_minus;
        const Error_bounded_double y2 { -a01.value, a01.error };
        const Error_bounded_double a00_minus { a00.value - lambda.value, y1.error };
        const bool second_fits = !(vanishes(x2) && vanishes(y2)) && residual_vanishes(x2 * a00_minus, a01 * a10);
        if (second_fits) {
            vectors[i][0] = x2;
            vectors[i][1] = y2;
        } else {
            // Reached for a multiple of the identity: with the diagonal 2, 2 and lambda 2, both
            // candidates are zero vectors, and any direction is an eigenvector.
            vectors[i][0] = { 1.0, 0.0 };
            vectors[i][1] = { 0.0, 0.0 };
        }
    }
    if (count == 1) {
        // The second vector repeats the first, so a double root does not yield two independent
        // directions.
        roots[1] = roots[0];
        vectors[1][0] = vectors[0][0];
        vectors[1][1] = vectors[0][1];
    }
    return 2;
}

} // namespace Vexa_runtimecore::Geometry
