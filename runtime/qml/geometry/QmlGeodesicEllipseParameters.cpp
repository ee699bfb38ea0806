/*
 * Builds the ellipse parameters either with the QML defaults or as a copy of an existing value.
 */
#include "geometry/QmlGeodesicEllipseParameters.h"

QmlGeodesicEllipseParameters::QmlGeodesicEllipseParameters(QObject* parent)
    : QmlGeodesicParameters(parent)
{
    // Called here because the base constructor cannot reach this class's fields().
    setDefaults();
}

QmlGeodesicEllipseParameters::QmlGeodesicEllipseParameters(
    const VexaRuntimeQt::GeodesicEllipseParameters& parameters, QObject* parent)
    : QmlGeodesicParameters(parent)
    , m_parameters(parameters)
{ }

QmlGeodesicEllipseParameters::~QmlGeodesicEllipseParameters() = default;

#include "moc_QmlGeodesicEllipseParameters.cpp"
