#include "layers/QmlLayerLegendInfo.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "layers/QmlLegendItemInfo.h"

#include <QQmlContext>

void qmlAdoptContextOf(QObject* owner, QObject* object)
{
    if (!object || QQmlEngine::contextForObject(object))
        return;
    if (QQmlContext* context = owner ? QQmlEngine::contextForObject(owner) : nullptr)
        QQmlEngine::setContextForObject(object, context);
}

QmlLayerLegendInfo::QmlLayerLegendInfo(QObject* parent)
    : QmlObject(parent)
    , QmlImageSource(this)
{ }

QmlLayerLegendInfo::QmlLayerLegendInfo(const VexaRuntimeQt::LayerLegendInfo& info, QObject* parent)
    : QmlObject(parent)
    , QmlImageSource(this)
    , m_info(info)
{ }

QmlLayerLegendInfo::~QmlLayerLegendInfo()
{
    unregisterImageSource();
}

QString QmlLayerLegendInfo::runtimeJsonText() const
{
    return m_info.toJson();
}

void QmlLayerLegendInfo::setJson(const QVariantMap& json)
{
    m_info.fromJson(QmlJsonUtility::toJsonString(json), QString());
    m_itemCache.clear();
    emit legendItemsChanged();
}

QImage QmlLayerLegendInfo::requestImage(const QString& imageId, QSize* size, const QSize& requestedSize)
{
    return defaultImage(imageId, size, requestedSize);
}

QQmlListProperty<QmlLegendItemInfo> QmlLayerLegendInfo::legendItems()
{
    return QQmlListProperty<QmlLegendItemInfo>(
        this, nullptr, nullptr, &QmlLayerLegendInfo::itemCount, &QmlLayerLegendInfo::itemAt, nullptr);
}

void QmlLayerLegendInfo::fillItemCache()
{
    if (!m_itemCache.isEmpty())
        return;
    m_itemCache = m_info.legendItems();
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "legendItems count=" << m_itemCache.size();
}

int QmlLayerLegendInfo::itemCount(QQmlListProperty<QmlLegendItemInfo>* list)
{
    auto* self = static_cast<QmlLayerLegendInfo*>(list->object);
    self->fillItemCache();
    return self->m_itemCache.size();
}

QmlLegendItemInfo* QmlLayerLegendInfo::itemAt(QQmlListProperty<QmlLegendItemInfo>* list, int index)
{
    auto* self = static_cast<QmlLayerLegendInfo*>(list->object);
    self->fillItemCache();
    const VexaRuntimeQt::LegendItemInfo item = index >= 0 && index < self->m_itemCache.size()
        ? self->m_itemCache.at(index)
        : VexaRuntimeQt::LegendItemInfo();
    auto* wrapper = qmlScriptOwned(new QmlLegendItemInfo(item, nullptr));
    qmlAdoptContextOf(self, wrapper);
    return wrapper;
}
