#include "projection/curves/Geodesic_direct_line.h"

#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_sphere_curves.h"
#include "projection/curves/vincenty_terms.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Vexa_runtimecore::Geometry {

using namespace vincenty_terms;

namespace {

// Below this change of σ the series of its sine and cosine below are exact to
// well under an ulp (the first term left out is under 4e-19).
constexpr double small_turn = 1.0 / 128.0;
// Below this one the first terms alone are (the next is under 2^-61): the
// last passes of the iteration move σ by less.
constexpr double tiny_turn = 1.0 / (1 << 30);

// sine and cosine of an angle become those of the angle plus step (to is the
// new angle, for a step too large for the series).
void turn(double step, double to, double& sine, double& cosine)
{
    if (!(std::fabs(step) < small_turn)) {
        sine = std::sin(to);
        cosine = std::cos(to);
        return;
    }
    const double s = sine;
    if (std::fabs(step) < tiny_turn) {
        sine = s + cosine * step;
        cosine = cosine - s * step;
        return;
    }
    // Taylor's series, on reciprocal factorials: no division per pass.
    constexpr double third_factorial = 1.0 / 6.0;
    constexpr double fifth_factorial = 1.0 / 120.0;
    constexpr double fourth_factorial = 1.0 / 24.0;
    constexpr double sixth_factorial = 1.0 / 720.0;
    const double s2 = step * step;
    const double sin_step = step - step * s2 * (third_factorial - s2 * fifth_factorial);
    const double cos_step_minus_1 = -s2 * (0.5 - s2 * (fourth_factorial - s2 * sixth_factorial));
    sine = s + (s * cos_step_minus_1 + cosine * sin_step);
    cosine = cosine + (cosine * cos_step_minus_1 - s * sin_step);
}

} // namespace

Geodesic_direct_line::Geodesic_direct_line(double a, double e2, double lon1, double lat1, double azimuth)
    : kind_(Kind::general)
    , a_(a)
    , e2_(e2)
    , lon1_(lon1)
    , lat1_(lat1)
    , azimuth_(azimuth)
{
    for (double argument : { a, e2, lon1, lat1, azimuth }) {
        if (!std::isfinite(argument)) {
            kind_ = Kind::not_finite;
            return;
        }
    }
    if (pe_is_sphere(e2)) {
        kind_ = Kind::sphere;
        return;
    }
    alpha_ = pe_normalize_angle(azimuth);
    if (pe_at_pole(lat1) || near_zero_absolute(alpha_) || nearly_pi(alpha_)) {
        kind_ = Kind::meridian;
        return;
    }
    const Ellipsoid e(a, e2);
    f_ = e.f;
    // Both taken unconditionally, so that they come from one sincos call.
    const double cosine = std::cos(alpha_);
    sin_a1_ = std::sin(alpha_);
    cos_a1_ = std::fabs(alpha_) == PE_PI2 ? 0.0 : cosine;
    const Reduced u1(e2, lat1);
    sin_u1_ = u1.sin_u;
    cos_u1_ = u1.cos_u;
    const double sigma1 = arc_tangent(u1.sin_u / u1.cos_u, cos_a1_);
    sin_2sigma1_ = std::sin(2.0 * sigma1);
    cos_2sigma1_ = std::cos(2.0 * sigma1);
    sin_alpha_ = u1.cos_u * sin_a1_;
    sin2_alpha_ = sin_alpha_ * sin_alpha_;
    const double u_2 = e.ep2 * (1.0 - sin2_alpha_);
    big_b_ = series_b(u_2);
    b_a_ = e.b * series_a(u_2);
    const double cos2_alpha = 1.0 - sin2_alpha_;
    c_ = e.f / 16.0 * cos2_alpha * (4.0 + e.f * (4.0 - 3.0 * cos2_alpha));
    // The leading factors of L's correction, multiplied in the order the
    // whole product is: the same value as when taken per position.
    l_factor_ = (1.0 - c_) * f_ * sin_alpha_;
}

void Geodesic_direct_line::position(double distance, double* lon2, double* lat2) const
{
    if (lon2 == nullptr && lat2 == nullptr)
        return;
    double lon = std::numeric_limits<double>::quiet_NaN();
    double lat = lon;
    const auto give = [&] {
        if (lon2 != nullptr)
            *lon2 = lon;
        if (lat2 != nullptr)
            *lat2 = lat;
    };
    if (kind_ == Kind::not_finite || !std::isfinite(distance))
        return give();
    if (kind_ == Kind::sphere)
        return pe_sphere_direct(a_, lon1_, lat1_, distance, azimuth_, lon2, lat2);
    if (kind_ == Kind::meridian)
        return pe_great_elliptic_direct(a_, e2_, lon1_, lat1_, distance, alpha_, lon2, lat2);
    const double start = distance / b_a_;
    // A local copy, so that the pass's B/6 is divided once, before the loop
    // (the sine calls could change a member for all the compiler knows).
    const double big_b = big_b_;
    double sigma = start;
    // The sine and cosine of σ are carried from pass to pass, turned by each
    // pass's small change of σ; cos 2σm comes from them and 2σ1's. The σ
    // iteration is the cost of every position along the line.
    double sine = std::sin(sigma);
    double cosine = std::cos(sigma);
    double sin_sigma = 0.0;
    double cos_sigma = 0.0;
    double cos_2sm = 0.0;
    const auto settle = [&] {
        sin_sigma = std::fabs(sigma) == PE_PI ? 0.0 : sine;
        cos_sigma = std::fabs(sigma) == PE_PI2 ? 0.0 : cosine;
        cos_2sm = cos_2sigma1_ * cos_sigma - sin_2sigma1_ * sin_sigma;
    };
    bool settled = false;
    for (int pass = 0; pass < sigma_pass_limit && !settled; ++pass) {
        settle();
        const double next = start + delta_sigma(big_b, sin_sigma, cos_sigma, cos_2sm);
        settled = pe_near_equal(sigma, next);
        turn(next - sigma, next, sine, cosine);
        sigma = next;
    }
    if (!settled)
        return give();
    settle();
    const double lambda = arc_tangent(sin_sigma * sin_a1_, cos_u1_ * cos_sigma - sin_u1_ * sin_sigma * cos_a1_);
    const double big_l
        = lambda - l_factor_ * (sigma + c_ * sin_sigma * (cos_2sm + c_ * cos_sigma * (2.0 * cos_2sm * cos_2sm - 1.0)));
    lon = pe_normalize_angle(lon1_ + big_l);
    const double t = sin_u1_ * sin_sigma - cos_u1_ * cos_sigma * cos_a1_;
    lat = arc_tangent(sin_u1_ * cos_sigma + cos_u1_ * sin_sigma * cos_a1_, (1.0 - f_) * std::sqrt(sin2_alpha_ + t * t));
    give();
}

} // namespace Vexa_runtimecore::Geometry
