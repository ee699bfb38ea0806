#include "TerrixGeoServices.h"

#include "engines/TerrixGeoCodingManagerEngine.h"
#include "engines/TerrixGeoRoutingManagerEngine.h"
#include "engines/TerrixGeoTiledMappingManagerEngine.h"
#include "support/GeoServicesResources.h"

#include <QDebug>

TerrixGeoServices::TerrixGeoServices()
{
    qInfo() << "Plugin:"
            << "Makerloft"
            << "Type:"
            << "geoservices"
            << "Version:"
            << "1.3.4";
}

QGeoCodingManagerEngine* TerrixGeoServices::createGeocodingManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString) const
{
    GeoServicesResources::initialize();
    return new TerrixGeoCodingManagerEngine(parameters, error, errorString);
}

QGeoMappingManagerEngine* TerrixGeoServices::createMappingManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString) const
{
    GeoServicesResources::initialize();
    return new TerrixGeoTiledMappingManagerEngine(parameters, error, errorString);
}

QGeoRoutingManagerEngine* TerrixGeoServices::createRoutingManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString) const
{
    GeoServicesResources::initialize();
    return new TerrixGeoRoutingManagerEngine(parameters, error, errorString);
}

// The provider offers no places.
QPlaceManagerEngine* TerrixGeoServices::createPlaceManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString) const
{
    Q_UNUSED(parameters)
    Q_UNUSED(error)
    Q_UNUSED(errorString)
    return nullptr;
}
