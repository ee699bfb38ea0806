/*
 * Converts between text and bytes in an encoding chosen by number, with helpers of its own for
 * UTF-16. toString and toStringData are the two directions; toValueData takes a script value,
 * encodes a string through toStringData and hands over bytes as they are. Unsupported encodings
 * and values are reported as warnings, not as errors to the caller.
 */
#include "StringUtility.h"

#include <QDebug>
#include <QVariant>

namespace {

// UTF-16 code units up to the first zero unit; a leading byte-order mark picks
// the byte order and is dropped, otherwise little-endian. A trailing odd byte
// is not part of any unit and is ignored.
QString utf16ToString(const QByteArray& bytes)
{
    const int unitCount = bytes.size() / 2;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    bool bigEndian = false;
    int first = 0;
    if (unitCount > 0) {
        // The bytes FF FE 41 00 set first to 1 and give "A"; FE FF 00 41 give the same text
        // through the big-endian branch.
        if (data[0] == 0xFF && data[1] == 0xFE) {
            first = 1;
        } else if (data[0] == 0xFE && data[1] == 0xFF) {
            bigEndian = true;
            first = 1;
        }
    }

    QString text;
    // first is 1 only when there is at least one unit, so the size is never negative.
    text.reserve(unitCount - first);
    for (int i = first; i < unitCount; ++i) {
        const uchar a = data[2 * i];
        const uchar b = data[2 * i + 1];
        const ushort unit = bigEndian ? ushort((a << 8) | b) : ushort((b << 8) | a);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

// Writes little-endian units without a byte-order mark or terminator, the order utf16ToString
// assumes when it finds no mark. Text ends at its first zero unit; "é" gives E9 00.
QByteArray stringToUtf16(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (unit == 0)
            break;
        bytes.append(char(unit & 0xFF));
        bytes.append(char(unit >> 8));
    }
    return bytes;
}

} // namespace

QString StringUtility::toString(const QByteArray& bytes, int encoding)
{
    switch (encoding) {
    case TextEncodingUtf8:
        return QString::fromUtf8(bytes);
    case TextEncodingLatin1:
        return QString::fromLatin1(bytes);
    case TextEncodingLocal8Bit:
        return QString::fromLocal8Bit(bytes);
    case TextEncodingUtf16:
        return utf16ToString(bytes);
    default:
        qWarning() << Q_FUNC_INFO << "Undefined encoding:" << encoding;
        // An unknown encoding is read as UTF-8 up to the first zero byte, with the array's size as
        // the limit when there is none. toStringData returns no bytes in the same case.
        return QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    }
}

QByteArray StringUtility::toStringData(const QString& text, int encoding)
{
    switch (encoding) {
    case TextEncodingUtf8:
        return text.toUtf8();
    case TextEncodingLatin1:
        return text.toLatin1(); // characters outside Latin-1 become '?'
    case TextEncodingLocal8Bit:
        return text.toLocal8Bit();
    case TextEncodingUtf16:
        return stringToUtf16(text);
    default:
        qWarning() << Q_FUNC_INFO << "Undefined encoding:" << encoding;
        return {};
    }
}

QByteArray StringUtility::toValueData(const QJSValue& value, int encoding)
{
    if (value.isString())
        return toStringData(value.toString(), encoding);

    // Wrapped variants, and array buffers (how QML sees a QByteArray), carry bytes.
    if (value.isVariant() || (value.isObject() && !value.isArray() && !value.isCallable())) {
        const QVariant variant = value.toVariant();
        // A plain object that does not convert to a byte array falls through to the last warning.
        if (variant.type() == QVariant::ByteArray)
            return variant.toByteArray();
        if (value.isVariant()) {
            // Here the variant's own conversion decides the bytes and encoding plays no part: a
            // wrapped QString comes out as UTF-8.
            if (variant.canConvert<QByteArray>())
                return variant.toByteArray();
            qWarning() << Q_FUNC_INFO << "Unsupported variant type:" << variant;
            return {};
        }
    }

    // Numbers, booleans, null, undefined, arrays and functions end here and give no bytes.
    qWarning() << Q_FUNC_INFO << "Unsupported data type:" << value.toString();
    return {};
}
