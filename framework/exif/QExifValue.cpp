/*
 * Builds immutable tag values and reads them back by type. Each constructor wraps its argument in
 * a payload that fixes the type code and count; the typed accessors check that code before
 * casting, and a mismatch yields zero, 0/0 or an empty result, not an error. Undefined data may
 * carry text behind an eight-byte character code, which encoding() recognises and toString() uses
 * to pick a decoder. Default-built values share one static payload, whose address is what marks a
 * value as null.
 */
#include "QExifValue.h"

#include "QExifValuePrivate.h"

#include <QTextCodec>

namespace {

// The one payload of the null value. It holds a reference of its own, so it is
// never freed, and the local static is created once, thread-safely.
QExifValuePrivate* nullPrivate()
{
    static QExifValuePrivate* const payload = [] {
        // The null value therefore reports type Byte and count 0.
        auto* p = new QExifByteValuePrivate(QVector<quint8>());
        p->ref.ref();
        return p;
    }();
    return payload;
}

template <typename Private>
const Private* as(const QExifValuePrivate* d, quint16 type)
{
    // The type code stands in for a runtime type check: each payload class sets its own code when
    // built, so the cast holds as long as Private and type are passed as a matching pair.
    return d->type == type ? static_cast<const Private*>(d) : nullptr;
}

// All values of a payload of the given type; none for a value of another type.
template <typename Private>
decltype(Private::values) valuesAs(const QExifValuePrivate* d, quint16 type)
{
    const auto* p = as<Private>(d, type);
    return p ? p->values : decltype(Private::values)();
}

const QByteArray& prefix(QExifValue::TextEncoding encoding)
{
    // The explicit length is needed because the constructor would otherwise stop at the first NUL
    // and drop the padding that belongs to the code.
    static const QByteArray ascii("ASCII\0\0\0", 8);
    static const QByteArray jis("JIS\0\0\0\0\0", 8);
    static const QByteArray unicode("UNICODE\0", 8);
    static const QByteArray undefined(8, '\0');
    static const QByteArray none;
    switch (encoding) {
    case QExifValue::AsciiEncoding:
        return ascii;
    case QExifValue::JisEncoding:
        return jis;
    case QExifValue::UnicodeEncoding:
        return unicode;
    case QExifValue::UndefinedEncoding:
        return undefined;
    case QExifValue::NoEncoding:
        break;
    }
    return none;
}

// Gives a null string if Qt has no codec of that name. The codec belongs to Qt and must not be
// deleted here.
QString decodeWithCodec(const char* name, const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec->toUnicode(bytes) : QString();
}

// UTF-16 with a byte-order mark follows the mark; without one it is read as
// little-endian, the order in which these comments are commonly written.
QString decodeUnicode(const QByteArray& bytes)
{
    const bool hasMark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // Tested first so that a missing codec falls back to the local 8-bit encoding instead of the
    // null string from decodeWithCodec.
    if (QTextCodec::codecForName(hasMark ? "UTF-16" : "UTF-16LE") == nullptr)
        return QString::fromLocal8Bit(bytes.constData(), bytes.size());
    return decodeWithCodec(hasMark ? "UTF-16" : "UTF-16LE", bytes);
}

} // namespace

QExifValue::QExifValue()
    : d(nullPrivate())
{ }

// An empty vector gives count 0 but not a null value, since it gets a payload of its own.
QExifValue::QExifValue(const QVector<quint8>& values)
    : d(new QExifByteValuePrivate(values))
{ }

QExifValue::QExifValue(const QString& text)
    : d(new QExifAsciiValuePrivate(text))
{ }

// A single number is stored as a vector of one, so the scalar and vector accessors read the same
// payload.
QExifValue::QExifValue(quint16 value)
    : d(new QExifShortValuePrivate(QVector<quint16> { value }))
{ }

QExifValue::QExifValue(const QVector<quint16>& values)
    : d(new QExifShortValuePrivate(values))
{ }

QExifValue::QExifValue(quint32 value)
    : d(new QExifLongValuePrivate(QVector<quint32> { value }))
{ }

QExifValue::QExifValue(const QVector<quint32>& values)
    : d(new QExifLongValuePrivate(values))
{ }

QExifValue::QExifValue(qint32 value)
    : d(new QExifSignedLongValuePrivate(QVector<qint32> { value }))
{ }

QExifValue::QExifValue(const QVector<qint32>& values)
    : d(new QExifSignedLongValuePrivate(values))
{ }

QExifValue::QExifValue(const QExifRational& value)
    : d(new QExifRationalValuePrivate(QVector<QExifRational> { value }))
{ }

QExifValue::QExifValue(const QVector<QExifRational>& values)
    : d(new QExifRationalValuePrivate(values))
{ }

QExifValue::QExifValue(const QVector<QExifSignedRational>& values)
    : d(new QExifSignedRationalValuePrivate(values))
{ }

QExifValue::QExifValue(const QByteArray& bytes)
    : d(new QExifUndefinedValuePrivate(bytes))
{ }

// Defaulted here, not in the header, because releasing the payload needs its complete type, which
// the header only forward-declares.
QExifValue::QExifValue(const QExifValue& other) = default;
QExifValue& QExifValue::operator=(const QExifValue& other) = default;
QExifValue::~QExifValue() = default;

quint16 QExifValue::type() const
{
    return d->type;
}

int QExifValue::count() const
{
    return int(d->count);
}

bool QExifValue::isNull() const
{
    return d.data() == nullPrivate();
}

quint8 QExifValue::toByte() const
{
    // The count test also keeps first() away from an empty vector, such as that of the null value.
    if (const auto* p = as<QExifByteValuePrivate>(d.data(), Byte); p && d->count == 1)
        return p->values.first();
    return 0;
}

quint16 QExifValue::toShort() const
{
    if (d->count != 1)
        return 0;
    if (const auto* p = as<QExifByteValuePrivate>(d.data(), Byte))
        return p->values.first();
    if (const auto* p = as<QExifShortValuePrivate>(d.data(), Short))
        return p->values.first();
    return 0;
}

// Narrower unsigned types widen. A signed -1 comes back as 4294967295, so a caller that needs the
// sign uses toSignedLongVector().
quint32 QExifValue::toLong() const
{
    if (d->count != 1)
        return 0;
    if (const auto* p = as<QExifByteValuePrivate>(d.data(), Byte))
        return p->values.first();
    if (const auto* p = as<QExifShortValuePrivate>(d.data(), Short))
        return p->values.first();
    if (const auto* p = as<QExifLongValuePrivate>(d.data(), Long))
        return p->values.first();
    if (const auto* p = as<QExifSignedLongValuePrivate>(d.data(), SignedLong))
        return quint32(p->values.first());
    return 0;
}

QExifRational QExifValue::toRational() const
{
    if (const auto* p = as<QExifRationalValuePrivate>(d.data(), Rational); p && d->count == 1)
        return p->values.first();
    return QExifRational();
}

QExifSignedRational QExifValue::toSignedRational() const
{
    if (const auto* p = as<QExifSignedRationalValuePrivate>(d.data(), SignedRational); p && d->count == 1)
        return p->values.first();
    return QExifSignedRational();
}

QVector<quint8> QExifValue::toByteVector() const
{
    return valuesAs<QExifByteValuePrivate>(d.data(), Byte);
}

QVector<quint16> QExifValue::toShortVector() const
{
    return valuesAs<QExifShortValuePrivate>(d.data(), Short);
}

// No widening here, unlike toLong(): a Short value gives an empty vector.
QVector<quint32> QExifValue::toLongVector() const
{
    return valuesAs<QExifLongValuePrivate>(d.data(), Long);
}

QVector<qint32> QExifValue::toSignedLongVector() const
{
    return valuesAs<QExifSignedLongValuePrivate>(d.data(), SignedLong);
}

QVector<QExifRational> QExifValue::toRationalVector() const
{
    return valuesAs<QExifRationalValuePrivate>(d.data(), Rational);
}

QVector<QExifSignedRational> QExifValue::toSignedRationalVector() const
{
    return valuesAs<QExifSignedRationalValuePrivate>(d.data(), SignedRational);
}

// Text comes without the terminating NUL, so the size is one less than count(). Undefined bytes
// include any eight-byte character code.
QByteArray QExifValue::toByteArray() const
{
    if (const auto* p = as<QExifAsciiValuePrivate>(d.data(), Ascii))
        return p->text.toLatin1();
    if (const auto* p = as<QExifUndefinedValuePrivate>(d.data(), Undefined))
        return p->bytes;
    return QByteArray();
}

QExifValue::TextEncoding QExifValue::encoding() const
{
    const auto* p = as<QExifUndefinedValuePrivate>(d.data(), Undefined);
    // A code with no text behind it counts as none, so nine bytes is the least that is recognised.
    if (!p || d->count <= 8)
        return NoEncoding;
    // The four codes differ in their first byte, so at most one matches and the order is free.
    for (TextEncoding encoding : { AsciiEncoding, JisEncoding, UnicodeEncoding, UndefinedEncoding }) {
        if (p->bytes.startsWith(prefix(encoding)))
            return encoding;
    }
    return NoEncoding;
}

QString QExifValue::toString() const
{
    if (const auto* p = as<QExifAsciiValuePrivate>(d.data(), Ascii))
        return p->text;
    const auto* p = as<QExifUndefinedValuePrivate>(d.data(), Undefined);
    if (!p)
        return QString();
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
    // Undefined data without a known code gives a null string; toByteArray() still returns its
    // bytes.
    return QString();
}
