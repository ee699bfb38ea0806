#pragma once

#include "ExifValue.h"

#include <QVariant>

// Which conversion a tag's script value goes through, and with what count:
// one constant table per tag group, searched linearly (each is short). Tags
// without a row use the general converter with any count.
class ExifConversionTable
{
public:
    enum Group {
        ImageGroup,
        ExtendedGroup,
        GpsGroup,
    };

    enum Conversion {
        General,
        Ascii,
        Byte,
        Short,
        Long,
        Rational,
        SignedRational,
        Undefined,
        Utf16,
        Comment,
    };

    struct Row
    {
        int tag;
        Conversion conversion;
        int count; // 0: any count
    };

    // The tag's row, or a General row with count 0.
    static Row find(Group group, int tag);

    static ExifValue convert(Group group, int tag, const QVariant& value);
};
