#pragma once

#include "layers/Dynamic_layer_impl.h"

#include "features/DynamicLayerInfoCollection.h"
#include "features/LayerTimeOptionsCollection.h"

#include "core/TimeExtent.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace VexaRuntimeQt {

class MapServiceLayerInfo;
class TimeInfo;

// A map service drawn on demand: one "/export" request per settled view,
// with the sub-layers hidden through their infos, the dynamic-layer
// overrides, the layer time options and the time extent.
class Terrix_dynamic_map_service_impl : public Dynamic_layer_impl
{
    Q_OBJECT

public:
    explicit Terrix_dynamic_map_service_impl(QObject* parent = nullptr);
    ~Terrix_dynamic_map_service_impl() override;

    // Probes "/dynamicLayer" for every sub-layer with an override (on the
    // thread pool, from texts taken now), then the engine redraw.
    void refresh() override;
    // With visible dynamic layers on a supporting service the legend is
    // fetched for them, every call; otherwise once.
    LayerLegendInfoCollection legend_infos() const override;

    QList<MapServiceLayerInfo*> service_layers() const { return m_service_layers; }
    MapServiceLayerInfo* sub_layer_by_id(int id) const;
    // Case-sensitive.
    MapServiceLayerInfo* sub_layer_by_name(const QString& name) const;
    bool is_dynamic_layers_supported() const;
    bool is_time_aware() const;
    // Null before status 2 or without time info.
    TimeInfo* time_info() const;
    TimeExtent* service_time_extent() const;
    // Not owned; null clears it. Refreshes.
    void set_time_extent(TimeExtent* time_extent) override;
    TimeExtent* time_extent() const { return m_time_extent; }
    // Filled once, in status 2 on a supporting service: one visible info per
    // sub-layer, of its visibility, with a map-layer source of its id.
    DynamicLayerInfoCollection& dynamic_layer_infos();
    // Filled as soon as the sub-layers are known: one entry per sub-layer
    // without time options.
    LayerTimeOptionsCollection& layer_time_options();
    QString image_format() const { return m_image_format; }
    // The query items of the export request for an engine request.
    QHash<QString, QString> export_query(int width, int height, const Envelope& request_extent);

public slots:
    void on_receive_connect_response(const Connect_message& message) override;
    void on_request_image(int width, int height, double xmin, double ymin, double xmax, double ymax) override;

protected:
    void internal_init() override;

private:
    // Status 0 and the creation error.
    void fail(const QString& message);
    void read_service(const QString& reply);
    QString dynamic_layers_json();
    QString layer_time_options_json();
    // The infos of the visible dynamic layers when they are sent at all.
    QList<DynamicLayerInfo*> sent_dynamic_layers() const;

    QList<MapServiceLayerInfo*> m_service_layers;
    QString m_image_format;
    QPointer<TimeExtent> m_time_extent;
    DynamicLayerInfoCollection m_dynamic_layer_infos;
    LayerTimeOptionsCollection m_layer_time_options;
};

} // namespace VexaRuntimeQt
