#pragma once

#include <QVariant>

class ExifHeader;

// Script access to a header's tags: a script value is converted by its tag's
// row of the conversion table and stored; a stored value comes back as a
// script value. Storing an Exif or GPS tag first adds the version tag of its
// directory when the header has none.
class ExifTagValues
{
public:
    static void setImageValue(ExifHeader& header, int tag, const QVariant& value);
    static void setExtendedValue(ExifHeader& header, int tag, const QVariant& value);
    static void setGpsValue(ExifHeader& header, int tag, const QVariant& value);

    // The tag's value, or an invalid variant (undefined) when it is absent.
    static QVariant imageValue(const ExifHeader& header, int tag);
    static QVariant extendedValue(const ExifHeader& header, int tag);
    static QVariant gpsValue(const ExifHeader& header, int tag);
};
