// The complex helpers of the exact transverse Mercator: principal branches,
// Smith's division far from unit magnitude, and the Jacobi sine and elliptic
// integral of complex argument against their real and circular limits.

#include "projection/math/pe_complex.h"
#include "projection/math/pe_elliptic_integrals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace pe_complex_test {

void expect_near(pe_complex actual, std::complex<double> expected, double tolerance)
{
    EXPECT_NEAR(actual.re, expected.real(), tolerance);
    EXPECT_NEAR(actual.im, expected.imag(), tolerance);
}

TEST(Pe_complex, square_root_and_arcsine_take_the_principal_branch)
{
    const std::complex<double> samples[]
        = { { -4.0, 0.0 }, { 3.0, -4.0 }, { -0.5, 2.0 }, { 1e-300, 1e-300 }, { 1e300, -1e300 } };
    for (const auto z : samples) {
        const auto root = std::sqrt(z);
        const double scale = std::abs(root);
        // The root is exp(½·ln r): its relative error grows with |ln r|.
        expect_near(pe_complex_sqrt({ z.real(), z.imag() }), root, 1e-13 * scale);
    }
    expect_near(pe_complex_sqrt({ 0.0, 0.0 }), 0.0, 0.0);
    EXPECT_EQ(pe_complex_abs({ 3e300, 4e300 }), 5e300);
    for (const std::complex<double> z : { std::complex<double> { 0.3, 0.2 }, { 2.0, 0.5 }, { -0.7, -3.0 } })
        expect_near(pe_complex_asin({ z.real(), z.imag() }), std::asin(z), 1e-14);
    expect_near(pe_complex_atanh({ 0.4, -0.3 }), std::atanh(std::complex<double> { 0.4, -0.3 }), 1e-15);
}

TEST(Pe_complex, smith_division_survives_magnitudes_whose_squares_overflow)
{
    const pe_complex q = pe_complex_divide({ 1e300, 1e300 }, { 1e300, -1e300 });
    EXPECT_NEAR(q.re, 0.0, 1e-15);
    EXPECT_NEAR(q.im, 1.0, 1e-15);
    const pe_complex r = pe_complex_divide({ 2.0, 3.0 }, { 1e-3, 4e2 });
    expect_near(r, std::complex<double> { 2.0, 3.0 } / std::complex<double> { 1e-3, 4e2 }, 1e-17);
}

TEST(Pe_complex, jacobi_sine_meets_its_circular_and_real_limits)
{
    // m near 0: sn is the sine; any m on the real axis: the amplitude's sine.
    const pe_complex w { 0.6, 0.4 };
    expect_near(pe_complex_jacobi_sn(w, 1e-20), std::sin(std::complex<double> { 0.6, 0.4 }), 1e-14);
    const double m = 0.0066943799901413165;
    const pe_complex real = pe_complex_jacobi_sn({ 0.9, 0.0 }, m);
    EXPECT_EQ(real.im, 0.0);
    // sn(K) = 1 at the quarter period K = RF(0, 1 − m, 1).
    const double k = pe_ellint_rf(0.0, 1.0 - m, 1.0);
    EXPECT_NEAR(pe_complex_jacobi_sn({ k, 0.0 }, m).re, 1.0, 1e-14);
    // On the imaginary axis sn(iv | m) = i·sc(v | 1 − m), so it is imaginary.
    const pe_complex imaginary = pe_complex_jacobi_sn({ 0.0, 0.7 }, m);
    EXPECT_EQ(imaginary.re, 0.0);
    EXPECT_GT(imaginary.im, 0.7);
}

TEST(Pe_complex, integral_at_the_amplitude_agrees_with_the_real_integral_and_its_derivative)
{
    const double m = 0.0066943799901413165;
    // Real argument: E(am u) is the incomplete integral at the amplitude.
    const double u = 1.1;
    const pe_complex s = pe_complex_jacobi_sn({ u, 0.0 }, m);
    EXPECT_NEAR(pe_complex_ellint_e_am({ u, 0.0 }, m).re, pe_ellint_e(std::asin(s.re), m), 1e-15);
    // Complex argument: dE/dw = dn² w = 1 − m·sn² w, checked by a central
    // difference along both axes (the function is analytic).
    const pe_complex w { 0.8, 0.9 };
    const double h = 1e-5;
    const pe_complex sn = pe_complex_jacobi_sn(w, m);
    const pe_complex dn2 = pe_complex { 1.0, 0.0 } - m * (sn * sn);
    const pe_complex along_re = 1.0 / (2.0 * h)
        * (pe_complex_ellint_e_am({ w.re + h, w.im }, m) - pe_complex_ellint_e_am({ w.re - h, w.im }, m));
    const pe_complex along_im = 1.0 / (2.0 * h)
        * (pe_complex_ellint_e_am({ w.re, w.im + h }, m) - pe_complex_ellint_e_am({ w.re, w.im - h }, m));
    EXPECT_NEAR(along_re.re, dn2.re, 1e-9);
    EXPECT_NEAR(along_re.im, dn2.im, 1e-9);
    // i·f' along the imaginary axis.
    EXPECT_NEAR(along_im.re, -dn2.im, 1e-9);
    EXPECT_NEAR(along_im.im, dn2.re, 1e-9);
}

} // namespace pe_complex_test
