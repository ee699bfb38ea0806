#include "support/GeoServicesResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace or class.
static void initGeoServicesResources()
{
    Q_INIT_RESOURCE(geoservices);
}

void GeoServicesResources::initialize()
{
    initGeoServicesResources();
}
