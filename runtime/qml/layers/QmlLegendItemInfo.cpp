#include "layers/QmlLegendItemInfo.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"

QmlLegendItemInfo::QmlLegendItemInfo(QObject* parent)
    : QmlObject(parent)
    , QmlImageSource(this)
{ }

QmlLegendItemInfo::QmlLegendItemInfo(const VexaRuntimeQt::LegendItemInfo& item, QObject* parent)
    : QmlObject(parent)
    , QmlImageSource(this)
    , m_item(item)
{ }

QmlLegendItemInfo::~QmlLegendItemInfo()
{
    unregisterImageSource();
}

const QString& QmlLegendItemInfo::imageId()
{
    static const QString id = QStringLiteral("legendItem");
    return id;
}

QString QmlLegendItemInfo::runtimeJsonText() const
{
    return m_item.toJson();
}

void QmlLegendItemInfo::setJson(const QVariantMap& json)
{
    m_item.fromJson(QmlJsonUtility::toJsonString(json));
}

QImage QmlLegendItemInfo::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    if (id != imageId())
        return defaultImage(id, size, requestedSize);
    const QImage swatch = m_item.image();
    if (size)
        *size = swatch.size();
    return swatch;
}

QUrl QmlLegendItemInfo::image()
{
    const QUrl url = requestImageUrl(imageId());
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "LegendItemInfo image url:" << url;
    return url;
}
