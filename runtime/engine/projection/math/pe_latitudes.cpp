/*
 * Converts geodetic latitude to and from three auxiliary latitudes, and measures
 * latitude-longitude boxes with one of them. Each conversion first filters out angles that need no
 * work, then picks the series or the closed form by comparing e2 with the same threshold the block
 * set-up used. Forward closed forms are direct; the inverses iterate under a pass limit and return
 * their last estimate if it runs out. The block must therefore be filled first, for the same e2
 * and for the direction wanted.
 */
#include "projection/math/pe_latitudes.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int authalic_pass_limit = 500;
constexpr int authalic_oscillation_limit = 5;
// Near lat the fixed-point iteration shrinks the error by about e2·cos²lat/(1 − e2·sin²lat) per
// pass. At low latitudes with e2 = 0.9 that is only a tenth off each time, so a very flat
// ellipsoid needs many passes.
constexpr int conformal_pass_limit = 30000;
constexpr int rectifying_pass_limit = 50;
constexpr double rectifying_step_limit = 1e-16;

// The guards every conversion runs first: true when the input is the answer
// (as_given). An infinite angle is no latitude: the closeness test would
// take it for a pole, and the iterations would run out their passes on it.
bool unchanged(double e2, double angle)
{
    // The pole tests also keep the formulas below away from a zero cosine and an unbounded
    // tangent.
    return !std::isfinite(angle) || pe_is_sphere(e2) || angle == 0.0 || std::fabs(angle) == PE_PI2
        || pe_near_equal(std::fabs(angle), PE_PI2);
}

double as_given(double angle)
{
    // Returning the angle itself keeps the sign of −0; infinities become NaN.
    return std::isfinite(angle) ? angle : std::numeric_limits<double>::quiet_NaN();
}

double authalic_closed(double lat, const double* block)
{
    const double sin_lat = std::sin(lat);
    const double s = block[14] * sin_lat;
    // The ratio q(lat)/q(pole), with the common factor 1 − e2 left out of both.
    const double x = (sin_lat / (1.0 - s * s) - std::log((1.0 - s) / (1.0 + s)) / block[15]) / block[16];
    // Close to a pole rounding can push the ratio just past 1, where asin would give NaN.
    return std::asin(std::clamp(x, -1.0, 1.0));
}

// Newton's iteration from the target q/(1 - e2); an oscillation between two
// values is settled at their mean.
double authalic_inverse_closed(double e2, double beta, const double* block)
{
    const double f = std::sin(beta) * block[16];
    // The product is q/2, which is the exact sine of the latitude on a sphere and so a close
    // start. Since q at the pole is at most 2, it stays within asin's range.
    double lat = std::asin(block[17] * f);
    // A value that the first real step will not cancel, so the oscillation count starts clean.
    double previous = PE_PI;
    int oscillations = 0;
    for (int pass = 0; pass < authalic_pass_limit; ++pass) {
        const double s = std::sin(lat);
        const double es = block[14] * s;
        const double w = 1.0 - e2 * s * s;
        // The bracket is the remaining error in q/(1 − e2); w²/(2cos lat) is the inverse of its
        // derivative.
        const double next
            = lat + (std::log((1.0 - es) / (1.0 + es)) / block[15] + f - s / w) * (w / 2.0 * w / std::cos(lat));
        if (next == lat || pe_near_equal(next, lat)) {
            lat = next;
            break;
        }
        const double step = next - lat;
        const double sum = step + previous;
        // Two successive steps that cancel mean the estimate is jumping back and forth. Any other
        // step resets the count, and the sixth cancellation in a row ends the loop.
        oscillations = sum == 0.0 || std::fabs(sum) <= PE_EPS ? oscillations + 1 : 0;
        if (oscillations > authalic_oscillation_limit) {
            lat = (next + lat) / 2.0;
            break;
        }
        previous = step;
        lat = next;
    }
    // Folds an estimate that overshot a pole back into range: 1.6 becomes π − 1.6, about 1.5416.
    return std::asin(std::sin(lat));
}

double conformal_closed(double lat, const double* block)
{
    const double s = block[14] * std::sin(lat);
    return 2.0 * std::atan(std::tan(lat / 2.0 + PE_PI / 4.0) * std::pow((1.0 - s) / (1.0 + s), block[15])) - PE_PI2;
}

double conformal_inverse_closed(double chi, const double* block)
{
    // The target's tangent stays fixed; just the eccentricity factor is re-evaluated from the
    // latest latitude.
    const double k = std::tan(chi / 2.0 + PE_PI / 4.0);
    double lat = chi;
    for (int pass = 0; pass <= conformal_pass_limit; ++pass) {
        const double s = block[14] * std::sin(lat);
        const double next = 2.0 * std::atan(std::pow((1.0 + s) / (1.0 - s), block[15]) * k) - PE_PI2;
        const bool settled = next == lat || pe_near_equal(next, lat);
        lat = next;
        if (settled)
            break;
    }
    return lat;
}

double rectifying_closed(double e2, double lat, const double* block)
{
    const double t = std::fabs(lat);
    const double s = std::sin(t);
    // Meridian length from the equator for a = 1, as a share of the quadrant, scaled to π/2.
    // Working on |lat| and restoring the sign makes the result exactly odd.
    const double mu
        = (pe_ellint_e(t, e2) - std::sin(2.0 * t) * block[14] / std::sqrt(1.0 - e2 * s * s)) / block[15] * PE_PI2;
    return lat < 0.0 ? -mu : mu;
}

double rectifying_inverse_closed(double e2, double mu, const double* block)
{
    const double t = std::fabs(mu);
    // The wanted meridian length divided by 1 − e2. In that scaling the derivative of the length
    // is simply 1/w³, the divisor of the Newton step below.
    const double target = block[15] * t / (block[16] * PE_PI2);
    double lat = t;
    for (int pass = 0; pass < rectifying_pass_limit; ++pass) {
        const double s = std::sin(lat);
        const double w = std::sqrt(1.0 - e2 * s * s);
        const double g = (pe_ellint_e(lat, e2) - std::sin(2.0 * lat) * block[14] / w) / block[16] - target;
        const double step = g / (1.0 / (w * w * w));
        lat -= step;
        // The limit is finer than the spacing of doubles near 1, so an estimate that keeps moving
        // by its last digit stops at the pass limit instead.
        if (std::fabs(step) <= rectifying_step_limit)
            break;
    }
    return mu < 0.0 ? -lat : lat;
}

} // namespace

double pe_authalic_latitude(double e2, double lat, const double* block)
{
    if (unchanged(e2, lat))
        return as_given(lat);
    // This must be the test that the set-up made, since below the threshold a block filled with
    // non-zero flags has no closed-form constants.
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block, lat) : authalic_closed(lat, block);
}

double pe_authalic_latitude_inverse(double e2, double beta, const double* block)
{
    if (unchanged(e2, beta))
        return as_given(beta);
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block + 7, beta) : authalic_inverse_closed(e2, beta, block);
}

double pe_conformal_latitude(double e2, double lat, const double* block)
{
    if (unchanged(e2, lat))
        return as_given(lat);
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block, lat) : conformal_closed(lat, block);
}

double pe_conformal_latitude_inverse(double e2, double chi, const double* block)
{
    if (unchanged(e2, chi))
        return as_given(chi);
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block + 7, chi) : conformal_inverse_closed(chi, block);
}

double pe_rectifying_latitude(double e2, double lat, const double* block)
{
    if (unchanged(e2, lat))
        return as_given(lat);
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block, lat) : rectifying_closed(e2, lat, block);
}

double pe_rectifying_latitude(double e2, double lat, double sin_2lat, double cos_2lat, const double* block)
{
    if (unchanged(e2, lat))
        return as_given(lat);
    // The sine and cosine at hand help only the series; the closed form starts again from lat.
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block, lat, sin_2lat, cos_2lat)
                             : rectifying_closed(e2, lat, block);
}

double pe_rectifying_latitude_inverse(double e2, double mu, const double* block)
{
    if (unchanged(e2, mu))
        return as_given(mu);
    return e2 < PE_SERIES_E2 ? pe_latitude_series_apply(block + 7, mu) : rectifying_inverse_closed(e2, mu, block);
}

// The self-contained forms fill only the group their direction needs.
double pe_authalic_latitude_e2(double e2, double lat)
{
    // The check is repeated before the fill so that spheres, zeros and poles cost no set-up.
    if (unchanged(e2, lat))
        return as_given(lat);
    double block[PE_AUTHALIC_BLOCK_SIZE];
    pe_authalic_series(block, 1, e2);
    return pe_authalic_latitude(e2, lat, block);
}

double pe_authalic_latitude_inverse_e2(double e2, double beta)
{
    if (unchanged(e2, beta))
        return as_given(beta);
    double block[PE_AUTHALIC_BLOCK_SIZE];
    // Bit 2 fills just block[7] to block[13] below the threshold; the rest of the local array
    // stays unset and is not read in this direction.
    pe_authalic_series(block, 2, e2);
    return pe_authalic_latitude_inverse(e2, beta, block);
}

double pe_conformal_latitude_e2(double e2, double lat)
{
    if (unchanged(e2, lat))
        return as_given(lat);
    double block[PE_CONFORMAL_BLOCK_SIZE];
    pe_conformal_series(block, 1, e2);
    return pe_conformal_latitude(e2, lat, block);
}

double pe_conformal_latitude_inverse_e2(double e2, double chi)
{
    if (unchanged(e2, chi))
        return as_given(chi);
    double block[PE_CONFORMAL_BLOCK_SIZE];
    pe_conformal_series(block, 2, e2);
    return pe_conformal_latitude_inverse(e2, chi, block);
}

double pe_rectifying_latitude_e2(double e2, double lat)
{
    if (unchanged(e2, lat))
        return as_given(lat);
    double block[PE_RECTIFYING_BLOCK_SIZE];
    pe_rectifying_series(block, 1, e2);
    return pe_rectifying_latitude(e2, lat, block);
}

double pe_rectifying_latitude_inverse_e2(double e2, double mu)
{
    if (unchanged(e2, mu))
        return as_given(mu);
    double block[PE_RECTIFYING_BLOCK_SIZE];
    pe_rectifying_series(block, 2, e2);
    return pe_rectifying_latitude_inverse(e2, mu, block);
}

double pe_quadrangle_area(double a, double e2, double lat1, double lat2, double dlon)
{
    const double r = pe_authalic_radius(a, e2);
    const double hi = std::max(lat1, lat2);
    const double lo = lat1 == lat2 ? lat1 : std::min(lat1, lat2);
    // One series for both latitudes (the area lists measure many boxes).
    double block[PE_AUTHALIC_BLOCK_SIZE];
    // Flags 1 also keeps the set-up from dividing by e = 0 on a sphere, as the closed-form
    // constants are skipped there.
    pe_authalic_series(block, 1, e2);
    // On a sphere of radius 1, latitudes ±π/2 and dlon = 2π give 2·2π = 4π, the whole surface.
    // dlon is not reduced to one turn.
    return (std::sin(pe_authalic_latitude(e2, hi, block)) - std::sin(pe_authalic_latitude(e2, lo, block))) * r
        * std::fabs(dlon) * r;
}
