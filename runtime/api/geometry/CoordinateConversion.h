#pragma once

#include "geometry/GarsConversionMode.h"
#include "geometry/MgrsConversionMode.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "geometry/UtmConversionMode.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

// Points to coordinate texts and back in eight notations (CoordinateNotation):
// MGRS, decimal degrees, degrees and decimal minutes, degrees minutes
// seconds, GARS, GEOREF, USNG and UTM. The engine's spatial reference does
// the arithmetic; points of a projected system go through its geographic
// one.
//
// The two list operations convert a whole list or nothing: one point or text
// that fails throws Exception ("Invalid Point encountered." or "Improperly
// formatted string encountered.") and no result is returned. The
// single-value operations never throw: they answer a null text or Point().
class CoordinateConversion
{
public:
    CoordinateConversion() = delete;

    // `mode` is the MGRS or UTM mode; the digits, rounding and spaces go to
    // the notations that take them. The points' own references are not read.
    static QStringList pointsToNotation(const QList<Point>& points, int notation,
        const SpatialReference& spatialReference, int mode, int numberOfDigits, bool roundToNearestWholeNumber,
        bool addSpaces);
    // Every point carries `spatialReference`. `mode` is the MGRS, UTM or GARS mode.
    static QList<Point> notationToPoints(
        const QStringList& coordinates, int notation, const SpatialReference& spatialReference, int mode);

    // In the point's own spatial reference.
    static QString toDecimalDegrees(const Point& point, int numberOfDigits);
    static QString toDegreesDecimalMinutes(const Point& point, int numberOfDigits);
    static QString toDegreesMinutesSeconds(const Point& point, int numberOfDigits);
    static QString toGars(const Point& point);
    static QString toGeoref(const Point& point, int numberOfDigits, bool roundToNearestWholeNumber);
    static QString toMgrs(const Point& point, MgrsConversionMode conversionMode, int numberOfDigits,
        bool roundToNearestWholeNumber, bool addSpaces);
    static QString toUsng(const Point& point, int numberOfDigits, bool roundToNearestWholeNumber, bool addSpaces);
    static QString toUtm(const Point& point, UtmConversionMode conversionMode, bool addSpaces);

    static Point decimalDegreesToPoint(const QString& coordinate, const SpatialReference& spatialReference);
    static Point degreesDecimalMinutesToPoint(const QString& coordinate, const SpatialReference& spatialReference);
    static Point degreesMinutesSecondsToPoint(const QString& coordinate, const SpatialReference& spatialReference);
    static Point garsToPoint(
        const QString& coordinate, const SpatialReference& spatialReference, GarsConversionMode conversionMode);
    static Point georefToPoint(const QString& coordinate, const SpatialReference& spatialReference);
    static Point mgrsToPoint(
        const QString& coordinate, const SpatialReference& spatialReference, MgrsConversionMode conversionMode);
    static Point usngToPoint(const QString& coordinate, const SpatialReference& spatialReference);
    static Point utmToPoint(
        const QString& coordinate, const SpatialReference& spatialReference, UtmConversionMode conversionMode);
};

} // namespace VexaRuntimeQt
