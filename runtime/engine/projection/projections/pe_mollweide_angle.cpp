#include "projection/projections/pe_mollweide_angle.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_numeric.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this sine of φ, and of θ in the inverse, the distances from the pole
// are the unknowns. Either form is exact to rounding on both sides of it.
constexpr double polar_sine = 0.95;

double equation(double theta, void* k)
{
    return std::sin(2.0 * theta) + 2.0 * theta - *static_cast<double*>(k);
}

// 2ε − sin 2ε = π (1 − sin |φ|) with ε = π/2 − |θ|; for small ε its
// Taylor series, whose terms fall by x²/20 and more: past x = 0.5 the
// difference loses at most a digit and a half.
double polar_gap(double epsilon)
{
    const double x = 2.0 * epsilon;
    if (x >= 0.5)
        return x - std::sin(x);
    const double xx = x * x;
    return x * xx
        * (1.0 / 6.0
            - xx
                * (1.0 / 120.0
                    - xx
                        * (1.0 / 5040.0
                            - xx
                                * (1.0 / 362880.0
                                    - xx * (1.0 / 39916800.0 - xx * (1.0 / 6227020800.0 - xx / 1307674368000.0))))));
}

// Relative to the target, so that the root finder's closeness test asks for
// every digit of a gap however small.
double polar_equation(double epsilon, void* gap)
{
    const double target = *static_cast<double*>(gap);
    return polar_gap(epsilon) / target - 1.0;
}

} // namespace

Pe_mollweide_angle pe_mollweide_angle(double lat)
{
    const double s = std::sin(std::fabs(lat));
    const double sign = lat < 0.0 ? -1.0 : 1.0;
    if (s <= polar_sine) {
        double k = PE_PI * s;
        const double theta = sign * std::fabs(pe_brent_root(equation, &k));
        // The exact cosine puts the poles on the central meridian.
        return { theta, std::sin(theta), pe_cos_exact(theta) };
    }
    if (pe_at_pole(lat))
        return { sign * PE_PI2, sign, 0.0 };
    // 1 − sin |φ| as cos² φ / (1 + sin |φ|), which keeps its digits.
    const double c = std::cos(lat);
    double gap = PE_PI * c * c / (1.0 + s);
    const double epsilon = std::fabs(pe_brent_root(polar_equation, &gap, 0.0, PE_PI2));
    return { sign * (PE_PI2 - epsilon), sign * std::cos(epsilon), std::sin(epsilon) };
}

Pe_mollweide_latitude pe_mollweide_latitude(double s)
{
    s = std::clamp(s, -1.0, 1.0);
    if (std::fabs(s) <= polar_sine) {
        const double theta = std::asin(s);
        const double lat = std::asin(std::clamp((std::sin(2.0 * theta) + 2.0 * theta) / PE_PI, -1.0, 1.0));
        return { lat, theta, std::cos(theta) };
    }
    const double sign = s < 0.0 ? -1.0 : 1.0;
    const double t = std::fabs(s);
    // 1 − t is exact here: the pole distance of θ from it, then that of φ.
    const double epsilon = std::atan2(std::sqrt((1.0 - t) * (1.0 + t)), t);
    const double u = polar_gap(epsilon) / PE_PI;
    const double lat = std::atan2(1.0 - u, std::sqrt(u * (2.0 - u)));
    return { sign * lat, sign * (PE_PI2 - epsilon), std::sin(epsilon) };
}
