/*
 * Puts static geometry engine functions behind one QObject, so that scripts reach them as
 * properties and invokable methods. The catalogues are constant properties, while the error text
 * is fetched on each read and has no change signal, so a binding on it does not update by itself.
 */
#pragma once

#include "core/QmlObject.h"

#include <QQmlListProperty>

class QmlAngularUnit;
class QmlAreaUnit;
class QmlGeodesicEllipseParameters;
class QmlGeodesicSectorParameters;
class QmlGeometry;
class QmlLinearUnit;
class QmlPoint;
class QmlSpatialReference;

// The geometry engine as scripts reach it through TerrixRuntime: the last
// engine error, projection of coordinate pairs, geodesic ellipses and
// sectors, unit and notation-mode codes, and the unit catalogues.
class QmlGeometryEngine : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString error READ errorText)
    Q_PROPERTY(QQmlListProperty<QmlAngularUnit> angularUnits READ angularUnits CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlAreaUnit> areaUnits READ areaUnits CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlLinearUnit> linearUnits READ linearUnits CONSTANT)

public:
    explicit QmlGeometryEngine(QObject* parent = nullptr);
    ~QmlGeometryEngine() override;

    QString errorText() const;
    QQmlListProperty<QmlAngularUnit> angularUnits();
    QQmlListProperty<QmlAreaUnit> areaUnits();
    QQmlListProperty<QmlLinearUnit> linearUnits();

    Q_INVOKABLE void clearError();
    // Null for a null reference, otherwise a new point that the script engine owns. The two
    // geodesic calls below also answer null for null parameters.
    Q_INVOKABLE QmlPoint* project(double x, double y, QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlGeometry* createGeodesicEllipse(QmlGeodesicEllipseParameters* parameters);
    Q_INVOKABLE QmlGeometry* createGeodesicSector(QmlGeodesicSectorParameters* parameters);
    Q_INVOKABLE QmlEnums::VexaUnit stringToVexaUnit(const QString& string) const;
    Q_INVOKABLE QString vexaUnitToString(QmlEnums::VexaUnit vexaUnit) const;
    // Takes the engine's flag value, not the enum's own number.
    Q_INVOKABLE QmlEnums::MgrsConversionMode intToMgrsConversionMode(int value) const;
    Q_INVOKABLE int mgrsConversionModeToInt(QmlEnums::MgrsConversionMode mode) const;
};
