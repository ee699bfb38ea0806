#pragma once

// Numbers from outside (JSON members, their texts, values handed in from QML)
// become integers here and nowhere else. A number that is not finite, or
// that does not fit the integer it is read into, gives no value: the reader
// then keeps the field's default or reports its own error. A cast or Qt's
// own conversion would instead be undefined for a huge double (4.06e46 as an
// int) and would wrap a 64-bit number into a plausible but wrong 32-bit one.

#include <QVariant>

#include <optional>

namespace VexaRuntimeQt {

// What becomes of a fraction: rounded to the nearest (halves away from zero),
// cut toward zero, or refused (2.0 is the integer 2, 2.5 gives no value).
enum class Fraction { round, truncate, refuse };

std::optional<int> bounded_int32(double number, Fraction fraction = Fraction::round);
std::optional<qint64> bounded_int64(double number, Fraction fraction = Fraction::round);

// Cut toward zero and held to what an int holds (NaN gives 0): for a level or
// scale that saturates rather than being dropped.
int saturated_int32(double number);

// A variant's number: a double or float through the conversion above, an
// integer type as it stands when it fits, a text of decimal digits and any
// other type as Qt converts it (a boolean is 0 or 1); null and what does not
// convert give no value.
std::optional<int> bounded_int32(const QVariant& value, Fraction fraction = Fraction::round);
std::optional<qint64> bounded_int64(const QVariant& value, Fraction fraction = Fraction::round);

// The same, with 0 where no value is given: the neutral value most readers
// leave an unconvertible member at.
int variant_to_int32(const QVariant& value);
qint64 variant_to_int64(const QVariant& value);

} // namespace VexaRuntimeQt
