#pragma once

#include "ExifRational.h"

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QVector>

class ExifValuePrivate;

// The immutable value of one EXIF tag: a TIFF field type, a count and the
// data. Copies share one payload; nothing changes a value once it is built.
class ExifValue
{
public:
    // TIFF field-type codes, written to and read from files as they stand.
    enum ValueType {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SignedLong = 9,
        SignedRational = 10,
    };

    // The character code named by the first eight bytes of Undefined text.
    enum TextEncoding {
        NoEncoding = 0,
        AsciiEncoding = 1,
        JisEncoding = 2,
        UnicodeEncoding = 3,
        UndefinedEncoding = 4,
    };

    ExifValue();
    explicit ExifValue(const QVector<quint8>& values);
    explicit ExifValue(const QString& text);
    explicit ExifValue(quint16 value);
    explicit ExifValue(const QVector<quint16>& values);
    explicit ExifValue(quint32 value);
    explicit ExifValue(const QVector<quint32>& values);
    explicit ExifValue(qint32 value);
    explicit ExifValue(const QVector<qint32>& values);
    explicit ExifValue(const ExifRational& value);
    explicit ExifValue(const QVector<ExifRational>& values);
    explicit ExifValue(const QVector<ExifSignedRational>& values);
    explicit ExifValue(const QByteArray& bytes);
    ExifValue(const ExifValue& other);
    ExifValue& operator=(const ExifValue& other);
    ~ExifValue();

    quint16 type() const;
    int count() const;
    bool isNull() const;

    quint8 toByte() const;
    quint16 toShort() const;
    quint32 toLong() const;
    ExifRational toRational() const;
    ExifSignedRational toSignedRational() const;

    QVector<quint8> toByteVector() const;
    QVector<quint16> toShortVector() const;
    QVector<quint32> toLongVector() const;
    QVector<qint32> toSignedLongVector() const;
    QVector<ExifRational> toRationalVector() const;
    QVector<ExifSignedRational> toSignedRationalVector() const;

    QByteArray toByteArray() const;
    QString toString() const;
    TextEncoding encoding() const;

private:
    QExplicitlySharedDataPointer<ExifValuePrivate> d;
};
