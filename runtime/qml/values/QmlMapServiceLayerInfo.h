#pragma once

#include "core/QmlObject.h"

#include "map/MapServiceLayerInfo.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

// One layer of a map service with its sub-layers. Made by QML it owns a new
// public layer info (its Qt child); made for one that a service info, a
// parent info or a layer holds, it watches it and answers empty values once
// that owner has deleted it. Sub-layers are cached on the first read and
// the cache is emptied by addLayer.
class QmlMapServiceLayerInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlMapServiceLayerInfo* parentLayer READ parentLayer WRITE setParentLayer NOTIFY parentLayerChanged)
    Q_PROPERTY(QQmlListProperty<QmlMapServiceLayerInfo> subLayerInfos READ subLayerInfos NOTIFY subLayerInfosChanged)
    Q_PROPERTY(int layerId READ layerId CONSTANT)
    Q_PROPERTY(QList<int> subLayerIds READ subLayerIds CONSTANT)
    Q_PROPERTY(double minScale READ minScale CONSTANT)
    Q_PROPERTY(double maxScale READ maxScale CONSTANT)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType CONSTANT)
    Q_PROPERTY(QString geometryTypeString READ geometryTypeString CONSTANT)

public:
    explicit QmlMapServiceLayerInfo(QObject* parent = nullptr);
    // For a public layer info (not owned).
    QmlMapServiceLayerInfo(QObject* rtObject, QObject* parent);
    ~QmlMapServiceLayerInfo() override;

    VexaRuntimeQt::MapServiceLayerInfo* rtLayerInfo() const { return m_info; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;

    QString name() const;
    QString url() const;
    void setUrl(const QString& url);
    // A new wrapper of the parent last written; null without one.
    QmlMapServiceLayerInfo* parentLayer() const;
    void setParentLayer(QmlMapServiceLayerInfo* layer);
    QQmlListProperty<QmlMapServiceLayerInfo> subLayerInfos();
    int layerId() const;
    QList<int> subLayerIds() const;
    double minScale() const;
    double maxScale() const;
    bool isVisible() const;
    void setVisible(bool visible);
    QmlEnums::GeometryType geometryType() const;
    QString geometryTypeString() const;

    // Null outside the sub-layer list.
    Q_INVOKABLE QmlMapServiceLayerInfo* childLayer(int index) const;
    // By layer id, not by object; -1 for null or no match.
    Q_INVOKABLE int childLayerIndex(QmlMapServiceLayerInfo* child) const;
    Q_INVOKABLE void addLayer(QmlMapServiceLayerInfo* layer);

signals:
    void visibleChanged();
    void urlChanged();
    void parentLayerChanged();
    void subLayerInfosChanged();

private:
    static int subLayerCount(QQmlListProperty<QmlMapServiceLayerInfo>* list);
    static QmlMapServiceLayerInfo* subLayerAt(QQmlListProperty<QmlMapServiceLayerInfo>* list, int index);
    void fillSubLayers();

    QPointer<VexaRuntimeQt::MapServiceLayerInfo> m_info;
    QList<QPointer<VexaRuntimeQt::MapServiceLayerInfo>> m_subLayers;
};
