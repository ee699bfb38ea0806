#pragma once

// Complex arithmetic on {re, im} pairs of doubles for the exact transverse
// Mercator: the principal square root and arcsine, Smith's division, and the
// Jacobi sine and the elliptic integral of the second kind at the amplitude
// of a complex argument (parameter m = k²). Nothing allocates: the
// arithmetic-geometric mean sequences live on the stack.

struct pe_complex
{
    double re;
    double im;
};

// |z| without overflow: max(|x|, |y|)·sqrt(1 + (min/max)²); 0 for z = 0.
double pe_complex_abs(pe_complex z);
// The principal root; 0 for z = 0.
pe_complex pe_complex_sqrt(pe_complex z);
pe_complex pe_complex_asin(pe_complex z);
pe_complex pe_complex_atanh(pe_complex z);
// a/b by Smith's method: divided through by b's component of larger
// magnitude, so neither |b|² nor a product of it overflows.
pe_complex pe_complex_divide(pe_complex a, pe_complex b);

// sn(u + iv | m), and E(am(u + iv) | m) with the same intermediate sines.
pe_complex pe_complex_jacobi_sn(pe_complex w, double m);
pe_complex pe_complex_ellint_e_am(pe_complex w, double m);
// Both at once, sharing the four sequences of the real and imaginary parts.
void pe_complex_jacobi_sn_ellint_e(pe_complex w, double m, pe_complex* sn, pe_complex* e);

inline pe_complex operator+(pe_complex a, pe_complex b)
{
    return { a.re + b.re, a.im + b.im };
}
inline pe_complex operator-(pe_complex a, pe_complex b)
{
    return { a.re - b.re, a.im - b.im };
}
inline pe_complex operator*(pe_complex a, pe_complex b)
{
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}
inline pe_complex operator*(double s, pe_complex a)
{
    return { s * a.re, s * a.im };
}
