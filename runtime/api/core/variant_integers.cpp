/*
 * Turns doubles and variants into int or qint64, giving no value where the number does not fit.
 * Doubles for both widths go through one template that settles the fraction first and checks the
 * range second. Variants are sorted by stored type: floating ones join the double path, the others
 * are read as 64-bit integers, and the 32-bit reader narrows that result.
 */
#include "core/variant_integers.h"

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

template <typename Integer>
std::optional<Integer> bounded(double number, Fraction fraction)
{
    double whole = number;
    switch (fraction) {
    case Fraction::round:
        whole = std::round(number);
        break;
    case Fraction::truncate:
        whole = std::trunc(number);
        break;
    case Fraction::refuse:
        if (std::trunc(number) != number)
            return std::nullopt;
        break;
    }
    // Both bounds are powers of two, exact as doubles: the lowest value is
    // taken, the one above the highest is not. NaN fails both comparisons.
    constexpr double lowest = double(std::numeric_limits<Integer>::min());
    // The range test looks at the number after rounding, which keeps the cast below defined. For
    // int, 2147483647.4 rounds to 2147483647 and passes; 2147483647.5 rounds to 2147483648 and is
    // refused.
    if (!(whole >= lowest && whole < -lowest))
        return std::nullopt;
    return Integer(whole);
}

bool is_floating(const QVariant& value)
{
    return value.userType() == QMetaType::Double || value.userType() == QMetaType::Float;
}

} // namespace

std::optional<int> bounded_int32(double number, Fraction fraction)
{
    return bounded<int>(number, fraction);
}

std::optional<qint64> bounded_int64(double number, Fraction fraction)
{
    return bounded<qint64>(number, fraction);
}

int saturated_int32(double number)
{
    // NaN is not below 0, so without this test it would come out as the highest int.
    if (std::isnan(number))
        return 0;
    // The limit follows the sign and is used only when the conversion gives nothing: 3e9 becomes
    // 2147483647, -3e9 becomes -2147483648, while -0.5 is simply cut to 0.
    const int saturated = number < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return bounded_int32(number, Fraction::truncate).value_or(saturated);
}

std::optional<qint64> bounded_int64(const QVariant& value, Fraction fraction)
{
    if (is_floating(value))
        return bounded_int64(value.toDouble(), fraction);
    if (value.userType() == QMetaType::ULongLong) {
        const qulonglong number = value.toULongLong();
        // Tested while still unsigned, because the cast would turn a larger number negative.
        if (number > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    bool converted = false;
    const qint64 number = value.toLongLong(&converted);
    if (!converted)
        return std::nullopt;
    return number;
}

std::optional<int> bounded_int32(const QVariant& value, Fraction fraction)
{
    if (is_floating(value))
        return bounded_int32(value.toDouble(), fraction);
    // Compared at 64 bits before narrowing, so 4294967297 gives no value rather than 1.
    const std::optional<qint64> number = bounded_int64(value, fraction);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

int variant_to_int32(const QVariant& value)
{
    return bounded_int32(value).value_or(0);
}

qint64 variant_to_int64(const QVariant& value)
{
    return bounded_int64(value).value_or(0);
}

} // namespace VexaRuntimeQt
