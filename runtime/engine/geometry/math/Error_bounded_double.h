#pragma once

namespace Vexa_runtimecore::Geometry {

// A double with an absolute error bound: the ball [value - error, value + error].
// The arithmetic adds each operation's rounding (|result| * 2^-52) to the
// propagated bound; an exact operand has error 0.
struct Error_bounded_double
{
    double value = 0.0;
    double error = 0.0;

    // In place; a value below -error has no root (NaN), one within the bound
    // of zero gives {0, sqrt(error)}.
    void sqrt();
    // Whether zero lies inside the ball.
    bool is_sign_uncertain() const { return !(value - error > 0.0 || value + error < 0.0); }
};

Error_bounded_double operator+(const Error_bounded_double& x, const Error_bounded_double& y);
Error_bounded_double operator-(const Error_bounded_double& x, const Error_bounded_double& y);
Error_bounded_double operator*(const Error_bounded_double& x, const Error_bounded_double& y);
Error_bounded_double operator/(const Error_bounded_double& x, const Error_bounded_double& y);

// Whether the ball meets [lo, hi] (touching counts); a NaN end meets nothing.
bool ranges_meet(const Error_bounded_double& ball, double lo, double hi);

} // namespace Vexa_runtimecore::Geometry
