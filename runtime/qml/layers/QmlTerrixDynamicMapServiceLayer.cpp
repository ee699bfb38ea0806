/*
 * Exposes a public dynamic map service layer to QML. Scalar properties are passed through
 * serviceLayer(), which is asked anew on each call, and objects go out in wrappers. The three
 * lists work in two steps: the property getter returns a QQmlListProperty holding only this object
 * and two static functions, and the engine later calls those to count and fetch, which fills the
 * matching cache first. The caches hold QPointers, so an object the public layer deletes turns to
 * null in them instead of dangling.
 */
#include "layers/QmlTerrixDynamicMapServiceLayer.h"

#include "layers/QmlDynamicLayerInfo.h"
#include "layers/QmlLayerTimeOptions.h"
#include "values/QmlMapServiceLayerInfo.h"
#include "values/QmlTimeExtent.h"
#include "values/QmlTimeInfo.h"

#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/DynamicLayerInfoCollection.h"
#include "features/LayerTimeOptions.h"
#include "features/LayerTimeOptionsCollection.h"
#include "layers/TerrixDynamicMapServiceLayer.h"
#include "map/MapServiceLayerInfo.h"

using VexaRuntimeQt::TerrixDynamicMapServiceLayer;

QmlTerrixDynamicMapServiceLayer::QmlTerrixDynamicMapServiceLayer(QObject* parent)
    : QmlDynamicLayer(new TerrixDynamicMapServiceLayer(nullptr), parent)
{ }

QmlTerrixDynamicMapServiceLayer::QmlTerrixDynamicMapServiceLayer(QObject* rtObject, QObject* parent)
    : QmlDynamicLayer(rtObject, parent)
{ }

QmlTerrixDynamicMapServiceLayer::~QmlTerrixDynamicMapServiceLayer() = default;

// Null when there is no public object or it is of another class; the callers test for that, which
// is why the getters have a fallback.
TerrixDynamicMapServiceLayer* QmlTerrixDynamicMapServiceLayer::serviceLayer() const
{
    return qobject_cast<TerrixDynamicMapServiceLayer*>(rtDynamicLayer());
}

// Writing the url already in place does nothing, so a binding that re-evaluates to the same text
// neither sets the layer again nor notifies.
void QmlTerrixDynamicMapServiceLayer::setUrl(const QString& url)
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    if (!layer || layer->url() == url)
        return;
    layer->setUrl(url);
    emit urlChanged();
}

bool QmlTerrixDynamicMapServiceLayer::dynamicLayersSupported() const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer && layer->isDynamicLayersSupported();
}

bool QmlTerrixDynamicMapServiceLayer::isTimeAware() const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer && layer->isTimeAware();
}

QmlTimeInfo* QmlTerrixDynamicMapServiceLayer::timeInfo() const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer ? QmlObject::wrapperFor<QmlTimeInfo>(layer->timeInfo(), nullptr) : nullptr;
}

// The extent the service itself reports; the one that can be set is timeInterval.
QmlTimeExtent* QmlTerrixDynamicMapServiceLayer::timeExtent() const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer ? QmlObject::wrapperFor<QmlTimeExtent>(layer->serviceTimeExtent(), nullptr) : nullptr;
}

// The names cross here: QML's timeInterval is the public layer's timeExtent, while QML's
// timeExtent is its serviceTimeExtent.
QmlTimeExtent* QmlTerrixDynamicMapServiceLayer::timeInterval() const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer ? QmlObject::wrapperFor<QmlTimeExtent>(layer->timeExtent(), nullptr) : nullptr;
}

void QmlTerrixDynamicMapServiceLayer::setTimeInterval(QmlTimeExtent* interval)
{
    if (!interval)
        warnNullValue("timeInterval");
    if (TerrixDynamicMapServiceLayer* layer = serviceLayer())
        layer->setTimeExtent(interval ? interval->timeExtent() : nullptr);
    // Sent on each write, without comparing, even when there is no public layer.
    emit timeIntervalChanged();
}

QmlMapServiceLayerInfo* QmlTerrixDynamicMapServiceLayer::subLayerById(int layerId) const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer ? QmlObject::wrapperFor<QmlMapServiceLayerInfo>(layer->subLayerById(layerId), nullptr) : nullptr;
}

QmlMapServiceLayerInfo* QmlTerrixDynamicMapServiceLayer::subLayerByName(const QString& layerName) const
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    return layer ? QmlObject::wrapperFor<QmlMapServiceLayerInfo>(layer->subLayerByName(layerName), nullptr) : nullptr;
}

// An empty cache is tried again on each call, so a read made before the service has any sub-layers
// does not fix the list at empty; a filled one is kept.
void QmlTerrixDynamicMapServiceLayer::fillLayers()
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    if (!m_layers.isEmpty() || !layer)
        return;
    for (VexaRuntimeQt::MapServiceLayerInfo* info : layer->layers())
        m_layers.append(info);
}

// Looked up by the ids of the service's sub-layers: asking the collection
// by position would insert empty entries for every id the service lacks.
void QmlTerrixDynamicMapServiceLayer::fillDynamicLayerInfos()
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    if (!m_dynamicLayerInfos.isEmpty() || !layer)
        return;
    const VexaRuntimeQt::DynamicLayerInfoCollection& infos = layer->dynamicLayerInfos();
    for (VexaRuntimeQt::MapServiceLayerInfo* subLayer : layer->layers()) {
        // Ids without an info are skipped, so a position in this list is not a layer id: with
        // sub-layers 0, 1 and 2 and infos for 0 and 2 only, the list has two entries and index 1
        // is the info of id 2.
        if (VexaRuntimeQt::DynamicLayerInfo* info = subLayer ? infos.find(subLayer->layerId()) : nullptr)
            m_dynamicLayerInfos.append(info);
    }
}

void QmlTerrixDynamicMapServiceLayer::fillLayerTimeOptions()
{
    TerrixDynamicMapServiceLayer* layer = serviceLayer();
    if (!m_layerTimeOptions.isEmpty() || !layer)
        return;
    for (VexaRuntimeQt::LayerTimeOptions* options : layer->layerTimeOptions().infos()) {
        // Null entries are dropped, so they neither count nor take up an index.
        if (options)
            m_layerTimeOptions.append(options);
    }
}

QQmlListProperty<QmlMapServiceLayerInfo> QmlTerrixDynamicMapServiceLayer::layers()
{
    // The second argument becomes list->data, from which the static functions get back to this
    // object.
    return QQmlListProperty<QmlMapServiceLayerInfo>(
        this, this, &QmlTerrixDynamicMapServiceLayer::layerCount, &QmlTerrixDynamicMapServiceLayer::layerAt);
}

QQmlListProperty<QmlDynamicLayerInfo> QmlTerrixDynamicMapServiceLayer::dynamicLayerInfos()
{
    return QQmlListProperty<QmlDynamicLayerInfo>(this, this, &QmlTerrixDynamicMapServiceLayer::dynamicInfoCount,
        &QmlTerrixDynamicMapServiceLayer::dynamicInfoAt);
}

QQmlListProperty<QmlLayerTimeOptions> QmlTerrixDynamicMapServiceLayer::layerTimeOptions()
{
    return QQmlListProperty<QmlLayerTimeOptions>(this, this, &QmlTerrixDynamicMapServiceLayer::timeOptionsCount,
        &QmlTerrixDynamicMapServiceLayer::timeOptionsAt);
}

int QmlTerrixDynamicMapServiceLayer::layerCount(QQmlListProperty<QmlMapServiceLayerInfo>* list)
{
    // data is a void pointer, so the cast must name the very class that layers() passed in.
    auto* self = static_cast<QmlTerrixDynamicMapServiceLayer*>(list->data);
    // Filled here as well as in layerAt, since the engine may ask for the count before it fetches
    // an element.
    self->fillLayers();
    return self->m_layers.size();
}

QmlMapServiceLayerInfo* QmlTerrixDynamicMapServiceLayer::layerAt(
    QQmlListProperty<QmlMapServiceLayerInfo>* list, int index)
{
    auto* self = static_cast<QmlTerrixDynamicMapServiceLayer*>(list->data);
    self->fillLayers();
    // With 3 entries, 0 to 2 pass; -1 and 3 give null rather than an out-of-range at(), which Qt
    // forbids.
    if (index < 0 || index >= self->m_layers.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlMapServiceLayerInfo>(self->m_layers.at(index), nullptr);
}

int QmlTerrixDynamicMapServiceLayer::dynamicInfoCount(QQmlListProperty<QmlDynamicLayerInfo>* list)
{
    auto* self = static_cast<QmlTerrixDynamicMapServiceLayer*>(list->data);
    self->fillDynamicLayerInfos();
    return self->m_dynamicLayerInfos.size();
}

QmlDynamicLayerInfo* QmlTerrixDynamicMapServiceLayer::dynamicInfoAt(
    QQmlListProperty<QmlDynamicLayerInfo>* list, int index)
{
    auto* self = static_cast<QmlTerrixDynamicMapServiceLayer*>(list->data);
    // Same fill as in dynamicInfoCount, so the count and the elements come from one cache.
    self->fillDynamicLayerInfos();
    if (index < 0 || index >= self->m_dynamicLayerInfos.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlDynamicLayerInfo>(self->m_dynamicLayerInfos.at(index), nullptr);
}

int QmlTerrixDynamicMapServiceLayer::timeOptionsCount(QQmlListProperty<QmlLayerTimeOptions>* list)
{
    auto* self = static_cast<QmlTerrixDynamicMapServiceLayer*>(list->data);
    self->fillLayerTimeOptions();
    return self->m_layerTimeOptions.size();
}

QmlLayerTimeOptions* QmlTerrixDynamicMapServiceLayer::timeOptionsAt(
    QQmlListProperty<QmlLayerTimeOptions>* list, int index)
{
    auto* self = static_cast<QmlTerrixDynamicMapServiceLayer*>(list->data);
    self->fillLayerTimeOptions();
    if (index < 0 || index >= self->m_layerTimeOptions.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlLayerTimeOptions>(self->m_layerTimeOptions.at(index), nullptr);
}

#include "moc_QmlTerrixDynamicMapServiceLayer.cpp"
