#pragma once

#include "layers/Dynamic_layer_impl.h"
#include "layers/Wms_capabilities.h"
#include "layers/Wms_capabilities_reader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace VexaRuntimeQt {

class Wms_layer_info_internal_impl;
class WmsLayerInfo;

// An OGC Web Map Service drawn on demand: the capabilities document gives
// the version, the CRS list, the default box (spatial reference and extent)
// and the tree of layer infos; every engine request becomes one GetMap in
// the map's CRS, latitude first where WMS 1.3.0 wants it.
class Wms_dynamic_map_service_layer_impl : public Dynamic_layer_impl
{
    Q_OBJECT

public:
    explicit Wms_dynamic_map_service_layer_impl(QObject* parent = nullptr);
    ~Wms_dynamic_map_service_layer_impl() override;

    // A new collection from legend_json every call.
    LayerLegendInfoCollection legend_infos() const override;
    void initialize_native_layer() override;

    // The info of the record and of its nested records, numbered in
    // pre-order from counter on; Qt children of this layer.
    WmsLayerInfo* build_layer_info(const std::shared_ptr<Wms_layer_info_internal_impl>& record, int& counter);
    // The names for LAYERS in document order, first drawn at the bottom: a
    // visible named layer stands for its nested layers, which the service
    // draws with it, so they are not named again.
    QStringList visible_layer_names() const;
    // {"layers": [...]}: each top-level info and its direct sub-layers.
    QString legend_json() const;
    // The GetMap query items for an engine request over that extent (in
    // the map's axis order).
    QHash<QString, QString> get_map_query(int width, int height, const Envelope& request_extent) const;

    QList<WmsLayerInfo*> layer_infos() const { return m_layer_infos; }
    QString crs() const { return m_crs; }
    QString version() const { return m_version; }
    QStringList service_crs_list() const { return m_service_crs_list; }

public slots:
    void on_spatial_reference_status(int status) override;
    void on_receive_connect_response(const Connect_message& message) override;
    void on_request_image(int width, int height, double xmin, double ymin, double xmax, double ymax) override;

protected:
    void internal_init() override;

private:
    void fail(const QString& message);
    void read_capabilities(const QString& reply);

    QList<WmsLayerInfo*> m_layer_infos;
    QStringList m_service_crs_list;
    QString m_crs;
    QString m_version;
    Wms_capabilities_reader m_reader;
    Wms_capabilities m_capabilities;
};

} // namespace VexaRuntimeQt
