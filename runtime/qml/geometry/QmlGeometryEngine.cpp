/*
 * Forwards script calls to the static GeometryEngine functions and wraps what comes back: points
 * and geometries become new script-owned objects, while unit and notation codes are cast between
 * the QML enums and the runtime's. The object keeps no state of its own, so the error text and the
 * unit catalogues come from shared places and not from one instance.
 */
#include "geometry/QmlGeometryEngine.h"

#include "geometry/QmlAngularUnit.h"
#include "geometry/QmlAreaUnit.h"
#include "geometry/QmlGeodesicEllipseParameters.h"
#include "geometry/QmlGeodesicSectorParameters.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "geometry/QmlUnitCatalogues.h"

#include "core/VexaUnit.h"
#include "geometry/GeometryEngine.h"
#include "geometry/MgrsConversionMode.h"

#include <QCoreApplication>

using VexaRuntimeQt::GeometryEngine;

namespace {

// Builds a read-only list property: only the count and at functions are given, so scripts can
// index and iterate but not append or clear. The catalogue getter is a template argument because
// Qt stores these callbacks as plain function pointers, and a lambda that captured the getter
// could not become one.
template <typename Unit, const QList<Unit*>& (*units)()>
QQmlListProperty<Unit> catalogueProperty()
{
    // The application object is the list's owner, so the property does not hang on the life of one
    // engine object. QList::value answers null for an index outside the list, where at() would
    // assert.
    return QQmlListProperty<Unit>(
        QCoreApplication::instance(), nullptr, [](QQmlListProperty<Unit>*) { return units().size(); },
        [](QQmlListProperty<Unit>*, int index) { return units().value(index); });
}

} // namespace

QmlGeometryEngine::QmlGeometryEngine(QObject* parent)
    : QmlObject(parent)
{ }

QmlGeometryEngine::~QmlGeometryEngine() = default;

QString QmlGeometryEngine::errorText() const
{
    return GeometryEngine::lastError();
}

void QmlGeometryEngine::clearError()
{
    GeometryEngine::clearError();
}

QQmlListProperty<QmlAngularUnit> QmlGeometryEngine::angularUnits()
{
    return catalogueProperty<QmlAngularUnit, &QmlUnitCatalogues::angularUnits>();
}

QQmlListProperty<QmlAreaUnit> QmlGeometryEngine::areaUnits()
{
    return catalogueProperty<QmlAreaUnit, &QmlUnitCatalogues::areaUnits>();
}

QQmlListProperty<QmlLinearUnit> QmlGeometryEngine::linearUnits()
{
    return catalogueProperty<QmlLinearUnit, &QmlUnitCatalogues::linearUnits>();
}

QmlPoint* QmlGeometryEngine::project(double x, double y, QmlSpatialReference* spatialReference)
{
    if (!spatialReference)
        return nullptr;
    // The wrapper has no parent; qmlScriptOwned leaves its deletion to the script engine.
    return qmlScriptOwned(new QmlPoint(GeometryEngine::project(x, y, spatialReference->spatialReference()), nullptr));
}

QmlGeometry* QmlGeometryEngine::createGeodesicEllipse(QmlGeodesicEllipseParameters* parameters)
{
    if (!parameters)
        return nullptr;
    // The factory picks the wrapper class from the result's type, so a result of no known type
    // reaches the script as null.
    return QmlGeometryFactory::create(GeometryEngine::createGeodesicEllipse(parameters->parameters()), nullptr);
}

QmlGeometry* QmlGeometryEngine::createGeodesicSector(QmlGeodesicSectorParameters* parameters)
{
    if (!parameters)
        return nullptr;
    return QmlGeometryFactory::create(GeometryEngine::createGeodesicSector(parameters->parameters()), nullptr);
}

QmlEnums::VexaUnit QmlGeometryEngine::stringToVexaUnit(const QString& string) const
{
    return static_cast<QmlEnums::VexaUnit>(VexaRuntimeQt::string_to_units(string));
}

QString QmlGeometryEngine::vexaUnitToString(QmlEnums::VexaUnit vexaUnit) const
{
    // Relies on both enums giving a unit the same number, as does the cast in stringToVexaUnit.
    return VexaRuntimeQt::units_to_string(static_cast<VexaRuntimeQt::VexaUnit>(int(vexaUnit)));
}

QmlEnums::MgrsConversionMode QmlGeometryEngine::intToMgrsConversionMode(int value) const
{
    // The int is in the engine's flag form, so it is translated before the cast;
    // mgrsConversionModeToInt makes the opposite trip.
    return static_cast<QmlEnums::MgrsConversionMode>(VexaRuntimeQt::mgrs_mode_from_engine_flags(value));
}

int QmlGeometryEngine::mgrsConversionModeToInt(QmlEnums::MgrsConversionMode mode) const
{
    return VexaRuntimeQt::mgrs_mode_to_engine_flags(int(mode));
}

#include "moc_QmlGeometryEngine.cpp"
