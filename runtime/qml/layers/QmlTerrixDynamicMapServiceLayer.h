#pragma once

#include "layers/QmlDynamicLayer.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class QmlDynamicLayerInfo;
class QmlLayerTimeOptions;
class QmlMapServiceLayerInfo;
class QmlTimeExtent;
class QmlTimeInfo;

namespace VexaRuntimeQt {
class DynamicLayerInfo;
class LayerTimeOptions;
class MapServiceLayerInfo;
class TerrixDynamicMapServiceLayer;
} // namespace VexaRuntimeQt

// A dynamic map service read from its url: its sub-layers, how each is
// drawn and its time settings. The three lists are cached on their first
// read while the service has entries; the wrappers handed out watch the
// objects the public layer owns and answer empty values once it drops them.
class QmlTerrixDynamicMapServiceLayer : public QmlDynamicLayer
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool dynamicLayersSupported READ dynamicLayersSupported)
    Q_PROPERTY(bool isTimeAware READ isTimeAware)
    Q_PROPERTY(QQmlListProperty<QmlMapServiceLayerInfo> layers READ layers)
    Q_PROPERTY(QQmlListProperty<QmlDynamicLayerInfo> dynamicLayerInfos READ dynamicLayerInfos)
    Q_PROPERTY(QQmlListProperty<QmlLayerTimeOptions> layerTimeOptions READ layerTimeOptions)
    Q_PROPERTY(QmlTimeInfo* timeInfo READ timeInfo)
    Q_PROPERTY(QmlTimeExtent* timeExtent READ timeExtent)
    Q_PROPERTY(QmlTimeExtent* timeInterval READ timeInterval WRITE setTimeInterval NOTIFY timeIntervalChanged)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlTerrixDynamicMapServiceLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlTerrixDynamicMapServiceLayer(QObject* rtObject, QObject* parent);
    ~QmlTerrixDynamicMapServiceLayer() override;

    void setUrl(const QString& url);
    bool dynamicLayersSupported() const;
    bool isTimeAware() const;
    QQmlListProperty<QmlMapServiceLayerInfo> layers();
    QQmlListProperty<QmlDynamicLayerInfo> dynamicLayerInfos();
    QQmlListProperty<QmlLayerTimeOptions> layerTimeOptions();
    // New wrappers per read; null while there is none.
    QmlTimeInfo* timeInfo() const;
    QmlTimeExtent* timeExtent() const;
    QmlTimeExtent* timeInterval() const;
    // Null clears the interval (with a warning).
    void setTimeInterval(QmlTimeExtent* interval);

    // Null when the service has no such sub-layer.
    Q_INVOKABLE QmlMapServiceLayerInfo* subLayerById(int layerId) const;
    Q_INVOKABLE QmlMapServiceLayerInfo* subLayerByName(const QString& layerName) const;

signals:
    void timeIntervalChanged();

private:
    VexaRuntimeQt::TerrixDynamicMapServiceLayer* serviceLayer() const;
    void fillLayers();
    void fillDynamicLayerInfos();
    void fillLayerTimeOptions();
    static int layerCount(QQmlListProperty<QmlMapServiceLayerInfo>* list);
    static QmlMapServiceLayerInfo* layerAt(QQmlListProperty<QmlMapServiceLayerInfo>* list, int index);
    static int dynamicInfoCount(QQmlListProperty<QmlDynamicLayerInfo>* list);
    static QmlDynamicLayerInfo* dynamicInfoAt(QQmlListProperty<QmlDynamicLayerInfo>* list, int index);
    static int timeOptionsCount(QQmlListProperty<QmlLayerTimeOptions>* list);
    static QmlLayerTimeOptions* timeOptionsAt(QQmlListProperty<QmlLayerTimeOptions>* list, int index);

    QList<QPointer<VexaRuntimeQt::MapServiceLayerInfo>> m_layers;
    QList<QPointer<VexaRuntimeQt::DynamicLayerInfo>> m_dynamicLayerInfos;
    QList<QPointer<VexaRuntimeQt::LayerTimeOptions>> m_layerTimeOptions;
};
