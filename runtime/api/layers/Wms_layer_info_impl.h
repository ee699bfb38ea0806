#pragma once

#include "map/Map_service_layer_info_impl.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class WmsLayerInfo;

// One Layer of a WMS service: the service-layer values, its legend image URL
// and its nested Layers (not owned: they are Qt children of the WMS layer).
class Wms_layer_info_impl : public Map_service_layer_info_impl
{
    Q_OBJECT

public:
    explicit Wms_layer_info_impl(QObject* parent = nullptr);
    ~Wms_layer_info_impl() override;

    // The same sub-layer objects, not copies of them.
    Map_service_layer_info_impl* clone() const override;

    QString legend_url() const { return m_legend_url; }
    void set_legend_url(const QString& url) { m_legend_url = url; }
    QList<WmsLayerInfo*> wms_sub_layers() const { return m_sub_layers; }
    void set_wms_sub_layers(const QList<WmsLayerInfo*>& layers) { m_sub_layers = layers; }

private:
    QList<WmsLayerInfo*> m_sub_layers;
    QString m_legend_url;
};

} // namespace VexaRuntimeQt
