#include "core/variant_integers.h"

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

bool is_floating(const QVariant& value)
{
    return value.userType() == QMetaType::Double || value.userType() == QMetaType::Float;
}

} // namespace

qint64 variant_to_int64(const QVariant& value)
{
    if (is_floating(value)) {
        // The largest double below 2^63: rounding it stays inside the type.
        constexpr double limit = 9223372036854774784.0;
        const double number = value.toDouble();
        return std::isfinite(number) && std::fabs(number) <= limit ? value.toLongLong() : 0;
    }
    if (value.userType() == QMetaType::ULongLong) {
        const qulonglong number = value.toULongLong();
        return number <= qulonglong(std::numeric_limits<qint64>::max()) ? qint64(number) : 0;
    }
    bool converted = false;
    const qint64 number = value.toLongLong(&converted);
    return converted ? number : 0;
}

int variant_to_int32(const QVariant& value)
{
    if (is_floating(value)) {
        const double number = value.toDouble();
        const bool fits = std::isfinite(number) && number > std::numeric_limits<int>::min() - 0.5
            && number < std::numeric_limits<int>::max() + 0.5;
        return fits ? int(value.toLongLong()) : 0;
    }
    const qint64 number = variant_to_int64(value);
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? int(number) : 0;
}

} // namespace VexaRuntimeQt
