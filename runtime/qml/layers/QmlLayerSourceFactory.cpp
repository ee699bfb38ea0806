#include "layers/QmlLayerSourceFactory.h"

#include "core/QmlLogging.h"
#include "layers/QmlLayerDataSource.h"
#include "layers/QmlLayerMapSource.h"

#include "features/LayerSource.h"

QmlLayerSource* QmlLayerSourceFactory::create(VexaRuntimeQt::LayerSource* source, QObject* parent)
{
    if (!source)
        return nullptr;
    switch (source->layerSourceType()) {
    case QmlEnums::LayerSourceTypeDataLayer:
        return QmlObject::wrapperFor<QmlLayerDataSource>(source, parent);
    case QmlEnums::LayerSourceTypeMapLayer:
        return QmlObject::wrapperFor<QmlLayerMapSource>(source, parent);
    default:
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Unhandled layer source type" << source->layerSourceType();
        return nullptr;
    }
}
