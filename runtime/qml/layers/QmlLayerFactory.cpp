#include "layers/QmlLayerFactory.h"

#include "core/QmlLogging.h"
#include "layers/QmlTerrixLocalTiledLayer.h"

#include "map/Layer.h"

QmlLayer* QmlLayerFactory::create(VexaRuntimeQt::Layer* layer, QObject* parent)
{
    if (!layer)
        return nullptr;
    switch (layer->layerType()) {
    case QmlEnums::LayerTypeTerrixLocalTiled:
        return QmlObject::wrapperFor<QmlTerrixLocalTiledLayer>(layer, parent);
    default:
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Unhandled layer type" << layer->layerType();
        return nullptr;
    }
}
