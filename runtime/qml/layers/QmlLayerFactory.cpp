/*
 * Maps a public layer's type number to the matching QML wrapper class and leaves finding or making
 * the wrapper to QmlObject::wrapperFor. A layer type that should reach QML needs its own case
 * here, naming the wrapper class written for it. Callers must expect null, both for a null layer
 * and for a type without a case.
 */
#include "layers/QmlLayerFactory.h"

#include "core/QmlLogging.h"
#include "layers/QmlFeatureLayer.h"
#include "layers/QmlGraphicsLayer.h"
#include "layers/QmlGroupLayer.h"
#include "layers/QmlMessageGroupLayer.h"
#include "layers/QmlOpenStreetMapLayer.h"
#include "layers/QmlPositionLayer.h"
#include "layers/QmlTerrixDynamicMapServiceLayer.h"
#include "layers/QmlTerrixFeatureLayer.h"
#include "layers/QmlTerrixImageServiceLayer.h"
#include "layers/QmlWmsDynamicMapServiceLayer.h"
#include "layers/QmlTerrixLocalTiledLayer.h"
#include "layers/QmlTerrixTiledMapServiceLayer.h"

#include "map/Layer.h"
#include "map/LayerType.h"

QmlLayer* QmlLayerFactory::create(VexaRuntimeQt::Layer* layer, QObject* parent)
{
    if (!layer)
        return nullptr;
    switch (layer->layerType()) {
    case QmlEnums::LayerTypeGraphics:
        return QmlObject::wrapperFor<QmlGraphicsLayer>(layer, parent);
    case QmlEnums::LayerTypeTerrixLocalTiled:
        return QmlObject::wrapperFor<QmlTerrixLocalTiledLayer>(layer, parent);
    case QmlEnums::LayerTypeTerrixTiledMapService:
        return QmlObject::wrapperFor<QmlTerrixTiledMapServiceLayer>(layer, parent);
    case QmlEnums::LayerTypeGroup:
        return QmlObject::wrapperFor<QmlGroupLayer>(layer, parent);
    // This label comes from the public enum, while the others come from QmlEnums. The switch
    // compares plain numbers, so the two enums must agree, and two labels with the same value
    // would not compile.
    case VexaRuntimeQt::layer_type_message_group:
        return QmlObject::wrapperFor<QmlMessageGroupLayer>(layer, parent);
    case QmlEnums::LayerTypeTerrixDynamicMapService:
        return QmlObject::wrapperFor<QmlTerrixDynamicMapServiceLayer>(layer, parent);
    case QmlEnums::LayerTypeFeature:
        return QmlObject::wrapperFor<QmlFeatureLayer>(layer, parent);
    case QmlEnums::LayerTypeTerrixFeatureService:
        return QmlObject::wrapperFor<QmlTerrixFeatureLayer>(layer, parent);
    case QmlEnums::LayerTypeTerrixImageService:
        return QmlObject::wrapperFor<QmlTerrixImageServiceLayer>(layer, parent);
    case QmlEnums::LayerTypeWmsDynamicMapService:
        return QmlObject::wrapperFor<QmlWmsDynamicMapServiceLayer>(layer, parent);
    case QmlEnums::LayerTypeOpenStreetMap:
        return QmlObject::wrapperFor<QmlOpenStreetMapLayer>(layer, parent);
    case QmlEnums::LayerTypePosition:
        return QmlObject::wrapperFor<QmlPositionLayer>(layer, parent);
    default:
        // Logged as critical because the layer may well work in the map while QML gets no object
        // for it.
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Unhandled layer type" << layer->layerType();
        return nullptr;
    }
}
