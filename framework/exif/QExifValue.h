#pragma once

#include "QExifRational.h"

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QVector>

class QExifValuePrivate;

// The immutable value of one EXIF tag: a TIFF field type, a count and the
// data. Copies share one payload; nothing changes a value once it is built.
class QExifValue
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

    QExifValue();
    explicit QExifValue(const QVector<quint8>& values);
    explicit QExifValue(const QString& text);
    explicit QExifValue(quint16 value);
    explicit QExifValue(const QVector<quint16>& values);
    explicit QExifValue(quint32 value);
    explicit QExifValue(const QVector<quint32>& values);
    explicit QExifValue(qint32 value);
    explicit QExifValue(const QVector<qint32>& values);
    explicit QExifValue(const QExifRational& value);
    explicit QExifValue(const QVector<QExifRational>& values);
    explicit QExifValue(const QVector<QExifSignedRational>& values);
    explicit QExifValue(const QByteArray& bytes);
    QExifValue(const QExifValue& other);
    QExifValue& operator=(const QExifValue& other);
    ~QExifValue();

    quint16 type() const;
    int count() const;
    bool isNull() const;

    quint8 toByte() const;
    quint16 toShort() const;
    quint32 toLong() const;
    QExifRational toRational() const;
    QExifSignedRational toSignedRational() const;

    QVector<quint8> toByteVector() const;
    QVector<quint16> toShortVector() const;
    QVector<quint32> toLongVector() const;
    QVector<qint32> toSignedLongVector() const;
    QVector<QExifRational> toRationalVector() const;
    QVector<QExifSignedRational> toSignedRationalVector() const;

    QByteArray toByteArray() const;
    QString toString() const;
    TextEncoding encoding() const;

private:
    QExplicitlySharedDataPointer<QExifValuePrivate> d;
};
