/*
 * Turns doubles into exact fractions of big naturals and adds and multiplies them without
 * rounding. The sign is kept apart from the two magnitudes, and add moves it into two's complement
 * for the sum and back out again. Both operations end in normalize, which drops shared low zero
 * words but does not reduce the fraction fully.
 */
#include "geometry/math/Exact_rational.h"

#include "geometry/errors/geometry_errors.h"

#include <cstring>

namespace Vexa_runtimecore::Geometry {

Exact_rational::Exact_rational()
{
    numerator_storage_.assign_word(0);
    denominator_storage_.assign_word(1);
}

Exact_rational::Exact_rational(double value)
{
    assign(value);
}

void Exact_rational::assign(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    sign_ = (bits >> 63) != 0 ? -1 : 1;
    normalized_ = false;
    numerator_storage_.clear();
    denominator_storage_.clear();

    // Both 0.0 and -0.0 end here, so zero has the sign 0.
    if (exponent == 0 && fraction == 0) {
        numerator_storage_.assign_word(0);
        denominator_storage_.assign_word(1);
        sign_ = 0;
        return;
    }
    if (exponent == 2047) {
        // Infinity 1/0, NaN 0/0: left unnormalised on purpose.
        numerator_storage_.assign_word(fraction == 0 ? 1 : 0);
        denominator_storage_.assign_word(0);
        return;
    }
    std::uint64_t mantissa = fraction;
    int k = -1074; // a subnormal is fraction * 2^-1074
    if (exponent != 0) {
        mantissa |= std::uint64_t(1) << 52;
        k = exponent - 1075;
    }
    // For 0.75, k is -53: the numerator is {0, 0x180000} and the denominator 2^53, or {0,
    // 0x200000}. normalize drops the shared low word and leaves 0x180000 / 0x200000, not 3 / 4.
    numerator_storage_.assign_word(std::uint32_t(mantissa));
    numerator_storage_.append_word(std::uint32_t(mantissa >> 32));
    if (k > 0) {
        denominator_storage_.assign_word(1);
        numerator_storage_.shift_left(k);
    } else {
        denominator_storage_.assign_word(std::uint32_t(1) << ((-k) % 32));
        denominator_storage_.prepend_words((-k) / 32);
    }
    normalize();
}

void Exact_rational::add(const Exact_rational& other, int sign)
{
    normalized_ = false;
    Big_natural t = other.numerator_storage_;
    t.multiply(denominator_storage_);
    numerator_storage_.multiply(other.denominator_storage_);
    Big_natural::pad_to_same_length(numerator_storage_, t);
    // The spare word holds the sign. Two magnitudes of equal length sum to at most one bit more,
    // so the top bit of this word tells a negative total from a carry.
    numerator_storage_.append_word(0);
    t.append_word(0);
    if (sign_ < 0)
        numerator_storage_.negate();
    // The other operand's own sign counts as much as the one asked for.
    if (sign * other.sign_ < 0)
        t.negate();
    numerator_storage_.add(t);
    // For 1 - 3 the words sum to {0xFFFFFFFE, 0xFFFFFFFF}; the top bit is set, so negating gives
    // the magnitude 2 and the sign -1. A zero total gets the sign 1 here, which normalize corrects
    // to 0.
    if (std::int32_t(numerator_storage_.top()) < 0) {
        numerator_storage_.negate();
        sign_ = -1;
    } else {
        sign_ = 1;
    }
    // This has to follow both cross products, which need the old denominator.
    denominator_storage_.multiply(other.denominator_storage_);
    normalize();
}

void Exact_rational::multiply(const Exact_rational& other)
{
    normalized_ = false;
    numerator_storage_.multiply(other.numerator_storage_);
    denominator_storage_.multiply(other.denominator_storage_);
    sign_ *= other.sign_;
    normalize();
}

void Exact_rational::normalize()
{
    if (normalized_)
        return;
    Big_natural& n = numerator_storage_;
    Big_natural& d = denominator_storage_;
    if (n.size() == 0 || d.size() == 0)
        throw_out_of_range();
    int common = 0;
    // Stopping one word short of either length keeps both numbers non-empty.
    while (common < n.size() - 1 && common < d.size() - 1 && n[common] == 0 && d[common] == 0)
        ++common;
    n.remove_low_words(common);
    d.remove_low_words(common);
    n.trim_top();
    d.trim_top();
    if (d.is_zero())
        throw_out_of_range("NaN");
    if (n.is_zero()) {
        sign_ = 0;
        d.assign_word(1);
    }
    normalized_ = true;
}

} // namespace Vexa_runtimecore::Geometry
