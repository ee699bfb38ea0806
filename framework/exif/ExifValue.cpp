/*
 * Builds typed EXIF payloads and reads them back. Each constructor picks the payload class for its
 * argument, and the payload's type code later decides which accessors give data. An accessor asked
 * for a type it does not accept returns zero, 0/0 or an empty container instead of failing, so
 * callers check type() and count() when they must tell a real zero from a mismatch. Text in
 * Undefined values starts with an eight-byte prefix: encoding() recognises it, and toString() uses
 * the result to decode the bytes after it.
 */
#include "ExifValue.h"

#include "ExifValuePrivate.h"

#include <QTextCodec>

namespace {

// The one payload of the null value. It holds a reference of its own, so it is
// never freed, and the local static is created once, thread-safely.
ExifValuePrivate* nullPrivate()
{
    static ExifValuePrivate* const payload = [] {
        auto* p = new ExifByteValuePrivate(QVector<quint8>());
        // This extra reference keeps the count at one when the last null ExifValue goes away, so
        // the shared pointer never deletes the payload.
        p->ref.ref();
        return p;
    }();
    return payload;
}

// Checked cast to the payload class: null when the type code differs. The static_cast relies on
// each type code belonging to one payload class.
template <typename Private>
const Private* as(const ExifValuePrivate* d, quint16 type)
{
    return d->type == type ? static_cast<const Private*>(d) : nullptr;
}

// All values of a payload of the given type; none for a value of another type.
template <typename Private>
decltype(Private::values) valuesAs(const ExifValuePrivate* d, quint16 type)
{
    // decltype names the member's declared type, so a mismatch gives an empty vector of the right
    // element type.
    const auto* p = as<Private>(d, type);
    return p ? p->values : decltype(Private::values)();
}

const QByteArray& prefix(ExifValue::TextEncoding encoding)
{
    // The length is given because the literals contain zero bytes, at which a QByteArray built
    // from the pointer alone would end.
    static const QByteArray ascii("ASCII\0\0\0", 8);
    static const QByteArray jis("JIS\0\0\0\0\0", 8);
    static const QByteArray unicode("UNICODE\0", 8);
    static const QByteArray undefined(8, '\0');
    static const QByteArray none;
    switch (encoding) {
    case ExifValue::AsciiEncoding:
        return ascii;
    case ExifValue::JisEncoding:
        return jis;
    case ExifValue::UnicodeEncoding:
        return unicode;
    case ExifValue::UndefinedEncoding:
        return undefined;
    case ExifValue::NoEncoding:
        break;
    }
    return none;
}

QString decodeWithCodec(const char* name, const QByteArray& bytes)
{
    // When Qt has no codec of this name the pointer is null and the result an empty string.
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec->toUnicode(bytes) : QString();
}

// UTF-16 with a byte-order mark follows the mark; without one it is read as
// little-endian, the order in which these comments are commonly written.
QString decodeUnicode(const QByteArray& bytes)
{
    const bool hasMark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (QTextCodec::codecForName(hasMark ? "UTF-16" : "UTF-16LE") == nullptr)
        return QString::fromLocal8Bit(bytes.constData(), bytes.size());
    // The UTF-16 codec takes the byte order from the mark, so FE FF 00 41 and FF FE 41 00 both
    // give A.
    return decodeWithCodec(hasMark ? "UTF-16" : "UTF-16LE", bytes);
}

} // namespace

ExifValue::ExifValue()
    : d(nullPrivate())
{ }

ExifValue::ExifValue(const QVector<quint8>& values)
    : d(new ExifByteValuePrivate(values))
{ }

ExifValue::ExifValue(const QString& text)
    : d(new ExifAsciiValuePrivate(text))
{ }

ExifValue::ExifValue(quint16 value)
    : d(new ExifShortValuePrivate(QVector<quint16> { value }))
{ }

ExifValue::ExifValue(const QVector<quint16>& values)
    : d(new ExifShortValuePrivate(values))
{ }

ExifValue::ExifValue(quint32 value)
    : d(new ExifLongValuePrivate(QVector<quint32> { value }))
{ }

ExifValue::ExifValue(const QVector<quint32>& values)
    : d(new ExifLongValuePrivate(values))
{ }

ExifValue::ExifValue(qint32 value)
    : d(new ExifSignedLongValuePrivate(QVector<qint32> { value }))
{ }

ExifValue::ExifValue(const QVector<qint32>& values)
    : d(new ExifSignedLongValuePrivate(values))
{ }

ExifValue::ExifValue(const ExifRational& value)
    : d(new ExifRationalValuePrivate(QVector<ExifRational> { value }))
{ }

ExifValue::ExifValue(const QVector<ExifRational>& values)
    : d(new ExifRationalValuePrivate(values))
{ }

ExifValue::ExifValue(const QVector<ExifSignedRational>& values)
    : d(new ExifSignedRationalValuePrivate(values))
{ }

ExifValue::ExifValue(const QByteArray& bytes)
    : d(new ExifUndefinedValuePrivate(bytes))
{ }

// Defaulted here and not in the header, because copying and releasing the shared pointer need the
// complete ExifValuePrivate.
ExifValue::ExifValue(const ExifValue& other) = default;
ExifValue& ExifValue::operator=(const ExifValue& other) = default;
ExifValue::~ExifValue() = default;

quint16 ExifValue::type() const
{
    return d->type;
}

int ExifValue::count() const
{
    return int(d->count);
}

bool ExifValue::isNull() const
{
    // Compares the payload's address, not its content: a value built from an empty byte vector is
    // not null, though it too has no elements.
    return d.data() == nullPrivate();
}

quint8 ExifValue::toByte() const
{
    // A single element is required; for several the result is 0, not the first one.
    if (const auto* p = as<ExifByteValuePrivate>(d.data(), Byte); p && d->count == 1)
        return p->values.first();
    return 0;
}

quint16 ExifValue::toShort() const
{
    if (d->count != 1)
        return 0;
    // A Byte widens to 16 bits without loss, so it is accepted here; a Long is not.
    if (const auto* p = as<ExifByteValuePrivate>(d.data(), Byte))
        return p->values.first();
    if (const auto* p = as<ExifShortValuePrivate>(d.data(), Short))
        return p->values.first();
    return 0;
}

quint32 ExifValue::toLong() const
{
    if (d->count != 1)
        return 0;
    if (const auto* p = as<ExifByteValuePrivate>(d.data(), Byte))
        return p->values.first();
    if (const auto* p = as<ExifShortValuePrivate>(d.data(), Short))
        return p->values.first();
    if (const auto* p = as<ExifLongValuePrivate>(d.data(), Long))
        return p->values.first();
    // Keeps the bit pattern: -1 reads as 4294967295.
    if (const auto* p = as<ExifSignedLongValuePrivate>(d.data(), SignedLong))
        return quint32(p->values.first());
    return 0;
}

ExifRational ExifValue::toRational() const
{
    if (const auto* p = as<ExifRationalValuePrivate>(d.data(), Rational); p && d->count == 1)
        return p->values.first();
    return ExifRational();
}

ExifSignedRational ExifValue::toSignedRational() const
{
    if (const auto* p = as<ExifSignedRationalValuePrivate>(d.data(), SignedRational); p && d->count == 1)
        return p->values.first();
    return ExifSignedRational();
}

QVector<quint8> ExifValue::toByteVector() const
{
    return valuesAs<ExifByteValuePrivate>(d.data(), Byte);
}

QVector<quint16> ExifValue::toShortVector() const
{
    return valuesAs<ExifShortValuePrivate>(d.data(), Short);
}

QVector<quint32> ExifValue::toLongVector() const
{
    return valuesAs<ExifLongValuePrivate>(d.data(), Long);
}

QVector<qint32> ExifValue::toSignedLongVector() const
{
    return valuesAs<ExifSignedLongValuePrivate>(d.data(), SignedLong);
}

QVector<ExifRational> ExifValue::toRationalVector() const
{
    return valuesAs<ExifRationalValuePrivate>(d.data(), Rational);
}

QVector<ExifSignedRational> ExifValue::toSignedRationalVector() const
{
    return valuesAs<ExifSignedRationalValuePrivate>(d.data(), SignedRational);
}

QByteArray ExifValue::toByteArray() const
{
    // Characters beyond Latin-1 have no byte of their own and are lost here.
    if (const auto* p = as<ExifAsciiValuePrivate>(d.data(), Ascii))
        return p->text.toLatin1();
    if (const auto* p = as<ExifUndefinedValuePrivate>(d.data(), Undefined))
        return p->bytes;
    return QByteArray();
}

ExifValue::TextEncoding ExifValue::encoding() const
{
    const auto* p = as<ExifUndefinedValuePrivate>(d.data(), Undefined);
    // Eight bytes or fewer leave no text behind the prefix, so even a complete prefix counts as no
    // encoding.
    if (!p || d->count <= 8)
        return NoEncoding;
    for (TextEncoding encoding : { AsciiEncoding, JisEncoding, UnicodeEncoding, UndefinedEncoding }) {
        if (p->bytes.startsWith(prefix(encoding)))
            return encoding;
    }
    return NoEncoding;
}

QString ExifValue::toString() const
{
    if (const auto* p = as<ExifAsciiValuePrivate>(d.data(), Ascii))
        return p->text;
    const auto* p = as<ExifUndefinedValuePrivate>(d.data(), Undefined);
    if (!p)
        return QString();
    // Cut before the encoding is known. Without a recognised prefix this text goes unused and the
    // result is an empty string.
    const QByteArray text = p->bytes.mid(8);
    switch (encoding()) {
    case AsciiEncoding:
        return QString::fromLatin1(text.constData(), text.size());
    case JisEncoding:
        return decodeWithCodec("JIS X 0208", text);
    case UnicodeEncoding:
        return decodeUnicode(text);
    case UndefinedEncoding:
        return QString::fromLocal8Bit(text.constData(), text.size());
    case NoEncoding:
        break;
    }
    return QString();
}
