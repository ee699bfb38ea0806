/*
 * Converts between script variants and typed EXIF values in both directions. On the way in,
 * plainValue() has to unwrap a QJSValue first, because the converters choose by the variant's
 * type; they then collect the elements, fit them to the count and build the ExifValue. Doubles
 * become fractions through rationalFromDouble() or its signed twin, which share fraction() and
 * approximate(). On the way out, toScriptValue() gives text, a date-time, bytes, a number or a
 * list, and fromUtf16Bytes() reads the byte fields that toExifValueUtf16() makes.
 */
#include "ExifValueConverter.h"

#include <QDateTime>
#include <QDebug>
#include <QJSValue>
#include <QRegularExpression>
#include <QTextCodec>

#include <cmath>
#include <limits>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy:MM:dd HH:mm:ss");

bool isInteger(const QVariant& value)
{
    // Booleans are in neither this list nor the unsigned one, so a script's true is not taken for
    // the number 1.
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

bool isUnsigned(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isDouble(const QVariant& value)
{
    return value.userType() == QMetaType::Double || value.userType() == QMetaType::Float;
}

bool isNumber(const QVariant& value)
{
    return isInteger(value) || isUnsigned(value) || isDouble(value);
}

bool isList(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantList;
}

QVariantList asList(const QVariant& value)
{
    return isList(value) ? value.toList() : QVariantList { value };
}

// The first count elements, or all of them when count is 0 or the list shorter.
QVariantList leading(const QVariantList& list, int count)
{
    return count > 0 ? list.mid(0, count) : list;
}

void logUnsupported(const char* converter, const QVariant& value)
{
    qDebug() << converter << value.typeName() << "not implemented (yet)";
}

// A double truncated toward zero, as the bits of a 64-bit integer; values
// beyond that range are clamped instead of overflowing.
quint64 truncatedBits(double value)
{
    // NaN fails both range checks below and would reach the integer cast, whose result is then
    // undefined.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // As a double this constant is 2 to the power 63, one more than the largest qint64, hence >=
    // and not >.
    if (truncated >= 9223372036854775807.0)
        return quint64(std::numeric_limits<qint64>::max());
    if (truncated <= -9223372036854775808.0)
        return quint64(std::numeric_limits<qint64>::min());
    return quint64(qint64(truncated));
}

double elementAsDouble(const QVariant& element)
{
    if (isNumber(element))
        return element.toDouble();
    if (element.userType() == QMetaType::QString) {
        bool ok = false;
        const double number = element.toString().toDouble(&ok);
        return ok ? number : 0.0;
    }
    return 0.0;
}

QVariantList timeOfDay(const QDateTime& dateTime)
{
    // EXIF's GPS time is in UTC, so a local time is shifted first: 14:30:15.5 at UTC+2 gives 12,
    // 30 and 15.5.
    const QTime time = dateTime.toUTC().time();
    return { double(time.hour()), double(time.minute()), time.second() + time.msec() / 1000.0 };
}

// Approximates value >= 1 as numerator/denominator, each at most limit, by
// powers of ten until within a millionth of the value (at most ten steps).
void approximate(double value, double limit, double* numerator, double* denominator)
{
    // Values too large for the limit, infinity included, become limit/1. The 0.5 matters because
    // the next step rounds: below this bound the rounded value stays within the limit.
    if (!(value < limit + 0.5)) {
        *numerator = limit;
        *denominator = 1;
        return;
    }
    double d = 1;
    double k = std::floor(value + 0.5);
    // For 2.5 the start is 3/1, off by 0.5; the next step gives 25/10, which is exact, and the
    // loop ends. Pi stops at 314159/100000, the first fraction within the tolerance.
    for (int step = 0; step < 10 && std::fabs(k / d - value) > value / 1000000.0; ++step) {
        const double nextD = d * 10;
        const double nextK = std::floor(nextD * value + 0.5);
        // Leaves before d and k are replaced, so the last pair that fits the limit is kept.
        if (nextD > limit || nextK > limit)
            break;
        d = nextD;
        k = nextK;
    }
    *numerator = k;
    *denominator = d;
}

// A positive value as a fraction within limit; values below 1 through their
// reciprocal. Values too small for the smallest step give 0/1.
void fraction(double value, double limit, double* numerator, double* denominator)
{
    if (value >= 1) {
        approximate(value, limit, numerator, denominator);
        return;
    }
    // Half of the smallest step 1/limit is where rounding turns to zero. A value from here up to
    // 1/limit has a reciprocal of limit or more and comes out as 1/limit.
    if (value < 0.5 / limit) {
        *numerator = 0;
        *denominator = 1;
        return;
    }
    // The outputs are swapped since the reciprocal is approximated: 0.25 gives 4/1, stored as 1/4.
    approximate(1 / value, limit, denominator, numerator);
}

QByteArray utf16LittleEndian(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

QVariant ExifValueConverter::plainValue(const QVariant& value)
{
    // An array turns into a QVariantList and a Date into a QDateTime, the types the converters
    // test for.
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

ExifValue ExifValueConverter::toExifValue(const QVariant& value, int count)
{
    if (isList(value)) {
        const QVariantList list = value.toList();
        if (list.isEmpty())
            return ExifValue();
        // The first element decides for the whole list: [1, 2.7] becomes the bytes 1 and 2, while
        // [2.7, 1] becomes two rationals.
        const QVariant& first = list.first();
        if (isInteger(first))
            return toExifValueNumber<quint8>(value, count);
        if (isUnsigned(first))
            return toExifValueNumber<quint32>(value, count);
        if (isDouble(first))
            return toExifValueRational(value, count);
        logUnsupported(Q_FUNC_INFO, first);
        return ExifValue();
    }
    if (isInteger(value))
        return toExifValueNumber<quint16>(value, count);
    if (isUnsigned(value))
        return toExifValueNumber<quint32>(value, count);
    if (isDouble(value))
        return toExifValueRational(value, count);
    if (value.userType() == QMetaType::QString || value.userType() == QMetaType::QDateTime)
        return toExifValueAscii(value, count);
    if (value.userType() == QMetaType::QByteArray)
        return toExifValueUndefined(value, count);
    return ExifValue();
}

ExifValue ExifValueConverter::toExifValueAscii(const QVariant& value, int count)
{
    QString text
        = value.userType() == QMetaType::QDateTime ? value.toDateTime().toString(kDateTimeFormat) : value.toString();
    if (count > 0) {
        // EXIF counts the terminating zero of a text, so one place stays free: a count of 20
        // leaves room for the 19 characters of a date. Shorter text is filled up with spaces.
        text.truncate(count - 1);
        text = text.leftJustified(count - 1, QLatin1Char(' '));
    }
    return ExifValue(text);
}

template <typename T>
ExifValue ExifValueConverter::toExifValueNumber(const QVariant& value, int count)
{
    QVector<T> numbers;
    for (const QVariant& element : leading(asList(value), count)) {
        // Going through an unsigned 64-bit number makes the cast to T keep the low bits: -1
        // becomes 255 as quint8.
        if (isInteger(element))
            numbers.append(T(quint64(element.toLongLong())));
        else if (isUnsigned(element))
            numbers.append(T(element.toULongLong()));
        else if (isDouble(element))
            numbers.append(T(truncatedBits(element.toDouble())));
        else
            logUnsupported(Q_FUNC_INFO, element);
    }
    while (numbers.size() < count)
        numbers.append(T(0));
    return ExifValue(numbers);
}

template ExifValue ExifValueConverter::toExifValueNumber<quint8>(const QVariant&, int);
template ExifValue ExifValueConverter::toExifValueNumber<quint16>(const QVariant&, int);
template ExifValue ExifValueConverter::toExifValueNumber<quint32>(const QVariant&, int);

ExifValue ExifValueConverter::toExifValueRational(const QVariant& value, int count)
{
    const QVariantList list = value.userType() == QMetaType::QDateTime ? timeOfDay(value.toDateTime()) : asList(value);
    QVector<ExifRational> rationals;
    for (const QVariant& element : leading(list, count))
        rationals.append(rationalFromDouble(elementAsDouble(element)));
    // Padding is 0/1, a proper zero; a default-built 0/0 would read back as NaN.
    while (rationals.size() < count)
        rationals.append(ExifRational { 0, 1 });
    return ExifValue(rationals);
}

ExifValue ExifValueConverter::toExifValueSignedRational(const QVariant& value, int count)
{
    if (!isList(value))
        count = 0;
    QVector<ExifSignedRational> rationals;
    for (const QVariant& element : leading(asList(value), count))
        rationals.append(signedRationalFromDouble(elementAsDouble(element)));
    while (rationals.size() < count)
        rationals.append(ExifSignedRational { 0, 1 });
    return ExifValue(rationals);
}

ExifValue ExifValueConverter::toExifValueUndefined(const QVariant& value, int count)
{
    QByteArray bytes;
    // The list is not cut to count elements first, because a string or byte array can add several
    // bytes; the count is applied to the finished bytes.
    for (const QVariant& element : asList(value)) {
        if (isInteger(element) || isUnsigned(element))
            bytes.append(char(element.toULongLong() & 0xFF));
        else if (isDouble(element))
            bytes.append(char(truncatedBits(element.toDouble()) & 0xFF));
        else if (element.userType() == QMetaType::QString)
            bytes.append(element.toString().toLatin1());
        else if (element.userType() == QMetaType::QByteArray)
            bytes.append(element.toByteArray());
        else
            logUnsupported(Q_FUNC_INFO, element);
    }
    if (count > 0) {
        bytes.truncate(count);
        bytes.append(QByteArray(count - bytes.size(), '\0'));
    }
    return ExifValue(bytes);
}

ExifValue ExifValueConverter::toExifValueUtf16(const QVariant& value)
{
    const QByteArray bytes = utf16LittleEndian(value.toString());
    return ExifValue(QVector<quint8>(bytes.cbegin(), bytes.cend()));
}

ExifValue ExifValueConverter::toExifValueComment(const QVariant& value, int count)
{
    if (value.userType() != QMetaType::QString)
        return toExifValueUndefined(value, count);
    const QString text = value.toString();
    // The count covers the eight-byte prefix too: with a count of 20, twelve bytes are left for
    // the text.
    if (isAscii(text))
        return toExifValueUndefined(QByteArray("ASCII\0\0\0", 8) + text.toLatin1(), count);
    return toExifValueUndefined(QByteArray("UNICODE\0", 8) + utf16LittleEndian(text), count);
}

QVariant ExifValueConverter::toScriptValue(const ExifValue& value)
{
    static const QRegularExpression dateTimePattern(
        QStringLiteral("^([\\d]{4}):([\\d]{2}):([\\d]{2}) ([\\d]{2}):([\\d]{2}):([\\d]{2})$"));

    switch (value.type()) {
    case ExifValue::Ascii: {
        const QString text = value.toString();
        if (dateTimePattern.match(text).hasMatch())
            return QDateTime::fromString(text, kDateTimeFormat);
        return text;
    }
    case ExifValue::Undefined:
        return value.toByteArray();
    default:
        break;
    }

    QVariantList elements;
    switch (value.type()) {
    case ExifValue::Byte:
        for (quint8 n : value.toByteVector())
            elements.append(int(n));
        break;
    case ExifValue::Short:
        for (quint16 n : value.toShortVector())
            elements.append(int(n));
        break;
    case ExifValue::SignedLong:
        for (qint32 n : value.toSignedLongVector())
            elements.append(int(n));
        break;
    case ExifValue::Long:
        for (quint32 n : value.toLongVector())
            elements.append(uint(n));
        break;
    case ExifValue::Rational:
        // Dividing as double gives a result for a zero denominator as well: 0/0 reads as NaN, the
        // number rationalFromDouble() stores that way, and 1/0 as infinity.
        for (const ExifRational& r : value.toRationalVector())
            elements.append(double(r.numerator) / double(r.denominator));
        break;
    case ExifValue::SignedRational:
        for (const ExifSignedRational& r : value.toSignedRationalVector())
            elements.append(double(r.numerator) / double(r.denominator));
        break;
    default:
        break;
    }
    if (elements.size() >= 2)
        return elements;
    if (elements.size() == 1)
        return elements.first();
    // An empty value has no element to return, so it reads as NaN for rationals and as 0 for the
    // other types.
    const bool rational = value.type() == ExifValue::Rational || value.type() == ExifValue::SignedRational;
    return rational ? QVariant(std::nan("")) : QVariant(0);
}

QString ExifValueConverter::fromUtf16Bytes(const ExifValue& value)
{
    const QVector<quint8> numbers = value.toByteVector();
    // Clearing the lowest bit drops an odd last byte, as each UTF-16 unit takes two: of 7 bytes 6
    // are read.
    QByteArray bytes(reinterpret_cast<const char*>(numbers.constData()), numbers.size() & ~1);
    // Zeros go in aligned pairs, so the A in 65, 0, 0, 0 keeps its own high byte.
    while (bytes.size() >= 2 && bytes.at(bytes.size() - 1) == 0 && bytes.at(bytes.size() - 2) == 0)
        bytes.chop(2);
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    QTextCodec* codec = QTextCodec::codecForName("UTF-16LE");
    return codec ? codec->toUnicode(bytes) : QString();
}

ExifRational ExifValueConverter::rationalFromDouble(double value)
{
    // NaN has to be caught first: it fails the comparisons below, would fall through to fraction()
    // and come out as 1/4294967295.
    if (std::isnan(value))
        return ExifRational { 0, 0 };
    // No unsigned fraction can hold a negative number; 0/9999 reads back as 0 yet differs from the
    // 0/1 of a true zero.
    if (value < 0)
        return ExifRational { 0, 9999 };
    if (value == 0)
        return ExifRational { 0, 1 };
    double numerator = 0;
    double denominator = 1;
    fraction(value, double(std::numeric_limits<quint32>::max()), &numerator, &denominator);
    return ExifRational { quint32(numerator), quint32(denominator) };
}

ExifSignedRational ExifValueConverter::signedRationalFromDouble(double value)
{
    if (std::isnan(value))
        return ExifSignedRational { 0, 0 };
    if (value == 0)
        return ExifSignedRational { 0, 1 };
    double numerator = 0;
    double denominator = 1;
    // Works on the magnitude and puts the sign on the numerator: -0.5 becomes -1/2. With a limit
    // of 2147483647, negating the numerator cannot overflow.
    fraction(std::fabs(value), double(std::numeric_limits<qint32>::max()), &numerator, &denominator);
    const qint32 magnitude = qint32(numerator);
    return ExifSignedRational { value < 0 ? -magnitude : magnitude, qint32(denominator) };
}
