/*
 * Turns coordinate text in several notations into QML points by way of the runtime's static
 * conversions. The methods share one path: a lambda makes the runtime call, converted() runs it
 * under the error guard and wraps the resulting point for the script. The object itself holds no
 * conversion state, so calls don't depend on one another or on their order.
 */
#include "geometry/QmlCoordinateConversion.h"

#include "core/QmlBoundary.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

#include "geometry/CoordinateConversion.h"

using VexaRuntimeQt::CoordinateConversion;
using VexaRuntimeQt::Point;
using VexaRuntimeQt::SpatialReference;

namespace {

// Scripts may pass null for the reference. It becomes a default SpatialReference here, so the
// conversions don't need a null check of their own.
SpatialReference referenceOf(const QmlSpatialReference* spatialReference)
{
    return spatialReference ? spatialReference->spatialReference() : SpatialReference();
}

// The public conversions answer an empty point for what they refuse; an
// error that still escaped them ends here the same way.
template <typename Convert>
QmlPoint* converted(Convert&& convert)
{
    // The lambdas capture their arguments by reference, which holds because the guard yields the
    // point before this function returns; they must not be stored for later. No object is named as
    // the source of an error, and reporting is silent, so a script sees a failure in the returned
    // point alone.
    const Point point = QmlBoundary::guarded(nullptr, Q_FUNC_INFO, convert, QmlBoundary::Report::Silent);
    // Wrapped without a parent, since no QObject here is to own the result.
    return qmlScriptOwned(new QmlPoint(point, nullptr));
}

} // namespace

QmlCoordinateConversion::QmlCoordinateConversion(QObject* parent)
    : QmlObject(parent)
{ }

QmlCoordinateConversion::~QmlCoordinateConversion() = default;

QmlPoint* QmlCoordinateConversion::decimalDegreesToPoint(
    const QString& coordinate, QmlSpatialReference* spatialReference)
{
    // The null check in referenceOf() runs inside the lambda, thus under the guard as well.
    return converted(
        [&] { return CoordinateConversion::decimalDegreesToPoint(coordinate, referenceOf(spatialReference)); });
}

QmlPoint* QmlCoordinateConversion::degreesDecimalMinutesToPoint(
    const QString& coordinate, QmlSpatialReference* spatialReference)
{
    return converted(
        [&] { return CoordinateConversion::degreesDecimalMinutesToPoint(coordinate, referenceOf(spatialReference)); });
}

QmlPoint* QmlCoordinateConversion::degreesMinutesSecondsToPoint(
    const QString& coordinate, QmlSpatialReference* spatialReference)
{
    return converted(
        [&] { return CoordinateConversion::degreesMinutesSecondsToPoint(coordinate, referenceOf(spatialReference)); });
}

QmlPoint* QmlCoordinateConversion::garsToPoint(
    const QString& coordinate, QmlSpatialReference* spatialReference, QmlEnums::GarsConversionMode conversionMode)
{
    return converted([&] {
        // The mode is cast by number from the QML enum to the runtime one, so both must list the
        // same values. The MGRS and UTM conversions depend on this too.
        return CoordinateConversion::garsToPoint(coordinate, referenceOf(spatialReference),
            static_cast<VexaRuntimeQt::GarsConversionMode>(int(conversionMode)));
    });
}

QmlPoint* QmlCoordinateConversion::georefToPoint(const QString& coordinate, QmlSpatialReference* spatialReference)
{
    return converted([&] { return CoordinateConversion::georefToPoint(coordinate, referenceOf(spatialReference)); });
}

QmlPoint* QmlCoordinateConversion::mgrsToPoint(
    const QString& coordinate, QmlSpatialReference* spatialReference, QmlEnums::MgrsConversionMode conversionMode)
{
    return converted([&] {
        return CoordinateConversion::mgrsToPoint(coordinate, referenceOf(spatialReference),
            static_cast<VexaRuntimeQt::MgrsConversionMode>(int(conversionMode)));
    });
}

QmlPoint* QmlCoordinateConversion::usngToPoint(const QString& coordinate, QmlSpatialReference* spatialReference)
{
    // This notation takes no conversion mode, so text and reference are the whole input.
    return converted([&] { return CoordinateConversion::usngToPoint(coordinate, referenceOf(spatialReference)); });
}

QmlPoint* QmlCoordinateConversion::utmToPoint(
    const QString& coordinate, QmlSpatialReference* spatialReference, QmlEnums::UtmConversionMode conversionMode)
{
    return converted([&] {
        return CoordinateConversion::utmToPoint(coordinate, referenceOf(spatialReference),
            static_cast<VexaRuntimeQt::UtmConversionMode>(int(conversionMode)));
    });
}

#include "moc_QmlCoordinateConversion.cpp"
