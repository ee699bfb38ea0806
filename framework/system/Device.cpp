#include "Device.h"

#include <QGeoPositionInfoSource>

Device::Device(QObject* parent)
    : VelkitObject(parent)
{ }

QStringList Device::availablePositionSources() const
{
    return QGeoPositionInfoSource::availableSources();
}
