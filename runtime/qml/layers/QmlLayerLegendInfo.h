#pragma once

#include "core/QmlImageSource.h"
#include "core/QmlObject.h"

#include "map/LayerLegendInfo.h"
#include "map/LegendItemInfo.h"

#include <QList>
#include <QQmlListProperty>

class QmlLegendItemInfo;

// The legend of one layer or sub-layer: an own copy of the public value and
// a cache of its items, filled on the first read of legendItems. A json
// write replaces the legend, so it empties the cache too: the list never
// shows items of a legend no longer held.
class QmlLayerLegendInfo : public QmlObject, public QmlImageSource
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId)
    Q_PROPERTY(QString layerName READ layerName)
    Q_PROPERTY(QString layerType READ layerType)
    Q_PROPERTY(double minScale READ minScale)
    Q_PROPERTY(double maxScale READ maxScale)
    Q_PROPERTY(QQmlListProperty<QmlLegendItemInfo> legendItems READ legendItems NOTIFY legendItemsChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLayerLegendInfo(QObject* parent = nullptr);
    QmlLayerLegendInfo(const VexaRuntimeQt::LayerLegendInfo& info, QObject* parent);
    ~QmlLayerLegendInfo() override;

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;
    // Serves no ids of its own.
    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override;

    int layerId() const { return m_info.layerId(); }
    QString layerName() const { return m_info.layerName(); }
    QString layerType() const { return m_info.layerType(); }
    double minScale() const { return m_info.minScale(); }
    double maxScale() const { return m_info.maxScale(); }
    QQmlListProperty<QmlLegendItemInfo> legendItems();

signals:
    void legendItemsChanged();

private:
    void fillItemCache();
    static int itemCount(QQmlListProperty<QmlLegendItemInfo>* list);
    static QmlLegendItemInfo* itemAt(QQmlListProperty<QmlLegendItemInfo>* list, int index);

    VexaRuntimeQt::LayerLegendInfo m_info;
    QList<VexaRuntimeQt::LegendItemInfo> m_itemCache;
};

// An object handed to scripts joins the owner's QML context (unless it has
// one), so that its image URLs reach the owner's image provider.
void qmlAdoptContextOf(QObject* owner, QObject* object);
