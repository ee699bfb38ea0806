/*
 * Turns an ellipsoid's eccentricity into the constants that latitude conversions read for each
 * point. Stored power-series tables are first summed into seven sine-harmonic amplitudes, then
 * regrouped into a polynomial in cos 2lat, so that applying a series costs one sine and one
 * cosine. The three set-ups share one routine that decides, from the flags and the series
 * threshold, which part of the block gets written. A reader of the block must make the same
 * threshold choice with the same e2, or it will read entries that were left untouched.
 */
#include "projection/math/pe_latitude_series.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_elliptic_integrals.h"

#include <cmath>

namespace {

// a_k = Σ_j table[k][j]·x^(j+1): truncated expansions of the exact relations
// through x^7, kept as their stored double values.
using Series_table = double[7][7];

// Entries left of the diagonal are zero because harmonic k starts at x^(k+1). This pair and the
// conformal pair are expanded in e2 itself.
constexpr Series_table authalic_forward = {
    { -1.0 / 3.0, -0.17222222222222222, -0.10535714285714286, -0.0707853835978836, -0.05055507121479344,
        -0.03771903131774164, -0.028103213345957733 },
    { 0, 0.04722222222222222, 0.048412698412698414, 0.042421186067019404, 0.035980005077227296,
        0.03039299050403961, 0.025106317130422894 },
    { 0, 0, -0.008443562610229277, -0.01291280864197531, -0.014628686000213779, -0.01489322667318148,
        -0.014527660868321003 },
    { 0, 0, 0, 0.0016553681657848324, 0.0033618760354871464, 0.004659863128861145, 0.005820225528806878 },
    { 0, 0, 0, 0, -0.0003413182753460531, -0.0008638920327908423, -0.0015590726488279858 },
    { 0, 0, 0, 0, 0, 7.268428032179134e-5, 0.0002517739959249549 },
    { 0, 0, 0, 0, 0, 0, -1.8601548066063426e-5 },
};

constexpr Series_table authalic_inverse = {
    { 1.0 / 3.0, 0.17222222222222222, 0.10257936507936508, 0.06635196208112874, 0.04550307973919085,
        0.032662094794535274, 0.023353554499824156 },
    { 0, 0.06388888888888888, 0.0664021164021164, 0.056375110229276895, 0.045167849126182456,
        0.035538758108471236, 0.0285767683103097 },
    { 0, 0, 0.01677689594356261, 0.02621307319223986, 0.029027109721554166, 0.028071918829056176,
        0.025466293397593 },
    { 0, 0, 0, 0.005009093915343916, 0.01044691291219069, 0.01428374584765127, 0.01594339011978452 },
    { 0, 0, 0, 0, 0.00160390278445834, 0.0041840877223648385, 0.006955425443924856 },
    { 0, 0, 0, 0, 0, 0.0005366632882822808, 0.001649183676844336 },
    { 0, 0, 0, 0, 0, 0, 0.0001878436562308182 },
};

constexpr Series_table conformal_forward = {
    { -0.5, -0.20833333333333334, -0.09375, -0.04878472222222222, -0.029166666666666667, -0.019389054232804234,
        -0.013882559317129629 },
    { 0, 0.10416666666666667, 0.0875, 0.06050347222222222, 0.04151785714285714, 0.029589585400132276,
        0.022036675347222222 },
    { 0, 0, -0.027083333333333334, -0.03430059523809524, -0.031491815476190475, -0.026343591545414463,
        -0.021568967358355378 },
    { 0, 0, 0, 0.007669890873015873, 0.012996031746031747, 0.01480513530643739, 0.01454454953803912 },
    { 0, 0, 0, 0, -0.002275545634920635, -0.004830845032667949, -0.006558395368616723 },
    { 0, 0, 0, 0, 0, 0.0006957236677288761, 0.0017751930024065441 },
    { 0, 0, 0, 0, 0, 0, -0.0002173240893944019 },
};

constexpr Series_table conformal_inverse = {
    { 0.5, 0.20833333333333334, 0.08333333333333333, 0.03611111111111111, 0.01875, 0.011956018518518519,
        0.008863673941798942 },
    { 0, 0.14583333333333334, 0.12083333333333333, 0.07039930555555556, 0.03616071428571429, 0.01839451058201058,
        0.010171130952380952 },
    { 0, 0, 0.058333333333333334, 0.07232142857142858, 0.05634300595238095, 0.03553257964065256,
        0.02023554618606702 },
    { 0, 0, 0, 0.026531498015873015, 0.04379960317460317, 0.042921179177689596, 0.03255384637546096 },
    { 0, 0, 0, 0, 0.012940228174603175, 0.026681043445366363, 0.03155651254609588 },
    { 0, 0, 0, 0, 0, 0.006594547909652076, 0.016307526867422702 },
    { 0, 0, 0, 0, 0, 0, 0.003463473736911237 },
};

// Unlike the tables above, the rectifying pair is expanded in n = (1 − √(1 − e2))/(1 + √(1 − e2)),
// so x must be n here. Every second power drops out, which explains the zeros between the terms.
constexpr Series_table rectifying_forward = {
    { -1.5, 0, 0.5625, 0, -0.09375, 0, 0.02783203125 },
    { 0, 0.9375, 0, -0.46875, 0, 0.06591796875, 0 },
    { 0, 0, -0.7291666666666666, 0, 0.41015625, 0, -0.05126953125 },
    { 0, 0, 0, 0.615234375, 0, -0.369140625, 0 },
    { 0, 0, 0, 0, -0.54140625, 0, 0.33837890625 },
    { 0, 0, 0, 0, 0, 0.48876953125, 0 },
    { 0, 0, 0, 0, 0, 0, -0.44886997767857145 },
};

constexpr Series_table rectifying_inverse = {
    { 1.5, 0, -0.84375, 0, 0.525390625, 0, -0.2688395182291667 },
    { 0, 1.3125, 0, -1.71875, 0, 1.650146484375, 0 },
    { 0, 0, 1.5729166666666667, 0, -3.2578125, 0, 4.295068359375 },
    { 0, 0, 0, 2.142578125, 0, -6.071484375, 0 },
    { 0, 0, 0, 0, 3.129296875, 0, -11.249837239583334 },
    { 0, 0, 0, 0, 0, 4.775276692708333, 0 },
    { 0, 0, 0, 0, 0, 0, 7.958636765252976 },
};

// The Horner coefficients c0..c6 of Σ a_k sin 2k·lat = sin 2lat·P(cos 2lat).
void horner_coefficients(const Series_table& table, double x, double* c)
{
    double a[7];
    for (int k = 0; k < 7; ++k) {
        const double* row = table[k];
        // The outer factor x raises every power by one, so row[0] multiplies x and row[6]
        // multiplies x^7.
        a[k] = x * (row[0] + x * (row[1] + x * (row[2] + x * (row[3] + x * (row[4] + x * (row[5] + x * row[6]))))));
    }
    // Multiple-angle identities move all harmonics onto powers of cos 2lat. For instance sin 6lat
    // = sin 2lat·(4cos²2lat − 1), which is why a[2] enters c[0] with −1 and c[2] with 4. The
    // factors are tied to this harmonic order and cannot be changed one by one.
    c[0] = a[0] - a[2] + a[4] - a[6];
    c[1] = 2.0 * a[1] - 4.0 * a[3] + 6.0 * a[5];
    c[2] = 4.0 * a[2] - 12.0 * a[4] + 24.0 * a[6];
    c[3] = 8.0 * a[3] - 32.0 * a[5];
    c[4] = 16.0 * a[4] - 80.0 * a[6];
    c[5] = 32.0 * a[5];
    c[6] = 64.0 * a[6];
}

// The series group (when flags is 0 or the ellipsoid is flat) and whether the
// closed-form group is due (when flags is 0 or it is not).
bool fill_series(double* block, int flags, double e2, double x, const Series_table& forward,
    const Series_table& inverse)
{
    // Flags 0 fills the series even above the threshold. With flags 1 and a small e2 just block[0]
    // to block[6] are written, and the caller skips the closed-form constants.
    if (flags == 0 || e2 < PE_SERIES_E2) {
        if (flags == 0 || (flags & 1) != 0)
            horner_coefficients(forward, x, block);
        if (flags == 0 || (flags & 2) != 0)
            horner_coefficients(inverse, x, block + 7);
    }
    return flags == 0 || e2 >= PE_SERIES_E2;
}

} // namespace

void pe_authalic_series(double* block, int flags, double e2)
{
    if (!fill_series(block, flags, e2, e2, authalic_forward, authalic_inverse))
        return;
    const double e = std::sqrt(e2);
    block[14] = e;
    block[15] = 2.0 * e;
    // This is the authalic q at the pole divided by 1 − e2. Leaving that factor out lets it cancel
    // when a latitude's own q is divided by this value.
    block[16] = 1.0 / (1.0 - e2) - std::log((1.0 - e) / (1.0 + e)) / (2.0 * e);
    block[17] = (1.0 - e2) / 2.0;
}

void pe_conformal_series(double* block, int flags, double e2)
{
    if (!fill_series(block, flags, e2, e2, conformal_forward, conformal_inverse))
        return;
    const double e = std::sqrt(e2);
    block[14] = e;
    block[15] = e / 2.0;
}

void pe_rectifying_series(double* block, int flags, double e2)
{
    // n is needed before the fill because it is the series variable, while the threshold test
    // still uses e2. For e2 = 0.19 the root is 0.9 and n = 0.1/1.9, about 0.0526.
    const double root = std::sqrt(1.0 - e2);
    const double n = (1.0 - root) / (1.0 + root);
    if (!fill_series(block, flags, e2, n, rectifying_forward, rectifying_inverse))
        return;
    block[14] = e2 / 2.0;
    // The complete integral is the quarter meridian for a = 1, the length that is scaled to π/2 in
    // the closed form.
    block[15] = pe_ellint_e_complete(e2);
    block[16] = 1.0 - e2;
}

double pe_latitude_series_apply(const double* c, double lat)
{
    return pe_latitude_series_apply(c, lat, std::sin(2.0 * lat), std::cos(2.0 * lat));
}

double pe_latitude_series_apply(const double* c, double lat, double sin_2lat, double cos_2lat)
{
    const double x = cos_2lat;
    // The correction vanishes with sin 2lat at the equator and the poles. At lat = π/4 the cosine
    // is 0 and the result is lat + c[0].
    return lat + sin_2lat * (c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * (c[4] + x * (c[5] + x * c[6]))))));
}
