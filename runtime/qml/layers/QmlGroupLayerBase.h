#pragma once

#include "layers/QmlLayer.h"

#include "layers/GroupLayerBase.h"

#include <QPointer>
#include <QQmlListProperty>

// A layer that holds other layers. Members keep their own wrappers; one
// added to a group inside a QML map is handed to that map item, which owns
// the layers it shows.
class QmlGroupLayerBase : public QmlLayer
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlLayer> layers READ layers NOTIFY layersChanged)
    Q_PROPERTY(float opacity READ groupOpacity WRITE setGroupOpacity NOTIFY opacityChanged)
    Q_PROPERTY(double minScale READ minScale)
    Q_PROPERTY(double maxScale READ maxScale)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent)
    Q_PROPERTY(QmlSpatialReference* defaultSpatialReference READ defaultSpatialReference)
    Q_PROPERTY(int size READ size NOTIFY layersChanged)
    Q_PROPERTY(int groupLayerId READ groupLayerId)
    Q_CLASSINFO("DefaultProperty", "layers")

public:
    ~QmlGroupLayerBase() override;

    QObject* rtLayerObject() const override;
    VexaRuntimeQt::Layer* rtLayer() const override;
    VexaRuntimeQt::GroupLayerBase* rtGroupLayer() const { return m_group; }

    QQmlListProperty<QmlLayer> layers();
    // Compared as the float the group stores.
    float groupOpacity() const;
    void setGroupOpacity(float opacity);
    int size() const;
    int groupLayerId() const;

    Q_INVOKABLE bool contains(QmlLayer* layer) const;
    // The member's index, -1 when not added.
    Q_INVOKABLE int add(QmlLayer* layer);
    Q_INVOKABLE bool addLayerByIndex(QmlLayer* layer, int index);
    Q_INVOKABLE QmlLayer* layerByIndex(int index) const;
    Q_INVOKABLE QmlLayer* layerByName(const QString& layerName) const;
    Q_INVOKABLE void removeLayerByIndex(int index);
    Q_INVOKABLE void removeLayerByName(const QString& layerName);
    Q_INVOKABLE void removeAllLayers();

signals:
    void layersChanged();
    // The group's own: its opacity is a float, the base layer's a double.
    void opacityChanged();

protected:
    // Declared in QML: owns the given new public group.
    QmlGroupLayerBase(VexaRuntimeQt::GroupLayerBase* owned, QObject* parent);
    // For a public group (not owned).
    QmlGroupLayerBase(QObject* rtObject, QObject* parent);

private:
    void handToMap(QmlLayer* layer) const;
    static void appendLayer(QQmlListProperty<QmlLayer>* list, QmlLayer* layer);
    static int layerCount(QQmlListProperty<QmlLayer>* list);
    static QmlLayer* layerAt(QQmlListProperty<QmlLayer>* list, int index);
    static void clearLayers(QQmlListProperty<QmlLayer>* list);

    QPointer<VexaRuntimeQt::GroupLayerBase> m_group;
};
