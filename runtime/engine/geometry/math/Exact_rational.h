#pragma once

#include "geometry/math/Big_natural.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// An exact rational sign * numerator / denominator built from doubles without
// rounding. Denominators stay powers of two for values made from doubles, so
// sums and products of a few of them decide a sign exactly where floating
// point cannot. An operand made from an infinity or a NaN has a zero
// denominator: normalising anything computed from it throws Out_of_range "NaN".
class Exact_rational
{
public:
    Exact_rational();
    explicit Exact_rational(double value);

    void assign(double value);
    // this += sign * other, sign +1 or -1.
    void add(const Exact_rational& other, int sign);
    void multiply(const Exact_rational& other);
    void normalize();

    // -1, 0 or 1.
    int sign() const { return sign_; }
    const Big_natural& numerator() const { return numerator_storage_; }
    const Big_natural& denominator() const { return denominator_storage_; }

private:
    bool normalized_ = false;
    Big_natural numerator_storage_;
    Big_natural denominator_storage_;
    std::int32_t sign_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
