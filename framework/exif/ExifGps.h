#pragma once

#include <QVariantList>

class ExifHeader;

// The photo's position in decimal degrees and its altitude, read from and
// written to the GPS tags as degrees, minutes and seconds with reference
// letters, and as an unsigned altitude with an above/below reference.
// Missing or malformed tags read as NaN.
class ExifGps
{
public:
    static double latitude(const ExifHeader& header);
    static double longitude(const ExifHeader& header);
    static double altitude(const ExifHeader& header);

    // Each sets the value tag and then its reference tag.
    static void setLatitude(ExifHeader& header, double degrees);
    static void setLongitude(ExifHeader& header, double degrees);
    static void setAltitude(ExifHeader& header, double altitude);

    // Whole degrees, whole minutes and seconds of a non-negative angle, with
    // seconds and minutes carried over at 60.
    static QVariantList degreesMinutesSeconds(double degrees);
};
