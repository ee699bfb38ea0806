#include "values/QmlMapServiceLayerInfo.h"

#include "geometry/geometry_type_names.h"

using VexaRuntimeQt::MapServiceLayerInfo;

QmlMapServiceLayerInfo::QmlMapServiceLayerInfo(QObject* parent)
    : QmlObject(parent)
    , m_info(new MapServiceLayerInfo(this))
{ }

QmlMapServiceLayerInfo::QmlMapServiceLayerInfo(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_info(qobject_cast<MapServiceLayerInfo*>(rtObject))
{ }

QmlMapServiceLayerInfo::~QmlMapServiceLayerInfo() = default;

QObject* QmlMapServiceLayerInfo::rtObject()
{
    return m_info;
}

const QObject* QmlMapServiceLayerInfo::rtObject() const
{
    return m_info;
}

QString QmlMapServiceLayerInfo::toText() const
{
    return m_info ? m_info->toString() : QString();
}

QString QmlMapServiceLayerInfo::name() const
{
    return m_info ? m_info->name() : QString();
}

QString QmlMapServiceLayerInfo::url() const
{
    return m_info ? m_info->url() : QString();
}

void QmlMapServiceLayerInfo::setUrl(const QString& url)
{
    if (!m_info || m_info->url() == url)
        return;
    m_info->setUrl(url);
    emit urlChanged();
}

QmlMapServiceLayerInfo* QmlMapServiceLayerInfo::parentLayer() const
{
    return m_info ? QmlObject::wrapperFor<QmlMapServiceLayerInfo>(m_info->parentLayer(), nullptr) : nullptr;
}

void QmlMapServiceLayerInfo::setParentLayer(QmlMapServiceLayerInfo* layer)
{
    if (!layer)
        warnNullValue("parentLayer");
    if (m_info)
        m_info->setParentLayer(layer ? layer->rtLayerInfo() : nullptr);
    emit parentLayerChanged();
}

int QmlMapServiceLayerInfo::layerId() const
{
    return m_info ? m_info->layerId() : -1;
}

QList<int> QmlMapServiceLayerInfo::subLayerIds() const
{
    return m_info ? m_info->subLayerIds() : QList<int>();
}

double QmlMapServiceLayerInfo::minScale() const
{
    return m_info ? m_info->minScale() : 0.0;
}

double QmlMapServiceLayerInfo::maxScale() const
{
    return m_info ? m_info->maxScale() : 0.0;
}

bool QmlMapServiceLayerInfo::isVisible() const
{
    return m_info && m_info->isVisible();
}

void QmlMapServiceLayerInfo::setVisible(bool visible)
{
    if (!m_info || m_info->isVisible() == visible)
        return;
    m_info->setVisible(visible);
    emit visibleChanged();
}

QmlEnums::GeometryType QmlMapServiceLayerInfo::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(m_info ? m_info->geometryType() : 0);
}

QString QmlMapServiceLayerInfo::geometryTypeString() const
{
    return VexaRuntimeQt::geometry_type_to_string(geometryType());
}

QmlMapServiceLayerInfo* QmlMapServiceLayerInfo::childLayer(int index) const
{
    return m_info ? QmlObject::wrapperFor<QmlMapServiceLayerInfo>(m_info->subLayerInfo(index), nullptr) : nullptr;
}

int QmlMapServiceLayerInfo::childLayerIndex(QmlMapServiceLayerInfo* child) const
{
    if (!child || !m_info)
        return -1;
    const QList<MapServiceLayerInfo*> subLayers = m_info->subLayerInfos();
    for (int index = 0; index < subLayers.size(); ++index)
        if (subLayers.at(index) && subLayers.at(index)->layerId() == child->layerId())
            return index;
    return -1;
}

void QmlMapServiceLayerInfo::addLayer(QmlMapServiceLayerInfo* layer)
{
    if (!layer || !layer->rtLayerInfo() || !m_info)
        return;
    m_info->addSubLayerInfo(layer->rtLayerInfo());
    m_subLayers.clear();
    emit subLayerInfosChanged();
}

QQmlListProperty<QmlMapServiceLayerInfo> QmlMapServiceLayerInfo::subLayerInfos()
{
    return QQmlListProperty<QmlMapServiceLayerInfo>(
        this, this, &QmlMapServiceLayerInfo::subLayerCount, &QmlMapServiceLayerInfo::subLayerAt);
}

void QmlMapServiceLayerInfo::fillSubLayers()
{
    if (!m_subLayers.isEmpty() || !m_info)
        return;
    for (MapServiceLayerInfo* subLayer : m_info->subLayerInfos())
        m_subLayers.append(subLayer);
}

int QmlMapServiceLayerInfo::subLayerCount(QQmlListProperty<QmlMapServiceLayerInfo>* list)
{
    auto* self = static_cast<QmlMapServiceLayerInfo*>(list->data);
    self->fillSubLayers();
    return self->m_subLayers.size();
}

QmlMapServiceLayerInfo* QmlMapServiceLayerInfo::subLayerAt(QQmlListProperty<QmlMapServiceLayerInfo>* list, int index)
{
    auto* self = static_cast<QmlMapServiceLayerInfo*>(list->data);
    self->fillSubLayers();
    if (index < 0 || index >= self->m_subLayers.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlMapServiceLayerInfo>(self->m_subLayers.at(index), nullptr);
}

#include "moc_QmlMapServiceLayerInfo.cpp"
