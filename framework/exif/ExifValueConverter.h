#pragma once

#include "ExifValue.h"

#include <QVariant>

// Turns the plain values that scripts hand over (numbers, texts, dates, lists
// and byte arrays) into EXIF values, and stored EXIF values back into script
// values. A count above 0 fixes the number of elements (or characters, or
// bytes); 0 takes whatever the value holds. Unsupported input never fails: it
// is logged at debug level and gives empty data, zeros or the null value.
class ExifValueConverter
{
public:
    // A value that holds a script object, as a list, map, number, text or date.
    static QVariant plainValue(const QVariant& value);

    // The general converter, for tags without a conversion of their own.
    static ExifValue toExifValue(const QVariant& value, int count);
    static ExifValue toExifValueAscii(const QVariant& value, int count);
    // T is quint8, quint16 or quint32: a Byte, Short or Long value.
    template <typename T>
    static ExifValue toExifValueNumber(const QVariant& value, int count);
    static ExifValue toExifValueRational(const QVariant& value, int count);
    static ExifValue toExifValueSignedRational(const QVariant& value, int count);
    static ExifValue toExifValueUndefined(const QVariant& value, int count);
    // The text as UTF-16 little-endian bytes, without mark or terminator.
    static ExifValue toExifValueUtf16(const QVariant& value);
    // A comment text behind its 8-byte character code: "ASCII" for plain
    // ASCII, otherwise "UNICODE" and UTF-16 little-endian. Other values are
    // stored as their bytes, as toExifValueUndefined does.
    static ExifValue toExifValueComment(const QVariant& value, int count);

    static QVariant toScriptValue(const ExifValue& value);
    // The text of a Byte value written by toExifValueUtf16, trailing NUL
    // characters and a leading byte-order mark dropped.
    static QString fromUtf16Bytes(const ExifValue& value);

    // Approximations that stay within 32 bits and always return, for any
    // input: huge values are clamped, tiny ones give 0 or the smallest step,
    // and NaN gives 0/0, which reads back as NaN.
    static ExifRational rationalFromDouble(double value);
    static ExifSignedRational signedRationalFromDouble(double value);
};
