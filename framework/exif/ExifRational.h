/*
 * Holds plain numerator and denominator pairs that are neither reduced nor checked, so whoever
 * divides them has to reckon with a zero denominator.
 */
#pragma once

#include <QtGlobal>

// The two rational element types of EXIF: numerator and denominator, unsigned
// and signed 32-bit.
struct ExifRational
{
    quint32 numerator = 0;
    quint32 denominator = 0;

    friend bool operator==(const ExifRational& a, const ExifRational& b)
    {
        // Compares the pairs, not their quotients: 1/2 and 2/4 differ.
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    friend bool operator!=(const ExifRational& a, const ExifRational& b) { return !(a == b); }
};

struct ExifSignedRational
{
    qint32 numerator = 0;
    qint32 denominator = 0;

    friend bool operator==(const ExifSignedRational& a, const ExifSignedRational& b)
    {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    friend bool operator!=(const ExifSignedRational& a, const ExifSignedRational& b) { return !(a == b); }
};

// Lets QVector move and copy elements as raw memory; the types must stay trivially copyable.
Q_DECLARE_TYPEINFO(ExifRational, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(ExifSignedRational, Q_PRIMITIVE_TYPE);
