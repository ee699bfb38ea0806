#pragma once

#include "ExifValue.h"

#include <QSharedData>

// Shared payloads of ExifValue: one class per value type, freed through the
// base's virtual destructor by whichever value lets go of it last.
class ExifValuePrivate : public QSharedData
{
public:
    ExifValuePrivate(quint16 type, quint32 count)
        : type(type)
        , count(count)
    { }
    virtual ~ExifValuePrivate() = default;

    const quint16 type;
    const quint32 count;
};

template <typename T, ExifValue::ValueType Type>
class ExifVectorValuePrivate : public ExifValuePrivate
{
public:
    explicit ExifVectorValuePrivate(const QVector<T>& values)
        : ExifValuePrivate(Type, quint32(values.size()))
        , values(values)
    { }

    const QVector<T> values;
};

using ExifByteValuePrivate = ExifVectorValuePrivate<quint8, ExifValue::Byte>;
using ExifShortValuePrivate = ExifVectorValuePrivate<quint16, ExifValue::Short>;
using ExifLongValuePrivate = ExifVectorValuePrivate<quint32, ExifValue::Long>;
using ExifSignedLongValuePrivate = ExifVectorValuePrivate<qint32, ExifValue::SignedLong>;
using ExifRationalValuePrivate = ExifVectorValuePrivate<ExifRational, ExifValue::Rational>;
using ExifSignedRationalValuePrivate = ExifVectorValuePrivate<ExifSignedRational, ExifValue::SignedRational>;

// The stored count of text counts the terminating NUL of the file format.
class ExifAsciiValuePrivate : public ExifValuePrivate
{
public:
    explicit ExifAsciiValuePrivate(const QString& text)
        : ExifValuePrivate(ExifValue::Ascii, quint32(text.size()) + 1)
        , text(text)
    { }

    const QString text;
};

class ExifUndefinedValuePrivate : public ExifValuePrivate
{
public:
    explicit ExifUndefinedValuePrivate(const QByteArray& bytes)
        : ExifValuePrivate(ExifValue::Undefined, quint32(bytes.size()))
        , bytes(bytes)
    { }

    const QByteArray bytes;
};
