#pragma once

#include "core/Object.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace VexaRuntimeQt {

class Map_service_layer_info_impl;

// One layer of a map service. Its implementation is a Qt child; sub-layers
// added here belong to that implementation from then on.
class MapServiceLayerInfo : public Object
{
    Q_OBJECT

public:
    explicit MapServiceLayerInfo(QObject* parent = nullptr);
    // Adopts impl (made a Qt child of this object).
    explicit MapServiceLayerInfo(Map_service_layer_info_impl* impl, QObject* parent = nullptr);
    ~MapServiceLayerInfo() override;

    MapServiceLayerInfo* clone(QObject* parent = nullptr) const;

    int layerId() const;
    QString name() const;
    QString url() const;
    bool isVisible() const;
    int geometryType() const;
    MapServiceLayerInfo* parentLayer() const;
    double minScale() const;
    double maxScale() const;
    QList<int> subLayerIds() const;
    QList<MapServiceLayerInfo*> subLayerInfos() const;
    // Null outside 0 … count - 1.
    MapServiceLayerInfo* subLayerInfo(int index) const;
    QString toString() const;

    void setUrl(const QString& url);
    void setVisible(bool visible);
    void setParentLayer(MapServiceLayerInfo* layer);
    void addSubLayerInfo(MapServiceLayerInfo* info);

    Map_service_layer_info_impl* get_impl() const { return m_impl; }

signals:
    void propertyChanged(const QString& name, const QVariant& oldValue, const QVariant& newValue);

private:
    Map_service_layer_info_impl* m_impl;
};

} // namespace VexaRuntimeQt
