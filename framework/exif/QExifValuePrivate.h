#pragma once

#include "QExifValue.h"

#include <QSharedData>

// Shared payloads of QExifValue: one class per value type, freed through the
// base's virtual destructor by whichever value lets go of it last.
class QExifValuePrivate : public QSharedData
{
public:
    QExifValuePrivate(quint16 type, quint32 count)
        : type(type)
        , count(count)
    { }
    virtual ~QExifValuePrivate() = default;

    const quint16 type;
    const quint32 count;
};

template <typename T, QExifValue::ValueType Type>
class QExifVectorValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifVectorValuePrivate(const QVector<T>& values)
        : QExifValuePrivate(Type, quint32(values.size()))
        , values(values)
    { }

    const QVector<T> values;
};

using QExifByteValuePrivate = QExifVectorValuePrivate<quint8, QExifValue::Byte>;
using QExifShortValuePrivate = QExifVectorValuePrivate<quint16, QExifValue::Short>;
using QExifLongValuePrivate = QExifVectorValuePrivate<quint32, QExifValue::Long>;
using QExifSignedLongValuePrivate = QExifVectorValuePrivate<qint32, QExifValue::SignedLong>;
using QExifRationalValuePrivate = QExifVectorValuePrivate<QExifRational, QExifValue::Rational>;
using QExifSignedRationalValuePrivate = QExifVectorValuePrivate<QExifSignedRational, QExifValue::SignedRational>;

// The stored count of text counts the terminating NUL of the file format.
class QExifAsciiValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifAsciiValuePrivate(const QString& text)
        : QExifValuePrivate(QExifValue::Ascii, quint32(text.size()) + 1)
        , text(text)
    { }

    const QString text;
};

class QExifUndefinedValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifUndefinedValuePrivate(const QByteArray& bytes)
        : QExifValuePrivate(QExifValue::Undefined, quint32(bytes.size()))
        , bytes(bytes)
    { }

    const QByteArray bytes;
};
