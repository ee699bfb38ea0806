#pragma once

#include "core/QmlObject.h"

class QmlPoint;
class QmlSpatialReference;

// Coordinate notations typed or read by users, turned into points. Every
// method answers a new Point, empty when the reference is null or empty or
// the text cannot be read; it never answers null.
class QmlCoordinateConversion : public QmlObject
{
    Q_OBJECT

public:
    explicit QmlCoordinateConversion(QObject* parent = nullptr);
    ~QmlCoordinateConversion() override;

    Q_INVOKABLE QmlPoint* decimalDegreesToPoint(const QString& coordinate, QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlPoint* degreesDecimalMinutesToPoint(
        const QString& coordinate, QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlPoint* degreesMinutesSecondsToPoint(
        const QString& coordinate, QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlPoint* garsToPoint(
        const QString& coordinate, QmlSpatialReference* spatialReference, QmlEnums::GarsConversionMode conversionMode);
    Q_INVOKABLE QmlPoint* georefToPoint(const QString& coordinate, QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlPoint* mgrsToPoint(
        const QString& coordinate, QmlSpatialReference* spatialReference, QmlEnums::MgrsConversionMode conversionMode);
    Q_INVOKABLE QmlPoint* usngToPoint(const QString& coordinate, QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlPoint* utmToPoint(
        const QString& coordinate, QmlSpatialReference* spatialReference, QmlEnums::UtmConversionMode conversionMode);
};
