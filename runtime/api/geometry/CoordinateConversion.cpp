#include "geometry/CoordinateConversion.h"

#include "core/guarded_call.h"
#include "geometry/CoordinateNotation.h"
#include "geometry/notation_modes.h"

#include "core/Exception.h"

#include "geometry/base/Point_2D.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <string>
#include <vector>

namespace VexaRuntimeQt {

namespace {

namespace vg = Vexa_runtimecore::Geometry;

constexpr int no_mode = -1;

std::vector<std::string> write_notation(const vg::Spatial_reference& sr, const std::vector<vg::Point_2D>& points,
    int notation, int mode, int digits, bool round, bool spaces)
{
    switch (notation) {
    case CoordinateNotationMgrs:
        return sr.to_military_grid(points, mgrs_mode_code(mode), digits, round, spaces);
    case CoordinateNotationDecimalDegrees:
        return sr.to_decimal_degree(points, digits);
    case CoordinateNotationDegreesDecimalMinutes:
        return sr.to_degree_decimal_minute(points, digits);
    case CoordinateNotationDegreesMinutesSeconds:
        return sr.to_degree_minute_second(points, digits);
    case CoordinateNotationGars:
        return sr.to_gars(points);
    case CoordinateNotationGeoref:
        return sr.to_georef(points, digits, round);
    case CoordinateNotationUsng:
        return sr.to_usng(points, digits, round, spaces);
    case CoordinateNotationUtm:
        return sr.to_utm(points, utm_north_south_flag(mode), spaces);
    default:
        throw Exception(QStringLiteral("Invalid Point encountered."));
    }
}

std::vector<vg::Point_2D> read_notation(
    const vg::Spatial_reference& sr, const std::vector<std::string>& texts, int notation, int mode)
{
    switch (notation) {
    case CoordinateNotationMgrs:
        return sr.from_military_grid(texts, mgrs_mode_code(mode));
    // Decimal degrees and decimal minutes: the engine's one degrees reader.
    case CoordinateNotationDecimalDegrees:
        return sr.from_decimal_degree(texts);
    case CoordinateNotationDegreesDecimalMinutes:
        return sr.from_degree_decimal_minute(texts);
    case CoordinateNotationDegreesMinutesSeconds:
        return sr.from_degree_minute_second(texts);
    case CoordinateNotationGars:
        return sr.from_gars(texts, gars_centre_flag(mode));
    case CoordinateNotationGeoref:
        return sr.from_georef(texts);
    case CoordinateNotationUsng:
        return sr.from_usng(texts);
    case CoordinateNotationUtm:
        return sr.from_utm(texts, utm_north_south_flag(mode));
    default:
        throw Exception(QStringLiteral("Improperly formatted string encountered."));
    }
}

QString single_text(const Point& point, int notation, int mode, int digits, bool round, bool spaces)
{
    const SpatialReference sr = point.spatialReference();
    if (sr.isEmpty())
        return QString();
    return guarded(
        [&] {
            const QStringList texts
                = CoordinateConversion::pointsToNotation({ point }, notation, sr, mode, digits, round, spaces);
            return texts.isEmpty() ? QString() : texts.first();
        },
        report_nothing);
}

Point single_point(const QString& coordinate, int notation, const SpatialReference& sr, int mode)
{
    if (sr.isEmpty())
        return Point();
    return guarded(
        [&] {
            const QList<Point> points = CoordinateConversion::notationToPoints({ coordinate }, notation, sr, mode);
            return points.isEmpty() ? Point() : points.first();
        },
        report_nothing);
}

} // namespace

QStringList CoordinateConversion::pointsToNotation(const QList<Point>& points, int notation,
    const SpatialReference& spatialReference, int mode, int numberOfDigits, bool roundToNearestWholeNumber,
    bool addSpaces)
{
    if (points.isEmpty())
        return {};
    const std::shared_ptr<vg::Spatial_reference> sr = spatialReference.get_spatial_reference();
    if (!sr)
        throw Exception(QStringLiteral("Invalid Point encountered."));
    std::vector<vg::Point_2D> coordinates;
    coordinates.reserve(std::size_t(points.size()));
    for (const Point& point : points)
        coordinates.emplace_back(point.x(), point.y());
    std::vector<std::string> texts;
    try {
        texts = write_notation(*sr, coordinates, notation, mode, numberOfDigits, roundToNearestWholeNumber, addSpaces);
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Invalid Point encountered."));
    }
    // The engine answers a whole list or throws; a short answer is no answer.
    if (texts.size() != coordinates.size())
        throw Exception(QStringLiteral("Invalid Point encountered."));
    QStringList result;
    result.reserve(int(texts.size()));
    for (const std::string& text : texts)
        result.append(QString::fromStdString(text));
    return result;
}

QList<Point> CoordinateConversion::notationToPoints(
    const QStringList& coordinates, int notation, const SpatialReference& spatialReference, int mode)
{
    if (coordinates.isEmpty())
        return {};
    const std::shared_ptr<vg::Spatial_reference> sr = spatialReference.get_spatial_reference();
    if (!sr)
        throw Exception(QStringLiteral("Improperly formatted string encountered."));
    std::vector<std::string> texts;
    texts.reserve(std::size_t(coordinates.size()));
    for (const QString& text : coordinates)
        texts.push_back(text.toStdString());
    std::vector<vg::Point_2D> read;
    try {
        read = read_notation(*sr, texts, notation, mode);
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Improperly formatted string encountered."));
    }
    if (read.size() != texts.size())
        throw Exception(QStringLiteral("Improperly formatted string encountered."));
    QList<Point> points;
    points.reserve(int(read.size()));
    for (const vg::Point_2D& xy : read)
        points.append(Point(xy.x, xy.y, spatialReference));
    return points;
}

QString CoordinateConversion::toDecimalDegrees(const Point& point, int numberOfDigits)
{
    return single_text(point, CoordinateNotationDecimalDegrees, no_mode, numberOfDigits, true, false);
}

QString CoordinateConversion::toDegreesDecimalMinutes(const Point& point, int numberOfDigits)
{
    return single_text(point, CoordinateNotationDegreesDecimalMinutes, no_mode, numberOfDigits, true, false);
}

QString CoordinateConversion::toDegreesMinutesSeconds(const Point& point, int numberOfDigits)
{
    return single_text(point, CoordinateNotationDegreesMinutesSeconds, no_mode, numberOfDigits, true, false);
}

QString CoordinateConversion::toGars(const Point& point)
{
    return single_text(point, CoordinateNotationGars, no_mode, 5, true, false);
}

QString CoordinateConversion::toGeoref(const Point& point, int numberOfDigits, bool roundToNearestWholeNumber)
{
    return single_text(point, CoordinateNotationGeoref, no_mode, numberOfDigits, roundToNearestWholeNumber, false);
}

QString CoordinateConversion::toMgrs(const Point& point, MgrsConversionMode conversionMode, int numberOfDigits,
    bool roundToNearestWholeNumber, bool addSpaces)
{
    return single_text(
        point, CoordinateNotationMgrs, conversionMode, numberOfDigits, roundToNearestWholeNumber, addSpaces);
}

QString CoordinateConversion::toUsng(
    const Point& point, int numberOfDigits, bool roundToNearestWholeNumber, bool addSpaces)
{
    return single_text(point, CoordinateNotationUsng, no_mode, numberOfDigits, roundToNearestWholeNumber, addSpaces);
}

QString CoordinateConversion::toUtm(const Point& point, UtmConversionMode conversionMode, bool addSpaces)
{
    return single_text(point, CoordinateNotationUtm, conversionMode, 1, true, addSpaces);
}

Point CoordinateConversion::decimalDegreesToPoint(const QString& coordinate, const SpatialReference& spatialReference)
{
    return single_point(coordinate, CoordinateNotationDecimalDegrees, spatialReference, no_mode);
}

Point CoordinateConversion::degreesDecimalMinutesToPoint(
    const QString& coordinate, const SpatialReference& spatialReference)
{
    return single_point(coordinate, CoordinateNotationDegreesDecimalMinutes, spatialReference, no_mode);
}

Point CoordinateConversion::degreesMinutesSecondsToPoint(
    const QString& coordinate, const SpatialReference& spatialReference)
{
    return single_point(coordinate, CoordinateNotationDegreesMinutesSeconds, spatialReference, no_mode);
}

Point CoordinateConversion::garsToPoint(
    const QString& coordinate, const SpatialReference& spatialReference, GarsConversionMode conversionMode)
{
    return single_point(coordinate, CoordinateNotationGars, spatialReference, conversionMode);
}

Point CoordinateConversion::georefToPoint(const QString& coordinate, const SpatialReference& spatialReference)
{
    return single_point(coordinate, CoordinateNotationGeoref, spatialReference, no_mode);
}

Point CoordinateConversion::mgrsToPoint(
    const QString& coordinate, const SpatialReference& spatialReference, MgrsConversionMode conversionMode)
{
    return single_point(coordinate, CoordinateNotationMgrs, spatialReference, conversionMode);
}

Point CoordinateConversion::usngToPoint(const QString& coordinate, const SpatialReference& spatialReference)
{
    return single_point(coordinate, CoordinateNotationUsng, spatialReference, no_mode);
}

Point CoordinateConversion::utmToPoint(
    const QString& coordinate, const SpatialReference& spatialReference, UtmConversionMode conversionMode)
{
    return single_point(coordinate, CoordinateNotationUtm, spatialReference, conversionMode);
}

} // namespace VexaRuntimeQt
