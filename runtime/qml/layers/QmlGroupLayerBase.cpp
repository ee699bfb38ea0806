/*
 * Wraps a public group of layers for QML and keeps no member list of its own: size, lookup and
 * membership are asked of m_group each time. The static list callbacks lead to the same add(),
 * size(), layerByIndex() and removeAllLayers() that scripts call. An accepted member is first
 * handed to the map item, if there is one, and then announced with layersChanged. Once m_group is
 * null, reads give defaults and edits do nothing.
 */
#include "layers/QmlGroupLayerBase.h"

#include "core/QmlLogging.h"
#include "layers/QmlLayerFactory.h"

#include "layers/GroupLayerBase.h"

#include <QQuickItem>

using VexaRuntimeQt::GroupLayerBase;

QmlGroupLayerBase::QmlGroupLayerBase(GroupLayerBase* owned, QObject* parent)
    : QmlLayer(parent)
    , m_group(owned)
{
    // owned must not be null; as a child it is deleted together with this wrapper.
    owned->setParent(this);
    attachRtObject(m_group);
    connectSignals();
}

QmlGroupLayerBase::QmlGroupLayerBase(QObject* rtObject, QObject* parent)
    : QmlLayer(parent)
    , m_group(qobject_cast<GroupLayerBase*>(rtObject))
{
    connectSignals();
}

QmlGroupLayerBase::~QmlGroupLayerBase()
{
    unregisterImageSource();
}

QObject* QmlGroupLayerBase::rtLayerObject() const
{
    return m_group;
}

VexaRuntimeQt::Layer* QmlGroupLayerBase::rtLayer() const
{
    return m_group;
}

float QmlGroupLayerBase::groupOpacity() const
{
    return m_group ? float(m_group->opacity()) : 0.0f;
}

void QmlGroupLayerBase::setGroupOpacity(float opacity)
{
    // Both sides are compared as float. A stored double 0.3 would not equal 0.3f once that is
    // widened, and setting the same value again would count as a change.
    if (!m_group || float(m_group->opacity()) == opacity)
        return;
    m_group->setOpacity(opacity);
    emit opacityChanged();
}

int QmlGroupLayerBase::size() const
{
    return m_group ? m_group->size() : 0;
}

int QmlGroupLayerBase::groupLayerId() const
{
    return m_group ? m_group->groupLayerId() : -1;
}

bool QmlGroupLayerBase::contains(QmlLayer* layer) const
{
    return layer && m_group && m_group->contains(layer->rtLayer());
}

// A member of a group inside a map belongs to the map item, as the layers
// it holds directly do.
void QmlGroupLayerBase::handToMap(QmlLayer* layer) const
{
    // Outside a map the layer keeps the parent it has.
    if (QQuickItem* item = map())
        layer->setParent(item);
}

// Answers -1 for a null layer, a missing group or a refusal by the group; in these cases the
// layer's parent is untouched and no signal goes out.
int QmlGroupLayerBase::add(QmlLayer* layer)
{
    if (!layer) {
        qCWarning(qmlLayerCategory) << Q_FUNC_INFO << "Null layer not added";
        return -1;
    }
    if (!m_group)
        return -1;
    const int index = m_group->add(layer->rtLayer());
    if (index != -1) {
        handToMap(layer);
        emit layersChanged();
    }
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "Layer added @" << index;
    return index;
}

bool QmlGroupLayerBase::addLayerByIndex(QmlLayer* layer, int index)
{
    if (!layer) {
        qCWarning(qmlLayerCategory) << Q_FUNC_INFO << "Null layer not added";
        return false;
    }
    if (!m_group)
        return false;
    const bool added = m_group->insertLayer(layer->rtLayer(), index);
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "Layer add at index" << index << " " << added;
    if (added) {
        handToMap(layer);
        emit layersChanged();
    }
    return added;
}

// The wrapper comes from the factory and is given no parent here.
QmlLayer* QmlGroupLayerBase::layerByIndex(int index) const
{
    return m_group ? QmlLayerFactory::create(m_group->layerByIndex(index), nullptr) : nullptr;
}

QmlLayer* QmlGroupLayerBase::layerByName(const QString& layerName) const
{
    return m_group ? QmlLayerFactory::create(m_group->layerByName(layerName), nullptr) : nullptr;
}

void QmlGroupLayerBase::removeLayerByIndex(int index)
{
    if (!m_group)
        return;
    // No result is looked at, so layersChanged also goes out for an index that matches no member;
    // removal by name works the same way.
    m_group->removeLayerByIndex(index);
    emit layersChanged();
}

void QmlGroupLayerBase::removeLayerByName(const QString& layerName)
{
    if (!m_group)
        return;
    m_group->removeLayerByName(layerName);
    emit layersChanged();
}

void QmlGroupLayerBase::removeAllLayers()
{
    if (!m_group)
        return;
    m_group->removeAllLayers();
    emit layersChanged();
}

QQmlListProperty<QmlLayer> QmlGroupLayerBase::layers()
{
    return QQmlListProperty<QmlLayer>(this, this, &QmlGroupLayerBase::appendLayer, &QmlGroupLayerBase::layerCount,
        &QmlGroupLayerBase::layerAt, &QmlGroupLayerBase::clearLayers);
}

void QmlGroupLayerBase::appendLayer(QQmlListProperty<QmlLayer>* list, QmlLayer* layer)
{
    // The index from add() is dropped, so a null or refused layer shows up only in the log.
    static_cast<QmlGroupLayerBase*>(list->data)->add(layer);
}

int QmlGroupLayerBase::layerCount(QQmlListProperty<QmlLayer>* list)
{
    return static_cast<QmlGroupLayerBase*>(list->data)->size();
}

QmlLayer* QmlGroupLayerBase::layerAt(QQmlListProperty<QmlLayer>* list, int index)
{
    return static_cast<QmlGroupLayerBase*>(list->data)->layerByIndex(index);
}

void QmlGroupLayerBase::clearLayers(QQmlListProperty<QmlLayer>* list)
{
    static_cast<QmlGroupLayerBase*>(list->data)->removeAllLayers();
}

#include "moc_QmlGroupLayerBase.cpp"
