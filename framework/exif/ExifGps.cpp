/*
 * Translates between signed decimal numbers and pairs of GPS tags, where one tag holds the size
 * and the other the sign. Latitude and longitude share coordinate() for reading and
 * setCoordinate() for writing and differ only in tags and letters; altitude has its own code.
 * Nothing is stored here: all state is in the header passed in.
 */
#include "ExifGps.h"

#include "ExifHeader.h"
#include "ExifTag.h"
#include "ExifTagValues.h"

#include <cmath>

namespace {

// Adds the parts with a divisor that grows by 60 each time: 52, 30 and 36 give 52 + 30/60 +
// 36/3600 = 52.51, or -52.51 when the reference starts with the negative letter.
double coordinate(const ExifHeader& header, int valueTag, int referenceTag, QChar negative)
{
    if (!header.hasGpsValue(quint16(valueTag)))
        return std::nan("");
    // Only three unsigned rationals are a position; anything else is not read
    // beyond its own elements.
    const QVector<ExifRational> parts = header.gpsValue(quint16(valueTag)).toRationalVector();
    if (parts.size() != 3)
        return std::nan("");
    double degrees = 0;
    double scale = 1;
    for (const ExifRational& part : parts) {
        // Both numbers become double before the division; integers would turn 3050/100 minutes
        // into 30 instead of 30.5.
        degrees += double(part.numerator) / double(part.denominator) / scale;
        scale *= 60;
    }
    // Without a reference tag the position counts as positive.
    if (header.hasGpsValue(quint16(referenceTag))
        && header.gpsValue(quint16(referenceTag)).toString().startsWith(negative))
        degrees = -degrees;
    return degrees;
}

void setCoordinate(
    ExifHeader& header, int valueTag, int referenceTag, double degrees, const char* positive, const char* negative)
{
    // The sign is taken first, as the value tag holds only the size. Zero gets the positive
    // letter.
    const bool isNegative = degrees < 0;
    ExifTagValues::setGpsValue(header, valueTag, ExifGps::degreesMinutesSeconds(std::fabs(degrees)));
    ExifTagValues::setGpsValue(header, referenceTag, QString::fromLatin1(isNegative ? negative : positive));
}

} // namespace

double ExifGps::latitude(const ExifHeader& header)
{
    return coordinate(header, ExifTag::GpsLatitude, ExifTag::GpsLatitudeRef, QLatin1Char('S'));
}

double ExifGps::longitude(const ExifHeader& header)
{
    return coordinate(header, ExifTag::GpsLongitude, ExifTag::GpsLongitudeRef, QLatin1Char('W'));
}

double ExifGps::altitude(const ExifHeader& header)
{
    if (!header.hasGpsValue(ExifTag::GpsAltitude))
        return std::nan("");
    const ExifValue value = header.gpsValue(ExifTag::GpsAltitude);
    if (value.count() != 1)
        return std::nan("");
    double altitude = std::nan("");
    switch (value.type()) {
    case ExifValue::Byte:
    case ExifValue::Short:
    case ExifValue::Long:
        altitude = double(value.toLong());
        break;
    case ExifValue::SignedLong:
        // Reads the 32 bits as signed, so 4294967291 becomes -5.
        altitude = double(qint32(value.toLong()));
        break;
    case ExifValue::Rational:
        altitude = double(value.toRational().numerator) / double(value.toRational().denominator);
        break;
    case ExifValue::SignedRational:
        altitude = double(value.toSignedRational().numerator) / double(value.toSignedRational().denominator);
        break;
    default:
        break;
    }
    // A reference of 1 means below sea level. An altitude that is still NaN stays NaN when
    // negated.
    if (header.hasGpsValue(ExifTag::GpsAltitudeRef) && header.gpsValue(ExifTag::GpsAltitudeRef).toLong() == 1)
        altitude = -altitude;
    return altitude;
}

void ExifGps::setLatitude(ExifHeader& header, double degrees)
{
    setCoordinate(header, ExifTag::GpsLatitude, ExifTag::GpsLatitudeRef, degrees, "N", "S");
}

void ExifGps::setLongitude(ExifHeader& header, double degrees)
{
    setCoordinate(header, ExifTag::GpsLongitude, ExifTag::GpsLongitudeRef, degrees, "E", "W");
}

// An altitude of -12.5 is stored as 12.5 with reference 1.
void ExifGps::setAltitude(ExifHeader& header, double altitude)
{
    ExifTagValues::setGpsValue(header, ExifTag::GpsAltitude, std::fabs(altitude));
    ExifTagValues::setGpsValue(header, ExifTag::GpsAltitudeRef, altitude < 0 ? 1 : 0);
}

QVariantList ExifGps::degreesMinutesSeconds(double degrees)
{
    double whole = std::trunc(degrees);
    const double minutesFraction = (degrees - whole) * 60;
    double minutes = std::trunc(minutesFraction);
    double seconds = (minutesFraction - minutes) * 60;
    // Seconds are carried before minutes because their carry can bring minutes to 60: 12, 59, 60
    // becomes 12, 60, 0 and then 13, 0, 0.
    if (seconds >= 60) {
        minutes += 1;
        seconds -= 60;
    }
    if (minutes >= 60) {
        minutes -= 60;
        whole += 1;
    }
    return { whole, minutes, seconds };
}
