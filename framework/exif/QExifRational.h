/*
 * Plain number pairs compared field by field, without reducing: 1/2 and 2/4 differ, and the
 * default 0/0 equals itself.
 */
#pragma once

#include <QtGlobal>

// The two rational element types of EXIF: numerator and denominator, unsigned
// and signed 32-bit.
struct QExifRational
{
    quint32 numerator = 0;
    quint32 denominator = 0;

    friend bool operator==(const QExifRational& a, const QExifRational& b)
    {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    friend bool operator!=(const QExifRational& a, const QExifRational& b) { return !(a == b); }
};

struct QExifSignedRational
{
    qint32 numerator = 0;
    qint32 denominator = 0;

    friend bool operator==(const QExifSignedRational& a, const QExifSignedRational& b)
    {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    friend bool operator!=(const QExifSignedRational& a, const QExifSignedRational& b) { return !(a == b); }
};

// Lets Qt containers treat the pairs as raw memory, which holds only while the members are plain
// numbers that own nothing.
Q_DECLARE_TYPEINFO(QExifRational, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(QExifSignedRational, Q_PRIMITIVE_TYPE);
