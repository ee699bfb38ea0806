#pragma once

#include <cmath>

namespace Vexa_runtimecore::Geometry {

// A value with an absolute bound on its rounding error.
struct Value_with_error
{
    double value = 0.0;
    double error = 0.0;

    bool is_sign_uncertain() const { return error >= std::fabs(value) && error != 0.0; }
};

} // namespace Vexa_runtimecore::Geometry
