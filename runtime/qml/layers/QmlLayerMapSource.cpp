#include "layers/QmlLayerMapSource.h"

#include "features/LayerMapSource.h"

using VexaRuntimeQt::LayerMapSource;

QmlLayerMapSource::QmlLayerMapSource(QObject* parent)
    : QmlLayerSource(new LayerMapSource(nullptr), parent)
{ }

QmlLayerMapSource::QmlLayerMapSource(QObject* rtObject, QObject* parent)
    : QmlLayerSource(rtObject, parent)
{ }

QmlLayerMapSource::~QmlLayerMapSource() = default;

LayerMapSource* QmlLayerMapSource::layerMapSource() const
{
    return qobject_cast<LayerMapSource*>(rtLayerSource());
}

int QmlLayerMapSource::layerId() const
{
    LayerMapSource* source = layerMapSource();
    return source ? source->mapLayerId() : -1;
}

void QmlLayerMapSource::setLayerId(int layerId)
{
    LayerMapSource* source = layerMapSource();
    if (!source || source->mapLayerId() == layerId)
        return;
    source->setMapLayerId(layerId);
    emit layerIdChanged();
}

QString QmlLayerMapSource::versionName() const
{
    LayerMapSource* source = layerMapSource();
    return source ? source->gdbVersion() : QString();
}

void QmlLayerMapSource::setVersionName(const QString& versionName)
{
    LayerMapSource* source = layerMapSource();
    if (!source || source->gdbVersion() == versionName)
        return;
    source->setGdbVersion(versionName);
    emit versionNameChanged();
}

#include "moc_QmlLayerMapSource.cpp"
