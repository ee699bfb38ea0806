#include "projection/math/pe_complex.h"

#include "projection/math/pe_elliptic_integrals.h"

#include <cmath>

namespace {

// The Jacobi functions of a real argument by the descending Landen
// transformation: s = sn, c = cn, d = dn of u for the sequence started from
// a0 = 1, b0 = sqrt(1 − m), c0 = sqrt(m).
struct Jacobi_real
{
    double s;
    double c;
    double d;
};

Jacobi_real jacobi_real(double u, double b0, double c0)
{
    double a[50];
    double b[50];
    double c[50];
    a[0] = 1.0;
    b[0] = b0;
    c[0] = c0;
    const int n = pe_agm_sequence(a, b, c);
    double phi[51];
    phi[n] = std::ldexp(a[n] * u, n);
    for (int i = n; i >= 1; --i)
        phi[i - 1] = (std::asin(c[i] / a[i] * std::sin(phi[i])) + phi[i]) / 2.0;
    const double cs = std::cos(phi[0]);
    return { std::sin(phi[0]), cs, cs / std::cos(phi[1] - phi[0]) };
}

// The real part's functions for m and the imaginary part's for 1 − m.
struct Jacobi_pair
{
    Jacobi_real u;
    Jacobi_real v;
    double den;
};

Jacobi_pair jacobi_pair(pe_complex w, double m)
{
    const double root_m = std::sqrt(m);
    const double root_m1 = std::sqrt(1.0 - m);
    const Jacobi_real u = jacobi_real(w.re, root_m1, root_m);
    const Jacobi_real v = jacobi_real(w.im, root_m, root_m1);
    return { u, v, v.c * v.c + m * u.s * u.s * v.s * v.s };
}

pe_complex sn_of(const Jacobi_pair& j)
{
    return { j.u.s * j.v.d / j.den, j.u.c * j.u.d * j.v.s * j.v.c / j.den };
}

// E(am(amplitude)) of a real argument through Carlson's integrals.
double ellint_e_sin(double s, double c, double m)
{
    const double c2 = c * c;
    const double y = 1.0 - m * s * s;
    return s * pe_ellint_rf(c2, y, 1.0) - (m / 3.0) * s * s * s * pe_ellint_rd(c2, y, 1.0);
}

pe_complex e_of(const Jacobi_pair& j, double v, double m)
{
    const double e1 = ellint_e_sin(j.u.s, j.u.c, m);
    const double e2 = ellint_e_sin(j.v.s, j.v.c, 1.0 - m);
    return { e1 + m * j.u.s * j.u.c * j.u.d * j.v.s * j.v.s / j.den,
        v - e2 + (1.0 - m * j.u.s * j.u.s / j.den) * j.v.d * j.v.s / j.v.c };
}

} // namespace

double pe_complex_abs(pe_complex z)
{
    const double x = std::fabs(z.re);
    const double y = std::fabs(z.im);
    const double big = x > y ? x : y;
    const double small = x > y ? y : x;
    if (big == 0.0)
        return 0.0;
    const double r = small / big;
    return big * std::sqrt(1.0 + r * r);
}

pe_complex pe_complex_sqrt(pe_complex z)
{
    if (z.re == 0.0 && z.im == 0.0)
        return { 0.0, 0.0 };
    const double root = std::exp(0.5 * std::log(pe_complex_abs(z)));
    const double half = 0.5 * std::atan2(z.im, z.re);
    return { root * std::cos(half), root * std::sin(half) };
}

pe_complex pe_complex_asin(pe_complex z)
{
    const pe_complex t { 1.0 - z.re * z.re + z.im * z.im, -2.0 * z.re * z.im };
    const pe_complex r = pe_complex_sqrt(t);
    const pe_complex u { r.re - z.im, r.im + z.re };
    const double theta = (u.re == 0.0 && u.im == 0.0) ? 0.0 : std::atan2(u.im, u.re);
    return { theta, -std::log(pe_complex_abs(u)) };
}

pe_complex pe_complex_atanh(pe_complex z)
{
    // 1 + |z|² ∓ 2x written as (1 ± x)² + y², and 1 − |z|² as
    // (1 − x)(1 + x) − y²: near z = 1 (the poles of the transverse Mercator)
    // the expanded sums cancel to a few digits, and 1 − x is exact there.
    const double y2 = z.im * z.im;
    const double plus = 1.0 + z.re;
    const double minus = 1.0 - z.re;
    return { 0.25 * std::log((plus * plus + y2) / (minus * minus + y2)),
        -0.5 * std::atan2(-2.0 * z.im, minus * plus - y2) };
}

pe_complex pe_complex_divide(pe_complex a, pe_complex b)
{
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double den = b.re + b.im * r;
        return { (a.re + a.im * r) / den, (a.im - a.re * r) / den };
    }
    const double r = b.re / b.im;
    const double den = b.re * r + b.im;
    return { (a.re * r + a.im) / den, (a.im * r - a.re) / den };
}

pe_complex pe_complex_jacobi_sn(pe_complex w, double m)
{
    return sn_of(jacobi_pair(w, m));
}

pe_complex pe_complex_ellint_e_am(pe_complex w, double m)
{
    return e_of(jacobi_pair(w, m), w.im, m);
}

void pe_complex_jacobi_sn_ellint_e(pe_complex w, double m, pe_complex* sn, pe_complex* e)
{
    const Jacobi_pair j = jacobi_pair(w, m);
    *sn = sn_of(j);
    *e = e_of(j, w.im, m);
}
