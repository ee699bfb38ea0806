#include "projection/curves/geodesic_azimuth_search.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Keeps a cosine of a reduced latitude, or of an azimuth on the equator, off
// an exact 0 where an angle would be undefined.
constexpr double tiny = 1.4916681462400413e-154;

// Both integrands are even, π-periodic functions of σ whose Fourier
// coefficients fall off like (e'² / 4)^j, 1.7e-3 per harmonic on the earth:
// sixteen samples over a period give the first six harmonics to rounding,
// and the seventh is already below it.
constexpr int harmonics = 6;

// cos(m π / 8), m = 0 … 15: the samples lie at σ = n π / 16, so 2 j σ is a
// multiple of π / 8.
constexpr double cos_eighths[16] = { 1.0, 0.92387953251128674, 0.70710678118654752, 0.38268343236508977, 0.0,
    -0.38268343236508977, -0.70710678118654752, -0.92387953251128674, -1.0, -0.92387953251128674, -0.70710678118654752,
    -0.38268343236508977, 0.0, 0.38268343236508977, 0.70710678118654752, 0.92387953251128674 };

// Samples 0 … 8 stand for all sixteen (the integrands are even about π / 2):
// the inner ones twice.
constexpr double sample_weight(int n)
{
    return n == 0 || n == 8 ? 1.0 : 2.0;
}

// The terms of an integral series: the mean, the sine coefficients 1 to 6,
// and one slot that stays 0 so that a sample's terms fill whole vector
// registers.
constexpr int term_count = harmonics + 2;

// What sample n adds to each term: 1 / 16 of its weighted value to the mean,
// and to the sine coefficient j of the integral c_j / 2j, c_j = 1/8 Σ value
// cos 2jσ_n.
struct Sample_factors
{
    double sin2[9] = {};
    double terms[9][term_count] = {};

    constexpr Sample_factors()
    {
        for (int n = 0; n <= 8; ++n) {
            sin2[n] = (1.0 - cos_eighths[n]) / 2.0;
            terms[n][0] = sample_weight(n) / 16.0;
            for (int j = 1; j <= harmonics; ++j)
                terms[n][j] = sample_weight(n) * cos_eighths[(j * n) % 16] / (16.0 * j);
        }
    }
};

constexpr Sample_factors factors;

// An even π-periodic function as mean + Σ c_j cos 2jσ; its integral from 0 to
// σ is mean σ + Σ sine_j sin 2jσ with sine_j = c_j / 2j (terms 0 and j).
struct Integral_series
{
    double terms[term_count] = {};

    // Sample by sample, so that the sums grow side by side rather than each
    // waiting on its own previous addition.
    explicit Integral_series(const double (&values)[9])
    {
        for (int n = 0; n <= 8; ++n) {
            const double v = values[n];
            for (int j = 0; j < term_count; ++j)
                terms[j] += factors.terms[n][j] * v;
        }
    }

    // Σ sine_j sin 2jσ by Clenshaw's recurrence; (s, c) is (sin σ, cos σ) of
    // unit length.
    double periodic_part(double s, double c) const
    {
        const double sin_2 = 2.0 * s * c;
        const double twice_cos_2 = 2.0 * (c - s) * (c + s);
        double y1 = 0.0;
        double y2 = 0.0;
        for (int j = harmonics; j >= 1; --j) {
            const double y = terms[j] + twice_cos_2 * y1 - y2;
            y2 = y1;
            y1 = y;
        }
        return y1 * sin_2;
    }

    double between(double sigma12, double s1, double c1, double s2, double c2) const
    {
        return terms[0] * sigma12 + periodic_part(s2, c2) - periodic_part(s1, c1);
    }
};

// Both are well inside the range where their squares neither overflow nor
// vanish: no need for hypot's care (or its cost).
void normalize(double& s, double& c)
{
    const double r = std::sqrt(s * s + c * c);
    s /= r;
    c /= r;
}

// The two points in canonical arrangement: β1 ≤ 0, |β2| ≤ |β1|, the target
// longitude difference in [0, π].
struct Frame
{
    double a;
    double f;
    double b;
    double ep2;
    double sbet1, cbet1, sbet2, cbet2;
    double lambda12;
    // cos² β2 − cos² β1, in the form that keeps its digits.
    double cos2_gap;
};

// The geodesic that leaves point 1 at one azimuth, followed to the first
// crossing of β2 heading north.
struct Trial
{
    double lambda12;
    double distance;
    double salp1, calp1, salp2, calp2;
    // The slope of lambda12 in the azimuth at point 1, from the reduced
    // length: ∂λ12/∂α1 = m12 / (a cos α2 cos β2).
    double slope;
};

Trial follow(const Frame& fr, double alpha1)
{
    Trial t {};
    t.salp1 = std::sin(alpha1);
    t.calp1 = std::cos(alpha1);
    if (fr.sbet1 == 0.0 && t.calp1 == 0.0)
        t.calp1 = -tiny;
    const double salp0 = t.salp1 * fr.cbet1;
    const double calp0 = std::sqrt(t.calp1 * t.calp1 + t.salp1 * fr.sbet1 * t.salp1 * fr.sbet1);
    double ssig1 = fr.sbet1;
    double csig1 = t.calp1 * fr.cbet1;
    const double somg1 = salp0 * fr.sbet1;
    const double comg1 = csig1;
    normalize(ssig1, csig1);
    const bool same_circle = fr.cbet2 == fr.cbet1;
    t.salp2 = same_circle ? t.salp1 : salp0 / fr.cbet2;
    t.calp2 = same_circle ? std::fabs(t.calp1)
                          : std::sqrt(std::max(0.0, t.calp1 * fr.cbet1 * t.calp1 * fr.cbet1 + fr.cos2_gap)) / fr.cbet2;
    double ssig2 = fr.sbet2;
    double csig2 = t.calp2 * fr.cbet2;
    const double somg2 = salp0 * fr.sbet2;
    const double comg2 = csig2;
    normalize(ssig2, csig2);
    // Both arcs lie in [0, π]: the first northward crossing.
    const double sigma12 = std::atan2(std::max(0.0, csig1 * ssig2 - ssig1 * csig2), csig1 * csig2 + ssig1 * ssig2);
    const double omega12 = std::atan2(std::max(0.0, comg1 * somg2 - somg1 * comg2), comg1 * comg2 + somg1 * somg2);

    // ds / (b dσ) = √(1 + k² sin² σ); dλ / dω = 1 − f sin α0 (2 − f) / (1 + (1 − f) √(…)) per dσ.
    const double k2 = calp0 * calp0 * fr.ep2;
    double roots[9];
    double longitude_rates[9];
    double reciprocals[9];
    for (int n = 0; n <= 8; ++n) {
        roots[n] = std::sqrt(1.0 + k2 * factors.sin2[n]);
        longitude_rates[n] = (2.0 - fr.f) / (1.0 + (1.0 - fr.f) * roots[n]);
        reciprocals[n] = 1.0 / roots[n];
    }
    const Integral_series length(roots);
    const Integral_series longitude(longitude_rates);
    const Integral_series inverse_length(reciprocals);
    const double i1 = length.between(sigma12, ssig1, csig1, ssig2, csig2);
    t.distance = fr.b * i1;
    t.lambda12 = omega12 - fr.f * salp0 * longitude.between(sigma12, ssig1, csig1, ssig2, csig2);
    // The reduced length m12 / b = w2 cos σ1 sin σ2 − w1 sin σ1 cos σ2
    // − cos σ1 cos σ2 (J(σ2) − J(σ1)), with w = √(1 + k² sin² σ) and J the
    // difference of the length integral and that of 1 / w.
    const double w1 = std::sqrt(1.0 + k2 * ssig1 * ssig1);
    const double w2 = std::sqrt(1.0 + k2 * ssig2 * ssig2);
    const double j12 = i1 - inverse_length.between(sigma12, ssig1, csig1, ssig2, csig2);
    const double m12 = fr.b * (w2 * csig1 * ssig2 - w1 * ssig1 * csig2 - csig1 * csig2 * j12);
    t.slope = m12 / (fr.a * t.calp2 * fr.cbet2);
    return t;
}

// The quartic whose positive root gives the start for nearly antipodal
// points (Karney 2013, "Algorithms for geodesics"): with the distances from
// the antipode scaled by the width f π cos β1 of the region where the
// shortest lines fan out, μ⁴ + 2μ³ + (1 − x² − y²)μ² − 2y²μ − y².
// Divided by μ²(1 + μ)² it reads x²/(1 + μ)² + y²/μ² = 1, whose left side
// falls and is convex for μ > 0: Newton's method from below the root, at
// max(|y|, |x| − 1), climbs to it without overshooting.
double astroid_root(double xx, double yy)
{
    constexpr int pass_limit = 60;
    double mu = std::max(std::sqrt(yy), std::sqrt(xx) - 1.0);
    for (int pass = 0; pass < pass_limit; ++pass) {
        const double u = 1.0 / (1.0 + mu);
        const double v = 1.0 / mu;
        const double value = xx * u * u + yy * v * v - 1.0;
        if (!(value > 0.0))
            return mu;
        const double slope = -2.0 * (xx * u * u * u + yy * v * v * v);
        const double next = mu - value / slope;
        if (next - mu <= 4.0 * std::numeric_limits<double>::epsilon() * mu)
            return next;
        mu = next;
    }
    return mu;
}

// The start azimuth at point 1 for a target near the antipode of point 1,
// from the astroid's solution α1 = atan2(−x / (1 + μ), y / μ). In the
// canonical arrangement x ≤ 0 and y ≤ 0, so the start lies in [π/2, π].
double antipodal_start(const Frame& fr)
{
    // Beyond this the target is no longer near the fan: the astroid says
    // nothing there, and the middle of the bracket serves as well.
    constexpr double reach = 1e3;
    const double width = fr.f * PE_PI * fr.cbet1;
    const double x = (fr.lambda12 - PE_PI) / width;
    const double y = (std::atan2(fr.sbet1, fr.cbet1) + std::atan2(fr.sbet2, fr.cbet2)) / (width * fr.cbet1);
    if (!(std::fabs(x) <= reach && std::fabs(y) <= reach))
        return PE_PI2;
    double mu = 0.0;
    if (y != 0.0)
        mu = astroid_root(x * x, y * y);
    if (mu > 0.0)
        return std::atan2(-x / (1.0 + mu), y / mu);
    // On the symmetric line (or so near it that μ vanishes) the limit:
    // sin α1 = −x inside the fan, along the equator beyond it.
    return x > -1.0 ? std::atan2(-x, -std::sqrt((1.0 - x) * (1.0 + x))) : PE_PI2;
}

// The azimuth at point 1 whose geodesic reaches the target's longitude, by
// Newton's method on the longitude with its exact slope, kept inside the
// bracket that the monotonic longitude gives (bisection where a step would
// leave it, as near a conjugate point where the slope vanishes).
Trial solve_azimuth(const Frame& fr, double alpha1)
{
    constexpr int pass_limit = 100;
    double low = 0.0;
    double high = PE_PI;
    Trial t = follow(fr, alpha1);
    for (int pass = 0; pass < pass_limit; ++pass) {
        const double miss = t.lambda12 - fr.lambda12;
        if (pe_near_zero(miss))
            break;
        if (miss < 0.0)
            low = alpha1;
        else
            high = alpha1;
        // A slope that is not positive and finite (at a vertex or past a
        // conjugate point) gives no step: NaN, which bisects.
        double next = t.slope > 0.0 && std::isfinite(t.slope) ? alpha1 - miss / t.slope
                                                              : std::numeric_limits<double>::quiet_NaN();
        if (!(next > low && next < high))
            next = (low + high) / 2.0;
        if (next == alpha1 || high - low <= 4.0 * PE_PI * std::numeric_limits<double>::epsilon())
            break;
        alpha1 = next;
        t = follow(fr, alpha1);
    }
    return t;
}

void reduced(double f, double lat, double& s, double& c)
{
    s = (1.0 - f) * std::sin(lat);
    c = std::cos(lat);
    normalize(s, c);
    c = std::max(c, tiny);
}

} // namespace

Geodesic_solution geodesic_inverse_by_azimuth_search(
    double a, double e2, double lon1, double lat1, double lon2, double lat2)
{
    Frame fr {};
    fr.a = a;
    fr.f = 1.0 - std::sqrt(1.0 - e2);
    fr.b = (1.0 - fr.f) * a;
    fr.ep2 = e2 / (1.0 - e2);
    double lambda12 = pe_normalize_angle(lon2 - lon1);
    const bool swapped = std::fabs(lat1) < std::fabs(lat2);
    if (swapped) {
        std::swap(lat1, lat2);
        lambda12 = -lambda12;
    }
    // Two points on the equator farther apart than (1 - f) π have two
    // shortest lines, mirror images: the mirror makes it the northern one.
    const bool lat_mirrored = lat1 > 0.0 || (lat1 == 0.0 && lat2 == 0.0);
    if (lat_mirrored) {
        lat1 = -lat1;
        lat2 = -lat2;
    }
    const bool lon_mirrored = lambda12 < 0.0;
    fr.lambda12 = std::fabs(lambda12);
    reduced(fr.f, lat1, fr.sbet1, fr.cbet1);
    reduced(fr.f, lat2, fr.sbet2, fr.cbet2);
    if (std::fabs(lat2) == std::fabs(lat1)) {
        fr.sbet2 = lat2 < 0.0 ? fr.sbet1 : -fr.sbet1;
        fr.cbet2 = fr.cbet1;
    }
    fr.cos2_gap = fr.cbet1 < -fr.sbet1 ? (fr.cbet2 - fr.cbet1) * (fr.cbet2 + fr.cbet1)
                                       : (fr.sbet1 - fr.sbet2) * (fr.sbet1 + fr.sbet2);

    double alpha1 = 0.0;
    double alpha2 = 0.0;
    double distance = 0.0;
    if (fr.sbet1 == 0.0 && fr.sbet2 == 0.0 && fr.lambda12 <= (1.0 - fr.f) * PE_PI) {
        // Along the equator, which is the shortest line up to (1 - f) π.
        alpha1 = alpha2 = PE_PI2;
        distance = a * fr.lambda12;
    } else {
        const Trial t = solve_azimuth(fr, antipodal_start(fr));
        alpha1 = std::atan2(t.salp1, t.calp1);
        alpha2 = std::atan2(t.salp2, t.calp2);
        distance = t.distance;
    }

    // Back from the canonical arrangement: mirrors in longitude and latitude
    // turn azimuths to -α and π - α; swapping the points reverses travel.
    const auto unmirror = [&](double alpha) {
        if (lon_mirrored)
            alpha = -alpha;
        if (lat_mirrored)
            alpha = PE_PI - alpha;
        return alpha;
    };
    double forward1 = unmirror(alpha1);
    double forward2 = unmirror(alpha2);
    if (swapped) {
        const double was1 = forward1;
        forward1 = forward2 + PE_PI;
        forward2 = was1 + PE_PI;
    }
    return { distance, pe_normalize_angle(forward1), pe_normalize_angle(forward2 + PE_PI) };
}

} // namespace Vexa_runtimecore::Geometry
